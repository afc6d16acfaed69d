// Memory routines and the matrix record: quiet and fatal allocation, limits,
// deep copies, growth and cyclic element access.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <string>

#include "core/memory.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "testenv.h"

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

// Each count on its own against the 32-bit counts of the record: an empty
// matrix of 2^31 columns once wrapped to a negative count, and 2^32 to 0.
TEST_F(MemoryTest, EachDimensionFitsTheRecord) {
    struct {
        const char *id;
        int64_t rows, cols;
    } refused[] = {{"2^31 columns", 0, int64_t(1) << 31}, {"2^32 columns", 0, int64_t(1) << 32},
                   {"2^31 rows", int64_t(1) << 31, 0}, {"negative", -1, 0}};
    for (auto &c : refused) {
        SCOPED_TRACE(c.id);
        testing::internal::CaptureStdout();
        EXPECT_THROW(allocharray(c.rows, c.cols), abandonstmt);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Too many elements requested in 'xalloc()'"),
                  std::string::npos);
    }
    harrayptr wide(allocharray(0, HDIMMAX));
    EXPECT_EQ(wide->cols, HDIMMAX);
    EXPECT_EQ(hdimension(5), 5);
    testing::internal::CaptureStdout();
    EXPECT_THROW(hdimension(std::nan("")), abandonstmt);
    EXPECT_THROW(hdimension(double(HDIMMAX) + 1), abandonstmt);
    testing::internal::GetCapturedStdout();
}

// A temporary made when the symbol table is full: the error, and the record
// handed in is freed (the address sanitizer's leak check sees the rest). The
// 1-by-1 matrix of a scalar was once allocated before its entry was taken,
// and lost.
TEST_F(MemoryTest, ATemporaryOfAFullTableFreesItsRecord) {
    tavotest::workspace();
    testing::internal::CaptureStdout();
    try {
        for (int k = 0; k < SYMTABSIZE; ++k) symtab[symtabenter(("FILL" + std::to_string(k)).c_str())].type = SCALAR;
    } catch (const abandonstmt &) {
    }
    EXPECT_THROW(make1by1mtx(onex), abandonstmt);
    EXPECT_THROW(putmatrix(0, 0, allocharray(2, 2)), abandonstmt);
    EXPECT_THROW(putstring(0, 0, newcopystr("text")), abandonstmt);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("symbol table full.  exit TAVO and restart"), std::string::npos) << out;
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
