// Graph records: the defaults of new windows, curves and titles, and the
// member ring of a window.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/memory.h"
#include "session/startup.h"
#include "core/symtab.h"
#include "graphs/graph3d.h"
#include "graphs/records.h"
#include "testenv.h"
#include "tmpdir.h"

using namespace tavo;

namespace {

// The record as a file holds it: a zero-filled copy with the owned pointers
// cleared (they are compared through what they point to).
template <class R>
std::vector<unsigned char> image(const R &r, void (*clear)(R &)) {
    R copy;
    std::memset(&copy, 0, sizeof copy);
    std::memcpy(&copy, &r, sizeof copy);
    clear(copy);
    std::vector<unsigned char> b(sizeof copy);
    std::memcpy(b.data(), &copy, sizeof copy);
    return b;
}

// A window W with a curve C (with data) and a title T in its ring.
struct windowset {
    int16_t w, c, t;
    curverec *curve;
    titlerec *title;
};
windowset windowwithmembers() {
    windowset r;
    r.w = symtabenter("W");
    symtab[r.w].type = WINDOW;
    symtab[r.w].link = r.w;
    symtab[r.w].val.ptr = newwind();
    r.c = symtabenter("C");
    symtab[r.c].type = CURVE;
    r.curve = newcurve();
    r.curve->data = allocharray(3, 2);
    symtab[r.c].val.ptr = r.curve;
    hookin(r.c, r.w);
    r.t = symtabenter("T");
    symtab[r.t].type = TITLE;
    r.title = newtitle();
    symtab[r.t].val.ptr = r.title;
    hookin(r.t, r.w);
    return r;
}

class RecordsRoundTrip : public testing::Test {
  protected:
    std::string dir, saved;
    void SetUp() override {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        saved = cwd;
        std::string tmpl = tavotest::tmppattern("tavorec");
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(saved.c_str()), 0);
        ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    }
};

// New records, as the graph statements will make them, come back from SAVE
// and USE as they were: a window with a curve (with data and labels) and a
// title, every field of each record compared after the round trip.
TEST_F(RecordsRoundTrip, NewRecordsComeBackFromSaveAndUse) {
    tavotest::workspace();
    vwt = 1.0;
    vht = 0.75;
    windowset set = windowwithmembers();
    int16_t w = set.w, c = set.c, t = set.t;
    curverec *cr = set.curve;
    for (int k = 1; k <= 6; ++k) hslots(cr->data)[k] = k / 4.0;
    cr->labels = allocharray(1, 3);
    titlerec *tr = set.title;
    xfree(tr->text);
    tr->text = newcopystr("a title");

    auto clearw = [](windrec &r) {
        r.w3d = nullptr;
        r.saveaspect = 0;
    };
    auto clearc = [](curverec &r) { r.data = r.labels = r.ptsizes = nullptr; };
    auto cleart = [](titlerec &r) { r.text = nullptr; };
    std::vector<unsigned char> w0 = image<windrec>(*static_cast<windrec *>(symtab[w].val.ptr), clearw);
    std::vector<unsigned char> c0 = image<curverec>(*cr, clearc);
    std::vector<unsigned char> t0 = image<titlerec>(*tr, cleart);

    std::string out = tavotest::run("SAVE W IN \"rt\"\rDELETE W\rUSE \"rt\"");
    EXPECT_EQ(out.find("##"), std::string::npos) << out;
    w = symtabfind("W");
    c = symtabfind("C");
    t = symtabfind("T");
    ASSERT_TRUE(w > 0 && symtab[w].type == WINDOW);
    ASSERT_TRUE(c > 0 && symtab[c].type == CURVE);
    ASSERT_TRUE(t > 0 && symtab[t].type == TITLE);
    EXPECT_EQ(ringwindow(c), w);
    EXPECT_EQ(ringwindow(t), w);
    const auto *w1 = static_cast<const windrec *>(symtab[w].val.ptr);
    const auto *c1 = static_cast<const curverec *>(symtab[c].val.ptr);
    const auto *t1 = static_cast<const titlerec *>(symtab[t].val.ptr);
    EXPECT_TRUE(image<windrec>(*w1, clearw) == w0);
    EXPECT_TRUE(image<curverec>(*c1, clearc) == c0);
    EXPECT_TRUE(image<titlerec>(*t1, cleart) == t0);
    EXPECT_EQ(w1->w3d, nullptr);
    ASSERT_NE(c1->data, nullptr);
    EXPECT_EQ(c1->data->rows, 3);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(hslots(c1->data)[k], k / 4.0);
    ASSERT_NE(c1->labels, nullptr);
    EXPECT_EQ(c1->labels->cols, 3);
    EXPECT_STREQ(t1->text, "a title");
}

