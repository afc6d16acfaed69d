// Drawing 3D windows through the recording devices: which parts of the box,
// floor and grids each switch draws, the surface modes, the hidden-line
// fills and their colours, and windows without surfaces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/symtab.h"
#include "graphs/graph3d.h"
#include "graphs/views/graphs.h"
#include "graphs/views/view3d.h"
#include "testenv.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"
#include "tmpdir.h"

using namespace tavo;

namespace {

// The recorded lines that begin with word.
std::vector<std::string> lines(const char *word) {
    std::vector<std::string> out;
    std::istringstream in(trazio::recorded());
    for (std::string line; std::getline(in, line);)
        if (line.rfind(std::string(word) + " ", 0) == 0) out.push_back(line);
    return out;
}

// A 3 by 3 grid of the plane z = x + y, drawn in W3 without its image box.
const char *const plane =
    "M = SHAPE(9, 3)\rK = 0\r"
    "FOR I = 1:3 { FOR J = 1:3 { K = K + 1; M(K, 1) = I; M(K, 2) = J; M(K, 3) = I + J } }\r";

class Draw3d : public ::testing::Test {
  protected:
    void SetUp() override {
        tavotest::workspace();
        for (int16_t id : {int16_t(19), int16_t(9)}) trazio::recorderinstall(id);
        sxinches = 10;
        syinches = 7.5;
        sxpixels = sypixels = 0;
        maxcoloridx = getdisplay("MACD", 0, 0);
        ASSERT_GT(maxcoloridx, 0);
    }
    void TearDown() override {
        trazio::DFINISH(0);
        for (int16_t id : {int16_t(19), int16_t(9)}) trazio::recorderremove(id);
    }
    // Runs the statements, then VIEW with a fresh recording (an empty line
    // ends the view commands).
    std::string viewed(const std::string &statements) {
        std::string out = tavotest::run(statements);
        tavotest::feedstdin("\n");
        trazio::recorderclear();
        out += tavotest::run("VIEW");
        return out;
    }
};

}  // namespace

// The box, floor and grids drawn by each switch: the far half is nine
// edges, the near three come with BOX only; the grids of the far faces only
// with a box; the floor's grid with n lines each way; one grid line is none.
TEST_F(Draw3d, BoxFloorAndGrids) {
    struct tcase {
        const char *id, *commands;
        size_t draws;
    };
    const tcase cases[] = {
        {"nothing", "", 0},
        {"halfbox", "HALFBOX", 9},
        {"box", "BOX", 12},
        {"box and grid", "BOX GRID 3", 12 + 3 * 2 * 2},
        {"grid without a box", "GRID 3", 0},
        {"floor", "FLOOR", 4},
        {"floor and grid", "FLOOR GRID 3", 4 + 2 * 2},
        {"one grid line is none", "FLOOR GRID 1", 4},
    };
    for (const tcase &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        std::string out =
            viewed(std::string(plane) + "DRAW M LINETYPE 0\rIMAGEBOX 0 IN W3\rCMD3D(\"" + c.commands + "\")");
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        EXPECT_EQ(lines("draw").size(), c.draws) << trazio::recorded();
    }
}

// The surface modes on a 3 by 3 grid: segments of the net, the bands, one
// polyline, pairs, pieces between marker rows, needles; dots and crosses.
TEST_F(Draw3d, SurfaceModes) {
    struct tcase {
        const char *id, *clauses;
        size_t draws, dots;
    };
    const tcase cases[] = {
        {"net", "LINETYPE 1", 3 * 2 + 3 * 2, 0},
        {"net by sides", "LINETYPE 1 PLACE (1, 2)", 4 * 4, 0},
        {"vband", "LINETYPE 4", 3 * 2, 0},
        {"hband", "LINETYPE 2", 3 * 2, 0},
        {"sequence", "LINETYPE 32", 8, 0},
        {"alternate", "LINETYPE 5", 4, 0},
        {"needles", "LINETYPE 8", 9, 0},
        {"dots", "LINETYPE 0 PTTYPE 1", 0, 9},
        {"crosses", "LINETYPE 0 PTTYPE 2", 9 * 3, 0},
    };
    for (const tcase &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        std::string out = viewed(std::string(plane) + "DRAW M " + c.clauses + "\rIMAGEBOX 0 IN W3");
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        EXPECT_EQ(lines("draw").size(), c.draws) << trazio::recorded();
        EXPECT_EQ(lines("dot").size(), c.dots);
    }
}

// Marker rows (x of the first row) end pieces and are not drawn, nor is the
// first row: rows 2-3 and 5-6-7 make one and two segments.
TEST_F(Draw3d, MarkerPieces) {
    viewed("M = LIST(9, 1, 2, 9, 3, 4, 5) &' LIST(0, 1, 2, 0, 1, 2, 3) &' LIST(0, 1, 0, 0, 1, 0, 1)\r"
           "DRAW M LINETYPE 6\rIMAGEBOX 0 IN W3");
    EXPECT_EQ(lines("draw").size(), 3u) << trazio::recorded();
}

