// Memory routines and the matrix record: quiet and fatal allocation, limits,
// deep copies, growth and cyclic element access.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <string>
#include <vector>

#include "core/memory.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "session/startup.h"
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

// Large blocks: mappings of their own on huge-page boundaries, kept when
// freed for a later request of about their size.
class LargeBlockTest : public MemoryTest {
  protected:
    void SetUp() override {
        MemoryTest::SetUp();
        if (!LARGEBLOCKS) GTEST_SKIP() << "large blocks come from the C library in the sanitizer build";
        // the counts start from none live: an earlier case's workspace (its
        // symbol table is a large block) goes first
        if (symtab) freeworkspace();
        largeblocksclear();
    }
    void TearDown() override {
        xalloclimit = 0;
        MemoryTest::TearDown();
        largeblocksclear();
    }
};

constexpr size_t MB = size_t(1) << 20;

bool aligned(const void *p) { return (uintptr_t(p) & (HUGEPAGE - 1)) == 0; }

TEST_F(LargeBlockTest, AFreedBlockServesTheNextRequestOfItsSizeCleared) {
    const size_t n = 10 * MB;
    auto *a = static_cast<char *>(xalloc(int64_t(n), 1));
    EXPECT_TRUE(aligned(a));
    EXPECT_EQ(a[0] | a[n / 2] | a[n - 1], 0);
    std::memset(a, 0x5a, n);
    EXPECT_EQ(largeblockcounts().live, 1);
    xfree(a);
    EXPECT_EQ(largeblockcounts().live, 0);
    EXPECT_EQ(largeblockcounts().kept, 1);
    EXPECT_EQ(largeblockcounts().keptbytes, 10 * MB);

    // a zeroed request on the kept block sees zeros; a raw one takes it as is
    auto *b = static_cast<char *>(xalloc(int64_t(n - 100), 1));
    EXPECT_EQ(b, a);
    EXPECT_EQ(largeblockcounts().kept, 0);
    size_t nonzero = 0;
    for (size_t k = 0; k < n - 100; ++k) nonzero += b[k] != 0;
    EXPECT_EQ(nonzero, 0u);
    xfree(b);
    harray *m = allocharrayraw(1200, 1000);
    EXPECT_EQ(static_cast<void *>(m), a);
    EXPECT_EQ(m->rows, 1200);
    EXPECT_EQ(m->cols, 1000);
    xxfarfree(m);
    EXPECT_EQ(largeblockcounts().kept, 1);
}

// A table in pages of its own (the symbol table): a large block however small,
// zero-filled, and zero-filled again when its kept mapping serves once more.
TEST_F(LargeBlockTest, APageTableIsALargeBlockOfZeros) {
    const size_t n = 129264;
    auto *t = static_cast<char *>(xallocpages(n));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(aligned(t));
    EXPECT_EQ(largeblockcounts().live, 1);
    std::memset(t, 0x5a, n);
    xfree(t);
    EXPECT_EQ(largeblockcounts().kept, 1);
    auto *u = static_cast<char *>(xallocpages(n));
    EXPECT_EQ(u, t);
    size_t nonzero = 0;
    for (size_t k = 0; k < n; ++k) nonzero += u[k] != 0;
    EXPECT_EQ(nonzero, 0u);
    xfree(u);
}

// A kept block serves only a request within a quarter of its size, and the
// smallest that fits is taken.
TEST_F(LargeBlockTest, OnlyABlockOfSimilarSizeIsReused) {
    void *big = xallocraw(int64_t(32 * MB), 1);
    void *mid = xallocraw(int64_t(16 * MB), 1);
    xfree(big);
    xfree(mid);
    struct {
        size_t bytes;
        void *want;  // null: a new mapping
    } cases[] = {{8 * MB, nullptr}, {13 * MB, mid}, {16 * MB, mid}, {17 * MB, nullptr}, {26 * MB, big},
                 {32 * MB, big},    {33 * MB, nullptr}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.bytes / MB);
        void *p = xallocraw(int64_t(c.bytes), 1);
        EXPECT_TRUE(aligned(p));
        if (c.want) EXPECT_EQ(p, c.want);
        else EXPECT_TRUE(p != big && p != mid);
        xfree(p);
    }
}

// What is kept is bound in count and bytes, the oldest giving way; a block
// larger than the whole bound is unmapped at once.
TEST_F(LargeBlockTest, KeptBlocksAreBounded) {
    std::vector<void *> live;
    for (int i = 0; i < LARGEKEPTMAX + 3; ++i) live.push_back(xallocraw(int64_t(BIGBLOCK), 1));
    void *first = live[0];
    for (void *p : live) xfree(p);
    EXPECT_EQ(largeblockcounts().kept, LARGEKEPTMAX);
    EXPECT_EQ(largeblockcounts().keptbytes, size_t(LARGEKEPTMAX) * BIGBLOCK);
    // the first freed went: the ones freed last are taken back
    std::vector<void *> again;
    for (int i = 0; i < LARGEKEPTMAX; ++i) again.push_back(xallocraw(int64_t(BIGBLOCK), 1));
    for (void *p : again) EXPECT_NE(p, first);
    for (void *p : again) xfree(p);

    largeblocksclear();
    void *a = xallocraw(int64_t(KEPTBYTES / 2), 1);
    void *b = xallocraw(int64_t(KEPTBYTES / 2 + 4 * MB), 1);
    void *huge = xallocraw(int64_t(KEPTBYTES + 2 * MB), 1);
    xfree(a);
    xfree(b);  // a gives way
    EXPECT_EQ(largeblockcounts().kept, 1);
    EXPECT_EQ(largeblockcounts().keptbytes, KEPTBYTES / 2 + 4 * MB);
    xfree(huge);
    EXPECT_EQ(largeblockcounts().kept, 1);
    EXPECT_EQ(largeblockcounts().live, 0);
}

