// Command loop and recovery: start-up, the command-line arguments, the
// start-up files, and one statement after another with recovery on abandon.
#include "session/cmdloop.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "console/lineio.h"
#include "core/exitsig.h"
#include "core/fptrap.h"
#include "core/memory.h"
#include "core/nodes.h"
#include "core/odestate.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/pending.h"
#include "session/startup.h"
#include "session/wsfile.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "graphs/views/graphs.h"
#include "graphs/views/wread.h"
#include "lang/control.h"
#include "lang/instream.h"
#include "lang/parser.h"
#include "lang/tokenizer.h"
#include "lang/treeval.h"
#include "models/stmt/fitstmt.h"
#include "models/stmt/odeprep.h"

namespace tavo {

// The state an abandoned statement leaves behind, whatever stream it came from.
static void clearstatement() {
    gextendsw = 0;
    enginekeysw = 0;
    submatrixcnt = 0;
    fctsw = 0;
    filedirsw = 0;
    resetfitclauses();
    endredirection();
    freealltemps();
    if (gcsw) {
        gcollect();
        gcsw = 0;
    }
}

// A definition that USE read from a file and that is refused as it runs ends
// alone: the file's other definitions, queued below it, and what follows the
// USE still run. They were all dropped with it, and the file's other
// functions lost.
static void recoverdefinition() {
    int16_t s = usedef;
    restoreboundvars();
    odeabandon();
    popinstream();
    clearstatement();
    ourprint("USE: the definition of %s read from the file is refused: %s is left as it was\n", symtab[s].name,
             symtab[s].name);
}

void recover() {
    // a PLOT in progress closes its device, reopens the screen and removes
    // the unfinished file
    plotdone(1);
    saveabandoned();
    wreadabandon();
    restoreboundvars();
    odeabandon();
    while (cinstream) popinstream();
    forvar = -1;
    clearstatement();
    emptyline();
    // a terminal line longer than the line buffer is served in pieces: the
    // pieces not yet read belong to the abandoned statement (they once ran
    // as a statement of their own)
    ourdropline();
}

void resetstatement() {
    resetparser();
    for (int k = 1; k <= submatrixcnt; ++k) {
        int16_t s = submatrixindices[k];
        if (symtab[s].type == SUBMATRIX && symtab[s].link < 0) freenode(int16_t(-symtab[s].link));
        markdeleted(s);
        symtab[s].type = EMPTY;
        symtab[s].link = 0;
    }
    submatrixcnt = 0;
    if (gcsw) {
        gcollect();
        gcsw = 0;
    }
    resetclauses();
    assignsw = 0;
    pbtoknum = -1;
    fctsw = 0;
    stopsw = 0;
    rptstate = 0;
    resetfitclauses();
    zeroerrcts();
    nflterrs = budgetsetting(mathexswx);
    casemixedsw = int16setting(caseswx);
    prompt = "* ";
}

// Writes the statement's part of the log as the statement ends (one write a
// statement, none while it runs), so that the log holds every finished
// statement however the program ends later: a kill, the quit key, a closed
// terminal (it was written only at an orderly exit;
// Terminal.TheLogHoldsEachFinishedStatement).
static void logstatement() { flushlog(); }

// True when the file can be read under the name given.
static bool readable(const char *name) { return access(name, R_OK) == 0; }

// Queues a start-up do-file whose name is entered in the symbol table.
static void queuenamed(const char *name, bool announce) {
    int16_t s = symtabenter(name);
    doop(s, nullptr);
    if (announce) ourprint("* do %s\n", name);
    markdeleted(s);
    symtab[s].type = UNKNOWN;
}

// A do-file named on the command line that cannot be read gets the DO
// statement's error from doop (the start-up files after it are then skipped),
// not silence: a batch run must tell that its job never ran.
static void queuestartupfiles(const std::string &dofile, bool named, bool noargs) {
    if (named || readable(dofile.c_str())) queuenamed(dofile.c_str(), true);
    if (readable("tavoinit.do")) queuenamed("tavoinit.do", false);
    // .tavorc is read from HOME only when the way back here is known
    std::string cwd = currentdir();
    const char *home = std::getenv("HOME");
    if (cwd != "." && home && chdir(home) == 0) {
        if (readable(".tavorc")) queuenamed(".tavorc", false);
        if (chdir(cwd.c_str()) != 0) error("cannot return to the directory %s", cwd.c_str());
    }
    if (noargs) {
        std::unique_ptr<char, decltype(&xfree)> spath(buildfilename("startup.do", tavopath, nullptr), &xfree);
        if (readable(spath.get())) {
            int16_t t = putstring(0, 0, newcopystr(spath.get()));
            doop(t, nullptr);
        }
    }
}

void tavomain(int argc, char **argv) {
    prompt = "* ";
    tavobegin(argv);
    std::string dofile = "_";
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') {
            if (displayidx > 0 && symtab[displayidx].type == STRING) {
                xfree(symtab[displayidx].val.ptr);
                symtab[displayidx].val.ptr = newcopystr(argv[i] + 1);
            }
        }
    }
    if (argc > 1 && argv[argc - 1][0] != '-') {
        dofile = argv[argc - 1];
        named = true;
        size_t n = dofile.size();
        bool hasext = n >= 3 && (dofile.compare(n - 3, 3, ".do") == 0 || dofile.compare(n - 3, 3, ".DO") == 0);
        if (!hasext) dofile += ".do";
    }
    environment = true;
    bool first = true;
    for (;;) {
        try {
            if (first) {
                first = false;
                emptyline();
                queuestartupfiles(dofile, named, argc == 1);
            }
            for (;;) {
                // a signal that came while the last statement ran, past its
                // safe points, is acted on before the next one is read; a
                // do-file's queued statements are cut short by it
                stmtrunning = cinstream != nullptr;
                tavopoll();
                resetstatement();
                polishparser();
                logstatement();
            }
        } catch (const abandonstmt &a) {
            if (a.code == -1 || a.code == 6) batchstatus = BATCHFAILED;
            if (a.code == -2) emptyline();
            if (a.code == 6) {
                consoleprint("Command in progress aborted.\n");
                consoleprint("Safest Action: type EXIT, then restart TAVO.\n");
                consoleprint("Riskier but often worthwhile: Save");
                consoleprint(" your data objects (SAVE IN MYFILE),\n");
                consoleprint("then EXIT, restart TAVO, and restore");
                consoleprint(" the objects (USE MYFILE).\n");
            } else if (a.code != -1 && a.code != -2) {
                consoleprint("Unknown setjmp case!!");
                ourexit(-1);
            }
            if (a.code == -1 && usedef > 0 && cinstream) recoverdefinition();
            else recover();
            logstatement();
        } catch (const std::bad_alloc &) {
            batchstatus = BATCHFAILED;
            endredirection();
            ourprint("##Error: allocator failed: out of memory\n");
            recover();
            logstatement();
        }
    }
}

}  // namespace tavo
