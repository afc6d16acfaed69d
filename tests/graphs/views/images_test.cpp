// Pictures against golden images: VIEW on the headless screen's raster and
// PLOT's EPS as Ghostscript renders it, each compared with a small image
// under tests/graphs/views/data within a few pixels. UPDATE=1 rewrites the
// golden images (look at them before accepting them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/symtab.h"
#include "graphs/graph3d.h"
#include "graphs/records.h"
#include "graphs/units.h"
#include "graphs/views/graphs.h"
#include "testenv.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/platform.h"
#include "xvfb.h"
#include "tmpdir.h"

using namespace tavo;

namespace {

// An RGB image, rows from the top down.
struct image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
};

// The next number of a PPM header, past blanks and comments.
bool headernumber(std::istream &in, int *v) {
    for (;;) {
        int c = in.peek();
        if (c == '#') {
            std::string comment;
            std::getline(in, comment);
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            in.get();
        } else {
            return bool(in >> *v);
        }
    }
}

bool readppm(const std::string &path, image *img) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    if (!(in >> magic) || magic != "P6") return false;
    if (!headernumber(in, &img->w) || !headernumber(in, &img->h) || !headernumber(in, &maxval) || maxval != 255)
        return false;
    in.get();
    img->rgb.resize(size_t(img->w) * img->h * 3);
    return bool(in.read(reinterpret_cast<char *>(img->rgb.data()), std::streamsize(img->rgb.size())));
}

void writeppm(const std::string &path, const image &img) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << img.w << " " << img.h << "\n255\n";
    out.write(reinterpret_cast<const char *>(img.rgb.data()), std::streamsize(img.rgb.size()));
}

bool updating() { return std::getenv("UPDATE") && std::string(std::getenv("UPDATE")) == "1"; }

std::string golden(const std::string &name) { return std::string(TAVO_SOURCEDIR) + "tests/graphs/views/data/" + name; }

// Whether pixel i of a is within a few levels of some pixel of b in the
// 3-by-3 neighbourhood of the same place.
bool nearby(const image &a, const image &b, int x, int y) {
    const uint8_t *p = &a.rgb[(size_t(y) * a.w + x) * 3];
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int u = x + dx, v = y + dy;
            if (u < 0 || v < 0 || u >= b.w || v >= b.h) continue;
            const uint8_t *q = &b.rgb[(size_t(v) * b.w + u) * 3];
            if (std::abs(p[0] - q[0]) <= 48 && std::abs(p[1] - q[1]) <= 48 && std::abs(p[2] - q[2]) <= 48) return true;
        }
    return false;
}

// Compares got with the golden image of name (writing it when updating):
// at most `allowed` pixels of either may lack a match a pixel away in the
// other; the golden image must show some drawing.
void expectlike(const image &got, const std::string &name, int allowed) {
    std::string path = golden(name);
    if (updating()) writeppm(path, got);
    image want;
    ASSERT_TRUE(readppm(path, &want)) << path;
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    int differ = 0, inked = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            differ += !nearby(got, want, x, y) || !nearby(want, got, x, y);
            const uint8_t *q = &want.rgb[(size_t(y) * want.w + x) * 3];
            inked += q[0] != want.rgb[0] || q[1] != want.rgb[1] || q[2] != want.rgb[2];
        }
    EXPECT_GT(inked, 100) << name << " shows nothing";
    EXPECT_LE(differ, allowed) << "pixels differing from " << path;
}

// An image of w by h pixels given as 0xRRGGBB words.
image fromwords(const uint32_t *r, int w, int h) {
    image img;
    img.w = w;
    img.h = h;
    img.rgb.resize(size_t(w) * h * 3);
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        img.rgb[3 * i] = uint8_t(r[i] >> 16);
        img.rgb[3 * i + 1] = uint8_t(r[i] >> 8);
        img.rgb[3 * i + 2] = uint8_t(r[i]);
    }
    return img;
}

// The headless screen's raster.
image screenraster() {
    int w = 0, h = 0;
    const uint32_t *r = trazio::pfraster(&w, &h);
    if (!r) return image{w, h, {}};
    return fromwords(r, w, h);
}

