// Unit conversion of graph positions and sizes: rectangles and points between
// the six unit systems and screen units (the longer side of the screen is 1),
// lengths into screen units, and axis data carried to the present limits.
#pragma once
#include <cstdint>

namespace tavo {

struct windrec;
struct curverec;

// The screen's width and height in inches; set by the display selection
// (getdisplay), read by the conversions of INCHES and FINCHES.
extern double swt, sht;

// Converts in place the x coordinates x0, x1 and the y coordinates y0, y1 of
// a rectangle against window w: from inunits to screen units when inunits is
// set, from screen units to outunits when outunits is set (the other is 0).
// Both set is the error "bad inunits/outunits pairing"; both 0, or a code
// outside FRACT..IFRACT, leaves the values alone. A single point passes the
// same scratch place for x1 and y1.
void convertunits(double &x0, double &x1, double &y0, double &y1, const windrec *w, int16_t inunits,
                  int16_t outunits);
// Converts one point (x, y) to screen units (inunits 0: from screen units to
// outunits).
void convertpoint(double &x, double &y, const windrec *w, int16_t inunits, int16_t outunits);

// A WORLD length measured along y (only convertlength takes it).
constexpr int16_t WORLDY = 112;

// A length in the given units as a length in screen units: INCHES and
// FINCHES by the screen's inches, FFRACT of the frame's width, WORLD along
// x and WORLDY along y of the image, IFRACT of the image's width; FRACT and
// unknown codes unchanged.
double convertlength(double length, int16_t units, const windrec *w);

// A data point of curve c (in its dataunits) converted in place to screen
// units; a WORLD axis is first carried from the world limits it was last
// converted against to the window's present ones.
void convertaxisdata(double &x, double &y, const windrec *w, const curverec *c);

// The map v -> k v + b that carries a LABEL value of axis c from the world
// limits it was last converted against to w's present ones: along x for an
// XAXIS, along y for a YAXIS; k 1 and b 0 for other kinds and for an axis
// window of no width.
void axislabelmap(const curverec *c, const windrec *w, double &k, double &b);

}  // namespace tavo
