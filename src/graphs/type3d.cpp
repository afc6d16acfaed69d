// TYPE listings of 3D windows and surfaces: the switches, colours, ranges,
// camera and box of a window's 3D view, and the modes, placement, grid and
// colour list of a surface, through the output router.
#include <cmath>

#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"
#include "graphs/graph3d.h"
#include "graphs/records.h"
#include "trazio/core/transform.h"

namespace tavo {

namespace {

// The rows of the rotation by angle degrees about axis (the direction
// cosines of its three vectors).
void rotationrows(const double *axis, double angle, double rows[3][3]) {
    // DROTATE fills a 4 by 4 matrix held in 16 doubles; only its upper left 3 by 3 part, the
    // rotation itself, is copied out.
    double R[16];
    trazio::DROTATE(R, axis, angle);
    // Row k, column c sits at R[k + 4 * c], so rows[1][2] comes from R[9]. Swapping the indices
    // would give the transpose, which is the rotation by the opposite angle.
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) rows[k][c] = R[k + 4 * c];
}

}  // namespace

// Prints one block for each switch that is set, with the settings that belong to it, then the
// scales, camera, directions, box and surface names whatever the switches are. The window w must
// have a 3D record, because its fields are read at once. Nothing in the record is changed.
void typewindow3d(int16_t w) {
    const w3drec *v = get3dwstruc(w);
    uint16_t sw = v->switches;
    ourprint("\nSwitches: ");
    // This tests the whole word, so a set bit that has no branch below prints neither "all off"
    // nor a name.
    if (sw == 0) ourprint(" all off");
    if (sw & W3HALFBOX) ourprint(" halfbox");
    if (sw & W3ORTHO) ourprint(" orthogonal (non-perspective) projection");
    if (sw & W3FLOOR) {
        ourprint("\nfloor -- floor at %lf, ", v->floorz);
        // The casts to int here and below make the argument match %d whatever the width of the
        // record's field.
        ourprint(" floor color: %d", int(v->floorcolor));
    }
    if (sw & W3BOX) {
        ourprint("\n  box -- ");
        ourprint("box color: %d", int(v->boxcolor));
    }
    if (sw & W3BOXNUM) {
        ourprint("\n  boxnumbers -- ");
        ourprint("box number color: %d, number of labels: %d", int(v->boxnumcolor), int(v->nboxnum));
        ourprint("\n             box number range:(%lg,%lg,%lg)(%lg,%lg,%lg)", v->boxnummin[0], v->boxnummin[1],
                 v->boxnummin[2], v->boxnummax[0], v->boxnummax[1], v->boxnummax[2]);
    }
    if (sw & W3BOXTITLE) {
        ourprint("\n  boxtitle -- ");
        ourprint("box title color: %d", int(v->boxtitlecolor));
    }
    if (sw & W3BOXCLIP) {
        ourprint("\n  boxclip -- ");
        ourprint("clipping box: (%lg,%lg,%lg)(%lg,%lg,%lg)", v->clipmin[0], v->clipmin[1], v->clipmin[2],
                 v->clipmax[0], v->clipmax[1], v->clipmax[2]);
    }
    if (sw & W3XNUM) {
        ourprint("\n  xnumbers -- ");
        // Index 0 of the axis ranges is x, 1 is y and 2 is z; the three number switches each print
        // their own pair.
        ourprint("range of x-axis: (%lg,%lg)", v->axisrangemin[0], v->axisrangemax[0]);
    }
    if (sw & W3YNUM) {
        ourprint("\n  ynumbers -- ");
        ourprint("range of y-axis: (%lg,%lg)", v->axisrangemin[1], v->axisrangemax[1]);
    }
    if (sw & W3ZNUM) {
        ourprint("\n  znumbers -- ");
        ourprint("range of z-axis: (%lg,%lg)", v->axisrangemin[2], v->axisrangemax[2]);
    }
    if (sw & W3AXES) {
        ourprint("\n  axes -- ");
        ourprint("axes color: %d, ", int(v->axescolor));
        ourprint("axes number color: %d", int(v->axesnumcolor));
    }
    if (sw & W3GRID) {
        ourprint("\n  grid -- ");
        ourprint("grid color: %d, number of grids: %d", int(v->gridcolor), int(v->ngrid));
    }
    if (sw & W3TICS) {
        ourprint("\n  tic -- ");
        ourprint("tic color: %d, number of tics: %d", int(v->ticcolor), int(v->ntics));
    }
    ourprint("\nX-scale: %lg, Y-scale: %lg, Z-scale: %lg", v->scale[0], v->scale[1], v->scale[2]);
    ourprint("\nCamera location: (%lg,%lg,%lg)", v->camera[0], v->camera[1], v->camera[2]);
    double d[3][3];
    // The record holds the view's rotation as an axis and an angle, so the three camera directions
    // are worked out here: row 0 is truck, row 1 raise and row 2 dolly.
    rotationrows(v->rotaxis, v->rotangle, d);
    ourprint("\nDirection cosines of truck vector: %lg,%lg,%lg", d[0][0], d[0][1], d[0][2]);
    ourprint("\nDirection cosines of raise vector: %lg,%lg,%lg", d[1][0], d[1][1], d[1][2]);
    ourprint("\nDirection cosines of dolly vector: %lg,%lg,%lg", d[2][0], d[2][1], d[2][2]);
    ourprint("\nViewing angle: %lg", v->viewangle);
    ourprint("\nBox: %lg<=X<=%lg", v->boxmin[0], v->boxmax[0]);
    ourprint(", %lg<=Y<=%lg", v->boxmin[1], v->boxmax[1]);
    ourprint(", %lg<=Z<=%lg", v->boxmin[2], v->boxmax[2]);
    double c[3];
    // c is the centre of the box, and the range printed from it is the distance of that centre
    // from the origin, not from the camera. A box of 0..2, 0..4, 0..4 has its centre at (1,2,2)
    // and prints 3; a box symmetric about the origin prints 0.
    for (int k = 0; k < 3; ++k) c[k] = (v->boxmin[k] + v->boxmax[k]) / 2;
    // the scaled norm: the squares overflowed for a box near 1E200
    ourprint("\nRange: %lg\n", std::hypot(c[0], c[1], c[2]));
    // A window whose link leads back to itself is alone in its ring and so has no surfaces to
    // name.
    if (symtab[w].link == w) {
        ourprint("\nNo Surfaces");
    } else {
        ourprint("\nSurfaces:");
        for (int16_t m : ringmembersof(w)) ourprint(" %s", symtab[m].name);
    }
    ourprint("\n");
}

