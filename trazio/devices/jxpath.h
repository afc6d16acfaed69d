// The PostScript path buffer: drawing calls recorded as compact commands in
// one fixed block and printed as PostScript text when asked or when full.
#pragma once
#include <cstdint>
#include <cstdio>
#include <type_traits>

namespace trazio {

// Arguments grow upward from byte 0 of data (32-bit floats, raw bytes for
// strings and images); opcodes grow downward from byte 1999, one byte each.
// Coordinates are device dots, origin at the bottom left.
struct JXPathBuffer {
    unsigned char data[2000];
    int32_t argIdx;       // next free argument byte (0 when empty)
    int32_t opIdx;        // next free opcode byte (1999 when empty)
    float curx, cury;     // the last point put into the path; 1e30 when none
    float r, g, b;        // the colour of the last colour command
    uint8_t pathDrawing;  // 1 while a path is open
    float bbox[4];        // xmin, ymin, xmax, ymax of all geometry; empty is 1e30, 1e30, -1e30, -1e30
};
static_assert(sizeof(JXPathBuffer) == 2048);
static_assert(std::is_trivially_copyable_v<JXPathBuffer>);

// Opcodes of the recorded commands.
enum : unsigned char {
    JXPCOLOR = 0,     // r, g, b
    JXPNEWPATH = 1,   // x, y
    JXPMOVETO = 2,    // x, y
    JXPLINETO = 3,    // x, y
    JXPDOT = 4,       // 0, 0: a dot at the current point
    JXPRECT = 5,      // x, y, width, height
    JXPPOLYGON = 6,   // n, then n points; (1e30, 1e30) separates sub-polygons
    JXPTEXT = 7,      // font code, then the string padded to 4 bytes
    JXPSPECIAL = 8,   // the string padded to 4 bytes
    JXPSTART = 9,     // start of output
    JXPPATCH = 10,    // x, y, width, height, samples per row, rows, bits per pixel, the pixel bytes
    JXPCLIPPOLY = 11  // clip x0, y0, x1, y1, then as JXPPOLYGON
};

// The routine that CHECK4 calls when the buffer is full: it prints and
// resets the buffer. One handler serves every buffer.
using JXPathOverflow = void (*)(JXPathBuffer *);

// Empties the buffer, clears the current point and the box, closes the path,
// records the start and a black colour command.
void JXPathInit(JXPathBuffer *b);
// Empties the buffer after printing: records the current colour and, when a
// path is open, a new path at the current point; keeps the box and the point.
void JXPathReset(JXPathBuffer *b);
void JXPathBBoxReset(JXPathBuffer *b);
// The bounding box: xmin, ymin, xmax, ymax.
const float *JXPathBBox(const JXPathBuffer *b);
void JXPathSetOverflowHandler(JXPathOverflow handler);

// Recording operations: each returns 1 when the command was skipped for want
// of room, else 0.
int JXPathSetColor(JXPathBuffer *b, float r, float g, float bl);
int JXPathNewpath(JXPathBuffer *b, float x, float y);
int JXPathMoveTo(JXPathBuffer *b, float x, float y);
int JXPathLineTo(JXPathBuffer *b, float x, float y);
int JXPathDotAt(JXPathBuffer *b);
int JXPathRectFill(JXPathBuffer *b, float x, float y, float w, float h);
// points: n (x, y) pairs, x >= 1e300 separating polygons; clip null or x0, y0, x1, y1.
int JXPathFillPolygon(JXPathBuffer *b, const double *points, int n, const double *clip);
// Font codes 1 to 4 are the four device fonts; others print as the third.
int JXPathText(JXPathBuffer *b, int font, const char *s);
int JXPathSpecial(JXPathBuffer *b, const char *s);
int JXPathPatch(JXPathBuffer *b, int x, int y, int w, int h, int cols, int rows, int depth,
                const unsigned char *bytes);

// Whether a polygon of n points (with or without a clip rectangle), a text
// of len characters or an image of so many pixel bytes can ever be recorded.
bool JXPathPolygonFits(int n, bool clip);
bool JXPathTextFits(size_t len);
bool JXPathPatchFits(int cols, int rows, int depth);
// For commands too large for any buffer: prints the current colour and the
// command straight on the stream, with the buffer's state following as if it
// had been recorded and printed. The caller prints the buffer first.
void JXPathDirectPolygon(JXPathBuffer *b, FILE *out, const double *points, int n, const double *clip);
// A text at the current point (nothing without one).
void JXPathDirectText(JXPathBuffer *b, FILE *out, int font, const char *s);
void JXPathDirectPatch(JXPathBuffer *b, FILE *out, int x, int y, int w, int h, int cols, int rows, int depth,
                       const unsigned char *bytes);

// Prints the recorded commands as PostScript; the buffer is not changed.
void JXPathDoPrint(const JXPathBuffer *b, FILE *out);
// Makes room for n more floats: 0 when the command may be recorded, 1 when it
// must be skipped.
int CHECK4(JXPathBuffer *b, int n);

}  // namespace trazio
