// The built-ins of column statistics, rank-statistic distributions, ties and
// categorical coding, by code. A column statistic of a one-column matrix is a
// scalar-of-matrix row; of a wider matrix its form row (cols by 1).
#include "stats/colstat/builtins.h"

#include "core/operand.h"
#include "core/output.h"
#include "core/slotcall.h"
#include "core/stacks.h"
#include "core/temps.h"
#include "stats/colstat/catcode.h"
#include "stats/colstat/colstat.h"
#include "stats/colstat/ranks.h"

namespace tavo {

namespace {

// The statistic of every column of a, by the built-in's code; g is MEAN's
// trim fraction.
harrayptr colstats(int16_t code, const harray *a, double g) {
    harrayptr r = newharray(a->cols, 1);
    switch (code) {
        case -413: _mean(a, g, r.get()); break;
        case -414: _stddev(a, r.get()); break;
        case -415: _variance(a, r.get()); break;
        case -416: _avdev(a, r.get()); break;
        case -417: _skew(a, r.get()); break;
        case -418: _kurtosis(a, r.get()); break;
        case -419: _median(a, r.get()); break;
        default: _mode(a, r.get()); break;
    }
    return r;
}

// One column: the statistic as a number (MEAN's fraction follows the matrix
// on the operand stack at pos + 2).
template <int16_t CODE>
double colstatvalue(void *rec, int16_t pos) {
    const harray *a = static_cast<const harray *>(rec);
    double g = CODE == -413 && polindex - pos >= 2 ? svalue(polstack[pos + 2]) : 0.0;
    harrayptr r = colstats(CODE, a, g);
    return r->rows >= 1 ? hel(r.get(), 1, 1) : 0.0;
}

// Two or more columns: the cols-by-1 matrix of the statistics.
int16_t colstatform(const int16_t *a, int16_t code, int16_t n) {
    double g = code == -413 && n >= 2 ? svalue(a[2]) : 0.0;
    return putmatrix(0, 0, colstats(code, mvalue(a[1]), g).release());
}

// A matrix of the matrix operand a[1] by worker F, as a new temporary.
template <harray *(*F)(const harray *)>
int16_t onematrix(const int16_t *a, int16_t, int16_t) {
    return putmatrix(0, 0, F(mvalue(a[1])));
}

// A matrix of the matrix operands a[1] and a[2] by worker F.
template <harray *(*F)(const harray *, const harray *)>
int16_t twomatrices(const int16_t *a, int16_t, int16_t) {
    return putmatrix(0, 0, F(mvalue(a[1]), mvalue(a[2])));
}

constexpr scalarrow scalars[] = {
    {-94, "SIGNRANKF", slotcall<signrankcdf>},
    {-95, "SIGNRANKD", slotcall<signrankpdf>},
    {-96, "MWF", slotcall<sumrankcdf>},
    {-97, "MWD", slotcall<sumrankpdf>},
    {-98, "SPEARMANF", slotcall<spearmancdf>, {0, 1}},
    {-99, "SPEARMAND", slotcall<spearmanpdf>, {0, 1}},
};

constexpr matrixrow matrices[] = {
    {-765, "MAKECTAB", twomatrices<_makectab>},
    {-770, "CATTRAN", twomatrices<_cattrans>},
    {-790, "TIES", onematrix<_ties>},
};

constexpr matscalarrow matscalars[] = {
    {-413, "MEAN", fetch::matrix, colstatvalue<-413>},
    {-414, "STDDEV", fetch::matrix, colstatvalue<-414>},
    {-415, "VARIANCE", fetch::matrix, colstatvalue<-415>},
    {-416, "AVDEV", fetch::matrix, colstatvalue<-416>},
    {-417, "SKEW", fetch::matrix, colstatvalue<-417>},
    {-418, "KURT", fetch::matrix, colstatvalue<-418>},
    {-419, "MEDIAN", fetch::matrix, colstatvalue<-419>},
    {-420, "MODE", fetch::matrix, colstatvalue<-420>},
};

constexpr matrixrow forms[] = {
    {-413, "MEAN", colstatform},     {-414, "STDDEV", colstatform}, {-415, "VARIANCE", colstatform},
    {-416, "AVDEV", colstatform},    {-417, "SKEW", colstatform},   {-418, "KURT", colstatform},
    {-419, "MEDIAN", colstatform},   {-420, "MODE", colstatform},
};

}  // namespace

const builtintables colstatbuiltins = {"colstat", scalars, matscalars, matrices, {}, forms};

}  // namespace tavo
