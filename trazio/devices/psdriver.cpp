// The PostScript driver: opens the EPS file with its header and prologue,
// records every drawing call in the path buffer, prints the buffer into the
// file, and writes the trailer with the bounding box. A failed write closes
// and removes the file and is a library error.
#include "trazio/devices/psdriver.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "trazio/core/color.h"
#include "trazio/core/text.h"
#include "trazio/devices/jxpath.h"
#include "trazio/devices/plotfile.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/patch.h"

namespace trazio {

constexpr int PSP = 8, PSL = 9, PSH = 10;  // the device ids of this driver
constexpr double DOTSTOPOINTS = 72.0 / 300.0;
constexpr double MARGIN = 20;  // points around the drawing on the page

static FILE *psout = nullptr;         // the open EPS file; set by psopen, cleared by psclose
static std::string psname;            // its name, for removing it after a failed write
static JXPathBuffer theJXPath;        // the path buffer
static float drawr, drawg, drawb;     // the drawing colour of lines and fills, set by psdefcolorJx
static bool immediateflush = true;    // print after every call until the first flush of the process

static bool psdevice() { return disidJx >= PSP && disidJx <= PSH; }

// This driver has its file open: only then is the path buffer set up and
// printed. A PostScript device id driven by another driver (the recording
// device of the tests) never opened it, and recording into it from sPS or
// sPSLINEWIDTH then found a buffer without room (and printed the path
// buffer's complaint).
static bool fileopen() { return psdevice() && psout; }

// A write failed: the file is closed and removed (it would be truncated) and
// the statement abandoned through the library's error routine.
[[noreturn]] static void writefailed() {
    plotfilefailed(&psout, psname, "ERROR writing into PostScript file.\n");
}

// Checked formatted write of the header and the trailer.
__attribute__((format(printf, 1, 2))) static void psprintf(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = std::vfprintf(psout, format, ap);
    va_end(ap);
    if (n < 0 || std::ferror(psout)) writefailed();
}

// Prints the buffer into the file and resets it; also the buffer's overflow
// handler.
static void ping() {
    if (fileopen()) {
        JXPathDoPrint(&theJXPath, psout);
        if (std::ferror(psout)) writefailed();
    }
    JXPathReset(&theJXPath);
}

// A command too large for any buffer: prints the buffer, then has print
// write the command straight into the file.
template <typename Print>
static void printstraight(Print print) {
    ping();
    if (!fileopen()) return;
    print(psout);
    if (std::ferror(psout)) writefailed();
}

static void executeJXPath(JXPathBuffer *) { ping(); }

static void afterdrawing() {
    if (immediateflush) ping();
}

static void color12(int16_t c) {
    JXPathSetColor(&theJXPath, static_cast<float>((c >> 8) & 15) / 15.0f, static_cast<float>((c >> 4) & 15) / 15.0f,
                   static_cast<float>(c & 15) / 15.0f);
}

static void psopen() {
    if (psdevice() && !psout) {
        psname = outputfileJx.empty() ? "jxplot.eps" : outputfileJx;
        psout = std::fopen(psname.c_str(), "w");
        if (!psout) jxerrorJx("Cannot open Postscript file.\n");
        psprintf("%%!PS-Adobe-3.0 EPSF-3.0\n");
        psprintf("%%%%Creator: Quillmere Software, Inc.\n");
        psprintf("%%%%Title: %s\n", (outputtitleJx.empty() ? psname : outputtitleJx).c_str());
        psprintf("%%%%DocumentFonts: ");
        psprintf("Times-Roman Helvetica Courier Symbol\n");
        if (disidJx == PSL)
            psprintf("%%%%BoundingBox: %g %g %g %g\n", 19.0, 19.0, 593.0, 773.0);
        else
            psprintf("%%%%BoundingBox: (atend)\n");
        psprintf("%%%%EndComments\n\n");
        psprintf("%%%%BeginSetup\n");
        psprintf("/L {lineto} bind def\n");
        psprintf("/D {0 0 rlineto} bind def\n");
        psprintf("/M {moveto} bind def\n");
        psprintf("%%/R {rectfill} bind def\n");
        psprintf("/R {newpath 4 2 roll moveto dup 0 exch rlineto exch 0\n");
        psprintf("\trlineto neg 0 exch rlineto closepath fill} bind def\n");
        psprintf("/RC {rectclip} bind def\n");
        psprintf("/C {closepath} bind def\n");
        psprintf("/F {eofill} bind def\n");
        psprintf("/B {newpath} bind def\n");
        psprintf("/E {stroke} bind def\n");
        psprintf("/RGB {setrgbcolor} bind def\n");
        psprintf("/DOT {currentpoint 2 copy stroke newpath moveto\n");
        psprintf("\t1 0 rmoveto -1 -1 rlineto -1 1 rlineto 1 1 rlineto\n");
        psprintf("\t1 -1 rlineto stroke moveto} bind def\n");
        psprintf("/TRfnt /Times-Roman findfont 20 scalefont def  ");
        psprintf("/TR {TRfnt setfont} def\n");
        psprintf("/HVfnt /Helvetica findfont 20 scalefont def  ");
        psprintf("/HV {HVfnt setfont} def\n");
        psprintf("/CRfnt /Courier findfont 20 scalefont def  ");
        psprintf("/CR {CRfnt setfont} def\n");
        psprintf("/SYfnt /Symbol findfont 20 scalefont def  ");
        psprintf("/SY {SYfnt setfont} def\n");
        psprintf("TR\n");
        psprintf("1 setlinewidth\n");
        psprintf("1 setlinecap\n");
        psprintf("1 setlinejoin\n");
        if (disidJx == PSL) {
            psprintf("%g 0 translate\n", 612.0);
            psprintf("90 rotate\n");
        }
        psprintf("%g %g translate\n", MARGIN, MARGIN);
        psprintf("%g %g scale\n", 0.24, 0.24);
        psprintf("%%%%EndSetup\n\n");
    }
    JXPathInit(&theJXPath);
    JXPathSetOverflowHandler(executeJXPath);
    pfontJx = -1;
    ping();
}

static void psclose() {
    if (!fileopen()) return;
    ping();
    psprintf("showpage\n\n");
    psprintf("%%%%Trailer\n");
    if (disidJx != PSL) {
        const float *box = JXPathBBox(&theJXPath);
        if (box[0] > box[2] || box[1] > box[3]) {
            // nothing was drawn: an empty box at the origin
            psprintf("%%%%BoundingBox: %d %d %d %d\n", 0, 0, 0, 0);
        } else {
            psprintf("%%%%BoundingBox: %d %d %d %d\n", static_cast<int>(std::floor(box[0] * DOTSTOPOINTS + MARGIN)),
                     static_cast<int>(std::floor(box[1] * DOTSTOPOINTS + MARGIN)),
                     static_cast<int>(std::ceil(box[2] * DOTSTOPOINTS + MARGIN)),
                     static_cast<int>(std::ceil(box[3] * DOTSTOPOINTS + MARGIN)));
        }
    }
    psprintf("%%%%EOF\n");
    FILE *f = psout;
    psout = nullptr;
    if (std::fclose(f) != 0) writefailed();
}

static int16_t psinitJx(devdesc *) {
    backgrdrgb = 4095;
    foregrdrgb = 0;
    return 1;
}

static int16_t psmodeJx(int16_t, int16_t mode) {
    if (mode > 0) {
        psopen();
        return 0;
    }
    if (mode == -3 || mode == -1) {
        if (mode == -1) ping();  // hiding a file device ends it
        psclose();
        return 1;
    }
    return 0;
}

static void psdrawJx(double x1, double y1, double x2, double y2) {
    JXPathSetColor(&theJXPath, drawr, drawg, drawb);
    JXPathMoveTo(&theJXPath, static_cast<float>(x1), static_cast<float>(y1));
    JXPathLineTo(&theJXPath, static_cast<float>(x2), static_cast<float>(y2));
    afterdrawing();
}

static void psdotJx(int16_t x, int16_t y, int16_t colour) {
    color12(colour);
    JXPathMoveTo(&theJXPath, x, y);
    JXPathDotAt(&theJXPath);
    afterdrawing();
}

static void psdefcolorJx(int16_t, int16_t r, int16_t g, int16_t b) {
    drawr = static_cast<float>(r) / 15.0f;
    drawg = static_cast<float>(g) / 15.0f;
    drawb = static_cast<float>(b) / 15.0f;
}

static void psconstfillJx(int16_t x, int16_t y, int16_t w, int16_t h, int16_t colour) {
    // a rectangle over the whole page would clear it: paper needs no clearing
    if ((colour & 0xfff) == 0xfff) return;  // white on white paper
    color12(colour);
    JXPathRectFill(&theJXPath, x, y, w, h);
    afterdrawing();
}

static void psfillJx(const double *pts, int32_t n, int16_t, double, int16_t, const double *clip) {
    JXPathSetColor(&theJXPath, drawr, drawg, drawb);
    if (JXPathPolygonFits(n, clip != nullptr)) {
        JXPathFillPolygon(&theJXPath, pts + 2, n, clip);
    } else {
        // more points than any buffer holds: printed straight into the file
        printstraight([&](FILE *f) { JXPathDirectPolygon(&theJXPath, f, pts + 2, n, clip); });
    }
    afterdrawing();
}

// Pixels whose depth PostScript cannot split into three equal components
// are taken as colour indices of the device and shown in 12 bits.
static bool psdepth(int depth) { return depth == 3 || depth == 6 || depth == 12 || depth == 24; }

static void pswritepatchJx(int16_t x, int16_t y, int16_t w, int16_t h, int16_t cols, int16_t rows,
                           const uint8_t *pixels, int16_t depth, int32_t, int32_t offset) {
    if (offset != 0) std::fputs("warning: pswritepatch: spoffset!=0\n", stderr);
    if (cols <= 0 || rows <= 0 || depth <= 0) return;
    std::vector<uint8_t> wide;
    if (!psdepth(depth)) {
        wide.assign((static_cast<size_t>(cols) * rows * 12 + 7) / 8 + 4, 0);
        for (long k = 0; k < static_cast<long>(cols) * rows; k++) {
            uint32_t v = packedget(pixels, k * depth, depth);
            uint32_t c = v == 0 ? static_cast<uint32_t>(backgrdrgb) : v == 1 ? static_cast<uint32_t>(foregrdrgb) : v - 1;
            packedput(wide.data(), k * 12, 12, c & 0xfff);
        }
        pixels = wide.data();
        depth = 12;
    }
    if (JXPathPatchFits(cols, rows, depth)) {
        JXPathPatch(&theJXPath, x, y, w, h, cols, rows, depth, pixels);
    } else {
        printstraight([&](FILE *f) { JXPathDirectPatch(&theJXPath, f, x, y, w, h, cols, rows, depth, pixels); });
    }
    afterdrawing();
}

static void psreadpatchJx(uint8_t *, int16_t, int16_t, int16_t, int16_t, int16_t) {
    jxerrorJx("%psreadpatch: should not be called (not implemented)!\n");
}

static void psplotbitarrayJx(const uint8_t *, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {
    jxerrorJx("%psplotbitarray: should not be called!!\n");
}

static void pstextJx(const char *text, int16_t x, int16_t y, int16_t colour, int16_t, int16_t) {
    color12(colour);
    JXPathMoveTo(&theJXPath, x, y);
    if (JXPathTextFits(std::strlen(text))) {
        JXPathText(&theJXPath, -pfontJx, text);
    } else {
        // longer than any buffer holds: printed straight into the file
        printstraight([&](FILE *f) { JXPathDirectText(&theJXPath, f, -pfontJx, text); });
    }
    afterdrawing();
}

static int16_t psgetdotJx(int16_t, int16_t) { return 0; }

static void psetpixelopJx(int16_t) {}

static void psflushJx() {
    ping();
    immediateflush = false;
}

const jxdriver psdriverJx = {
    .init = psinitJx,
    .finish = nullptr,
    .mode = psmodeJx,
    .flush = psflushJx,
    .draw = psdrawJx,
    .dot = psdotJx,
    .defcolor = psdefcolorJx,
    .constfill = psconstfillJx,
    .fill = psfillJx,
    .writepatch = pswritepatchJx,
    .readpatch = psreadpatchJx,
    .plotbitarray = psplotbitarrayJx,
    .text = pstextJx,
    .getdot = psgetdotJx,
    .setpixelop = psetpixelopJx,
};

void sPSLINEWIDTH(double width) {
    if (!fileopen()) return;
    // no reader opens a file that says "inf setlinewidth": the plot fails
    // instead of being reported as written (its callers refuse such a
    // width before the file is begun)
    auto dots = static_cast<float>(width * 300 / 72);
    if (!std::isfinite(dots) || dots < 0) jxerrorJx("PostScript line width out of range.\n");
    char text[64];
    std::snprintf(text, sizeof text, "%g setlinewidth\n", static_cast<double>(dots));
    JXPathSpecial(&theJXPath, text);
}

void sPS(const char *text) {
    if (!fileopen()) return;
    JXPathSpecial(&theJXPath, text);
    afterdrawing();
}

void psresetJx() {
    if (psout) std::fclose(psout);
    psout = nullptr;
    psname.clear();
    JXPathInit(&theJXPath);
    immediateflush = true;
}

void sRPSSERVERNAME(void *) {}
void sRPSWINDOWTITLE(void *) {}
void sRPSCONTROLOBJECT(void *) {}
void sRPSSERVICEMODE(int16_t) {}
void sRPSWAITING4INPUT() {}
void sRPSDONEDRAWING() {}

}  // namespace trazio
