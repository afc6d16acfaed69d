// Exit and signal flags: ourexit and the poll that turns the flags that the
// signal handlers set into the interrupt dialogue or the exit.
#include "core/exitsig.h"

#include <cstdlib>

#include "core/hooks.h"

namespace tavo {

volatile sig_atomic_t sigint_pending = 0;   // SIGINT seen, dialogue not yet held
volatile sig_atomic_t sigterm_pending = 0;  // SIGTERM seen
FILE *suspendedlog = nullptr;               // set and cleared by the help browser
int batchstatus = 0;                        // set by the command loop, read at the end of batch input

void ourexit(int status) {
    shutdownhook(status);
    std::exit(status);
}

void tavopoll() {
    if (sigterm_pending) {
        sigterm_pending = 0;
        ourexit(0);
    }
    if (sigint_pending) interrupthook();
}

}  // namespace tavo
