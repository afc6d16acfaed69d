// Picture and patch files: round trips of pictures with their calls and
// blocks and of patch trees in both image formats, the names of unnamed
// files, and damaged files refused with nothing changed.
#include "trazio/devices/picfiles.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "devfixture.h"
#include "trazio/core/clipbox.h"
#include "trazio/core/color.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/picture.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/primitives.h"
#include "trazio/core/transform.h"
#include "trazio/core/view.h"
#include "trazio/devices/recorder.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/patch.h"

using namespace trazio;
using devtest::contents;
using devtest::libraryerror;

namespace {

// Joins the blocks of the chain into one run of words, so two pictures can be compared whatever
// their block boundaries; blocksizes covers the boundaries.
std::vector<uint32_t> words(const picture *p) {
    std::vector<uint32_t> out;
    for (const cmdblock *b = p->first; b; b = b->next) out.insert(out.end(), b->words, b->words + b->count);
    return out;
}

std::vector<int> blocksizes(const picture *p) {
    std::vector<int> out;
    for (const cmdblock *b = p->first; b; b = b->next) out.push_back(b->count);
    return out;
}

// Follows next to the end of the list; a null head counts as 0.
int listlength(const picture *p) {
    int n = 0;
    for (; p; p = p->next) n++;
    return n;
}

// The temporary stream is destroyed at the end of the statement, so the file is flushed and closed
// before the library opens it. Any earlier file of that name is truncated, which lets loops reuse
// one name.
void writebytes(const std::string &path, const std::string &bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Expects the call to be refused with the message, changing nothing of the
// pictures and roots of the library.
void expectrefused(const std::function<void()> &call, const std::string &message) {
    // The state is taken before the call. The two picture lists are compared by length, the root
    // patches by the head of their list, so a patch left linked in front would show.
    int unposted = listlength(unpostlistJx), zombies = listlength(zombielistJx);
    patch *roots = rootpatchlistJx;
    try {
        call();
        // This failure does not end the function, so the state checks below run even when the call
        // was accepted. An exception of another type is not caught here.
        ADD_FAILURE() << "not refused: " << message;
    } catch (const libraryerror &e) {
        EXPECT_EQ(e.message, message);
    }
    EXPECT_EQ(listlength(unpostlistJx), unposted);
    EXPECT_EQ(listlength(zombielistJx), zombies);
    EXPECT_EQ(rootpatchlistJx, roots);
}

// Each test runs inside a scratch directory with a recorder in place of a real device. Library
// calls use bare file names, while the checks use dir plus the name, so both must mean the same
// directory.
class Files : public devtest::devicecase {
  protected:
    std::string dir;
    void SetUp() override {
        devicecase::SetUp();
        devtest::setup();
        // The recorder has to be installed before the device is opened below, so that the open
        // finds it.
        recorderinstall(19);  // the pictures replay onto the recording device
        ASSERT_NE(devtest::opendevice("MACD", ""), nullptr);
        DWINDR(0, 10, 0, 10);
        dir = devtest::scratch("");
        // Names such as "two.pic" are resolved against the working directory. The checks append
        // names to dir without a separator, so dir has to end in one.
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
};

// Two pictures: "inner" with a triangle, "outer" with 600 words of lines and
// a call of inner; outer is posted, inner is not.
void twopictures(picture **inner, picture **outer) {
    *inner = DOPEN(0);
    DMOVE(1, 1);
    DDRAW(3, 1);
    DDRAW(2, 3);
    DDRAW(1, 1);
    DCLOSE();
    *outer = DOPEN(0);
    DMOVE(0, 0);
    // The x coordinate alternates between 1 and 9 while y cycles through 1 to 7, giving (1,1),
    // (9,2), (1,3) and so on. The count is large enough to spread the picture over several blocks.
    for (int i = 0; i < 596; i++) DDRAW(i % 2 ? 9 : 1, 1 + i % 7);
    DMOVE(5, 5);
    // The call is recorded while outer is open, so outer holds a reference to inner that a save
    // must store and a read must point at the new copy.
    DRCALLP(*inner, nullptr, 0);
    DCLOSE();
    DPOST(*outer, -1);
}

}  // namespace

TEST_F(Files, NothingToSaveWritesNoFile) {
    DSAVE("none.pic", 0);
    DSAVE(nullptr, 0);
    EXPECT_FALSE(std::filesystem::exists(dir + "none.pic"));
    EXPECT_FALSE(std::filesystem::exists(dir + "0.pic"));
    // the counter was not used: the first file written is still 0
    picture *a, *b;
    twopictures(&a, &b);
    DSAVE(nullptr, 0);
    EXPECT_TRUE(std::filesystem::exists(dir + "0.pic"));
    patch *p = DPATCH(nullptr, 0, 0, 4, 4, 8, nullptr);
    // Pictures and patches draw their default names from one counter: the save above took 0, so
    // this patch becomes 1.pat.
    DPATCHWRITE(p, nullptr, 1);
    EXPECT_TRUE(std::filesystem::exists(dir + "1.pat"));
}

// A picture file whose write fails part-way (a file-size limit) leaves the
// old file of the name whole and no temporary: the old one was removed
// before the write began.
TEST_F(Files, FailedSaveKeepsTheOldFile) {
    picture *a, *b;
    twopictures(&a, &b);
    writebytes(dir + "kept.pic", "old contents");
    std::string got;
    {
        // Outer alone has at least 600 words of 4 bytes, 2400 bytes in all, so a limit of 1024 is
        // reached in the middle of the write. The inner block keeps the limit away from the checks
        // that follow.
        devtest::filesizelimit limited(1024);
        try {
            DSAVE("kept.pic", 0);
        } catch (const libraryerror &e) {
            got = e.message;
        }
    }
    // An empty string here would mean that the save was not refused at all.
    EXPECT_NE(got, "");
    EXPECT_EQ(contents(dir + "kept.pic"), "old contents");
    // The prefix ends in a dot, so kept.pic itself does not match but a temporary named after it
    // would.
    for (const auto &e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().rfind("kept.pic.", 0), std::string::npos) << e.path();
}

TEST_F(Files, PicturesComeBackWithTheirCallsAndBlocks) {
    picture *inner, *outer;
    twopictures(&inner, &outer);
    std::vector<uint32_t> innerwords = words(inner), outerwords = words(outer);
    ASSERT_GE(outerwords.size(), 600u);
    // The file keeps these handles as the ids of its entries. They are noted now because they are
    // how the pictures read back are told apart below.
    int32_t innerid = ptrtoabsJx(inner), outerid = ptrtoabsJx(outer);
    DSAVE("two.pic", 0);
    // what the pictures draw, before and after
    recorderclear();
    DPSHOW(outer, nullptr);
    std::string before = recorded();
    // Neither pointer starts as null, so finding null afterwards proves that DREAD stored it.
    int32_t *defs = reinterpret_cast<int32_t *>(1);
    int16_t *map = reinterpret_cast<int16_t *>(1);
    jxpicpair *pairs = DREAD("two.pic", 2, &defs, &map);
    EXPECT_EQ(defs, nullptr);  // no palette: no tables
    EXPECT_EQ(map, nullptr);
    picture *newinner = nullptr, *newouter = nullptr;
    int n = 0;
    // The array ends at an entry whose pic is null. Entries are matched by id, so the test does
    // not depend on their order.
    for (jxpicpair *q = pairs; q->pic; q++, n++) {
        if (q->id == innerid) newinner = q->pic;
        if (q->id == outerid) newouter = q->pic;
    }
    // This releases the array alone; the pictures it named stay in the library and are used below.
    jxfree(pairs);
    EXPECT_EQ(n, 2);
    ASSERT_TRUE(newinner && newouter);
    EXPECT_EQ(newouter->state, 1);  // read pictures are unposted
    EXPECT_EQ(newinner->refcount, 2);  // itself and outer's call
    EXPECT_EQ(words(newinner), innerwords);
    std::vector<int> sizes = blocksizes(newouter);
    EXPECT_EQ(sizes, blocksizes(outer));
    // the call names the new inner picture; every other word is the same
    std::vector<uint32_t> got = words(newouter);
    ASSERT_EQ(got.size(), outerwords.size());
    int differ = 0;
    for (size_t i = 0; i < got.size(); i++)
        if (got[i] != outerwords[i]) {
            differ++;
            // The top 6 bits of a word are its operation, and 0x32 is a call. The remaining bits
            // under HANDLEMASK are the handle of the called picture, which must now lead to the
            // new inner and not the old one.
            if ((got[i] >> 26) == 0x32) {
                EXPECT_EQ(abstoptrJx(int32_t(got[i] & HANDLEMASK)), newinner);
            }
        }
    // This is an upper bound, since a rewritten word may happen to equal the old one.
    EXPECT_LE(differ, 2);  // the call word and its chain word
    // Without clearing, the record would still hold the first showing and could not equal before.
    recorderclear();
    DPSHOW(newouter, nullptr);
    EXPECT_EQ(recorded(), before);
}

TEST_F(Files, APictureOf600WordsComesBackInThreeBlocks) {
    picture *p = DOPEN(0);
    DMOVE(0, 0);
    while (words(p).size() < 600) DDRAW(words(p).size() % 2 ? 2 : 1, 1);
    DCLOSE();
    ASSERT_EQ(words(p).size(), 600u);
    DSAVE("six.pic", 0);
    jxpicpair *pairs = DREAD("six.pic", 0, nullptr, nullptr);
    ASSERT_NE(pairs[0].pic, nullptr);
    // Full blocks hold 250 words, so 600 words split into 250 + 250 + 100.
    EXPECT_EQ(blocksizes(pairs[0].pic), (std::vector<int>{250, 250, 100}));
    jxfree(pairs);
}

TEST_F(Files, DamagedPictureFilesAreRefusedWholly) {
    picture *inner, *outer;
    twopictures(&inner, &outer);
    DSAVE("good.pic", 0);
    std::string good = contents(dir + "good.pic");
    const std::string damaged = "TRAZIO save file (bad.pic) is damaged\n";
    // every truncation
    for (size_t len = 0; len < good.size(); len += (len < 100 ? 1 : 97)) {
        SCOPED_TRACE(len);
        writebytes(dir + "bad.pic", good.substr(0, len));
        expectrefused([] { DREAD("bad.pic", 0, nullptr, nullptr); }, damaged);
    }
    // hostile records
    struct hostile {
        const char *id;
        size_t at;
        // Built with an explicit length, because the bytes include zeros that would end a plain C
        // string. At offset 12 lies the position of the first entry's object.
        std::string bytes;
    } cases[] = {
        {"count beyond the file", 4, std::string("\x10\x00\x00\x00", 4)},
        {"negative count", 4, std::string("\xff\xff\xff\xff", 4)},
        {"object beyond the file", 12, std::string("\x80\x7f\x00\x00", 4)},
        {"object at 0", 12, std::string("\x80\x00\x00\x00", 4)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::string bad = good;
        // The replacement has the same length as what it covers, so only the value is wrong and
        // not the size of the file.
        bad.replace(c.at, c.bytes.size(), c.bytes);
        writebytes(dir + "bad.pic", bad);
        expectrefused([] { DREAD("bad.pic", 0, nullptr, nullptr); }, damaged);
    }
    expectrefused([] { DREAD("missing.pic", 0, nullptr, nullptr); },
                  "TRAZIO save file (missing.pic) does not exist\n");
}

TEST_F(Files, PicturesThatCallEachOtherAreRefused) {
    picture *inner, *outer;
    twopictures(&inner, &outer);
    DSAVE("good.pic", 0);
    std::string bad = contents(dir + "good.pic");
    // make inner's first word a call of outer: outer then calls itself through inner
    auto be32 = [&](size_t at) {
        // The casts to uint8_t matter: where char is signed, a byte such as 0xC8 would otherwise
        // extend its sign over the higher bytes.
        return uint32_t(uint8_t(bad[at])) << 24 | uint32_t(uint8_t(bad[at + 1])) << 16 |
               uint32_t(uint8_t(bad[at + 2])) << 8 | uint8_t(bad[at + 3]);
    };
    int32_t outerid = ptrtoabsJx(outer), innerid = ptrtoabsJx(inner);
    size_t innerat = 0;
    // Entries of 8 bytes start at offset 8: the id, then a position. The position has a flag in
    // its top bit and counts from 1, so 0x80000065 would mean offset 100.
    for (size_t e = 0; e < 2; e++)
        if (int32_t(be32(8 + 8 * e)) == innerid) innerat = (be32(12 + 8 * e) & 0x7fffffff) - 1;
    ASSERT_NE(innerat, 0u);
    // 0xC8000000 is operation 0x32 shifted left by 26, leaving the low bits for the handle of
    // outer.
    uint32_t call = 0xC8000000u | uint32_t(outerid);
    // The words of a picture begin 68 bytes into its object and are stored high byte first, so i =
    // 0 writes the 0xC8 end.
    for (int i = 0; i < 4; i++) bad[innerat + 68 + i] = char(call >> (24 - 8 * i));
    writebytes(dir + "bad.pic", bad);
    expectrefused([] { DREAD("bad.pic", 0, nullptr, nullptr); }, "TRAZIO save file (bad.pic) is damaged\n");
}

namespace {

// A memory patch of 12 by 8 at 4 bits with a pattern, a sub-patch at (2, 1)
// of 8 by 6 and within it a sub-patch at (1, 2) of 3 by 3.
patch *tree() {
    patch *root = DPATCH(nullptr, 0, 0, 12, 8, 4, nullptr);
    // Values stay within 0 to 15, as 4 bits require. Steps of 3 do not repeat within a row of 12,
    // so a pixel read from a wrong column shows up; the pixel at (2, 1), for example, is 6 + 5 =
    // 11.
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 12; x++) DPIXEL(root, int16_t(x), int16_t(y), int16_t((x * 3 + y * 5) % 16), -1);
    patch *a = DPATCH(root, 2, 1, 8, 6, 0, nullptr);
    DPATCH(a, 1, 2, 3, 3, 0, nullptr);
    DPATCH(root, 0, 0, 1, 1, 0, nullptr);
    return root;
}

void expectsametree(const patch *a, const patch *b) {
    // Both must be null or both present. A failure leaves just this level of the recursion, before
    // a null pointer could be followed.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) return;
    EXPECT_EQ(a->width, b->width);
    EXPECT_EQ(a->height, b->height);
    EXPECT_EQ(a->xoff, b->xoff);
    EXPECT_EQ(a->yoff, b->yoff);
    EXPECT_EQ(a->xorg, b->xorg);
    EXPECT_EQ(a->yorg, b->yorg);
    for (int y = 0; y < a->height; y++)
        for (int x = 0; x < a->width; x++) ASSERT_EQ(jxgetpixelJx(a, x, y), jxgetpixelJx(b, x, y)) << x << "," << y;
    expectsametree(a->child, b->child);
    // Siblings are followed just for sub-patches, so the comparison stays inside the tree of the
    // patch it began with.
    if (a->link && (a->flags & PATCHSUB)) expectsametree(a->sibling, b->sibling);
}

}  // namespace

TEST_F(Files, PatchTreesComeBackInBothFormats) {
    patch *root = tree();
    // The second turn writes over the first file under the same name, and the reader is not told
    // which format to expect.
    for (int binary : {1, 0}) {
        SCOPED_TRACE(binary);
        DPATCHWRITE(root, "tree.pat", int16_t(binary));
        patch *back = DPATCHREAD("tree.pat", 4, nullptr, nullptr);
        EXPECT_EQ(rootpatchlistJx, back);  // the newest root
        EXPECT_EQ(back->flags, PATCHMEM);
        EXPECT_EQ(back->sibling, nullptr);
        expectsametree(root, back);
        // the newest sub-patch comes first: the 1 by 1, then the 8 by 6 with its own
        ASSERT_TRUE(back->child && back->child->sibling && back->child->sibling->child);
        const patch *deep = back->child->sibling->child;
        EXPECT_EQ(deep->width, 3);
        // The origin adds up along the parents: 2 from the 8 by 6 patch plus 1 of its own.
        EXPECT_EQ(deep->xorg, 3);
        EXPECT_EQ(deep->flags, PATCHMEM | PATCHSUB);
        // Sub-patches have no pixels of their own but share the memory of their root.
        EXPECT_EQ(deep->pixels, back->pixels);
        // without flag 4 the sub-patches stay in the file
        patch *flat = DPATCHREAD("tree.pat", 0, nullptr, nullptr);
        EXPECT_EQ(flat->child, nullptr);
        DKILLPATCH(flat);
        DKILLPATCH(back);
    }
    // a sub-patch is written as a patch of its own, its pixels from the root
    patch *orig = root->child->sibling;
    // The pixel at (0, 0) of the new patch must be the one at (2, 1) of the root, so the writer
    // has to start from the origin of the sub-patch.
    DPATCHWRITE(orig, "sub.pat", 1);
    patch *sub = DPATCHREAD("sub.pat", 4, nullptr, nullptr);
    EXPECT_EQ(sub->width, orig->width);
    for (int y = 0; y < orig->height; y++)
        for (int x = 0; x < orig->width; x++) EXPECT_EQ(jxgetpixelJx(sub, x, y), jxgetpixelJx(orig, x, y));
}

TEST_F(Files, TheTextImageIsLettersLowNibbleFirst) {
    patch *p = DPATCH(nullptr, 0, 0, 8, 1, 1, nullptr);
    DPIXEL(p, 0, 0, 1, -1);
    DPATCHWRITE(p, "text.pat", 0);
    std::string t = contents(dir + "text.pat");
    // format, device 19, depth 1, width 8, height 1, no tables, 6 pixel bytes
    EXPECT_EQ(t.substr(0, 29), std::string("\0", 1) + "CA@@" "A@@@" "H@@@" "A@@@" "@@@@" "@@@@" "H@" "@@");
    EXPECT_EQ(t.size(), 1 + 6 * 4 + 6 * 2 + 36u);
    patch *wide = DPATCH(nullptr, 0, 0, 0x1234, 1, 1, nullptr);
    DPATCHWRITE(wide, "wide.pat", 0);
    // Four different nibbles show the order: 0x1234 gives 4, 3, 2, 1 and so DCBA. Width is the
    // third number, at 1 + 2 * 4 = 9.
    EXPECT_EQ(contents(dir + "wide.pat").substr(9, 4), "DCBA");
}

TEST_F(Files, TheScreenIsReadBackFromTheDevice) {
    DFINISH(0);
    // The recorder has to go before the device is set up and opened again, or MACD would still
    // lead to it.
    recorderremove(19);
    devtest::setup();
    patch *screen = devtest::opendevice("MACD", "");
    ASSERT_NE(screen, nullptr);
    patch *box = DPATCH(screen, 10, 20, 5, 4, 0, nullptr);
    DERASE(box, DENQCOLORX(1, 0.5, 0));
    DPATCHWRITE(box, "screen.pat", 1);
    patch *back = DPATCHREAD("screen.pat", 0, nullptr, nullptr);
    EXPECT_EQ(back->depth, 12);
    // The far corner of the box is compared: (4, 3) in the patch is (10 + 4, 20 + 3) on the
    // device.
    EXPECT_EQ(jxgetpixelJx(back, 4, 3), gsgetdotJx(14, 23));
    // Guards against both sides agreeing merely because nothing was drawn.
    EXPECT_NE(jxgetpixelJx(back, 4, 3), 0);
    DGET(screen, -1);
    expectrefused([&] { DPATCHWRITE(box, "off.pat", 1); }, "DPATCHWRITE: cannot save disabled screenpatch");
}

TEST_F(Files, DamagedPatchFilesAreRefusedWholly) {
    patch *root = tree();
    DPATCHWRITE(root, "good.pat", 1);
    std::string good = contents(dir + "good.pat");
    const std::string damaged = "TRAZIO save file (bad.pat) is damaged\n";
    for (size_t len = 0; len < good.size(); len++) {
        SCOPED_TRACE(len);
        writebytes(dir + "bad.pat", good.substr(0, len));
        expectrefused([] { DPATCHREAD("bad.pat", 4, nullptr, nullptr); }, damaged);
    }
    // The pixels take 12 * 8 * 4 / 8 = 48 bytes, which puts the first record at offset 64. Within
    // a record the child's position is at 16 and the next sibling's at 20, both counted from 1.
    size_t records = 1 + 10 + 12 * 8 * 4 / 8 + 5;  // the first record, after the pixels
    auto put32 = [](std::string &s, size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++) s[at + i] = char(v >> (24 - 8 * i));
    };
    struct hostile {
        const char *id;
        std::function<void(std::string &)> change;
    } cases[] = {
        {"depth 0", [](std::string &s) { s[4] = 0; }},
        {"depth 30", [](std::string &s) { s[4] = 30; }},
        {"huge size, small file", [](std::string &s) { s[5] = 0x7f, s[7] = 0x7f; }},
        {"child beyond the file", [&](std::string &s) { put32(s, records + 16, 99999); }},
        {"child between records", [&](std::string &s) { put32(s, records + 16, uint32_t(records + 1 + 5)); }},
        {"child is the root", [&](std::string &s) { put32(s, records + 16, uint32_t(records + 1)); }},
        {"a record met twice", [&](std::string &s) {
             // the first child's next sibling is the first child itself
             uint32_t first = uint32_t(uint8_t(s[records + 16])) << 24 | uint32_t(uint8_t(s[records + 17])) << 16 |
                              uint32_t(uint8_t(s[records + 18])) << 8 | uint8_t(s[records + 19]);
             // The position counts from 1, so first - 1 is the record itself and 20 more its
             // sibling field. A reader that merely followed siblings would never come to an end.
             put32(s, first - 1 + 20, first);
         }},
        {"sub-patch outside its parent", [&](std::string &s) { s[records + 36 + 26 + 1] = 12; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::string bad = good;
        c.change(bad);
        writebytes(dir + "bad.pat", bad);
        // Flag 4 is needed here, as it makes the reader go through the sub-patches whose records
        // are damaged.
        expectrefused([] { DPATCHREAD("bad.pat", 4, nullptr, nullptr); }, damaged);
    }
}

TEST_F(Files, TheLibrarysStateIsReported) {
    int32_t st[5];
    EXPECT_EQ(DENQGSTATE(st), st);
    EXPECT_EQ(st[0], transformswJx);
    // The two clipping switches share one number, window clipping as 1 and box clipping as 2, so
    // both together give 3.
    EXPECT_EQ(st[1], (windclipswJx ? 1 : 0) + (boxclipswJx ? 2 : 0));
    EXPECT_EQ(st[2], 1);
    // No picture is open yet; once one is, this element holds its handle, as checked below.
    EXPECT_EQ(st[3], 0);
    EXPECT_EQ(st[4], 1);
    picture *p = DOPEN(0);
    DENQGSTATE(st);
    EXPECT_EQ(abstoptrJx(st[3]), p);
    DCLOSE();
}
