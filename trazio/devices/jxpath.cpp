// The PostScript path buffer: recording drawing calls as commands that merge
// into long paths, and printing them as PostScript for the file prologue's
// procedures (B M L D R RC C F E RGB TR HV CR SY).
#include "trazio/devices/jxpath.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace trazio {

constexpr float NOPOINT = 1e30f;     // "no current point", and a polygon separator
constexpr int DATASIZE = 2000;       // bytes of the data area
constexpr int OPSTART = DATASIZE - 1;  // opIdx of an empty buffer

static JXPathOverflow overflow = nullptr;  // installed by the PostScript driver

static void putop(JXPathBuffer *b, unsigned char op) { b->data[b->opIdx--] = op; }

static void putf(JXPathBuffer *b, float v) {
    std::memcpy(b->data + b->argIdx, &v, sizeof v);
    b->argIdx += 4;
}

// A string with its zero byte, padded with zero bytes to a multiple of 4.
static void putstr(JXPathBuffer *b, const char *s, size_t len) {
    size_t padded = (len + 4) / 4 * 4;
    std::memcpy(b->data + b->argIdx, s, len);
    std::memset(b->data + b->argIdx + len, 0, padded - len);
    b->argIdx += static_cast<int32_t>(padded);
}

static void widen(JXPathBuffer *b, float x, float y) {
    if (x < b->bbox[0]) b->bbox[0] = x;
    if (y < b->bbox[1]) b->bbox[1] = y;
    if (x > b->bbox[2]) b->bbox[2] = x;
    if (y > b->bbox[3]) b->bbox[3] = y;
}

static bool nopoint(const JXPathBuffer *b) { return b->curx >= NOPOINT || b->cury >= NOPOINT; }

void JXPathBBoxReset(JXPathBuffer *b) {
    b->bbox[0] = b->bbox[1] = NOPOINT;
    b->bbox[2] = b->bbox[3] = -NOPOINT;
}

const float *JXPathBBox(const JXPathBuffer *b) { return b->bbox; }

void JXPathSetOverflowHandler(JXPathOverflow handler) { overflow = handler; }

// The room rule: n floats, and 32 bytes to spare for what a reset records.
static bool toolarge(int n) { return 4L * n + 32 > DATASIZE; }

int CHECK4(JXPathBuffer *b, int n) {
    // A command that can never fit is refused first, whatever the buffer
    // holds, so that the same command is not kept or dropped by chance.
    if (toolarge(n)) {
        std::fputs("CHECK4: JXPathBuffer too small; skipping command!\n", stderr);
        return 1;
    }
    if (static_cast<unsigned>(b->argIdx + 4 * n) <= static_cast<unsigned>(b->opIdx)) return 0;
    if (overflow) {
        overflow(b);
        return 0;
    }
    std::fprintf(stderr, "CHECK4: argIdx+sizeof(float)*%d>opIdx!\n", n);
    return 1;
}

static void recordcolor(JXPathBuffer *b) {
    putop(b, JXPCOLOR);
    putf(b, b->r);
    putf(b, b->g);
    putf(b, b->b);
}

void JXPathInit(JXPathBuffer *b) {
    b->argIdx = 0;
    b->opIdx = OPSTART;
    b->curx = b->cury = NOPOINT;
    b->pathDrawing = 0;
    JXPathBBoxReset(b);
    putop(b, JXPSTART);
    b->r = b->g = b->b = 0;
    recordcolor(b);
}

void JXPathReset(JXPathBuffer *b) {
    b->argIdx = 0;
    b->opIdx = OPSTART;
    recordcolor(b);
    if (b->pathDrawing) {
        putop(b, JXPNEWPATH);
        putf(b, b->curx);
        putf(b, b->cury);
    }
}

