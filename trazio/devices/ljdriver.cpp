// The LaserJet driver: page set-up, PCL rectangles, raster images and text,
// HP-GL/2 lines (or PCL raster lines), and the hardware font table. A failed
// write closes and removes the file and is a library error.
#include "trazio/devices/ljdriver.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "trazio/core/color.h"
#include "trazio/core/text.h"
#include "trazio/devices/plotfile.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/patch.h"

namespace trazio {

constexpr int LJ2P = 11, LJ2PS = 13;  // LJ2P and lj2p, the portrait ids (LJ2L and lj2l are 12 and 14)
constexpr int16_t WHITE = 15;  // the device's background colour; every other colour prints black
constexpr char ESC = 27;

int16_t hp3sw = 1;  // fixed at 1 by the program; tests may switch it

static FILE *ljout = nullptr;  // the open printer file; set by opening, cleared by closing
static std::string ljname;     // its name, for removing it after a failed write
static int16_t hpglmode = -1;  // 1 HP-GL/2, 0 PCL, -1 unknown (start of the run)
static bool framesetup = false;  // the HP-GL/2 picture frame of this file is set up
static int16_t xadj, yadj;       // added to every PCL cursor position
static int16_t lastpattern = -1; // the PCL pattern last sent by the raster lines
static double thickness = 1.0;   // raster line width in dots
static int16_t thick = 1, half = 0, quarter = 0;

// A hardware font: symbol set (number x 32 + letter - 64), pitch (0
// proportional), height in points, style, stroke weight, typeface.
struct hpfont {
    int16_t symset;
    double pitch, height;
    int16_t style, weight, typeface;
};
static_assert(std::is_trivially_copyable_v<hpfont>);

constexpr int16_t SET8U = 8 * 32 + 'U' - 64, SET10U = 10 * 32 + 'U' - 64, SET11U = 11 * 32 + 'U' - 64,
                  SET0L = 0 * 32 + 'L' - 64;
// Settings not known to the printer: after a reset, or before anything is
// sent. Every field is outside its range (stroke weights run from -7 to 7),
// so the next font sends all of its settings.
constexpr hpfont UNKNOWNFONT = {-1, -1.0, -1.0, -1, -8, -1};

// Rows 13 to 31 before shpbfont defines them, and the first of them.
constexpr hpfont FREEROW = {SET8U, 10, 12, 0, 0, 3};
constexpr int16_t FIRSTFREE = 13;

// The font table: row 0 resets, rows 1 to 12 the printer's fonts, rows 13 to
// 31 defined by shpbfont (the next free row cycles through them).
static hpfont hptable[32] = {
    UNKNOWNFONT,
    {SET8U, 10, 12, 0, 0, 3},      {SET10U, 10, 12, 0, 0, 3},     {SET11U, 10, 12, 0, 0, 3},
    {SET0L, 10, 12, 0, 0, 3},      {SET8U, 10, 12, 0, 3, 3},      {SET10U, 10, 12, 0, 3, 3},
    {SET11U, 10, 12, 0, 3, 3},     {SET0L, 10, 12, 0, 3, 3},      {SET8U, 16.66, 8.5, 0, 0, 0},
    {SET10U, 16.66, 8.5, 0, 0, 0}, {SET11U, 16.66, 8.5, 0, 0, 0}, {SET0L, 16.66, 8.5, 0, 0, 0},
    FREEROW, FREEROW, FREEROW, FREEROW, FREEROW, FREEROW, FREEROW, FREEROW, FREEROW, FREEROW,
    FREEROW, FREEROW, FREEROW, FREEROW, FREEROW, FREEROW, FREEROW, FREEROW, FREEROW,
};
static int16_t nextfree = FIRSTFREE;  // the row shpbfont fills next
static hpfont lastfont = UNKNOWNFONT;  // the settings last sent

static bool portrait() { return disidJx == LJ2P || disidJx == LJ2PS; }

// A write failed: the file is closed and removed and the statement abandoned.
[[noreturn]] static void writefailed() {
    plotfilefailed(&ljout, ljname, "error writing Laserjet output file");
}

__attribute__((format(printf, 1, 2))) static void ljprintf(const char *format, ...) {
    if (!ljout) return;
    va_list ap;
    va_start(ap, format);
    int n = std::vfprintf(ljout, format, ap);
    va_end(ap);
    if (n < 0 || std::ferror(ljout)) writefailed();
}

static void ljwrite(const uint8_t *bytes, size_t n) {
    if (!ljout) return;
    if (std::fwrite(bytes, 1, n, ljout) != n) writefailed();
}

static void pclmode() {
    if (hpglmode == 0) return;
    ljprintf("%c%c0A", ESC, '%');
    hpglmode = 0;
}

static void hpglframe() {
    struct frame {
        int16_t w, h, ax1, ay1, ax0, ay0;  // size in decipoints; anchor for hp3sw 1 and 0
    };
    static const frame frames[] = {{5640, 7519, 24, 82, 49, 82},
                                   {7632, 5724, 0, 56, 0, 56},
                                   {5700, 7632, 0, 59, 24, 59},
                                   {7632, 5760, 0, 50, 0, 50}};
    const frame &f = frames[std::clamp(disidJx - LJ2P, 0, 3)];
    ljprintf("%c*c%dx%dY", ESC, f.w, f.h);
    ljprintf("%c*p%dx%dY", ESC, hp3sw ? f.ax1 : f.ax0, hp3sw ? f.ay1 : f.ay0);
    ljprintf("%c*c0T", ESC);
    ljprintf("%c%c1B", ESC, '%');
    ljprintf("IN");
    ljprintf("WU0");
    ljprintf("PW0");
    ljprintf("PW0,0");
    ljprintf("TR0");
}

static void hpglmodeon() {
    if (hpglmode == 1) return;
    hpglmode = 1;
    if (!framesetup) {
        framesetup = true;
        hpglframe();
    } else {
        ljprintf("%c%c1B", ESC, '%');
    }
}

// The line spacing and page length for a font of h points.
static void linespacing(double h) {
    if (h <= 14) {
        ljprintf("%c&l8C", ESC);
        ljprintf(portrait() ? "%c&l66F" : "%c&l51F", ESC);
        return;
    }
    double v = 2 * h / 3;
    ljprintf("%c&l%0.4fC", ESC, v);
    ljprintf("%c&l%dF", ESC, static_cast<int>((portrait() ? 11.0 : 8.5) / (v / 48)));
}

static int16_t ypixels() { return distblJx.ypixels; }

// The PCL cursor at a dot of the page (y counted down from the top), with
// raster graphics started there.
static void pclcursor(int x, int y) {
    ljprintf("%c*p%dx%dY", ESC, x + xadj, y + yadj);
    ljprintf("%c*r1A", ESC);
}

static void rectfill(int x, int y, int w, int h, int colour) {
    if (x == 0 && y == 0 && w > distblJx.xpixels - 1 && h > ypixels() - 1) return;  // the whole page
    pclcursor(x, ypixels() - (y + h));
    ljprintf("%c*c%dA", ESC, w);
    ljprintf("%c*c%dB", ESC, h);
    ljprintf("%c*c%dP", ESC, colour == WHITE ? 1 : 0);
    ljprintf("%c*rB", ESC);
}

static void forgetfont() { lastfont = UNKNOWNFONT; }

static int16_t ljmodeJx(int16_t, int16_t mode) {
    if (mode <= 0) {
        if (!ljout) return 1;
        pclmode();
        ljprintf("%c", 12);
        ljprintf("%cE", ESC);
        FILE *f = ljout;
        ljout = nullptr;
        if (std::fclose(f) != 0) writefailed();
        return 1;
    }
    lastpattern = -1;
    if (!ljout) {
        ljname = outputfileJx.empty() ? "trazio.lj" : outputfileJx;
        ljout = std::fopen(ljname.c_str(), "wb");
        if (!ljout) jxerrorJx("error opening Laserjet output file");
    }
    framesetup = false;
    pclmode();
    ljprintf("%cE", ESC);
    struct adjust {
        int16_t orient, x1, y1, x0, y0;  // orientation; adjustments for hp3sw 1 and 0
    };
    static const adjust adjusts[] = {{0, 24, 82, 49, 82}, {1, 0, 56, 0, 56}, {0, 0, 59, 59, 24}, {1, 0, 49, 0, 49}};
    const adjust &a = adjusts[std::clamp(disidJx - LJ2P, 0, 3)];
    ljprintf("%c&l%dO", ESC, a.orient);
    xadj = hp3sw ? a.x1 : a.x0;
    yadj = hp3sw ? a.y1 : a.y0;
    ljprintf("%c9", ESC);
    ljprintf("%c&l0E", ESC);
    ljprintf("%c&l0L", ESC);
    linespacing(12);
    ljprintf("%c*t300R", ESC);
    forgetfont();
    return 0;
}

static int16_t ljinitJx(devdesc *) {
    backgrdrgb = WHITE;
    foregrdrgb = 0;
    // DBFONT of a device font reaches the printer's fonts through this hook:
    // never installed, DBFONT(-5) set the bitmap font and sent nothing
    // (ljdriver_test.cpp DBFONTSendsThePrinterFont)
    ljfonthookJx = ljdbfontJx;
    return 1;
}

// ---- lines ----

static void hpglline(double x1, double y1, double x2, double y2) {
    hpglmodeon();
    auto pu = [](double v) { return static_cast<int>(std::floor(v * 1016 / 300)); };
    ljprintf("SP%dPA%d,%d", scurcolorJx == WHITE ? 0 : 1, pu(x1), pu(y1));
    ljprintf("PD%d,%d", pu(x2), pu(y2));
    ljprintf("PU");
}

// One raster row of dots from x0 to x1 on page row y (down from the top).
static void rasterrun(int x0, int x1, int y) {
    if (x1 < x0) std::swap(x0, x1);
    int n = x1 - x0 + 1;
    std::vector<uint8_t> row(static_cast<size_t>((n + 7) / 8), 0);
    for (int i = 0; i < n; i++) row[static_cast<size_t>(i / 8)] |= static_cast<uint8_t>(0x80 >> (i % 8));
    pclcursor(x0, y);
    ljprintf("%c*b%dW", ESC, static_cast<int>(row.size()));
    ljwrite(row.data(), row.size());
    ljprintf("%c*rB", ESC);
}

// A one-dot line between page dots (y down the page): Bresenham, each page
// row's dots sent as one raster run.
static void onedotline(int x1, int y1, int x2, int y2) {
    if (y2 < y1) std::swap(x1, x2), std::swap(y1, y2);
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1, dy = y2 - y1;
    int x = x1, y = y1, runstart = x1;
    if (dx >= dy) {
        int err = 2 * dy - dx;
        for (int i = 0; i < dx; i++) {
            if (err > 0) {
                rasterrun(runstart, x, y);
                y++;
                runstart = x + sx;
                err += 2 * (dy - dx);
            } else {
                err += 2 * dy;
            }
            x += sx;
        }
        rasterrun(runstart, x, y);
    } else {
        int err = 2 * dx - dy;
        for (int i = 0; i <= dy; i++) {
            rasterrun(x, x, y);
            if (err > 0) {
                x += sx;
                err += 2 * (dx - dy);
            } else {
                err += 2 * dx;
            }
            y++;
        }
    }
}

// A dot: a square of the line's width, two dots for the thinnest.
static void dotrect(int x, int y, int colour) {
    if (thick == 1)
        rectfill(x, y, 2, 2, colour);
    else
        rectfill(x - half, y - half, thick, thick, colour);
}

static void pclline(double fx1, double fy1, double fx2, double fy2) {
    pclmode();
    int x1 = static_cast<int>(std::floor(fx1 + 0.5)), y1 = static_cast<int>(std::floor(fy1 + 0.5));
    int x2 = static_cast<int>(std::floor(fx2 + 0.5)), y2 = static_cast<int>(std::floor(fy2 + 0.5));
    int16_t c = scurcolorJx;
    if (x1 == x2 && y1 == y2) {
        // a line of length 0 (the dots of a dotted line) is a dot: as a
        // rectangle of its length it had no width and printed nothing
        dotrect(x1, y1, c);
        return;
    }
    if (y1 == y2) {
        rectfill(std::min(x1, x2) - quarter, y1 - half, std::abs(x2 - x1) + quarter, thick, c);
        return;
    }
    if (x1 == x2) {
        rectfill(x1 - half, std::min(y1, y2) - quarter, thick, std::abs(y2 - y1) + quarter, c);
        return;
    }
    // y down the page from here on
    int Y = ypixels();
    double ax = x1, ay = Y - y1, bx = x2, by = Y - y2;
    double a = std::atan2(std::abs(by - ay), std::abs(bx - ax));
    if (quarter > 0) {
        double px = quarter * std::cos(a) * (bx > ax ? 1 : -1), py = quarter * std::sin(a) * (by > ay ? 1 : -1);
        ax += px, bx -= px;
        ay += py, by -= py;
    }
    int16_t pattern = c == WHITE ? 1 : 0;
    if (pattern != lastpattern) {
        ljprintf("%c*v%dT", ESC, pattern);
        lastpattern = pattern;
    }
    bool steep = std::abs(by - ay) > std::abs(bx - ax);
    int n = static_cast<int>(std::floor(thickness / (steep ? std::sin(a) : std::cos(a)) + 0.5));
    if (n < 1) n = 1;
    for (int k = -n / 2; k < n - n / 2; k++) {
        int ox = steep ? k : 0, oy = steep ? 0 : k;
        onedotline(static_cast<int>(ax) + ox, static_cast<int>(ay) + oy, static_cast<int>(bx) + ox,
                   static_cast<int>(by) + oy);
    }
}

static void ljdrawJx(double x1, double y1, double x2, double y2) {
    if (!ljout) return;
    if (hp3sw == 1)
        hpglline(x1, y1, x2, y2);
    else
        pclline(x1, y1, x2, y2);
}

int16_t sLJLINEWIDTH(double width) {
    // a width that is no number is the default one: clamping NaN kept it,
    // and its whole dots were then no number of dots at all
    thickness = std::isnan(width) ? 1.0 : std::clamp(width, 0.5, 20.0);
    thick = static_cast<int16_t>(std::floor(thickness + 0.5));
    half = static_cast<int16_t>(thick >> 1);
    quarter = static_cast<int16_t>(thick >> 2);
    return thick;
}

// ---- dots, rectangles, rasters, text ----

static void ljdotJx(int16_t x, int16_t y, int16_t colour) {
    if (!ljout) return;
    pclmode();
    dotrect(x, y, colour);
}

static void ljconstfillJx(int16_t x, int16_t y, int16_t w, int16_t h, int16_t colour) {
    if (!ljout) return;
    if (x == 0 && y == 0 && w > distblJx.xpixels - 2 && h > ypixels() - 2) return;
    pclmode();
    rectfill(x, y, w, h, colour);
    pclcursor(x, ypixels() - y);
}

// A raster image of rows by dots, row 0 at the bottom: sent from its top row
// down the page. Pixels are packed without row padding, stride pixels a row.
static void rasterimage(int x, int y, int dots, int rows, int stride, const uint8_t *pixels, int depth) {
    if (dots <= 0 || rows <= 0 || depth <= 0) return;
    pclmode();
    pclcursor(x, ypixels() - (y + rows));
    std::vector<uint8_t> row(static_cast<size_t>((dots + 7) / 8));
    for (int r = rows - 1; r >= 0; r--) {
        std::fill(row.begin(), row.end(), 0);
        for (int c = 0; c < dots; c++)
            if (packedget(pixels, (static_cast<long>(r) * stride + c) * depth, depth) != 0)
                row[static_cast<size_t>(c / 8)] |= static_cast<uint8_t>(0x80 >> (c % 8));
        ljprintf("%c*b%dW", ESC, static_cast<int>(row.size()));
        ljwrite(row.data(), row.size());
    }
    ljprintf("%c*rB", ESC);
}

static void ljwritepatchJx(int16_t x, int16_t y, int16_t w, int16_t h, int16_t cols, int16_t, const uint8_t *pixels,
                           int16_t depth, int32_t, int32_t) {
    if (!ljout) return;
    rasterimage(x, y, w, h, cols > 0 ? cols : w, pixels, depth);
}

static void ljplotbitarrayJx(const uint8_t *bits, int16_t rows, int16_t cols, int16_t x, int16_t y, int16_t, int16_t,
                             int16_t) {
    if (!ljout) return;
    rasterimage(x, y, cols, rows, cols, bits, 1);
}

static void ljtextJx(const char *text, int16_t x, int16_t y, int16_t colour, int16_t, int16_t) {
    if (!ljout) return;
    pclmode();
    if (colour == WHITE) return;
    ljprintf("%c*p%dX", ESC, x + xadj);
    ljprintf("%c*p%dY", ESC, ypixels() - y + yadj - 1);
    ljprintf("%s", text);
}

static void ljdefcolorJx(int16_t, int16_t, int16_t, int16_t) {}
static void ljreadpatchJx(uint8_t *, int16_t, int16_t, int16_t, int16_t, int16_t) {}
static int16_t ljgetdotJx(int16_t, int16_t) { return 0; }
static void ljsetpixelopJx(int16_t) {}

const jxdriver ljdriverJx = {
    .init = ljinitJx,
    .finish = nullptr,
    .mode = ljmodeJx,
    .flush = nullptr,
    .draw = ljdrawJx,
    .dot = ljdotJx,
    .defcolor = ljdefcolorJx,
    .constfill = ljconstfillJx,
    .fill = nullptr,
    .writepatch = ljwritepatchJx,
    .readpatch = ljreadpatchJx,
    .plotbitarray = ljplotbitarrayJx,
    .text = ljtextJx,
    .getdot = ljgetdotJx,
    .setpixelop = ljsetpixelopJx,
};

// ---- hardware fonts ----

double ljdbfontJx(int16_t font) {
    int row = ((-font) % 32 + 32) % 32;
    pclmode();
    if (row == 0) {
        ljprintf("%cE", ESC);
        ljprintf(portrait() ? "%c&l0O" : "%c&l1O", ESC);
        lastfont = hptable[0];
        return hptable[0].pitch;
    }
    const hpfont &f = hptable[row];
    if (f.symset != lastfont.symset) {
        ljprintf("%c(%d%c", ESC, f.symset / 32, f.symset % 32 + 64);
        lastfont.symset = f.symset;
    }
    if (f.pitch != lastfont.pitch) {
        if (f.pitch == 0) {
            ljprintf("%c(s1P", ESC);
        } else {
            ljprintf("%c(s0P", ESC);
            ljprintf("%c(s%0.2fH", ESC, f.pitch);
        }
        lastfont.pitch = f.pitch;
    }
    if (f.height != lastfont.height) {
        ljprintf("%c(s%0.1fV", ESC, f.height);
        linespacing(f.height);
        lastfont.height = f.height;
    }
    if (f.style != lastfont.style) {
        ljprintf("%c(s%dS", ESC, f.style);
        lastfont.style = f.style;
    }
    if (f.weight != lastfont.weight) {
        ljprintf("%c(s%dB", ESC, f.weight);
        lastfont.weight = f.weight;
    }
    if (f.typeface != lastfont.typeface) {
        ljprintf("%c(s%dT", ESC, f.typeface);
        lastfont.typeface = f.typeface;
    }
    return f.pitch;
}

int16_t shpbfont(int16_t symset, double pitch, double height, int16_t weight, int16_t style, int16_t typeface) {
    if (symset < 0) symset = 0;
    int letter = std::clamp(symset % 32, 1, 26), number = std::clamp(symset / 32, 0, 63);
    hpfont f = {static_cast<int16_t>(number * 32 + letter), std::clamp(pitch, 0.07, 1200.0),
                std::clamp(height, 0.06, 655.32), static_cast<int16_t>(std::clamp<int>(style, 0, 255)),
                static_cast<int16_t>(std::clamp<int>(weight, -7, 7)),
                static_cast<int16_t>(std::clamp<int>(typeface, 0, 255))};
    for (int16_t r = 0; r < 32; r++) {
        const hpfont &t = hptable[r];
        if (t.symset == f.symset && t.style == f.style && t.weight == f.weight && t.typeface == f.typeface &&
            std::abs(t.pitch - f.pitch) <= 0.01 && std::abs(t.height - f.height) <= 0.01)
            return static_cast<int16_t>(-r);
    }
    int16_t r = nextfree;
    hptable[r] = f;
    nextfree = static_cast<int16_t>(r == 31 ? FIRSTFREE : r + 1);
    return static_cast<int16_t>(-r);
}

void ljresetJx() {
    if (ljout) std::fclose(ljout);
    ljout = nullptr;
    ljname.clear();
    hp3sw = 1;
    hpglmode = -1;
    framesetup = false;
    xadj = yadj = 0;
    lastpattern = -1;
    sLJLINEWIDTH(1.0);
    std::fill(hptable + FIRSTFREE, hptable + 32, FREEROW);
    nextfree = FIRSTFREE;
    lastfont = UNKNOWNFONT;
}

}  // namespace trazio
