// Curve rendering: a curve's lines by its line type (dash patterns,
// separated sub-curves, smooth curves) and its point markers, drawn through
// the graphics library into the current world window and view rectangle,
// which the caller sets (viewwind).
#pragma once
#include <cstdint>

namespace tavo {

struct harray;
struct windrec;
struct curverec;

// The lines of curve c of window w through the rows of data (two columns:
// world coordinates of a DRAW curve, screen units of an axis) by line type
// linetype: 0 none, 1 plain, 2, 3 and 4 dashed (1 and 1, 3 and 3, 3 and 1
// hundredths of the frame's width, gaps of 1), 5 disjoint segments, 8
// dotted, 6, 7, 9, 10, 11 and 12 separated sub-curves (smooth for 11 and
// 12), -1 the curve's own pattern. Another type is the error "invalid
// linetype". Lines are plain again afterwards.
void drawlines(const harray *data, int16_t linetype, const windrec *w, const curverec *c);
// The point markers of curve c at the rows of data: 1..31 the markers, 1000
// + a character code that character; 0 none. Another type is the error
// "invalid pointtype". Markers keep their size in screen units whatever the
// world window.
void drawpoints(const harray *data, int16_t pointtype, const windrec *w, const curverec *c);

}  // namespace tavo
