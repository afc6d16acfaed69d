// Time and calendar built-ins: ETIME and JULIAN.
//
// julian: the Julian day number of a calendar date by the classical formula
// J = int(365.25 jy) + int(30.6001 jm) + d + 1720995 (Meeus, Astronomical
// Algorithms, ch. 7), with the Gregorian correction from 15 October 1582 on;
// year 0 does not exist (1 BC is -1). Exact in integer arithmetic for the
// years a 32-bit count holds.
#include "core/timecal.h"

#include <cctype>
#include <cmath>
#include <ctime>

#include "core/memory.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/symtab.h"

namespace tavo {

double etime() {
    int32_t now = int32_t(std::time(nullptr));
    int32_t d = now - timeval;
    timeval = now;
    return double(d);
}

// Truncation toward zero, limited to the 32-bit range.
static int64_t trunc32(double x) {
    if (!(x > -2147483648.0)) return -2147483648LL;
    if (!(x < 2147483648.0)) return 2147483647LL;
    return int64_t(std::trunc(x));
}

double julian(double month, double day, double year) {
    int64_t m = trunc32(month), d = trunc32(day), y = trunc32(year);
    if (y == 0) error("there is no year zero");
    if (y < 0) y += 1;
    int64_t jy, jm;
    if (month > 2) {
        jy = y;
        jm = m + 1;
    } else {
        jy = y - 1;
        jm = m + 13;
    }
    int64_t j = int64_t(std::trunc(365.25 * double(jy))) + int64_t(std::trunc(30.6001 * double(jm))) + d + 1720995;
    if (d + 31 * (m + 12 * y) >= 588829) {
        int64_t ja = int64_t(std::trunc(0.01 * double(jy)));
        j += 2 - ja + int64_t(std::trunc(0.25 * double(ja)));
    }
    return double(j);
}

}  // namespace tavo