// The statements of each picture: windows, curves of every kind, axes with
// numbers, titles with escapes, fills, boxes and priorities; 3D surfaces as
// a wireframe, with hidden lines, flat, and clipped to a box; and the first
// examples of the help's graph topics as a user meets them: W from the
// delivered DW.SAV, PLOT to the default black-and-white device. The others
// draw in the plain default window and plot in colour.
struct picture {
    const char *name;
    const char *statements;
    bool asuser = false;
    bool tall = false;  // on a screen taller than wide
};
const picture pictures[] = {
    {"curve",
     "Y = LIST(2, 5, 8.6)\rDRAW Y PTTYPE 4 PTSIZE .03\r"
     "XAXIS = LIST(1, 3) &' LIST(2, 2) LINETYPE 1 PTTYPE 19 PTSIZE .02 LABEL LIST(1, 3) PLACE (0, 1) WORLD\r"
     "YAXIS = LIST(1, 1) &' LIST(2, 9) PTTYPE 20 PTSIZE .02 LABEL LIST(2, 9) PLACE (RIGHT, 0) WORLD\r"
     "TITLE TOP = \"Data\" SIZE .05 PLACE (0, 0) COLOR RED\r"
     "TITLE LEFT = \"y\" SIZE .04"},
    {"types",
     "LIMITS 0 TO 10, 0 TO 10\r"
     "DRAW C1 = LIST(1, 9) &' LIST(9, 9) LINETYPE 2 COLOR RED\r"
     "DRAW C2 = LIST(1, 9) &' LIST(8, 8) LINETYPE 3 COLOR GREEN\r"
     "DRAW C3 = LIST(1, 9) &' LIST(7, 7) LINETYPE 4 COLOR BLUE\r"
     "DRAW C4 = LIST(1, 9) &' LIST(6, 6) LINETYPE 8 COLOR YELLOW\r"
     "DRAW C5 = LIST(999, 1, 9, 999, 1, 9) &' LIST(1, 5, 5, 2, 4, 4) LINETYPE 7 COLOR AQUA\r"
     "DRAW C6 = LIST(999, 1, 3, 5, 7, 9) &' LIST(1, 1, 3, 1, 3, 1) LINETYPE 11\r"
     "DRAW C7 = (1:9) &' LIST(0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5) LINETYPE 0 PTTYPE 13 PTSIZE .02 COLOR VIOLET\r"
     "DRAW C8 = (2:8:2) &' LIST(3.5, 3.5, 3.5, 3.5) LINETYPE 0 PTTYPE 5 PTSIZE .04\r"
     "DRAW C9 = (2:8:2) &' LIST(2.5, 2.5, 2.5, 2.5) LINETYPE 0 PTTYPE 18 PTSIZE LIST(.5, .3, .1) COLOR ORANGE"},
    {"windows",
     "FRAME 0 TO .5, 0 TO 1 PRIORITY 2 COLOR GREY IN W1\rIMAGE .2 TO .8, .2 TO .8 COLOR WHITE IN W1\r"
     "DRAW LIST(1, 4, 2, 8) IN W1 COLOR BLUE\rFRAMEBOX COLOR RED IN W1\r"
     "FRAME .4 TO 1, .5 TO 1 PRIORITY 3 COLOR AQUA IN W2\rDRAW LIST(5, 3, 4) IN W2\rIMAGEBOX 0 IN W2\r"
     "TITLE \"over\" AT (.5, .5) SIZE .1 IN W2\r"
     "FRAME .6 TO 1, 0 TO .4 PRIORITY 1 IN W3\rXAXIS IN W3\rBLANK W3"},
    {"titles",
     "IMAGEBOX 0\rTITLE \"x'1Uy'1Dz\" AT (.1, .7) SIZE .08\r"
     "TITLE \"H'.7S2'RO\" AT (.5, .7) SIZE .08\r"
     "TITLE \"c'X| and '3I-\" AT (.1, .5) SIZE .08\r"
     "TITLE \"'Zunder'Z plain\" AT (.1, .25) SIZE .08 ANGLE 10 COLOR GREEN"},
    // 3D windows (W3 on the right of the screen) of surfaces on grids of
    // 10 by 10 points over (-2..2) squared
    {"wireframe",
     "M = SHAPE(100, 3)\rK = 0\rFOR I = 1:10 { FOR J = 1:10 { K = K + 1; X = -2 + 4*(I - 1)/9; "
     "Y = -2 + 4*(J - 1)/9; M(K, 1) = X; M(K, 2) = Y; M(K, 3) = SIN(X)*COS(Y) } }\r"
     "DRAW M LINETYPE 1 COLOR 1\rCMD3D(\"BOX FLOOR GRID 4 AXES XNUM YNUM ZNUM TICS 3 WCOLOR 1 ZOOM 60\")"},
    {"hidden",
     "M = SHAPE(100, 3)\rK = 0\rFOR I = 1:10 { FOR J = 1:10 { K = K + 1; X = -2 + 4*(I - 1)/9; "
     "Y = -2 + 4*(J - 1)/9; M(K, 1) = X; M(K, 2) = Y; M(K, 3) = X*Y } }\r"
     "DRAW M LINETYPE 16 PLACE (1, 4)\rCMD3D(\"BOX ZOOM 60 TURN 30\")"},
    {"flat",
     "M = SHAPE(100, 3)\rK = 0\rFOR I = 1:10 { FOR J = 1:10 { K = K + 1; M(K, 1) = I; M(K, 2) = J; "
     "M(K, 3) = -1 } }\rDRAW M LINETYPE 17\rCMD3D(\"BOX ZOOM 70\")"},
    {"clipped",
     "M = SHAPE(100, 3)\rK = 0\rFOR I = 1:10 { FOR J = 1:10 { K = K + 1; X = -2 + 4*(I - 1)/9; "
     "Y = -2 + 4*(J - 1)/9; M(K, 1) = X; M(K, 2) = Y; M(K, 3) = X*X - Y*Y } }\r"
     "DRAW M LINETYPE 16\rCMD3D(\"BOX BOXCLIP -0.3 0.3 -0.4 0.4 -1 1 BOXNUM ZOOM 60 WBOXNUMBERCOLOR 1\")"},
    // a dendrogram drawn at once from its labelled curve matrix
    {"dendrogram",
     "X = SHAPE(8, 2, LIST(0, 0, 0.2, 0.1, 1, 1, 1.1, 0.9, 3, 3, 3.2, 3.1, 0.1, 0.3, 5, 0))\r"
     "LIMITS 0 TO 1, 0 TO 1\rDRAW DENCURVE(AVERAGELINK(DISTS(X)), 1) COLOR BLUE"},
    {"help2d", "Y = LIST(2, 5, 8.6)\rDRAW Y\rTITLE TOP, \"Data\"", true},
    {"help3d",
     "V = -2:2:!10\rG = CROSS(V)\rFUNCTION F(X, Y) = SIN(X)*COS(Y)\rDRAW G &' (F ON G) LINETYPE 17\r"
     "CMD3D(\"BOX TURN 30 DOLLY -1 ZOOM 45\")",
     true},
    // contour lines of a saddle with a tilt, opened and closed, and marks at
    // their label points
    {"contours",
     "V = -2:2:!20\rG = CROSS(V)\rFUNCTION F(X, Y) = X*X - Y*Y + X*Y*Y/2\r"
     "C = CONTOUR(G &' (F ON G), LIST(-2, -1, 0, 1, 2))\rDRAW C LINETYPE 6",
     true},
    // the geometry curves of seven points, each with the points marked:
    // triangulation edges and Voronoi edges as separated curves (a curve
    // matrix separates without LINETYPE 6), the hull,
    // and the spanning tree at the points as segments by pairs
    {"delaunay",
     "P = SHAPE(7, 2, LIST(1, 1, 4, 0.5, 8, 1.5, 2, 5, 5, 4, 8, 6, 4, 8))\r"
     "DRAW E = DELCURVE(P)\rDRAW P LINETYPE 0 PTTYPE 4 COLOR RED"},
    {"voronoi",
     "P = SHAPE(7, 2, LIST(1, 1, 4, 0.5, 8, 1.5, 2, 5, 5, 4, 8, 6, 4, 8))\r"
     "DRAW V = VORCURVE(P)\rDRAW P LINETYPE 0 PTTYPE 4 COLOR RED"},
    {"hull",
     "P = SHAPE(7, 2, LIST(1, 1, 4, 0.5, 8, 1.5, 2, 5, 5, 4, 8, 6, 4, 8))\r"
     "DRAW H = CHULL(P) COLOR BLUE\rDRAW P LINETYPE 0 PTTYPE 4 COLOR RED"},
    {"spantree",
     "P = SHAPE(7, 2, LIST(1, 1, 4, 0.5, 8, 1.5, 2, 5, 5, 4, 8, 6, 4, 8))\r"
     "DRAW K = TREECURVE(MST(DISTS(P)), 0, P) LINETYPE 5\rDRAW P LINETYPE 0 PTTYPE 4 COLOR RED"},
    // 40 points of the unit square in limits that keep the data's shape:
    // limits far from round numbers, whose x numbers under the axes' own
    // format (-.17046, 9.7877E-2, ...) ran into one another
    {"adjust15",
     "P = SHAPE(40, 2)\rZ = UNIRAN(12)\rFOR I = 1:40 { P(I, 1) = UNIRAN(0); P(I, 2) = UNIRAN(0) }\r"
     "DRAW P LINETYPE 0 PTTYPE 13\rLIMITS ADJUST 15",
     true},
    // contour lines of -2 .. 2 in limits that keep their shape, whose x
    // numbers once read .5 for the ticks at .54065
    // (ContourNumbersReadTheirTicks)
    {"contour15",
     "V = -2:2:!20\rG = CROSS(V)\rFUNCTION F(X, Y) = X*X - Y*Y\r"
     "C = CONTOUR(G &' (F ON G), LIST(-2, -1, 0, 1, 2))\rDRAW C LINETYPE 6\rLIMITS ADJUST 15",
     true},
    // titles beyond the frame: a TOP title wider than the page, and a free
    // title at the frame's foot (the first letters and the descenders were
    // cut), the frame boxed and clear of the foot of an A4 page
    {"longtitles",
     "FRAME 0 TO 1, .1 TO 1\rFRAMEBOX\rDRAW LIST(1, 3, 2)\r"
     "TITLE TOP = \"CONTOUR of X*X - Y*Y over -2 .. 2 by -2 .. 2\" SIZE .04\r"
     "TITLE \"gypsy jpg\" AT (.3, 0) SIZE .1 COLOR BLUE"},
    // a 3D window made while the screen is taller than wide: its box and
    // surface on the screen, at its right edge (they lay a third beyond it)
    {"tall3d", "VV = -3:3:!5\rGG = CROSS(VV)\rDRAW GG &' (GG COL 1) LINETYPE 17 IN W3\rCMD3D(\"BOX\")", false, true},
};

// Every line type along dense curves, where each segment is shorter than the
// length below which the patterned lines merge segments (1,000 points along
// a line; 100 points around a small circle, and the smooth types' curve
// through them), and along a line of two points. Separated types take a separator row before each
// curve (a parameter of 2: type 7 and 12 dashed). -1 is a pattern with
// ticks; "userwide" a wide one with round ends whose second dash, of length
// 0, is a disc. The reference draws the same curves plain.
struct linepicture {
    const char *name;
    const char *linetype, *plain;
    bool separated;
};
const linepicture linepictures[] = {
    {"line1", "1", "1", false},   {"line2", "2", "1", false},   {"line3", "3", "1", false},
    {"line4", "4", "1", false},   {"line5", "5", "1", false},   {"line6", "6", "6", true},
    {"line7", "7", "6", true},    {"line8", "8", "1", false},   {"line9", "9", "6", true},
    {"line10", "10", "6", true},  {"line11", "11", "11", true}, {"line12", "12", "11", true},
    {"lineuser", "LIST(.02, .01, .008, .006, -.006)", "1", false},
    {"userwide", "LIST(.03, .02, 0, 0, 0, -.01)", "1", false},
};

std::string linestatements(const linepicture &p, bool plain) {
    std::string head = p.separated ? "SHAPE(1, 2, LIST(999, 2)) & " : "";
    std::string type = std::string(" LINETYPE ") + (plain ? p.plain : p.linetype);
    return "LIMITS 0 TO 10, 0 TO 10\rT = 0:1:!1000\rA = 6.283185307179586*(0:1:!100)\r"
           "DRAW C1 = " + head + "((0.5 + 9*T) &' (0.5 + 3.5*T))" + type +
           "\rDRAW C2 = " + head + "((7 + 0.9*(COS ON A)) &' (7 + 0.9*(SIN ON A)))" + type +
           "\rDRAW C3 = " + head + "(LIST(0, 10) &' LIST(5, 5))" + type;
}

