// Unit conversion of graph positions and sizes against one window and the
// screen's extents; pure arithmetic on the records.
#include "graphs/units.h"

#include "core/output.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "graphs/records.h"

namespace tavo {

// With these starting values one screen unit is 10 inches. Both must stay above zero, as inches
// are divided by them.
double swt = 10.0, sht = 7.5;  // set by getdisplay; read by the INCHES conversions

// The inches of the screen's longer side.
static double longerinches() { return swt > sht ? swt : sht; }

// One coordinate to screen units; horizontal selects the x rules.
static double toscreen(double v, int16_t u, const windrec *w, bool horizontal) {
    // Both axes divide by the same side, so an inch is equally long in x and y: on a 10 by 7.5
    // screen 2.5 inches is 0.25 either way.
    double s = longerinches();
    if (horizontal) {
        switch (u) {
            case FRACT: return v * vwt;
            case INCHES: return v / s;
            case FFRACT: return w->fxmin + v * (w->fxmax - w->fxmin);
            // The frame's edge is turned into inches, the offset added, and the sum scaled back.
            // With fxmin 0.2, s 10 and v 1 this is (1 + 2) / 10 = 0.3.
            case FINCHES: return (v + w->fxmin * s) / s;
            // Linear map of the world limits onto the image. World 0..50 on image 0.2..0.7 puts 10
            // at 0.2 + 10 * 0.5 / 50 = 0.3. Points beyond the limits are extrapolated, not
            // clamped, and the two limits must differ.
            case WORLD: return w->ixmin + (v - w->wxmin) * (w->ixmax - w->ixmin) / (w->wxmax - w->wxmin);
            case IFRACT: return w->ixmin + v * (w->ixmax - w->ixmin);
            default: return v;
        }
    }
    switch (u) {
        case FRACT: return v * vht;
        case INCHES: return v / s;
        case FFRACT: return w->fymin + v * (w->fymax - w->fymin);
        case FINCHES: return (v + w->fymin * s) / s;
        case WORLD: return w->iymin + (v - w->wymin) * (w->iymax - w->iymin) / (w->wymax - w->wymin);
        case IFRACT: return w->iymin + v * (w->iymax - w->iymin);
        default: return v;
    }
}

// One coordinate from screen units.
static double fromscreen(double v, int16_t u, const windrec *w, bool horizontal) {
    // Each case below undoes its twin in toscreen, so a change to one needs the same change in the
    // other.
    double s = longerinches();
    if (horizontal) {
        switch (u) {
            case FRACT: return v / vwt;
            case INCHES: return v * s;
            case FFRACT: return (v - w->fxmin) / (w->fxmax - w->fxmin);
            case FINCHES: return v * s - w->fxmin * s;
            // Here the image's width is the divisor, so it must not be zero. In the example of
            // toscreen, 0.3 goes back to 0 + 0.1 * 50 / 0.5 = 10.
            case WORLD: return w->wxmin + (v - w->ixmin) * (w->wxmax - w->wxmin) / (w->ixmax - w->ixmin);
            case IFRACT: return (v - w->ixmin) / (w->ixmax - w->ixmin);
            default: return v;
        }
    }
    switch (u) {
        case FRACT: return v / vht;
        case INCHES: return v * s;
        case FFRACT: return (v - w->fymin) / (w->fymax - w->fymin);
        case FINCHES: return v * s - w->fymin * s;
        case WORLD: return w->wymin + (v - w->iymin) * (w->wymax - w->wymin) / (w->iymax - w->iymin);
        case IFRACT: return (v - w->iymin) / (w->iymax - w->iymin);
        default: return v;
    }
}

void convertunits(double &x0, double &x1, double &y0, double &y1, const windrec *w, int16_t inunits,
                  int16_t outunits) {
    // One call goes one way only. Changing between two unit systems takes two calls, first with
    // inunits into screen units, then with outunits.
    if (inunits && outunits) error("bad inunits/outunits pairing");
    if (inunits) {
        x0 = toscreen(x0, inunits, w, true);
        x1 = toscreen(x1, inunits, w, true);
        y0 = toscreen(y0, inunits, w, false);
        y1 = toscreen(y1, inunits, w, false);
    } else if (outunits) {
        x0 = fromscreen(x0, outunits, w, true);
        x1 = fromscreen(x1, outunits, w, true);
        y0 = fromscreen(y0, outunits, w, false);
        y1 = fromscreen(y1, outunits, w, false);
    }
}

void convertpoint(double &x, double &y, const windrec *w, int16_t inunits, int16_t outunits) {
    // One variable can serve as both x1 and y1 because each coordinate is converted on its own;
    // what ends up in it is dropped.
    double scratch = 0;
    convertunits(x, scratch, y, scratch, w, inunits, outunits);
}

// Lengths are only scaled, with no origin added: on world 0..50 over image 0.2..0.7 a length of 10
// is 0.1, where the position 10 is 0.3.
double convertlength(double length, int16_t units, const windrec *w) {
    switch (units) {
        // a length in inches of the frame is a length in inches
        case INCHES:
        // A vwt of exactly 1 means the width is the longer side, so its inches divide; otherwise
        // the height's do.
        case FINCHES: return vwt == 1.0 ? length / swt : length / sht;
        case FFRACT: return length * (w->fxmax - w->fxmin);
        case WORLD: return length * (w->ixmax - w->ixmin) / (w->wxmax - w->wxmin);
        case IFRACT: return length * (w->ixmax - w->ixmin);
        case WORLDY: return length * (w->iymax - w->iymin) / (w->wymax - w->wymin);
        default: return length;
    }
}

void convertaxisdata(double &x, double &y, const windrec *w, const curverec *c) {
    // an axis window of no width (never set) carries nothing
    if (c->dataunits == WORLD && c->kind != TDRAW) {
        if (c->axwxmax != c->axwxmin) {
            // An axis last converted against 10..20 in a window now at 0..50 has kx 5, and x 12
            // becomes 60 + (0 - 50) = 10. The curve's stored limits are not updated here, so pass
            // the stored value each time, not an earlier result.
            double kx = (w->wxmax - w->wxmin) / (c->axwxmax - c->axwxmin);
            x = x * kx + (w->wxmin - c->axwxmin * kx);
        }
        // Tested apart from x, so an axis with limits in one direction only is still carried along
        // that one.
        if (c->axwymax != c->axwymin) {
            double ky = (w->wymax - w->wymin) / (c->axwymax - c->axwymin);
            y = y * ky + (w->wymin - c->axwymin * ky);
        }
    }
    // Curves of kind TDRAW and data in other units come straight here.
    convertpoint(x, y, w, c->dataunits, 0);
}

void axislabelmap(const curverec *c, const windrec *w, double &k, double &b) {
    k = 1;
    b = 0;
    if (c->kind == TXAXIS && c->axwxmax != c->axwxmin) {
        k = (w->wxmax - w->wxmin) / (c->axwxmax - c->axwxmin);
        b = w->wxmin - c->axwxmin * k;
    } else if (c->kind == TYAXIS && c->axwymax != c->axwymin) {
        k = (w->wymax - w->wymin) / (c->axwymax - c->axwymin);
        b = w->wymin - c->axwymin * k;
    }
}

}  // namespace tavo
