// Colour packing of graph records through the current device's colour
// enquiries. Until a graphics device is open, the device's colours are the
// 16-colour table below, whose numbers are those of the named colour
// constants (BLACK 0, BLUE 1, ..., WHITE 15).
#include "graphs/colors.h"

#include <cmath>
#include <initializer_list>

#include "core/memory.h"
#include "core/symtab.h"
#include "graphs/records.h"

namespace tavo {

namespace {

struct rgb {
    double r, g, b;
};

// The standard 16-colour table: dark colours at two thirds, bright ones with
// the other components at one third.
constexpr double L = 1.0 / 3.0, M = 2.0 / 3.0;
constexpr rgb devicecolors[16] = {
    {0, 0, 0}, {0, 0, M}, {0, M, 0}, {0, M, M}, {M, 0, 0}, {M, 0, M}, {M, L, 0}, {M, M, M},
    {L, L, L}, {L, L, 1}, {L, 1, L}, {L, 1, 1}, {1, L, L}, {1, L, 1}, {1, 1, L}, {1, 1, 1},
};
constexpr int16_t ndevicecolors = 16;

// The device colour of an index; an index beyond the table draws in the
// foreground colour 1, as every drawing call treats it.
rgb devicecolor(int16_t c) { return devicecolors[c < ndevicecolors ? c : 1]; }

void tablecomponents(int16_t c, double *r, double *g, double *b) {
    rgb v = devicecolor(c);
    *r = v.r;
    *g = v.g;
    *b = v.b;
}

int16_t nearestcolor(double r, double g, double b) {
    int16_t best = 0;
    double bestd = 0;
    for (int16_t k = 0; k < ndevicecolors; ++k) {
        const rgb &c = devicecolors[k];
        double d = (c.r - r) * (c.r - r) + (c.g - g) * (c.g - g) + (c.b - b) * (c.b - b);
        if (k == 0 || d < bestd) {
            best = k;
            bestd = d;
        }
    }
    return best;
}

// Converts every element of a colour list that holds a colour value (an
// integer in 0..32767 after truncation); other elements pass unchanged.
void convertlist(harray *m, int16_t (*conv)(int16_t)) {
    if (!m) return;
    for (int64_t k = 1; k <= hcount(m); ++k) {
        double v = std::trunc(hslots(m)[k]);
        if (v >= 0 && v <= 32767) hslots(m)[k] = conv(int16_t(v));
    }
}

}  // namespace

void ConvertColors(int16_t kind, void *record, int16_t (*conv)(int16_t)) {
    if (!record) return;
    switch (kind) {
        case WINDOW: {
            auto *w = static_cast<windrec *>(record);
            for (int16_t *c : {&w->framefill, &w->frameboxcolor, &w->imagefill, &w->imageboxcolor}) *c = conv(*c);
            break;
        }
        case CURVE: {
            auto *c = static_cast<curverec *>(record);
            for (int16_t *p : {&c->labelcolor, &c->linecolor, &c->pointcolor}) *p = conv(*p);
            break;
        }
        case TITLE: {
            auto *t = static_cast<titlerec *>(record);
            t->color = conv(t->color);
            break;
        }
        case SURFACE: {
            auto *s = static_cast<surfrec *>(record);
            for (int16_t *p : {&s->topcolor, &s->bottomcolor, &s->pointcolor}) *p = conv(*p);
            convertlist(s->clist, conv);
            break;
        }
        case W3DRECKIND: {
            auto *v = static_cast<w3drec *>(record);
            for (int16_t *p : {&v->floorcolor, &v->gridcolor, &v->ticcolor, &v->boxcolor, &v->boxnumcolor,
                               &v->boxtitlecolor, &v->axescolor, &v->axesnumcolor})
                *p = conv(*p);
            break;
        }
        default:
            break;
    }
}

void (*colorcomponents)(int16_t, double *, double *, double *) = tablecomponents;  // set by the display selection
int16_t (*nearestcolorindex)(double, double, double) = nearestcolor;               // set by the display selection

void restorecolortable() {
    colorcomponents = tablecomponents;
    nearestcolorindex = nearestcolor;
}

// The table's numbers until a device gives its own (set with the constants).
int16_t blackc = 0, bluec = 1, greenc = 2, redc = 4, violetc = 5, brownc = 6, rosec = 7, greyc = 8, aquac = 9,
        chartreusec = 10, turquoisec = 11, orangec = 12, pinkc = 13, yellowc = 14, whitec = 15;

int16_t PackColor(int16_t c) {
    if (c < 0) return c;
    double r, g, b;
    colorcomponents(c, &r, &g, &b);
    return int16_t(int(r * 31) * 1024 + int(g * 31) * 32 + int(b * 31));
}

int16_t UnpackColor(int16_t p) {
    if (p < 0) return p;
    return nearestcolorindex(((p >> 10) & 31) / 31.0, ((p >> 5) & 31) / 31.0, (p & 31) / 31.0);
}

void PackColors(int16_t kind, void *record) { ConvertColors(kind, record, PackColor); }
void UnpackColors(int16_t kind, void *record) { ConvertColors(kind, record, UnpackColor); }

}  // namespace tavo