// Whether got shows ink wherever ref shows a stretch of line: every cell of
// 8 by 8 pixels where ref has 4 pixels of ink or more has ink in got too
// (ink: a pixel other than the background, the top left one), within a
// pixel of the cell. A curve that stops short leaves such cells empty.
void expectinkalong(const image &got, const image &ref) {
    ASSERT_EQ(got.w, ref.w);
    ASSERT_EQ(got.h, ref.h);
    auto inked = [](const image &img, int x, int y) {
        const uint8_t *p = &img.rgb[(size_t(y) * img.w + x) * 3];
        return p[0] != img.rgb[0] || p[1] != img.rgb[1] || p[2] != img.rgb[2];
    };
    constexpr int CELL = 8;
    int stretches = 0, bare = 0;
    for (int cy = 0; cy < ref.h; cy += CELL)
        for (int cx = 0; cx < ref.w; cx += CELL) {
            int want = 0, have = 0;
            for (int y = cy; y < std::min(cy + CELL, ref.h); ++y)
                for (int x = cx; x < std::min(cx + CELL, ref.w); ++x) want += inked(ref, x, y);
            if (want < 4) continue;
            for (int y = std::max(cy - 1, 0); y < std::min(cy + CELL + 1, got.h); ++y)
                for (int x = std::max(cx - 1, 0); x < std::min(cx + CELL + 1, got.w); ++x) have += inked(got, x, y);
            ++stretches;
            if (have == 0) {
                ++bare;
                ADD_FAILURE() << "no ink in the cell at (" << cx << ", " << cy << ")";
            }
        }
    EXPECT_GT(stretches, 20);
    EXPECT_EQ(bare, 0);
}

// A fresh workspace for picture p on a screen of 2.5 by 1.875 inches (or
// 1.875 by 2.5 for a tall one).
void prepare(const picture &p) {
    tavotest::workspace();
    if (!p.asuser) tavotest::plaindefaultwindow();
    tavotest::feedstdin("");
    if (p.tall) resizescreeninches(1.875, 2.5);
    else resizescreeninches(2.5, 1.875);
}

class Images : public ::testing::Test {
  protected:
    tavotest::keptenv env{"TAVO_GRAPHICS"};
    void SetUp() override {
        setenv("TAVO_GRAPHICS", "headless", 1);
        tavotest::workspace();
        tavotest::feedstdin("");
        viewsw = 0;
        sxinches = 2.5;
        syinches = 1.875;
        sxpixels = sypixels = 0;
        maxcoloridx = getdisplay("MACD", 0, 0);
        ASSERT_GT(maxcoloridx, 0);
        // the first opening takes the window layer's own size: choose ours
        resizescreeninches(2.5, 1.875);
    }
    void TearDown() override { trazio::DFINISH(0); }
};

TEST_F(Images, ViewOnTheHeadlessScreen) {
    for (const picture &p : pictures) {
        SCOPED_TRACE(p.name);
        prepare(p);
        std::string out = tavotest::run(p.statements);
        // VIEW of a 3D window reads view commands until an empty line (given
        // after the statements, whose keyboard polls would take it)
        tavotest::feedstdin("\n");
        out += tavotest::run("VIEW");
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        image got = screenraster();
        ASSERT_EQ(got.w, p.tall ? 135 : 180);
        ASSERT_EQ(got.h, p.tall ? 180 : 135);
        expectlike(got, std::string("view-") + p.name + ".ppm", 12);
    }
}

// The numbers that the axes of the picture "contour15" draw, as the drawing
// makes them (on the screen and in the plot alike: both work in screen
// units), each against the world place of the tick it stands at: it reads
// that place within 1/200 of the spacing of the ticks, also where larger
// numbers leave room for every second one only. Under the limits' own
// numbers (-2.7029, -1.6217, -.54065, ...) the x numbers once read -.5 and
// .5, 8% off their ticks.
TEST_F(Images, ContourNumbersReadTheirTicks) {
    const picture &p = *std::find_if(std::begin(pictures), std::end(pictures),
                                     [](const picture &q) { return std::string(q.name) == "contour15"; });
    const struct {
        const char *id, *axis, *more;  // more: statements after the picture's
        bool x;
        std::vector<std::string> texts;
    } axes[] = {
        {"x", "W.XAXIS", "", true, {"-2.7", "-1.62", "-.54", ".54", "1.62", "2.7"}},
        {"y", "W.YAXIS", "", false, {"-2", "-1.2", "-0.4", "0.4", "1.2", "2"}},
        {"x, larger", "W.XAXIS", "XAXIS W.XAXIS LABELSIZE .06", true, {"-2.7", "-.54", "1.62"}},
    };
    for (const auto &a : axes) {
        SCOPED_TRACE(a.id);
        prepare(p);
        std::string out = tavotest::run(p.statements + std::string("\r") + a.more);
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        const auto *W = static_cast<const windrec *>(symtab[symtabfind("W")].val.ptr);
        int16_t e = symtabfind(a.axis);
        ASSERT_GT(e, 0);
        const auto *c = static_cast<const curverec *>(symtab[e].val.ptr);
        // the world place of a point in screen units, along the axis
        auto world = [&](double sx, double sy) {
            double x = sx, y = sy;
            convertpoint(x, y, W, 0, WORLD);
            return a.x ? x : y;
        };
        std::vector<double> ticks;
        for (int32_t i = 1; i <= c->data->rows; ++i) {
            double x = hel(c->data, i, 1), y = hel(c->data, i, 2);
            convertaxisdata(x, y, W, c);
            ticks.push_back(world(x, y));
        }
        std::sort(ticks.begin(), ticks.end());
        double spacing = INFINITY;
        for (size_t i = 1; i < ticks.size(); ++i) spacing = std::min(spacing, ticks[i] - ticks[i - 1]);
        std::vector<numberlabel> labels = curvelabels(W, c);
        std::vector<std::string> texts;
        for (const numberlabel &l : labels) {
            texts.push_back(l.text);
            EXPECT_NEAR(std::strtod(l.text.c_str(), nullptr), world(l.x, l.y), spacing / 200) << l.text;
        }
        EXPECT_EQ(texts, a.texts);
    }
}

// Each line type as render draws it (from the statements, into a picture
// of the given name): like its golden image prefix + name, and with ink all
// along the curves that the plain line type draws.
template <typename Render>
void expectlinetypes(const std::string &prefix, Render render) {
    for (const linepicture &p : linepictures) {
        SCOPED_TRACE(p.name);
        image got[2];
        for (bool plain : {false, true}) {
            prepare(picture{p.name, ""});
            got[plain] = render(linestatements(p, plain), p.name + std::string(plain ? "-plain" : ""));
        }
        expectinkalong(got[0], got[1]);
        expectlike(got[0], prefix + p.name + ".ppm", 12);
    }
}

TEST_F(Images, LineTypesAlongDenseCurvesOnTheHeadlessScreen) {
    expectlinetypes("view-", [](const std::string &statements, const std::string &) {
        std::string out = tavotest::run(statements + "\rVIEW");
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        return screenraster();
    });
}

// Under a virtual X server the graphics window shows what the headless
// screen shows: the picture read back from the window against the same
// golden image.
// The graphics window of 2.5 by 1.875 inches on a virtual X server whose
// screen is given (width x height x depth), TAVO_GRAPHICS unset (kept by the
// caller); false when Xvfb cannot run here, with the reason.
bool openx11window(const char *screen, std::string *why) {
    if (!tavotest::startxvfb(why, screen)) return false;
    trazio::pfclose();
    unsetenv("TAVO_GRAPHICS");
    tavotest::workspace();
    tavotest::plaindefaultwindow();
    tavotest::feedstdin("");
    viewsw = 0;
    sxinches = 2.5, syinches = 1.875, sxpixels = sypixels = 0;
    maxcoloridx = getdisplay("MACD", 0, 0);
    EXPECT_GT(maxcoloridx, 0);
    EXPECT_EQ(trazio::pfbackend(), trazio::PFX11);
    resizescreeninches(2.5, 1.875);
    return true;
}

