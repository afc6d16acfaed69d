// Statement registry: the handlers of process cases that libraries above the
// language register at start-up.
#include "lang/statements.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace tavo {

static std::array<stmthandler, 128> stmtindex{};  // by process case

void registerstatements(std::span<const stmtrow> rows) {
    for (const stmtrow &r : rows) {
        if (r.pcase <= 0 || r.pcase >= int16_t(stmtindex.size()) || stmtindex[size_t(r.pcase)]) {
            std::fprintf(stderr, "TAVO: statement %s (process case %d) is registered twice or out of range\n", r.name,
                         int(r.pcase));
            std::abort();
        }
        stmtindex[size_t(r.pcase)] = r.fn;
    }
}

void clearstatements() { stmtindex.fill(nullptr); }

stmthandler statementof(int16_t pcase) {
    return pcase > 0 && pcase < int16_t(stmtindex.size()) ? stmtindex[size_t(pcase)] : nullptr;
}

}  // namespace tavo
