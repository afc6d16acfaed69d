// Memory routines and the matrix record: quiet and fatal allocation, limits,
// deep copies, growth and cyclic element access.
#include <gtest/gtest.h>

#include <cstring>

#include "core/memory.h"
#include "core/output.h"

using namespace tavo;

namespace {

class MemoryTest : public testing::Test {
  protected:
    void SetUp() override { environment = true; }
    void TearDown() override { failalloc_after = 0; }
};

harray *make(int r, int c, std::initializer_list<double> v) {
    harray *m = allocharray(r, c);
    int k = 1;
    for (double x : v) hslots(m)[k++] = x;
    return m;
}

TEST_F(MemoryTest, QuietAllocationFailsSilentlyAndFatalOneReports) {
    failalloc_after = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(xalloc(-5, 8), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    failalloc_after = 1;
    testing::internal::CaptureStdout();
    EXPECT_THROW(xalloc(5, 8), abandonstmt);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "##Error: allocator failed: num: 5, size: 8\n\n");
}

TEST_F(MemoryTest, CountLimitIsTwoToTheThirty) {
    testing::internal::CaptureStdout();
    EXPECT_THROW(xalloc(1073741824, 1), abandonstmt);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "##Error: Too many elements requested in 'xalloc()'\n");
    EXPECT_EQ(xalloc(-1073741824, 1), nullptr);
}

TEST_F(MemoryTest, AllocationsAreZeroFilledAndOneBased) {
    double *v = allocd(0);
    EXPECT_EQ(v[0], 0.0);
    xfree(v);
    harray *m = allocharray(0, 0);
    EXPECT_EQ(m->rows, 0);
    harray *c = copyharray(m);
    EXPECT_EQ(c->rows, 0);
    EXPECT_EQ(c->cols, 0);
    xxfarfree(m);
    xxfarfree(c);
    EXPECT_EQ(copyharray(nullptr), nullptr);
}

TEST_F(MemoryTest, ExpandKeepsElementsInPlaceAndRefusesToShrink) {
    harray *m = make(2, 2, {1, 2, 3, 4});
    m = expandharray(m, 3, 2);
    EXPECT_EQ(m->rows, 3);
    EXPECT_EQ(hel(m, 1, 2), 2);
    EXPECT_EQ(hel(m, 2, 1), 3);
    EXPECT_EQ(hel(m, 3, 1), 0);
    testing::internal::CaptureStdout();
    EXPECT_THROW(expandharray(m, 1, 5), abandonstmt);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Cannot shrink an array"), std::string::npos);
    EXPECT_EQ(m->rows, 3);  // unchanged
    xxfarfree(m);
}

TEST_F(MemoryTest, CyclicElementAccessWrapsOnlyBeyondTheShape) {
    harray *m = make(2, 3, {1, 2, 3, 4, 5, 6});
    struct {
        int i, j;
        double v;
    } cases[] = {{3, 1, 1}, {4, 5, 5}, {2, 3, 6}, {1, 4, 1}, {5, 6, 3}};
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.i << "," << c.j);
        EXPECT_EQ(harrayelem(m, c.i, c.j), c.v);
    }
    harray *e = allocharray(0, 3);
    EXPECT_EQ(harrayelem(e, 7, 2), 0.0);
    xxfarfree(m);
    xxfarfree(e);
}

TEST_F(MemoryTest, AcopystrGrowsTheBuffer) {
    int32_t cap = 10;
    char *buf = allocchar(11);
    acopystr(&buf, &cap, "abcdefghijkl", 12);
    EXPECT_EQ(cap, 12);
    EXPECT_STREQ(buf, "abcdefghijkl");
    xfree(buf);
}

}  // namespace
