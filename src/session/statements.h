// The workspace statements: TYPE and PRINT, DELETE, SAVE, USE, EDIT and
// CLEAR, and the TO clause of FIT and the graph statements, as rows of the
// statement registry.
#pragma once
#include <span>

#include "lang/statements.h"

namespace tavo {

extern const std::span<const stmtrow> sessionstatements;

}  // namespace tavo
