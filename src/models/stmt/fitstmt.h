// The FIT and CONSTRAINTS statements: the clauses of FIT, the driver that
// lays out the data and parameters, evaluates the models through the
// language and stores the results, and the CONSTRAINTS statement.
#pragma once
#include <cstdint>
#include <span>

#include "lang/statements.h"

namespace tavo {

// The statement rows of FIT, TO, WEIGHT and CONSTRAINTS.
extern const std::span<const stmtrow> fitstatements;

// The TO clause F TO M: pops M, then F; appends the pair with unit weights.
void toop();
// The WEIGHT clause: pops W (a one-column matrix or a function) as the weight
// of the latest pair.
void weightop();
// CONSTRAINTS as a clause of FIT: the top operand (a CONSET or a MATRIX)
// becomes constridx and is popped.
void constraintsclause();
// The CONSTRAINTS statement: reads the list after its name and its "=".
void constraintsop();
// FIT: every operand left is a parameter; runs the fit over the pairs.
void fitop();

}  // namespace tavo
