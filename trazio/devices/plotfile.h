// The output file of the plot drivers (PostScript, LaserJet).
#pragma once
#include <cstdio>
#include <string>

namespace trazio {

// A write to the plot file failed: closes it (*f becomes null), removes it
// when it is a regular file (it would be truncated), and reports message
// with the system's reason (errno: "No space left on device", "File too
// large") as a library error.
[[noreturn]] void plotfilefailed(FILE **f, const std::string &name, const char *message);

}  // namespace trazio
