// Display lists: the command words and their blocks, pictures recorded,
// posted, unposted, ordered, called, appended to, killed and replayed,
// with text of every kind, on the device and into memory patches.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "fonttest.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"

using namespace trazio;
using trazotest::liberror;

namespace {

// The words of a picture, block by block.
std::vector<std::vector<uint32_t>> blocks(const picture *p) {
    std::vector<std::vector<uint32_t>> out;
    for (const cmdblock *b = p->first; b; b = b->next) out.emplace_back(b->words, b->words + b->count);
    return out;
}

std::vector<uint32_t> words(const picture *p) {
    std::vector<uint32_t> out;
    for (const auto &b : blocks(p)) out.insert(out.end(), b.begin(), b.end());
    return out;
}

// The drawing calls recorded (draws, dots, bit arrays, text, pixel
// operations), in order.
std::string drawing() {
    std::string out;
    std::istringstream in(recorded());
    std::string line;
    while (std::getline(in, line))
        for (const char *w : {"draw ", "dot ", "bitarray ", "text ", "pixelop ", "constfill "})
            if (line.rfind(w, 0) == 0) out += line + "\n";
    return out;
}

// Replayed drawing against the direct drawing it recorded: the same calls,
// the coordinates within what words keep (1/16384 of a view unit: 0.04
// pixels here) and whole pixels within one.
void expectreplay(const std::string &got, const std::string &want) {
    std::istringstream g(got), w(want);
    std::string a, b;
    int line = 0;
    while (std::getline(w, b)) {
        ++line;
        ASSERT_TRUE(std::getline(g, a)) << "missing line " << line << ": " << b;
        std::istringstream sa(a), sb(b);
        std::string va, vb;
        sa >> va, sb >> vb;
        ASSERT_EQ(va, vb) << "line " << line;
        double tol = va == "draw" ? 0.05 : 1;
        if (va == "text") {  // the string, then numbers
            std::string ta, tb;
            sa >> ta, sb >> tb;
            ASSERT_EQ(ta, tb) << "line " << line;
        }
        double x, y;
        while (sb >> y) {
            ASSERT_TRUE(sa >> x) << "line " << line;
            EXPECT_NEAR(x, y, tol) << "line " << line << ": " << a << " against " << b;
        }
    }
    EXPECT_FALSE(std::getline(g, a)) << "extra line: " << a;
}

// A small figure: a triangle and a dot, from (1, 1).
void figure(double dx = 0) {
    DMOVE(1 + dx, 1);
    DDRAW(3 + dx, 1);
    DDRAW(2 + dx, 2.5);
    DDRAW(1 + dx, 1);
    DDOT(2 + dx, 1.5);
}

bool onlist(const picture *list, const picture *p) {
    for (; list; list = list->next)
        if (list == p) return true;
    return false;
}

class Pictures : public trazotest::Trazio {
protected:
    void SetUp() override {
        Trazio::SetUp();
        trazotest::openfonts(10, 7.5);
    }
    std::string direct(void (*fn)()) {
        recorderclear();
        fn();
        std::string s = drawing();
        recorderclear();
        return s;
    }
};

TEST_F(Pictures, CommandWordEncoding) {
    struct wordcase {
        int16_t kind;
        double u, v;
        uint32_t word;
    } cases[] = {
        {1, 0.5, -0.5, 0x50006001},  {0, 0.25, -0.25, (4096u << 15) | (-4095 & 0x7FFF)},
        {2, 1.2, -1.2, 0x80000000 | (16383u << 15) | (-16383 & 0x7FFF)}, {0, 0, 0, 0},
    };
    for (const wordcase &c : cases) {
        EXPECT_EQ(cmdwordJx(c.kind, c.u, c.v), c.word) << c.u;
        EXPECT_NEAR(cmdxJx(c.word), std::min(c.u, 16383 / 16384.0), 1 / 16384.0);
    }
    picture *p = DOPEN(0);
    DCOLOR(12);
    DMOVE(1, 1);
    DDRAW(2, 2);
    DPIXELTYPE(0, 1);
    DCLOSE();
    std::vector<uint32_t> w = words(p);
    ASSERT_EQ(w.size(), 5u);  // start, colour, move, draw, pixel operation
    EXPECT_EQ(w[0] >> 30, 0u);
    EXPECT_EQ(w[1], 0xC000000Cu);
    EXPECT_EQ(w[2] >> 30, 0u);
    EXPECT_EQ(w[3] >> 30, 1u);
    EXPECT_EQ(w[4], 0xE0000003u);
}

// The 251st word starts a second block; a call with one word left in a block
// goes, with its chain word, to the next block behind a filler.
TEST_F(Pictures, BlocksAndTwoWordItems) {
    picture *q = DOPEN(0);
    DDRAW(1, 1);
    DCLOSE();
    picture *p = DOPEN(0);  // its first word: the move to the start
    for (int k = 0; k < 249; ++k) DDRAW(k % 2 ? 1 : 2, 1);
    EXPECT_EQ(blocks(p).size(), 1u);
    EXPECT_EQ(blocks(p)[0].size(), 250u);
    DDRAW(3, 3);
    ASSERT_EQ(blocks(p).size(), 2u);
    EXPECT_EQ(blocks(p)[1].size(), 1u);
    DCLOSE();
    picture *r = DOPEN(0);
    for (int k = 0; k < 248; ++k) DDRAW(k % 2 ? 1 : 2, 1);
    DRCALLP(q, nullptr, 1);
    DRCALLP(q, nullptr, 0);
    DCLOSE();
    std::vector<std::vector<uint32_t>> b = blocks(r);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0][249], CMDFILLER);
    EXPECT_EQ(b[1][0], CMDCALLKEEP | static_cast<uint32_t>(ptrtoabsJx(q)));
    EXPECT_EQ(b[1][1], 0u);  // the first item: no earlier one
    EXPECT_EQ(b[1][2], CMDCALL | static_cast<uint32_t>(ptrtoabsJx(q)));
    EXPECT_EQ(b[1][3], 251u);  // the word position of the first call
    EXPECT_EQ(r->chain, 253);
    EXPECT_EQ(q->refcount, 3);
    // playback passes over the filler: both calls draw q
    recorderclear();
    DPOST(r, 0);
    EXPECT_EQ(trazotest::recordedlines("draw").size(), 248u + 2);
}

