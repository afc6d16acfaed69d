// Workspace files: SAVE with its question and the object records of every
// kind, and USE with its clash question, rename-or-overwrite resolution and
// the listing of the names read. The bodies of the subsystems' objects (graph
// records, constraint sets) are their object types' SAVE and USE.
#include "session/wsfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdarg>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/alerts.h"
#include "core/exitsig.h"
#include "core/format.h"
#include "core/hooks.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/pending.h"
#include "core/registry.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "core/strarray.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/wsformat.h"
#include "lang/control.h"
#include "lang/fctprint.h"
#include "lang/instream.h"
#include "lang/parser.h"

namespace tavo {

namespace {

// ---------------------------------------------------------------------------
// Names and clashes

// The state of one USE: its clash mode (TUSEOVER once overwriting) and
// whether the clash question was asked.
struct usestate {
    int16_t mode;
    bool asked;
    bool silent;
    // the names given to definitions of the file, which run only after it is
    // read: no other object of the file may take them meanwhile
    std::vector<std::string> defined;
};

// What a name of the language that no file may give an object is, or null:
// its entry holds a keyword, a built-in function or a shared constant.
const char *reservedkind(int16_t s) {
    if (s <= 0) return nullptr;
    int16_t t = symtab[s].type;
    if (t < 0) return "a built-in function";
    if (t == OPERATOR) return "a keyword";
    if (t == CONSTANT) return "a constant";
    return nullptr;
}

bool valuetype(int16_t t) { return t == SCALAR || t == MATRIX || t == STRING || t == STRINGMATRIX; }

// Resolves a name read from a file to the entry that receives an object of
// type type. The existing object of a clashing name is deleted (overwriting)
// or the name gets an "A" appended (renaming). An object that deletion leaves
// in place takes the new value when it is of the same kind (a protected
// setting); otherwise (a built-in function) the new object is renamed. The
// entries in keep are never deleted: a name that finds one is renamed.
int16_t resolvename(std::string name, int16_t type, usestate &u, bool ask, const std::vector<int16_t> *keep) {
    // The next name to try: an "A" appended, or for a name of the longest
    // length its last characters replaced by a count (1, 2, ...), so that it
    // still fits: a 35-character name renamed once failed as too long, and
    // the USE ended there, leaving the rest of the file unread.
    std::string full;  // the name once it has the longest length
    int count = 0;
    auto rename = [&] {
        if (name.size() < size_t(MAXNAMELEN)) {
            name += "A";
            return;
        }
        if (full.empty()) full = name;
        std::string digits = std::to_string(++count);
        name = full.substr(0, size_t(MAXNAMELEN) - digits.size()) + digits;
    };
    for (;;) {
        int16_t s = symtabenter(name.c_str());
        // a keyword or a built-in is never overwritten: deleting EXIT's entry
        // failed with "bad type in symbol table", and the rest of the file
        // was never read (the records of such names that USE reads itself
        // are skipped before they come here; the members of a window are
        // renamed)
        if (reservedkind(s)) {
            rename();
            continue;
        }
        bool reserved = std::find(u.defined.begin(), u.defined.end(), name) != u.defined.end();
        if (symtab[s].type == UNKNOWN && !reserved) {
            if (type == FUNCTION || type == INITIAL) u.defined.push_back(name);
            return s;
        }
        if (reserved || (keep && std::find(keep->begin(), keep->end(), s) != keep->end())) {
            rename();
            continue;
        }
        if (ask && u.mode != TUSEOVER && !u.asked && !u.silent) {
            u.asked = true;
            int a = UIAlert("diskuse", "an object with an existing name is being used: %s.", 'O', "overwrite", 'R',
                            "rename", 0, nullptr, name.c_str());
            if (a == 1) u.mode = TUSEOVER;
        }
        if (u.mode == TUSEOVER) {
            int16_t t = symtab[s].type;
            // a definition replaces a function or INITIAL of its name when it
            // runs; keeping the old one until then keeps it should the file
            // turn out damaged before that
            if ((type == FUNCTION || type == INITIAL) && t == type) return s;
            deleteentry(s);
            s = symtabenter(name.c_str());
            t = symtab[s].type;
            if (t == UNKNOWN || (t == type && valuetype(t))) return s;
        }
        rename();
    }
}

// The entry of name when it holds an object of this type already (0 when
// not): a value read that equals its own is no clash and asks nothing.
int16_t holding(const std::string &name, int16_t type) {
    int16_t s = symtabfind(name.c_str());
    return (s > 0 && symtab[s].type == type) ? s : 0;
}

// Equal to the last bit: a saved -0 or NaN payload is a value of its own.
bool samebits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool samematrix(const harray *a, const harray *b) {
    if (!a || !b) return a == b || hcount(a ? a : b) == 0;
    if (a->rows != b->rows || a->cols != b->cols) return false;
    return std::memcmp(hslots(a) + 1, hslots(b) + 1, size_t(hcount(a)) * sizeof(double)) == 0;
}

const char *textof(const char *t) { return t ? t : ""; }

bool samestrings(StringArray *a, StringArray *b) {
    if (!a || !b) return a == b;
    if (a->rows != b->rows || a->cols != b->cols) return false;
    size_t n = size_t(a->rows) * a->cols;
    char **x = sarraybaseptr(a), **y = sarraybaseptr(b);
    for (size_t k = 0; k < n; ++k)
        if (std::strcmp(textof(x[k]), textof(y[k])) != 0) return false;
    return true;
}

// Frees the value that an entry of a value type holds before it gets another.
void clearvalue(int16_t s) {
    freevalue(symtab[s]);
    symtab[s].val.ptr = nullptr;
}

// The USE's resolution as an object type's reader sees it.
int16_t resolvefor(usecontext &c, const std::string &name, int16_t type, bool ask, const std::vector<int16_t> *keep) {
    return resolvename(name, type, *static_cast<usestate *>(c.state), ask, keep);
}

// ---------------------------------------------------------------------------
// Definitions

// The keyword that begins the definition text of a FUNCTION or INITIAL.
const char *definitionkeyword(int16_t type) { return type == INITIAL ? "INITIAL " : "FUNCTION "; }

// A definition read from a file is run as a statement: it must be one
// definition of the record's kind, holding nothing that ends a statement.
void checkdefinition(const std::string &text, int16_t type, const std::string &name) {
    std::string key = definitionkeyword(type);
    if (text.compare(0, key.size(), key) != 0) badwsfile();
    for (char c : text)
        if (static_cast<unsigned char>(c) < ' ' || c == ';' || c == '"' || c == '\\') badwsfile();
    // derivative functions are written in the F'X form, other names as they are
    if (name[0] != '.' && text.compare(key.size(), name.size() + 1, name + "(") != 0) badwsfile();
}

// The definition text with the name it defines replaced (a renamed object).
std::string renameddefinition(const std::string &text, int16_t type, const std::string &oldname,
                              const char *newname) {
    if (oldname[0] == '.' || oldname == newname) return text;
    std::string key = definitionkeyword(type);
    return key + newname + text.substr(key.size() + oldname.size());
}


// Reads past a record of a value type or a definition; false for an object
// type, whose body only its reader knows.
bool skiprecord(FILE *f, int16_t type) {
    switch (type) {
        case SCALAR: getdouble(f); return true;
        case MATRIX: {
            harrayptr m(requiredharray(f));
            return true;
        }
        case STRING:
        case FUNCTION:
        case INITIAL: xfree(usename(f)); return true;
        case STRINGMATRIX: {
            StringArray *a = StringArrayUse(f);
            if (!a) badwsfile();
            StringArrayFree(a);
            return true;
        }
        default: return false;
    }
}

// ---------------------------------------------------------------------------
// SAVE

// Types that SAVE accepts as operands: the value types and the subsystems'
// types that save themselves (windows with their members, constraint sets).
bool saveabletype(int16_t t) {
    if (t == SCALAR || t == FUNCTION || t == MATRIX || t == INITIAL || t == STRING || t == STRINGMATRIX) return true;
    const objtyperow *r = objtypeof(t);
    return r && r->save;
}

// The operands of the statement being run as they were typed: its text (the
// last statement of the line before the read position) after the keyword,
// split at the commas outside brackets and strings up to the IN clause.
// Empty when that text does not give count operands (a statement that the
// line does not hold whole): the messages then count the operands instead.
std::vector<std::string> typedoperands(size_t count) {
    if (!cmdline || !pcurchar || pcurchar < cmdline) return {};
    std::string statement, last;  // the statement being gathered, and the one before it
    bool quoted = false;
    auto blank = [](const std::string &t) { return t.find_first_not_of(" \t") == std::string::npos; };
    for (const char *p = cmdline; p < pcurchar && *p; ++p) {
        if (*p == '"') quoted = !quoted;
        if (*p == ';' && !quoted) {
            if (!blank(statement)) last = statement;
            statement.clear();
            continue;
        }
        if (*p != '\r' && *p != '\n') statement += *p;
    }
    // the read position may stand after the statement's own ";"
    if (blank(statement)) statement = last;
    size_t at = statement.find_first_not_of(" \t");
    if (at == std::string::npos) return {};
    while (at < statement.size() && std::isalpha(static_cast<unsigned char>(statement[at]))) ++at;
    std::vector<std::string> ops(1);
    int depth = 0;
    quoted = false;
    auto trimmed = [](const std::string &t) {
        size_t b = t.find_first_not_of(" \t"), e = t.find_last_not_of(" \t");
        return b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
    };
    for (size_t k = at; k < statement.size(); ++k) {
        char c = statement[k];
        if (c == '"') quoted = !quoted;
        if (!quoted) {
            if (c == '(' || c == '[') ++depth;
            if (c == ')' || c == ']') --depth;
            if (depth == 0 && c == ',') {
                ops.emplace_back();
                continue;
            }
            // the IN clause: the word IN between blanks (or before a string)
            if (depth == 0 && (c == ' ' || c == '\t') && k + 3 < statement.size() &&
                std::toupper(static_cast<unsigned char>(statement[k + 1])) == 'I' &&
                std::toupper(static_cast<unsigned char>(statement[k + 2])) == 'N' &&
                (statement[k + 3] == ' ' || statement[k + 3] == '\t' || statement[k + 3] == '"'))
                break;
        }
        ops.back() += c;
    }
    for (std::string &o : ops) o = trimmed(o);
    if (ops.size() != count) return {};
    for (const std::string &o : ops)
        if (o.empty()) return {};
    return ops;
}

// An operand of SAVE must name an object: an expression (KEEP' for KEEP,
// M(2), M ROW 2) is a temporary that saveobj passes over, and RESAVE then
// replaced the file by an empty one. Each operand is checked before the
// file is touched.
void checksaveoperands() {
    std::vector<std::string> typed;
    for (int16_t i = 0; i <= polindex; ++i) {
        int16_t s = polstack[i];
        if (s < 0 || istemp(s)) {
            if (typed.empty()) typed = typedoperands(size_t(polindex + 1));
            if (!typed.empty())
                error("SAVE: %s is an expression, not an object; nothing was written", typed[size_t(i)].c_str());
            error("SAVE: operand %d is an expression, not an object; nothing was written", i + 1);
        }
        if (s == 0 || !saveabletype(symtab[s].type)) error("saving an illegal object, no file created");
    }
}

// A memory stream that receives the file's bytes; its buffer is released
// after the stream is closed.
struct membuffer {
    char *data = nullptr;
    size_t size = 0;
    membuffer() = default;
    membuffer(const membuffer &) = delete;
    membuffer &operator=(const membuffer &) = delete;
    ~membuffer() { std::free(data); }
};

// Writes the objects of the SAVE into a stream: the operands (the last
// first, each released), or every object of the workspace, the protected
// settings only for SAVEALL and RESAVEALL. Returns the number of records
// written and the number that should have been.
std::pair<int, int> saverecords(FILE *f, int16_t opsym) {
    int written = 0, named = 0;
    if (polindex >= 0) {
        while (polindex >= 0) {
            int16_t s = polstack[polindex];
            ++named;
            if (saveobj(f, s)) ++written;
            --polindex;
            freet(s);
        }
    } else {
        bool all = opsym == TSAVEALL || opsym == TRESAVEALL;
        for (int16_t s = 1; s < SYMTABSIZE; ++s)
            if (symtab[s].type != UNKNOWN && (all || !isprotected(s)) && saveobj(f, s)) ++written;
    }
    return {written, named};
}

// The bytes of a SAVE are written this many at a time, the flags polled
// between the blocks (used by writefile): a write of 200 MB took 1.8 s, deaf.
constexpr size_t SAVEBLOCK = size_t(1) << 20;

// The file of a SAVE being made, for the recovery's word when the statement
// is abandoned meanwhile (set and cleared by disksave and writefile, read by
// saveabandoned).
struct savewrite {
    bool cut = false;        // writing: an abandon now leaves no new file
    bool replacing = false;  // an existing file is kept
    std::string path;
};
savewrite saving;

// Replaces the file at path by the bytes, whole or not at all: a write that
// fails (a full disk, a file-size limit) or is cut short (a terminate signal,
// an interrupt's "top level") leaves the old file as it was
// (Hardening.WritersUnderFaults, Hardening.CutResaveKeepsTheOldFile).
// It once wrote the file in place after truncating it, and a full disk left
// a file cut short. The flags are polled between blocks and once more after
// the new contents are on the disk, before the rename: an interrupt during a
// RESAVE of 200 MB was asked 1.8 s later, after the new file had replaced the
// old one, and "top level" then said the command was aborted.
void writefile(const char *path, const char *data, size_t size) {
    replacefile out;
    if (!out.begin(path)) error("%s", out.message("SAVE", path, "save file ").c_str());
    saving.cut = true;
    saving.replacing = out.replacing();
    saving.path = path;
    size_t done = 0;
    while (done < size) {
        tavopollflags();
        ssize_t n = ::write(out.fd, data + done, std::min(size - done, SAVEBLOCK));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            out.writefailed(n < 0 ? errno : ENOSPC);
            break;
        }
        done += size_t(n);
    }
    // the disk's copy is made before the last poll, so that the rename
    // after it is a moment
    if (done == size && !out.device() && fdatasync(out.fd) != 0 && errno != EINVAL) out.writefailed(errno);
    tavopollflags();
    saving.cut = false;
    if (!out.commit()) error("%s", out.message("SAVE", path, "save file ").c_str());
}

}  // namespace

