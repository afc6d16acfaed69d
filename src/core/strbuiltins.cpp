// String built-ins: concatenation, repetition and comparison of strings.
#include "core/strbuiltins.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/format.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/operand.h"
#include "lang/parser.h"

namespace tavo {

size_t strlenTAVO(const char *s) { return s ? std::strlen(s) : 0; }

int stringck(int16_t s) { return s > 0 && (symtab[s].type == STRING || symtab[s].type == TEMPSTRING); }

static const char *text(int16_t s) {
    const char *t = static_cast<const char *>(symtab[s].val.ptr);
    return t ? t : "";
}

// The text of a string, or of a scalar as TYPE shows it.
static std::string operandtext(int16_t s) {
    if (stringck(s)) return text(s);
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
            double n = getscalar(b);
            int16_t count = (n >= -32768 && n <= 32767) ? int16_t(n) : (n > 0 ? int16_t(32767) : int16_t(-1));
            std::string t;
            const char *s = text(a);
            size_t len = std::strlen(s);
            if (count > 0 && len * size_t(count) > size_t(XALLOCMAX)) error("Too many elements requested in 'xalloc()'");
            for (int16_t k = 0; k < count; ++k) t += s;
            r = putstring(0, 0, newcopystr(t.c_str()));
            break;
        }
        case TEQ:
        case TLT:
        case TLE:
        case TGE:
        case TGT: {
            if (!stringck(a) || !stringck(b)) error("strings can only be compared with strings");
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

}  // namespace tavo
