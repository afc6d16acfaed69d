// Constraint sets: the record of a CONSET entry (linear relations over
// workspace variables), the reading of a constraint list into it, its text,
// and its reduction over the parameter list of FIT or MINIMIZE.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "core/memory.h"

namespace tavo {

struct conset {
    int16_t m;        // constraints
    int16_t n;        // variables
    harray *coef;     // m-by-n coefficients
    int16_t *vars;    // [1..n] symbol indices of the variables
    int16_t *rel;     // [1..m] relation codes: 8 =, 9 <=, 12 >=
    harray *rhs;      // right-hand sides
};
static_assert(std::is_trivially_copyable_v<conset>);

// Frees a constraint set and everything it owns (null does nothing).
void freeconset(void *p);
struct consetfree {
    void operator()(conset *c) const { freeconset(c); }
};
using consetptr = std::unique_ptr<conset, consetfree>;
// A new set with no constraints, no variables and null lists.
inline consetptr newconset() { return consetptr(static_cast<conset *>(xalloc(1, sizeof(conset)))); }
// True when symbol s is among the set's variables.
bool consetrefers(const void *p, int16_t s);
// The text of the constraints statement that defines the set s: flag 0 indents
// every constraint line by five blanks (TYPE), flag 1 not (EDIT).
std::string typecons(int16_t s, int flag);

// --- reading a constraint list ---------------------------------------------
// The tokens of a constraint list, delivered one by one by the caller (the
// CONSTRAINTS statement reads them from the statement): code as the
// tokenizer gives it (1 a name with its symbol, 2 a number with its value,
// 35 an opening and 22 a closing bracket, 4 * 5 / 6 + 7 -, 8 =, 9 <, 10 <=,
// 11 >=, 12 >, 13 a comma, 75 the end of the statement).
struct constoken {
    int16_t code;
    int16_t sym;   // the name's symbol (code 1)
    double value;  // the number (code 2)
};
using constokens = constoken (*)(void *ctx);

// Reads "{ relation, relation, ... }" from the tokens into a new set (the
// caller owns it). Chains such as 1 < A < 10 become two relations. Errors:
// "CONSTRAINTS: failure to use { to begin constraint list", "invalid
// character in CONSTRAINT statement", "only linear constraints are
// permitted", and the size limit of the record's 16-bit counts.
conset *readconslist(constokens next, void *ctx);
// Makes name a CONSET holding c (a set it held is released); the name must be
// UNKNOWN or CONSET, else c is released and the error "CONSTRAINTS: cannot
// assign to existing name %s".
void defineconset(int16_t name, conset *c);

// --- the reduced form -------------------------------------------------------
// Linear constraints over a parameter list, as FIT and MINIMIZE use them:
// constraint i is sum over columns p of cm(i, p) x(p), relation crelop(i),
// right side cvec(i). Scratch data of one statement: the owner frees it.
struct consform {
    int16_t ncs;      // constraints kept; 0 leaves the other fields null
    harray *cm;       // ncs rows, one column per parameter
    double *cvec;     // [1..ncs] right sides
    int16_t *crelop;  // [1..ncs] -1 at most, 0 equal, +1 at least
};
static_assert(std::is_trivially_copyable_v<consform>);
void freeconsform(consform *f);
struct consformfree {
    void operator()(consform *f) const { freeconsform(f); }
};
using consformptr = std::unique_ptr<consform, consformfree>;

// The set held by symbol setsym over the parameters paramlist[1..nparm]
// (a scalar parameter as its symbol, a matrix one as its negated symbol):
// each set variable that is a parameter gives the column of its first
// position in the list; any other must be a SCALAR, whose value moves to the
// right sides; rows left without coefficients are dropped. Errors: "Non-Scalar
// parameter in constraints." and "bad relational operator in constraint".
consformptr reducecons(int16_t setsym, const int16_t *paramlist, int16_t nparm);
// The residual of the constraint whose coefficients are a[1..n], relation rel
// (-1 at most, 0 equal, +1 at least) and right side b at the point x[1..n]:
// a . x - b, negated for +1, so that a positive residual breaks an
// inequality. *violated is set: the residual is above 0, or, for an
// equality, beyond 1e-14 times the largest of |b| and the |a_j x_j|.
double consresidual(const double *a, int n, int16_t rel, double b, const double *x, bool *violated);

// Divides the constraint row a[1..n] with its right side b by 2^k, the power
// of 2 of its largest coefficient, when that lies beyond 2^200 or all below
// 2^-200 (the same constraint), and returns k (0: the row is left as it is).
// The engines square and multiply the coefficients and keep margins and pivot
// floors of ordinary size: rows near 1E200 overflowed, rows near 1E-170 were
// ignored or made infeasible (tests/e2e/minimize/constraintscale.do,
// tests/e2e/fit/constraintscale.do).
int scaleconsrow(double *a, int n, double &b);
// A constraint matrix of k + 2 columns: k coefficient columns, the relation
// code (-1, 0, +1; truncated) and the right side, one row per constraint.
// A relation that is not a number is the error "bad relational operator in
// constraint".
consformptr matrixcons(const harray *m);

}  // namespace tavo
