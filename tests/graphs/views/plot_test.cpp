// PLOT through the recording devices: file names (numbered, after a
// window, after a text, an existing file kept or overwritten, a long
// FILEDIR), the plot device opened and the screen reopened (also after an
// error), and colours carried across the change of device.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/settings.h"
#include "core/symtab.h"
#include "graphs/colors.h"
#include "graphs/records.h"
#include "graphs/views/graphs.h"
#include "testenv.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"
#include "tmpdir.h"

using namespace tavo;

namespace {

class Plot : public ::testing::Test {
  protected:
    std::string dir;
    void SetUp() override {
        std::string tmpl = tavotest::tmppattern("tavoplot");
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        tavotest::workspace();
        tavotest::feedstdin("");
        for (int16_t id : {int16_t(19), int16_t(9), int16_t(12)}) trazio::recorderinstall(id);
        sxinches = 10;
        syinches = 7.5;
        sxpixels = sypixels = 0;
        maxcoloridx = getdisplay("MACD", 0, 0);
        tavotest::run("FILEDIR = \"" + dir + "/\"");
    }
    void TearDown() override {
        trazio::DFINISH(0);
        for (int16_t id : {int16_t(19), int16_t(9), int16_t(12)}) trazio::recorderremove(id);
        ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    }
    // The recorded plot files are created by hand: the recording device
    // writes no file of its own.
    void touch(const std::string &name) {
        std::FILE *f = std::fopen((dir + "/" + name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
};

// Numbered names skip the files there; the next PLOT starts its search at
// the number last used. The plot device is opened on the file, the windows
// drawn, and the screen device opened again.
TEST_F(Plot, NumberedFilesAndDevices) {
    touch("tavop0.ps");
    touch("tavop1.ps");
    tavotest::run("DRAW LIST(1, 2)");
    trazio::recorderclear();
    std::string out = tavotest::run("PLOT");
    EXPECT_NE(out.find("PLOT file is " + dir + "/tavop2.ps"), std::string::npos) << out;
    const std::string &rec = trazio::recorded();
    size_t plotinit = rec.find("init PSL"), screeninit = rec.find("init MACD");
    ASSERT_NE(plotinit, std::string::npos) << rec;
    ASSERT_NE(screeninit, std::string::npos) << rec;
    EXPECT_LT(plotinit, rec.find("draw"));
    EXPECT_LT(rec.find("draw"), screeninit);
    EXPECT_EQ(trazio::disidJx, 19);
    touch("tavop2.ps");
    out = tavotest::run("PLOT");
    EXPECT_NE(out.find("tavop3.ps"), std::string::npos) << out;
}

// PLOT on a PostScript id served by the recording device: the line width
// call finds no PostScript file of its own and records nothing; nothing
// reaches standard error (it once printed the path buffer's complaint).
TEST_F(Plot, NothingReachesStandardError) {
    tavotest::run("DRAW LIST(1, 2)\rPSLINEW = 2");
    testing::internal::CaptureStderr();
    std::string out = tavotest::run("PLOT");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(out.find("PLOT file is"), std::string::npos) << out;
}

// IN a window names the file after it with the device's extension; IN a
// text names it as written.
TEST_F(Plot, NamedFiles) {
    std::string out = tavotest::run("XAXIS\rPLOTDEV = \"LJ2L\"\rPLOT IN W\rPLOTDEV = \"PSCL\"\rPLOT IN \"fig.eps\"");
    EXPECT_NE(out.find("PLOT file is " + dir + "/W.lj"), std::string::npos) << out;
    EXPECT_NE(out.find("PLOT file is " + dir + "/fig.eps"), std::string::npos) << out;
    out = tavotest::run("PLOTDEV = \"PS\"\rPLOT");
    EXPECT_NE(out.find("PLOT: illegal PLOTDEV value. Use PSL, PSCL, or LJ2L"), std::string::npos) << out;
    EXPECT_EQ(plotdev, nullptr);
}

// An existing file is kept at any key but R, overwritten at R (a key typed
// once the question is asked).
TEST_F(Plot, ExistingFile) {
    touch("W.ps");
    tavotest::run("XAXIS");
    std::string out;
    {
        tavotest::typist keys("x");
        out = tavotest::run("PLOT IN W");
    }
    EXPECT_NE(out.find("file " + dir + "/W.ps already exists."), std::string::npos) << out;
    EXPECT_EQ(out.find("PLOT file is"), std::string::npos) << out;
    EXPECT_EQ(plotdev, nullptr);
    {
        tavotest::typist keys("r");
        out = tavotest::run("PLOT IN W");
    }
    EXPECT_NE(out.find("PLOT file is " + dir + "/W.ps"), std::string::npos) << out;
}

// PLOT of what is no window is refused before the plot device opens: no
// file is left behind (an empty tavop0.ps was, at each try), the screen
// stays, and PLOT works afterwards.
TEST_F(Plot, ErrorClosesThePlotDevice) {
    std::string out = tavotest::run("A = 1\rXAXIS\rPLOT A");
    EXPECT_NE(out.find("PLOT takes windows: A is no window; nothing was written"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(dir + "/tavop0.ps"));
    EXPECT_EQ(plotdev, nullptr);
    EXPECT_EQ(trazio::disidJx, 19);
    out = tavotest::run("PLOT W");
    EXPECT_NE(out.find("PLOT file is"), std::string::npos) << out;
}

// A FILEDIR longer than any fixed buffer serves for plot files.
TEST_F(Plot, LongFiledir) {
    std::string deep = dir;
    for (int k = 0; k < 12; ++k) {
        deep += "/a-rather-long-folder-name-" + std::to_string(k);
        ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    }
    std::string out = tavotest::run("FILEDIR = \"" + deep + "\"\rXAXIS\rPLOT");
    EXPECT_NE(out.find("PLOT file is " + deep + "/tavop"), std::string::npos) << out;
}

// A colour plot carries each colour as RGB to the plot device and back: the
// screen's red is red again after the PLOT. Packing twice changes nothing.
TEST_F(Plot, ColoursAcrossDevices) {
    tavotest::run("DRAW LIST(1, 2) COLOR RED\rPLOTDEV = \"PSCL\"");
    auto *c = static_cast<curverec *>(symtab[symtabfind("C0")].val.ptr);
    int16_t red = c->linecolor;
    EXPECT_EQ(red, redc);
    std::string out = tavotest::run("PLOT");
    EXPECT_NE(out.find("PLOT file is"), std::string::npos) << out;
    EXPECT_EQ(c->linecolor, red);
    setRGBs();
    int16_t packed = c->linecolor;
    setRGBs();
    EXPECT_EQ(c->linecolor, packed);
    unsetRGBs();
    EXPECT_EQ(c->linecolor, red);
}

}  // namespace
