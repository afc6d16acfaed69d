// Pending clauses of the statement in hand that every kind of statement
// reads: the FILE or DIR switch and the object of an IN clause.
#pragma once
#include <cstdint>

namespace tavo {

extern int16_t filedirsw;  // FILE (1) or DIR (2) pending; set by the clause, cleared by its statement and the recovery
extern int16_t winidx;     // current window / IN clause object, 0 for none; reset before each statement

}  // namespace tavo
