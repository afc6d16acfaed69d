// Window adjustment: the world limits of a window follow the data of its
// DRAW curves by its four ADJUST codes, with 5% margins, nice round limits and
// the image's aspect ratio.
#pragma once
#include <cstdint>
#include <type_traits>

namespace tavo {

// Bits of an ADJUST code (one code per limit: x-min, x-max, y-min, y-max).
constexpr int ADJSHRINK = 1;  // the limit may move inward to the data
constexpr int ADJEXPAND = 2;  // the limit may move outward to the data
constexpr int ADJMARGIN = 4;  // 5% of the data's range beyond the data
constexpr int ADJNICE = 8;    // rounded outward to a round number
// Codes above this one also match the data's aspect ratio to the image's.
constexpr int ADJMATCHABOVE = 11;

// The extent of a window's DRAW data and the number of points counted.
struct dataextent {
    double xmin, xmax, ymin, ymax;
    int64_t count;
};
static_assert(std::is_trivially_copyable_v<dataextent>);

// The bounding box of the data points of the DRAW curves of window w's ring
// (a curve of a separated line type counts only its rows below its
// separator); an extent of no width is widened by .5 on each side. With no
// point counted the limits are meaningless.
dataextent getextent(int16_t w);

// A round number between p and q (0 <= p <= q, both already scaled): the
// digits they share, rounded up at the first digit where they differ, a 5
// there when 5 lies in the range.
double niceify(double p, double q);
// A nice lower limit a at or below lo and a nice upper limit b at or above
// hi, at the scale s (100000 everywhere); a positive lo below a tenth of the
// range gives 0, and so does a negative hi above minus a tenth.
void nicelimits(double lo, double hi, double s, double &a, double &b);

// Re-scales the world limits of window w (a WINDOW entry) to the data of its
// DRAW curves by its ADJUST codes; nothing when it has no DRAW data. A move
// that would leave an axis without width is not made.
void adjwind(int16_t w);

}  // namespace tavo
