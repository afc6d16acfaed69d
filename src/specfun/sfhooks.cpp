// The hooks through which the special functions evaluate functions of the
// language and poll the keyboard; the language layer installs both.
#include "specfun/sfhooks.h"

#include "core/output.h"

namespace tavo {

funcevalfn funcevalhook = nullptr;
sfpollfn sfpollhook = nullptr;

double funceval(int16_t f, double x) {
    if (!funcevalhook) error("functions of the language cannot be evaluated here");
    return funcevalhook(f, x);
}

void sfpoll(const char *name) {
    if (sfpollhook) sfpollhook(name);
}

}  // namespace tavo
