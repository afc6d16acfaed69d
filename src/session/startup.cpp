// Start-up: the program's folder, the workspace and its constants, TOKEN.FIL,
// signals, the log files, INIT.SAV, the display and the banner.
#include "session/startup.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "core/exitsig.h"
#include "core/format.h"
#include "core/fptrap.h"
#include "core/hooks.h"
#include "core/memory.h"
#include "core/nodes.h"
#include "core/odestate.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/pending.h"
#include "session/registries.h"
#include "session/signals.h"
#include "session/tokenfile.h"
#include "session/typeout.h"
#include "session/wsfile.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "console/commands/edit.h"
#include "lang/control.h"
#include "lang/instream.h"
#include "lang/parser.h"

namespace tavo {

std::string currentdir() {
    std::string d(256, '\0');
    while (!getcwd(d.data(), d.size())) {
        if (errno != ERANGE) return ".";
        d.resize(d.size() * 2);
    }
    d.resize(std::strlen(d.c_str()));
    return d;
}

char *findtavopath(const char *argv0) {
    std::string path;
    if (argv0[0] == '/') {
        path = argv0;
    } else if (std::strchr(argv0, '/')) {
        if (std::strcmp(argv0, "./tavo") == 0) path = currentdir() + "/";
        else path = currentdir() + "/" + argv0;
    } else {
        std::string list = ".";
        const char *env = std::getenv("PATH");
        if (env) list += std::string(":") + env;
        size_t pos = 0;
        bool found = false;
        for (;;) {
            size_t colon = list.find(':', pos);
            std::string entry = list.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos);
            std::string cand = entry;
            if (cand.empty() || cand.back() != '/') cand += '/';
            cand += argv0;
            struct stat st;
            if (stat(cand.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && (st.st_mode & S_IXUSR)) {
                path = cand[0] == '.' ? currentdir() + "/" : cand;
                found = true;
                break;
            }
            if (colon == std::string::npos) break;
            pos = colon + 1;
        }
        if (!found) return nullptr;
    }
    // the data files lie beside the program itself: started through a
    // symbolic link (~/bin/tavo), the link's folder held no TOKEN.FIL
    // (Startup.ThroughASymbolicLink)
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    if (real && path.back() != '/') path = real.get();
    size_t slash = path.rfind('/');
    path.resize(slash + 1);
    return newcopystr(path.c_str());
}

// Enters a "#" constant while the definition switch is on.
static int16_t sharedconst(double x) {
    int16_t s = storeconst(x);
    symtab[s].type = CONSTANT;
    return s;
}

static void enterstring(const char *name, const char *text) {
    int16_t s = symtabenter(name);
    symtab[s].type = STRING;
    symtab[s].val.ptr = newcopystr(text);
}

static int16_t lookup(const char *name) { return symtabfind(name); }

// Moves tavo.log to tavo0.log and the older generations one further, but only
// when tavo.log exists.
static void rotatelogs() {
    if (access("tavo.log", F_OK) != 0) return;
    std::remove("tavo2.log");
    std::rename("tavo1.log", "tavo2.log");
    std::rename("tavo0.log", "tavo1.log");
    std::rename("tavo.log", "tavo0.log");
}

static const char *const protectednames[] = {
    "DISASTERSW", "ECHODO",  "ERRFAC",   "FITNORM", "DGRADSW",  "JACSW",   "LINEARSW", "LSQRPT",  "MANDSW",
    "MAXITER",    "METHOD",  "MFORMAT",  "NFORMAT", "ODERPT",   "PLOTDEV", "SCREENCOLOR", "SYMDSW", "TOLSOS",
    "FILEDIR",    "DISPLAY", "CUTOFF",   "LINELEN", "VIEWX0",   "VIEWX1",  "VIEWY0",   "VIEWY1",  "PSLINEW",
    "OUTCOLOR",   "INCOLOR", "RESIDSW",  "DOFILEDIR", "EGAC",   "EGAM",    "VGAC",     "VGAM",    "PSL",
    "PSCL",       "LJ2L",    "XDEV",     "DPS",     "RPS",      "NULLM",   "STATPSW",  "NAMESW",  "DOSTEP",
    "APPENDSW",   "WARNSW",  "ODESTR",   "ROUNDSW", "FLATNESS", "MATHEX",  "CASESW",   "TAVOPATH"};


// A cleared symbol table. Every page of it is written at start-up (the names
// of the token table hash all over it): in a mapping of its own one huge page
// backs it in a single fault where the system gives them, and otherwise its
// pages are asked of the system in one call (where the system takes that
// advice) rather than faulted in one at a time, which took twice as long.
static symentry *newsymtab() {
    constexpr size_t bytes = SYMTABSIZE * sizeof(symentry);
    if (auto *t = static_cast<symentry *>(xallocpages(bytes))) {
        madvise(t, bytes, MADV_POPULATE_WRITE);
        return t;
    }
    return static_cast<symentry *>(xalloc(SYMTABSIZE, sizeof(symentry)));
}

// Allocates the workspace, loads the token table, enters the shared
// constants and named objects (start-up steps 2 to 8).
static void buildworkspace() {
    installregistries();
    forgetedits();
    resetsettingindices();
    resetodestate();
    resetcurveformat();
    symtab = newsymtab();
    initnodepool();
    fxlist = alloci(200);
    initinstreams();

    symtabinit();

    echodox = lookup("ECHODO");
    dostepx = lookup("DOSTEP");
    echodofilesw = int16setting(echodox);
    dostepsw = int16setting(dostepx);
    incolorx = lookup("INCOLOR");
    outcolorx = lookup("OUTCOLOR");
    incolor = 15;
    outcolor = 14;
    roundswx = lookup("ROUNDSW");
    mathexswx = lookup("MATHEX");
    caseswx = lookup("CASESW");
    topx = lookup("TOP");
    leftx = lookup("LEFT");
    rightx = lookup("RIGHT");
    bottomx = lookup("BOTTOM");

    fctsw = 1;
    zerox = sharedconst(0);
    onex = sharedconst(1);
    monex = sharedconst(-1);
    twox = sharedconst(2);
    greateronex = sharedconst(1.01);
    epsilonx = sharedconst(1e-5);
    almostonex = sharedconst(0.99);
    twoepsx = sharedconst(2e-5);
    point01x = sharedconst(0.01);
    point02x = sharedconst(0.02);
    pidiv180x = sharedconst(0.01745329252);
    log10ex = sharedconst(0.434294481903);
    log2ex = sharedconst(0.6931471805599453);
    twodivsqrtpix = sharedconst(1.1283791670955126);
    onedivsqrt2pix = sharedconst(0.398942280401432);
    limitx = sharedconst(8);
    infx = sharedconst(300);
    fctsw = 0;

    enterstring("MACD", "MACD");
    enterstring("PSL", "PSL");
    enterstring("PSCL", "PSCL");
    enterstring("LJ2L", "LJ2L");
    enterstring("TAVOPATH", tavopath);
    int16_t nullm = symtabenter("NULLM");
    symtab[nullm].type = MATRIX;
    symtab[nullm].val.ptr = allocharray(0, 0);
    outfilename = nullptr;
}

// True when the entry holds a number (INIT.SAV may give a name any type).
static bool isnumber(int16_t s) { return symtab[s].type == SCALAR || symtab[s].type == CONSTANT; }

// Overwrites a machine constant that INIT.SAV provides. An INIT.SAV that
// stores it as another kind of object (a string) has that object deleted
// first: writing the number over its pointer lost the text.
static void setmachineconstant(const char *name, double v) {
    int16_t s = lookup(name);
    if (s < 1) return;
    if (!isnumber(s)) {
        if (symtab[s].type != UNKNOWN) deleteentry(s);
        s = symtabenter(name);
        symtab[s].type = SCALAR;
    }
    symtab[s].val.rval = v;
}

// Loads INIT.SAV and takes the settings from it (start-up steps 15 to 18).
static void loadinitialworkspace() {
    curvenum = 0;
    submatrixcnt = 0;
    filedirsw = 0;
    gcsw = 0;
    forbody = nullptr;
    nformatx = symtabenter("NFORMAT");
    mformatx = symtabenter("MFORMAT");
    enterstring("ODESTR", "");
    enterstring("DOFILEDIR", "");

    int16_t initidx = symtabenter("INIT.SAV");
    winidx = initidx;
    diskuse(TUSEOVER, tavopath, 1);
    markdeleted(initidx);
    symtab[initidx].type = UNKNOWN;
    winidx = 0;

    filedirx = lookup("FILEDIR");
    if (filedirx < 1 || symtab[filedirx].type != STRING) {
        ourprint("INIT.SAV missing!\n");
        ourexit(3);
    }
    setfiledirstr(static_cast<const char *>(symtab[filedirx].val.ptr));
    plotdevidx = lookup("PLOTDEV");
    displayidx = lookup("DISPLAY");
    setmachineconstant("MAXPOS", MAXPOSV);
    setmachineconstant("MAXNEG", -MAXPOSV);
    setmachineconstant("MACHEPS", 2.220446049250313e-16);
    constexpr int nprot = int(sizeof protectednames / sizeof protectednames[0]);
    cvidx = alloci(nprot);
    cvidx[0] = nprot;
    for (int k = 0; k < nprot; ++k) cvidx[k + 1] = lookup(protectednames[k]);
    int16_t s = lookup("SXINCHES");
    if (s > 0) {
        if (isnumber(s)) sxinches = symtab[s].val.rval;
        deleteentry(s);
    }
    s = lookup("SYINCHES");
    if (s > 0) {
        if (isnumber(s)) syinches = symtab[s].val.rval;
        deleteentry(s);
    }
}

void freeworkspace() {
    if (!symtab) return;
    while (cinstream) popinstream();
    for (int i = 0; i < SYMTABSIZE; ++i)
        if (symtab[i].name[0] != 0) freevalue(symtab[i]);
    xfree(symtab);
    symtab = nullptr;
    xfree(trinodes);
    trinodes = nullptr;
    for (void *p : {static_cast<void *>(fxlist), static_cast<void *>(cvidx), static_cast<void *>(tavopath),
                    static_cast<void *>(cmdline), static_cast<void *>(cmdcopy), static_cast<void *>(prevcmd),
                    static_cast<void *>(forbody), static_cast<void *>(rowtokval), static_cast<void *>(coltokval),
                    static_cast<void *>(opswitch)})
        xfree(p);
    tavopath = cmdline = cmdcopy = prevcmd = forbody = nullptr;
    fxlist = cvidx = rowtokval = coltokval = opswitch = nullptr;
}

void initworkspace(const char *folder) {
    freeworkspace();
    tavopath = newcopystr(folder);
    buildworkspace();
    loadinitialworkspace();
}

void tavobegin(char **argv) {
    memoryinit();
    tavopath = findtavopath(argv[0]);
    if (!tavopath) error("Cannot find directory path for tavo!");
    buildworkspace();

    installsignals();
    mathset(int16setting(roundswx));
    // No file the program creates gets execute permission; the user's own
    // mask is kept beside it (it was replaced, so that every file was
    // writable by every user under a mask of 022; Startup.FilesKeepTheUsersMask).
    umask(umask(0111) | 0111);
    rotatelogs();
    logfile = std::fopen("tavo.log", "w+");
    if (!logfile) {
        consoleprint("Cannot open log file...  Exiting.\n");
        ourexit(1);
    }
    backstoplog(fileno(logfile));
    startuphook();

    loadinitialworkspace();

    const char *disp = (displayidx > 0 && symtab[displayidx].type == STRING)
                           ? static_cast<const char *>(symtab[displayidx].val.ptr)
                           : nullptr;
    maxcoloridx = displayhook(disp, 0, 1);
    if (incolorx > 0) incolor = convertc(symtab[incolorx].val.rval);
    if (outcolorx > 0) outcolor = convertc(symtab[outcolorx].val.rval);

    // The banner goes out in one piece: line by line it was a write to the
    // terminal (or the pipe) for each of its lines.
    std::time_t now = std::time(nullptr);
    timeval = int32_t(now);
    char cbuf[32];
    std::strncpy(cbuf, std::ctime(&now), sizeof cbuf - 1);
    cbuf[24] = 0;
    std::string banner = "   TAVO Mathematical Modeling System, Revision: October 19, 2009\n";
    banner += std::string("   Executing file: ") + tavopath + "tavo\n";
    banner += "   An interactive laboratory for mathematical modelling\n";
    banner += "   Linux edition: terminal graphics windows, EPS and LaserJet plots\n\n";
    banner += std::string(cbuf) + "\n";
    banner += "Your current working directory is: " + currentdir() + "/\n";
    banner += "Use FILEDIR to reach any other directory.\n";
    banner += std::string("'") + prompt + "' is the command prompt\n\n";
    ourprint("%s", banner.c_str());
}

void symtabprint(int16_t s) {
    if (s < 1 || s >= SYMTABSIZE) {
        ourprint("symtabprint: not a symtab[] idx: %hd\n", s);
        return;
    }
    symentry &e = symtab[s];
    ourprint("symtabprint: idx: %hd, type: %hd", s, e.type);
    if (e.type == 0) {
        ourprint(" (EMPTY)\n");
    } else if (e.type < 0) {
        ourprint(" (BUILTIN FUNCTION), name: <%s>\n", e.name);
    } else {
        switch (e.type) {
            case UNKNOWN: ourprint(" (UNKNOWN), name <%s>\n", e.name); break;
            case CONSTANT: ourprint(" (CONST), val.rval: %lf\n", e.val.rval); break;
            case OPERATOR: ourprint(" (OPERATOR), name: <%s>\n", e.name); break;
            case SCALAR: ourprint(" (SCALAR), name: <%s>, val.rval: %lf\n", e.name, e.val.rval); break;
            case SUBMATRIX: {
                const trinode &t = trinodes[-e.link];
                ourprint(" (SUBMTX): opcode: %hd, l: %hd, r: %hd\n", t.op, t.left, t.right);
                auto leading = [](int16_t x) -> long {
                    if (x >= 0 || symtab[-x].type != MATRIX) return 0;
                    return static_cast<harray *>(symtab[-x].val.ptr)->rows;
                };
                ourprint("name: %s, rows: %ld, cols: %ld\n", symtab[-t.op].name, leading(t.left), leading(t.right));
                break;
            }
            case FUNCTION: ourprint(" (USER FUNCTION), name: %s\n", e.name); typeout(s); break;
            case MATRIX: ourprint(" (MATRIX), name: <%s>, ptr: %lx\n", e.name, (unsigned long)(uintptr_t)e.val.ptr); typeout(s); break;
            case INITIAL: ourprint(" (INITIAL), name: %s\n", e.name); typeout(s); break;
            case STRING:
            case TEMPSTRING: ourprint(" (STRINGTYPE), val.ptr: %lx\n", (unsigned long)(uintptr_t)e.val.ptr); typeout(s); break;
            case WINDOW: ourprint(" (WINDOW), val.ptr: %lx\n", (unsigned long)(uintptr_t)e.val.ptr); ourprint("index: %hd\n", e.link); typeout(s); break;
            case CURVE: ourprint(" (CURVE), val.ptr: %lx\n", (unsigned long)(uintptr_t)e.val.ptr); typeout(s); break;
            case TITLE: ourprint(" (TITLE), val.ptr: %lx\n", (unsigned long)(uintptr_t)e.val.ptr); typeout(s); break;
            case CONSET: ourprint(" (CONSET), val.ptr: %lx\n", (unsigned long)(uintptr_t)e.val.ptr); typeout(s); break;
            default: ourprint(" (OTHERTYPE)\n"); break;
        }
    }
}

}  // namespace tavo
