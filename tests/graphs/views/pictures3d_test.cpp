// 3D windows as pictures: a wireframe, a hidden-line surface, a flat surface
// and a surface clipped to a box, drawn by VIEW on the headless screen and
// by PLOT into EPS files (rendered by Ghostscript), each against a small
// golden image. TAVO_UPDATE_GOLDEN=1 rewrites the golden images.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "graphs/views/graphs.h"
#include "testenv.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/drivers.h"
#include "trazio/devices/platform.h"

using namespace tavo;

namespace {

struct greyimage {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
};

// The next number of a PNM header, past blanks and comment lines.
bool pnmnumber(std::istream &f, int *v) {
    for (;;) {
        int c = f.peek();
        if (c == '#') {
            std::string skip;
            std::getline(f, skip);
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            f.get();
        } else {
            break;
        }
    }
    return static_cast<bool>(f >> *v);
}

bool readpgm(const std::string &path, greyimage *img) {
    std::ifstream f(path, std::ios::binary);
    std::string magic;
    int maxv = 0;
    if (!(f >> magic) || magic != "P5" || !pnmnumber(f, &img->w) || !pnmnumber(f, &img->h) || !pnmnumber(f, &maxv) ||
        maxv != 255)
        return false;
    f.get();
    img->px.resize(size_t(img->w) * size_t(img->h));
    f.read(reinterpret_cast<char *>(img->px.data()), std::streamsize(img->px.size()));
    return size_t(f.gcount()) == img->px.size();
}

void writepgm(const std::string &path, const greyimage &img) {
    std::ofstream f(path, std::ios::binary);
    f << "P5\n" << img.w << " " << img.h << "\n255\n";
    f.write(reinterpret_cast<const char *>(img.px.data()), std::streamsize(img.px.size()));
}

bool updating() { return std::getenv("TAVO_UPDATE_GOLDEN") != nullptr; }

std::string golden(const std::string &name) { return std::string(TAVO_SOURCEDIR) + "tests/graphs/views/data/" + name + ".pgm"; }

// Compares an image with its golden file: the same size, and at most limit
// pixels whose grey differs by more than 40; the picture must not be empty.
void expectgolden(const greyimage &got, const std::string &name, int limit) {
    std::string path = golden(name);
    if (updating()) writepgm(path, got);
    greyimage want;
    ASSERT_TRUE(readpgm(path, &want)) << path;
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    int differ = 0, inked = 0;
    for (size_t k = 0; k < got.px.size(); ++k) {
        differ += std::abs(int(got.px[k]) - int(want.px[k])) > 40;
        inked += got.px[k] != got.px[0];
    }
    EXPECT_GT(inked, 300) << name << ": nothing drawn";
    EXPECT_LE(differ, limit) << "pixels differing from " << path;
}

// The statements of the four pictures. The surface: z = sin(x) cos(y) on a
// 12 by 12 grid of (-2..2) squared, drawn in the window W3 (the right part of
// the screen) after a common set-up.
const char *const surface =
    "M = SHAPE(144, 3)\rK = 0\r"
    "FOR I = 1:12 { FOR J = 1:12 { K = K + 1; X = -2 + 4*(I - 1)/11; Y = -2 + 4*(J - 1)/11; "
    "M(K, 1) = X; M(K, 2) = Y; M(K, 3) = SIN(X)*COS(Y) } }";

struct picture {
    const char *name;
    const char *statements;
    const char *plotdev;  // PSL for lines in black, PSCL for the fills in colour
};
const picture pictures[] = {
    {"wireframe",
     "DRAW S = M LINETYPE 1\rCMD3D(\"BOX FLOOR GRID 4 AXES XNUM YNUM ZNUM TICS 3 WCOLOR 1 WTICCOLOR 1 ZOOM 60\")", "PSL"},
    {"hidden", "DRAW S = M LINETYPE 16 PLACE (1, 4)\rCMD3D(\"BOX ZOOM 60 TURN 30\")", "PSCL"},
    {"flat", "FOR K = 1:144 { M(K, 3) = -1 }\rDRAW S = M LINETYPE 17\rCMD3D(\"BOX ZOOM 70\")", "PSCL"},
    {"clipped",
     "DRAW S = M LINETYPE 16\rCMD3D(\"BOX BOXCLIP -0.3 0.3 -0.4 0.4 -1 1 BOXNUM XTITLE \"\"x\"\" ZOOM 60\")\r"
     "CMD3D(\"WBOXNUMBERCOLOR 1 WBOXTITLECOLOR 1\")",
     "PSCL"},
};

// The workspace with the screen device on the headless raster, 4 by 3
// inches (288 by 216 pixels).
class Pictures3d : public ::testing::TestWithParam<picture> {
  protected:
    std::string dir;
    void SetUp() override {
        setenv("TAVO_GRAPHICS", "headless", 1);
        char tmpl[] = "/tmp/tavo3dXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        tavotest::workspace();
        trazio::installdriversJx();
        sxinches = 4;
        syinches = 3;
        sxpixels = sypixels = 0;
        // the first opening places the window; the second gives it the size
        maxcoloridx = getdisplay("MACD", 0, 0);
        sxinches = 4;
        syinches = 3;
        sxpixels = sypixels = 0;
        maxcoloridx = getdisplay("MACD", -1, 0);
        ASSERT_GT(maxcoloridx, 0);
        tavotest::run("FILEDIR = \"" + dir + "/\"");
        tavotest::run(surface);
    }
    void TearDown() override {
        trazio::DFINISH(0);
        ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    }
};

// The screen's raster in grey.
greyimage screengrey() {
    greyimage g;
    const uint32_t *r = trazio::pfraster(&g.w, &g.h);
    if (!r) return g;
    g.px.resize(size_t(g.w) * size_t(g.h));
    for (size_t k = 0; k < g.px.size(); ++k) {
        uint32_t c = r[k];
        g.px[k] = static_cast<unsigned char>((((c >> 16) & 255) * 299 + ((c >> 8) & 255) * 587 + (c & 255) * 114) / 1000);
    }
    return g;
}

bool have(const char *program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

// VIEW draws the window on the screen; the empty line ends the view
// commands that VIEW of a 3D window reads.
TEST_P(Pictures3d, View) {
    const picture &p = GetParam();
    std::string out = tavotest::run(p.statements);
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    tavotest::feedstdin("\n");
    out = tavotest::run("VIEW");
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    greyimage g = screengrey();
    ASSERT_GT(g.w, 0);
    expectgolden(g, std::string("view-") + p.name, 30);
}

// PLOT writes the window into an EPS file; Ghostscript renders it at 24 dots
// per inch. (The foreground colour of the screen is white, and white it stays
// in a colour plot: the lines of the wireframe are plotted in black.)
TEST_P(Pictures3d, Plot) {
    if (!have("gs")) GTEST_SKIP() << "Ghostscript is not installed";
    const picture &p = GetParam();
    tavotest::run(p.statements);
    std::string out = tavotest::run(std::string("PLOTDEV = \"") + p.plotdev + "\"\rPLOT IN \"pic.eps\"");
    EXPECT_NE(out.find("PLOT file is"), std::string::npos) << out;
    std::string pgm = dir + "/pic.pgm";
    std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r24 -sOutputFile=" + pgm + " " + dir +
                      "/pic.eps >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    greyimage g;
    ASSERT_TRUE(readpgm(pgm, &g));
    expectgolden(g, std::string("plot-") + p.name, 40);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, Pictures3d, ::testing::ValuesIn(pictures),
                         [](const ::testing::TestParamInfo<picture> &i) { return std::string(i.param.name); });