void closex11window() {
    trazio::DFINISH(1);
    trazio::pfclose();
    tavotest::stopxvfb();
}

TEST(ImagesX11, ViewInTheX11Window) {
    tavotest::keptenv env{"TAVO_GRAPHICS"};
    std::string why;
    if (!openx11window("1024x768x24", &why)) GTEST_SKIP() << why;
    // a curve with axes, and a dashed line of 1,000 points
    const std::pair<std::string, std::string> shown[] = {
        {pictures[0].statements, "view-curve.ppm"},
        {linestatements(linepictures[1], false), "view-line2.ppm"},
    };
    for (const auto &[statements, golden] : shown) {
        SCOPED_TRACE(golden);
        prepare(picture{"", ""});
        std::string out = tavotest::run(statements + "\rVIEW");
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        int w = 0, h = 0;
        const uint32_t *r = trazio::pfraster(&w, &h);
        ASSERT_NE(r, nullptr);
        std::vector<uint32_t> shot(size_t(w) * h);
        ASSERT_TRUE(trazio::pfgrab(shot.data()));
        if (!updating()) expectlike(fromwords(shot.data(), w, h), golden, 12);
    }
    closex11window();
}

// On an 8-bit PseudoColor screen each colour of a picture is asked of the
// server once, not once for every pixel (a round trip each: a VIEW took 10
// to 14 s), and the window shows the headless screen's picture.
TEST(ImagesX11, ViewOnAnEightBitScreen) {
    tavotest::keptenv env{"TAVO_GRAPHICS"};
    std::string why;
    if (!openx11window("1024x768x8", &why)) GTEST_SKIP() << why;
    int w = 0, h = 0, depth = 0;
    trazio::pfscreen(&w, &h, &depth);
    EXPECT_EQ(depth, 8);
    prepare(picture{"", ""});
    std::string out = tavotest::run(std::string(pictures[0].statements) + "\rVIEW");
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    const uint32_t *r = trazio::pfraster(&w, &h);
    ASSERT_NE(r, nullptr);
    std::vector<uint32_t> colours(r, r + size_t(w) * h);
    std::sort(colours.begin(), colours.end());
    int64_t distinct = std::unique(colours.begin(), colours.end()) - colours.begin();
    EXPECT_GT(trazio::pfcolorallocs(), 0);
    EXPECT_LE(trazio::pfcolorallocs(), distinct + 16) << distinct << " colours in the picture";
    std::vector<uint32_t> shot(size_t(w) * h);
    ASSERT_TRUE(trazio::pfgrab(shot.data()));
    if (!updating()) expectlike(fromwords(shot.data(), w, h), "view-curve.ppm", 12);
    closex11window();
}

bool have(const char *program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// PLOT of the statements into dir/name.eps (on PSCL unless the user's
// default device is asked for), rendered by Ghostscript at dpi dots an inch.
image plotted(const std::string &statements, const std::string &dir, const std::string &name, bool asuser,
              int dpi = 14) {
    std::string eps = dir + "/" + name + ".eps";
    std::string device = asuser ? "" : "\rPLOTDEV = \"PSCL\"";
    std::string out = tavotest::run(statements + device + "\rPLOT IN \"" + eps + "\"");
    EXPECT_NE(out.find("PLOT file is " + eps), std::string::npos) << out;
    std::string ppm = dir + "/" + name + ".ppm";
    int st = std::system(
        ("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r" + std::to_string(dpi) + " -sOutputFile=" + ppm + " " + eps +
         " >/dev/null 2>&1")
            .c_str());
    EXPECT_EQ(st, 0);
    image got;
    EXPECT_TRUE(readppm(ppm, &got)) << ppm;
    return got;
}

// A scratch folder for EPS files, removed at the end.
struct scratchdir {
    std::string path;
    scratchdir() {
        std::string tmpl = tavotest::tmppattern("tavoeps");
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~scratchdir() {
        if (!path.empty()) {
            EXPECT_EQ(std::system(("rm -rf '" + path + "'").c_str()), 0);
        }
    }
};

TEST_F(Images, PlotRenderedByGhostscript) {
    if (!have("gs")) GTEST_SKIP() << "Ghostscript is not installed: EPS files are not rendered here";
    scratchdir dir;
    ASSERT_FALSE(dir.path.empty());
    for (const picture &p : pictures) {
        SCOPED_TRACE(p.name);
        prepare(p);
        image got = plotted(p.statements, dir.path, p.name, p.asuser);
        expectlike(got, std::string("plot-") + p.name + ".ppm", 12);
    }
}

// The figure of a user whose titles are longer than the page: a TOP title
// of 109 characters, a BOTTOM one of 75 and LEFT and RIGHT ones of 56, each
// in its own colour.
const char *const longsidetitles =
    "X = 0:10:!21\rDRAW X &' (X *' X)\r"
    "TITLE TOP = \"The mean squared displacement of tracer particles in the pooled field campaigns of 2019 to "
    "2024, all stations\" COLOR RED\r"
    "TITLE BOTTOM = \"Elapsed time since release in days, from the first sampling after injection\" COLOR BLUE\r"
    "TITLE LEFT = \"mean squared displacement in square kilometres, pooled\" COLOR GREEN\r"
    "TITLE RIGHT = \"mean squared displacement in square kilometres, single\" COLOR GREEN";

// The box of the pixels of an image in one colour family.
struct inkbox {
    int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
    bool empty() const { return x1 < x0; }
};
template <typename Is>
inkbox inkof(const image &img, Is is) {
    inkbox b;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const uint8_t *p = &img.rgb[(size_t(y) * img.w + x) * 3];
            if (!is(p[0], p[1], p[2])) continue;
            b = {std::min(b.x0, x), std::max(b.x1, x), std::min(b.y0, y), std::max(b.y1, y)};
        }
    return b;
}

// The LEFT and RIGHT titles (green) of longsidetitles stand between the TOP
// (red) and BOTTOM (blue) titles, clear of both, on the page: a long LEFT
// title once ran the page's height over their first letters and off the
// page. The page may be turned: "between" is along the line from the red
// ink to the blue.
void expectsidesbetween(const image &img) {
    inkbox red = inkof(img, [](int r, int g, int b) { return r > 150 && g < 100 && b < 100; });
    inkbox blue = inkof(img, [](int r, int g, int b) { return b > 150 && r < 100 && g < 100; });
    inkbox green = inkof(img, [](int r, int g, int b) { return g > r + 60 && g > b + 60; });
    ASSERT_FALSE(red.empty() || blue.empty() || green.empty());
    auto apart = [](const inkbox &a, const inkbox &b) { return a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0; };
    EXPECT_TRUE(apart(green, red));
    EXPECT_TRUE(apart(green, blue));
    bool vertical = std::abs((red.y0 + red.y1) - (blue.y0 + blue.y1)) > std::abs((red.x0 + red.x1) - (blue.x0 + blue.x1));
    int g0 = vertical ? green.y0 : green.x0, g1 = vertical ? green.y1 : green.x1;
    int r0 = vertical ? red.y0 : red.x0, r1 = vertical ? red.y1 : red.x1;
    int b0 = vertical ? blue.y0 : blue.x0, b1 = vertical ? blue.y1 : blue.x1;
    if (r0 < b0) {
        EXPECT_GT(g0, r1);
        EXPECT_LT(g1, b0);
    } else {
        EXPECT_GT(g0, b1);
        EXPECT_LT(g1, r0);
    }
    EXPECT_GT(green.x0, 0);
    EXPECT_GT(green.y0, 0);
    EXPECT_LT(green.x1, img.w - 1);
    EXPECT_LT(green.y1, img.h - 1);
    // and the side titles are still readable: a good part of the room
    EXPECT_GT(g1 - g0, (r0 < b0 ? b0 - r1 : r0 - b1) / 2);
}

TEST_F(Images, LongSideTitlesStayBetweenTopAndBottomOnTheScreen) {
    prepare(picture{"", ""});
    resizescreeninches(6, 4.5);
    std::string out = tavotest::run(std::string(longsidetitles) + "\rVIEW");
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    expectsidesbetween(screenraster());
}

TEST_F(Images, LongSideTitlesStayBetweenTopAndBottomInPlots) {
    if (!have("gs")) GTEST_SKIP() << "Ghostscript is not installed: EPS files are not rendered here";
    scratchdir dir;
    ASSERT_FALSE(dir.path.empty());
    prepare(picture{"", ""});
    std::string eps = dir.path + "/sides.eps", ppm = dir.path + "/sides.ppm";
    std::string out = tavotest::run(std::string(longsidetitles) + "\rPLOTDEV = \"PSCL\"\rPLOT IN \"" + eps + "\"");
    EXPECT_NE(out.find("PLOT file is " + eps), std::string::npos) << out;
    ASSERT_EQ(std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r40 -sOutputFile=" + ppm + " " + eps +
                           " >/dev/null 2>&1")
                              .c_str()),
              0);
    image got;
    ASSERT_TRUE(readppm(ppm, &got)) << ppm;
    expectsidesbetween(got);
}