void saveabandoned() {
    if (!saving.cut) return;
    saving.cut = false;
    if (saving.replacing) ourprint("SAVE: %s kept, nothing written\n", saving.path.c_str());
    else ourprint("SAVE: nothing written to %s\n", saving.path.c_str());
}

bool saveobj(FILE *f, int16_t s) {
    const symentry &e = symtab[s];
    if (e.type <= 0 || istemp(s) || e.name[0] == 0 || isdeleted(s)) return false;
    switch (e.type) {
        case SCALAR:
            put16(f, e.type);
            savename(f, e.name);
            putdouble(f, e.val.rval);
            return true;
        case FUNCTION:
        case INITIAL: {
            std::string text = fcttext(s);
            put16(f, e.type);
            savename(f, e.name);
            savename(f, text.c_str());
            return true;
        }
        case MATRIX: {
            put16(f, e.type);
            savename(f, e.name);
            const auto *m = static_cast<const harray *>(e.val.ptr);
            harray empty{0, 0};
            saveharray(f, m ? m : &empty);
            return true;
        }
        case STRING:
            put16(f, e.type);
            savename(f, e.name);
            savename(f, static_cast<const char *>(e.val.ptr));
            return true;
        case STRINGMATRIX: {
            put16(f, e.type);
            savename(f, e.name);
            auto *a = static_cast<StringArray *>(e.val.ptr);
            if (a) {
                StringArraySave(f, a);
            } else {
                std::unique_ptr<StringArray, decltype(&StringArrayFree)> empty(StringArrayAlloc(0, 0),
                                                                               &StringArrayFree);
                if (!empty) error("StringArrayAlloc failed in StringArraySave");
                StringArraySave(f, empty.get());
            }
            return true;
        }
        case CONSTANT:
        case OPERATOR:
        case TEMPSTRING:
            return false;
        default: {
            // a subsystem's object saves its own body; one without a SAVE
            // (curves, titles and surfaces) travels inside another object
            const objtyperow *r = objtypeof(e.type);
            if (!r) {
                warning("not saving: %s", e.name);
            } else if (r->save) {
                put16(f, e.type);
                savename(f, e.name);
                r->save(f, s);
                return true;
            }
            return false;
        }
    }
}

