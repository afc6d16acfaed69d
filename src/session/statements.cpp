// The workspace statements: TYPE and PRINT, DELETE, SAVE, USE, EDIT and
// CLEAR, and TO, the clause that FIT and the graph statements share, handed
// to the statement processor through its registry.
#include "session/statements.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "console/children.h"
#include "console/commands/edit.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/pending.h"
#include "session/funedit.h"
#include "session/typeout.h"
#include "session/wsfile.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/tokens.h"
#include "graphs/views/graphs.h"
#include "lang/process.h"
#include "models/stmt/fitstmt.h"

extern char **environ;

namespace tavo {

namespace {

int16_t topoperand() { return polindex >= 0 ? polstack[polindex] : 0; }

// The text an operand names a file by: a string's text, else its name.
std::string nameorstring(int16_t s) {
    if (s > 0 && (symtab[s].type == STRING || symtab[s].type == TEMPSTRING))
        return symtab[s].val.ptr ? static_cast<const char *>(symtab[s].val.ptr) : "";
    return symtab[s].name;
}

std::string joinedpath(const std::string &name, const char *ext) {
    std::unique_ptr<char, decltype(&xfree)> p(buildfilename(name.c_str(), filedirstr, ext), &xfree);
    return p.get();
}

// Hands a file to the print spooler (lpr), started without a shell, the
// file's name never read as an option (PRINT FILE "-P" ran lpr -P) and, in
// a batch run, without the job's input (it took the job's next line).
bool spoolfile(const std::string &path) {
    childio io;
    std::string prog = "lpr", arg = pathargument(path);
    char *argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "lpr", io.actions(), io.attributes(), argv, environ) != 0) return false;
    int status;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// TYPE and PRINT.
void typecase() {
    if (opsym == TPRINT && filedirsw == 1) {
        if (polindex > 0) error("may not PRINT more than one file at a time");
        std::string path = joinedpath(nameorstring(topoperand()), nullptr);
        filedirsw = 0;
        ourprint(spoolfile(path) ? "file printed: %s\n" : "file not printed: %s\n", path.c_str());
        freet(pop());
        *nargs = 1;
        return;
    }
    if (opsym == TPRINT) {
        std::string name = winidx > 0 ? operandfilename(winidx, "PRINT: IN") : "tavo";
        std::string path = (name == "PRN" || name == "COM1:" || name == "COM2:") ? name : joinedpath(name, "lst");
        int16_t app = symtabfind("APPENDSW");
        bool append = app > 0 && symtab[app].val.rval != 0.0;
        openlisting(path.c_str(), append);
    }
    for (int16_t i = 0; i <= polindex; ++i) typeout(polstack[i]);
    // a listing that could not be written says so (PRINT into /dev/full
    // answered nothing, as if the listing were there)
    std::string failed = closelisting();
    endredirection();
    if (!failed.empty()) error("%s", failed.c_str());
    for (int16_t i = 0; i <= polindex; ++i) freet(polstack[i]);
    filedirsw = 0;
    polindex = -1;
    *nargs = 1;
}

void deletecase() {
    if (filedirsw == 1) {
        if (polindex > 0) error("may not DELETE more one than file at a time");
        int16_t s = topoperand();
        std::string name = symtab[s].type == TEMPSTRING ? nameorstring(s) : symtab[s].name;
        std::string path = joinedpath(name, nullptr);
        filedirsw = 0;
        ourprint(std::remove(path.c_str()) == 0 ? "files deleted: %s\n" : "files not deleted: %s\n", path.c_str());
        freet(pop());
        return;
    }
    bool graphs = false;
    while (polindex >= 0) {
        int16_t s = pop();
        int16_t t = symtab[s].type;
        if (t == WINDOW || t == CURVE || t == TITLE || t == SURFACE) graphs = true;
        deleteentry(s);
    }
    if (graphs) view(-1);
}

void clearall() {
    for (int s = 1; s < SYMTABSIZE; ++s) {
        symentry &e = symtab[s];
        if (e.name[0] == 0 || e.name[0] == '@' || istemp(int16_t(s))) continue;
        if (e.type == UNKNOWN) {
            markdeleted(int16_t(s));
        } else if (e.type > 0 && e.type != CONSTANT && e.type != OPERATOR) {
            deleteentry(int16_t(s));
            if (e.type == UNKNOWN) markdeleted(int16_t(s));
        }
    }
    if (viewsw) unview(-3);
}

void savecase() { disksave(opsym); }

void usecase() {
    winidx = pop();
    diskuse(opsym, filedirstr, 0);
    freet(winidx);
}

// EDIT FILE of a file, or EDIT of a workspace object.
void editcase() {
    if (polindex > 0) error("only one object may be edited");
    int16_t s = polindex == 0 ? pop() : 0;
    if (filedirsw == 1) {
        filedirsw = 0;
        fileedit(s);
        freet(s);
    } else {
        funedit(s);
    }
}

// TO: the clause of FIT, or a limit pair of LIMITS, FRAME and IMAGE.
void tocase() {
    if (opstack[1] == TFIT) {
        toop();
        return;
    }
    if (opstack[1] == TLIMITS || opstack[1] == TFRAME || opstack[1] == TIMAGE) {
        int16_t top = polindex >= 0 ? polstack[polindex] : 0, second = polindex >= 1 ? polstack[polindex - 1] : 0;
        grafto(top, second);
        return;
    }
    error("no TO clause with this operator");
}

constexpr stmtrow rows[] = {
    {PTYPE, "TYPE", typecase},  // and PRINT
    {PDELETE, "DELETE", deletecase},
    {PSAVE, "SAVE", savecase},  // and SAVEALL, RESAVE, RESAVEALL
    {PEDIT, "EDIT", editcase},
    {PUSE, "USE", usecase},
    {PCLEAR, "CLEAR", clearall},
    {PTO, "TO", tocase},
};

}  // namespace

const std::span<const stmtrow> sessionstatements = rows;

}  // namespace tavo
