// Constraint sets: release of the record and the variable test used by DELETE.
#include "models/conset.h"

namespace tavo {

void freeconset(void *p) {
    auto *c = static_cast<conset *>(p);
    if (!c) return;
    xxfarfree(c->coef);
    xfree(c->vars);
    xfree(c->rel);
    xxfarfree(c->rhs);
    xfree(c);
}

std::string typecons(int16_t, int) { return std::string(); }

bool consetrefers(const void *p, int16_t s) {
    auto *c = static_cast<const conset *>(p);
    if (!c->vars) return false;
    for (int k = 1; k <= c->n; ++k)
        if (c->vars[k] == s) return true;
    return false;
}

}  // namespace tavo
