// The regions of CHU (pochchu.cpp, chuat), and the forms of the Laguerre
// line (lagline, which M's mlaguerre shares), counted in the test build
// (core/routecount.h) and read by tests/specfun/routes_test.cpp.
#pragma once
#include <cstdint>

#include "core/routecount.h"

namespace tavo {

enum churoute {
    CHUATZERO,         // x = 0: the limits, or the warning and MAXPOS
    CHUAZERO,          // a = 0: 1
    CHULINEA,          // a a whole number from -1e5 to 0: the Laguerre line
    CHULINEA1B,        // 1 + a - b one (of the lower degree): x^(1-b) times the Laguerre line
    CHULINEDEGREE,     // the line's value (U's or M's) by the recurrence in the degree
    CHULINEB,          // ... by the recurrence in b
    CHULINESERIES,     // ... by the series of M
    CHUNEARZERO,       // next to 0: the limit Gamma(1 - b)/Gamma(1 + a - b), or Kummer's x^(1-b) times it
    CHULUKEFORM,       // x large against a and 1 + a - b: Luke's rational approximation
    CHUASYMPTOTIC,     // x beyond 1e6 times them where Luke's does not settle: the asymptotic series
    CHUINTKUMMER,      // a, 1 + a - b positive, the smaller |c| in Kummer's form: its integral
    CHUINTA,           // a positive: the integral
    CHUINTA1B,         // 1 + a - b positive: the integral of Kummer's form
    CHUKUMMERNEAR0,    // 1 + a - b next to 0: Kummer's relation (or the warning where a is too)
    CHUFARINT,         // b below -200, a from 1e-3: the integral centred in ln t
    CHUFARREC,         // b below -200, a below 1e-3, -a at most 1 + a - b: the recurrence in a from it
    CHULARGEPARAMS,    // |a| and |1 + a - b| from 300, one positive, or a positive and b from 1e5: the integral in double-double (chulogg)
    CHURECURRENCEA,    // a and 1 + a - b negative: the recurrence in a (churecurrencescaled)
    CHURECURRENCEB,    // below x = b: the recurrence in b from the U at b - m (churecurrenceb)
    CHUASCENDING,      // a and 1 + a - b below -4998: the ascending series (chuascending)
    CHUROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t churoutes[CHUROUTES];  // counted by pochchu.cpp, read and cleared by the tests
#endif

}  // namespace tavo
