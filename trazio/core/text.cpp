// TRAZIO stroked text: the text height and its stack, drawing text in stroked
// or device fonts, the cache of character blocks, and measuring text.
#include "trazio/core/text.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "trazio/core/clip.h"
#include "trazio/core/color.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/picture.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/polygon.h"
#include "trazio/core/primitives.h"
#include "trazio/core/transform.h"
#include "trazio/core/view.h"
#include "trazio/raster/cachefile.h"
#include "trazio/raster/jxmem.h"

namespace trazio {

double curscaleJx = 0.1;     // set by DTSCALE and DINI; read by the text code
int16_t textclipsw = 1;      // set by DTSCALE, inittextJx; read by DENQTS
int16_t textswJx = 0;        // set by inittextJx, cleared by endtextJx
int16_t twodchar = 1;        // set by DTEXT; read by the cache
int16_t exafileswJx = 0;     // set once the cached-file pool is created
double *HSTJx = nullptr;     // set by DTEXT and picture playback for the driver's text
double pscaleJx = 0;         // likewise
int16_t pfontJx = 0;         // likewise
int16_t cachecountJx = 0;    // counted by cacheblockf, cleared by flushcacheJx
chunkstack<double> tsstackJx{};  // DPUSHTS, DPOPTS

namespace {

// ---------------------------------------------------------------- cache

constexpr int HASHSIZE = 253;     // buckets of the character cache
constexpr int CACHEBLOCK = 100;   // entries per cache block
constexpr int CACHELIMIT = 200;   // entries before the cache is emptied

struct cacheentry {
    float left;        // left bearing, world units
    float advance;     // advance, world units
    eblock *block;     // the character block
    cacheentry *next;  // next entry of the bucket
    int16_t key;       // font * 256 + code
};
static_assert(std::is_trivially_copyable_v<cacheentry>);

struct cacheblock {
    cacheblock *link;  // the next cache block
    int32_t count;     // entries used
    cacheentry entries[CACHEBLOCK];
};
static_assert(std::is_trivially_copyable_v<cacheblock>);

cacheentry *hashtableJx[HASHSIZE];  // bucket heads
cacheblock *freeanchorJx = nullptr; // the first cache block, kept while text lives
cacheblock *curcblock = nullptr;    // the block being filled

int16_t keyof(int16_t font, int16_t code) { return static_cast<int16_t>(font * 256 + (code & 255)); }

cacheentry *searchcharcache(int16_t code, int16_t font) {
    if (!twodchar || !textswJx) return nullptr;
    int16_t key = keyof(font, code);
    for (cacheentry *e = hashtableJx[((key % HASHSIZE) + HASHSIZE) % HASHSIZE]; e; e = e->next)
        if (e->key == key) return e;
    return nullptr;
}

void cacheblockf(double left, double advance, eblock *block, int16_t font, int16_t code) {
    if (++cachecountJx > CACHELIMIT) {
        flushcacheJx();
        cachecountJx = 1;
    }
    if (curcblock->count == CACHEBLOCK) {
        cacheblock *b = jxnew<cacheblock>(1);
        b->link = nullptr;
        b->count = 0;
        curcblock->link = b;
        curcblock = b;
    }
    cacheentry *e = &curcblock->entries[curcblock->count++];
    int16_t key = keyof(font, code);
    int bucket = ((key % HASHSIZE) + HASHSIZE) % HASHSIZE;
    *e = cacheentry{static_cast<float>(left), static_cast<float>(advance), block, hashtableJx[bucket], key};
    hashtableJx[bucket] = e;
}

// ---------------------------------------------------------------- blocks

void setcount(eblock *b, int16_t count) { std::memcpy(b, &count, 2); }
void setrefs(eblock *b, int16_t refs) { std::memcpy(reinterpret_cast<char *>(b) + 2, &refs, 2); }

// The current point as the origin of a character: divided by z for
// perspective text.
void textorigin(double *x, double *y) {
    *x = wxJx, *y = wyJx;
    if (!twodchar && wzJx != 0) *x /= wzJx, *y /= wzJx;
}

// Makes a character block from the stroke buffer, its origin the current
// point (moving there first when the last visible drawing ended elsewhere).
eblock *buildeblock(const double *strokes) {
    int32_t count = static_cast<int32_t>(strokes[0]);
    eblock *b = jxnew<eblock>(static_cast<int64_t>(count) + 2);
    double ox, oy;
    textorigin(&ox, &oy);
    if (ox != gcxJx || oy != gcyJx) {
        attachdmJx(0, viewx(ox), viewy(oy));
        gcxJx = ox, gcyJx = oy;
    }
    int32_t n = 0;
    bool penup = true;
    for (int32_t m = 1; m <= count; ++m) {
        double x = strokes[2 * m - 1], y = strokes[2 * m];
        if (x == -1000) {
            penup = true;
            continue;
        }
        b[1 + n++] = cmdwordJx(penup ? 0 : 1, x * dvxdwxJx, y * dvydwyJx);
        penup = false;
    }
    setcount(b, static_cast<int16_t>(std::min<int32_t>(n, INT16_MAX)));
    setrefs(b, 0);
    return b;
}

// Restores the top patch's inactive flag when the text loop ends, also when
// a library error leaves it.
struct inactiveguard {
    patch *p;
    uint16_t saved;
    explicit inactiveguard(patch *tp) : p(tp), saved(tp ? tp->flags & PATCHINACTIVE : PATCHINACTIVE) {
        if (p) p->flags |= PATCHINACTIVE;
    }
    void restore() const {
        if (p) p->flags = static_cast<uint16_t>((p->flags & ~PATCHINACTIVE) | saved);
    }
    ~inactiveguard() { restore(); }
};

}  // namespace

int16_t eblockcount(const eblock *b) {
    int16_t v;
    std::memcpy(&v, b, 2);
    return v;
}

int16_t eblockrefs(const eblock *b) {
    int16_t v;
    std::memcpy(&v, reinterpret_cast<const char *>(b) + 2, 2);
    return v;
}

void freeeblockJx(eblock *block) {
    freehandleJx(block);
    jxfree(block);
}

void inittextJx() {
    if (!exafileswJx) {
        initializebufferpoolJx(10, 5);
        exafileswJx = 1;
    }
    for (cacheentry *&h : hashtableJx) h = nullptr;
    if (!freeanchorJx) freeanchorJx = jxnew<cacheblock>(1);
    freeanchorJx->link = nullptr;
    freeanchorJx->count = 0;
    curcblock = freeanchorJx;
    textswJx = 1;
    flushcacheswJx = 0;
    maxcharsize = 0;
    twodchar = 1;
    textclipsw = 1;
    fillsw = arcsw = 0;
    cachecountJx = 0;
}

void flushcacheJx() {
    flushcacheswJx = 0;
    cachecountJx = 0;
    if (!textswJx) return;
    for (cacheentry *&h : hashtableJx) {
        for (cacheentry *e = h; e; e = e->next) {
            if (eblockrefs(e->block) <= 0) freeeblockJx(e->block);
            else setcount(e->block, static_cast<int16_t>(-eblockcount(e->block)));
        }
        h = nullptr;
    }
    for (cacheblock *b = freeanchorJx->link; b;) {
        cacheblock *next = b->link;
        jxfree(b);
        b = next;
    }
    freeanchorJx->link = nullptr;
    freeanchorJx->count = 0;
    curcblock = freeanchorJx;
}

void endtextJx() {
    flushcacheJx();
    jxfree(freeanchorJx);
    freeanchorJx = curcblock = nullptr;
    textswJx = 0;
}

void resettextJx() {
    finishtextJx();  // anything left while no device was open
    if (sfontfileJx.empty()) {
        sfontfileJx = "jxfonts.0";
        bfontfileJx = "jxbfonts.0";
    }
    ufontfileJx = "font0";
    curpblockJx = nullptr;
    curfontJx = -1000;
    curscaleJx = 0.1;
    curbfontJx = 0;
    maxcharsize = 0;
}

void finishtextJx() {
    // the stacks are emptied without selecting anything: a finish must not
    // open a font file that no text used
    chunkflush(fstackJx);
    chunkflush(tsstackJx);
    chunkflush(fbstackJx);
    flushcacheJx();
    freepicturesJx();
    closefontsJx();
    if (textswJx) endtextJx();
    jxfree(charblockJx);
    charblockJx = nullptr;
    maxbcharsizeJx = 0;
}

void DTSCALE(double h) {
    double previous = curscaleJx;
    textclipsw = h > 0;
    curscaleJx = std::fabs(h);
    if (curfontJx >= 0) flushcacheJx();
    else if (curfontJx == -1000) DFONT(1);
    else return;
    if ((fillsw || splineswJx) && curscaleJx > std::trunc(previous)) fsalloc(maxcharsize, curscaleJx);
}

void DPUSHTS() { chunkpush(tsstackJx, curscaleJx); }

void DPOPTS() {
    double h;
    DTSCALE(chunkpop(tsstackJx, h) ? h : 0.1);
}

void DFLUSHTS() {
    chunkflush(tsstackJx);
    DTSCALE(0.1);
}

double DENQTS() { return textclipsw ? curscaleJx : -curscaleJx; }

void attachcalle(eblock *block, int16_t move) {
    if (move) {
        double x, y;
        textorigin(&x, &y);
        attachdmJx(0, viewx(x), viewy(y));
        gcxJx = x, gcyJx = y;
    }
    if (openpictJx) {
        enteritemJx(CMDBLOCK | (static_cast<uint32_t>(ptrtoabsJx(block)) & HANDLEMASK));
        setrefs(block, static_cast<int16_t>(eblockrefs(block) + 1));
    }
}

void syncpointJx() {
    if (wzJx != 0) {
        if (perdivzswJx) wxJx /= wzJx, wyJx /= wzJx;
        wzJx = 0;
    }
    if (wxJx != gcxJx || wyJx != gcyJx) {
        attachdmJx(0, viewx(wxJx), viewy(wyJx));
        gcxJx = wxJx, gcyJx = wyJx;
    }
}

// Device text: the string goes to the driver at the current point, and into
// the open picture.
static void devicetext(const char *text) {
    syncpointJx();
    patch *tp = toppatchJx;
    if (tp && !(tp->flags & (PATCHINACTIVE | PATCHSUB | PATCHMEM)) && showswJx) {
        auto px = static_cast<int16_t>(viewx(wxJx) * vpconvxJx + tp->xorg);
        auto py = static_cast<int16_t>(viewy(wyJx) * vpconvyJx + tp->yorg);
        HSTJx = transformswJx == 1 ? tTransJx : nullptr;
        pscaleJx = curscaleJx * dvydwyJx;
        pfontJx = curfontJx;
        if (gstextJx) gstextJx(text, px, py, scurcolorJx, -1, 0);
    }
    if (openpictJx) {
        if (transformswJx == 1) entertransformJx(tTransJx);
        auto length = static_cast<int32_t>(std::min<size_t>(std::strlen(text), 0xFFFF));
        entercommandJx(CMDTEXT | 1);
        entercommandJx(std::bit_cast<uint32_t>(static_cast<float>(curscaleJx * dvydwyJx)));
        entercommandJx(static_cast<uint32_t>(length) << 16 | (static_cast<uint32_t>(curfontJx) & 0xFFFF));
        entertextJx(text, length);
    }
}

void DTEXT(const char *text, int16_t mode, double spacing) {
    if (!text) return;
    if (wxJx > wwindowJx[1] || wyJx > wwindowJx[3]) return;
    if (currentcolorJx != oldcolorJx) attachcolorJx(currentcolorJx);
    // start the text state, keeping a height set before (the device-font
    // case would otherwise fall back to 0.1); with no font chosen (none yet,
    // or its set-up failed) font 1 is chosen
    if (curfontJx == -1000) DFONT(1);
    else if (!textswJx) inittextJx();
    bool perspective = perdivzswJx && (wzJx != 0 || trans3dchkJx());
    if (perspective) {
        if (twodchar == 1) flushcacheJx();
        twodchar = 0;
    } else {
        twodchar = 1;
    }
    if (flushcacheswJx) flushcacheJx();
    patch *tp = toppatchJx;
    std::optional<cursorguard> guard;
    if (tp && !(tp->flags & PATCHMEM)) guard.emplace();
    if (curfontJx < 0) {
        devicetext(text);
        return;
    }

    const double h = curscaleJx, cell = h * spacing;
    // the line start, kept after the transform: a new line moves it by the
    // transformed displacement, a carriage return goes back to it
    double lx = wxJx, ly = wyJx, lz = wzJx;
    double t = 2 * std::fabs(wwindowJx[3] - wwindowJx[2]) / std::max<int16_t>(pixrangeyJx, 1);
    if (viewrectJx[2] + (h - wwindowJx[2]) * dvydwyJx < 0.08) t /= 4;
    const double k = h / curfontheightJx;
    inactiveguard inactive(tp);
    const bool showing = !inactive.saved && showswJx;
    double lastadvance = 0, lastleft = 0;  // of the last character drawn
    for (int32_t i = 0; text[i]; ++i) {
        auto c = static_cast<int16_t>(static_cast<signed char>(text[i]));
        eblock *block = nullptr;
        double left, advance;
        if (cacheentry *e = searchcharcache(c, curfontJx)) {
            block = e->block, left = e->left, advance = e->advance;
            if (mode == 1 || (mode == 0 && i == 0)) DRMOVE(-left, 0);
            if (mode >= 2) DRMOVE((cell - advance) / 2, 0);
        } else if (c == 8) {
            if (mode == 0 && i == 1) DRMOVE(-(lastadvance - lastleft), 0);
            else if (mode <= 0 && i > 0) DRMOVE(-lastadvance, 0);
            else if (mode >= 1) DRMOVE(-cell, 0);
            continue;
        } else if (c == 10) {
            DRMOVE(0, -1.5 * h);
            double dx = 0, dy = -1.5 * h, dz = 0;
            rtransfomrJx(&dx, &dy, &dz);
            lx += dx, ly += dy, lz += dz;
            continue;
        } else if (c == 13) {
            wxJx = lx, wyJx = ly, wzJx = lz;
            continue;
        } else {
            if (!traziocharJx(curfontJx, c, gcharJx)) continue;
            left = gcharJx[5] * k;
            advance = (gcharJx[5] + gcharJx[6] + gcharJx[2]) * k;
            if (mode == 1 || (mode == 0 && i == 0)) DRMOVE(-left, 0);
            if (mode >= 2) DRMOVE((cell - advance) / 2, 0);
            int32_t rows = 0;
            if (fillsw && vyJx > 0)
                rows = static_cast<int32_t>(
                           std::ceil(pixrangeyJx * (gcharJx[1] * h / curfontheightJx) * dvydwyJx / vyJx)) + 1;
            if (c == 32) {
                strokeroomJx(2);
                strokesJx[0] = 0;
            } else {
                strokeJx(gcharJx, k, rows, t, 1);
            }
            auto n = static_cast<int32_t>(strokesJx[0]) + 1;
            double ax = advance, ay = 0, az = 0;
            transprojectJx(&ax, &ay, &az);
            strokeroomJx(n + 1);
            strokesJx[2 * n - 1] = strokesJx[2 * n] = -1000;
            strokesJx[2 * n + 1] = ax, strokesJx[2 * n + 2] = ay;
            strokesJx[0] = n + 1;
            block = buildeblock(strokesJx);
            if (twodchar) cacheblockf(left, advance, block, curfontJx, c);
        }
        attachcalle(block, 1);
        if (showing) {
            // the block player draws only on an active patch
            inactive.restore();
            showeblockJx(block, viewx(gcxJx) * vpconvxJx, viewy(gcyJx) * vpconvyJx, nullptr);
            if (tp) tp->flags |= PATCHINACTIVE;
        }
        if (!twodchar) {
            if (!openpictJx) freeeblockJx(block);
            else setcount(block, static_cast<int16_t>(-eblockcount(block)));
        }
        DRMOVE(advance, 0);
        textorigin(&gcxJx, &gcyJx);
        if (mode == 1) DRMOVE(cell - (advance - left), 0);
        else if (mode >= 2) DRMOVE((cell - advance) / 2, 0);
        lastadvance = advance, lastleft = left;
    }
}

void DVTEXT(const char *text, int16_t mode, double spacing) {
    double w[4] = {wwindowJx[0], wwindowJx[1], wwindowJx[2], wwindowJx[3]};
    DWINDR(viewrectJx[0], viewrectJx[1], viewrectJx[2], viewrectJx[3]);
    DTEXT(text, mode, spacing);
    DWINDR(w[0], w[1], w[2], w[3]);
}

void DENQTEXT(double *record, const char *text, int16_t font) {
    if (!textswJx) inittextJx();
    int16_t f = font < 0 ? curfontJx : font;
    int32_t location;
    int16_t height;
    int16_t slot = fontrecordJx(f, &location, &height);
    double firstleft = 0, lastright = 0, sum = 0, maxa = -1000, maxb = -1000;
    bool any = false;
    for (int32_t i = 0; text && text[i]; ++i) {
        int16_t w, a, b, l, r;
        if (!glyphheadJx(slot, location, static_cast<signed char>(text[i]), f, &w, &a, &b, &l, &r)) continue;
        if (!any) {
            firstleft = l;
            sum += w + r;
        } else {
            sum += l + w + r;
        }
        any = true;
        maxa = std::max<double>(maxa, a);
        maxb = std::max<double>(maxb, b);
        lastright = r;
    }
    record[0] = curfontJx;
    record[6] = curscaleJx;
    if (!any) {
        for (int k = 1; k <= 5; ++k) record[k] = 0;
        return;
    }
    record[1] = firstleft / height;
    record[2] = lastright / height;
    record[3] = (sum - lastright) / height;
    record[4] = maxb / height;
    record[5] = maxa / height;
}

}  // namespace trazio
