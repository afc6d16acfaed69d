// TRAZIO device selection and library state: the device and name tables,
// the device switch and its drivers, selection with the reset of the whole
// library state, and finishing.
#include "trazio/core/device.h"

#include <algorithm>
#include <cstring>

#include "trazio/core/attrib.h"
#include "trazio/core/clip.h"
#include "trazio/core/clipbox.h"
#include "trazio/core/color.h"
#include "trazio/core/curves.h"
#include "trazio/core/display.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/polygon.h"
#include "trazio/core/text.h"
#include "trazio/core/transform.h"
#include "trazio/core/view.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/patch.h"
#include "trazio/raster/scanfill.h"
#include "trazio/raster/wideline.h"

namespace trazio {

// The device table: written back by every selection (the driver's values
// persist) and through DENQD by the graph code.
devdesc tdt[NDEVICES] = {
    {"PSD", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"CGAC", 9.6, 7, 66.6667, 28.571429, 1, 0.729, 640, 200, 2, 1, 1, 1, 1, 0, 1, 4},
    {"EGAC", 9.6, 7, 66.6667, 50, 1, 0.729, 640, 350, 4, 2, 2, 2, 1, 0, 1, 16},
    {"EGAM", 9.6, 7, 66.6667, 50, 1, 0.729, 640, 350, 4, 1, 1, 2, 1, 4, 1, 16},
    {"VGAC", 10, 7.5, 64, 64, 1, 0.75, 640, 480, 4, 2, 2, 2, 1, 0, 1, 16},
    {"VGAM", 10, 7.5, 64, 64, 1, 0.75, 640, 480, 4, 1, 1, 2, 1, 4, 1, 16},
    {"ATIC", 10, 7.5, 80, 74.6667, 1, 0.75, 800, 560, 4, 2, 2, 2, 1, 0, 1, 16},
    {"GENC", 10, 7.5, 80, 80, 1, 0.75, 800, 600, 4, 2, 2, 2, 1, 0, 1, 16},
    {"PSP", 7.944444444444445, 10.444444444444445, 300, 300, 0.7606383, 1, 2383, 3133, 1, 4, 4, 4, 4, 1, 0, 4096},
    {"PSL", 10.444444444444445, 7.944444444444445, 300, 300, 1, 0.7606383, 3133, 2383, 1, 4, 4, 4, 4, 1, 0, 4096},
    {"PSH", 7.94444444, 5.2222222, 300, 300, 1, 0.657342657, 2383, 1567, 1, 4, 4, 4, 4, 1, 0, 4096},
    {"LJ2P", 7.8333, 10.4433, 300, 300, 0.75, 1, 2350, 3133, 1, 4, 0, 0, 32767, 0, 0, 16},
    {"LJ2L", 10.6, 7.95, 300, 300, 1, 0.75, 3180, 2385, 1, 4, 0, 0, 32767, 0, 0, 16},
    {"lj2p", 7.9167, 10.6, 300, 300, 0.74686, 1, 2375, 3180, 1, 4, 0, 0, 32767, 0, 0, 16},
    {"lj2l", 10.6, 8, 300, 300, 1, 0.75472, 3180, 2400, 1, 4, 0, 0, 32767, 0, 0, 16},
    {"XDEV", 0, 0, 0, 0, 1, 1, 800, 600, 0, 0, 0, 0, 0, 0, 0, 0},
    {"MSWDEV", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"DPS", 8, 6, 100, 100, 1, 0.75, 800, 600, 12, 4, 4, 4, 4, 1, 0, 4096},
    {"RPS", 8, 6, 100, 100, 1, 0.75, 800, 600, 12, 4, 4, 4, 4, 1, 0, 4096},
    {"MACD", 8.888889, 6.666667, 72, 72, 1, 0.75, 640, 480, 1, 1, 0, 0, 0, 0, 0, 0},
};

const devname nametbl[] = {{"PSD", 0},   {"CGAC", 1},   {"EGAC", 2}, {"EGAM", 3}, {"VGAC", 4}, {"VGAM", 5},
                           {"ATIC", 6},  {"GENC", 7},   {"PSP", 8},  {"PSL", 9},  {"PSH", 10}, {"LJ2P", 11},
                           {"LJ2L", 12}, {"lj2p", 13},  {"lj2l", 14}, {"XDEV", 15}, {"MSWDEV", 16}, {"DPS", 17},
                           {"RPS", 18},  {"MACD", 19},  {"END", -1}};

std::string outputfileJx;      // set by DINI; read by the file drivers
std::string outputtitleJx;     // set by the caller before DINI; read by the PostScript driver
int32_t backgrdrgb = 0;        // set by the driver's init and DINI; read by the colour model
int32_t foregrdrgb = 0;        // set by the driver's init and DINI; read by the colour model

static const jxdriver *drivers[NDEVICES] = {};  // set by installdriverJx

void installdriverJx(int16_t id, const jxdriver *drv) {
    if (id >= 0 && id < NDEVICES) drivers[id] = drv;
}

// A device without a driver gets an empty switch: the library then skips
// every device call, instead of calling another device's routines.
static void fillswitch(const jxdriver *d) {
    static const jxdriver none = {};
    if (!d) d = &none;
    gsinit = d->init;
    gsfinish = d->finish;
    gsmodeJx = d->mode;
    gsflushJx = d->flush;
    gsdrawJx = d->draw;
    gsdotJx = d->dot;
    gsdefcolorJx = d->defcolor;
    gsconstfillJx = d->constfill;
    gsfillJx = d->fill;
    gswritepatchJx = d->writepatch;
    gsreadpatchJx = d->readpatch;
    gsplotbitarrayJx = d->plotbitarray;
    gstextJx = d->text;
    gsgetdotJx = d->getdot;
    gsetpixelopJx = d->setpixelop;
}

void deriveextentJx(devdesc &d) {
    if (d.xinches < d.yinches) {
        d.xextent = d.xinches / d.yinches;
        d.yextent = 1;
    } else {
        d.xextent = 1;
        d.yextent = d.yinches / d.xinches;
    }
}

// Frees every root patch with its sub-patch records and, for memory roots,
// its pixels.
static void freeroots() {
    while (rootpatchlistJx) {
        patch *root = rootpatchlistJx;
        rootpatchlistJx = root->link;
        if (root->flags & PATCHMEM) jxbigfree(root->pixels);
        postorderfreeJx(root);
    }
    screenpatchJx = toppatchJx = nullptr;
}

// The raster's calls into the drawing interface (trazio/raster/patch.h and
// wideline.h).
static void retoppatch() {
    if (screenpatchJx)
        DTOPPATCH(nullptr);
    else
        toppatchJx = nullptr;
}

static void widesegment(double x1, double y1, double x2, double y2) {
    if (!clipJx(&x1, &y1, &x2, &y2)) return;
    attachdmJx(0, x1, y1);
    attachdmJx(1, x2, y2);
}

static void widefill(double *points, int32_t count, int16_t lines) { attachfillJx(points, count, lines, 0, 0, 0, 1); }

// The state a new selection starts from, when no device is open. Stacks and
// buffers are normally empty here (DFINISH freed them); what was pushed or
// allocated while no device was open is freed, not dropped; the font, text
// and picture state likewise. The raster's calls upward are installed here,
// before anything can be drawn.
static void resetstate() {
    toppatchlostJx = retoppatch;
    widesegmentJx = widesegment;
    widefillJx = widefill;
    resettextJx();
    chunkflush(colorstackJx);
    chunkflush(tpstackJx);
    chunkflush(ptstackJx);
    nodeflush(vstacktopJx);
    nodeflush(wstacktopJx);
    nodeflush(tstacktopJx);
    nodeflush(ubstacktopJx);
    nodeflush(ltstacktopJx);
    static constexpr double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(tTransJx, identity, sizeof identity);
    transformswJx = -1;
    showswJx = 1;
    splineswJx = 0;
    dispswJx = 0;
    boxclipswJx = 0;
    linetypeswJx = 0;
    pyrclipswJx = 1;
    perdivzswJx = 2;
    windclipswJx = 1;
    openpictJx = postedlistJx = unpostlistJx = zombielistJx = nullptr;
    pixelopJx = 0;
    freecurvebuffersJx();
    jxfree(fnJx);
    fnJx = nullptr;
    fnsizeJx = 0;
    wwindowJx[0] = -1, wwindowJx[1] = 1, wwindowJx[2] = -1, wwindowJx[3] = 1;
    setscalesJx();
    freeroots();
    wxJx = wyJx = wzJx = gcxJx = gcyJx = pcxJx = pcyJx = opcxJx = opcyJx = 0;
}

static void freecolortables() {
    jxfree(colordefJx);
    jxfree(colorlistJx);
    colordefJx = nullptr;
    colorlistJx = nullptr;
}

// The colour tables of the selected device and the colours of indices 0
// and 1.
static void setupcolours(int16_t id, int16_t *maxcolor) {
    const devdesc &d = distblJx;
    maxcolorpJx = d.slots;
    curcolorxJx = int16_t(d.slots - 1);
    int bits = std::max(0, int(d.redbits)) + std::max(0, int(d.greenbits)) + std::max(0, int(d.bluebits));
    int32_t n = bits >= 12 ? 4096 : int32_t(1) << bits;
    maxcolorxJx = int16_t(n - 1);
    if (maxcolor) *maxcolor = maxcolorxJx;
    if (d.palette) {
        colordefJx = jxnew<int32_t>(n);
        colorlistJx = jxnew<int16_t>(int64_t(std::max<int16_t>(d.slots, 0)) + 1);
        std::memset(colordefJx, 0, sizeof(int32_t) * size_t(n));
        std::memset(colorlistJx, 0, sizeof(int16_t) * (size_t(std::max<int16_t>(d.slots, 0)) + 1));
        for (int32_t l = 0; l < n; ++l) {
            if (id == 2 || id == 4 || id == 6 || id == 7)
                colordefJx[l] = l == 0 ? 0 : l == 1 ? 63 : l - 1;
            else if (id == 3 || id == 5)
                colordefJx[l] = l;
        }
        for (int32_t s = 0; s < d.slots; ++s) {
            if (id == 0 || id == 3 || id == 5)
                colorlistJx[s] = int16_t(s);
            else if (id == 2 || id == 4 || id == 6 || id == 7)
                colorlistJx[s] = s == 0 ? 0 : 1;
        }
    }
    backgrdrgb = rgbvJx(0);
    foregrdrgb = rgbvJx(1);
    currentcolorJx = oldcolorJx = 1;
    if (d.palette) {
        int32_t s = 0;
        while (s < d.slots && colorlistJx[s] != 1) ++s;
        scurcolorJx = int16_t(s);
    } else {
        scurcolorJx = int16_t(rgbvJx(1));
    }
}

// The id of the named device in the name table; -1 for null or a name it
// lacks.
static int16_t deviceid(const char *name) {
    if (name)
        for (const devname *e = nametbl; e->id >= 0; ++e)
            if (std::strcmp(name, e->name) == 0) return e->id;
    return -1;
}

int16_t DINI(const char *name, int16_t *maxcolor, const char *outfile, double xinches, double yinches,
             int16_t xpixels, int16_t ypixels) {
    if (disidJx == -1) resetstate();
    int16_t id = deviceid(name);
    if (id < 0) jxerrorJx("DINI: Not a valid display");
    if (id == disidJx) return 1;
    if (disidJx != -1) {
        freecolortables();
        screenpatchJx = toppatchJx = nullptr;
    }
    disidJx = id;
    distblJx = tdt[id];
    if (xpixels > 0 && ypixels > 0) {
        distblJx.xpixels = xpixels;
        distblJx.ypixels = ypixels;
    }
    if (xinches > 0 && yinches > 0) {
        distblJx.xinches = xinches;
        distblJx.yinches = yinches;
    }
    fillswitch(drivers[id]);
    colordefJx = nullptr;
    colorlistJx = nullptr;
    if (gsinit && gsinit(&distblJx) == 0) return 0;
    // A device whose table gives no size in inches keeps its resolution
    // and extent as the table has them.
    if (distblJx.xinches > 0 && distblJx.yinches > 0) {
        distblJx.xppi = distblJx.xpixels / distblJx.xinches;
        distblJx.yppi = distblJx.ypixels / distblJx.yinches;
        deriveextentJx(distblJx);
    }
    tdt[id] = distblJx;
    if (outfile && *outfile)
        outputfileJx = outfile;
    else
        outputfileJx = (id >= 8 && id <= 10) ? "trazio.ps" : "trazio.lj";
    setupcolours(id, maxcolor);
    return 1;
}

void DFINISH(int16_t flag) {
    if (disidJx == -1) return;
    if (screenpatchJx && (disidJx < 8 || flag == 0)) DGET(screenpatchJx, -3);
    screenpatchJx = nullptr;
    if (gsfinish) gsfinish(flag);
    // A finished device shows nothing more: the flushes below must not call it.
    dispswJx = 0;
    nodeflush(tstacktopJx);
    nodeflush(vstacktopJx);
    nodeflush(wstacktopJx);
    nodeflush(ubstacktopJx);
    nodeflush(ltstacktopJx);
    DFLUSHCOLOR();
    chunkflush(tpstackJx);
    DFLUSHPL();
    finishtextJx();
    freeroots();
    freecolortables();
    freecurvebuffersJx();
    jxfree(fnJx);
    fnJx = nullptr;
    fnsizeJx = 0;
    genlinefree();
    disidJx = -1;
}

devdesc *DENQD(const char *name) {
    int16_t id = deviceid(name);
    if (id < 0) id = disidJx;
    return id >= 0 ? &tdt[id] : nullptr;
}

}  // namespace trazio
