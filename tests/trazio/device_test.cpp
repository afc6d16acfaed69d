// Device selection: the tables, the device switch that each driver family
// fills, the derived descriptor, the output file, finishing.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"

using namespace trazio;
using trazotest::liberror;

namespace {

// Selects plotting devices by name and checks what selection, a change of device and finishing
// leave in the library's globals. Most cases put a recording driver in a device's slot, select the
// device with DINI, then compare the globals with the table entry and the recorded text with the
// driver calls expected. The tests share the library's global state, so a case that selects
// several devices in turn calls DFINISH between them. Without that call a second DINI counts as a
// change of device, which keeps the drawing state instead of resetting it.
class Device : public trazotest::Trazio {};

TEST_F(Device, SelectingTheScreenDerivesItsDescriptor) {
    recorderinstall(19);
    int16_t maxc = 0;
    EXPECT_EQ(DINI("MACD", &maxc, nullptr, 0, 0, 0, 0), 1);
    EXPECT_EQ(recorded(), "init MACD 640x480\n");
    EXPECT_EQ(disidJx, 19);
    // Twelve bits of colour give 2^12 = 4096 packed values, so the highest is 4095.
    EXPECT_EQ(maxc, 4095);  // the driver's 4, 4, 4 bits
    EXPECT_EQ(distblJx.depth, 12);
    // 640 pixels over 8.888889 inches is about 72 per inch.
    EXPECT_NEAR(distblJx.xppi, 640 / 8.888889, 1e-9);
    EXPECT_EQ(distblJx.xextent, 1);
    // The extents are relative to the longer side: 480 / 640 = 0.75.
    EXPECT_NEAR(distblJx.yextent, 0.75, 1e-6);
    // The driver's values persist in the table.
    EXPECT_EQ(tdt[19].depth, 12);
    EXPECT_EQ(outputfileJx, "trazio.lj");
    EXPECT_EQ(backgrdrgb, 0);
    EXPECT_EQ(foregrdrgb, 4095);
    EXPECT_EQ(currentcolorJx, 1);
    // Index 1 is the foreground, which a direct-colour screen shows as packed 4095.
    EXPECT_EQ(scurcolorJx, 4095);
}

TEST_F(Device, SizesReplaceTheTableOnlyInPairs) {
    recorderinstall(19);
    DINI("MACD", nullptr, nullptr, 10, 0, 800, 600);
    EXPECT_EQ(distblJx.xpixels, 800);
    EXPECT_NEAR(distblJx.xinches, 8.888889, 1e-12);  // one inch size alone is ignored
    // The 800 pixels count because 600 came with them, and they are divided by the table's inches:
    // 800 / 8.888889 = 90.
    EXPECT_NEAR(distblJx.xppi, 90, 1e-4);
}

// The PostScript and LJ2L rows have a white background and black foreground, the reverse of the
// screen; white is 15 on LJ2L, with its smaller packed range.
TEST_F(Device, FamiliesFillTheirSlotsAndColours) {
    struct {
        const char *name;
        int16_t id;
        bool fill, finish, flush;
        int32_t bg, fg;
        const char *file;
    } cases[] = {
        {"MACD", 19, false, true, true, 0, 4095, "trazio.lj"},
        {"PSL", 9, true, false, true, 4095, 0, "trazio.ps"},
        {"PSH", 10, true, false, true, 4095, 0, "trazio.ps"},
        {"LJ2L", 12, false, false, false, 15, 0, "trazio.lj"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        recorderinstall(c.id);
        EXPECT_EQ(DINI(c.name, nullptr, nullptr, 0, 0, 0, 0), 1);
        EXPECT_EQ(gsfillJx != nullptr, c.fill);
        EXPECT_EQ(gsfinish != nullptr, c.finish);
        EXPECT_EQ(gsflushJx != nullptr, c.flush);
        EXPECT_NE(gsdrawJx, nullptr);
        EXPECT_EQ(backgrdrgb, c.bg);
        EXPECT_EQ(foregrdrgb, c.fg);
        EXPECT_EQ(outputfileJx, c.file);
        // Each row must start with no device open.
        DFINISH(0);
    }
}

TEST_F(Device, TheCurrentNameChangesNothing) {
    recorderinstall(9);
    DINI("PSL", nullptr, "first.ps", 0, 0, 0, 0);
    recorderclear();
    // Reselecting the open device reports success but ignores the new file name and never calls
    // the driver.
    EXPECT_EQ(DINI("PSL", nullptr, "second.ps", 0, 0, 0, 0), 1);
    EXPECT_EQ(outputfileJx, "first.ps");
    EXPECT_EQ(recorded(), "");
}

TEST_F(Device, OutputFileNamesOfAnyLength) {
    recorderinstall(9);
    std::string longname(300, 'p');
    longname += ".ps";
    DINI("PSL", nullptr, longname.c_str(), 0, 0, 0, 0);
    EXPECT_EQ(outputfileJx, longname);
}

TEST_F(Device, UnknownNamesAreFatal) {
    // Names match exactly, case included, so "macd" does not find MACD.
    for (const char *name : {"PSCL", "macd", "", "END"}) {
        SCOPED_TRACE(name);
        try {
            DINI(name, nullptr, nullptr, 0, 0, 0, 0);
            FAIL();
        } catch (const liberror &e) {
            EXPECT_EQ(e.message, "DINI: Not a valid display");
        }
    }
    EXPECT_THROW(DINI(nullptr, nullptr, nullptr, 0, 0, 0, 0), liberror);
    EXPECT_EQ(disidJx, -1);
}

TEST_F(Device, FailingInitialisationReturnsZero) {
    recorderinstall(9);
    recinitresult = 0;
    EXPECT_EQ(DINI("PSL", nullptr, nullptr, 0, 0, 0, 0), 0);
    // Put back at once, since the recorder's result is a global that later selections would also
    // see.
    recinitresult = 1;
    EXPECT_EQ(disidJx, 9);  // the new id stays current
}

TEST_F(Device, DeviceWithoutDriverDrawsNothing) {
    recorderremove(4);
    int16_t maxc = 0;
    EXPECT_EQ(DINI("VGAC", &maxc, nullptr, 0, 0, 0, 0), 1);
    EXPECT_EQ(maxc, 63);
    // With no draw function installed, the drawing calls below must still run through without
    // calling it.
    EXPECT_EQ(gsdrawJx, nullptr);
    patch *s = DSCREENPATCH(0, 0, 0, 0);
    DGET(s, 1);
    DWINDR(0, 1, 0, 1);
    DMOVE(0, 0);
    DDRAW(1, 1);
    EXPECT_EQ(recorded(), "");
    // A table entry of zeros keeps its resolution rather than dividing by it.
    DFINISH(0);
    EXPECT_EQ(DINI("PSD", nullptr, nullptr, 0, 0, 0, 0), 1);
    EXPECT_EQ(distblJx.xppi, 0);
}

TEST_F(Device, FinishClosesAndForgetsTheDevice) {
    patch *s = trazotest::openrecorded("MACD");
    DPATCH(nullptr, 0, 0, 10, 10, 1, nullptr);
    DPUSHV();
    DPUSHT();
    DPUSHCOLOR();
    EXPECT_NE(s, nullptr);
    DFINISH(0);
    // The finish clears the screen to the background, defines the foreground again (4095 unpacks
    // to 15 15 15) and changes mode before the driver's own finish runs.
    EXPECT_EQ(recorded(), "defcolor 0 0 0 0\nconstfill 0 0 640 480 0\ndefcolor 4095 15 15 15\nmode 19 -3\nfinish 0\n");
    EXPECT_EQ(disidJx, -1);
    EXPECT_EQ(DENQD(nullptr), nullptr);
    EXPECT_EQ(DENQD("MACD"), &tdt[19]);
    EXPECT_EQ(DENQD("MACD")->depth, 12);  // as the driver left it
    EXPECT_EQ(rootpatchlistJx, nullptr);
    EXPECT_EQ(screenpatchJx, nullptr);
    EXPECT_EQ(vstacktopJx, nullptr);
    // Nothing more to do a second time.
    recorderclear();
    DFINISH(0);
    EXPECT_EQ(recorded(), "");
}

// Devices from id 8 on close their display at the finish only with flag 0;
// the screen device's finish then disposes of its window itself.
TEST_F(Device, DisplaysFromId8OnCloseOnlyWithFlagZero) {
    trazotest::openrecorded("MACD");
    DFINISH(1);
    EXPECT_EQ(recorded(), "finish 1\n");
    trazotest::openrecorded("PSL");
    DFINISH(1);
    // PSL has no finish function, so with flag 1 nothing at all reaches the driver.
    EXPECT_EQ(recorded(), "");
    trazotest::openrecorded("PSL");
    DFINISH(0);
    EXPECT_EQ(recorded(), "defcolor 4095 15 15 15\nconstfill 0 0 3133 2383 4095\ndefcolor 0 0 0 0\nmode 9 -3\n");
}

TEST_F(Device, EnquiryOfNamesAndOfTheCurrentDevice) {
    EXPECT_EQ(DENQD("PSL"), &tdt[9]);
    EXPECT_EQ(DENQD("nonsense"), nullptr);
    recorderinstall(12);
    DINI("LJ2L", nullptr, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(DENQD(nullptr), &tdt[12]);
    // An unknown name falls back to the current device; it gave null above because none was open.
    EXPECT_EQ(DENQD("nonsense"), &tdt[12]);
    // The graph code writes the screen's resolution through the entry.
    DENQD("MACD")->xppi = 100;
    EXPECT_EQ(tdt[19].xppi, 100);
}

TEST_F(Device, SelectionWithoutOpenDeviceResetsTheState) {
    trazotest::openrecorded("MACD");
    DWINDR(0, 10, 0, 10);
    DXPROJECT(0);
    DLINETYPE(0, 0.1, 0, 0, 0, 0, 0);
    DFINISH(0);
    trazotest::openrecorded("MACD");
    // The window's upper x limit was set to 10 before the finish; 1 shows that the default is
    // back.
    EXPECT_EQ(wwindowJx[1], 1);
    EXPECT_EQ(pyrclipswJx, 1);
    EXPECT_TRUE(perdivzswJx);
    EXPECT_EQ(linetypeswJx, 0);
    EXPECT_EQ(transformswJx, -1);
}

TEST_F(Device, StateLeftWithoutADeviceIsFreedBySelection) {
    DPATCH(nullptr, 0, 0, 10, 10, 8, nullptr);
    DPUSHT();
    DPUSHCOLOR();
    trazotest::openrecorded("MACD");
    // The screen patch is alone in the list, so the patch made before selection has gone.
    EXPECT_EQ(rootpatchlistJx, screenpatchJx);
    EXPECT_EQ(tstacktopJx, nullptr);
    EXPECT_EQ(colorstackJx.top, nullptr);
}

TEST_F(Device, ChangingDeviceKeepsTheDrawingState) {
    trazotest::openrecorded("MACD");
    DWINDR(0, 10, 0, 10);
    recorderinstall(9);
    EXPECT_EQ(DINI("PSL", nullptr, nullptr, 0, 0, 0, 0), 1);
    // No DFINISH came between, so the window survives, while the screen patch belonged to the old
    // device and is dropped.
    EXPECT_EQ(wwindowJx[1], 10);
    EXPECT_EQ(screenpatchJx, nullptr);
}

}  // namespace