int JXPathSetColor(JXPathBuffer *b, float r, float g, float bl) {
    if (r == b->r && g == b->g && bl == b->b) return 0;
    if (b->opIdx < OPSTART && b->data[b->opIdx + 1] == JXPCOLOR && b->argIdx >= 12) {
        // a run of colour changes with nothing drawn collapses into one
        std::memcpy(b->data + b->argIdx - 12, &r, 4);
        std::memcpy(b->data + b->argIdx - 8, &g, 4);
        std::memcpy(b->data + b->argIdx - 4, &bl, 4);
    } else {
        if (CHECK4(b, 3)) return 1;
        putop(b, JXPCOLOR);
        putf(b, r);
        putf(b, g);
        putf(b, bl);
    }
    b->r = r, b->g = g, b->b = bl;
    b->pathDrawing = 0;
    return 0;
}

// Records a command of one point, which becomes the current point and
// widens the box.
static int recordpoint(JXPathBuffer *b, unsigned char op, float x, float y) {
    if (CHECK4(b, 2)) return 1;
    putop(b, op);
    putf(b, x);
    putf(b, y);
    b->curx = x, b->cury = y;
    widen(b, x, y);
    return 0;
}

int JXPathNewpath(JXPathBuffer *b, float x, float y) {
    int skipped = recordpoint(b, JXPNEWPATH, x, y);
    if (!skipped) b->pathDrawing = 1;
    return skipped;
}

int JXPathMoveTo(JXPathBuffer *b, float x, float y) {
    if (!b->pathDrawing) return JXPathNewpath(b, x, y);
    if (x == b->curx && y == b->cury) return 0;
    return recordpoint(b, JXPMOVETO, x, y);
}

// Opens a path at the current point for a line, dot or text; false (with the
// message) when there is no current point.
static bool openatpoint(JXPathBuffer *b, const char *message) {
    if (b->pathDrawing) return true;
    if (nopoint(b)) {
        std::fputs(message, stderr);
        return false;
    }
    return JXPathNewpath(b, b->curx, b->cury) == 0;
}

int JXPathLineTo(JXPathBuffer *b, float x, float y) {
    if (!openatpoint(b, "%JXPathLineTo: no current point!\n")) return 0;
    return recordpoint(b, JXPLINETO, x, y);
}

int JXPathDotAt(JXPathBuffer *b) {
    if (!openatpoint(b, "%JXPathDotAt: no current point!\n")) return 0;
    if (CHECK4(b, 2)) return 1;
    putop(b, JXPDOT);
    putf(b, 0);
    putf(b, 0);
    return 0;
}

int JXPathRectFill(JXPathBuffer *b, float x, float y, float w, float h) {
    if (CHECK4(b, 4)) return 1;
    putop(b, JXPRECT);
    putf(b, x);
    putf(b, y);
    putf(b, w);
    putf(b, h);
    widen(b, x, y);
    widen(b, x + w, y + h);
    b->curx = b->cury = NOPOINT;
    b->pathDrawing = 0;
    return 0;
}

// A polygon's vertices lie within this many device units of the origin
// (hundreds of metres of paper): a line 1E300 thick gave vertices beyond
// the floats, and their conversion to int, undefined, printed -2147483648
// (PathBuffer.PolygonsFarOffThePageStayOnTheirBound). A vertex that is no
// number is taken as the origin.
constexpr double PATHBOUND = 1e7;

static float fitted(double v) { return v == v ? static_cast<float>(std::clamp(v, -PATHBOUND, PATHBOUND)) : 0.0f; }

static int polygonfloats(int n, bool clip) { return 2 * n + (clip ? 5 : 1); }

bool JXPathPolygonFits(int n, bool clip) { return !toolarge(polygonfloats(n, clip)); }

// Appends a polygon command's arguments; the box grows with every point that
// is not a separator.
template <typename Put>
static void polygonargs(JXPathBuffer *b, const double *points, int n, const double *clip, Put put) {
    if (clip)
        for (int i = 0; i < 4; i++) put(static_cast<float>(clip[i]));
    put(static_cast<float>(n));
    for (int i = 0; i < n; i++) {
        double x = points[2 * i], y = points[2 * i + 1];
        if (x >= 1e300) {
            put(NOPOINT);
            put(NOPOINT);
            continue;
        }
        put(fitted(x));
        put(fitted(y));
        widen(b, fitted(x), fitted(y));
    }
}

