// The built-ins of the hypothesis tests, by code: each row hands the call's
// symbol operands (0 for an absent one) to the test's wrapper.
#include "stats/hyptest/builtins.h"

#include "stats/hyptest/chisq.h"
#include "stats/hyptest/corrtests.h"
#include "stats/hyptest/kstests.h"
#include "stats/hyptest/kwtest.h"
#include "stats/hyptest/normtests.h"
#include "stats/hyptest/ranktests.h"
#include "stats/hyptest/ttests.h"

namespace tavo {

namespace {

// Each row pairs a negative code and a name with a lambda that captures nothing, so it converts to
// a plain function pointer and the table can be constexpr. Operands start at a[1], and a row reads
// only as many as its wrapper takes: KEN2T reads a[1] alone, while CHISQ1T passes a[1] to a[5] as
// d, e, m, v and flag. The two unnamed parameters are ignored throughout. Rows are grouped by kind
// of test and not sorted by number (-782 stands between -718 and -723), so a search must not
// assume order. The chi-square codes are repeated in chisq.h and must change together.
constexpr matrixrow matrices[] = {
    // t-tests and the F test
    {-763, "TMT", [](const int16_t *a, int16_t, int16_t) { return tmtest(a[1], a[2]); }},
    {-708, "TST", [](const int16_t *a, int16_t, int16_t) { return tstest(a[1], a[2]); }},
    {-709, "TDT", [](const int16_t *a, int16_t, int16_t) { return tdtest(a[1], a[2]); }},
    {-710, "TPT", [](const int16_t *a, int16_t, int16_t) { return tptest(a[1], a[2]); }},
    {-711, "FTEST", [](const int16_t *a, int16_t, int16_t) { return ftest(a[1], a[2]); }},
    // Kolmogorov-Smirnov
    {-712, "KS1T", [](const int16_t *a, int16_t, int16_t) { return ks1t(a[1], a[2]); }},
    {-713, "KS2T", [](const int16_t *a, int16_t, int16_t) { return ks2t(a[1], a[2]); }},
    {-734, "KSF1T", [](const int16_t *a, int16_t, int16_t) { return ksf1t(a[1], a[2]); }},
    {-735, "KSF2T", [](const int16_t *a, int16_t, int16_t) { return ksf2t(a[1], a[2]); }},
    // chi-square
    {-714, "CHISQ1T", [](const int16_t *a, int16_t, int16_t) { return chisq1t(a[1], a[2], a[3], a[4], a[5]); }},
    {-736, "CHISQFT", [](const int16_t *a, int16_t, int16_t) { return chisqft(a[1], a[2], a[3], a[4]); }},
    {-715, "CHISQ2T", [](const int16_t *a, int16_t, int16_t) { return chisq2t(a[1], a[2], a[3]); }},
    {-716, "CNTAB1", [](const int16_t *a, int16_t, int16_t) { return cntab1(a[1], a[2]); }},
    // correlation
    {-718, "PEART", [](const int16_t *a, int16_t, int16_t) { return pearson(a[1], a[2]); }},
    {-782, "CORR2T", [](const int16_t *a, int16_t, int16_t) { return corr2t(a[1], a[2], a[3], a[4]); }},
    {-723, "KEN1T", [](const int16_t *a, int16_t, int16_t) { return kendl1(a[1], a[2]); }},
    {-724, "KEN2T", [](const int16_t *a, int16_t, int16_t) { return kendl2(a[1]); }},
    // rank tests
    {-719, "SPEART", [](const int16_t *a, int16_t, int16_t) { return spearmant(a[1], a[2]); }},
    {-720, "WIL1T", [](const int16_t *a, int16_t, int16_t) { return wilcox1t(a[1], a[2]); }},
    {-721, "WIL2T", [](const int16_t *a, int16_t, int16_t) { return wilcox2t(a[1], a[2]); }},
    {-722, "MWT", [](const int16_t *a, int16_t, int16_t) { return mannwhitt(a[1], a[2]); }},
    // normality
    {-727, "SKEWT", [](const int16_t *a, int16_t, int16_t) { return skewt(a[1]); }},
    {-728, "KURTT", [](const int16_t *a, int16_t, int16_t) { return kurtt(a[1]); }},
    {-729, "NORMT", [](const int16_t *a, int16_t, int16_t) { return normt(a[1]); }},
    // Kruskal-Wallis
    {-737, "KWTEST", [](const int16_t *a, int16_t, int16_t) { return kwtest(a[1], a[2]); }},
};

}  // namespace

// The initializers go by position: the table above fills the fourth member after the name, and the
// empty braces leave the others empty, so moving one would register the rows as another kind. A
// const object at namespace scope is local to its file by default; the extern declaration in the
// included builtins.h is what lets other files link to this one.
const builtintables hyptestbuiltins = {"stats/hyptest", {}, {}, matrices, {}, {}, {}};

}  // namespace tavo
