// Display selection and colours: the one screen device of the graphics
// library, the screen's size in inches, pixels and screen units, rescaling of
// the windows when that changes, the named colours, the colour gate of all
// graph drawing, the library's error callback, and the colour walks around a
// change of device.
#include <cmath>
#include <cstring>
#include <string>

#include "console/alerts.h"
#include "console/lineedit.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "graphs/colors.h"
#include "graphs/records.h"
#include "graphs/units.h"
#include "graphs/views/graphs.h"
#include "graphs/views/wread.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/screen.h"

namespace tavo {

int16_t viewsw = 0;          // set by view, cleared by unview and around a PLOT
int16_t nographics = 0;      // set by getdisplay when the device cannot be opened, to 2 by view
int16_t firstdispsw = 1;     // cleared by every opening, set again by the end of a PLOT
int16_t monosw = 0;          // set by view for the screen and by PLOT for the plot device
int16_t sxpixels = 0, sypixels = 0;  // the window's pixels; 0 until sized
trazio::patch *scrpatch = nullptr;  // set by getdisplay

namespace {

// The colour enquiries of the open device, for the colour packing.
void devicecomponents(int16_t c, double *r, double *g, double *b) {
    int16_t index = c;
    trazio::DENQCOLOR(&index, r, g, b);
}
int16_t devicenearest(double r, double g, double b) { return trazio::DENQCOLORX(r, g, b); }

// The console dialogue for an empty DISPLAY: "1" picks the screen; the end of
// input gives the display up (false).
bool askdisplay() {
    for (;;) {
        keysaside typedbefore;  // a key typed before the question is no answer
        consoleprint("Select the graphics device you want to use:\n");
        consoleprint("1: Macintosh");
        // Piped input answers with a line, as an alert's: anything but 1
        // gives the graphics up.
        if (batchmode) {
            static constexpr alertanswer answers[] = {{'1', "Macintosh"}, {'*', "no graphics"}};
            consoleprint("\n");  // the answer's line is shown below the choices
            return batchanswer(answers) == 0;
        }
        int k = Readkey(1);
        consoleprint("\n");
        if (k == '1') return true;
        if (k < 0) return false;
    }
}

// DISPLAY's value becomes name.
void setdisplayvalue(const char *name) {
    if (displayidx <= 0 || symtab[displayidx].type != STRING) return;
    const char *old = static_cast<const char *>(symtab[displayidx].val.ptr);
    if (old && std::strcmp(old, name) == 0) return;
    char *copy = newcopystr(name);
    xfree(symtab[displayidx].val.ptr);
    symtab[displayidx].val.ptr = copy;
}

// Every window's frame and image follow the screen's new view extents.
void rescalewindows(double fx, double fy) {
    for (int s = 1; s < SYMTABSIZE; ++s) {
        if (symtab[s].type != WINDOW || isdeleted(int16_t(s))) continue;
        if (auto *w = static_cast<windrec *>(symtab[s].val.ptr)) scalewindow(w, fx, fy);
    }
}

}  // namespace

void usedevicecolors() {
    colorcomponents = devicecomponents;
    nearestcolorindex = devicenearest;
}

void grerror(const char *message) {
    std::string m = message ? message : "";
    while (!m.empty() && m.back() == '\n') m.pop_back();
    error("%s", m.c_str());
}

int16_t getdisplay(const char *name, int16_t finish, int16_t measure) {
    if (!name) return -1;
    std::string dev(name, strnlen(name, 20));
    if (dev.empty()) {
        if (!askdisplay()) {
            nographics = 1;
            return 0;
        }
        dev = "MACD";
    } else if (dev != "MACD") {
        error("getdisplay: Unknown display");
    }
    trazio::DERROR(grerror);
    trazio::DFDIR(tavopath);
    bool compare = firstdispsw == 0 && trazio::disidJx != -1;
    double ox = compare ? trazio::distblJx.xextent : 0, oy = compare ? trazio::distblJx.yextent : 0;
    trazio::DFINISH(finish);
    restorecolortable();
    scrpatch = nullptr;
    trazio::devdesc *table = trazio::DENQD(dev.c_str());
    if (measure == 1 && table) {
        // the window takes 70 percent of the screen each way
        int16_t w, h, rx, ry;
        trazio::getmcsize(&w, &h, &rx, &ry);
        if (w > 0 && h > 0 && rx > 0 && ry > 0) {
            table->xppi = rx;
            table->yppi = ry;
            sxpixels = int16_t(w * 0.7);
            sypixels = int16_t(h * 0.7);
            sxinches = double(sxpixels) / rx;
            syinches = double(sypixels) / ry;
        }
    }
    if (sxpixels == 0 && table) {
        // a size from the workspace's settings is held to the pixel counts'
        // range as the statement's is
        const auto pixels = [](double v) {
            return int16_t(v > MAXSCREENPIXELS ? MAXSCREENPIXELS : v >= 0 ? v : 0);
        };
        sxpixels = pixels(table->xppi * sxinches);
        sypixels = pixels(table->yppi * syinches);
    }
    if (sxinches == 0 && table && table->xppi > 0 && table->yppi > 0) {
        sxinches = sxpixels / table->xppi;
        syinches = sypixels / table->yppi;
    }
    int16_t maxc = 0;
    if (!trazio::DINI(dev.c_str(), &maxc, nullptr, sxinches, syinches, sxpixels, sypixels)) {
        nographics = 1;
        return 0;
    }
    nographics = 0;
    scrpatch = trazio::DSCREENPATCH(0, 0, 0, 0);
    const trazio::devdesc *disi = trazio::DENQD(nullptr);
    sxinches = disi->xinches;
    syinches = disi->yinches;
    sxpixels = disi->xpixels;
    sypixels = disi->ypixels;
    setdisplayvalue(dev.c_str());
    swt = scrpatch->width / disi->xppi;
    sht = scrpatch->height / disi->yppi;
    double m = swt >= sht ? swt : sht;
    vwt = swt / m;
    vht = sht / m;
    if (compare && ox > 0 && oy > 0) rescalewindows(disi->xextent / ox, disi->yextent / oy);
    usedevicecolors();
    getJXcolors();
    firstdispsw = 0;
    return maxc;
}

std::string displaysetting() {
    if (displayidx > 0 && symtab[displayidx].type == STRING && symtab[displayidx].val.ptr)
        return static_cast<const char *>(symtab[displayidx].val.ptr);
    return "";
}

// Opens the display again at the size just set and redraws every window.
static void reopendisplay() {
    if (displayidx <= 0 || symtab[displayidx].type != STRING) return;
    std::string name = displaysetting();
    maxcoloridx = getdisplay(name.c_str(), -1, 0);
    view(-2);
}

// The screen device's pixels per inch (72 when it gives none).
static void screenppi(double *xppi, double *yppi) {
    const trazio::devdesc *t = trazio::DENQD("MACD");
    *xppi = t && t->xppi > 0 ? t->xppi : 72;
    *yppi = t && t->yppi > 0 ? t->yppi : 72;
}

void maxscreeninches(double *x, double *y) {
    double xppi, yppi;
    screenppi(&xppi, &yppi);
    *x = MAXSCREENPIXELS / xppi;
    *y = MAXSCREENPIXELS / yppi;
}

void minscreeninches(double *x, double *y) {
    double xppi, yppi;
    screenppi(&xppi, &yppi);
    *x = MINSCREENPIXELS / xppi;
    *y = MINSCREENPIXELS / yppi;
}

void resizescreeninches(double x, double y) {
    sxinches = x;
    syinches = y;
    sxpixels = sypixels = 0;
    reopendisplay();
}

void resizescreenpix(int16_t w, int16_t h) {
    sxinches = syinches = 0;
    sxpixels = w;
    sypixels = h;
    reopendisplay();
    wreadrestore();
}

void ourdcolor(int16_t c) {
    if (monosw == 1 && c != 0 && c != -2) c = 1;
    if (c > maxcoloridx) c = 1;
    trazio::DCOLOR(c);
}

// ------------------------------------------------------------------ colours

namespace {
// The colour names, the global each sets (if any) and their RGB on a full
// palette and on a 16-colour device.
struct namedcolor {
    const char *name;
    int16_t *global;
    double first[3], second[3];
};
const namedcolor colortable[] = {
        {"GREY", &greyc, {.5, .5, .5}, {.5, .5, .5}},
        {"RED", &redc, {1, 0, 0}, {1, 0, 0}},
        {"GREEN", &greenc, {0, 1, 0}, {0, 1, 0}},
        {"BLUE", &bluec, {0, 0, 1}, {0, 0, 1}},
        {"WHITE", &whitec, {1, 1, 1}, {1, 1, 1}},
        {"BLACK", &blackc, {0, 0, 0}, {0, 0, 0}},
        {"YELLOW", &yellowc, {1, 1, 0}, {1, 1, 0}},
        {"VIOLET", &violetc, {.63, .13, .94}, {.63, .13, .94}},
        {"PURPLE", nullptr, {.63, .13, .94}, {.63, .13, .94}},
        {"ORANGE", &orangec, {1, .65, 0}, {.5, .5, 0}},
        {"PINK", &pinkc, {1, .75, .79}, {.5, 0, .5}},
        {"CHARTREUSE", &chartreusec, {.5, 1, 0}, {0, .5, 0}},
        {"AQUA", &aquac, {.19, .93, .85}, {0, 1, 1}},
        {"BROWN", &brownc, {.55, .26, .12}, {.5, 0, 0}},
        {"ROSE", &rosec, {1, .41, .7}, {1, .41, .7}},
        {"TURQUOISE", &turquoisec, {.25, .87, .81}, {0, .5, .5}},
};
}  // namespace

bool iscolorname(const char *name) {
    for (const namedcolor &n : colortable)
        if (std::strcmp(n.name, name) == 0) return true;
    return false;
}

void getJXcolors() {
    const trazio::devdesc *disi = trazio::DENQD(nullptr);
    bool sixteen = disi && disi->slots == 16 && !disi->palette;
    for (const namedcolor &n : colortable) {
        const double *c = sixteen ? n.second : n.first;
        int16_t index = trazio::DENQCOLORX(c[0], c[1], c[2]);
        if (n.global) *n.global = index;
        int16_t s = symtabfind(n.name);
        if (s > 0 && (symtab[s].type == CONSTANT || symtab[s].type == SCALAR)) symtab[s].val.rval = index;
    }
}

// Whether the colour fields of the workspace hold packed RGB at present: a
// walk that found them packed already does nothing, so an error between
// packing and unpacking never packs them twice.
static bool rgbpacked = false;

// Across a change of device the background (0) and the foreground (1) keep
// their roles rather than their colours: the screen's foreground is white on
// black, paper's black on white, and a white curve on paper would not show.
// While packed they are these marks (with bit 15 set, like "no colour").
constexpr int16_t BACKGROUNDMARK = -3, FOREGROUNDMARK = -4;

static int16_t packrole(int16_t c) {
    if (c == 0) return BACKGROUNDMARK;
    if (c == 1) return FOREGROUNDMARK;
    return PackColor(c);
}

static int16_t unpackrole(int16_t p) {
    if (p == BACKGROUNDMARK) return 0;
    if (p == FOREGROUNDMARK) return 1;
    return UnpackColor(p);
}

static void walkcolors(int16_t (*convert)(int16_t)) {
    for (int s = 1; s < SYMTABSIZE; ++s) {
        symentry &e = symtab[s];
        if (isdeleted(int16_t(s)) || !e.val.ptr) continue;
        if (e.type == WINDOW || e.type == CURVE || e.type == TITLE || e.type == SURFACE) {
            ConvertColors(e.type, e.val.ptr, convert);
            if (e.type == WINDOW && static_cast<windrec *>(e.val.ptr)->w3d)
                ConvertColors(W3DRECKIND, static_cast<windrec *>(e.val.ptr)->w3d, convert);
        }
    }
}

void setRGBs() {
    if (rgbpacked) return;
    walkcolors(packrole);
    rgbpacked = true;
}

void unsetRGBs() {
    if (!rgbpacked) return;
    walkcolors(unpackrole);
    rgbpacked = false;
}

}  // namespace tavo