// Wide y numbers keep their room. Those of a range from 1E8 to 1E8 + .01
// (100000000.002, ...) are wider than the margin: all six are drawn, smaller,
// in the frame, each reading its tick (only 1E8 was drawn). Those near 1E5
// (100000.2, ...) stand clear of a LEFT title (red), which moves left of
// them (they were written over it).
TEST_F(Images, WideAxisNumbersKeepTheirRoom) {
    prepare(picture{"", "", true});
    resizescreeninches(5, 3.75);
    std::string out = tavotest::run("X = (0:10)/10\rDRAW C = X &' (1E8 + X/100)\rVIEW");
    EXPECT_EQ(out.find_first_of("#:"), std::string::npos) << out;
    const auto *W = static_cast<const windrec *>(symtab[symtabfind("W")].val.ptr);
    const auto *y = static_cast<const curverec *>(symtab[symtabfind("W.YAXIS")].val.ptr);
    std::vector<numberlabel> numbers = curvelabels(W, y);
    EXPECT_EQ(numbers.size(), 6u);
    for (const numberlabel &l : numbers) {
        SCOPED_TRACE(l.text);
        EXPECT_NEAR(std::strtod(l.text.c_str(), nullptr), l.v, 1e-5);
        EXPECT_GE(l.box.x0, W->fxmin);
        EXPECT_GT(l.box.x1 - l.box.x0, 0.04);  // smaller, not tiny
    }
    prepare(picture{"", "", true});
    resizescreeninches(5, 3.75);
    out = tavotest::run("X = (0:10)/10\rDRAW C = X &' (1E5 + X)\rTITLE LEFT = \"the height in metres\" COLOR RED\rVIEW");
    EXPECT_EQ(out.find_first_of("#:"), std::string::npos) << out;
    image got = screenraster();
    W = static_cast<const windrec *>(symtab[symtabfind("W")].val.ptr);
    const int imageleft = int(W->ixmin * got.w) - 3;
    inkbox red = inkof(got, [](int r, int g, int b) { return r > 150 && g < 100 && b < 100; });
    inkbox white{};
    for (int yy = 0; yy < got.h; ++yy)
        for (int xx = 0; xx < imageleft; ++xx) {
            const uint8_t *p = &got.rgb[(size_t(yy) * got.w + xx) * 3];
            if (p[0] > 150 && p[1] > 150 && p[2] > 150)
                white = {std::min(white.x0, xx), std::max(white.x1, xx), std::min(white.y0, yy), std::max(white.y1, yy)};
        }
    ASSERT_FALSE(red.empty() || white.empty());
    EXPECT_LT(red.x1, white.x0) << "title to x " << red.x1 << ", numbers from x " << white.x0;
    EXPECT_GE(red.x0, 0);
}

// A LINETYPE pattern whose seventh value is -1 draws the outline of its wide
// dashes only; 0 fills them. The -1 was once taken for the clause's "not
// given" marker and filled. The outline shows as much ink as the filled
// dashes' edge and far less than the filled dashes; the curve keeps its -1.
TEST_F(Images, OutlineOnlyPatternIsNotFilled) {
    auto inked = [](const image &img) {
        int n = 0;
        for (size_t i = 0; i < img.rgb.size(); i += 3)
            n += img.rgb[i] != img.rgb[0] || img.rgb[i + 1] != img.rgb[1] || img.rgb[i + 2] != img.rgb[2];
        return n;
    };
    int ink[2];
    for (int fill : {-1, 0}) {
        SCOPED_TRACE(fill);
        prepare(picture{"", ""});
        resizescreeninches(5, 3.75);
        std::string out = tavotest::run("LIMITS 0 TO 10, 0 TO 10\rIMAGEBOX 0\rDRAW C1 = LIST(1, 9) &' LIST(5, 5) LINETYPE (.2, .05, 0, 0, 0, .1, " +
                                        std::to_string(fill) + ")\rVIEW");
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        const auto *c = static_cast<const curverec *>(symtab[symtabfind("C1")].val.ptr);
        EXPECT_EQ(c->fill, fill);
        ink[fill + 1] = inked(screenraster());
    }
    EXPECT_GT(ink[0], 100);
    EXPECT_LT(ink[0], ink[1] / 2) << "outline only: " << ink[0] << " pixels, filled: " << ink[1];
}

// The pictures of data at the ends of the range: each row's statements with
// the data as given (S = 1, O = 0), scaled by 1E200 and by 1E-170, and
// shifted by 1E8, drawn on the headless screen with the axes' numbers left
// out (LABELSIZE 0), are the same picture within a few pixels, and no
// statement reports anything; the axes' numbers of the scaled pictures are
// those as given, scaled, and their texts read them. The windows' nice limits were a tenth of the
// range beyond the data near 1E200 and 1E-170 (NiceLimits,
// AtTheEndsOfTheRange); spline line types were straight lines there
// (Curves.SplinesAtTheEndsOfTheRange); needles of a surface vanished
// (Transform.InverseAtTheEndsOfTheRange).
struct rangerow {
    const char *id, *statements;
    bool view3d;
    bool yscales = true;  // the y axis's numbers scale with the data (not HISTO's counts)
};
const char *const rangedata = "X = ((1:10) + $O)*$S\rY = LIST(2, 5, 8.6, 3, 1, 7, 4, 4, 6, 9)*$S\r";
const char *const rangegrid =
    "M = SHAPE(100, 3)\rK = 0\rFOR I = 1:10 { FOR J = 1:10 { K = K + 1; X = -2 + 4*(I - 1)/9; "
    "Y = -2 + 4*(J - 1)/9; M(K, 1) = (X + $O)*$S; M(K, 2) = Y*$S; M(K, 3) = (SIN(X)*COS(Y) + 0.1*X)*$S } }\r";
const rangerow rangerows[] = {
    {"DRAW, nice limits", "DRAW C = X &' Y PTTYPE 4 PTSIZE .03", false},
    {"LIMITS", "LIMITS (0 + $O)*$S TO (12 + $O)*$S, 0 TO 10*$S\rDRAW C = X &' Y LINETYPE 3", false},
    {"LIMITS ADJUST 15", "DRAW C = X &' Y LINETYPE 2\rLIMITS ADJUST 15", false},
    {"normal and tangent ticks, arrows",
     "DRAW A = X &' Y LINETYPE 0 PTTYPE 21 PTSIZE .03\rDRAW B = X &' (Y - 0.5*$S) LINETYPE 0 PTTYPE 22 PTSIZE .03\r"
     "DRAW E = X &' (Y + 0.5*$S) LINETYPE 0 PTTYPE 31 PTSIZE .03",
     false},
    {"logarithmic ticks", "DRAW A = X &' Y LINETYPE 0 PTTYPE 19 PTSIZE .03\rDRAW B = X &' (Y - 0.5*$S) PTTYPE 20 PTSIZE .03",
     false},
    {"error bars",
     "DRAW A = X &' Y LINETYPE 0 PTTYPE 17 PTSIZE (0.3*$S) &' (0.2*$S) &' .02\r"
     "DRAW B = X &' (Y + 0.5*$S) LINETYPE 0 PTTYPE 18 PTSIZE (0.4*$S) &' (0.6*$S) &' .02",
     false},
    {"lines and dots to the edges",
     "LIMITS (0 + $O)*$S TO (12 + $O)*$S, 0 TO 10*$S\rDRAW A = X &' Y LINETYPE 0 PTTYPE 23\r"
     "DRAW B = X &' Y LINETYPE 0 PTTYPE 26\rDRAW D = X &' Y LINETYPE 0 PTTYPE 27 PTSIZE .05",
     false},
    {"separated curves",
     "DRAW C = SHAPE(1, 2, LIST(999E300, 2)) & (X &' Y) & SHAPE(1, 2, LIST(999E300, 1)) & (X &' (Y/2)) LINETYPE 7",
     false},
    {"splines", "DRAW C = SHAPE(1, 2, LIST(999E300, 2)) & (X &' Y) LINETYPE 11", false},
    {"BARGRAPH and STEPGRAPH", "DRAW C = BARGRAPH(X &' Y)\rDRAW D = STEPGRAPH(X &' (Y/2))", false},
    {"HISTO", "DRAW C = BARGRAPH(HISTO((LIST(1, 2, 2, 3, 3, 3, 4, 4, 5, 7, 7.5, 9) + $O)*$S, 5))", false, false},
    {"a title in world units", "DRAW C = X &' Y\rTITLE \"at\" AT ((3 + $O)*$S, 5*$S) WORLD SIZE .1", false},
    {"surface, wireframe", "DRAW M LINETYPE 1\rCMD3D(\"BOX FLOOR GRID 4 TICS 3 ZOOM 60\")", true},
    {"surface, hidden lines", "DRAW M LINETYPE 16 PLACE (1, 4)\rCMD3D(\"BOX ZOOM 60 TURN 30\")", true},
    {"surface, needles", "DRAW M LINETYPE 8\rCMD3D(\"BOX ZOOM 60 TURN 20\")", true},
    {"surface, alternate segments and marks", "DRAW M LINETYPE 5 PTTYPE 1042\rCMD3D(\"BOX ZOOM 60 FLOOR\")", true},
};

