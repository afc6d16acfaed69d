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
// A fresh workspace from the program's data files, in a scratch folder
// emptied of what the last input wrote (write the file under test after).
// When guarded, the names that would reach outside the scratch folder or
// wait for a person are removed, and PLOT refuses a file name with a path
// (the statement target; the file targets run fixed statements).
void freshworkspace(bool guarded);
// Runs the lines of text (separated by line ends; ";" may separate
// statements within one) as the command loop runs typed lines: an error
// abandons the rest of its line. An interrupt comes after INPUTBUDGETMS
// milliseconds and abandons the rest of the input.
void runstatements(const std::string &text);
// The statement that types every object of the workspace that a name
// holds (settings and objects read from a file alike).
std::string typeeverything();
// Writes bytes to a file of the scratch folder.
void writefile(const char *name, const uint8_t *data, size_t size);

}  // namespace tavofuzz
