// Hooks: the defaults of the upward calls, until the start-up installs them.
#include "core/hooks.h"

#include "core/output.h"

namespace tavo {

static void noshutdown(int) {}
static void nointerrupt() {}
static bool nokeyq() { return false; }
static int16_t nopointvalues(const int16_t *, int, int16_t) { error("function values at points are not available"); }
static int16_t nodisplay(const char *, int16_t, int16_t) { return -1; }
static double noodedelay(double, int16_t) { error("delayed values need an ODE system in use"); }

void (*shutdownhook)(int) = noshutdown;       // set by the start-up
void (*interrupthook)() = nointerrupt;        // set by the start-up
bool (*keyqhook)() = nokeyq;                  // set by the start-up
int16_t (*pointvalueshook)(const int16_t *, int, int16_t) = nopointvalues;  // set by the start-up
int16_t (*displayhook)(const char *, int16_t, int16_t) = nodisplay;         // set by the start-up
double (*odedelayhook)(double, int16_t) = noodedelay;  // set by the ODE engine

void defaulthooks() {
    shutdownhook = noshutdown;
    interrupthook = nointerrupt;
    keyqhook = nokeyq;
    pointvalueshook = nopointvalues;
    displayhook = nodisplay;
    odedelayhook = noodedelay;
}

}  // namespace tavo