int JXPathFillPolygon(JXPathBuffer *b, const double *points, int n, const double *clip) {
    if (n < 0) n = 0;
    if (CHECK4(b, polygonfloats(n, clip != nullptr))) return 1;
    putop(b, clip ? JXPCLIPPOLY : JXPPOLYGON);
    polygonargs(b, points, n, clip, [b](float v) { putf(b, v); });
    b->pathDrawing = 0;
    return 0;
}

static int textfloats(size_t len) { return static_cast<int>(std::min<size_t>((len + 4) / 4 + 1, DATASIZE)); }

bool JXPathTextFits(size_t len) { return !toolarge(textfloats(len)); }

int JXPathText(JXPathBuffer *b, int font, const char *s) {
    size_t len = std::strlen(s);
    if (!openatpoint(b, "%JXPathText: no current point!\n")) return 0;
    if (CHECK4(b, textfloats(len))) return 1;
    putop(b, JXPTEXT);
    putf(b, static_cast<float>(font));
    putstr(b, s, len);
    b->curx = b->cury = NOPOINT;
    b->pathDrawing = 0;
    return 0;
}

int JXPathSpecial(JXPathBuffer *b, const char *s) {
    size_t len = std::strlen(s);
    if (CHECK4(b, static_cast<int>((len + 4) / 4))) return 1;
    putop(b, JXPSPECIAL);
    putstr(b, s, len);
    b->curx = b->cury = NOPOINT;
    b->pathDrawing = 0;
    return 0;
}

static long patchbytes(int cols, int rows, int depth) {
    return (static_cast<long>(cols) * rows * depth + 7) / 8;
}

// The floats of an image command: its seven numbers and its bytes.
static long patchfloats(long nbytes) { return (nbytes + 3) / 4 + 7; }

bool JXPathPatchFits(int cols, int rows, int depth) {
    long n = patchfloats(patchbytes(cols, rows, depth));
    return n <= DATASIZE && !toolarge(static_cast<int>(n));
}

int JXPathPatch(JXPathBuffer *b, int x, int y, int w, int h, int cols, int rows, int depth,
                const unsigned char *bytes) {
    if (cols < 0 || rows < 0 || depth < 0) return 1;
    long nbytes = patchbytes(cols, rows, depth);
    if (!JXPathPatchFits(cols, rows, depth)) {
        std::fputs("CHECK4: JXPathBuffer too small; skipping command!\n", stderr);
        return 1;
    }
    if (CHECK4(b, static_cast<int>(patchfloats(nbytes)))) return 1;
    putop(b, JXPPATCH);
    for (int v : {x, y, w, h, cols, rows, depth}) putf(b, static_cast<float>(v));
    std::memcpy(b->data + b->argIdx, bytes, static_cast<size_t>(nbytes));
    std::memset(b->data + b->argIdx + nbytes, 0, static_cast<size_t>((nbytes + 3) / 4 * 4 - nbytes));
    b->argIdx += static_cast<int32_t>((nbytes + 3) / 4 * 4);
    widen(b, static_cast<float>(x), static_cast<float>(y));
    widen(b, static_cast<float>(x + w), static_cast<float>(y + h));
    b->curx = b->cury = NOPOINT;
    b->pathDrawing = 0;
    return 0;
}

// ---- printing ----

// The printer's own state while it walks the commands.
struct printstate {
    bool open;            // a path is open in the output
    float lastx, lasty;   // the last point of a new path, move or line
};

static int rnd(double v) { return static_cast<int>(v + 0.5); }

static float getf(const unsigned char *args, long &at) {
    float v;
    std::memcpy(&v, args + at, sizeof v);
    at += 4;
    return v;
}

static void endpath(FILE *out, printstate &st) {
    if (!st.open) return;
    std::fputs("E\n", out);
    st.open = false;
}