// entercommand1 keeps a word and the one it reserves in one block: with one
// place left a filler goes first. Without an open picture it writes nothing.
TEST_F(Pictures, WordWithAReservedWordStaysInOneBlock) {
    EXPECT_EQ(entercommand1(CMDCOLOR | 3), nullptr);
    picture *p = DOPEN(0);  // its first word: the move to the start
    uint32_t *slot = entercommand1(CMDCOLOR | 5);
    ASSERT_NE(slot, nullptr);
    *slot = 0xABCD;
    for (int k = 0; k < 246; ++k) DDRAW(k % 2 ? 1 : 2, 1);
    ASSERT_EQ(blocks(p)[0].size(), 249u);
    slot = entercommand1(CMDCOLOR | 7);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*slot, 0u);
    DCLOSE();
    std::vector<std::vector<uint32_t>> b = blocks(p);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ((std::vector<uint32_t>{b[0][1], b[0][2]}), (std::vector<uint32_t>{CMDCOLOR | 5, 0xABCD}));
    EXPECT_EQ(b[0][249], CMDFILLER);
    EXPECT_EQ(b[1], (std::vector<uint32_t>{CMDCOLOR | 7, 0}));
    DKILL(p, -1);
}

// DENQPIC gives back the open, a posted or an unposted picture and refuses
// any other.
TEST_F(Pictures, EnquiryOfAPicture) {
    picture *p = DOPEN(0);
    EXPECT_EQ(DENQPIC(p), p);
    DCLOSE();
    EXPECT_EQ(DENQPIC(p), p);  // unposted
    DPOST(p, 0);
    EXPECT_EQ(DENQPIC(p), p);
    DKILL(p, -1);
    picture stray{};
    try {
        DENQPIC(&stray);
        ADD_FAILURE() << "no error";
    } catch (const liberror &e) {
        EXPECT_EQ(e.message, "Illegal picture pointer argument provided in DENQPIC");
    }
}

TEST_F(Pictures, RecordedUnpostedThenPosted) {
    std::string want = direct([] { figure(); });
    ASSERT_FALSE(want.empty());
    DMOVE(0, 0);
    picture *p = DOPEN(0);
    figure();
    DCLOSE();
    EXPECT_EQ(drawing(), "");
    EXPECT_EQ(p->state, 1);
    EXPECT_TRUE(onlist(unpostlistJx, p));
    DPOST(p, 0);
    expectreplay(drawing(), want);
    EXPECT_EQ(p->state, 2);
    EXPECT_TRUE(onlist(postedlistJx, p));
    recorderclear();
    DPSHOW(p, nullptr);
    expectreplay(drawing(), want);
    // shown while recorded
    want = direct([] { figure(4); });
    picture *s = DOPEN(1);
    figure(4);
    EXPECT_EQ(drawing(), want);
    DCLOSE();
    EXPECT_EQ(s->state, 2);
}