// A new window fills the screen, whatever its shape, and its image lies
// inside its frame.
TEST(Records, NewWindowFillsTheScreen) {
    tavotest::workspace();
    for (double height : {0.75, 1.0, 0.5}) {
        SCOPED_TRACE(height);
        vwt = 1.0;
        vht = height;
        windrec *w = newwind();
        EXPECT_EQ(w->fxmin, 0);
        EXPECT_EQ(w->fymin, 0);
        EXPECT_EQ(w->fxmax, vwt);
        EXPECT_EQ(w->fymax, vht);
        EXPECT_TRUE(w->ixmin > w->fxmin && w->ixmax < w->fxmax && w->ixmin < w->ixmax);
        EXPECT_TRUE(w->iymin > w->fymin && w->iymax < w->fymax && w->iymin < w->iymax);
        EXPECT_EQ(w->w3d, nullptr);
        freewindrec(w);
    }
}

// A new 3D window is a square of the screen's shorter side at its right
// edge, on the screen whatever its shape: on a screen taller than wide it
// once began at 1 - v and lay a third beyond the screen's width.
TEST(Records, New3dWindowLiesOnTheScreen) {
    const struct {
        double vwt, vht;
    } screens[] = {{1, .75}, {.75, 1}, {1, 1}, {.5, 1}};
    for (const auto &sc : screens) {
        SCOPED_TRACE(testing::Message() << sc.vwt << " by " << sc.vht);
        tavotest::workspace();
        vwt = sc.vwt;
        vht = sc.vht;
        int16_t e = symtabenter("W3");
        ASSERT_NE(setup3dwindow(e), nullptr);
        const auto *w = static_cast<const windrec *>(symtab[e].val.ptr);
        double v = std::min(sc.vwt, sc.vht);
        EXPECT_DOUBLE_EQ(w->fxmin, sc.vwt - v);
        EXPECT_DOUBLE_EQ(w->fxmax, sc.vwt);
        EXPECT_DOUBLE_EQ(w->fymin, .05);
        EXPECT_DOUBLE_EQ(w->fymax, v);
        EXPECT_TRUE(w->fxmin >= 0 && w->fxmax <= vwt && w->fymin >= 0 && w->fymax <= vht);
        EXPECT_TRUE(w->ixmin == w->fxmin && w->ixmax == w->fxmax && w->iymin == w->fymin && w->iymax == w->fymax);
    }
    vwt = 1;
    vht = .75;
}

// Members are inserted after the window, newest first; unhooking any of them
// keeps the ring closed, down to a window that links to itself.
TEST(Records, MemberRing) {
    tavotest::workspace();
    int16_t w = symtabenter("W");
    symtab[w].type = WINDOW;
    symtab[w].link = w;
    symtab[w].val.ptr = nullptr;  // entries without records: the ring alone
    std::vector<int16_t> m;
    for (const char *n : {"C1", "C2", "T1"}) {
        int16_t s = symtabenter(n);
        symtab[s].type = CURVE;
        symtab[s].val.ptr = nullptr;
        hookin(s, w);
        m.push_back(s);
    }
    auto ring = [&] {
        std::vector<int16_t> r;
        for (int16_t p = symtab[w].link; p != w && r.size() < 10; p = symtab[p].link) r.push_back(p);
        return r;
    };
    EXPECT_EQ(ring(), (std::vector<int16_t>{m[2], m[1], m[0]}));
    for (int16_t s : m) EXPECT_EQ(ringwindow(s), w);
    unhook(m[1]);
    EXPECT_EQ(ring(), (std::vector<int16_t>{m[2], m[0]}));
    EXPECT_EQ(symtab[m[1]].link, m[1]);
    EXPECT_EQ(ringwindow(m[1]), 0);
    unhook(m[2]);
    unhook(m[0]);
    EXPECT_EQ(symtab[w].link, w);
}

}  // namespace

// Releasing the workspace releases the graph objects it holds, with their
// data (the leak checker of the sanitizer build sees the rest).
TEST(Records, ReleasedWithTheWorkspace) {
    tavotest::workspace();
    windowwithmembers();
    freeworkspace();
    EXPECT_EQ(symtab, nullptr);
    tavotest::workspace();
}
