// Help browser: the HELP statement, which browses the topics and menus of the
// help file TAVO.HLP in the program's folder.
#pragma once
#include <cstdint>
#include <span>

#include "lang/statements.h"

namespace tavo {

// The HELP statement as a row of the statement registry.
extern const std::span<const stmtrow> consolestatements;

// The HELP statement (symbol 0: the subject is read from the statement: a
// quoted string, a name, or nothing for "top"), and TYPE of a built-in
// (symbol: the built-in, whose name is looked up).
void helpop(int16_t symbol);
// Browses the help file from the topic name (null: "top") until the user
// leaves. Nothing is written to the log meanwhile.
void inithelp(const char *name);

}  // namespace tavo
