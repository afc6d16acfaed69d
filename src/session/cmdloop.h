// Command loop and recovery: main's loop over statements, the queueing of the
// start-up files, and the recovery after an abandoned statement.
#pragma once

namespace tavo {

[[noreturn]] void tavomain(int argc, char **argv);
// Recovery after an abandoned statement: pops every input stream, releases
// every temporary, collects nodes and empties the line.
void recover();
// Per-statement reset before the parser reads the next statement.
void resetstatement();

}  // namespace tavo
