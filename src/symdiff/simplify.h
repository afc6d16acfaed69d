// Simplifying tree constructors and predicates: every derivative tree is
// assembled through these, which fold constants and apply small identities.
#pragma once
#include <cstdint>

namespace tavo {

// Arithmetic on operands (symbols, formals 32000+k, or minus a node index),
// simplified; each returns an operand. Constants are folded with storeconst:
// the caller sets fctsw (diff does), so that a folded value is a shared named
// constant and 0, 1, -1 and 2 are zerox, onex, monex and twox. Divide by the
// shared 0 abandons the statement with "divide-by-zero in derivative function".
int16_t Add(int16_t a, int16_t b);
int16_t Subtract(int16_t a, int16_t b);
int16_t Multiply(int16_t a, int16_t b);
int16_t Divide(int16_t a, int16_t b);
// a/b/b: Divide(a, b), then a division node by b that is not merged into a
// division by b*b, which overflows or underflows where b itself does not
// (|b| above 1.3E154 or below 1.5E-154).
int16_t DivideTwice(int16_t a, int16_t b);
int16_t Negate(int16_t a);
// a*a; the square of a constant is folded where it is a normal double, and
// stays the product c*c where it would under- or overflow.
int16_t Ssquare(int16_t a);
int16_t PowerD(int16_t a, int16_t b);

// Calls of the function symbol f on new argument links, and relations, built
// as they stand.
int16_t Apply(int16_t f, int16_t a1);
int16_t Apply2(int16_t f, int16_t a1, int16_t a2);
int16_t Apply3(int16_t f, int16_t a1, int16_t a2, int16_t a3);
int16_t Apply4(int16_t f, int16_t a1, int16_t a2, int16_t a3, int16_t a4);
int16_t Apply5(int16_t f, int16_t a1, int16_t a2, int16_t a3, int16_t a4, int16_t a5);
int16_t Apply6(int16_t f, int16_t a1, int16_t a2, int16_t a3, int16_t a4, int16_t a5, int16_t a6);
int16_t Equals(int16_t a, int16_t b);
int16_t Less(int16_t a, int16_t b);
// IF cond THEN a ELSE b: an IF node over a new branch pair.
int16_t ifnode(int16_t cond, int16_t a, int16_t b);

// A CONSTANT (respectively INITIAL) symbol.
int isconst(int16_t a);
int isinitial(int16_t a);
// Structural equality: same leaves, same node kinds, equal subtrees.
int equaltree(int16_t a, int16_t b);
// Height of a tree, 0 for a leaf.
int depth(int16_t a);
// 1 with *r set when l = g times *r can be written out; else 0, *r untouched.
int qcancel(int16_t g, int16_t l, int16_t *r);
// 1 when symbol x can influence the value of tree t: directly, through the
// arguments of a call, or through the body of a called user function that
// uses x as a global. Calls of names that are not yet functions count. Given
// a function's head node, x is also found among its formals (the ODE code
// finds Jacobian entries that are structurally zero this way).
int ispresent(int16_t x, int16_t t);

// Guards the nesting of the recursive builders (DiffExpr, Multiply, Divide,
// qcancel, substitute): deeper than DIFFDEPTHMAX abandons the statement with
// "DIFF: expression nested too deeply to differentiate" instead of exhausting
// the stack. 10000 levels (a sum of 10000 terms) take under 2 MB of stack
// even under AddressSanitizer.
constexpr int DIFFDEPTHMAX = 10000;
struct diffnesting {
    diffnesting();
    ~diffnesting();
    diffnesting(const diffnesting &) = delete;
    diffnesting &operator=(const diffnesting &) = delete;
};

}  // namespace tavo
