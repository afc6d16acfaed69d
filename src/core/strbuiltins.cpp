// String built-ins: concatenation, repetition and comparison of strings.
#include "core/strbuiltins.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <memory>

#include "core/exitsig.h"
#include "core/format.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/strarray.h"
#include "core/symtab.h"
#include "core/temps.h"
#include <cmath>
#include <ctime>
#include "core/operand.h"
#include "core/stacks.h"
#include "core/tokens.h"

namespace tavo {

// Implements the string operators and string functions on symbol-table indices. Each routine
// checks its operand types first, builds the result in local storage and then hands over a heap
// copy. strops wraps that copy, or a comparison's scalar, in a temporary and pushes its index,
// while the char * functions leave the wrapping to their caller. Texts are handled byte by byte.
size_t strlenTAVO(const char *s) { return s ? std::strlen(s) : 0; }

// The s > 0 test comes first because operands can be negative, standing for result-stack
// positions, and must not index symtab.
int stringck(int16_t s) { return s > 0 && (symtab[s].type == STRING || symtab[s].type == TEMPSTRING); }

static const char *text(int16_t s) {
    const char *t = static_cast<const char *>(symtab[s].val.ptr);
    return t ? t : "";
}

// The text of a string, or of a scalar as TYPE shows it.
static std::string operandtext(int16_t s) {
    if (stringck(s)) return text(s);
    // Reached only from +, so a number can be joined to a string there, while ^ and the
    // comparisons test their operands themselves.
    if (scalarck(s)) return fancyn(getscalar(s));
    error("illegal string expression");
}

void strops(int16_t op, int16_t a, int16_t b) {
    int16_t r;
    switch (op) {
        case TPLUS: {
            std::string t = operandtext(a) + operandtext(b);
            r = putstring(0, 0, newcopystr(t.c_str()));
            break;
        }
        case TPOW: {
            if (!stringck(a) || !scalarck(b)) error("illegal string expression");
            // the count as given: "AB"^40000 was cut to 32767 copies
            const double n = std::trunc(getscalar(b));
            std::string t;
            const char *s = text(a);
            const size_t len = std::strlen(s);
            if (n > 0 && len > 0) {
                // Tested while still a double, because converting a huge or infinite count to
                // int64_t would be undefined.
                if (!(n <= double(XALLOCMAX) / double(len))) error("Too many elements requested in 'xalloc()'");
                const int64_t count = int64_t(n);
                t.reserve(len * size_t(count));
                for (int64_t k = 0; k < count; ++k) {
                    t += s;
                    // Polls on the first copy and then once every 65536 copies, so a long
                    // repetition still notices the flags at little cost.
                    if ((k & 0xFFFF) == 0) tavopollflags();
                }
            }
            r = putstring(0, 0, newcopystr(t.c_str()));
            break;
        }
        case TEQ:
        case TLT:
        case TLE:
        case TGE:
        case TGT: {
            if (!stringck(a) || !stringck(b)) error("strings can only be compared with strings");
            // Byte order decides, so "Z" sorts before "a"; the last arm of the chain below is TGT.
            int c = std::strcmp(text(a), text(b));
            bool v = op == TEQ ? c == 0 : op == TLT ? c < 0 : op == TLE ? c <= 0 : op == TGE ? c >= 0 : c > 0;
            r = putscalar(0, 0, v ? 1.0 : 0.0);
            break;
        }
        default:
            error("the only string binary operators are +,^,=,<,<=,>,>=");
    }
    pushoperand(r);
}

// The current time in the ctime form (fields at fixed positions).
static std::string ctimenow() {
    std::time_t now = std::time(nullptr);
    char buf[32];
    // ctime returns a shared static buffer, so its text is copied out at once.
    std::strncpy(buf, std::ctime(&now), sizeof buf - 1);
    buf[31] = 0;
    return buf;
}

char *strdate() {
    std::string c = ctimenow();  // "Www Mmm dd hh:mm:ss yyyy"
    // Characters 4 to 10 are "Mmm dd " with the blank after the day, and 20 to 23 are the year;
    // the newline that ends ctime's text is left out.
    return newcopystr((c.substr(4, 7) + c.substr(20, 4)).c_str());
}

char *strtime() { return newcopystr(ctimenow().substr(11, 8).c_str()); }

// Picks characters by 1-based position, in the order given and with repeats: "ABC" with indices 3,
// 1, 1 gives "CAA". An empty index matrix gives "".
char *substring(int16_t s, int16_t m) {
    if (!stringck(s)) typeerr("SUBSTRING");
    const char *t = text(s);
    int64_t len = int64_t(std::strlen(t));
    if (m <= 0 || symtab[m].type != MATRIX) {
        if (!scalarck(m)) typeerr("SUBSTRING");
    }
    int16_t tmp;
    harray *ix = getmatrix(m, &tmp);
    std::string out;
    for (int64_t k = 1; k <= hcount(ix); ++k) {
        double v = hslots(ix)[k];
        // Fractions are cut, so 3.7 picks character 3, and len + 0.5 still picks the last one. The
        // negated form also rejects NaN.
        if (!(v >= 1 && v < double(len) + 1)) {
            // The temporary has to go before error(), which does not come back here.
            freet(tmp);
            error("bad substring index");
        }
        out.push_back(t[int64_t(v) - 1]);
    }
    freet(tmp);
    return newcopystr(out.c_str());
}

char *ascii(int16_t s) {
    if (!scalarck(s)) typeerr("ASCII");
    double v = std::trunc(getscalar(s));
    // The range is tested before the cast; values outside it, and NaN, become -1 and fail the next
    // check.
    int16_t c = (v >= -32768 && v <= 32767) ? int16_t(v) : -1;
    if (c < 0 || c > 255) valerr("ASCII");
    // Code 0 is accepted and gives the empty string, as its byte is already the terminator.
    char buf[2] = {char(c), 0};
    return newcopystr(buf);
}

char *ourstrrev(int16_t s) {
    if (!stringck(s)) typeerr("STRREV");
    std::string t = text(s);
    return newcopystr(std::string(t.rbegin(), t.rend()).c_str());
}

// Strips leading blanks only; tabs and trailing blanks stay.
char *strdblank(int16_t s) {
    if (!stringck(s)) typeerr("STRDBLANK");
    const char *t = text(s);
    while (*t == ' ') ++t;
    return newcopystr(t);
}

char *ourrename(int16_t a, int16_t b) {
    if (!stringck(a) || !stringck(b)) typeerr("RENAME");
    // Both names are resolved against filedirstr. This one is freed on return, while to passes to
    // the caller.
    std::unique_ptr<char, decltype(&xfree)> from(buildfilename(text(a), filedirstr, nullptr), &xfree);
    char *to = buildfilename(text(b), filedirstr, nullptr);
    // A failed rename only warns, and the new name is returned all the same.
    if (std::rename(from.get(), to) != 0) warning("can not rename");
    return to;
}

int16_t ourrun(int16_t s) {
    if (!stringck(s)) typeerr("RUN");
    return putmatrix(0, 0, allocharray(0, 0));
}

int16_t oursrun(int16_t s) {
    if (!stringck(s)) typeerr("SRUN");
    // Zero rows still yield a real record, because the header is allocated whatever the cell
    // count.
    StringArray *a = StringArrayAlloc(0, 1);
    if (!a) error("StringArrayAlloc failed in oursrun");
    return putans(0, 0, a, STRINGMATRIX, 0);
}

}  // namespace tavo
