// Token table loader: key:value records with fields that persist from line to
// line; the last of code, op, argd and value decides what a line makes.
#include "core/session/tokenfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/alerts.h"
#include "core/exitsig.h"
#include "core/memory.h"
#include "core/numtext.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "lang/parser.h"

namespace tavo {

namespace {

enum class kind { plain, keyword, op, builtin, number, text };

// The fields of a token-file line; they persist from line to line.
struct tokenfields {
    std::string name;
    int16_t type = 0;
    int16_t code = 0;
    int16_t row = 0;
    int16_t col = 0;
    int16_t pcase = 0;
    int16_t tokennum = 0;
    std::vector<int> argd;
    double number = 0;
    std::string text;
};

bool parseint16(const std::string &v, int16_t *out) {
    char *end;
    errno = 0;
    long x = std::strtol(v.c_str(), &end, 10);
    if (end == v.c_str() || *end || errno || x < -32768 || x > 32767) return false;
    *out = int16_t(x);
    return true;
}

[[noreturn]] void badfile() {
    consoleprint("bad TOKEN.FIL file\n");
    ourpause(0);
    ourexit(1);
}

bool validcode(int16_t c) { return c >= 0 && c < NTOKENS; }

// The parser classes and the process case index the parser's action table
// (34 rows by 29 columns) and the processor's cases: a class beyond them
// (row:130 on an operator line) read outside the table.
bool validclasses(const tokenfields &f) {
    constexpr int rows = int(sizeof actionmtx / sizeof actionmtx[0]);
    constexpr int cols = int(sizeof actionmtx[0]);
    return f.row >= 0 && f.row < rows && f.col >= 0 && f.col < cols && f.pcase >= 0 && f.pcase <= PLAST;
}

// The type an entry made by the line may have: its value must be what the
// rest of the system reads for that type (a CONSTANT holding a text pointer
// was typed as a number, and TYPE SYMBOLS overran its buffer).
bool validtype(const tokenfields &f, kind k) {
    switch (k) {
        case kind::plain: return f.type == UNKNOWN || f.type == CONSTANT || f.type == SCALAR;
        case kind::keyword: return f.type == OPERATOR;
        case kind::builtin: return f.type <= -1 && f.type >= -999;
        case kind::number: return f.type == CONSTANT || f.type == SCALAR;
        case kind::text: return f.type == STRING;
        case kind::op: return true;
    }
    return false;
}

// Applies one complete line; false when the line cannot be applied.
bool applyline(const tokenfields &f, kind k) {
    if (k != kind::op && f.name.empty()) return false;
    if (!validtype(f, k)) return false;
    if ((k == kind::keyword || k == kind::op) && !validclasses(f)) return false;
    switch (k) {
        case kind::plain: {
            int16_t s = symtabenter(f.name.c_str());
            symtab[s].type = f.type;
            return true;
        }
        case kind::keyword: {
            if (!validcode(f.code)) return false;
            int16_t s = symtabenter(f.name.c_str());
            symtab[s].type = f.type;
            symtab[s].val.rval = 0;
            symtab[s].val.tok = f.code;
            opswitch[f.code] = f.pcase;
            rowtokval[f.code] = f.row;
            coltokval[f.code] = f.col;
            return true;
        }
        case kind::op:
            if (!validcode(f.tokennum)) return false;
            rowtokval[f.tokennum] = f.row;
            coltokval[f.tokennum] = f.col;
            opswitch[f.tokennum] = f.pcase;
            return true;
        case kind::builtin: {
            if (f.argd.empty()) return false;
            int count = f.argd[0];
            if (count != -100 && (count < 0 || count > 7 || int(f.argd.size()) != count + 1)) return false;
            int16_t s = symtabenter(f.name.c_str());
            symtab[s].type = f.type;
            std::memset(symtab[s].val.argd, 0, sizeof symtab[s].val.argd);
            symtab[s].val.argd[0] = static_cast<signed char>(count);
            for (int k2 = 1; count >= 0 && k2 <= count; ++k2) symtab[s].val.argd[k2] = static_cast<signed char>(f.argd[size_t(k2)]);
            return true;
        }
        case kind::number: {
            int16_t s = symtabenter(f.name.c_str());
            symtab[s].type = f.type;
            symtab[s].val.rval = f.number;
            return true;
        }
        case kind::text: {
            int16_t s = symtabenter(f.name.c_str());
            symtab[s].type = f.type;
            symtab[s].val.ptr = newcopystr(f.text.c_str());
            return true;
        }
    }
    return false;
}

// A file's text mapped read-only: its pages are the page cache's own, so that
// reading it costs neither a copy nor fresh memory, nor a call into the C
// library for each character.
struct mappedtext {
    void *p = MAP_FAILED;
    size_t n = 0;
    mappedtext() = default;
    mappedtext(const mappedtext &) = delete;
    mappedtext &operator=(const mappedtext &) = delete;
    ~mappedtext() {
        if (p != MAP_FAILED) munmap(p, n);
    }
};

}  // namespace

bool loadtokenfile(const char *path) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        consoleprint("Cannot open file: %s\n", path);
        return false;
    }
    mappedtext m;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        m.n = size_t(st.st_size);
        m.p = mmap(nullptr, m.n, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    close(fd);
    if (m.p == MAP_FAILED) {
        consoleprint("Illegal %s!\n", path);
        return false;
    }
    const std::string_view text(static_cast<const char *>(m.p), m.n);
    size_t next = text.find('\n');  // past the title line
    next = next == std::string_view::npos ? text.size() : next + 1;
    xfree(rowtokval);
    xfree(coltokval);
    xfree(opswitch);
    rowtokval = alloci(NTOKENS);
    coltokval = alloci(NTOKENS);
    opswitch = alloci(NTOKENS);
    tokenfields f;
    std::vector<char> buf(1001);
    int n;
    while ((n = texttrimline(buf.data(), int(buf.size()), text, &next)) >= 0) {
        const char *p = buf.data();
        if (n == 0 || *p == '/') continue;
        if (std::isdigit(static_cast<unsigned char>(*p))) {
            while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
            while (*p == ' ' || *p == '\t') ++p;
        }
        kind k = kind::plain;
        while (*p) {
            const char *colon = std::strchr(p, ':');
            if (!colon) badfile();
            std::string key(p, size_t(colon - p));
            p = colon + 1;
            while (*p == ' ' || *p == '\t') ++p;
            const char *vs = p;
            while (*p && *p != ' ' && *p != '\t') ++p;
            std::string val(vs, size_t(p - vs));
            while (*p == ' ' || *p == '\t') ++p;
            if (key.empty() || key.size() > 15 || val.size() > 39) badfile();
            if (!std::strchr("acinoprtv", key[0])) badfile();
            if (key == "name") {
                if (val.size() > size_t(MAXNAMELEN)) badfile();
                f.name = val;
            } else if (key == "type") {
                parseint16(val, &f.type);
            } else if (key == "code") {
                if (parseint16(val, &f.code)) k = kind::keyword;
            } else if (key == "row") {
                parseint16(val, &f.row);
            } else if (key == "col") {
                parseint16(val, &f.col);
            } else if (key == "pcase") {
                parseint16(val, &f.pcase);
            } else if (key == "tokennum") {
                parseint16(val, &f.tokennum);
            } else if (key == "op") {
                if (val.size() > 9) badfile();
                k = kind::op;
            } else if (key == "argd") {
                std::vector<int> list;
                size_t pos = 0;
                while (pos <= val.size()) {
                    size_t comma = val.find(',', pos);
                    std::string item = val.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
                    int16_t v;
                    if (!parseint16(item, &v)) badfile();
                    list.push_back(v);
                    if (comma == std::string::npos) break;
                    pos = comma + 1;
                }
                if (list.size() > 10) badfile();
                f.argd = list;
                k = kind::builtin;
            } else if (key == "value") {
                if (val[0] == '-' || std::isdigit(static_cast<unsigned char>(val[0]))) {
                    char *end;
                    double x = std::strtod(val.c_str(), &end);
                    if (end != val.c_str() && *end == 0) {
                        if (!std::isfinite(x)) badfile();  // -nan, 1e999: not a value any entry may hold
                        f.number = x;
                    }
                    k = kind::number;
                } else {
                    if (val.size() > 31) badfile();
                    f.text = val;
                    k = kind::text;
                }
            }
        }
        if (!applyline(f, k)) badfile();
    }
    return true;
}

void symtabinit() {
    std::unique_ptr<char, decltype(&xfree)> path(buildfilename("TOKEN.FIL", tavopath, nullptr), &xfree);
    if (!loadtokenfile(path.get())) {
        ourpause(0);
        ourexit(1);
    }
}

}  // namespace tavo