std::string substituted(std::string text, const std::string &scale, const std::string &shift) {
    for (size_t at; (at = text.find("$S")) != std::string::npos;) text.replace(at, 2, scale);
    for (size_t at; (at = text.find("$O")) != std::string::npos;) text.replace(at, 2, shift);
    return text;
}

// Pixels of a that have no like pixel a pixel away in b, or the reverse.
int differing(const image &a, const image &b) {
    int n = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) n += !nearby(a, b, x, y) || !nearby(b, a, x, y);
    return n;
}

// The raster after the statements and VIEW of a 3D window on a screen of 5
// by 3.75 inches.
image viewed3d(const std::string &statements) {
    prepare(picture{"", ""});
    resizescreeninches(5, 3.75);
    std::string out = tavotest::run(statements);
    tavotest::feedstdin("\n");
    out += tavotest::run("VIEW");
    EXPECT_EQ(out.find("#"), std::string::npos) << out;
    return screenraster();
}

// Pixels that differ at all between two pictures of one size.
int pixelsapart(const image &a, const image &b) {
    int differ = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        differ += a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return differ;
}

int inkedpixels(const image &a) {
    int inked = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        inked += a.rgb[i] != a.rgb[0] || a.rgb[i + 1] != a.rgb[1] || a.rgb[i + 2] != a.rgb[2];
    return inked;
}

// Box clips of a single non-planar quad and of a 5 by 5 grid of z = xy in
// the unit cube, and of a saddle on a 5 by 5 grid in the cube of side 1
// about 0 (a window's box of side 1 keeps the scale 1, so that the clip box
// is in the data's units); the data and the box given as they are and
// shifted by O (in all three coordinates).
struct boxcliprow {
    const char *id, *data;
    double lo[3], hi[3];
    bool databox;  // the box is the data's own
    int unused;    // bits 2c and 2c + 1: the low and high face across coordinate c cut nothing
};
const boxcliprow boxcliprows[] = {
    {"one non-planar quad", "M = SHAPE(4, 3, LIST(0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0)) + $O", {0, 0, 0}, {1, 1, 1}, true,
     63},
    {"5 by 5 grid",
     "M = SHAPE(25, 3)\rK = 0\rFOR I = 1:5 { FOR J = 1:5 { K = K + 1; M(K, 1) = (I - 1)/4 + $O; "
     "M(K, 2) = (J - 1)/4 + $O; M(K, 3) = ((I - 1)/4)*((J - 1)/4) + $O } }",
     {0, 0, 0}, {1, 1, 1}, true, 63},
    {"5 by 5 grid, cut at x = 0.6",
     "M = SHAPE(25, 3)\rK = 0\rFOR I = 1:5 { FOR J = 1:5 { K = K + 1; M(K, 1) = (I - 1)/4 + $O; "
     "M(K, 2) = (J - 1)/4 + $O; M(K, 3) = ((I - 1)/4)*((J - 1)/4) + $O } }",
     {0, 0, 0}, {0.6, 1, 1}, false, 61},
    {"saddle, cut on every side",
     "M = SHAPE(25, 3)\rK = 0\rFOR I = 1:5 { FOR J = 1:5 { K = K + 1; X = (I - 3)/4; Y = (J - 3)/4; "
     "M(K, 1) = X + $O; M(K, 2) = Y + $O; M(K, 3) = 2*(X*X - Y*Y) + $O } }",
     {-0.2, -0.3, -0.4}, {0.2, 0.3, 0.4}, false, 0},
};

// The statements of a box-clip row shifted by O, clipped or not; the faces
// of the mask far (bits as in unused) moved out to -F (a low face) and F.
std::string boxclipstatements(const boxcliprow &r, double O, bool clipped, int far = 0, double F = 0) {
    std::string text = substituted(r.data, "1", O == 0 ? "0" : std::to_string(int64_t(O)));
    std::string clip;
    if (clipped) {
        clip = " BOXCLIP";
        char number[40];
        for (int c = 0; c < 3; ++c)
            for (double v : {r.lo[c] + O, r.hi[c] + O}) {
                bool low = v == r.lo[c] + O;
                if (far >> (2 * c + !low) & 1) v = low ? -F : F;
                std::snprintf(number, sizeof number, " %.17g", v);
                clip += number;
            }
    }
    return text + "\rDRAW M LINETYPE 16 PLACE (2, 4) IN W3\rCMD3D(\"TURN 30" + clip + "\")";
}

// BOXCLIP with a box that holds the data (here the data's own box, the unit
// cube) draws the picture drawn without it, pixel for pixel: a single
// non-planar quad, and a 5 by 5 grid. The corners of quads taken back to the
// world missed the box by rounding: the quad was redrawn flat (16,207
// pixels apart), the grid lost its corner quad and showed slivers along the
// box's faces.
TEST_F(Images, BoxClipOfTheDataBoxDrawsTheUnclippedPicture) {
    for (const boxcliprow &r : boxcliprows) {
        if (!r.databox) continue;
        SCOPED_TRACE(r.id);
        image got[2];
        for (bool clipped : {false, true}) got[clipped] = viewed3d(boxclipstatements(r, 0, clipped));
        ASSERT_EQ(got[0].rgb.size(), got[1].rgb.size());
        EXPECT_GT(inkedpixels(got[0]), 1000);
        EXPECT_EQ(pixelsapart(got[0], got[1]), 0);
    }
}

// The box clips of the rows above with the data and the box shifted by 1E7
// and by 1E8 (timestamps, UTM northings) draw the pictures drawn at 0. The
// quads' corners went to eye space and back, and their rounding, which grows
// with the coordinates, made the inside test (a tolerance of the box's
// side) fail: at 1E8 the single quad was lost, the grid clipped to its own
// box drawn as one large flat quad, the cut at x = 0.6 distorted; at 1E7 a
// corner quad was cut short.
TEST_F(Images, BoxClipFarFromZeroDrawsAsNearZero) {
    for (const boxcliprow &r : boxcliprows) {
        SCOPED_TRACE(r.id);
        image atzero = viewed3d(boxclipstatements(r, 0, true));
        EXPECT_GT(inkedpixels(atzero), 1000);
        for (double O : {1e7, 1e8}) {
            SCOPED_TRACE(O);
            EXPECT_LE(differing(viewed3d(boxclipstatements(r, O, true)), atzero), 4);
        }
    }
}

