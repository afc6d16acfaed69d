// TRAZIO drawing pipeline: the top patch's pixel scale, the transform of
// points and displacements, the 2D stage (map, clip, colour) and the emission
// that draws on the device or into a memory patch.
#include "trazio/core/pipeline.h"

#include <cmath>
#include <utility>
#include <vector>

#include "trazio/core/attrib.h"
#include "trazio/core/clip.h"
#include "trazio/core/color.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/picture.h"
#include "trazio/core/polygon.h"
#include "trazio/core/transform.h"
#include "trazio/core/view.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/mdraw.h"
#include "trazio/raster/wideline.h"

namespace trazio {

int16_t showswJx = 1;             // set by resets (and the picture code); read by the emission
picture *openpictJx = nullptr;    // kept by the picture code; read by the colour and fill code
picture *postedlistJx = nullptr;  // kept by the picture code; read by chkpictureJx (picture.cpp)
picture *unpostlistJx = nullptr;  // kept by the picture code; read by chkpictureJx (picture.cpp)
picture *zombielistJx = nullptr;  // kept by the picture code

patch *itoppatchJx(patch *p) {
    toppatchJx = p;
    pixrangexJx = p->width;
    pixrangeyJx = p->height;
    // A device without a resolution (a table entry of zeros) counts one
    // pixel per inch, so that the extent follows the pixel counts.
    double a = p->width / (distblJx.xppi > 0 ? distblJx.xppi : 1);
    double b = p->height / (distblJx.yppi > 0 ? distblJx.yppi : 1);
    if (b < a) {
        vxJx = 1;
        vyJx = b / a;
    } else {
        vxJx = a / b;
        vyJx = 1;
    }
    vxJx *= 1.0000000000001;
    vyJx *= 1.00000000000001;
    vpconvxJx = (p->width - 1e-9) / vxJx;
    vpconvyJx = (p->height - 1e-9) / vyJx;
    gcxJx = wwindowJx[0];
    gcyJx = wwindowJx[2];
    opcxJx = pcxJx = viewx(gcxJx) * vpconvxJx;
    opcyJx = pcyJx = viewy(gcyJx) * vpconvyJx;
    return p;
}

void transfomrJx(double *x, double *y, double *z) {
    if (transformswJx > 0) DVMULT(x, y, z, tTransJx);
}

void rtransfomrJx(double *x, double *y, double *z) {
    if (transformswJx <= 0) return;
    const double *t = tTransJx;
    double px = *x, py = *y, pz = *z;
    *x = t[0] * px + t[4] * py + t[8] * pz;
    *y = t[1] * px + t[5] * py + t[9] * pz;
    *z = t[2] * px + t[6] * py + t[10] * pz;
}

int16_t trans3dchkJx() {
    return transformswJx >= 1 && (tTransJx[2] != 0 || tTransJx[6] != 0 || tTransJx[14] != 0);
}

void transprojectJx(double *dx, double *dy, double *dz) {
    rtransfomrJx(dx, dy, dz);
    if (perdivzswJx && *dz != -wzJx && wzJx != 0) {
        double d = *dz + wzJx;
        *dx = (*dx + wxJx) / d - wxJx / wzJx;
        *dy = (*dy + wyJx) / d - wyJx / wzJx;
    }
}

// Colour changes are emitted just before something visible. A pending wide
// line belongs to the old colour: it is drawn before the colour changes.
static void synccolour() {
    if (currentcolorJx == oldcolorJx) return;
    if (linetypeswJx) xxxdraw(0);
    attachcolorJx(currentcolorJx);
}

// Points that are not finite (a divide by z = 0 on the 3D road) are dropped
// with the segment: no pixel can stand for them.
static bool finite(double a, double b, double c, double d) { return std::isfinite(a + b + c + d); }

// Ends far beyond the window lose their small parts in the map to view units
// ((x - x0) s of x = -1E20 keeps nothing of x0 = -10, and a line between
// (-1E20, 1E20) and (1E20, -1E20) through the centre of a window -10 to 10
// went through the view's corner): such a segment is clipped in world units
// first, to the clip window taken back there, whose map loses nothing.
static bool clipinworld(double *xs, double *ys, double *xe, double *ye) {
    double w[4] = {worldx(clipwJx[0]), worldx(clipwJx[1]), worldy(clipwJx[2]), worldy(clipwJx[3])};
    if (w[0] > w[1]) std::swap(w[0], w[1]);
    if (w[2] > w[3]) std::swap(w[2], w[3]);
    return clipinJx(w, xs, ys, xe, ye) != 0;
}

void draw2dJx(double xe, double ye, double xs, double ys) {
    double us = viewx(xs), vs = viewy(ys), ue = viewx(xe), ve = viewy(ye);
    if (farfromclipJx(us, vs, ue, ve)) {
        if (!clipinworld(&xs, &ys, &xe, &ye)) return;
        us = viewx(xs), vs = viewy(ys), ue = viewx(xe), ve = viewy(ye);
    }
    if (!clipJx(&us, &vs, &ue, &ve) || !finite(us, vs, ue, ve)) return;
    synccolour();
    if (linetypeswJx) {
        genlineJx(us, vs, ue, ve, userltJx);
    } else {
        if (us != viewx(gcxJx) || vs != viewy(gcyJx)) attachdmJx(0, us, vs);
        attachdmJx(1, ue, ve);
    }
    gcxJx = worldx(ue);
    gcyJx = worldy(ve);
}

void dot2dJx(double x, double y) {
    double u = viewx(x), v = viewy(y), u2 = u, v2 = v;
    if (!clipJx(&u, &v, &u2, &v2) || !finite(u, v, 0, 0)) return;
    synccolour();
    attachdmJx(2, u, v);
    gcxJx = x;
    gcyJx = y;
}

// The command word of the emission goes to the open picture, before the
// immediate drawing.
void attachdmJx(int16_t kind, double u, double v) {
    if (openpictJx) entercommandJx(cmdwordJx(kind, u, v));
    makecmdJx(u, v, kind);
}

void makecmdJx(double u, double v, int16_t kind) {
    patch *p = toppatchJx;
    if (!p || (p->flags & PATCHINACTIVE) || !showswJx) return;
    opcxJx = pcxJx, opcyJx = pcyJx;
    pcxJx = u * vpconvxJx;
    pcyJx = v * vpconvyJx;
    double ox = p->xorg, oy = p->yorg;
    if (kind == 2) {
        auto x = int16_t(pcxJx + ox), y = int16_t(pcyJx + oy);
        if (p->flags & PATCHMEM) {
            mdotJx(p, x, y, scurcolorJx);
        } else if (gsdotJx) {
            cursorguard guard;
            gsdotJx(x, y, scurcolorJx);
        }
    } else if (kind == 1) {
        if (p->flags & PATCHMEM) {
            mline1Jx(p, opcxJx + ox, opcyJx + oy, pcxJx + ox, pcyJx + oy, scurcolorJx);
        } else if (gsdrawJx) {
            cursorguard guard;
            gsdrawJx(opcxJx + ox, opcyJx + oy, pcxJx + ox, pcyJx + oy);
        }
    }
}

void attachcolorJx(int16_t index) {
    oldcolorJx = index;
    if (openpictJx) entercommandJx(CMDCOLOR | (uint32_t(index) & 0xFFFF));
    if (showswJx) jxsetcolorJx(index);
}

// The device's polygon fill takes the points in pixels of the top patch's
// root; it serves only a shown display patch. Everything else (no fill slot,
// a memory patch) is scan-converted here and drawn as clipped spans.
void attachfillJx(double *points, int32_t n, int16_t lines, double angle, int16_t mode, int16_t world,
                  int16_t clip) {
    patch *p = toppatchJx;
    if (gsfillJx && p && !(p->flags & PATCHMEM)) {
        if (!showswJx || (p->flags & PATCHINACTIVE)) return;
        double ox = p->xorg, oy = p->yorg;
        double rect[4] = {clipwJx[0] * vpconvxJx + ox, clipwJx[2] * vpconvyJx + oy, clipwJx[1] * vpconvxJx + ox,
                          clipwJx[3] * vpconvyJx + oy};
        std::vector<double> pix(2 * size_t(n) + 2);
        pix[0] = n;
        pix[1] = 2;
        bool outside = false;
        for (int32_t k = 1; k <= n; ++k) {
            double x = points[2 * k], y = points[2 * k + 1];
            if (x >= JXBREAK) {
                pix[2 * k] = JXBREAK;
                pix[2 * k + 1] = 0;
                continue;
            }
            if (world) {
                double z = 0;
                transfomrJx(&x, &y, &z);
                x = viewx(x);
                y = viewy(y);
            }
            x = x * vpconvxJx + ox;
            y = y * vpconvyJx + oy;
            pix[2 * k] = x;
            pix[2 * k + 1] = y;
            if (x < rect[0] || x > rect[2] || y < rect[1] || y > rect[3]) outside = true;
        }
        gsfillJx(pix.data(), n, lines, angle, mode, clip && outside ? rect : nullptr);
        return;
    }
    points[0] = n;
    points[1] = 2;
    double *seg = DFILLP(points, -double(lines), angle, world ? 2 : 6);
    if (!seg) return;
    auto m = int32_t(seg[0]);
    for (int32_t k = 1; k + 1 <= m; k += 2) {
        double x1 = seg[2 * k], y1 = seg[2 * k + 1], x2 = seg[2 * k + 2], y2 = seg[2 * k + 3];
        if (world) {
            double z1 = 0, z2 = 0;
            transfomrJx(&x1, &y1, &z1);
            transfomrJx(&x2, &y2, &z2);
            x1 = viewx(x1), y1 = viewy(y1), x2 = viewx(x2), y2 = viewy(y2);
        }
        if (!clipJx(&x1, &y1, &x2, &y2)) continue;
        attachdmJx(0, x1, y1);
        attachdmJx(1, x2, y2);
    }
    DKILLM(seg, nullptr);
}

}  // namespace trazio