TEST_F(Pictures, UnpostErasesAndRedrawsTheOthers) {
    picture *a = DOPEN(1);
    figure();
    DCLOSE();
    picture *b = DOPEN(1);
    figure(4);
    DCLOSE();
    recorderclear();
    DUNPOST(b, 0);
    std::string got = drawing();
    ASSERT_EQ(got.rfind("constfill 0 0 640 480", 0), 0u) << got;
    expectreplay(got.substr(got.find('\n') + 1), direct([] { figure(); }));
    EXPECT_EQ(b->state, 1);
    EXPECT_TRUE(onlist(unpostlistJx, b));
    recorderclear();
    DUNPOST(a, -1);  // off the list only
    EXPECT_EQ(drawing(), "");
    EXPECT_EQ(postedlistJx, nullptr);
}

TEST_F(Pictures, PriorityOrdersThePostedList) {
    picture *p[4];
    for (picture *&q : p) {
        q = DOPEN(1);
        DCLOSE();
    }
    DPRIORITY(p[0], 5);
    DPRIORITY(p[1], 1);
    DPRIORITY(p[2], 3);
    std::vector<picture *> order;
    for (picture *q = postedlistJx; q; q = q->next) order.push_back(q);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], p[3]);  // priority 0
    EXPECT_EQ(order[1], p[1]);
    EXPECT_EQ(order[2], p[2]);
    EXPECT_EQ(order[3], p[0]);
    DPRIORITY(p[3], 3);
    order.clear();
    for (picture *q = postedlistJx; q; q = q->next) order.push_back(q);
    EXPECT_EQ(order, (std::vector<picture *>{p[1], p[3], p[2], p[0]}));
}

// A call moves the current point by the called picture's displacement, or
// keeps it; its drawing starts at the current point.
TEST_F(Pictures, CallsMoveByTheDisplacement) {
    DVMOVE(0.2, 0.2);
    picture *p = DOPEN(0);
    DVDRAW(0.4, 0.3);
    DCLOSE();
    DMOVE(5, 5);
    recorderclear();
    DRCALLP(p, nullptr, 0);
    double x, y, z;
    DENQPOS(&x, &y, &z);
    EXPECT_NEAR(x, 5 + 0.2 * dwxdvxJx, 1e-9);
    EXPECT_NEAR(y, 5 + 0.1 * dwydvyJx, 1e-9);
    std::vector<std::string> d = trazotest::recordedlines("draw");
    ASSERT_EQ(d.size(), 1u);
    double x0, y0, x1, y1;
    std::sscanf(d[0].c_str(), "draw %lf %lf %lf %lf", &x0, &y0, &x1, &y1);
    EXPECT_NEAR(x0, 5 * 64, 0.1);
    EXPECT_NEAR(y0, 5 * 64, 0.1);
    EXPECT_NEAR(x1 - x0, 0.2 * vpconvxJx, 0.1);
    EXPECT_NEAR(y1 - y0, 0.1 * vpconvyJx, 0.1);
    DRCALLP(p, nullptr, 1);
    double x2, y2;
    DENQPOS(&x2, &y2, &z);
    EXPECT_EQ(x2, x);
    EXPECT_EQ(y2, y);
    // under a transform: twice the size
    double twice[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    DMOVE(5, 5);
    recorderclear();
    DRCALLP(p, twice, 1);
    d = trazotest::recordedlines("draw");
    ASSERT_EQ(d.size(), 1u);
    std::sscanf(d[0].c_str(), "draw %lf %lf %lf %lf", &x0, &y0, &x1, &y1);
    EXPECT_NEAR(x1 - x0, 0.4 * vpconvxJx, 0.1);
}

TEST_F(Pictures, KilledPictureLivesOnForItsCallers) {
    picture *q = DOPEN(0);
    figure();
    DCLOSE();
    picture *p = DOPEN(0);
    DMOVE(0, 0);
    DRCALLP(q, nullptr, 0);
    DCLOSE();
    DKILL(q, -1);
    EXPECT_EQ(q->refcount, 1);
    EXPECT_TRUE(onlist(zombielistJx, q));
    try {
        DPOST(q, 0);
        ADD_FAILURE() << "no error";
    } catch (const liberror &e) {
        EXPECT_EQ(e.message, "Illegal picture pointer argument provided in DPOST");
    }
    recorderclear();
    DPOST(p, 0);  // still plays the killed picture
    EXPECT_EQ(trazotest::recordedlines("draw").size(), 3u);
    DKILL(p, -1);  // frees both
    EXPECT_EQ(zombielistJx, nullptr);
}

TEST_F(Pictures, KillingTheOpenPictureShowsDrawingAgain) {
    DOPEN(0);
    figure();
    EXPECT_EQ(drawing(), "");
    DKILL(openpictJx, -1);
    EXPECT_EQ(openpictJx, nullptr);
    EXPECT_EQ(direct([] { figure(); }).empty(), false);
}

TEST_F(Pictures, AppendPlaysOldThenNewWords) {
    std::string want = direct([] {
        figure();
        figure(4);
    });
    DMOVE(0, 0);
    picture *p = DOPEN(0);
    figure();
    DCLOSE();
    DAPPEND(p, 0);
    figure(4);
    DCLOSE();
    recorderclear();
    DPOST(p, 0);
    expectreplay(drawing(), want);
}

TEST_F(Pictures, PictureCallingItselfIsRefused) {
    picture *p = DOPEN(0);
    try {
        DRCALLP(p, nullptr, 0);
        ADD_FAILURE() << "no error";
    } catch (const liberror &e) {
        EXPECT_EQ(e.message, "DRCALLP: a picture may not call itself\n");
    }
    DCLOSE();
    picture *q = DOPEN(0);
    DRCALLP(p, nullptr, 0);
    DCLOSE();
    DAPPEND(p, 0);
    EXPECT_THROW(DRCALLP(q, nullptr, 0), liberror);  // q calls p
    DCLOSE();
}

TEST_F(Pictures, PixelOperationReplays) {
    picture *p = DOPEN(0);
    DPIXELTYPE(0, 1);
    DDRAW(1, 1);
    DCLOSE();
    recorderclear();
    DPOST(p, 0);
    EXPECT_EQ(trazotest::recordedlines("pixelop"), std::vector<std::string>{"pixelop 3"});
}

// Text of every kind replays as it was drawn: stroked characters as calls
// of their blocks, bitmap and device text from their words.
TEST_F(Pictures, TextReplays) {
    auto text = [] {
        DFONT(1);
        DTSCALE(0.5);
        DMOVE(1, 1);
        DTEXT("Ab", -1, 0);
        DBFONT(3);
        DMOVE(1, 4);
        DBTEXT("Cd", 1, -1, 0, 0);
    };
    std::string want = direct(text);
    ASSERT_NE(want.find("bitarray"), std::string::npos);
    DMOVE(0, 0);
    picture *p = DOPEN(0);
    text();
    DCLOSE();
    recorderclear();
    DPOST(p, 0);
    expectreplay(drawing(), want);
    // the stroked blocks outlive the cache, owned by the picture
    DTSCALE(0.7);
    recorderclear();
    DPSHOW(p, nullptr);
    expectreplay(drawing(), want);

    DFINISH(0);
    trazotest::openrecorded("PSL");
    DWINDR(0, 10, 0, 7.5);
    DTSCALE(0.5);
    DFONT(-2);
    DMOVE(0, 0);
    picture *d = DOPEN(0);
    DMOVE(1, 1);
    DTEXT("abcde", -1, 0);
    DMOVE(1, 2);
    DTEXT("abcdefgh", -1, 0);
    DCLOSE();
    std::vector<uint32_t> w = words(d);
    // start, move, text (3 words and 2 of string), move, text (3 and 2)
    ASSERT_EQ(w.size(), 13u);
    EXPECT_EQ(w[2], CMDTEXT | 1);
    EXPECT_EQ(w[3], std::bit_cast<uint32_t>(static_cast<float>(0.5 * dvydwyJx)));
    EXPECT_EQ(w[4], (5u << 16) | 0xFFFE);
    EXPECT_EQ(w[5], 0x61626364u);
    EXPECT_EQ(w[6], 0x65000000u);
    EXPECT_EQ(w[10], (8u << 16) | 0xFFFE);
    EXPECT_EQ(w[12], 0x65666768u);
    recorderclear();
    DPOST(d, 0);
    std::vector<std::string> t = trazotest::recordedlines("text");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].substr(0, 11), "text \"abcde");
    EXPECT_EQ(t[1].substr(0, 14), "text \"abcdefgh");
}