void disksave(int16_t opsym) {
    checksaveoperands();
    std::string name;
    if (winidx > 0) name = operandfilename(winidx, "SAVE: IN");
    else if (polindex >= 0) name = symtab[polstack[0]].name;
    else error("SAVE: file name not specified");
    std::unique_ptr<char, decltype(&xfree)> path(buildfilename(name.c_str(), filedirstr, "SAV"), &xfree);
    if ((opsym == TSAVE || opsym == TSAVEALL) && ::access(path.get(), F_OK) == 0) {
        int a = UIAlert("Save", "file %s already exists.", '*', "keep existing file", 'R', "overwrite", 0, nullptr,
                        path.get());
        // a terminate signal that came while the question waited ends the
        // run as a statement cut short, not as a SAVE declined
        tavopollflags();
        if (a == 1) {
            warning("save not performed");
            while (polindex >= 0) freet(polstack[polindex--]);
            freet(winidx);
            return;
        }
    }
    membuffer buf;
    {
        std::unique_ptr<FILE, decltype(&std::fclose)> f(open_memstream(&buf.data, &buf.size), &std::fclose);
        if (!f) error("save file %s cannot be opened", path.get());
        // from here an abandon (Ctrl-C's "top level" while a large workspace
        // is turned into bytes) is told by the recovery
        saving.cut = true;
        saving.replacing = ::access(path.get(), F_OK) == 0;
        saving.path = path.get();
        auto [written, named] = saverecords(f.get(), opsym);
        saving.cut = false;  // the messages below say that nothing was written
        if (written < named)
            error("SAVE: %d of the %d objects named could not be written; nothing was written", named - written,
                  named);
        if (std::fflush(f.get()) != 0) error("SAVE: out of memory while writing %s", path.get());
    }
    writefile(path.get(), buf.data, buf.size);
    // said once the file is whole: it once came before every failure
    ourprint("creating save file: %s\n", path.get());
    freet(winidx);  // the IN clause's file name, when it is a temporary string
}