// Hidden lines on the plotter's polygon fill: every quad of the plane filled
// once; a colour list entry below 0 fills with blue; a negative net colour
// leaves the quads unoutlined.
TEST_F(Draw3d, HiddenLineFills) {
    // the plots go to a scratch folder: a PLOT makes its file even where the
    // recording device writes nothing into it
    tavotest::tempfolder scratch("tavodraw3d");
    const std::string dir = scratch.path;
    ASSERT_FALSE(dir.empty());
    std::string out = tavotest::run(std::string(plane) + "DRAW M LINETYPE 16 LABEL LIST(-1)\rIMAGEBOX 0 IN W3");
    trazio::recorderclear();
    out += tavotest::run("PLOTDEV = \"PSCL\"\rPLOT IN \"" + dir + "/fills\"");
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    std::vector<std::string> fills = lines("fill");
    EXPECT_EQ(fills.size(), 4u) << trazio::recorded();
    // the colour defined before each fill is pure blue
    const std::string &rec = trazio::recorded();
    for (size_t at = rec.find("\nfill "); at != std::string::npos; at = rec.find("\nfill ", at + 1)) {
        size_t def = rec.rfind("defcolor ", at);
        ASSERT_NE(def, std::string::npos);
        std::istringstream d(rec.substr(def + 9));
        int slot, r, g, b;
        d >> slot >> r >> g >> b;
        EXPECT_EQ(r, 0);
        EXPECT_EQ(g, 0);
        EXPECT_GT(b, 0);
    }
    size_t outlined = lines("draw").size();
    EXPECT_GT(outlined, 0u);
    tavotest::run("DRAW S = M LINETYPE 16 PLACE (-2, -2) IN W5\rIMAGEBOX 0 IN W5\rDELETE W3");
    trazio::recorderclear();
    tavotest::run("PLOT IN \"" + dir + "/unoutlined\"");
    EXPECT_EQ(lines("fill").size(), 4u);
    EXPECT_EQ(lines("draw").size(), 0u) << trazio::recorded();
}

// A 3D window that never had a surface draws nothing, whatever its
// switches; one whose surfaces were all deleted keeps its box and draws it.
TEST_F(Draw3d, WindowsWithoutSurfaces) {
    int16_t w = symtabenter("WX");
    setup3dwindow(w);
    std::string out = viewed("IMAGEBOX 0 IN WX\rCMD3D(\"WINDOW3D WX BOX FLOOR AXES\")");
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    EXPECT_EQ(lines("draw").size(), 0u) << trazio::recorded();
    out = viewed(std::string(plane) + "DRAW S = M LINETYPE 0 IN WY\rIMAGEBOX 0 IN WY\rDELETE S, WX\r"
                                      "CMD3D(\"WINDOW3D WY BOX FLOOR\")");
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    EXPECT_EQ(lines("draw").size(), 12u + 4u) << trazio::recorded();
}

// The numbers of 3D axes and box edges: one decimal as before for rows of
// ordinary sizes; rows near 1E200 (once 63 digits of a 201-digit number)
// and near 1E-170 (once 0.0 throughout) in the digits that tell them apart.
TEST(RowNumbers3d, ScaledRowsStayReadable) {
    const struct {
        const char *id;
        double u0, u1;
        int n;
        std::vector<std::string> texts;
    } rows[] = {
        {"0 to 1", 0, 1, 6, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {"-1 to 1", -1, 1, 3, {"-1.0", "0.0", "1.0"}},
        {"0 to 1E200", 0, 1e200, 6, {"0", "2E+199", "4E+199", "6E+199", "8E+199", "1E+200"}},
        {"0 to 1E-170", 0, 1e-170, 6, {"0", "2E-171", "4E-171", "6E-171", "8E-171", "1E-170"}},
        {"-1E-170 to 1E-170", -1e-170, 1e-170, 3, {"-1E-170", "0", "1E-170"}},
        {"1E8 to 1E8 + 1", 1e8, 1e8 + 1, 3, {"100000000.0", "100000000.5", "100000001.0"}},
        {"the doubles' ends", -1.5e308, 1.5e308, 3, {"-1.5E+308", "0", "1.5E+308"}},
        {"one number", 3e200, 3e200, 1, {"3E+200"}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.id);
        std::vector<std::string> texts;
        double dv = r.n > 1 ? (r.u1 / 10 - r.u0 / 10) / (r.n - 1) * 10 : 0;
        double v = r.u0;  // as the row is written: step by step
        for (int i = 0; i < r.n; ++i, v += dv) texts.push_back(rownumber3d(v, r.u0, r.u1, r.n));
        EXPECT_EQ(texts, r.texts);
    }
}
