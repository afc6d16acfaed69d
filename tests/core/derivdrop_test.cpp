// Which derivative functions a definition drops: invalidatederivs over dotted
// names of every shape, against the function being redefined.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "emptysymtab.h"

using namespace tavo;

namespace {

using DerivDropTest = tavotest::emptysymtab;

// Each case: the function redefined, then the derivative functions present
// with whether they are its derivatives (dropped) or not (kept).
TEST_F(DerivDropTest, DerivativesOfTheRedefinedFunctionOnly) {
    struct named {
        const char *name;
        bool dropped;
    };
    struct dropcase {
        const char *id, *fname;
        std::vector<named> entries;
    } cases[] = {
        {"F", "F", {{".F.X", true}, {"..F.X.X", true}, {".F..G.X", true}, {".FOO.X", false}, {"..FOO.X.F", false},
                    {".G.F", false}, {".G..F.X", false}}},
        // a function named as a derivative, Y'T: its derivatives, not Y's
        {"Y'T", ".Y.T", {{"..Y.T.Y", true}, {"...Y.T.Y.T", true}, {"..Y.T.Z", true}, {".Y.T", false}, {".Y.Z", false},
                         {"..Y.TT.Y", false}, {".Y..T.Y", false}}},
        // Y itself: Y'T and everything made from it
        {"Y", "Y", {{".Y.T", true}, {"..Y.T.Y", true}, {".YY.T", false}, {".T.Y", false}}},
        // G'X as a variable: a derivative by it stays
        {"G'X", ".G.X", {{".F..G.X", false}, {"..G.X.Y", true}}},
    };
    for (const dropcase &c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<int16_t> ids;
        for (const named &n : c.entries) {
            int16_t s = symtabenter(n.name);
            symtab[s].type = FUNCTION;
            ids.push_back(s);
        }
        invalidatederivs(c.fname);
        for (size_t k = 0; k < ids.size(); ++k) {
            SCOPED_TRACE(c.entries[k].name);
            EXPECT_EQ(symtab[ids[k]].type == UNKNOWN, c.entries[k].dropped);
            symtab[ids[k]].type = UNKNOWN;
        }
    }
}

}  // namespace
