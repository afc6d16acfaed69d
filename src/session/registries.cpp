// Start-up collection: the one place that names every subsystem's tables. A
// new subsystem adds its built-in tables to subsystems[], its object-type rows
// to objtypes[], its statement rows to statements[], and installs its hooks
// in installregistries; the graphics drivers are installed here too.
#include "session/registries.h"

#include "complex/builtins.h"
#include "console/builtins.h"
#include "console/commands/help.h"
#include "core/builtins.h"
#include "core/hooks.h"
#include "core/output.h"
#include "core/stacks.h"
#include "session/builtins.h"
#include "session/signals.h"
#include "session/statements.h"
#include "session/wsfile.h"
#include "geometry/builtins.h"
#include "graphs/recordio.h"
#include "graphs/views/graphs.h"
#include "graphs/views/view3d.h"
#include "lang/control.h"
#include "lang/dispatch.h"
#include "lang/instream.h"
#include "lang/statements.h"
#include "lang/treeval.h"
#include "linalg/builtins.h"
#include "models/consetio.h"
#include "models/stmt/builtins.h"
#include "models/stmt/fitstmt.h"
#include "models/stmt/odeprep.h"
#include "specfun/builtins.h"
#include "stats/colstat/builtins.h"
#include "stats/random/builtins.h"
#include "stats/distrib/builtins.h"
#include "stats/hyptest/builtins.h"
#include "stats/survival/builtins.h"
#include "stats/regress/builtins.h"
#include "symdiff/diff.h"
#include "trazio/devices/drivers.h"

namespace tavo {

// Pointers to the subsystems' own tables, which are not copied here. installregistries hands them
// to registerbuiltins one by one in this order, and builtinsubsystems exposes the same list, so
// one entry here serves both.
static const builtintables *const subsystems[] = {
    &corebuiltins,
    &consolebuiltins,
    &langbuiltins,
    &linalgbuiltins,
    &specfunbuiltins,
    &complexbuiltins,
    &distribbuiltins,
    &colstatbuiltins,
    &randombuiltins,
    &hyptestbuiltins,
    &survivalbuiltins,
    &regressbuiltins,
    &geometrybuiltins,
    &sessionbuiltins,
    &modelbuiltins,
    &graphbuiltins,
    &graph3dbuiltins,
};

static const std::span<const objtyperow> objtypes[] = {
    graphobjtypes,
    modelobjtypes,
};

// Each element is a span over one group's rows, so groups may differ in length; registerstatements
// is called once per group, from sessionstatements to fitstatements.
static const std::span<const stmtrow> statements[] = {
    sessionstatements,
    consolestatements,
    clausestatements,
    graphstatements,
    fitstatements,
};

// The three accessors return views of the static arrays above, not copies. The views stay valid
// for the whole run and can be read before installregistries has been called.
std::span<const builtintables *const> builtinsubsystems() { return subsystems; }
std::span<const std::span<const objtyperow>> objtypetables() { return objtypes; }
std::span<const std::span<const stmtrow>> statementtables() { return statements; }

// Fills the registries in three clear-then-register passes, then sets the operator kernels, the
// graphics drivers and the hooks. Clearing comes first in each pass because a clear after the loop
// would discard what was just registered.
void installregistries() {
    clearbuiltins();
    for (const builtintables *t : subsystems) registerbuiltins(*t);

    clearobjtypes();
    for (std::span<const objtyperow> t : objtypes) registerobjtypes(t);

    clearstatements();
    for (std::span<const stmtrow> t : statements) registerstatements(t);

    opkernels = linalgkernels;

    // the graphics library's drivers for their devices (screen, PostScript, LaserJet)
    trazio::installdriversJx();

    // Must come before the assignments below: defaults set after them would replace the handlers
    // installed here.
    defaulthooks();
    shutdownhook = orderlyshutdown;
    interrupthook = interruptdialogue;
    keyqhook = keyqpressed;
    pointvalueshook = pointvalues;
    displayhook = getdisplay;
    resizehook = resizescreenpix;
    // The hook takes no argument, so the lambda supplies the fixed -1 that unview needs.
    unviewhook = [] { unview(-1); };
    diskusehook = diskuse;
    // Adapts a three-argument hook to diff: the first argument is ignored, and f and x are passed
    // on in that order.
    derivhook = [](int16_t, int16_t f, int16_t x) { return diff(f, x); };
    odedelayhook = odedelay;
    odepointshook = odepoints;
    treevalhook = [](int16_t operand) {
        double v = value(operand, polindex);
        // matidx is tested only after value() has run, so that it reflects this operand. Nonzero
        // means a matrix result, which the hook's plain double cannot carry.
        if (matidx) error("illegal use of matrix in user function");
        return v;
    };
}

}  // namespace tavo
