// The cached-file pool: slots, sizes, gaps, page replacement, write modes and
// the library errors of failing transfers.
#include "trazio/raster/cachefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "trazio/raster/jxmem.h"
#include "tmpdir.h"

using namespace trazio;

namespace {

// Tests a pool of page buffers shared by numbered file slots, comparing what the pool returns with
// what the files on disk hold. Every test gets its own folder and a new pool of ten buffers and
// five slots. Positions given to the pool count from 1 and pages are 2048 bytes, while the helpers
// that touch the file directly count from 0. Whether a page is still cached is found by changing
// the file behind the pool: the old byte means a cached copy, the new one a fresh read. Library
// errors arrive as exceptions through the installed handler.
struct libraryerror : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throwing takes control out of the failing library call, so a test can catch the message and go
// on using the pool.
void throwerror(const char *message) { throw libraryerror(message); }

class CachedFile : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        // mkdtemp writes the final name into tmpl itself, so dir may be copied only after the
        // call.
        std::string tmpl = tavotest::tmppattern("cachefile");
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        DERROR(throwerror);
        initializebufferpoolJx(10, 5);
    }
    void TearDown() override {
        // Slots are closed while the pool still exists, since closing may have to write pages out.
        // Slots the test never opened are closed too, which does nothing.
        for (int s = 1; s <= MAXOFILESJx; ++s) closefileJx(static_cast<int16_t>(s));
        freebufferpoolJx();
        std::system(("rm -rf " + dir).c_str());
    }
    std::string path(const char *name) const { return dir + "/" + name; }
    // A file of n bytes, byte k (from 0) being k mod 251.
    std::string makefile(const char *name, int n) const {
        // 251 does not divide the page size, so equal offsets in neighbouring pages differ: byte 0
        // is 0 but byte 2048 is 40. A read from the wrong page therefore shows.
        std::string p = path(name);
        std::ofstream out(p, std::ios::binary);
        for (int k = 0; k < n; ++k) out.put(static_cast<char>(k % 251));
        return p;
    }
    std::vector<char> contents(const std::string &p) const {
        std::ifstream in(p, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Overwrites bytes of a file behind the cache's back.
    void poke(const std::string &p, long at, char c) const {
        // The separate descriptor bypasses the pool. Here at counts from 0, so poke at 2048
        // changes the byte that readbyte finds at position 2049.
        int fd = ::open(p.c_str(), O_WRONLY);
        ASSERT_EQ(pwrite(fd, &c, 1, at), 1);
        ::close(fd);
    }
    char readbyte(int16_t slot, int32_t pos) {
        char c = 0;
        xreadJx(slot, pos, 1, &c, 0);
        return c;
    }
};

TEST_F(CachedFile, PoolIsCreatedOnce) {
    // The pool already exists from SetUp, so the other sizes are ignored.
    initializebufferpoolJx(3, 2);
    EXPECT_EQ(NUMBUFSJx, 10);
    EXPECT_EQ(MAXOFILESJx, 5);
}

TEST_F(CachedFile, SlotsFromTheHighestAndReused) {
    std::string p = makefile("a", 10);
    int16_t got[6];
    // Each open takes a slot of its own, even for a path that is already open.
    for (int k = 0; k < 6; ++k) got[k] = setupfileJx(p.c_str(), 0, -1);
    EXPECT_EQ(got[0], 5);
    EXPECT_EQ(got[1], 4);
    EXPECT_EQ(got[4], 1);
    EXPECT_EQ(got[5], 0);  // every slot busy
    closefileJx(3);
    EXPECT_EQ(setupfileJx(p.c_str(), 0, -1), 3);
    closefileJx(0);  // nothing
    closefileJx(2);
    closefileJx(2);  // a second close does nothing harmful
    EXPECT_EQ(filesizeJx(2), 0);
}

TEST_F(CachedFile, OpeningMissingAndExistingFiles) {
    EXPECT_EQ(setupfileJx(path("none").c_str(), 0, -1), 0);
    EXPECT_EQ(access(path("none").c_str(), F_OK), -1);
    // Both 0 and 1 create a missing file, readable and writable by its owner alone; the -1 above
    // does not.
    for (int create : {0, 1}) {
        std::string p = path(create ? "new1" : "new0");
        int16_t slot = setupfileJx(p.c_str(), 1, static_cast<int16_t>(create));
        ASSERT_EQ(slot, 5);  // the failed open left slot 5 free
        struct stat st;
        ASSERT_EQ(stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(filesizeJx(slot), 0);
        closefileJx(slot);
    }
    std::string old = makefile("old", 5000);
    int16_t slot = setupfileJx(old.c_str(), 1, 1);
    EXPECT_EQ(filesizeJx(slot), 5000);  // not truncated
    EXPECT_EQ(readbyte(slot, 4999), static_cast<char>(4998 % 251));
}

TEST_F(CachedFile, WritingBeyondTheEndFillsTheGapWithZeros) {
    std::string p = path("gap");
    int16_t slot = setupfileJx(p.c_str(), 1, 1);
    // Position 5000 is byte 4999 of the file, so 4999 zeros come first and the ten characters end
    // at position 5009. The file is read back before the slot is closed, so the write must already
    // have gone through.
    xwriteJx(slot, 5000, 10, "0123456789", 0);
    EXPECT_EQ(filesizeJx(slot), 5009);
    std::vector<char> c = contents(p);
    ASSERT_EQ(c.size(), 5009u);
    for (int k = 0; k < 4999; ++k) ASSERT_EQ(c[k], 0) << k;
    EXPECT_EQ(std::string(c.begin() + 4999, c.end()), "0123456789");
}

TEST_F(CachedFile, ReadsPastTheEndAndAcrossPages) {
    std::string p = makefile("short", 50);
    int16_t slot = setupfileJx(p.c_str(), 0, -1);
    char buf[110];
    // The filler shows any byte written outside the 100 asked for, which start at buf[5] and end
    // at buf[104].
    std::fill(buf, buf + sizeof buf, 'x');
    xreadJx(slot, 1, 100, buf, 5);
    EXPECT_EQ(buf[4], 'x');
    for (int k = 0; k < 50; ++k) EXPECT_EQ(buf[5 + k], static_cast<char>(k));
    for (int k = 50; k < 100; ++k) EXPECT_EQ(buf[5 + k], 0);
    EXPECT_EQ(buf[105], 'x');

    std::string q = makefile("long", 3 * 2048);
    int16_t s2 = setupfileJx(q.c_str(), 1, -1);
    // Position 2000 is byte 1999, so 49 bytes come from the first page and 51 from the second.
    xreadJx(s2, 2000, 100, buf, 0);
    for (int k = 0; k < 100; ++k) ASSERT_EQ(buf[k], static_cast<char>((1999 + k) % 251)) << k;
    std::vector<char> mark(100, 'M');
    xwriteJx(s2, 2000, 100, mark.data(), 0);
    std::vector<char> c = contents(q);
    // The bytes on either side of the marks must survive, so a partly written page has to keep its
    // old contents.
    EXPECT_EQ(c[1998], static_cast<char>(1998 % 251));
    for (int k = 1999; k < 2099; ++k) ASSERT_EQ(c[k], 'M') << k;
    EXPECT_EQ(c[2099], static_cast<char>(2099 % 251));
}

// Replacement is least recently used first: seen through a page changed in
// the file behind the cache, which a cached copy hides.
TEST_F(CachedFile, LeastRecentlyUsedPageIsReplaced) {
    for (bool touchfirst : {false, true}) {
        SCOPED_TRACE(touchfirst);
        std::string p = makefile(touchfirst ? "lru1" : "lru0", 12 * 2048);
        int16_t slot = setupfileJx(p.c_str(), 0, -1);
        // Pages 1 to 10 fill all ten buffers, leaving page 1 the oldest. Reading it once more
        // makes page 2 the oldest, and so the one the eleventh page replaces.
        for (int page = 1; page <= 10; ++page) readbyte(slot, (page - 1) * 2048 + 1);
        if (touchfirst) readbyte(slot, 1);
        poke(p, 0, 'A');
        poke(p, 2048, 'B');
        readbyte(slot, 10 * 2048 + 1);  // the eleventh page
        // page 2 first: a re-read of a replaced page 1 would replace page 2
        EXPECT_EQ(readbyte(slot, 2049) == 'B', touchfirst);
        // Without the extra read page 1 was replaced and comes back from the file as A; with it
        // the cached copy still hides the change.
        EXPECT_EQ(readbyte(slot, 1) == 'A', !touchfirst);
        closefileJx(slot);
    }
}

TEST_F(CachedFile, FirstPagesGoToTheLastBuffersAndClosedBuffersAreReusedFirst) {
    std::string p = makefile("b", 4 * 2048), q = makefile("c", 2048);
    int16_t a = setupfileJx(p.c_str(), 0, -1), b = setupfileJx(q.c_str(), 0, -1);
    int16_t buf, off;
    bufferlocationJx(a, 1, &buf, &off);
    EXPECT_EQ(buf, 10);
    char *at = bufferlocationJx(a, 2048 + 7, &buf, &off);
    EXPECT_EQ(buf, 9);
    // The offset in the page counts from 1 like the position: 2048 + 7 gives 7, and the pointer
    // returned is at that very byte.
    EXPECT_EQ(off, 7);
    EXPECT_EQ(*at, static_cast<char>((2048 + 6) % 251));
    bufferlocationJx(b, 1, &buf, &off);
    EXPECT_EQ(buf, 8);
    closefileJx(b);
    // Buffers 1 to 7 have not been used yet, but the one just released is preferred to them.
    bufferlocationJx(a, 2 * 2048 + 1, &buf, &off);
    EXPECT_EQ(buf, 8);  // the closed file's buffer goes first
}

TEST_F(CachedFile, FetchedBytesAreSigned) {
    std::string p = path("v");
    int16_t slot = setupfileJx(p.c_str(), 1, 1);
    // Storing at position 3 of an empty file makes it three bytes long, with zeros in the first
    // two.
    storevalJx(slot, 3, static_cast<char>(0xFF));
    EXPECT_EQ(filesizeJx(slot), 3);
    EXPECT_EQ(fetchvalJx(slot, 3), -1);
    EXPECT_EQ(fetchvalJx(slot, 1), 0);
    EXPECT_EQ(contents(p).size(), 3u);
}

TEST_F(CachedFile, WriteBackKeepsPagesUntilFlushedOrClosed) {
    std::string p = path("wb");
    int16_t slot = setupfileJx(p.c_str(), 1, 1);
    // From here writes stay in the buffers, so the file on disk is still empty after the next
    // write.
    inhibitwriteJx(slot, 1);
    xwriteJx(slot, 1, 4, "abcd", 0);
    EXPECT_TRUE(contents(p).empty());
    inhibitwriteJx(slot, -1);  // written out, and write-through again
    EXPECT_EQ(std::string(contents(p).data(), 4), "abcd");
    xwriteJx(slot, 5, 2, "ef", 0);
    EXPECT_EQ(contents(p).size(), 6u);
    // Slot 0 names no single file; the mode set through it also governs this open slot, and "gh"
    // waits until the close.
    inhibitwriteJx(0, 1);
    xwriteJx(slot, 7, 2, "gh", 0);
    EXPECT_EQ(contents(p).size(), 6u);
    closefileJx(slot);
    EXPECT_EQ(std::string(contents(p).data(), 8), "abcdefgh");
}

TEST_F(CachedFile, DirtyPagesAreWrittenWhenReplaced) {
    std::string p = makefile("dirty", 12 * 2048);
    int16_t slot = setupfileJx(p.c_str(), 1, -1);
    inhibitwriteJx(slot, 1);
    xwriteJx(slot, 1, 1, "Z", 0);
    // Pages 2 to 10 take the nine other buffers, and page 11 then needs the one holding the
    // changed page 1. Nothing has flushed or closed the file, so only the replacement can have
    // written the Z.
    for (int page = 2; page <= 11; ++page) readbyte(slot, (page - 1) * 2048 + 1);
    EXPECT_EQ(contents(p)[0], 'Z');  // the victim was written before reuse
}

TEST_F(CachedFile, HeldPageIsNeverReplaced) {
    std::string p = makefile("hold", 12 * 2048);
    int16_t slot = setupfileJx(p.c_str(), 0, -1);
    holdpageJx(slot, 1);
    // Eleven more pages pass through the nine buffers left, which would have pushed out page 1 had
    // it not been held.
    for (int page = 2; page <= 12; ++page) readbyte(slot, (page - 1) * 2048 + 1);
    poke(p, 0, 'H');
    EXPECT_NE(readbyte(slot, 1), 'H');  // still the held copy
    EXPECT_EQ(resizebufferpoolJx(3), 3);
    EXPECT_EQ(readbyte(slot, 1), 'H');  // the resize forgot it
    // with three buffers, two held leave one: a third hold is refused
    holdpageJx(slot, 1);
    holdpageJx(slot, 2);
    holdpageJx(slot, 3);
    poke(p, 2 * 2048, 'T');
    // Page 5 can only go into the one buffer that is not held, so page 3 cannot stay cached and
    // its changed byte is read from the file. Had the third hold been granted, the old byte would
    // have stayed.
    readbyte(slot, 4 * 2048 + 1);
    EXPECT_EQ(readbyte(slot, 2 * 2048 + 1), 'T');
}

// A failing page transfer is the library error, with the step's name.
TEST_F(CachedFile, FailuresAreLibraryErrors) {
    std::string p = makefile("ro", 100);
    // The slot is opened for reading only, so the write must fail when its page is transferred.
    int16_t slot = setupfileJx(p.c_str(), 0, -1);
    try {
        xwriteJx(slot, 1, 1, "x", 0);
        FAIL() << "no error";
    } catch (const libraryerror &e) {
        EXPECT_STREQ(e.what(), "Out of Disk space for Cached-file: writepage \n");
    }
    EXPECT_EQ(readbyte(slot, 1), 0);  // the page that failed is not kept as written
    closefileJx(slot);
    try {
        readbyte(slot, 1);
        FAIL() << "no error";
    } catch (const libraryerror &e) {
        EXPECT_STREQ(e.what(), "Cached-file not open.\n");
    }
    std::string q = path("big");
    // The earlier close freed slot 5, so this open gets it; the page limit below is the one for
    // that slot.
    int16_t s2 = setupfileJx(q.c_str(), 1, 1);
    // page 6552 is the last a key can name for slot 5; the next is refused
    char c = 'q';
    xwriteJx(s2, 6551 * 2048 + 1, 1, &c, 0);
    try {
        xwriteJx(s2, 6552 * 2048 + 1, 1, &c, 0);
        FAIL() << "no error";
    } catch (const libraryerror &e) {
        EXPECT_STREQ(e.what(), "Cached-file position out of range: writepage \n");
    }
    // Positions start at 1, so 0 is refused.
    EXPECT_THROW(xreadJx(s2, 0, 1, &c, 0), libraryerror);
    try {
        // A file that cannot be created raises the error with its path, whereas opening a missing
        // file without creating it just returns 0.
        setupfileJx((dir + "/no/such/dir").c_str(), 1, 1);
        FAIL() << "no error";
    } catch (const libraryerror &e) {
        EXPECT_EQ(std::string(e.what()), "Out of Disk space for Cached-file: " + dir + "/no/such/dir \n");
    }
}

}  // namespace