// ---------------------------------------------------------------------------
// USE, phase by phase: the file opened, each record read by its kind into
// the entry its name resolves to, and the names listed as they come.

namespace {

// Opens the file of a USE: the name as given, and for a bare name (which
// comes in the tokenizer's capitals: USE SESSION1 for USE session1) also in
// small letters, so that the file that SAVE IN "session1" wrote is found.
// path becomes the path opened. Null when neither opens (errno from the
// first; tried names the paths tried).
FILE *openusefile(const std::string &base, bool bare, const char *dir, std::string &path, std::string &tried) {
    std::unique_ptr<char, decltype(&xfree)> p(buildfilename(base.c_str(), dir, "SAV"), &xfree);
    path = p.get();
    tried = path;
    FILE *f = fopenfile(p.get(), "rb");
    if (f || !bare) return f;
    int err = errno;
    std::string lower = base;
    for (char &c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == base) return nullptr;
    p.reset(buildfilename(lower.c_str(), dir, "SAV"));
    f = fopenfile(p.get(), "rb");
    if (f) {
        path = p.get();
        return f;
    }
    tried += std::string(" (or ") + p.get() + ")";
    errno = err;
    return nullptr;
}

// The listing of the names read: "Using: " and the names separated by
// commas, broken before a name that would pass 78 columns; a question or a
// message ends its line and the listing goes on below it.
struct uselisting {
    bool silent;
    int width = 7;
    bool first = true;

