// Statement registry: the process cases that libraries above the language
// handle (workspace statements, HELP, the graph clauses, later FIT and the
// graph statements). Each library exports one constexpr table of rows; the
// start-up registers them, and process() runs the handler of a case that the
// language does not handle itself.
#pragma once
#include <cstdint>
#include <span>

namespace tavo {

// A handler runs one reduced operator: opsym (lang/process.h) is the token,
// its operands stand on the operand stack; it leaves its result there.
using stmthandler = void (*)();

struct stmtrow {
    int16_t pcase;     // the process case that TOKEN.FIL gives the keyword
    const char *name;  // the keyword (or operator) of that case
    stmthandler fn;
};

// Enters the rows; a case registered twice is a fault of the build (reported,
// and the program ends).
void registerstatements(std::span<const stmtrow> rows);
void clearstatements();
// The handler of a process case, or null.
stmthandler statementof(int16_t pcase);

}  // namespace tavo