// The box clips of the rows above with faces that cut nothing moved out to
// -F and F (F = 1E4, 1E6, 1E9; the data lie in 0..1), one coordinate's
// faces at a time and all such faces at once, draw the picture of the cut
// with those faces on the data; so does the cut at x = 0.6 from x = -F, a
// box long across the face that cuts. The inside test and the tolerances of the
// plane section were taken in units of the box's longest side: with the z
// faces at +-1E9 the grid cut at x = 0.6 was drawn uncut, at +-1E4 with a
// sliver, at +-1E6 with a stray flap.
TEST_F(Images, BoxClipWithFarFacesDrawsAsWithFacesOnTheData) {
    for (const boxcliprow &r : boxcliprows) {
        if (!r.unused) continue;
        SCOPED_TRACE(r.id);
        image ondata = viewed3d(boxclipstatements(r, 0, true));
        EXPECT_GT(inkedpixels(ondata), 1000);
        std::vector<int> masks;
        for (int c = 0; c < 3; ++c)
            if (r.unused >> 2 * c & 3) masks.push_back(r.unused & 3 << 2 * c);
        if (masks.size() > 1) masks.push_back(r.unused);
        for (int far : masks)
            for (double F : {1e4, 1e6, 1e9}) {
                SCOPED_TRACE(testing::Message() << "faces out " << far << " at " << F);
                EXPECT_LE(differing(viewed3d(boxclipstatements(r, 0, true, far, F)), ondata), 4);
            }
    }
}

// The saddle z = xy on an 11 by 11 grid over -1..1 in W, seen from above
// (RAISE 3 TRACK ZOOM 22) or from an ordinary side (TURN 210), cut at world
// x = 0.05 (data x = 0.1, half way across a column of quads); its reference
// is the same window with the saddle blanked and the cut surface drawn as
// data, on a grid whose first column is at x = 0.1, where z = xy is exact.
std::string cutsaddle(const std::string &view, bool reference) {
    std::string s = "V = -1:1:!11\rG = CROSS(V)\rFUNCTION F(X, Y) = X*Y\rDRAW S = G &' (F ON G) LINETYPE 16 IN W\r"
                    "CMD3D(\"WINDOW3D W RAISE 3 TRACK ZOOM 22" + view + "\")\r"
                    "CMD3D(\"WINDOW3D W BOXCLIP 0.05 0.5 -0.5 0.5 -0.5 0.5\")";
    if (reference) s += "\rBLANK S\rG2 = CROSS(LIST(0.1) & (0.2:1:!5), V)\rDRAW R = G2 &' (F ON G2) LINETYPE 16 IN W";
    return s;
}

// A picture's coverage against its reference's: holes are pixels of the
// background where the reference shows ink; strays are pixels of ink with
// no ink of the reference a pixel away (beyond its outlines).
struct coverage {
    int holes = 0, strays = 0;
};
coverage against(const image &got, const image &ref) {
    coverage c;
    EXPECT_EQ(got.rgb.size(), ref.rgb.size());
    if (got.rgb.size() != ref.rgb.size()) return c;
    auto inked = [](const image &img, int x, int y) {
        const uint8_t *p = &img.rgb[(size_t(y) * img.w + x) * 3];
        return p[0] != img.rgb[0] || p[1] != img.rgb[1] || p[2] != img.rgb[2];
    };
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            c.holes += inked(ref, x, y) && !inked(got, x, y);
            if (!inked(got, x, y)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    int u = x + dx, v = y + dy;
                    near = u >= 0 && v >= 0 && u < ref.w && v < ref.h && inked(ref, u, v);
                }
            c.strays += !near;
        }
    return c;
}

// The four surfaces that lie in a z face of the box where its y face cuts
// them (world y = 0.05, data y = 0.1), by their functions and z faces on the
// data: the plateaus max(0, x) on the bottom face and min(0, x) on the top
// one, and the domes max(0, 1 - x^2 - y^2) and its negative likewise.
struct facerow {
    const char *id, *f, *zfaces;
};
const facerow facerows[] = {
    {"plateau on the bottom face", "MAX(0, X)", "0 1"},
    {"plateau on the top face", "MIN(0, X)", "-1 0"},
    {"dome on the bottom face", "MAX(0, 1 - X^2 - Y^2)", "0 1"},
    {"dome on the top face", "-MAX(0, 1 - X^2 - Y^2)", "-1 0"},
};
std::string faceclip(const facerow &r, const char *zfaces) {
    return std::string("V = -1:1:!11\rG = CROSS(V)\rFUNCTION F(X, Y) = ") + r.f +
           "\rDRAW S = G &' (F ON G) LINETYPE 16 IN W\rCMD3D(\"WINDOW3D W RAISE 3 TRACK ZOOM 22\")\r"
           "CMD3D(\"WINDOW3D W BOXCLIP -0.5 0.5 -0.5 0.05 " + zfaces + "\")";
}

// The cut saddle covers its reference exactly, seen from above and from
// the side: not a pixel of background where the reference shows surface,
// not a pixel of surface beyond the reference's outlines. Its twisted quads
// flattened in frames of their own planes left white triangles along the
// cut, up to half a quad: 106 pixels of holes on the screen from above, 137
// from the side, 1,269 in the EPS at 100 dots an inch.
// The surfaces lying in a z face of the box where a y face cuts them draw
// with the z faces on the data as with them far (+-1E9), pixel for pixel.
// The cut quads in the face were dropped: the plateau on the bottom face
// was 696 pixels apart on the screen and 6,105 in the EPS, the domes 19 and
// 25 (bottom) and 9 and 95 (top); the plateau on the top face was kept by
// the order of its corners.
TEST_F(Images, BoxClipDrawsTheCutSurface) {
    for (const char *view : {"", " TURN 210"}) {
        SCOPED_TRACE(*view ? view : "from above");
        image ref = viewed3d(cutsaddle(view, true));
        EXPECT_GT(inkedpixels(ref), 5000);
        coverage c = against(viewed3d(cutsaddle(view, false)), ref);
        EXPECT_EQ(c.holes, 0);
        EXPECT_EQ(c.strays, 0);
    }
    for (const facerow &r : facerows) {
        SCOPED_TRACE(r.id);
        image ondata = viewed3d(faceclip(r, r.zfaces));
        EXPECT_GT(inkedpixels(ondata), 5000);
        EXPECT_EQ(pixelsapart(viewed3d(faceclip(r, "-1E9 1E9")), ondata), 0);
    }
    if (!have("gs")) GTEST_SKIP() << "Ghostscript is not installed: EPS files are not rendered here";
    scratchdir dir;
    ASSERT_FALSE(dir.path.empty());
    prepare(picture{"", ""});
    image ref = plotted(cutsaddle("", true), dir.path, "reference", false, 100);
    EXPECT_GT(inkedpixels(ref), 5000);
    prepare(picture{"", ""});
    coverage c = against(plotted(cutsaddle("", false), dir.path, "cut", false, 100), ref);
    EXPECT_EQ(c.holes, 0);
    EXPECT_EQ(c.strays, 0);
    for (const facerow &r : facerows) {
        SCOPED_TRACE(r.id);
        prepare(picture{"", ""});
        std::string name = "face" + std::to_string(&r - facerows);
        image ondata = plotted(faceclip(r, r.zfaces), dir.path, name + "ondata", false, 100);
        prepare(picture{"", ""});
        EXPECT_EQ(pixelsapart(plotted(faceclip(r, "-1E9 1E9"), dir.path, name + "far", false, 100), ondata), 0);
    }
}

// A surface whose values span more than the doubles hold (-1.5E308 to
// 1.5E308, every value finite) draws as the same surface scaled down, and
// says nothing: its z extent overflowed, its unit-box scale became 0 and the
// saddle was drawn flat in a box of +-0.001.
TEST_F(Images, SurfaceWiderThanTheDoublesDrawsAsScaledDown) {
    const char *const saddle =
        "FUNCTION F(X, Y) = (X*Y - 0.5)*$S\rG = CROSS((0:4)/4)\rDRAW S = G &' (F ON G) LINETYPE 16 IN W3\r"
        "CMD3D(\"TURN 30\")";
    image small = viewed3d(substituted(saddle, "3", "0"));
    EXPECT_GT(inkedpixels(small), 1000);
    image wide = viewed3d(substituted(saddle, "3E307*10", "0"));
    EXPECT_LE(differing(wide, small), 4);
    const auto *s = static_cast<const surfrec *>(symtab[symtabfind("S")].val.ptr);
    EXPECT_NEAR(s->scale[2], .5 / 1.5e308, 1e-322);
}

