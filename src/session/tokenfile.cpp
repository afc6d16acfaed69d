// Token table loader: key:value records with fields that persist from line to
// line; the last of code, op, argd and value decides what a line makes.
#include "session/tokenfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cmath>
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
    char name[MAXNAMELEN + 1] = {};
    int16_t type = 0;
    int16_t code = 0;
    int16_t row = 0;
    int16_t col = 0;
    int16_t pcase = 0;
    int16_t tokennum = 0;
    int nargd = 0;  // argd[0..nargd-1]: the count and the argument kinds
    int argd[10] = {};
    double number = 0;
    char text[32] = {};
};

// A field's text, whose length the caller has checked against the room.
template <size_t N>
void setfield(char (&to)[N], std::string_view v) {
    v.copy(to, N - 1);
    to[std::min(v.size(), N - 1)] = 0;
}

// A whole field as a decimal integer of 16 bits, as strtol reads one: white
// space before it, then an optional sign and at least one digit.
bool parseint16(std::string_view v, int16_t *out) {
    size_t k = 0;
    while (k < v.size() && (v[k] == ' ' || (v[k] >= '\t' && v[k] <= '\r'))) ++k;
    const bool minus = k < v.size() && v[k] == '-';
    if (k < v.size() && (v[k] == '-' || v[k] == '+')) ++k;
    if (k == v.size()) return false;
    long x = 0;
    for (; k < v.size(); ++k) {
        if (v[k] < '0' || v[k] > '9') return false;
        x = std::min(x * 10 + (v[k] - '0'), 100000L);
    }
    if (minus) x = -x;
    if (x < -32768 || x > 32767) return false;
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
    if (k != kind::op && f.name[0] == 0) return false;
    if (!validtype(f, k)) return false;
    if ((k == kind::keyword || k == kind::op) && !validclasses(f)) return false;
    switch (k) {
        case kind::plain: {
            int16_t s = symtabenter(f.name);
            symtab[s].type = f.type;
            return true;
        }
        case kind::keyword: {
            if (!validcode(f.code)) return false;
            int16_t s = symtabenter(f.name);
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
            if (f.nargd == 0) return false;
            int count = f.argd[0];
            if (count != -100 && (count < 0 || count > 7 || f.nargd != count + 1)) return false;
            int16_t s = symtabenter(f.name);
            symtab[s].type = f.type;
            std::memset(symtab[s].val.argd, 0, sizeof symtab[s].val.argd);
            symtab[s].val.argd[0] = static_cast<signed char>(count);
            for (int k2 = 1; count >= 0 && k2 <= count; ++k2) symtab[s].val.argd[k2] = static_cast<signed char>(f.argd[k2]);
            return true;
        }
        case kind::number: {
            int16_t s = symtabenter(f.name);
            symtab[s].type = f.type;
            symtab[s].val.rval = f.number;
            return true;
        }
        case kind::text: {
            int16_t s = symtabenter(f.name);
            symtab[s].type = f.type;
            symtab[s].val.ptr = newcopystr(f.text);
            return true;
        }
    }
    return false;
}

// The next line of the text from *pos on, as texttrimline reads it into a
// buffer of 1001 bytes (blanks and returns before it and blanks after it
// dropped, a line of 1000 characters or more cut with a warning) and as
// the parser sees that buffer: up to its first NUL. A line that is short and
// has no return and no NUL, as every line of a sound file, is taken in place;
// any other is copied by texttrimline into buf. False at the end of the text.
bool nextline(std::string_view text, size_t *pos, std::vector<char> *buf, std::string_view *line) {
    constexpr size_t longest = 900;  // well inside where texttrimline cuts a line
    size_t b = *pos;
    while (b < text.size() && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r')) ++b;
    if (b == text.size()) {
        *pos = b;
        return false;
    }
    const char *const line0 = text.data() + b;
    const void *lf = std::memchr(line0, '\n', text.size() - b);
    const size_t nl = lf ? size_t(static_cast<const char *>(lf) - text.data()) : text.size();
    if (nl - b <= longest && !std::memchr(line0, '\r', nl - b) && !std::memchr(line0, '\0', nl - b)) {
        size_t e = nl;
        while (e > b && text[e - 1] == ' ') --e;
        *line = text.substr(b, e - b);
        *pos = nl < text.size() ? nl + 1 : nl;
        return true;
    }
    buf->resize(1001);
    const int n = texttrimline(buf->data(), int(buf->size()), text, pos);
    if (n < 0) return false;
    *line = std::string_view(buf->data(), std::strlen(buf->data()));
    return true;
}

}  // namespace