// Prints a text in a device font at (x, y), its brackets and backslashes
// escaped.
static void printtext(FILE *out, int font, const char *s, size_t len, float x, float y) {
    static const char *const fonts[] = {"CR ", "TR ", "HV ", "CR ", "SY "};
    std::fputs(fonts[font >= 1 && font <= 4 ? font : 0], out);
    std::fprintf(out, "%d %d moveto (", rnd(x), rnd(y));
    for (size_t i = 0; i < len; i++) {
        if (s[i] == '\\' || s[i] == '(' || s[i] == ')') std::fputc('\\', out);
        std::fputc(s[i], out);
    }
    std::fputs(") show\n", out);
}

// Prints one command whose arguments start at args[at]; at moves past them.
// Returns false for an unknown opcode.
static bool printcmd(FILE *out, unsigned char op, const unsigned char *args, long &at, printstate &st, bool last) {
    switch (op) {
    case JXPCOLOR: {
        endpath(out, st);
        float r = getf(args, at), g = getf(args, at), b = getf(args, at);
        if (!last) std::fprintf(out, "%g %g %g RGB\n", r, g, b);
        return true;
    }
    case JXPNEWPATH:
    case JXPMOVETO:
    case JXPLINETO: {
        float x = getf(args, at), y = getf(args, at);
        if (op == JXPNEWPATH) {
            std::fputs("B ", out);
            st.open = true;
        } else if (!st.open) {
            std::fputs("JXPathDoPrint: drawing without a path.\n", stderr);
            return true;
        }
        std::fprintf(out, op == JXPLINETO ? "%d %d L\n" : "%d %d M\n", rnd(x), rnd(y));
        st.lastx = x, st.lasty = y;
        return true;
    }
    case JXPDOT:
        at += 8;
        if (!st.open) {
            std::fputs("JXPathDoPrint: drawing without a path.\n", stderr);
            return true;
        }
        std::fputs("D\n", out);
        return true;
    case JXPRECT: {
        endpath(out, st);
        float x = getf(args, at), y = getf(args, at), w = getf(args, at), h = getf(args, at);
        std::fprintf(out, "%d %d %d %d R\n", rnd(x), rnd(y), rnd(w), rnd(h));
        return true;
    }
    case JXPCLIPPOLY:
    case JXPPOLYGON: {
        endpath(out, st);
        if (op == JXPCLIPPOLY) {
            float x0 = getf(args, at), y0 = getf(args, at), x1 = getf(args, at), y1 = getf(args, at);
            std::fprintf(out, "gsave %d %d %d %d RC ", rnd(x0), rnd(y0), rnd(static_cast<double>(x1) - x0),
                         rnd(static_cast<double>(y1) - y0));
        }
        int n = static_cast<int>(getf(args, at));
        std::fputs("B ", out);
        bool started = false;
        for (int i = 0; i < n; i++) {
            float x = getf(args, at), y = getf(args, at);
            if (x >= NOPOINT) {
                if (started) std::fputs("C\n", out);
                started = false;
            } else {
                std::fprintf(out, started ? "%d %d L " : "%d %d M ", rnd(x), rnd(y));
                started = true;
            }
        }
        if (started) std::fputs("C\n", out);
        std::fputs("F\n", out);
        if (op == JXPCLIPPOLY) std::fputs("grestore\n", out);
        return true;
    }
    case JXPTEXT: {
        int font = static_cast<int>(getf(args, at));
        const char *s = reinterpret_cast<const char *>(args + at);
        size_t len = std::strlen(s);
        at += static_cast<long>((len + 4) / 4 * 4);
        if (!st.open) {
            std::fputs("JXPathDoPrint: text without a current point.\n", stderr);
            return true;
        }
        endpath(out, st);
        printtext(out, font, s, len, st.lastx, st.lasty);
        return true;
    }
    case JXPSPECIAL: {
        endpath(out, st);
        const char *s = reinterpret_cast<const char *>(args + at);
        size_t len = std::strlen(s);
        at += static_cast<long>((len + 4) / 4 * 4);
        std::fputs(s, out);
        return true;
    }
    case JXPSTART:
        return true;
    case JXPPATCH: {
        endpath(out, st);
        float x = getf(args, at), y = getf(args, at), w = getf(args, at), h = getf(args, at);
        float cols = getf(args, at), rows = getf(args, at);
        int depth = static_cast<int>(getf(args, at));
        long n = patchbytes(static_cast<int>(cols), static_cast<int>(rows), depth);
        std::fprintf(out, "gsave\n%g %g translate %g %g scale\n", x, y, w, h);
        std::fprintf(out, "%g %g %d\n[ %g 0 0 %g 0 0 ]\n<", cols, rows, depth / 3, cols, rows);
        for (long i = 0; i < n; i++) {
            if (i % 64 == 0) std::fputc('\n', out);
            std::fprintf(out, "%02x", args[at + i]);
        }
        at += (n + 3) / 4 * 4;
        std::fputs(">\nfalse 3\ncolorimage\ngrestore\n", out);
        return true;
    }
    default:
        return false;
    }
}