// The numbers of W's x axis, and of its y axis too when withy: each label's
// value and text.
std::vector<numberlabel> axisnumbers(bool withy) {
    const auto *W = static_cast<const windrec *>(symtab[symtabfind("W")].val.ptr);
    std::vector<numberlabel> all;
    for (const char *axis : {"W.XAXIS", "W.YAXIS"}) {
        if (!withy && std::string(axis) == "W.YAXIS") continue;
        int16_t e = symtabfind(axis);
        if (e <= 0 || symtab[e].type != CURVE) continue;
        std::vector<numberlabel> l = curvelabels(W, static_cast<const curverec *>(symtab[e].val.ptr));
        all.insert(all.end(), l.begin(), l.end());
    }
    return all;
}

TEST_F(Images, RangeEndsDrawTheSamePicture) {
    const struct {
        const char *id, *scale, *shift;
        double k;  // the scale as a number
    } variants[] = {{"as given", "1", "0", 1},
                    {"1E200", "1E200", "0", 1e200},
                    {"1E-170", "1E-170", "0", 1e-170},
                    {"shifted by 1E8", "1", "1E8", 0}};
    for (const rangerow &r : rangerows) {
        SCOPED_TRACE(r.id);
        image given;
        std::vector<numberlabel> givennumbers;
        for (const auto &v : variants) {
            SCOPED_TRACE(v.id);
            prepare(picture{"", "", true});  // W with its axes, as the user meets it
            std::string statements = std::string(r.view3d ? rangegrid : rangedata) + r.statements;
            if (!r.view3d) statements += "\rXAXIS W.XAXIS LABELSIZE 0\rYAXIS W.YAXIS LABELSIZE 0";
            std::string out = tavotest::run(substituted(statements, v.scale, v.shift));
            // the axes' numbers of a scaled picture are the numbers as given,
            // scaled, and read their values (1E200, 2.8E200, ...)
            if (!r.view3d) {
                std::vector<numberlabel> numbers = axisnumbers(r.yscales);
                if (v.k == 1) {
                    givennumbers = numbers;
                    EXPECT_GT(numbers.size(), 4u);
                } else if (v.k != 0) {
                    ASSERT_EQ(numbers.size(), givennumbers.size());
                    for (size_t i = 0; i < numbers.size(); ++i) {
                        EXPECT_NEAR(numbers[i].v / v.k, givennumbers[i].v, 1e-12 * (1 + std::fabs(givennumbers[i].v)));
                        EXPECT_NEAR(std::strtod(numbers[i].text.c_str(), nullptr) / v.k,
                                    std::strtod(givennumbers[i].text.c_str(), nullptr), 1e-9)
                            << numbers[i].text << " against " << givennumbers[i].text;
                    }
                }
            }
            tavotest::feedstdin("\n");
            out += tavotest::run("VIEW");
            // a message of any kind (errors, warnings, floating-point reports)
            EXPECT_EQ(out.find_first_of("#:"), std::string::npos) << out;
            image got = screenraster();
            ASSERT_EQ(got.w, 180);
            if (given.rgb.empty()) {
                given = got;
                int inked = 0;
                for (size_t i = 0; i < got.rgb.size(); i += 3)
                    inked += got.rgb[i] != got.rgb[0] || got.rgb[i + 1] != got.rgb[1] || got.rgb[i + 2] != got.rgb[2];
                EXPECT_GT(inked, 300);
                continue;
            }
            EXPECT_LE(differing(got, given), 12);
        }
    }
}

// Dots to an image edge (markers 27 to 30) from a point far beyond the other
// edge: the rows of dots across the image as from a point just beyond it,
// drawn at once. Marker 28 on a point at 1E18 of a window 0 to 10 stepped
// 1E17 pixels outside the image, and at 1E300 for ever.
TEST_F(Images, DotsToTheEdgeFromFarPoints) {
    auto inked = [](const image &img) {
        int n = 0;
        for (size_t i = 0; i < img.rgb.size(); i += 3)
            n += img.rgb[i] != img.rgb[0] || img.rgb[i + 1] != img.rgb[1] || img.rgb[i + 2] != img.rgb[2];
        return n;
    };
    for (const char *far : {"1E18", "1E300"}) {
        SCOPED_TRACE(far);
        int ink[2];
        for (int k = 0; k < 2; ++k) {
            std::string f = k ? far : "10.5";
            prepare(picture{"", ""});
            std::string out = tavotest::run(
                "LIMITS 0 TO 10, 0 TO 10\rIMAGEBOX 0\r"
                "DRAW B = LIST(" + f + ", -" + f + ") &' LIST(3, 7) LINETYPE 0 PTTYPE 28 PTSIZE .05\r"
                "DRAW C = LIST(-" + f + ", " + f + ") &' LIST(4, 6) LINETYPE 0 PTTYPE 27 PTSIZE .05\r"
                "DRAW D = LIST(3, 7) &' LIST(-" + f + ", " + f + ") LINETYPE 0 PTTYPE 29 PTSIZE .05\r"
                "DRAW E = LIST(4, 6) &' LIST(" + f + ", -" + f + ") LINETYPE 0 PTTYPE 30 PTSIZE .05\rVIEW");
            EXPECT_EQ(out.find_first_of("#:"), std::string::npos) << out;
            ink[k] = inked(screenraster());
        }
        EXPECT_GT(ink[0], 100);
        EXPECT_NEAR(ink[1], ink[0], ink[0] / 5) << "from 10.5: " << ink[0] << " pixels, from " << far << ": " << ink[1];
    }
}

// Lines to points far out in both coordinates draw the pieces that lie in
// the window, on the screen and in a plot: from (2, 3) towards (F, F) up to
// (9, 10), the line y = x between (-F, -F) and (F, F) dashed, and y = -x
// between (-F, F) and (F, -F). At 1E20 the first ran down to the bottom
// edge, the others were dots, and from about 1E155 nothing was drawn.
const char *const farlines =
    "LIMITS -10 TO 10, -10 TO 10\rIMAGEBOX 0\r"
    "DRAW C1 = LIST(2, $A) &' LIST(3, $B) COLOR RED\r"
    "DRAW C2 = LIST($C, $D) &' LIST($C, $D) LINETYPE 2\r"
    "DRAW C3 = LIST($C, $D) &' LIST($D, $C) COLOR BLUE";

std::string farstatements(const char *far) {
    std::string s = farlines;
    bool near = far == nullptr;
    std::string F = near ? "" : far;
    const std::pair<const char *, std::string> values[] = {
        {"$A", near ? "9" : F}, {"$B", near ? "10" : F}, {"$C", near ? "-10" : "-" + F}, {"$D", near ? "10" : F}};
    for (const auto &[key, value] : values)
        for (size_t at; (at = s.find(key)) != std::string::npos;) s.replace(at, 2, value);
    return s;
}

TEST_F(Images, FarLinesDrawTheirPiecesInTheWindow) {
    image want;
    prepare(picture{"", ""});
    std::string out = tavotest::run(farstatements(nullptr) + "\rVIEW");
    want = screenraster();
    for (const char *far : {"1E10", "1E20", "1E200"}) {
        SCOPED_TRACE(far);
        prepare(picture{"", ""});
        out = tavotest::run(farstatements(far) + "\rVIEW");
        EXPECT_EQ(out.find_first_of("#:"), std::string::npos) << out;
        EXPECT_LE(differing(screenraster(), want), 4);
    }
    if (!have("gs")) GTEST_SKIP() << "Ghostscript is not installed: EPS files are not rendered here";
    scratchdir dir;
    ASSERT_FALSE(dir.path.empty());
    prepare(picture{"", ""});
    want = plotted(farstatements(nullptr), dir.path, "near", false);
    for (const char *far : {"1E10", "1E20", "1E200"}) {
        SCOPED_TRACE(far);
        prepare(picture{"", ""});
        EXPECT_LE(differing(plotted(farstatements(far), dir.path, std::string("far") + far, false), want), 4);
    }
}

TEST_F(Images, LineTypesAlongDenseCurvesInPlots) {
    if (!have("gs")) GTEST_SKIP() << "Ghostscript is not installed: EPS files are not rendered here";
    scratchdir dir;
    ASSERT_FALSE(dir.path.empty());
    expectlinetypes("plot-", [&dir](const std::string &statements, const std::string &name) {
        return plotted(statements, dir.path, name, false);
    });
}

}  // namespace