// Many live blocks at once, each its own memory, freed in any order; a heap
// block is told apart from them however it lies.
TEST_F(LargeBlockTest, ManyBlocksLiveAtOnceKeepTheirContents) {
    std::vector<double *> blocks;
    for (int i = 0; i < 40; ++i) {
        auto *p = static_cast<double *>(xalloc(int64_t(BIGBLOCK / 8 + i * 1000), 8));
        p[0] = i;
        p[BIGBLOCK / 8 + i * 1000 - 1] = -i;
        blocks.push_back(p);
    }
    std::vector<void *> small;
    for (int i = 0; i < 100; ++i) small.push_back(xalloc(1000, 8));
    EXPECT_EQ(largeblockcounts().live, 40);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(blocks[i][0], i);
        EXPECT_EQ(blocks[i][BIGBLOCK / 8 + i * 1000 - 1], -i);
    }
    for (int i = 0; i < 40; i += 2) xfree(blocks[i]);
    for (void *p : small) xfree(p);
    for (int i = 1; i < 40; i += 2) xfree(blocks[i]);
    EXPECT_EQ(largeblockcounts().live, 0);
    EXPECT_EQ(StrFree(nullptr), nullptr);
    xfree(nullptr);
}

// A full table hands out heap blocks, which free as heap blocks.
TEST_F(LargeBlockTest, AFullTableFallsBackToTheHeap) {
    std::vector<void *> blocks;
    for (int i = 0; i < LARGELIVEMAX; ++i) blocks.push_back(xallocraw(int64_t(BIGBLOCK), 1));
    EXPECT_EQ(largeblockcounts().live, LARGELIVEMAX);
    auto *extra = static_cast<char *>(xalloc(int64_t(BIGBLOCK), 1));
    EXPECT_EQ(largeblockcounts().live, LARGELIVEMAX);
    EXPECT_EQ(extra[BIGBLOCK - 1], 0);
    xfree(extra);
    for (void *p : blocks) xfree(p);
    EXPECT_EQ(largeblockcounts().live, 0);
}

// Resizing keeps the contents whichever way the block goes: in place within
// its mapping, to a new mapping, to the heap, and from the heap.
TEST_F(LargeBlockTest, ResizingKeepsTheContents) {
    auto fill = [](char *p, size_t n) {
        for (size_t k = 0; k < n; k += 4096) p[k] = char(k / 4096 % 251);
        p[n - 1] = 7;
    };
    auto holds = [](const char *p, size_t n) {
        for (size_t k = 0; k < n; k += 4096)
            if (p[k] != char(k / 4096 % 251)) return false;
        return true;
    };
    const size_t n = 9 * MB;
    auto *p = static_cast<char *>(xallocraw(int64_t(n), 1));
    fill(p, n);
    auto *q = static_cast<char *>(xxrealloc(p, 10 * MB, 0));  // within its 10 MB span
    EXPECT_EQ(q, p);
    q = static_cast<char *>(xxrealloc(q, 30 * MB, 0));
    EXPECT_TRUE(aligned(q));
    EXPECT_TRUE(holds(q, n));
    EXPECT_EQ(q[n - 1], 7);
    EXPECT_EQ(largeblockcounts().live, 1);
    EXPECT_EQ(largeblockcounts().kept, 1);  // the old span
    q = static_cast<char *>(xxrealloc(q, MB, 0));  // to the heap
    EXPECT_TRUE(holds(q, MB));
    EXPECT_EQ(largeblockcounts().live, 0);
    q = static_cast<char *>(xxrealloc(q, 12 * MB, 0));  // a heap block may grow on the heap
    EXPECT_TRUE(holds(q, MB));
    xfree(q);
    EXPECT_EQ(largeblockcounts().live, 0);
}

// The fault-injection hooks fail a large request like any other, and a
// failed resize leaves the block as it was.
TEST_F(LargeBlockTest, InjectedFailuresReachLargeBlocks) {
    auto *p = static_cast<char *>(xalloc(int64_t(BIGBLOCK), 1));
    p[5] = 9;
    failalloc_after = 1;
    EXPECT_EQ(xxrealloc(p, 3 * BIGBLOCK, 1), nullptr);
    failalloc_after = 1;
    EXPECT_EQ(xalloc(-int64_t(BIGBLOCK), 1), nullptr);
    xalloclimit = int64_t(BIGBLOCK) - 1;
    testing::internal::CaptureStdout();
    EXPECT_THROW(xxrealloc(p, 2 * BIGBLOCK, 0), abandonstmt);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("reallocator failed"), std::string::npos);
    xalloclimit = 0;
    EXPECT_EQ(p[5], 9);
    EXPECT_EQ(largeblockcounts().live, 1);
    xfree(p);
}

}  // namespace