// Replayed into a memory patch, a picture sets the same pixels as the
// drawing it recorded (its points kept off pixel edges, where the words'
// rounding could move them over one).
TEST_F(Pictures, ReplayIntoAMemoryPatch) {
    patch *m = trazotest::memorycanvas(60, 40, 1);
    DWINDR(-0.025, 5.975, -0.025, 3.975);
    auto draw = [] {
        figure();
        DDRAW(5, 3);
        DDOT(4, 3.5);
    };
    draw();
    std::string want = trazotest::pixelart(m);
    DERASE(nullptr, 0);
    DMOVE(0, 0);
    picture *p = DOPEN(0);
    draw();
    DCLOSE();
    EXPECT_EQ(trazotest::countset(m), 0);
    DPSHOW(p, nullptr);
    EXPECT_EQ(trazotest::pixelart(m), want);
}

TEST_F(Pictures, NewDrawingTargetUnpostsEverything) {
    picture *a = DOPEN(1);
    DCLOSE();
    picture *b = DOPEN(1);
    figure();
    DTOPPATCH(nullptr);
    EXPECT_EQ(postedlistJx, nullptr);
    EXPECT_EQ(a->state, 1);
    EXPECT_EQ(b->state, -1);
    EXPECT_EQ(showswJx, 0);
    DCLOSE();
    EXPECT_EQ(b->state, 1);
}

}  // namespace
