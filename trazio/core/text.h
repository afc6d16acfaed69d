// TRAZIO text: the font files and the current stroked font, glyph strokes and
// user characters, stroked and device text with its character cache, and
// bitmap text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "trazio/raster/jxtypes.h"
#include "trazio/raster/stacks.h"

namespace trazio {

// ---------------------------------------------------------------- fonts

// Full paths of the stroked, bitmap and user font files; set by DFDIR, or by
// the device opening while empty.
extern std::string sfontfileJx, bfontfileJx, ufontfileJx;
extern int16_t sfilenumJx, ufilenumJx;  // cached-file slots of the open files, 0 none
extern int16_t sfileext;                // the number the stroked file was opened for
// Current stroked font: -1000 none since the device was opened, negative a
// device font, 0 the user font, 1..99 a font of the stroked file.
extern int16_t curfontJx;
extern int32_t sfontlocJx;       // 1-based position of its character table
extern int16_t curfontheightJx;  // its nominal height in font units
extern int32_t maxcharsize;      // glyph word count the buffers are sized for
extern int16_t fillsw, arcsw;  // the current font's flags (splineswJx: polygon.h)
extern int16_t *gcharJx;         // glyph buffer, 2 * maxcharsize + 2 values
extern double *strokesJx;        // stroke buffer: count in element 0, then x, y pairs
extern int32_t strokesizeJx;     // its size in doubles
// Work buffer of filled and spline fonts (polygons, control points), with its
// size in doubles; the curve buffers (polygon.h) and the scan-line buffer
// (scanfill.h) serve them too.
extern double *tempfJx;
extern int32_t tempfsizeJx;
extern chunkstack<int16_t> fstackJx;  // the font stack

// Sets the font directory: null "./", "*" none (bare names), otherwise the
// text with "/" added when it does not end in one.
void DFDIR(const char *dir);
// The cached-file slot of the stroked font file (kind non-zero) or of the
// user font file (kind 0), opening it when needed; a file that cannot be
// opened is a library error.
int16_t setsfontfileJx(int16_t kind, int16_t number);
// Reads the glyph code of the current font (the user font for font < 1) into
// buffer (2 * maxcharsize + 2 values); 1 when it exists, else 0. A glyph that
// the file cannot hold is a library error.
int16_t traziocharJx(int16_t font, int16_t code, int16_t *buffer);
// The cached-file slot, table location and nominal height of a stroked font
// as DFONT would take it (font 1 for device fonts and numbers it refuses),
// without selecting it.
int16_t fontrecordJx(int16_t font, int32_t *location, int16_t *height);
// The header of glyph code in the table at location: ink width, descent,
// ascent, bearings; 0 when the code has no glyph.
int16_t glyphheadJx(int16_t slot, int32_t location, int16_t code, int16_t font, int16_t *w, int16_t *a,
                    int16_t *b, int16_t *l, int16_t *r);
// The glyph code of the table at location decoded into out (values from 1
// as traziocharJx gives them); false when the code has no glyph. A glyph of
// maxwords words or more is a damaged file.
bool glyphpointsJx(int16_t slot, int32_t location, int16_t code, int16_t font, std::vector<int16_t> &out,
                   int64_t maxwords = INT32_MAX);
// Selects stroked font n: 1 when selected, 0 when font 1 was taken instead.
int16_t DFONT(int16_t n);
void DPUSHF();
void DPOPF();    // empty stack: font 1
void DFLUSHF();  // frees the stack, font 1
int16_t DENQF();
// Grows the work buffers of filled and spline fonts for maximum glyph word
// count m at text height height (world units).
// The tallest text drawn, in view units (a page is about 1): taller text would
// show only clipped strokes, and its buffers would grow without bound.
constexpr double MAXTEXTVIEW = 4;

void fsalloc(int32_t m, double height);
// Makes a work buffer hold at least want doubles, its contents not kept;
// buffers never shrink. The old block is freed before the new one is asked
// for, so a failure leaves a null buffer of size 0, never a dangling one.
// big: the buffer is a large block (the stroke buffer).
void growbufferJx(double *&buf, int32_t &size, int64_t want, bool big = false);
// A little-endian integer of a cached file at the 1-based position.
int32_t fileint32Jx(int16_t slot, int32_t position);
int16_t fileint16Jx(int16_t slot, int32_t position);
// Little-endian file integers in the host's order, in place.
void reverse2Jx(void *p);
void reverse4Jx(void *p);
// Closes the font files and frees the glyph and work buffers (device finish).
void closefontsJx();

// ---------------------------------------------------------------- strokes

// Turns the glyph into the stroke buffer: points in world units relative to
// the character's origin, through the current transform's linear part; k the
// font unit, rows the pixel rows the glyph covers (filled regions), tolerance
// the flattening tolerance, bearing 1 to add the left bearing.
void strokeJx(const int16_t *glyph, double k, int32_t rows, double tolerance, int16_t bearing);
// Grows the stroke buffer to hold points up to index upto (the element 0
// count included), by half again at least; the contents are kept.
void strokeroomJx(int64_t upto);
// Adds character code (0..127) to the user font file "font0": matrix holds
// rows of two byte values in the workspace matrix layout (a header slot with
// 32-bit row and column counts, then elements row by row).
void DUCHAR(int16_t code, const double *matrix);

// ---------------------------------------------------------------- stroked text

extern double curscaleJx;     // text height in world units
extern int16_t textclipsw;    // the last height given to DTSCALE was positive
extern int16_t textswJx;      // the stroked-text state is started
extern int16_t twodchar;      // 1 plain text (cached), 0 perspective text
extern int16_t exafileswJx;   // the cached-file pool exists
extern double *HSTJx;         // device text: the active transform, else null
extern double pscaleJx;       // device text: height in view units
extern int16_t pfontJx;       // device text: the device font number
extern int16_t cachecountJx;  // cache entries made since the last flush
extern chunkstack<double> tsstackJx;  // text-height stack

// A stroked character block: word 0 holds the command-word count (high half,
// negative when only pictures own the block) and the count of picture items
// that call it (low half); the command words follow.
using eblock = uint32_t;
int16_t eblockcount(const eblock *b);
int16_t eblockrefs(const eblock *b);

void DTSCALE(double h);
void DPUSHTS();
void DPOPTS();    // empty stack: 0.1
void DFLUSHTS();  // frees the stack, 0.1
double DENQTS();  // negative when text clipping is off
// Brings the current point into the plane (dividing x and y by z under the
// perspective divide) and, when the last visible drawing ended elsewhere,
// emits a move there; used before text and picture calls.
void syncpointJx();
// Draws text at the current point: mode -1 proportional, 0 the first ink at
// the pen, 1 fixed cells, 2 centred cells (cell width spacing text heights).
void DTEXT(const char *text, int16_t mode, double spacing);
void DVTEXT(const char *text, int16_t mode, double spacing);
// Measures text in font (negative: the current one): font, first left
// bearing, last right bearing, ink width, ascent, descent (in text heights)
// and the current text height.
void DENQTEXT(double *record, const char *text, int16_t font);
void inittextJx();
void flushcacheJx();
// Records a call of the block in the open picture (and moves there first when
// move is non-zero).
void attachcalle(eblock *block, int16_t move);
// Frees a character block that no cache entry and no picture holds.
void freeeblockJx(eblock *block);
// Ends the text state: flushes the cache and frees it.
void endtextJx();
// The font, text and picture state a device selection starts from (DINI
// with no device open).
void resettextJx();
// Frees the font, text and picture state at the device finish: the stacks,
// the cache, every picture, the font files and the text buffers.
void finishtextJx();

// ---------------------------------------------------------------- bitmap text

// Current bitmap font: 1..99 a file font, 0 or below a device font; -1002
// after a missing file font, -1001 after an unusable device font.
extern int16_t curbfontJx;
extern int16_t btextswJx;       // the bitmap font file is open
extern int16_t bfilenumJx;      // its cached-file slot
extern int16_t maxbcharsizeJx;  // bitmap bytes the glyph block holds
extern uint8_t *charblockJx;    // glyph block: 13-byte header, then the bitmap
extern int16_t charxpixels, charypixels;  // device character cell
extern chunkstack<int16_t> fbstackJx;     // the bitmap-font stack

int16_t DBFONT(int16_t n);
void DPUSHBF();
void DPOPBF();    // empty stack: DBFONT(0)
void DFLUSHBF();  // frees the stack, DBFONT(0)
int16_t DENQBF();
void initbtext();
// The glyph block of code in font (header and bitmap), or null.
uint8_t *getbitcharJx(int16_t font, int16_t code);
void DBTEXT(const char *text, int16_t colour, int16_t background, int16_t dx, int16_t dy);
// Glyph metrics of code: font, space before, space after, width, height,
// descent and four further values.
// Draws text in file bitmap font font with the pen at pixel (x, y) of the top
// patch: set bits in colour, clear bits in background (-1: left); returns
// the advance in pixels. Used by DBTEXT and picture playback.
int32_t bitmapglyphsJx(const char *text, int16_t font, int32_t x, int32_t y, int16_t dx, int16_t dy,
                       int16_t colour, int16_t background);
// The LaserJet driver's printer-font selection (ljdbfontJx): selects printer
// font n for device text (0 resets the printer's font) and returns its
// pitch. Installed by the LaserJet driver when it opens; DBFONT of a device
// font on a LaserJet calls it.
extern double (*ljfonthookJx)(int16_t n);
void DENQBTXT(double *record, int16_t code, int16_t font);
void memplotbitarrayJx(patch *p, const uint8_t *bits, int16_t rows, int16_t columns, int16_t x, int16_t y,
                       int16_t set, int16_t clear, int32_t firstbit, int32_t skip);
// The raw point list of a stroked glyph: values[0] the number of pairs,
// values[1] the font's nominal height, the pairs from values[2]; size is the
// number of values the caller's array holds.
void DENQC(int16_t code, int16_t *values, int16_t font, int32_t size);

}  // namespace trazio
