// The built-ins of linear algebra and the matrix functions, by code: the
// scalar, scalar-of-matrix and matrix-valued rows, and the kernels of the
// language's matrix operators.
#include "linalg/builtins.h"

#include "core/operand.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "linalg/densewrap.h"
#include "linalg/eigen.h"
#include "linalg/entropy.h"
#include "linalg/lu.h"
#include "linalg/matbuiltins.h"
#include "linalg/numtheory.h"
#include "linalg/structural.h"
#include "linalg/svd.h"

namespace tavo {

namespace {

// Reads an argument straight from slot, counted from 1: the NPRIME row takes its one argument as
// s(1). Nothing here compares k with numargs, so a row may ask only for arguments its built-in is
// sure to have. arg2 below goes another way, finding its operand on polstack relative to the
// call's index i and evaluating it with svalue.
double s(int k) { return slot[k]; }

// The second argument's value.
double arg2(int16_t i) { return svalue(polstack[i + 2]); }

// A row is a code, a name and a function that returns the result as a double. The function ignores
// both of its int16_t parameters, because s() finds the argument without them. The lambdas capture
// nothing, which lets this table and the two below be constexpr and so be complete before any
// run-time initialization reads them.
constexpr scalarrow scalars[] = {
    {-209, "NPRIME", [](int16_t, int16_t) { return nprime(s(1)); }},
};

// The fetch kind in a row and the cast in its lambda belong together: r arrives as void * and is
// cast to harray * unchecked, so a row with another kind would need another cast. Only the first
// argument comes through r; a second is read from polstack[i + 2], as a matrix by mvalue (DOT) or
// as a number by arg2 (MNORM, ELEMENT). MNORM looks for it only when numargs is 2 and otherwise
// passes 2.0. The four minmaxpos rows repeat their own code inside the lambda, so renumbering one
// means changing both places.
constexpr matscalarrow matscalars[] = {
    {-403, "DET", fetch::matrix, [](void *r, int16_t) { return determ(static_cast<harray *>(r)); }},
    {-404, "DOT", fetch::matrix, [](void *r, int16_t i) { return dot(static_cast<harray *>(r), mvalue(polstack[i + 2])); }},
    {-405, "MINELEM", fetch::matrix, [](void *r, int16_t) { return minmax(-1, static_cast<harray *>(r)); }},
    {-406, "MAXELEM", fetch::matrix, [](void *r, int16_t) { return minmax(+1, static_cast<harray *>(r)); }},
    {-407, "MAXROW", fetch::matrix, [](void *r, int16_t) { return minmaxpos(-407, static_cast<harray *>(r)); }},
    {-408, "MAXCOL", fetch::matrix, [](void *r, int16_t) { return minmaxpos(-408, static_cast<harray *>(r)); }},
    {-409, "MINROW", fetch::matrix, [](void *r, int16_t) { return minmaxpos(-409, static_cast<harray *>(r)); }},
    {-410, "MINCOL", fetch::matrix, [](void *r, int16_t) { return minmaxpos(-410, static_cast<harray *>(r)); }},
    {-421, "COND", fetch::matrix, [](void *r, int16_t) { return cond(static_cast<harray *>(r)); }},
    {-422, "RANK", fetch::matrix, [](void *r, int16_t) { return rank(static_cast<harray *>(r)); }},
    {-423, "MNORM", fetch::matrix, [](void *r, int16_t i) { return mnorm(static_cast<harray *>(r), numargs == 2 ? arg2(i) : 2.0); }},
    {-424, "MRHO", fetch::matrix, [](void *r, int16_t) { return mrho(static_cast<harray *>(r)); }},
    {-426, "TRACE", fetch::matrix, [](void *r, int16_t) { return tracem(static_cast<harray *>(r)); }},
    {-429, "ENTROPY", fetch::matrix, [](void *r, int16_t) { return entropy(static_cast<harray *>(r)); }},
    {-430, "JENTROPY", fetch::matrix, [](void *r, int16_t) { return jentropy(static_cast<harray *>(r)); }},
    {-431, "CENTROPY", fetch::matrix, [](void *r, int16_t) { return centropy(static_cast<harray *>(r)); }},
    {-432, "UNCERT", fetch::matrix, [](void *r, int16_t) { return uncert(static_cast<harray *>(r)); }},
    {-433, "JUNCERT", fetch::matrix, [](void *r, int16_t) { return juncert(static_cast<harray *>(r)); }},
    {-440, "PARITY", fetch::matrix, [](void *r, int16_t) { return parity(static_cast<harray *>(r)); }},
    {-441, "ELEMENT", fetch::matrix, [](void *r, int16_t i) { return element(static_cast<harray *>(r), arg2(i)); }},
};

// The operands are a[1], a[2] and so on, up to a[6] for MQUANTILE; a[0] is not used. They are
// handed on as int16_t references, not values, so evaluating them is left to the kernel, and no
// lambda checks how many were given. Rows that share a kernel differ in one of two ways. Some pass
// a constant: DFT, CDFT and IDFT give dftops 1, 2 and -2, and LMAX is lmin with -1 for 1. Others,
// such as COV and CORR, have identical bodies and are told apart only by c. POLART and POLARR pass
// 0 for the operand they lack, which moves their next one from a[3] to a[2].
constexpr matrixrow matrices[] = {
    {-601, "INV", [](const int16_t *a, int16_t, int16_t) { return invf(0, a[1]); }},
    {-603, "DFT", [](const int16_t *a, int16_t, int16_t) { return dftops(1, a[1]); }},
    {-604, "CDFT", [](const int16_t *a, int16_t, int16_t) { return dftops(2, a[1]); }},
    {-605, "IDFT", [](const int16_t *a, int16_t, int16_t) { return dftops(-2, a[1]); }},
    {-607, "LINEQ", [](const int16_t *a, int16_t, int16_t) { return lineqf(a[1], a[2]); }},
    {-608, "EIGEN", [](const int16_t *a, int16_t, int16_t) { return eigenf(a[1]); }},
    {-609, "SVD", [](const int16_t *a, int16_t, int16_t) { return svdf(a[1]); }},
    {-610, "COMPRESS", [](const int16_t *a, int16_t, int16_t) { return compressTAVO(a[1], a[2], a[3], 1); }},
    {-611, "VCROSS", [](const int16_t *a, int16_t, int16_t) { return vcross(a[1], a[2]); }},
    {-612, "CROSS", [](const int16_t *a, int16_t, int16_t) { return cross(a[1], a[2]); }},
    {-614, "SORT", [](const int16_t *a, int16_t, int16_t) { return sortf(a[1], a[2], a[3]); }},
    {-615, "CROSSCORR", [](const int16_t *a, int16_t, int16_t) { return crosscorr(a[1], a[2], a[3], 0); }},
    {-616, "DIAG", [](const int16_t *a, int16_t, int16_t) { return diag(a[1], a[2], a[3]); }},
    {-617, "GETDIAG", [](const int16_t *a, int16_t, int16_t) { return getdiag(a[1], a[2], a[3]); }},
    {-628, "CDF", [](const int16_t *a, int16_t, int16_t) { return cdf(a[1], a[2]); }},
    {-629, "COV", [](const int16_t *a, int16_t c, int16_t) { return covcorr(a[1], c); }},
    {-630, "CORR", [](const int16_t *a, int16_t c, int16_t) { return covcorr(a[1], c); }},
    {-631, "HISTO", [](const int16_t *a, int16_t, int16_t) { return histo(a[1], a[2], a[3]); }},
    {-632, "STEPGRAPH", [](const int16_t *a, int16_t, int16_t) { return stepgraph(a[1]); }},
    {-633, "BARGRAPH", [](const int16_t *a, int16_t, int16_t) { return bargraph(a[1], a[2]); }},
    {-635, "LENGTH", [](const int16_t *a, int16_t, int16_t) { return plength(a[1], a[2]); }},
    {-636, "ROTATE", [](const int16_t *a, int16_t, int16_t) { return rotate(a[1], a[2], a[3]); }},
    {-637, "MESH", [](const int16_t *a, int16_t, int16_t) { return mesh(a[1], a[2], a[3]); }},
    {-638, "FACTOR", [](const int16_t *a, int16_t, int16_t) { return primefact(a[1]); }},
    {-639, "SELECT", [](const int16_t *a, int16_t, int16_t) { return compressTAVO(a[1], a[2], a[3], 0); }},
    {-644, "RANKORDER", [](const int16_t *a, int16_t, int16_t) { return rankorder(a[1]); }},
    {-645, "CPROD", [](const int16_t *a, int16_t, int16_t) { return cprod(a[1], a[2]); }},
    {-646, "CDIV", [](const int16_t *a, int16_t, int16_t) { return cdivf(a[1], a[2]); }},
    {-649, "BAND", [](const int16_t *a, int16_t, int16_t) { return band(a[1], a[2], a[3]); }},
    {-664, "LMIN", [](const int16_t *a, int16_t, int16_t) { return lmin(a[1], a[2], 1); }},
    {-665, "LMAX", [](const int16_t *a, int16_t, int16_t) { return lmin(a[1], a[2], -1); }},
    {-666, "MAPPLY", [](const int16_t *a, int16_t, int16_t) { return mapply(a[1], a[2]); }},
    {-667, "MMEAN", [](const int16_t *a, int16_t, int16_t) { return mmean(a[1], a[2], a[3], a[4], a[5]); }},
    {-668, "MMEDIAN", [](const int16_t *a, int16_t, int16_t) { return mmedian(a[1], a[2], a[3], a[4], a[5]); }},
    {-669, "MVAR", [](const int16_t *a, int16_t, int16_t) { return mvar(a[1], a[2], a[3], a[4], a[5]); }},
    {-670, "MSTDDEV", [](const int16_t *a, int16_t, int16_t) { return mstddev(a[1], a[2], a[3], a[4], a[5]); }},
    {-671, "MAVDEV", [](const int16_t *a, int16_t, int16_t) { return mavdev(a[1], a[2], a[3], a[4], a[5]); }},
    {-692, "LINLOG", [](const int16_t *a, int16_t c, int16_t) { return logtrans(a[1], a[2], c); }},
    {-693, "LOGLIN", [](const int16_t *a, int16_t c, int16_t) { return logtrans(a[1], a[2], c); }},
    {-694, "LOGLOG", [](const int16_t *a, int16_t c, int16_t) { return logtrans(a[1], a[2], c); }},
    {-696, "RDUP", [](const int16_t *a, int16_t, int16_t) { return rdup(a[1], a[2], a[3], a[4], a[5]); }},
    {-699, "POLART", [](const int16_t *a, int16_t c, int16_t) { return polartrans(a[1], 0, a[2], c); }},
    {-700, "POLARR", [](const int16_t *a, int16_t c, int16_t) { return polartrans(0, a[1], a[2], c); }},
    {-701, "POLARP", [](const int16_t *a, int16_t c, int16_t) { return polartrans(a[1], a[2], a[3], c); }},
    {-707, "EGCD", [](const int16_t *a, int16_t, int16_t) { return egcd(a[1], a[2]); }},
    {-731, "COLSUM", [](const int16_t *a, int16_t c, int16_t) { return rowcolsum(a[1], c); }},
    {-732, "ROWSUM", [](const int16_t *a, int16_t c, int16_t) { return rowcolsum(a[1], c); }},
    {-744, "PARTSUM", [](const int16_t *a, int16_t, int16_t) { return partsum(a[1]); }},
    {-751, "PRIMES", [](const int16_t *a, int16_t, int16_t) { return primes(a[1]); }},
    {-752, "DIVISORS", [](const int16_t *a, int16_t, int16_t) { return divisors(a[1]); }},
    {-757, "QRFAC", [](const int16_t *a, int16_t, int16_t) { return qrfac(a[1]); }},
    {-759, "DECONV", [](const int16_t *a, int16_t, int16_t) { return deconv(a[1], a[2], a[3]); }},
    {-773, "CROSSCOV", [](const int16_t *a, int16_t, int16_t) { return crosscorr(a[1], a[2], a[3], 1); }},
    {-774, "MQUANTILE", [](const int16_t *a, int16_t, int16_t) { return mquantile(a[1], a[2], a[3], a[4], a[5], a[6]); }},
    {-775, "CONVOLVE", [](const int16_t *a, int16_t, int16_t) { return convolve(a[1], a[2], a[3], a[4]); }},
    {-786, "MONOT", [](const int16_t *a, int16_t, int16_t) { return monot(a[1], a[2]); }},
};

}  // namespace

// The tables above have internal linkage, so other source files reach them through this object.
// Its members are filled by position, and the two empty braces stand for kinds of table that this
// module has no rows for. A const object at namespace scope is itself internal unless an earlier
// declaration makes it extern, so for this name and the next to be visible elsewhere such a
// declaration must come before them.
const builtintables linalgbuiltins = {"linalg", scalars, matscalars, matrices, {}, {}};

// Neither function has a row in the tables above: the INV built-in goes through invf, while pinv
// is handed over here for the operators. The two are matched to the members of operatorkernels by
// position alone, so their order must follow that type's declaration.
const operatorkernels linalgkernels = {_transf, pinv};

}  // namespace tavo
