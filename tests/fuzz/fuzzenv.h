// The fuzz targets' shared harness: a workspace built afresh for each input in
// a scratch folder, statements run and abandoned as the command loop does,
// and a time budget per input that interrupts through the program's own safe
// points.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace tavofuzz {

// Once per process: a scratch folder as working folder and HOME, standard
// output to /dev/null, standard input a file of line ends, and the hooks that
// keep a statement inside the process (an exit abandons it instead).
void setup();
// A fresh workspace from the program's data files. When guarded, the names
// that would reach outside the scratch folder or wait for a person are
// removed (the statement target; the file targets run fixed statements).
void freshworkspace(bool guarded);
// Runs the statements of text (one line; ";" may separate statements) as the
// command loop would, each abandonment caught and recovered from; an
// interrupt comes after INPUTBUDGETMS milliseconds.
void runstatements(const std::string &text);
// The statement that types every object of the workspace that a name
// holds (settings and objects read from a file alike).
std::string typeeverything();
// Writes bytes to a file of the scratch folder.
void writefile(const char *name, const uint8_t *data, size_t size);

}  // namespace tavofuzz
