// SAVE and USE: the bytes of the file, round trips of every kind of object,
// the clash questions, damaged and truncated files, and running out of memory
// part-way through a USE.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/lineedit.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/pending.h"
#include "session/cmdloop.h"
#include "session/wsfile.h"
#include "core/strarray.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/wsformat.h"
#include "graphs/colors.h"
#include "graphs/records.h"
#include "graphs/views/graphs.h"
#include "lang/call.h"
#include "lang/fctprint.h"
#include "lang/instream.h"
#include "lang/parser.h"
#include "models/conset.h"
#include "testenv.h"
#include "tmpdir.h"

using namespace tavo;

namespace {

using bytes = std::vector<unsigned char>;

bytes readfile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writefile(const std::string &path, const bytes &b) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(b.data()), std::streamsize(b.size()));
}

using tavotest::feedstdin;

// Deletes every window (with its members) so that a new workspace can be
// built without leaving records behind.
void dropwindows() {
    for (int16_t s = 1; s < SYMTABSIZE; ++s)
        if (symtab[s].type == WINDOW && !isdeleted(s)) deleteentry(s);
}

class WsfileTest : public testing::Test {
  public:
    std::string dir;
    void SetUp() override {
        tavotest::workspace();
        std::string tmpl = tavotest::tmppattern("tavows");
        dir = mkdtemp(tmpl.data());
        ASSERT_EQ(chdir(dir.c_str()), 0);
        feedstdin("");
        batchmode = true;  // keys are read only when asked for
        vwt = 1.0;
        vht = 0.75;
    }
    void TearDown() override {
        EXPECT_EQ(chdir(tavotest::startfolder().c_str()), 0);
        std::string cmd = "rm -rf " + dir;
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }

    static int16_t sym(const char *name) {
        int16_t s = symtabfind(name);
        EXPECT_GT(s, 0) << name;
        return s;
    }
    static double scalar(const char *name) { return symtab[sym(name)].val.rval; }
    static const harray *matrix(const char *name) {
        int16_t s = sym(name);
        EXPECT_EQ(symtab[s].type, MATRIX) << name;
        return static_cast<const harray *>(symtab[s].val.ptr);
    }

    // The record bytes that SAVE writes for entry s.
    static bytes record(int16_t s) {
        char *buf = nullptr;
        size_t size = 0;
        FILE *f = open_memstream(&buf, &size);
        saveobj(f, s);
        std::fclose(f);
        bytes b(buf, buf + size);
        std::free(buf);
        return b;
    }

    // A window built directly as records: a 2D window with a curve carrying
    // labels, a curve with one size per point and a title; with threed, a 3D
    // view and a surface as well.
    static int16_t buildwindow(const char *name, bool threed) {
        int16_t w = symtabenter(name);
        windrec *r = newwind();
        r->blanked = 1;
        r->wxmin = -2.5;
        r->wymax = 1e300;
        r->priority = 3;
        r->adjcodes[2] = -7;
        r->framefill = 4;        // red
        r->imageboxcolor = 15;   // white
        symtab[w].type = WINDOW;
        symtab[w].val.ptr = r;
        symtab[w].link = w;
        std::string prefix = name;
        {
            int16_t c = symtabenter((prefix + ".XAXIS").c_str());
            curverec *cr = newcurve();
            cr->kind = 62;
            cr->data = allocharray(3, 2);
            for (int k = 1; k <= 6; ++k) hslots(cr->data)[k] = k * 0.1;
            cr->labels = allocharray(2, 1);
            hslots(cr->labels)[1] = 7;
            cr->linecolor = 2;
            cr->wclipsw = 0x8001;
            cr->axwymax = -0.0;
            symtab[c].type = CURVE;
            symtab[c].val.ptr = cr;
            hookin(c, w);
        }
        {
            int16_t c = symtabenter("C1");
            curverec *cr = newcurve();
            cr->kind = 30;
            cr->data = allocharray(2, 2);
            cr->ptsize = -2;
            cr->ptsizes = allocharray(2, 1);
            hslots(cr->ptsizes)[2] = 0.5;
            cr->pointcolor = -2;
            symtab[c].type = CURVE;
            symtab[c].val.ptr = cr;
            hookin(c, w);
        }
        {
            int16_t t = symtabenter("T1");
            titlerec *tr = newtitle();
            xfree(tr->text);
            tr->text = newcopystr("a title");
            tr->edge = 1;
            tr->angle = 90;
            tr->color = 14;
            symtab[t].type = TITLE;
            symtab[t].val.ptr = tr;
            hookin(t, w);
        }
        if (threed) {
            auto *v = static_cast<w3drec *>(xalloc(1, sizeof(w3drec)));
            v->floorcolor = 9;
            v->axesnumcolor = 13;
            v->ntics = 6;
            v->switches = 0x1021;
            v->viewangle = 90;
            v->boxmax[2] = -1.7976931348623157e308;
            v->floorz = 0.25;
            v->axistitle[0] = newcopystr("x");
            r->w3d = v;
            int16_t s = symtabenter("C2");
            auto *sr = static_cast<surfrec *>(xalloc(1, sizeof(surfrec)));
            sr->nx = 2;
            sr->ny = 2;
            sr->topcolor = 1;
            sr->pointcolor = 12;
            sr->switches = 16;
            sr->data = allocharray(4, 3);
            for (int k = 1; k <= 12; ++k) hslots(sr->data)[k] = k;
            sr->clist = allocharray(3, 1);
            hslots(sr->clist)[1] = 2;
            hslots(sr->clist)[2] = 10;
            hslots(sr->clist)[3] = -2;
            sr->scale[1] = 2;
            symtab[s].type = SURFACE;
            symtab[s].val.ptr = sr;
            hookin(s, w);
        }
        return w;
    }

    static std::vector<std::string> ring(int16_t w) {
        std::vector<std::string> names;
        for (int16_t p = symtab[w].link; p != w && names.size() < 20; p = symtab[p].link) names.push_back(symtab[p].name);
        return names;
    }

    // A constraint set over A and B: A > 1, A < 10, A + 2 B < 4.
    static int16_t buildconset(const char *name) {
        int16_t s = symtabenter(name);
        auto *c = static_cast<conset *>(xalloc(1, sizeof(conset)));
        c->m = 3;
        c->n = 2;
        c->coef = allocharray(3, 2);
        double coef[] = {1, 0, 1, 0, 1, 2};
        for (int k = 0; k < 6; ++k) hslots(c->coef)[k + 1] = coef[k];
        c->vars = alloci(2);
        c->vars[1] = symtabenter("A");
        c->vars[2] = symtabenter("B");
        c->rel = alloci(3);
        c->rel[1] = 12;
        c->rel[2] = 9;
        c->rel[3] = 9;
        c->rhs = allocharray(3, 1);
        hslots(c->rhs)[1] = 1;
        hslots(c->rhs)[2] = 10;
        hslots(c->rhs)[3] = 4;
        symtab[s].type = CONSET;
        symtab[s].val.ptr = c;
        return s;
    }
};

