// Expression-node pool: taking nodes, growth to its limit, and collection.
#include <gtest/gtest.h>

#include "core/nodes.h"
#include "core/output.h"
#include "core/symtab.h"
#include "testenv.h"

using namespace tavo;

namespace {

// Takes expression nodes straight from the pool with mfillnode, first until it refuses and then as
// a small graph held by symbol table entries. gcollect must spare what those entries reach and
// return the rest to the list that starts at freetri.
class NodesTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(NodesTest, GrowsTwiceThenRefuses) {
    int taken = 0;
    testing::internal::CaptureStdout();
    try {
        for (;;) {
            // The results are dropped, yet the pool refuses in the end rather than collecting
            // these unreferenced nodes by itself.
            mfillnode(4, 0, 0);
            ++taken;
        }
    } catch (const abandonstmt &) {
    }
    EXPECT_NE(testing::internal::GetCapturedStdout().find("trinode array can not grow. delete unneeded functions"),
              std::string::npos);
    EXPECT_EQ(trinodesizep1, 32767);
    // One less than the size, as index 0 is not handed out.
    EXPECT_EQ(taken, 32766);
}

TEST_F(NodesTest, CollectionKeepsDefinitionsAndReferences) {
    int16_t body = mfillnode(6, 32001, 32001);
    int16_t head = mfillnode(101, 0, body);
    int16_t f = symtabenter("F");
    symtab[f].type = FUNCTION;
    symtab[f].link = head;
    int16_t ref = mfillnode(-f, 0, 0);
    int16_t m = getsymtabtemp();
    symtab[m].type = SUBMATRIX;
    symtab[m].link = ref;
    symtab[m].name[0] = ' ';
    symtab[m].name[1] = 0;
    mfillnode(7, 0, 0);  // garbage
    gcollect();
    // the free list must not hold any live node
    for (int16_t n = freetri; n; n = trinodes[n].right) {
        // mfillnode returns negated indices, while the free list links positive ones and ends at
        // 0.
        EXPECT_NE(n, -body);
        EXPECT_NE(n, -head);
        EXPECT_NE(n, -ref);
    }
    // Clearing both entries removes the last references to the graph.
    symtab[f].type = UNKNOWN;
    symtab[f].link = 0;
    symtab[m].type = EMPTY;
    gcollect();
    EXPECT_EQ(freetri, 1);  // everything free again, ascending
}

}  // namespace