// Unlike the window listing, this prints every section in full; only the words on the switches
// line depend on the flags. The surface s must have a record, since it is read without a test.
void typesurface(int16_t s) {
    const surfrec *r = surfof(s);
    uint16_t sw = r->switches;
    ourprint("3d Curve: %s ", symtab[s].name);
    ourprint("%s", r->blanked == 0 ? "(UNBLANKED)" : "(BLANKED)");
    // Types from 1000 up are shown with 1000 taken off: 1003 prints 3 and 1000 prints 0, while 999
    // prints as it is.
    ourprint("\npointtype %d", r->pointtype >= 1000 ? r->pointtype - 1000 : int(r->pointtype));
    ourprint("\nSwitches: ");
    if (sw == 0) ourprint(" all off");
    struct word {
        uint16_t bit;
        const char *text;
    };
    // The order of the rows is the order of the words in the listing, and a bit without a row here
    // is passed over in silence.
    const word words[] = {{SNET, " net"},           {SHBAND, " hband"},       {SVBAND, " vband"},
                          {SHIDE, " hidden"},       {SMARKER, "marker"},      {SNEEDLES, " needles"},
                          {SSEQUENCE, " sequence"}, {SALTERNATE, " alternate"}};
    for (const word &k : words)
        if (sw & k.bit) ourprint("%s", k.text);
    ourprint("\nX-scale: %lg, Y-scale: %lg, Z-scale: %lg", r->scale[0], r->scale[1], r->scale[2]);
    ourprint("\nObject translation: (%lg,%lg,%lg)", r->translation[0], r->translation[1], r->translation[2]);
    double d[3][3];
    // Same conversion as for the window's camera, but the rows are now the directions of the
    // surface's own x, y and z vectors.
    rotationrows(r->rotaxis, r->rotangle, d);
    ourprint("\nDirection cosines of surface x-vector: %lg,%lg,%lg", d[0][0], d[0][1], d[0][2]);
    ourprint("\nDirection cosines of surface y-vector: %lg,%lg,%lg", d[1][0], d[1][1], d[1][2]);
    ourprint("\nDirection cosines of surface z-vector: %lg,%lg,%lg", d[2][0], d[2][1], d[2][2]);
    ourprint("\n%d x-values, %d y-values", int(r->nx), int(r->ny));
    ourprint("\nColors:");
    ourprint(" Top net:%d, Bottom net:%d, Pt color:%d", int(r->topcolor), int(r->bottomcolor), int(r->pointcolor));
    ourprint("\ncolorlist: ");
    // Without a colour list the heading stands alone on its line. Entries run from slot 1 up to
    // and including the count.
    if (r->clist)
        for (int64_t k = 1; k <= hcount(r->clist); ++k) {
            double c = hslots(r->clist)[k];
            // The range is tested before the cast because converting a double that int16_t can't
            // hold is undefined. Fractions are cut towards zero, so 3.7 prints 3 and -2.5 prints
            // -2; 40000, 32767.5 and a NaN, which fails both comparisons, print 0.
            ourprint(" %hd", int16_t(c >= -32768 && c <= 32767 ? std::trunc(c) : 0));
        }
    ourprint("\n");
}

}  // namespace tavo