    void start() {
        if (!silent) ourprint("Using: ");
    }
    // The next name; fresh: a question or a message has ended the line.
    void name(const char *text, bool fresh) {
        if (silent) return;
        if (fresh) {
            first = true;
            width = 0;
        }
        int len = int(std::strlen(text)) + 1;
        if (!first) ourprint(",");
        if (width + len > 78) {
            ourprint("\n");
            width = len;
        } else {
            width += len;
        }
        ourprint("%s", text);
        first = false;
    }
    // A message of its own line between the names.
    TAVO_PRINTF(2, 3) void note(const char *fmt, ...) {
        if (!silent && width > 0) ourprint("\n");
        va_list a;
        va_start(a, fmt);
        vourprint(fmt, a);
        va_end(a);
        first = true;
        width = 0;
    }
    void end() {
        // (a width of 0: the message ended the line)
        if (!silent && width > 0) ourprint("\n");
    }
};

int16_t usescalar(FILE *f, const std::string &name, usestate &u) {
    double v = getdouble(f);
    int16_t s = holding(name, SCALAR);
    if (!s || !samebits(symtab[s].val.rval, v)) s = resolvename(name, SCALAR, u, true, nullptr);
    clearvalue(s);
    symtab[s].type = SCALAR;
    symtab[s].val.rval = v;
    if (std::strcmp(symtab[s].name, "ECHODO") == 0) echodofilesw = int16setting(s);
    return s;
}

int16_t usematrix(FILE *f, const std::string &name, usestate &u) {
    harrayptr m(requiredharray(f));
    int16_t s = holding(name, MATRIX);
    if (!s || !samematrix(static_cast<const harray *>(symtab[s].val.ptr), m.get()))
        s = resolvename(name, MATRIX, u, true, nullptr);
    clearvalue(s);
    symtab[s].type = MATRIX;
    symtab[s].val.ptr = m.release();
    return s;
}

// A string; a number format of the file that the setting refuses changes
// nothing, neither the setting nor its text, and refused says why.
int16_t usestring(FILE *f, const std::string &name, usestate &u, std::string &refused) {
    std::unique_ptr<char, decltype(&xfree)> text(usename(f), &xfree);
    int16_t s = holding(name, STRING);
    if (!s || std::strcmp(textof(static_cast<const char *>(symtab[s].val.ptr)), textof(text.get())) != 0)
        s = resolvename(name, STRING, u, true, nullptr);
    const char *why = nullptr;
    if (std::strcmp(symtab[s].name, "NFORMAT") == 0) why = nformatrefusal(textof(text.get()));
    else if (std::strcmp(symtab[s].name, "MFORMAT") == 0) why = mformatrefusal(textof(text.get()));
    if (why) {
        refused = std::string(symtab[s].name) + " \"" + textof(text.get()) + "\" refused: " + why;
        return s;
    }
    clearvalue(s);
    symtab[s].type = STRING;
    // a string without text is kept as an empty one: readers of settings
    // such as DISPLAY expect a text
    symtab[s].val.ptr = text ? text.release() : newcopystr("");
    const char *t = static_cast<const char *>(symtab[s].val.ptr);
    if (std::strcmp(symtab[s].name, "NFORMAT") == 0) setnformat(t);
    else if (std::strcmp(symtab[s].name, "MFORMAT") == 0) setmformat(t);
    else if (std::strcmp(symtab[s].name, "FILEDIR") == 0) setfiledirstr(t);
    return s;
}

int16_t usestringmatrix(FILE *f, const std::string &name, usestate &u) {
    StringArray *read = StringArrayUse(f);
    if (!read) badwsfile();
    std::unique_ptr<StringArray, decltype(&StringArrayFree)> a(read, &StringArrayFree);
    int16_t s = holding(name, STRINGMATRIX);
    if (!s || !samestrings(static_cast<StringArray *>(symtab[s].val.ptr), a.get()))
        s = resolvename(name, STRINGMATRIX, u, true, nullptr);
    clearvalue(s);
    symtab[s].type = STRINGMATRIX;
    symtab[s].val.ptr = a.release();
    return s;
}

// A FUNCTION or INITIAL: its text runs as a statement after the USE.
int16_t usedefinition(FILE *f, const std::string &name, int16_t type, usestate &u) {
    std::unique_ptr<char, decltype(&xfree)> body(usename(f), &xfree);
    if (!body) badwsfile();
    std::string text = body.get();
    checkdefinition(text, type, name);
    int16_t s = holding(name, type);
    if (s && fcttext(s) == text) return s;  // the same definition: nothing to run
    s = resolvename(name, type, u, true, nullptr);
    if (symtab[s].type == UNKNOWN) symtab[s].val.rval = UNDEFINED;
    doop(0, renameddefinition(text, type, name, symtab[s].name).c_str());
    usedef = s;
    return s;
}

// One record of the given type into the entry its name resolves to.
int16_t userecord(FILE *f, int16_t type, const std::string &name, usestate &u, std::string &refused) {
    switch (type) {
        case SCALAR: return usescalar(f, name, u);
        case MATRIX: return usematrix(f, name, u);
        case STRING: return usestring(f, name, u, refused);
        case STRINGMATRIX: return usestringmatrix(f, name, u);
        case FUNCTION:
        case INITIAL: return usedefinition(f, name, type, u);
        default: {
            const objtyperow *r = objtypeof(type);
            if (!r || !r->use) badwsfile();
            usecontext c{resolvefor, &u};
            return r->use(f, name, c);
        }
    }
}

}  // namespace