// The file of A = 5 and B = "hi": B's record, then A's, in the byte order and
// item layout of the format.
TEST_F(WsfileTest, GoldenBytesOfScalarAndString) {
    std::string out = tavotest::run("A = 5\rB = \"hi\"\rSAVE A, B");
    EXPECT_NE(out.find("creating save file: A.SAV\n"), std::string::npos) << out;
    bytes expect = {0x00, 0x09, 0x00, 0x02, 'B', 0x00, 0x00, 0x03, 'h', 'i', 0x00,  // STRING B "hi"
                    0x00, 0x04, 0x00, 0x02, 'A', 0x00,                               // SCALAR A
                    0x40, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};                 // 5.0
    EXPECT_EQ(readfile("A.SAV"), expect);
}

TEST_F(WsfileTest, GoldenBytesOfMatricesAndStringMatrices) {
    tavotest::run("M = (1:2)' & (3:4)'\rS(1,2) = \"x\"\rT = \"\"\rSAVE M, S, T IN \"g\"");
    bytes expect = {0x00, 0x09, 0x00, 0x02, 'T', 0x00, 0x00, 0x01, 0x00,              // T = "": length 1
                    0x00, 0x10, 0x00, 0x02, 'S', 0x00, 0x00, 0x01,                    // present
                    0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02,                   // 1 by 2
                    0x00, 0x01, 0x00, 0x00, 0x02, 'x', 0x00,                          // "" then "x"
                    0x00, 0x06, 0x00, 0x02, 'M', 0x00, 0x00, 0x01,                    // MATRIX M
                    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02,                   // 2 by 2
                    0x3f, 0xf0, 0, 0, 0, 0, 0, 0, 0x40, 0x00, 0, 0, 0, 0, 0, 0,       // 1 2
                    0x40, 0x08, 0, 0, 0, 0, 0, 0, 0x40, 0x10, 0, 0, 0, 0, 0, 0};      // 3 4
    EXPECT_EQ(readfile("g.SAV"), expect);
    // a 0-by-0 matrix: presence 1, 0 rows, 0 columns and nothing more
    int16_t z = symtabenter("Z");
    symtab[z].type = MATRIX;
    symtab[z].val.ptr = allocharray(0, 0);
    bytes expectz = {0x00, 0x06, 0x00, 0x02, 'Z', 0x00, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(record(z), expectz);
}

// Every kind of value comes back as it was, the odd ones included.
TEST_F(WsfileTest, ValuesRoundTrip) {
    struct {
        const char *id, *statements;
    } cases[] = {
        {"scalar", "X = 5"},
        {"negative zero", "X = -0"},
        {"largest", "X = 1.7976931348623157e308"},
        {"subnormal", "X = 4.9406564584124654e-324"},
        {"tenth", "X = 0.1"},
        {"matrix", "X = (1:3)' & (4:6)'"},
        {"column", "X = LIST(1e-300, -2.5, 3)"},
        {"empty string", "X = \"\""},
        {"string", "X = \"a string, with blanks\""},
        {"string matrix with empty cells", "X(2,3) = \"x\"\rX(1,1) = \"first\""},
        {"one-cell string matrix", "X(1,1) = \"\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        tavotest::run(c.statements);
        int16_t x = sym("X");
        bytes before = record(x);
        std::string out = tavotest::run("RESAVE X IN \"rt\"\rDELETE X\rUSE \"rt\"");
        EXPECT_NE(out.find("Using: X\n"), std::string::npos) << out;
        EXPECT_EQ(record(sym("X")), before);
    }
}

TEST_F(WsfileTest, ZeroByZeroMatrixRoundTrips) {
    int16_t z = symtabenter("Z");
    symtab[z].type = MATRIX;
    symtab[z].val.ptr = allocharray(0, 0);
    tavotest::run("SAVE Z\rDELETE Z\rUSE Z");
    const harray *m = matrix("Z");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->rows, 0);
    EXPECT_EQ(m->cols, 0);
}

TEST_F(WsfileTest, StringMatrixKeepsEmptyCells) {
    tavotest::run("S(2,2) = \"b\"\rS(1,1) = \"a\"\rSAVE S\rDELETE S\rUSE S");
    auto *a = static_cast<StringArray *>(symtab[sym("S")].val.ptr);
    ASSERT_EQ(symtab[sym("S")].type, STRINGMATRIX);
    EXPECT_EQ(a->rows, 2u);
    EXPECT_EQ(a->cols, 2u);
    EXPECT_STREQ(StringArrayGet(a, 1, 1), "a");
    EXPECT_EQ(StringArrayGet(a, 1, 2), nullptr);
    EXPECT_EQ(StringArrayGet(a, 2, 1), nullptr);
    EXPECT_STREQ(StringArrayGet(a, 2, 2), "b");
}

// SAVE of a function leaves it unchanged, and what USE defines again computes
// exactly the same: constants keep all 17 digits, long texts are not cut.
TEST_F(WsfileTest, FunctionsRoundTripExactly) {
    std::string longbody = "X";
    for (int k = 1; k <= 300; ++k) longbody += "+" + std::to_string(k) + ".0000000000000002*X";
    struct {
        const char *id;
        std::string definition, call;
    } cases[] = {
        {"pi", "FUNCTION F(X) = 3.14159265358979*X", "F(1)"},
        {"all digits", "FUNCTION F(X) = 0.30000000000000004*X+2.2250738585072014e-308", "F(1)"},
        {"tiny and huge", "FUNCTION F(X) = 1e-300*X+1.7976931348623157e308*(X-1)", "F(1)"},
        {"negative power", "FUNCTION F(X,Y) = X^(-2)+Y^(-0.1)", "F(3,7)"},
        {"conditional", "FUNCTION F(X) = IF X < 0.1 THEN 1/3 ELSE 2/3", "F(0.05)"},
        {"long", "FUNCTION F(X) = " + longbody, "F(1.1)"},
        {"initial", "INITIAL F(0.7) = 0.1", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        tavotest::run(c.definition);
        int16_t f = sym("F");
        std::string text = fcttext(f);
        double v = 0;
        if (*c.call.c_str()) {
            tavotest::run("V = " + c.call);
            v = scalar("V");
        }
        tavotest::run("RESAVE F IN \"fn\"");
        EXPECT_EQ(fcttext(f), text);  // SAVE changes nothing
        tavotest::run("DELETE F\rUSE \"fn\"");
        ASSERT_EQ(symtab[sym("F")].type, c.call.empty() ? INITIAL : FUNCTION);
        EXPECT_EQ(fcttext(sym("F")), text);
        if (*c.call.c_str()) {
            tavotest::run("W = " + c.call);
            EXPECT_EQ(std::bit_cast<uint64_t>(scalar("W")), std::bit_cast<uint64_t>(v));
        }
    }
}

TEST_F(WsfileTest, ConstraintSetRoundTripsAndTypes) {
    int16_t s = buildconset("LIMS");
    std::string typed = typecons(s, 0);
    EXPECT_EQ(typed,
              "constraints LIMS =\n"
              "     { A > 1,\n"
              "       A < 10,\n"
              "       A+2*B < 4 }\n");
    EXPECT_EQ(typecons(s, 1),
              "constraints LIMS =\n"
              "{ A > 1,\n"
              "  A < 10,\n"
              "  A+2*B < 4 }\n");
    bytes before = record(s);
    std::string out = tavotest::run("SAVE LIMS\rDELETE LIMS, A, B\rUSE LIMS\rTYPE LIMS");
    EXPECT_NE(out.find(typed), std::string::npos) << out;
    EXPECT_EQ(record(sym("LIMS")), before);
    // its variables are symbols again, which DELETE asks about
    EXPECT_TRUE(ckvarinobj(sym("B")));
}

TEST_F(WsfileTest, TypeOfConstraintTerms) {
    int16_t s = symtabenter("C");
    auto *c = static_cast<conset *>(xalloc(1, sizeof(conset)));
    c->m = 2;
    c->n = 2;
    c->coef = allocharray(2, 2);
    double coef[] = {-1, 0, 0.25, -2};
    for (int k = 0; k < 4; ++k) hslots(c->coef)[k + 1] = coef[k];
    c->vars = alloci(2);
    c->vars[1] = symtabenter("A");
    c->vars[2] = symtabenter("B");
    c->rel = alloci(2);
    c->rel[1] = 9;
    c->rel[2] = 8;
    c->rhs = allocharray(2, 1);
    hslots(c->rhs)[1] = -1;
    hslots(c->rhs)[2] = -0.0;
    symtab[s].type = CONSET;
    symtab[s].val.ptr = c;
    EXPECT_EQ(typecons(s, 1), "constraints C =\n{-A < -1,\n  0.25*A-2*B = -0 }\n");
}

// Windows with curves, titles, a 3D view and a surface: members come back in
// their order (they once came back reversed), and a second round trip keeps
// the records exactly.
TEST_F(WsfileTest, WindowsRoundTrip) {
    for (bool threed : {false, true}) {
        SCOPED_TRACE(threed ? "3D" : "2D");
        dropwindows();
        tavotest::workspace();
        int16_t w = buildwindow("W", threed);
        std::vector<std::string> order = ring(w);
        bytes before = record(w);
        std::string out = tavotest::run("RESAVE W\rDELETE W\rUSE W");
        EXPECT_NE(out.find("Using: W\n"), std::string::npos) << out;
        w = sym("W");
        ASSERT_EQ(symtab[w].type, WINDOW);
        EXPECT_EQ(ring(w), order);
        tavotest::run("RESAVE W\rDELETE W\rUSE W");
        w = sym("W");
        EXPECT_EQ(ring(w), order);
        bytes after = record(w);
        if (threed) {
            // the axis titles are not saved: their slot is empty after a USE
            size_t slot = 6 + 140 + 336;
            EXPECT_EQ(before[slot + 3], 1);
            EXPECT_EQ(after[slot + 3], 0);
            after[slot + 3] = 1;
        }
        EXPECT_EQ(after, before);

        const auto *r = static_cast<const windrec *>(symtab[w].val.ptr);
        EXPECT_EQ(r->framefill, 4);
        EXPECT_EQ(r->imageboxcolor, 15);
        EXPECT_EQ(r->adjcodes[2], -7);
        EXPECT_EQ(r->saveaspect, 0.75);  // the saving screen's height over width
        const auto *c1 = static_cast<const curverec *>(symtab[sym("C1")].val.ptr);
        ASSERT_NE(c1->ptsizes, nullptr);
        EXPECT_EQ(hslots(c1->ptsizes)[2], 0.5);
        EXPECT_EQ(c1->pointcolor, -2);
        const auto *t1 = static_cast<const titlerec *>(symtab[sym("T1")].val.ptr);
        EXPECT_STREQ(t1->text, "a title");
        EXPECT_EQ(ringwindow(sym("T1")), w);
        if (threed) {
            ASSERT_NE(r->w3d, nullptr);
            EXPECT_EQ(r->w3d->axistitle[0], nullptr);  // axis titles are not saved
            EXPECT_EQ(r->w3d->floorcolor, 9);
            const auto *s = static_cast<const surfrec *>(symtab[sym("C2")].val.ptr);
            EXPECT_EQ(hslots(s->clist)[2], 10);
            EXPECT_EQ(hslots(s->clist)[3], -2);
            EXPECT_EQ(s->data->cols, 3);
        }
    }
}

// The layout of the images: offsets of a few fields of each record, packed
// colours, pointer slots, and the per-point sizes only for a negative size.
TEST_F(WsfileTest, WindowImageLayout) {
    int16_t w = buildwindow("W", true);
    bytes b = record(w);
    size_t win = 2 + 2 + 2;  // type, name length, "W" and its NUL
    ASSERT_GT(b.size(), win + 140 + 348);
    auto be16 = [&](size_t off) { return int16_t(uint16_t(b[off] << 8 | b[off + 1])); };
    auto bed = [&](size_t off) {
        uint64_t u = 0;
        for (size_t k = 0; k < 8; ++k) u = u << 8 | b[off + k];
        return std::bit_cast<double>(u);
    };
    EXPECT_EQ(be16(win + 0), 1);                  // blanked
    EXPECT_EQ(bed(win + 4), -2.5);                // world x minimum
    EXPECT_EQ(bed(win + 28), 1e300);              // world y maximum
    EXPECT_EQ(bed(win + 36), 0.75);               // aspect
    EXPECT_EQ(bed(win + 52), 1.0);                // frame x maximum: the screen's width
    EXPECT_EQ(bed(win + 76), 3.0);                // priority
    EXPECT_EQ(be16(win + 116), FFRACT);
    EXPECT_EQ(int8_t(b[win + 120]), -7);
    EXPECT_EQ(be16(win + 126), 20 * 1024);        // red (two thirds), packed
    EXPECT_EQ(be16(win + 128), PackColor(1));
    EXPECT_EQ(be16(win + 130), -2);               // no fill passes unchanged
    EXPECT_EQ(be16(win + 132), 32767);            // white, packed
    EXPECT_NE(be16(win + 136) | be16(win + 138), 0);  // a 3D image follows
    size_t v = win + 140;
    EXPECT_EQ(be16(v + 0), PackColor(9));
    EXPECT_EQ(be16(v + 6), 6);                    // a count, not packed
    EXPECT_EQ(uint16_t(be16(v + 22)), 0x1021);
    EXPECT_EQ(bed(v + 80), 90.0);
    EXPECT_EQ(bed(v + 176), -1.7976931348623157e308);
    EXPECT_EQ(bed(v + 328), 0.25);
    EXPECT_EQ(be16(v + 348), 4);                  // member count
}

TEST_F(WsfileTest, PerPointSizesOnlyForNegativeSize) {
    int16_t w = buildwindow("W", false);
    auto *c1 = static_cast<curverec *>(symtab[sym("C1")].val.ptr);
    size_t with = record(w).size();
    c1->ptsize = 0;
    size_t without = record(w).size();
    // presence, rows, columns and two doubles
    EXPECT_EQ(with - without, 2u + 4 + 4 + 16);
    tavotest::run("SAVE W\rDELETE W\rUSE W");
    EXPECT_EQ(static_cast<curverec *>(symtab[sym("C1")].val.ptr)->ptsizes, nullptr);
}

// A window saved on a screen twice as wide as it is high and used on a
// square screen keeps its x coordinates and gets its y coordinates doubled.
TEST_F(WsfileTest, WindowFollowsTheScreenShape) {
    vwt = 1.0;
    vht = 0.5;
    int16_t w = buildwindow("W", false);
    windrec r0 = *static_cast<windrec *>(symtab[w].val.ptr);
    tavotest::run("SAVE W\rDELETE W");
    vht = 1.0;
    tavotest::run("USE W");
    const auto *r = static_cast<const windrec *>(symtab[sym("W")].val.ptr);
    EXPECT_EQ(r->fxmax, r0.fxmax);
    EXPECT_EQ(r->ixmin, r0.ixmin);
    EXPECT_EQ(r->fymax, 2 * r0.fymax);
    EXPECT_EQ(r->iymin, 2 * r0.iymin);
    EXPECT_EQ(r->wymax, r0.wymax);  // world limits stay
}

TEST_F(WsfileTest, ColourPacking) {
    EXPECT_EQ(PackColor(-2), -2);
    EXPECT_EQ(UnpackColor(-2), -2);
    EXPECT_EQ(PackColor(15), 32767);
    EXPECT_EQ(UnpackColor(32767), 15);
    EXPECT_EQ(PackColor(0), 0);
    for (int16_t c = 0; c < 16; ++c) EXPECT_EQ(UnpackColor(PackColor(c)), c) << c;
    EXPECT_EQ(PackColor(50), PackColor(1));  // beyond the table: the foreground
}

// DELETE of graph objects frees their records and keeps the ring whole.
TEST_F(WsfileTest, DeleteUnhooksMembers) {
    int16_t w = buildwindow("W", true);
    std::string out = tavotest::run("DELETE C1, T1");
    EXPECT_EQ(ring(w), (std::vector<std::string>{"C2", "W.XAXIS"})) << out;
    EXPECT_EQ(symtabfind("C1"), -1);
    tavotest::run("DELETE C2");
    EXPECT_EQ(ring(w), (std::vector<std::string>{"W.XAXIS"}));
    tavotest::run("DELETE W");
    EXPECT_EQ(symtabfind("W.XAXIS"), -1);
    EXPECT_EQ(symtabfind("W"), -1);
    // everything freed: the leak checker of the sanitizer build sees the rest
}

// The first clash asks once; "R" renames this one and every later one.
TEST_F(WsfileTest, ClashRenames) {
    tavotest::run("X = 1\rY = 2\rFUNCTION F(T) = T+100\rSAVE X, Y, F IN \"c\"\rX = 10\rY = 20"
                  "\rFUNCTION F(T) = T+200");
    feedstdin("R");
    std::string out = tavotest::run("USE \"c\"");
    EXPECT_NE(out.find("Using: \n##diskuse: an object with an existing name is being used: F.  "
                       "[R:rename, O:overwrite]: R\nFA,YA,XA\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("##diskuse", out.find("##diskuse") + 1), std::string::npos) << out;
    EXPECT_EQ(scalar("X"), 10);
    EXPECT_EQ(scalar("XA"), 1);
    EXPECT_EQ(scalar("YA"), 2);
    // the function is renamed in effect: both exist with their own bodies
    tavotest::run("U = F(1)\rV = FA(1)");
    EXPECT_EQ(scalar("U"), 201);
    EXPECT_EQ(scalar("V"), 101);
    EXPECT_EQ(fcttext(sym("FA")), "FUNCTION FA(T) = T+100");
}

TEST_F(WsfileTest, ClashOverwrites) {
    tavotest::run("X = 1\rS = \"s\"\rFUNCTION F(T) = T+100\rSAVE X, S, F IN \"c\"\rDELETE X, S\rX = (1:3)'"
                  "\rS = 5\rFUNCTION F(T) = T+200");
    feedstdin("o");
    std::string out = tavotest::run("USE \"c\"\rU = F(1)");
    EXPECT_NE(out.find("being used: F.  [R:rename, O:overwrite]: o\nF,S,X\n"), std::string::npos) << out;
    EXPECT_EQ(symtab[sym("X")].type, SCALAR);
    EXPECT_EQ(scalar("X"), 1);
    EXPECT_EQ(symtab[sym("S")].type, STRING);
    EXPECT_EQ(scalar("U"), 101);
    EXPECT_EQ(symtabfind("XA"), -1);
}

// An object read that equals the one of its name is no clash: nothing is
// asked, nothing renamed, a function is not defined again. One that differs
// in anything (a bit of a number, a shape, a cell) is the clash the question
// names; the listing goes on below the question.
TEST_F(WsfileTest, OnlyObjectsThatDifferAsk) {
    const std::string objects = "X = 0\rM = (1:3)'\rS = \"s\"\rT(1,2) = \"t\"\rFUNCTION F(A) = A+1\r"
                                "INITIAL Y(0) = 1\rSAVE X, M, S, T, F, Y IN \"c\"";
    struct {
        const char *id, *change, *clash;
    } cases[] = {
        {"none", "", nullptr},
        {"scalar", "X = 1", "X"},
        {"negative zero", "X = -1/MAXPOS/MAXPOS", "X"},
        {"element", "M(2) = 5", "M"},
        {"shape", "M = 1:3", "M"},
        {"string", "S = \"S\"", "S"},
        {"cell", "T(1,1) = \"u\"", "T"},
        {"function", "FUNCTION F(A) = A+2", "F"},
        {"initial", "INITIAL Y(0) = 2", "Y"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        tavotest::run(objects + "\r" + c.change);
        feedstdin("R\n");
        std::string out = tavotest::run("USE \"c\"");
        if (!c.clash) {
            EXPECT_EQ(out, "Using: Y,F,T,S,M,X\n");
            continue;
        }
        std::string question = std::string("##diskuse: an object with an existing name is being used: ") + c.clash +
                               ".  [R:rename, O:overwrite]: R\n";
        EXPECT_NE(out.find(question), std::string::npos) << out;
        EXPECT_NE(symtabfind((std::string(c.clash) + "A").c_str()), -1) << out;
    }
}

// SAVE of the whole workspace, then USE of it in a new workspace: the
// settings and constants that start-up gives (MAXPOS, MACHEPS, REPORTSW ...)
// are equal and ask nothing.
TEST_F(WsfileTest, WholeWorkspaceInANewOneAsksNothing) {
    tavotest::run("X = 2\rSAVE IN \"all\"");
    dropwindows();
    tavotest::workspace();
    std::string out = tavotest::run("USE \"all\"");
    EXPECT_EQ(out.find("##"), std::string::npos) << out;
    EXPECT_EQ(scalar("X"), 2);
}

// USE of a bare name: the tokenizer's capitals first, then the name in lower
// case, as SAVE IN "name" wrote it.
TEST_F(WsfileTest, BareNameFindsTheLowerCaseFile) {
    tavotest::run("X = 3\rSAVE X IN \"session1\"\rDELETE X");
    std::string out = tavotest::run("USE session1");
    EXPECT_EQ(scalar("X"), 3) << out;
    tavotest::run("Y = 4\rSAVE Y IN session2\rDELETE Y");
    EXPECT_FALSE(readfile("SESSION2.SAV").empty());
    tavotest::run("USE session2");
    EXPECT_EQ(scalar("Y"), 4);
    // a string names the file as written
    out = tavotest::run("USE \"SESSION1\"");
    EXPECT_NE(out.find("##Error: diskuse: file SESSION1.SAV cannot be opened: No such file or directory"),
              std::string::npos)
        << out;
}

// A record named like a keyword, a built-in function or a constant is
// skipped by name and the rest of the file read: EXIT failed with "bad type
// in symbol table" after the clash question and ended the USE there, and a
// built-in's name became QA after "DELETE: builtin functions may not be
// deleted".
TEST_F(WsfileTest, ReservedNamesAreSkipped) {
    tavotest::run("Q = 3\rA1 = 1\rB1 = 2\rSAVE A1, Q, B1 IN \"reserved\"\rDELETE A1, B1");
    symtab[sym("Q")].type = -1;  // Q is now a built-in
    bytes b = readfile("reserved.SAV");
    // a copy of Q's record named EXIT after it
    bytes q = {0, 4, 0, 2, 'Q', 0};
    auto at = std::search(b.begin(), b.end(), q.begin(), q.end());
    ASSERT_NE(at, b.end());
    bytes renamed = {0, 4, 0, 5, 'E', 'X', 'I', 'T', 0};
    renamed.insert(renamed.end(), at + 6, at + 14);
    b.insert(at + 14, renamed.begin(), renamed.end());
    writefile("reserved.SAV", b);
    std::string out = tavotest::run("USE \"reserved\"");
    EXPECT_NE(out.find("USE: Q in the file is a built-in function; the record is skipped"), std::string::npos) << out;
    EXPECT_NE(out.find("USE: EXIT in the file is a keyword; the record is skipped"), std::string::npos) << out;
    EXPECT_EQ(out.find("##"), std::string::npos) << out;
    EXPECT_EQ(out.find("DELETE"), std::string::npos) << out;
    EXPECT_EQ(symtab[sym("Q")].type, -1);
    EXPECT_LE(symtabfind("QA"), 0);
    EXPECT_EQ(scalar("A1"), 1) << out;
    EXPECT_EQ(scalar("B1"), 2) << out;
    symtab[sym("Q")].type = UNKNOWN;
}

TEST_F(WsfileTest, UseRestoresSettingsAtOnce) {
    bytes b;
    auto put16 = [&](int v) {
        b.push_back(uint8_t(v >> 8));
        b.push_back(uint8_t(v));
    };
    auto text = [&](const char *t) {
        put16(int(std::strlen(t)) + 1);
        b.insert(b.end(), t, t + std::strlen(t) + 1);
    };
    put16(SCALAR);
    text("ECHODO");
    for (uint8_t x : {0x40, 0x00, 0, 0, 0, 0, 0, 0}) b.push_back(x);  // 2
    put16(STRING);
    text("FILEDIR");
    text("  sub/");
    writefile("set.SAV", b);
    ASSERT_EQ(mkdir("sub", 0777), 0);
    std::string out = tavotest::run("USE \"set\"\rX = 4\rSAVE X");
    EXPECT_EQ(echodofilesw, 2);
    EXPECT_STREQ(filedirstr, "sub/");
    EXPECT_FALSE(readfile("sub/X.SAV").empty()) << out;
}

TEST_F(WsfileTest, SaveQuestionsAndKinds) {
    tavotest::run("X = 1\rSAVE X");
    bytes first = readfile("X.SAV");
    // any key but R keeps the file
    feedstdin("n");
    std::string out = tavotest::run("X = 2\rSAVE X\rTYPE 7");
    EXPECT_NE(out.find("##Save: file X.SAV already exists.  [R:overwrite, *:keep existing file]: n\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Warning: save not performed"), std::string::npos) << out;
    EXPECT_NE(out.find("= 7"), std::string::npos) << out;
    EXPECT_EQ(readfile("X.SAV"), first);
    feedstdin("R");
    tavotest::run("SAVE X");
    EXPECT_NE(readfile("X.SAV"), first);
    // RESAVE overwrites without asking
    out = tavotest::run("X = 3\rRESAVE X");
    EXPECT_EQ(out.find("already exists"), std::string::npos) << out;
    tavotest::run("DELETE X\rUSE X");
    EXPECT_EQ(scalar("X"), 3);
}

// Without operands SAVE writes every object; the protected settings only for
// the keywords that include them.
TEST_F(WsfileTest, SaveAll) {
    tavotest::run("X = 1\rM = (1:2)'\rS = \"t\"\rSAVE IN \"plain\"\rSAVEALL IN \"all\"\rRESAVEALL IN \"all\"");
    // the names that USE lists
    auto names = [&](const char *file) {
        feedstdin("O");
        std::string out = tavotest::run(std::string("USE \"") + file + "\"");
        std::string list = out.substr(out.rfind(": O\n") + 4);
        for (char &c : list)
            if (c == '\n') c = ',';
        return "," + list;
    };
    std::string plain = names("plain");
    for (const char *n : {",X,", ",M,", ",S,"}) EXPECT_NE(plain.find(n), std::string::npos) << n << plain;
    for (const char *n : {",NFORMAT,", ",FILEDIR,", ",ECHODO,"}) EXPECT_EQ(plain.find(n), std::string::npos) << n;
    std::string all = names("all");
    for (const char *n : {",X,", ",NFORMAT,", ",FILEDIR,", ",ECHODO,"})
        EXPECT_NE(all.find(n), std::string::npos) << n << all;
}

int tempcount() {
    int n = 0;
    for (int16_t s = 1; s < SYMTABSIZE; ++s) n += istemp(s) ? 1 : 0;
    return n;
}

// SAVE and USE release their operands and the IN clause's file name.
TEST_F(WsfileTest, NoTemporariesLeft) {
    const char *statements[] = {
        "X = 1", "SAVE X IN \"t\"", "SAVE X, \"s\" + \"t\" ^ 2 IN \"u\"", "DELETE X", "USE \"t\"", "RESAVE X",
        "SAVE X IN \"t\"", "RESAVE IN \"t\"",
    };
    for (const char *st : statements) {
        SCOPED_TRACE(st);
        std::string out = tavotest::run(std::string(st) + "\rLAST = 0");
        EXPECT_EQ(tempcount(), 0) << out;
    }
    // a curve is saved only with its window
    buildwindow("W", false);
    std::string out = tavotest::run("SAVE C1");
    EXPECT_NE(out.find("##Error: saving an illegal object, no file created"), std::string::npos) << out;
}

TEST_F(WsfileTest, SaveWithoutAnyName) {
    testing::internal::CaptureStdout();
    polindex = -1;
    winidx = 0;
    EXPECT_THROW(disksave(TSAVE), abandonstmt);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "##Error: SAVE: file name not specified\n");
}

TEST_F(WsfileTest, Errors) {
    struct {
        const char *id, *statements, *message;
    } cases[] = {
        {"illegal object", "SAVE RED", "##Error: saving an illegal object, no file created"},
        {"unknown object", "SAVE NOTHING", "##Error: saving an illegal object, no file created"},
        {"cannot open", "X = 1\rSAVE X IN \"nodir/x\"",
         "##Error: save file nodir/x.SAV cannot be opened: No such file or directory"},
        {"no such file", "USE \"nothere\"",
         "##Error: diskuse: file nothere.SAV cannot be opened: No such file or directory"},
        {"bare name", "USE p1wss", "##Error: diskuse: file P1WSS.SAV (or p1wss.SAV) cannot be opened: No such file"},
        {"text too long", "X = \"ab\"^20000\rSAVE X", "##Error: SAVE: text of 40000 characters is too long"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        std::string out = tavotest::run(c.statements);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(access("RED.SAV", F_OK), -1);
        EXPECT_EQ(access("X.SAV", F_OK), -1);
    }
}

// Checks that every window's ring closes and holds only members, and that
// every member is in a ring.
void checkrings() {
    for (int16_t s = 1; s < SYMTABSIZE; ++s) {
        int16_t t = symtab[s].type;
        if (isdeleted(s)) continue;
        if (t == WINDOW) {
            int steps = 0;
            for (int16_t p = symtab[s].link; p != s; p = symtab[p].link) {
                ASSERT_TRUE(p > 0 && p < SYMTABSIZE) << symtab[s].name;
                ASSERT_TRUE(symtab[p].type == CURVE || symtab[p].type == TITLE || symtab[p].type == SURFACE);
                ASSERT_LT(++steps, SYMTABSIZE);
            }
        } else if (t == CURVE || t == TITLE || t == SURFACE) {
            ASSERT_GT(ringwindow(s), 0) << symtab[s].name;
        }
    }
}

// Runs USE of a file in overwrite mode, the nth allocation failing when n is
// positive; returns what it printed. *failed tells whether the failure came.
std::string usefile(const char *name, int64_t n = 0, bool *failed = nullptr) {
    testing::internal::CaptureStdout();
    try {
        winidx = putstring(0, 0, newcopystr(name));
        failalloc_after = n;
        diskuse(TUSEOVER, "", 0);
    } catch (const abandonstmt &) {
    }
    if (failed) *failed = n > 0 && failalloc_after == 0;
    failalloc_after = 0;
    recover();
    return testing::internal::GetCapturedStdout();
}

// A file holding every kind of object, and the offsets where its records end.
bytes everykind(std::vector<size_t> &ends) {
    tavotest::run("A = 5\rM = (1:2)' & (3:4)'\rS = \"str\"\rT(2,2) = \"t\"\rFUNCTION F(X) = 0.1*X\rINITIAL Y(0) = 1");
    WsfileTest::buildconset("LIMS");
    WsfileTest::buildwindow("W", true);
    char *buf = nullptr;
    size_t size = 0;
    FILE *f = open_memstream(&buf, &size);
    for (const char *n : {"A", "M", "S", "T", "F", "Y", "LIMS", "W"}) {
        saveobj(f, symtabfind(n));
        std::fflush(f);
        ends.push_back(size);
    }
    std::fclose(f);
    bytes b(buf, buf + size);
    std::free(buf);
    dropwindows();
    return b;
}

// Every prefix of a good file: a cut between records reads the records before
// it, any other cut is the bad-file error; nothing crashes or leaks.
TEST_F(WsfileTest, TruncatedFiles) {
    std::vector<size_t> ends;
    bytes good = everykind(ends);
    for (size_t len = 0; len < good.size(); ++len) {
        SCOPED_TRACE(len);
        tavotest::workspace();
        writefile("cut.SAV", bytes(good.begin(), good.begin() + long(len)));
        std::string out = usefile("cut.SAV");
        bool boundary = len == 0 || std::find(ends.begin(), ends.end(), len) != ends.end();
        if (boundary) EXPECT_EQ(out.find("##Error"), std::string::npos) << out;
        else EXPECT_NE(out.find("##Error: USE: bad or truncated workspace file"), std::string::npos) << out;
        checkrings();
        dropwindows();
    }
}

// Every byte of a good file changed: USE ends cleanly, whatever it reads.
TEST_F(WsfileTest, CorruptedFiles) {
    std::vector<size_t> ends;
    bytes good = everykind(ends);
    for (size_t pos = 0; pos < good.size(); ++pos)
        for (uint8_t value : {uint8_t(good[pos] ^ 0xFF), uint8_t(0x7F), uint8_t(0x80), uint8_t(good[pos] + 1)}) {
            SCOPED_TRACE(pos);
            tavotest::workspace();
            bytes bad = good;
            bad[pos] = value;
            writefile("bad.SAV", bad);
            std::string out = usefile("bad.SAV");
            for (size_t at = out.find("##Error: "); at != std::string::npos; at = out.find("##Error: ", at + 1)) {
                std::string msg = out.substr(at + 9, out.find('\n', at) - at - 9);
                EXPECT_TRUE(msg == "USE: bad or truncated workspace file" || msg == "Bad Window Adjust in USE")
                    << msg;
            }
            checkrings();
            dropwindows();
        }
}

bytes item16(int v) { return {uint8_t(v >> 8), uint8_t(v)}; }
bytes textitem(const std::string &t) {
    bytes b = item16(int(t.size()) + 1);
    b.insert(b.end(), t.begin(), t.end());
    b.push_back(0);
    return b;
}
bytes operator+(bytes a, const bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
bytes rec(int type, const std::string &name, const bytes &body) { return item16(type) + textitem(name) + body; }

// Record types, names, counts and texts that the format does not allow are a
// bad file.
TEST_F(WsfileTest, HostileRecords) {
    bytes eight(8, 0);
    bytes window(140, 0);
    window[36] = 0x3f;  // aspect 0.75
    window[37] = 0xe8;
    struct {
        const char *id;
        bytes file;
    } cases[] = {
        {"unknown type", rec(3, "X", {})},
        {"curve alone", rec(12, "X", {})},
        {"negative rows", rec(6, "X", item16(1) + bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1})},
        {"huge matrix", rec(6, "X", item16(1) + bytes{0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF})},
        {"more elements than bytes", rec(6, "X", item16(1) + bytes{0, 0, 0x10, 0, 0, 0, 0x10, 0})},
        {"huge string matrix", rec(16, "X", item16(1) + bytes{0, 0x10, 0, 0, 0, 0x10, 0, 0})},
        {"bad presence", rec(6, "X", item16(2) + eight)},
        {"absent matrix", rec(6, "X", item16(0))},
        {"negative text length", rec(9, "X", item16(-5))},
        {"text without its zero", rec(9, "X", bytes{0, 2, 'a', 'b'})},
        {"text with a zero inside", rec(9, "X", bytes{0, 3, 'a', 0, 0})},
        {"name of a temporary", rec(4, " ", eight)},
        {"name of a deleted entry", rec(4, "@X", eight)},
        {"empty name", rec(4, "", eight)},
        {"name too long", rec(4, std::string(40, 'N'), eight)},
        {"name with a blank", rec(4, "A B", eight)},
        {"two statements", rec(5, "F", textitem("FUNCTION F(X) = X;SAVE"))},
        {"definition of another name", rec(5, "F", textitem("FUNCTION G(X) = X"))},
        {"function as initial", rec(7, "F", textitem("FUNCTION F(X) = X"))},
        {"conset shape", rec(14, "C", item16(1) + item16(1) + item16(1) + bytes{0, 0, 0, 2, 0, 0, 0, 1} + eight + eight)},
        {"negative conset count", rec(14, "C", item16(-1) + item16(0))},
        {"odd byte at the end", rec(4, "X", eight) + bytes{0}},
        {"negative member count", rec(11, "W", window + item16(-1))},
        {"scalar member", rec(11, "W", window + item16(1) + item16(4) + textitem("X") + eight)},
        {"member named as its window", rec(11, "W", window + item16(1) + item16(13) + textitem("W") + bytes(60, 0) +
                                                         textitem("t"))},
        {"surface in a 2D window", rec(11, "W", window + item16(1) + item16(15) + textitem("S") + bytes(104, 0) +
                                                     item16(0) + item16(0))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        dropwindows();
        tavotest::workspace();
        writefile("h.SAV", c.file);
        std::string out = usefile("h.SAV");
        EXPECT_NE(out.find("##Error: USE: bad or truncated workspace file"), std::string::npos) << out;
        EXPECT_EQ(symtabfind("W"), -1);
        EXPECT_EQ(symtabfind("G"), -1);
    }
    // a window that says it was saved on a screen without height
    tavotest::workspace();
    writefile("h.SAV", rec(11, "W", bytes(140, 0) + item16(0)));
    EXPECT_NE(usefile("h.SAV").find("##Error: Bad Window Adjust in USE"), std::string::npos);
}

bytes doubleitem(double v) {
    const uint64_t u = std::bit_cast<uint64_t>(v);
    bytes b;
    for (int k = 0; k < 8; ++k) b.push_back(uint8_t(u >> (56 - 8 * k)));
    return b;
}

// NaN and infinities in a file (written by another program, or damaged) are
// taken by the rule of the built-ins' results, an infinity as the largest
// double with its sign and a NaN as 0, and each object that held one is named
// once; the records after it are read as well. They were taken as they stood:
// the NaN went through arithmetic (MAXPOS and an overflow report for NaN * 2)
// and back into the next SAVE.
TEST_F(WsfileTest, NonFiniteValuesAreRepairedAndNamed) {
    constexpr double big = 1.7976931348623157e308;
    const double nan = std::nan(""), inf = HUGE_VAL;
    const bytes one = doubleitem(1), shape11 = item16(1) + bytes{0, 0, 0, 1, 0, 0, 0, 1};
    bytes window(140, 0);
    window[36] = 0x3f;  // aspect 0.75
    window[37] = 0xe8;
    const bytes nanxmin = bytes(window.begin(), window.begin() + 4) + doubleitem(-inf) +
                          bytes(window.begin() + 12, window.end());
    using values = std::vector<double>;
    struct {
        const char *id;
        bytes record;
        const char *name;
        values (*read)(int16_t);
        values expect;
    } cases[] = {
        {"scalar NaN", rec(4, "N", doubleitem(nan)), "N", [](int16_t s) { return values{symtab[s].val.rval}; }, {0}},
        {"scalar infinity", rec(4, "N", doubleitem(-inf)), "N", [](int16_t s) { return values{symtab[s].val.rval}; },
         {-big}},
        {"NaN of another payload", rec(4, "N", bytes{0xFF, 0xF8, 0, 0, 0, 0, 0, 0x2A}), "N",
         [](int16_t s) { return values{symtab[s].val.rval}; }, {0}},
        {"matrix", rec(6, "NM", item16(1) + bytes{0, 0, 0, 3, 0, 0, 0, 1} + doubleitem(nan) + doubleitem(-inf) + one),
         "NM", [](int16_t s) { return values(hslots(matrixof(s)) + 1, hslots(matrixof(s)) + 4); }, {0, -big, 1}},
        // a coefficient and a right-hand side, matrices inside another object
        {"constraint set",
         rec(14, "C", item16(1) + item16(1) + shape11 + doubleitem(inf) + textitem("A") + item16(9) + shape11 +
                          doubleitem(nan)),
         "C",
         [](int16_t s) {
             const auto *c = static_cast<const conset *>(symtab[s].val.ptr);
             return values{hslots(c->coef)[1], hslots(c->rhs)[1]};
         },
         {big, 0}},
        // a number of a record's image
        {"window limit", rec(11, "W", nanxmin + item16(0)), "W",
         [](int16_t s) { return values{static_cast<const windrec *>(symtab[s].val.ptr)->wxmin}; }, {-big}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        dropwindows();
        tavotest::workspace();
        writefile("n.SAV", c.record + rec(4, "X", doubleitem(2)));
        std::string out = usefile("n.SAV");
        EXPECT_EQ(out.find("##Error"), std::string::npos) << out;
        const std::string message = std::string("USE: ") + c.name +
                                    " held NaN or infinite values: NaN is read as 0, an infinity as MAXPOS or -MAXPOS\n";
        EXPECT_NE(out.find(message), std::string::npos) << out;
        EXPECT_EQ(out.find("USE: X"), std::string::npos) << out;
        EXPECT_EQ(scalar("X"), 2);
        values got = c.read(sym(c.name));
        ASSERT_EQ(got.size(), c.expect.size());
        for (size_t k = 0; k < got.size(); ++k)  // 0 itself, not -0
            EXPECT_EQ(std::bit_cast<uint64_t>(got[k]), std::bit_cast<uint64_t>(c.expect[k])) << k;
    }
    dropwindows();
}

// The size guard of an item's shape on its own: a matrix of one more element
// than a file item may hold, in a (sparse) file long enough for its bytes, is
// refused before anything is allocated.
TEST_F(WsfileTest, ItemShapeAboveTheLimitIsRefusedWhateverTheFileLength) {
    int32_t cols = int32_t(WSMAXELEMENTS + 1);
    bytes shape = item16(1) + bytes{0, 0, 0, 1, uint8_t(cols >> 24), uint8_t(cols >> 16), uint8_t(cols >> 8),
                                    uint8_t(cols)};
    writefile("big.SAV", rec(6, "X", shape));
    ASSERT_EQ(truncate("big.SAV", off_t(8) * (int64_t(cols) + 16)), 0);
    std::string out = usefile("big.SAV");
    EXPECT_NE(out.find("##Error: USE: bad or truncated workspace file"), std::string::npos) << out;
    EXPECT_EQ(symtabfind("X") < 0 || symtab[symtabfind("X")].type == UNKNOWN, true);
}

// An empty string matrix of many rows is read, and TYPE lists no rows for it
// (of 2^28 by 0, a line for each row would run for hours).
TEST_F(WsfileTest, EmptyStringMatrixOfManyRowsTypesNoRows) {
    writefile("e.SAV", rec(16, "X", item16(1) + bytes{0, 0, 0x03, 0xE8, 0, 0, 0, 0}));
    usefile("e.SAV");
    ASSERT_EQ(symtab[sym("X")].type, STRINGMATRIX);
    std::string out = tavotest::run("TYPE X");
    EXPECT_NE(out.find("X: a  1000 by 0 string matrix"), std::string::npos) << out;
    EXPECT_EQ(out.find("1: "), std::string::npos) << out;
}

// Objects read before a damaged record stay.
TEST_F(WsfileTest, ObjectsBeforeTheDamageStay) {
    tavotest::run("X = 1\rY = 2\rSAVE Y, X IN \"d\"");
    bytes b = readfile("d.SAV");
    b.resize(b.size() - 3);
    writefile("d.SAV", b);
    tavotest::run("DELETE X, Y");
    std::string out = tavotest::run("USE \"d\"");
    EXPECT_NE(out.find("##Error: USE: bad or truncated workspace file"), std::string::npos) << out;
    EXPECT_EQ(scalar("X"), 1);
    EXPECT_EQ(symtabfind("Y") < 0 || symtab[symtabfind("Y")].type == UNKNOWN, true);
}

// Writes b into the named pipe at path from a child process, as a
// decompressor feeding it would; gives the child, which the caller ends.
pid_t feedpipe(const std::string &path, const bytes &b) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int d = open(path.c_str(), O_WRONLY);
        for (size_t done = 0; d >= 0 && done < b.size();) {
            ssize_t n = write(d, b.data() + done, b.size() - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        _exit(0);
    }
    return pid;
}

// USE of a workspace file through a pipe (a named pipe fed by another
// program): every kind of object comes back as from the file itself, and a
// file cut short or claiming more elements than follow is a bad file, with
// no more memory taken than the bytes that came (the test's bound on a block
// makes a claim allocated whole fail otherwise). Every matrix and string
// matrix was refused as a bad file: the reader measured the rest of the
// file, which a pipe cannot tell.
TEST_F(WsfileTest, UseThroughAPipe) {
    std::vector<size_t> ends;
    const bytes good = everykind(ends);
    const char *names[] = {"A", "M", "S", "T", "LIMS", "W"};
    writefile("all.SAV", good);
    dropwindows();
    tavotest::workspace();
    ASSERT_EQ(usefile("all.SAV").find("##"), std::string::npos);
    std::vector<bytes> fromfile;
    for (const char *n : names) fromfile.push_back(record(sym(n)));
    ASSERT_EQ(mkfifo("p.SAV", 0644), 0);
    // a claim of 2^28 doubles and one of 2^26 text cells, with a few after them
    const bytes manydoubles = rec(6, "X", item16(1) + bytes{0, 0, 0x10, 0, 0, 1, 0, 0} + bytes(24, 0));
    const bytes manycells = rec(16, "X", item16(1) + bytes{0, 0, 0x04, 0, 0, 1, 0, 0} + textitem("a"));
    struct {
        const char *id;
        bytes file;
        bool bad;
    } cases[] = {
        {"every kind of object", good, false},
        {"cut inside a matrix", bytes(good.begin(), good.begin() + long(ends[0] + 20)), true},
        {"cut inside a string matrix", bytes(good.begin(), good.begin() + long(ends[3] - 3)), true},
        {"more elements than follow", manydoubles, true},
        {"more cells than follow", manycells, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        dropwindows();
        tavotest::workspace();
        pid_t writer = feedpipe("p.SAV", c.file);
        xalloclimit = int64_t(1) << 20;
        std::string out = usefile("p.SAV");
        xalloclimit = 0;
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        if (c.bad) {
            EXPECT_NE(out.find("##Error: USE: bad or truncated workspace file"), std::string::npos) << out;
            continue;
        }
        EXPECT_EQ(out.find("##"), std::string::npos) << out;
        for (size_t k = 0; k < std::size(names); ++k) {
            SCOPED_TRACE(names[k]);
            EXPECT_TRUE(record(sym(names[k])) == fromfile[k]);
        }
    }
    dropwindows();
}

// Every allocation of a USE failing in turn: the right result or a clean
// error, and nothing leaked.
TEST_F(WsfileTest, AllocationFailuresDuringUse) {
    std::vector<size_t> ends;
    bytes good = everykind(ends);
    writefile("all.SAV", good);
    for (int64_t n = 1;; ++n) {
        SCOPED_TRACE(n);
        tavotest::workspace();
        bool failed;
        std::string out = usefile("all.SAV", n, &failed);
        if (failed) {
            EXPECT_NE(out.find("##Error: "), std::string::npos) << out;
        } else {
            EXPECT_EQ(out.find("##Error"), std::string::npos) << out;
            EXPECT_EQ(symtab[symtabfind("W")].type, WINDOW);
            break;
        }
        checkrings();
        dropwindows();
        ASSERT_LT(n, 2000);
    }
}

}  // namespace
