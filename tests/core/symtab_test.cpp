// Symbol table: hashing, probing past deleted entries, a full table, the
// name limit, stored constants and temporaries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"
#include "emptysymtab.h"

using namespace tavo;

namespace {

using SymtabTest = tavotest::emptysymtab;

TEST(SymtabHash, PublishedExamples) {
    // Pins exact home positions, including 1 for the empty name.
    struct {
        const char *name;
        unsigned home;
    } cases[] = {{"A", 609}, {"ABCD", 1009}, {"ABCDE", 397}, {"MAXPOS", 277}, {"", 1}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hash(c.name), c.home);
    }
}

TEST_F(SymtabTest, NameOf35CharactersIsEnteredAnd36IsRefused) {
    std::string n35(35, 'X'), n36(36, 'Y');
    int16_t s = symtabenter(n35.c_str());
    EXPECT_GT(s, 0);
    EXPECT_EQ(symtab[s].type, UNKNOWN);
    EXPECT_EQ(symtab[s].val.rval, UNDEFINED);
    // Capturing starts before the call because the message is printed on the way to the exception.
    testing::internal::CaptureStdout();
    EXPECT_THROW(symtabenter(n36.c_str()), abandonstmt);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("too long.  35 is the maximum length for names"), std::string::npos);
}

TEST_F(SymtabTest, ProbePassesDeletedEntryAndFindsExistingName) {
    // A and the name colliding with it share a probe path
    int16_t a = symtabenter("A");
    int16_t b = -1;
    std::string other;
    // The break leaves only the inner loop; the outer one stops because b is then positive.
    for (char c1 = 'A'; c1 <= 'Z' && b < 0; ++c1)
        for (char c2 = 'A'; c2 <= 'Z'; ++c2) {
            std::string n = {c1, c2};
            if (hash(n.c_str()) == hash("A")) {
                other = n;
                b = symtabenter(n.c_str());
                break;
            }
        }
    ASSERT_GT(b, 0) << "no colliding two-letter name found";
    // A was entered first and holds the shared home position. If a search stopped at its deleted
    // entry, the other name would seem absent and be entered twice.
    markdeleted(a);
    EXPECT_EQ(symtabenter(other.c_str()), b);  // found, not entered again
    EXPECT_EQ(symtabfind(other.c_str()), b);
    // a new name on the same path reuses the deleted entry
    int16_t c = symtabenter("A");
    EXPECT_EQ(c, a);
}

TEST_F(SymtabTest, FullTableRefusesNewNamesButFindStillEnds) {
    // Names are written straight into entries 1 to SYMTABSIZE - 1, bypassing symtabenter. With no
    // free entry left to stop at, a search must end by itself.
    for (int i = 1; i < SYMTABSIZE; ++i) {
        std::string n = "N" + std::to_string(i);
        std::strcpy(symtab[i].name, n.c_str());
        symtab[i].type = SCALAR;
    }
    testing::internal::CaptureStdout();
    EXPECT_THROW(symtabenter("NEWNAME"), abandonstmt);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("symbol table full. delete unneeded names"),
              std::string::npos);
    EXPECT_EQ(symtabfind("NEWNAME"), -1);
}

TEST_F(SymtabTest, TemporariesNeverUseEntryOne) {
    EXPECT_EQ(getsymtabtemp(), 2);
    // A name of one blank marks an entry as a taken temporary, so the next request moves on to 3.
    std::strcpy(symtab[2].name, " ");
    EXPECT_EQ(getsymtabtemp(), 3);
}

TEST_F(SymtabTest, StoredConstantsAreSharedOnlyInDefinitions) {
    fctsw = -1;
    int16_t a = storeconst(2.5), b = storeconst(2.5);
    EXPECT_EQ(a, b);
    EXPECT_EQ(symtab[a].type, CONSTANT);
    EXPECT_EQ(symtab[a].val.rval, 2.5);
    int16_t one = storeconst(1.0);
    // 1.0 is 3F F0 00 00 00 00 00 00: "#", 3F, F0, six "A", mask FC
    const unsigned char expect[] = {'#', 0x3F, 0xF0, 'A', 'A', 'A', 'A', 'A', 'A', 0xFC, 0};
    EXPECT_EQ(std::memcmp(symtab[one].name, expect, sizeof expect), 0);
    int16_t full = storeconst(-1.2345678901234567);  // no zero byte
    // "#" and eight value bytes make 9; without zero bytes no mask is added.
    EXPECT_EQ(std::strlen(symtab[full].name), 9u);
    // Outside a definition equal values get separate entries, each a temporary with the blank
    // name.
    fctsw = 0;
    int16_t t1 = storeconst(2.5), t2 = storeconst(2.5);
    EXPECT_NE(t1, t2);
    EXPECT_STREQ(symtab[t1].name, " ");
}

}  // namespace