int diskuse(int16_t opsym, const char *dir, int silent) {
    if (winidx <= 0) error("USE: file name was not specified");
    std::string base = operandfilename(winidx, "USE");
    bool bare = symtab[winidx].type != STRING && symtab[winidx].type != TEMPSTRING;
    std::string path, tried;
    FILE *raw = openusefile(base, bare, dir, path, tried);
    if (!raw) {
        if (silent) return 0;
        error("diskuse: file %s cannot be opened: %s\n", tried.c_str(), std::strerror(errno));
    }
    std::unique_ptr<FILE, decltype(&std::fclose)> f(raw, &std::fclose);
    // deleting a clashing curve or title makes its window the current one;
    // the caller still needs the file name's symbol here
    struct keepwinidx {
        int16_t saved = winidx;
        ~keepwinidx() { winidx = saved; }
    } keep;
    uselisting list{silent != 0};
    list.start();
    usestate u{opsym, false, silent != 0, {}};
    // the default window file gives W and its members, nothing else
    bool windowonly = silent == USEDEFAULTWINDOW, leftunread = false;
    int16_t type;
    while (tryget16(f.get(), &type)) {
        wsnonfinite = 0;
        std::string name = usedname(f.get());
        if (windowonly && (type != WINDOW || name != "W")) {
            leftunread = true;
            if (skiprecord(f.get(), type)) continue;
            break;
        }
        const char *reserved = reservedkind(symtabfind(name.c_str()));
        if (reserved && skiprecord(f.get(), type)) {
            if (!silent) list.note("USE: %s in the file is %s; the record is skipped\n", name.c_str(), reserved);
            continue;
        }
        bool asked = u.asked;
        std::string refused;  // a setting's text that the setting refused
        int16_t s = userecord(f.get(), type, name, u, refused);
        if (reserved) {
            // an object of another subsystem, read whole under another name
            // (its reader resolves the name), is let go
            deleteentry(s);
            if (symtab[s].type == UNKNOWN) markdeleted(s);
            if (!silent) list.note("USE: %s in the file is %s; the record is skipped\n", name.c_str(), reserved);
            continue;
        }
        list.name(symtab[s].name, u.asked != asked);
        if (!refused.empty()) list.note("USE: %s; %s is left as it was\n", refused.c_str(), symtab[s].name);
        if (wsnonfinite > 0)
            list.note("USE: %s held NaN or infinite values: NaN is read as 0, an infinity as MAXPOS or -MAXPOS\n",
                      symtab[s].name);
        if (windowonly) {
            if (polledgetc(f.get()) != EOF) leftunread = true;
            break;
        }
    }
    if (leftunread)
        ourprint("%s: only the window W and its members are taken from the default window file; its other "
                 "objects are left unread\n",
                 path.c_str());
    list.end();
    return 1;
}

}  // namespace tavo
