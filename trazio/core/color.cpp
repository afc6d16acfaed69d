// TRAZIO colour model: packing, index-to-colour mappings, palette slots, the
// current colour and its stack, and the device colour.
#include "trazio/core/color.h"

#include <cmath>

#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/pipeline.h"
#include "trazio/raster/jxmem.h"

namespace trazio {

// The colour state: set by DINI from the device and by the operations here;
// read by the pipeline, the erase and the drivers.
int16_t currentcolorJx = 1;
int16_t oldcolorJx = 1;
int16_t scurcolorJx = 0;
int16_t maxcolorxJx = 1;
int16_t maxcolorpJx = 0;
int16_t curcolorxJx = 0;
int32_t *colordefJx = nullptr;   // allocated by DINI for palette devices, freed by DFINISH
int16_t *colorlistJx = nullptr;  // allocated by DINI for palette devices, freed by DFINISH
chunkstack<int16_t> colorstackJx = {nullptr, nullptr, nullptr};  // pushed here, flushed by DFINISH

// 2^bits - 1; widths beyond 30 bits (no device has them) count as 30.
static int32_t mask(int16_t bits) { return bits > 0 ? (int32_t(1) << (bits > 30 ? 30 : bits)) - 1 : 0; }
static int32_t redmask() { return mask(distblJx.redbits); }
static int32_t greenmask() { return mask(distblJx.greenbits); }
static int32_t bluemask() { return mask(distblJx.bluebits); }
static bool palettedevice() { return distblJx.palette != 0; }

int32_t packcolorJx(int32_t red, int32_t green, int32_t blue) {
    return (red & redmask()) << (distblJx.greenbits + distblJx.bluebits) | (green & greenmask()) << distblJx.bluebits |
           (blue & bluemask());
}

void decompcolorJx(int32_t packed, int16_t *red, int16_t *green, int16_t *blue) {
    *blue = int16_t(packed & bluemask());
    *green = int16_t((packed >> distblJx.bluebits) & greenmask());
    *red = int16_t((packed >> (distblJx.greenbits + distblJx.bluebits)) & redmask());
}

static bool inrange(int32_t index) { return index >= 0 && index <= maxcolorxJx; }

int32_t rgbvJx(int16_t index) {
    if (palettedevice()) return colordefJx ? colordefJx[index] : 0;
    if (index == 0) return backgrdrgb;
    if (index == 1) return foregrdrgb;
    return index - 1;
}

// The index that shows a packed colour on a direct-colour device.
static int16_t directindex(int32_t packed) {
    if (packed == backgrdrgb) return 0;
    if (packed == foregrdrgb) return 1;
    return int16_t(packed + 1);
}

// A fraction scaled to a component of the given mask, rounded; values far
// outside 0..1 saturate instead of overflowing the conversion.
static int32_t scalecomp(int32_t m, double f) {
    double v = m * f + 0.5;
    if (!(v > -1e9)) return 0;
    if (v > 1e9) v = 1e9;
    return int32_t(v);
}

static double clamp01(double f) { return std::fmin(1.0, std::fmax(0.0, f)); }

int16_t DCOLOR(int16_t index) {
    int16_t i = inrange(index) ? index : 1;
    if (i != currentcolorJx) {
        oldcolorJx = currentcolorJx;
        currentcolorJx = i;
    } else if (openpictJx) {
        oldcolorJx = -1;
    }
    return index;
}

void DPUSHCOLOR() { chunkpush(colorstackJx, currentcolorJx); }

void DPOPCOLOR() {
    int16_t i;
    DCOLOR(chunkpop(colorstackJx, i) ? i : 1);
}

void DFLUSHCOLOR() {
    chunkflush(colorstackJx);
    DCOLOR(1);
}

// The first slot that shows an index, or -1.
static int32_t slotof(int16_t index) {
    if (!colorlistJx) return -1;
    for (int32_t s = 0; s < maxcolorpJx; ++s)
        if (colorlistJx[s] == index) return s;
    return -1;
}

int32_t DENQCOLOR(int16_t *index, double *r, double *g, double *b) {
    if (*index == -1) *index = currentcolorJx;
    int16_t i = inrange(*index) ? *index : 1;
    int32_t packed = rgbvJx(i);
    int16_t red, green, blue;
    decompcolorJx(packed, &red, &green, &blue);
    *r = redmask() ? double(red) / redmask() : 0;
    *g = greenmask() ? double(green) / greenmask() : 0;
    *b = bluemask() ? double(blue) / bluemask() : 0;
    if (palettedevice() && slotof(i) < 0) return -1;
    return packed;
}

int16_t DENQCOLORX(double r, double g, double b) {
    int32_t red = scalecomp(redmask(), clamp01(r)), green = scalecomp(greenmask(), clamp01(g)),
            blue = scalecomp(bluemask(), clamp01(b));
    if (!palettedevice()) return directindex(packcolorJx(red, green, blue));
    int32_t best = 1000000;
    int16_t besti = 0;
    for (int32_t i = 0; i <= maxcolorxJx; ++i) {
        int16_t cr, cg, cb;
        decompcolorJx(colordefJx[i], &cr, &cg, &cb);
        int32_t d = (cr - red) * (cr - red) + (cg - green) * (cg - green) + (cb - blue) * (cb - blue);
        if (d < best) {
            best = d;
            besti = int16_t(i);
        }
    }
    return besti;
}

void DEFCOLOR(int16_t index, double r, double g, double b) {
    if (!palettedevice()) return;
    if (!inrange(index)) index = 1;
    int32_t packed = packcolorJx(scalecomp(redmask(), r), scalecomp(greenmask(), g), scalecomp(bluemask(), b));
    colordefJx[index] = packed;
    if (index == 0) backgrdrgb = packed;
    if (index == 1) foregrdrgb = packed;
    int32_t s = slotof(index);
    if (dispswJx && s >= 0 && gsdefcolorJx) {
        int16_t red, green, blue;
        decompcolorJx(packed, &red, &green, &blue);
        gsdefcolorJx(int16_t(s), red, green, blue);
    }
}

void DICOLOR(int16_t *map, int16_t flag) {
    if (flag == 0) {
        for (int32_t s = 0; s < maxcolorpJx; ++s) map[s] = DENQPC(s);
        return;
    }
    if (!palettedevice() || !dispswJx) return;
    for (int32_t s = 0; s < maxcolorpJx; ++s) {
        int32_t i = uint16_t(map[s]);
        if (i > maxcolorxJx) i = 1;
        colorlistJx[s] = int16_t(i);
        if (gsdefcolorJx) {
            int16_t red, green, blue;
            decompcolorJx(colordefJx[i], &red, &green, &blue);
            gsdefcolorJx(int16_t(s), red, green, blue);
        }
    }
    curcolorxJx = int16_t(maxcolorpJx - 1);
    DCOLOR(DENQPC(scurcolorJx));
}

// A slot beyond the device's slots shows nothing (index 0), like a device
// colour beyond the component widths.
int16_t DENQPC(int32_t p) {
    if (p < 0 || p > mask(int16_t(distblJx.redbits + distblJx.greenbits + distblJx.bluebits))) return 0;
    if (palettedevice()) return p < maxcolorpJx && colorlistJx ? colorlistJx[p] : 0;
    return directindex(p);
}

void rgbvcolorJx(int32_t *out, int16_t red, int16_t green, int16_t blue) {
    if (!palettedevice()) jxerrorJx("rgbvcolor: should not be called for non-palette devices.\n");
    *out = packcolorJx(red, green, blue);
}

void jxsetcolorJx(int16_t index) {
    if (!inrange(index)) index = 1;
    int32_t packed;
    if (!palettedevice()) {
        packed = rgbvJx(index);
        if (packed == scurcolorJx) return;
        scurcolorJx = int16_t(packed);
    } else {
        if (maxcolorpJx < 1) return;
        int32_t s = slotof(index);
        if (s >= 0) {
            scurcolorJx = int16_t(s);
            return;
        }
        s = curcolorxJx;
        colorlistJx[s] = index;
        scurcolorJx = int16_t(s);
        if (--curcolorxJx < 2) curcolorxJx = int16_t(maxcolorpJx - 1);
        packed = colordefJx[index];
    }
    if (dispswJx && gsdefcolorJx) {
        int16_t red, green, blue;
        decompcolorJx(packed, &red, &green, &blue);
        gsdefcolorJx(scurcolorJx, red, green, blue);
    }
}

}  // namespace trazio
