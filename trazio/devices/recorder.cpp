// The recording device: each device-switch call becomes one line of text.
#include "trazio/devices/recorder.h"

#include <cstdarg>
#include <cstdio>

#include "trazio/core/device.h"
#include "trazio/raster/jxtypes.h"

namespace trazio {

// Turns each driver call into text appended to one string. recorderinstall picks a driver table by
// id and hands it to installdriverJx; the functions in the table format their arguments through
// say, which appends to the string that recorded returns and recorderclear empties. All installed
// ids share that string and the two result variables here, so a test clears the text before the
// calls it wants to compare. Nothing is drawn, and queries get fixed or preset answers.
int16_t recinitresult = 1;  // set by tests; returned by the recorded init
int16_t recmoderesult = 1;  // set by tests; returned by the recorded mode

// A local static is constructed at the first call, so the text exists even when a driver call
// comes during the start-up of other static objects.
static std::string &log() {
    static std::string text;
    return text;
}

// Hands out the live string, not a snapshot: later driver calls lengthen it and recorderclear
// empties it, so a caller copies it to keep an earlier state.
const std::string &recorded() { return log(); }
void recorderclear() { log().clear(); }

static void say(const char *format, ...) __attribute__((format(printf, 1, 2)));
static void say(const char *format, ...) {
    // One call adds at most 255 characters; output of unbounded length, such as the points of
    // fill, is therefore put together from several calls.
    char line[256];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(line, sizeof line, format, ap);
    va_end(ap);
    log() += line;
}

// Records an init call and returns what a test chose; the whole
// initialisation of the ids of no driver family.
static int16_t recordinit(devdesc *d) {
    say("init %s %dx%d\n", d->name, d->xpixels, d->ypixels);
    return recinitresult;
}

// The family initialisations: what each real driver leaves in the
// descriptor and in the colours of indices 0 and 1.
static int16_t initscreen(devdesc *d) {
    // The values belong together: 4 + 4 + 4 bits make the depth of 12, and 2^12 = 4096 slots give
    // the indices 0 to 4095, the last being the foreground.
    d->depth = 12;
    d->redbits = d->greenbits = d->bluebits = 4;
    d->slots = 4096;
    d->devfonts = 0;
    d->textkind = 0;
    d->palette = 0;
    backgrdrgb = 0;
    foregrdrgb = 4095;
    return recordinit(d);
}

// Sets the two colours alone; depth, slots and the rest of the descriptor stay as they were found.
static int16_t initpostscript(devdesc *d) {
    backgrdrgb = 4095;
    foregrdrgb = 0;
    return recordinit(d);
}

static int16_t initlaserjet(devdesc *d) {
    backgrdrgb = 15;
    foregrdrgb = 0;
    return recordinit(d);
}

static void finish(int16_t flag) { say("finish %d\n", flag); }
static int16_t mode(int16_t id, int16_t m) {
    say("mode %d %d\n", id, m);
    return recmoderesult;
}
static void flush() { say("flush\n"); }
static void draw(double x1, double y1, double x2, double y2) { say("draw %g %g %g %g\n", x1, y1, x2, y2); }
static void dot(int16_t x, int16_t y, int16_t c) { say("dot %d %d %d\n", x, y, c); }
static void defcolor(int16_t slot, int16_t r, int16_t g, int16_t b) { say("defcolor %d %d %d %d\n", slot, r, g, b); }
static void constfill(int16_t x, int16_t y, int16_t w, int16_t h, int16_t c) {
    say("constfill %d %d %d %d %d\n", x, y, w, h, c);
}
static void fill(const double *pts, int32_t n, int16_t lines, double angle, int16_t m, const double *clip) {
    say("fill %d %d %g %d", n, lines, angle, m);
    for (int32_t k = 1; k <= n; ++k) {
        if (pts[2 * k] >= JXBREAK)
            say(" /");
        else
            say(" %g,%g", pts[2 * k], pts[2 * k + 1]);
    }
    if (clip)
        say(" clip %g %g %g %g\n", clip[0], clip[1], clip[2], clip[3]);
    else
        say(" clip none\n");
}
// The pixels are not recorded: two calls that differ in their pixels alone give the same line.
static void writepatch(int16_t x, int16_t y, int16_t w, int16_t h, int16_t rowlen, int16_t rows, const uint8_t *,
                       int16_t depth, int32_t transparent, int32_t offset) {
    say("writepatch %d %d %d %d %d %d %d %d %d\n", x, y, w, h, rowlen, rows, depth, transparent, offset);
}
// Leaves the caller's buffer untouched.
static void readpatch(uint8_t *, int16_t x, int16_t y, int16_t w, int16_t h, int16_t depth) {
    say("readpatch %d %d %d %d %d\n", x, y, w, h, depth);
}
static void plotbitarray(const uint8_t *, int16_t rows, int16_t cols, int16_t x, int16_t y, int16_t fg, int16_t bg,
                         int16_t) {
    say("bitarray %d %d %d %d %d %d\n", rows, cols, x, y, fg, bg);
}
static void text(const char *s, int16_t x, int16_t y, int16_t c, int16_t bg, int16_t op) {
    say("text \"%s\" %d %d %d %d %d\n", s, x, y, c, bg, op);
}
static int16_t getdot(int16_t x, int16_t y) {
    say("getdot %d %d\n", x, y);
    return 0;
}
static void pixelop(int16_t op) { say("pixelop %d\n", op); }

// The tables are filled by position, so their entries must follow the field order of jxdriver.
static const jxdriver screen = {initscreen, finish,    mode, flush,     draw,         dot,  defcolor, constfill,
                                nullptr,    writepatch, readpatch, plotbitarray, text, getdot,   pixelop};
static const jxdriver postscript = {initpostscript, nullptr,    mode,      flush,        draw, dot,    defcolor, constfill,
                                    fill,           writepatch, readpatch, plotbitarray, text, getdot, pixelop};
static const jxdriver laserjet = {initlaserjet, nullptr,    mode,      nullptr,      draw, dot,    defcolor, constfill,
                                  nullptr,      writepatch, readpatch, plotbitarray, text, getdot, pixelop};
static const jxdriver other = {recordinit, finish,     mode,      flush,        draw, dot,    defcolor, constfill,
                               nullptr,    writepatch, readpatch, plotbitarray, text, getdot, pixelop};

void recorderinstall(int16_t id) {
    const jxdriver *d = &other;
    if (id == 19)
        d = &screen;
    else if (id >= 8 && id <= 10)
        d = &postscript;
    else if (id >= 11 && id <= 14)
        d = &laserjet;
    // Only the address is passed on; the tables are static, so it stays valid for as long as the
    // id is installed.
    installdriverJx(id, d);
}

void recorderremove(int16_t id) { installdriverJx(id, nullptr); }

}  // namespace trazio
