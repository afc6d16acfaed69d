// The FIT and CONSTRAINTS statements: the clauses of FIT, the driver that
// lays out the data and parameters, evaluates the models through the
// language and stores the results, and the CONSTRAINTS statement.
#pragma once
#include <cstdint>
#include <span>
#include <type_traits>

#include "lang/statements.h"

namespace tavo {

// Most pairs one FIT takes.
constexpr int16_t MAXFITS = 200;

// The pending clauses of the FIT statement in hand: its F TO M pairs, their
// weights and its constraints. Set by the clause handlers (toop, weightop,
// constraintsclause), read by fitop, reset by resetfitclauses before each
// statement.
struct fitclausevalues {
    int16_t npairs;                // F TO M pairs so far
    int16_t fn[MAXFITS + 1];       // [1..npairs] the function F: a FUNCTION or an INITIAL
    int16_t data[MAXFITS + 1];     // [1..npairs] the data matrix M
    int16_t weight[MAXFITS + 1];   // [1..npairs] its WEIGHT: a one-column matrix or a function, 0 none
    int16_t constridx;             // the CONSTRAINTS clause: its set or matrix, 0 none
};
static_assert(std::is_trivially_copyable_v<fitclausevalues>);

extern fitclausevalues fitclauses;  // see above

// No FIT clause pending.
void resetfitclauses();

// The statement rows of FIT, WEIGHT and CONSTRAINTS (TO, which LIMITS, FRAME
// and IMAGE share, is the session's).
extern const std::span<const stmtrow> fitstatements;

// The TO clause F TO M: pops M, then F; appends the pair with unit weights.
void toop();
// The WEIGHT clause: pops W (a one-column matrix or a function) as the weight
// of the latest pair.
void weightop();
// CONSTRAINTS as a clause of FIT: the top operand (a CONSET or a MATRIX)
// becomes fitclauses.constridx and is popped.
void constraintsclause();
// The CONSTRAINTS statement: reads the list after its name and its "=".
void constraintsop();
// FIT: every operand left is a parameter; runs the fit over the pairs.
void fitop();

}  // namespace tavo
