// Start-up collection: the one place that names every subsystem's tables. A
// new subsystem adds its built-in tables to subsystems[], its object types to
// registerobjtypes, its statement rows to registerstatements, and its hooks
// below.
#include "core/session/registries.h"

#include "console/commands/help.h"
#include "core/builtins.h"
#include "core/hooks.h"
#include "core/session/builtins.h"
#include "core/session/signals.h"
#include "core/session/statements.h"
#include "graphs/recordio.h"
#include "graphs/views/graphs.h"
#include "lang/control.h"
#include "lang/dispatch.h"
#include "lang/instream.h"
#include "lang/statements.h"
#include "linalg/builtins.h"
#include "models/consetio.h"

namespace tavo {

static const builtintables *const subsystems[] = {
    &corebuiltins,
    &langbuiltins,
    &linalgbuiltins,
    &sessionbuiltins,
};

std::span<const builtintables *const> builtinsubsystems() { return subsystems; }

void installregistries() {
    clearbuiltins();
    for (const builtintables *t : subsystems) registerbuiltins(*t);

    clearobjtypes();
    registerobjtypes(graphobjtypes);
    registerobjtypes(modelobjtypes);

    clearstatements();
    registerstatements(sessionstatements);
    registerstatements(consolestatements);
    registerstatements(clausestatements);

    opkernels = linalgkernels;

    defaulthooks();
    shutdownhook = orderlyshutdown;
    interrupthook = interruptdialogue;
    keyqhook = keyqpressed;
    pointvalueshook = pointvalues;
    displayhook = getdisplay;
}

}  // namespace tavo
