// Printing definitions.
#include "lang/fctprint.h"

#include <cstring>

#include "core/symtab.h"

namespace tavo {

int fcttype(int16_t s, char *buf, int16_t size) {
    std::string t = fcttext(s);
    std::strncpy(buf, t.c_str(), size_t(size) - 1);
    buf[size - 1] = 0;
    return 0;
}

std::string fcttext(int16_t s) {
    return std::string(symtab[s].type == INITIAL ? "INITIAL " : "FUNCTION ") + symtab[s].name;
}

}  // namespace tavo
