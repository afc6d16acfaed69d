// Graph records: the defaults of new windows, curves and titles, and the
// member ring of a window.
#include <gtest/gtest.h>

#include <vector>

#include "core/memory.h"
#include "core/session/startup.h"
#include "core/symtab.h"
#include "graphs/records.h"
#include "testenv.h"

using namespace tavo;

namespace {

TEST(Records, NewWindowFillsTheScreen) {
    tavotest::workspace();
    vwt = 1.0;
    vht = 0.75;
    windrec *w = newwind();
    EXPECT_EQ(w->wxmin, 0);
    EXPECT_EQ(w->wxmax, 10);
    EXPECT_EQ(w->wymax, 10);
    EXPECT_EQ(w->fxmax, 1.0);
    EXPECT_EQ(w->fymax, 0.75);
    EXPECT_EQ(w->ixmin, 0.125);
    EXPECT_EQ(w->ixmax, 0.875);
    EXPECT_EQ(w->iymin, 0.125 * 0.75);
    EXPECT_EQ(w->iymax, 0.875 * 0.75);
    EXPECT_EQ(w->imageunits, FFRACT);
    for (int8_t a : w->adjcodes) EXPECT_EQ(a, 11);
    EXPECT_EQ(w->imagebox, 1);
    EXPECT_EQ(w->framebox, 0);
    EXPECT_EQ(w->framefill, -2);
    EXPECT_EQ(w->imagefill, -2);
    EXPECT_EQ(w->frameboxcolor, 1);
    EXPECT_EQ(w->w3d, nullptr);
    freewindrec(w);
}

TEST(Records, NewCurveAndTitleDefaults) {
    tavotest::workspace();
    curverec *c = newcurve();
    EXPECT_EQ(c->dataunits, WORLD);
    EXPECT_EQ(c->hfmt, -3);
    EXPECT_EQ(c->kfmt, 5);
    EXPECT_EQ(c->rfmt, 2);
    EXPECT_EQ(c->vcenter, -1);
    EXPECT_EQ(c->labelsize, .02);
    EXPECT_EQ(c->labelfont, 5);
    EXPECT_EQ(c->linetype, 1);
    EXPECT_EQ(c->seg1, 1);
    EXPECT_EQ(c->thick, -.01);
    EXPECT_EQ(c->ptsize, .02);
    EXPECT_EQ(c->ptunits, FFRACT);
    EXPECT_EQ(c->linecolor, 1);
    EXPECT_EQ(c->data, nullptr);
    freecurverec(c);
    titlerec *t = newtitle();
    ASSERT_NE(t->text, nullptr);
    EXPECT_STREQ(t->text, "");
    EXPECT_EQ(t->atunits, FFRACT);
    EXPECT_EQ(t->font, 5);
    EXPECT_EQ(t->size, .02);
    EXPECT_EQ(t->color, 1);
    freetitlerec(t);
}

// Members are inserted after the window, newest first; unhooking any of them
// keeps the ring closed, down to a window that links to itself.
TEST(Records, MemberRing) {
    tavotest::workspace();
    int16_t w = symtabenter("W");
    symtab[w].type = WINDOW;
    symtab[w].link = w;
    std::vector<int16_t> m;
    for (const char *n : {"C1", "C2", "T1"}) {
        int16_t s = symtabenter(n);
        symtab[s].type = CURVE;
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
    int16_t w = symtabenter("W");
    symtab[w].type = WINDOW;
    symtab[w].link = w;
    symtab[w].val.ptr = newwind();
    int16_t c = symtabenter("C");
    symtab[c].type = CURVE;
    curverec *cr = newcurve();
    cr->data = allocharray(3, 2);
    symtab[c].val.ptr = cr;
    hookin(c, w);
    int16_t t = symtabenter("T");
    symtab[t].type = TITLE;
    symtab[t].val.ptr = newtitle();
    hookin(t, w);
    freeworkspace();
    EXPECT_EQ(symtab, nullptr);
    tavotest::workspace();
}
