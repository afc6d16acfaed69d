// Hooks: the defaults of the upward calls, until the start-up installs them.
#include "core/hooks.h"

#include "core/output.h"
#include "core/symtab.h"

namespace tavo {

static void noshutdown(int) {}
static void nointerrupt() {}
static bool nokeyq() { return false; }
static int16_t nopointvalues(const int16_t *, int, int16_t) { error("function values at points are not available"); }
static int16_t nodisplay(const char *, int16_t, int16_t) { return -1; }
static double noodedelay(double, int16_t) { error("delayed values need an ODE system in use"); }
static void noresize(int16_t, int16_t) {}
static void nounview() {}
static int nodiskuse(int16_t, const char *, int) { return 0; }
static double notreeval(int16_t) { error("expressions cannot be evaluated here"); }
static harray *noodepoints(const int16_t *, int, int16_t, int32_t *) { return nullptr; }
static int16_t noderiv(int16_t, int16_t f, int16_t x) {
    error("derivative of %s wrt %s cannot be computed\n", symtab[f].name, symtab[x].name);
}

void (*shutdownhook)(int) = noshutdown;       // set by the start-up
void (*interrupthook)() = nointerrupt;        // set by the start-up
bool (*keyqhook)() = nokeyq;                  // set by the start-up
int16_t (*pointvalueshook)(const int16_t *, int, int16_t) = nopointvalues;  // set by the start-up
int16_t (*displayhook)(const char *, int16_t, int16_t) = nodisplay;         // set by the start-up
double (*odedelayhook)(double, int16_t) = noodedelay;  // set by the start-up (ODE code)
double (*treevalhook)(int16_t) = notreeval;               // set by the start-up (language)
harray *(*odepointshook)(const int16_t *, int, int16_t, int32_t *) = noodepoints;  // set by the start-up (ODE code)
int16_t (*derivhook)(int16_t, int16_t, int16_t) = noderiv;  // set by the symbolic differentiator
void (*resizehook)(int16_t, int16_t) = noresize;  // set by the start-up from graphs/views
void (*unviewhook)() = nounview;                  // set by the start-up from graphs/views
int (*diskusehook)(int16_t, const char *, int) = nodiskuse;     // set by the start-up

void defaulthooks() {
    shutdownhook = noshutdown;
    interrupthook = nointerrupt;
    keyqhook = nokeyq;
    pointvalueshook = nopointvalues;
    displayhook = nodisplay;
    odedelayhook = noodedelay;
    treevalhook = notreeval;
    odepointshook = noodepoints;
    derivhook = noderiv;
    resizehook = noresize;
    unviewhook = nounview;
    diskusehook = nodiskuse;
}

}  // namespace tavo