// Applies the lines of text from next on; f carries the fields from line to
// line, buf takes the lines that need trimming.
static void applylines(std::string_view text, size_t next, tokenfields &f, std::vector<char> &buf) {
    for (;;) {
        std::string_view line;
        if (!nextline(text, &next, &buf, &line)) break;
        const char *p = line.data(), *const e = p + line.size();
        if (p == e || *p == '/') continue;
        if (std::isdigit(static_cast<unsigned char>(*p))) {
            while (p < e && std::isdigit(static_cast<unsigned char>(*p))) ++p;
            while (p < e && (*p == ' ' || *p == '\t')) ++p;
        }
        kind k = kind::plain;
        while (p < e) {
            const char *colon = p;
            while (colon < e && *colon != ':') ++colon;
            if (colon == e) badfile();
            const std::string_view key(p, size_t(colon - p));
            p = colon + 1;
            while (p < e && (*p == ' ' || *p == '\t')) ++p;
            const char *vs = p;
            while (p < e && *p != ' ' && *p != '\t') ++p;
            const std::string_view val(vs, size_t(p - vs));
            while (p < e && (*p == ' ' || *p == '\t')) ++p;
            if (key.empty() || key.size() > 15 || val.size() > 39) badfile();
            switch (key[0]) {
                case 'a': case 'c': case 'i': case 'n': case 'o': case 'p': case 'r': case 't': case 'v': break;
                default: badfile();
            }
            if (key == "name") {
                if (val.size() > size_t(MAXNAMELEN)) badfile();
                setfield(f.name, val);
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
                int n = 0;
                for (size_t pos = 0;;) {
                    const size_t comma = val.find(',', pos);
                    int16_t v;
                    if (!parseint16(val.substr(pos, comma == std::string_view::npos ? val.npos : comma - pos), &v))
                        badfile();
                    if (n == 10) badfile();
                    f.argd[n++] = v;
                    if (comma == std::string_view::npos) break;
                    pos = comma + 1;
                }
                f.nargd = n;
                k = kind::builtin;
            } else if (key == "value") {
                if (!val.empty() && (val[0] == '-' || std::isdigit(static_cast<unsigned char>(val[0])))) {
                    char num[40];
                    val.copy(num, val.size());
                    num[val.size()] = 0;
                    char *end;
                    double x = std::strtod(num, &end);
                    if (end != num && *end == 0) {
                        if (!std::isfinite(x)) badfile();  // -nan, 1e999: not a value any entry may hold
                        f.number = x;
                    }
                    k = kind::number;
                } else {
                    if (val.size() > 31) badfile();
                    setfield(f.text, val);
                    k = kind::text;
                }
            }
        }
        if (!applyline(f, k)) badfile();
    }
}

bool loadtokenfile(const char *path) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        consoleprint("Cannot open file: %s\n", path);
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        consoleprint("Illegal %s!\n", path);
        return false;
    }
    xfree(rowtokval);
    xfree(coltokval);
    xfree(opswitch);
    rowtokval = alloci(NTOKENS);
    coltokval = alloci(NTOKENS);
    opswitch = alloci(NTOKENS);
    // The file is read a piece at a time into one buffer, each piece cut
    // after its last whole line (the buffer grows only for a line longer than
    // itself): at start-up every page of a buffer the size of the file was a
    // page fault of its own.
    constexpr size_t PIECE = 8192;
    std::vector<char> piece(PIECE), buf;
    tokenfields f;
    size_t have = 0;
    bool title = true, end = false, any = false;
    while (!end || have > 0) {
        while (!end && have < piece.size()) {
            const ssize_t got = read(fd, piece.data() + have, piece.size() - have);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                close(fd);
                consoleprint("Illegal %s!\n", path);
                return false;
            }
            if (got == 0) end = true;
            have += size_t(got);
            any = any || got > 0;
        }
        if (!any) break;
        size_t whole = have;
        if (!end) {
            const char *last = static_cast<const char *>(memrchr(piece.data(), '\n', have));
            if (!last) {
                piece.resize(piece.size() * 2);
                continue;
            }
            whole = size_t(last - piece.data()) + 1;
        }
        const std::string_view text(piece.data(), whole);
        size_t next = 0;
        if (title) {  // past the title line
            next = text.find('\n');
            next = next == std::string_view::npos ? text.size() : next + 1;
            title = false;
        }
        applylines(text, next, f, buf);
        std::memmove(piece.data(), piece.data() + whole, have - whole);
        have -= whole;
    }
    close(fd);
    if (!any) {
        consoleprint("Illegal %s!\n", path);
        return false;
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
