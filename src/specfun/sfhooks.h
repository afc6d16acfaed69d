// The two services that the special functions need from the layers above
// them: evaluating a function of the language, and polling the keyboard.
#pragma once
#include <cstdint>

namespace tavo {

// Evaluates the language function whose symbol index is f (a user function
// or a scalar built-in) at x; errors inside it abandon the statement.
// Installed by the language layer.
using funcevalfn = double (*)(int16_t f, double x);
extern funcevalfn funcevalhook;  // set at start-up by the language layer; read by funceval
double funceval(int16_t f, double x);

// Safe point of a long loop: a pending interrupt or Q abandons the
// statement. Installed by the language layer; without it, nothing happens.
using sfpollfn = void (*)(const char *name);
extern sfpollfn sfpollhook;  // set at start-up by the language layer; read by sfpoll
void sfpoll(const char *name);

}  // namespace tavo
