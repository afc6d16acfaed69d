// Workspace files: USE with its clash question and rename-or-overwrite
// resolution, the listing of the names read, and the per-type bodies.
#include "core/wsfile.h"

#include <cstring>
#include <memory>
#include <string>

#include "console/alerts.h"
#include "core/format.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/startup.h"
#include "core/strarray.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/wsformat.h"
#include "graphs/graphs.h"
#include "lang/control.h"
#include "lang/instream.h"
#include "lang/parser.h"

namespace tavo {

// The file name given by a symbol: a string's text or the symbol's name.
static std::string objectfilename(int16_t s) {
    if (symtab[s].type == STRING || symtab[s].type == TEMPSTRING)
        return symtab[s].val.ptr ? static_cast<const char *>(symtab[s].val.ptr) : "";
    return symtab[s].name;
}

// Resolves a name read from a file to the entry that receives the object.
static int16_t resolvename(std::string name, int16_t &mode, bool &asked, bool silent) {
    for (;;) {
        int16_t s = symtabenter(name.c_str());
        if (symtab[s].type == UNKNOWN) return s;
        if (mode != TUSEOVER && !asked && !silent) {
            asked = true;
            int a = UIAlert("diskuse", "an object with an existing name is being used.", 'O', "overwrite", 'R',
                            "rename", 0, nullptr);
            if (a == 1) mode = TUSEOVER;
        }
        if (mode == TUSEOVER) {
            deleteentry(s);
            return symtabenter(name.c_str());
        }
        name += "A";
    }
}

// Stores a new value in an entry, releasing what it held before.
static void clearvalue(int16_t s) {
    symentry &e = symtab[s];
    switch (e.type) {
        case MATRIX:
            xxfarfree(e.val.ptr);
            break;
        case STRING:
            xfree(e.val.ptr);
            break;
        case STRINGMATRIX:
            StringArrayFree(static_cast<StringArray *>(e.val.ptr));
            break;
        default:
            break;
    }
    e.val.ptr = nullptr;
}

void disksave(int16_t) { error("SAVE is not available yet"); }

int diskuse(int16_t opsym, const char *dir, int silent) {
    if (winidx <= 0) error("USE: file name was not specified");
    std::string base = objectfilename(winidx);
    std::unique_ptr<char, decltype(&xfree)> path(buildfilename(base.c_str(), dir, "SAV"), &xfree);
    FILE *raw = std::fopen(path.get(), "rb");
    if (!raw) {
        if (silent) return 0;
        error("diskuse: file cannot be opened.\n");
    }
    std::unique_ptr<FILE, decltype(&std::fclose)> f(raw, &std::fclose);
    if (!silent) ourprint("Using: ");
    int16_t mode = opsym;
    bool asked = false;
    int width = 7;
    bool first = true;
    int16_t type;
    while (tryget16(f.get(), &type)) {
        std::unique_ptr<char, decltype(&xfree)> name(usename(f.get()), &xfree);
        if (!name || !name.get()[0]) badwsfile();
        int16_t s = resolvename(name.get(), mode, asked, silent);
        symentry &e = symtab[s];
        switch (type) {
            case SCALAR: {
                double v = getdouble(f.get());
                clearvalue(s);
                e.type = SCALAR;
                e.val.rval = v;
                if (std::strcmp(e.name, "ECHODO") == 0) echodofilesw = int16_t(v);
                break;
            }
            case MATRIX: {
                harray *m = useharray(f.get());
                if (!m) badwsfile();
                clearvalue(s);
                e.type = MATRIX;
                e.val.ptr = m;
                break;
            }
            case STRING: {
                char *text = usename(f.get());
                clearvalue(s);
                e.type = STRING;
                e.val.ptr = text ? text : newcopystr("");
                const char *t = static_cast<const char *>(e.val.ptr);
                if (std::strcmp(e.name, "NFORMAT") == 0) setnformat(t);
                else if (std::strcmp(e.name, "MFORMAT") == 0) setmformat(t);
                else if (std::strcmp(e.name, "FILEDIR") == 0) setfiledirstr(t);
                break;
            }
            case STRINGMATRIX: {
                StringArray *a = StringArrayUse(f.get());
                if (!a) badwsfile();
                clearvalue(s);
                e.type = STRINGMATRIX;
                e.val.ptr = a;
                break;
            }
            case FUNCTION:
            case INITIAL: {
                std::unique_ptr<char, decltype(&xfree)> text(usename(f.get()), &xfree);
                if (!text) badwsfile();
                clearvalue(s);
                e.type = UNKNOWN;
                e.val.rval = UNDEFINED;
                doop(0, text.get());
                break;
            }
            default:
                badwsfile();
        }
        if (!silent) {
            int len = int(std::strlen(e.name)) + 1;
            if (!first) ourprint(",");
            if (width + len > 78) {
                ourprint("\n");
                width = len;
            } else {
                width += len;
            }
            ourprint("%s", e.name);
            first = false;
        }
    }
    if (!silent) ourprint("\n");
    return 1;
}

}  // namespace tavo