void JXPathDoPrint(const JXPathBuffer *b, FILE *out) {
    // nothing drawn since the last reset: a colour and a new path alone
    if (b->opIdx == OPSTART - 2 && b->data[OPSTART] == JXPCOLOR && b->data[OPSTART - 1] == JXPNEWPATH) return;
    printstate st{false, 0, 0};
    long at = 0;
    for (int i = OPSTART; i > b->opIdx; i--) {
        if (!printcmd(out, b->data[i], b->data, at, st, i == b->opIdx + 1))
            std::fprintf(stderr, "JXPathDoPrint: Illegal operation %d.\n", b->data[i]);
    }
    endpath(out, st);
}

// Prints the buffer's colour and then one command laid out in args.
static void printdirect(JXPathBuffer *b, FILE *out, unsigned char op, const std::vector<unsigned char> &args) {
    std::fprintf(out, "%g %g %g RGB\n", b->r, b->g, b->b);
    printstate st{false, 0, 0};
    long at = 0;
    printcmd(out, op, args.data(), at, st, false);
    b->pathDrawing = 0;
    JXPathReset(b);
}

static void putv(std::vector<unsigned char> &v, float f) {
    unsigned char c[4];
    std::memcpy(c, &f, 4);
    v.insert(v.end(), c, c + 4);
}

void JXPathDirectPolygon(JXPathBuffer *b, FILE *out, const double *points, int n, const double *clip) {
    if (n < 0) n = 0;
    std::vector<unsigned char> args;
    polygonargs(b, points, n, clip, [&args](float v) { putv(args, v); });
    printdirect(b, out, clip ? JXPCLIPPOLY : JXPPOLYGON, args);
}

void JXPathDirectText(JXPathBuffer *b, FILE *out, int font, const char *s) {
    if (nopoint(b)) return;
    std::fprintf(out, "%g %g %g RGB\n", b->r, b->g, b->b);
    printtext(out, font, s, std::strlen(s), b->curx, b->cury);
    b->curx = b->cury = NOPOINT;
    b->pathDrawing = 0;
    JXPathReset(b);
}

void JXPathDirectPatch(JXPathBuffer *b, FILE *out, int x, int y, int w, int h, int cols, int rows, int depth,
                       const unsigned char *bytes) {
    if (cols < 0 || rows < 0 || depth < 0) return;
    std::vector<unsigned char> args;
    for (int v : {x, y, w, h, cols, rows, depth}) putv(args, static_cast<float>(v));
    long n = patchbytes(cols, rows, depth);
    args.insert(args.end(), bytes, bytes + n);
    widen(b, static_cast<float>(x), static_cast<float>(y));
    widen(b, static_cast<float>(x + w), static_cast<float>(y + h));
    b->curx = b->cury = NOPOINT;
    printdirect(b, out, JXPPATCH, args);
}

}  // namespace trazio
