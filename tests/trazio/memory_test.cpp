// Library memory, the fatal-error exit and its callback, list links, and the
// checks of patch and picture pointers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include "fixture.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/trazio.h"

using namespace trazio;
using trazotest::liberror;

namespace {

// The tests call the library directly and look at its globals and structures. Under the fixture a
// fatal error reaches the test as a liberror exception carrying the message, so the checks on
// refused pointers and failed allocations catch it. The two tests of the exit itself swap that
// routine with DERROR first and let the program end in a death test's child process.
class Memory : public trazotest::Trazio {};

// Without a routine the message is printed on standard output after
// "TRAZIO ERROR: " (nothing added) and the program ends with status 1.
TEST_F(Memory, FatalErrorWithoutRoutinePrintsAndExits) {
    DERROR(nullptr);
    // The death test matches only standard error, while the message goes to standard output. dup2
    // joins the two inside the child, so the parent's output is untouched.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            jxerrorJx("DINI: Not a valid display");
        },
        ::testing::ExitedWithCode(1), "^TRAZIO ERROR: DINI: Not a valid display$");
}

void returns(const char *) {}

TEST_F(Memory, RoutineThatReturnsStillEndsTheProgram) {
    DERROR(returns);
    // The empty pattern accepts any output; only the exit status counts.
    EXPECT_EXIT(jxerrorJx("x"), ::testing::ExitedWithCode(1), "");
}

TEST_F(Memory, DerrorReturnsItsArgumentAndNullRestoresPrinting) {
    EXPECT_EQ(DERROR(returns), returns);
    EXPECT_EQ(errorcall, returns);
    // The routine installed above is still in place here, so a null result shows that DERROR gives
    // back the new routine, not the previous one.
    EXPECT_EQ(DERROR(nullptr), nullptr);
    EXPECT_EQ(errorcall, nullptr);
}

TEST_F(Memory, InstalledRoutineReceivesTheMessage) {
    try {
        DINI("PSCL", nullptr, nullptr, 0, 0, 0, 0);
        FAIL() << "no error";
    } catch (const liberror &e) {
        EXPECT_EQ(e.message, "DINI: Not a valid display");
    }
}

TEST_F(Memory, AllocationFailuresAreFatalWithTheirMessages) {
    struct {
        const char *id;
        void *(*call)();
        // Both reallocators report the jxrealloc text.
        const char *message;
    } cases[] = {
        {"alloc", [] { return jxallocJx(4, 8); }, "jxalloc: out of available memory\n"},
        {"bigalloc", [] { return jxbigallocJx(4, 8); }, "jxbigalloc: out of available memory\n"},
        {"realloc", [] { return jxreallocJx(nullptr, 4, 8); }, "jxrealloc: out of available memory\n"},
        {"bigrealloc", [] { return jxbigreallocJx(nullptr, 4, 8); }, "jxrealloc: out of available memory\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // Set again for each case, so none depends on what the previous call left there.
        jxfailallocJx = 1;
        // The inner catch compares the message and rethrows, so a call that returns normally fails
        // the test too.
        EXPECT_THROW(
            try { c.call(); } catch (const liberror &e) {
                EXPECT_EQ(e.message, c.message);
                throw;
            },
            liberror);
    }
    // A size that cannot exist is refused the same way, not wrapped around.
    EXPECT_THROW(jxallocJx(INT64_MAX / 2, 16), liberror);
    // As an unsigned size, -1 * 8 would be close to 2^64.
    EXPECT_THROW(jxallocJx(-1, 8), liberror);
}

TEST_F(Memory, ZeroByteBlocksAreValidAndNullFreesAreIgnored) {
    void *p = jxallocJx(0, 8);
    EXPECT_NE(p, nullptr);
    jxfree(p);
    jxfree(nullptr);
    jxbigfree(nullptr);
}

TEST_F(Memory, LinkBeforeAndUnLink) {
    picture a{}, b{}, c{};
    picture *list = nullptr;
    // The links take the address of the list variable, so they can change the first element
    // itself.
    void **head = reinterpret_cast<void **>(&list);
    EXPECT_EQ(LinkBeforeJx(head, &a), head);
    EXPECT_EQ(list, &a);
    EXPECT_EQ(a.next, nullptr);
    EXPECT_EQ(a.prev, nullptr);
    LinkBeforeJx(head, &b);
    EXPECT_EQ(list, &b);
    EXPECT_EQ(b.next, &a);
    EXPECT_EQ(b.prev, nullptr);
    EXPECT_EQ(a.prev, &b);
    LinkBeforeJx(head, &c);
    // The list is c, b, a here; both neighbours of b must be joined.
    UnLinkJx(head, &b);  // from the middle
    EXPECT_EQ(c.next, &a);
    EXPECT_EQ(a.prev, &c);
    UnLinkJx(head, &c);  // the first
    EXPECT_EQ(list, &a);
    UnLinkJx(head, &a);  // the only one
    EXPECT_EQ(list, nullptr);
    LinkBeforeJx(head, nullptr);
    EXPECT_EQ(list, nullptr);
}

TEST_F(Memory, PatchChecksFollowTheTrees) {
    patch *root = trazotest::memorycanvas(20, 20, 8);
    patch *sub = DPATCH(root, 2, 2, 10, 10, 0, nullptr);
    patch *subsub = DPATCH(sub, 1, 1, 4, 4, 0, nullptr);
    chkpatchJx(subsub, "T");
    chkpatchJx(screenpatchJx, "T");
    patch stranger{};
    try {
        chkpatchJx(&stranger, "DERASE");
        FAIL();
    } catch (const liberror &e) {
        EXPECT_EQ(e.message, "\nIllegal patch pointer argument passed to DERASE");
    }
    EXPECT_THROW(chkpatchJx(nullptr, "DGET"), liberror);
    // A killed sub-patch is no longer in any tree.
    DKILLPATCH(sub);
    // Killing sub takes its own sub-patch out of root's tree as well; 0 means not found.
    EXPECT_EQ(chktree(subsub, root), 0);
    EXPECT_THROW(chkpatchJx(root->child, "DGET"), liberror);
}

TEST_F(Memory, PictureChecksNameTheCaller) {
    try {
        chkpictureJx(nullptr, "DPOST");
        FAIL();
    } catch (const liberror &e) {
        EXPECT_EQ(e.message, "Illegal picture pointer argument provided in DPOST");
    }
    picture p{};
    // p is on no list: being the open picture is enough to pass, and clearing openpictJx makes the
    // same pointer illegal.
    openpictJx = &p;
    chkpictureJx(&p, "DPOST");
    openpictJx = nullptr;
    EXPECT_THROW(chkpictureJx(&p, "DPOST"), liberror);
}

}  // namespace
