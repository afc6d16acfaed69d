// Pixel type and line type with their stacks.
#include <gtest/gtest.h>

#include "fixture.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"

using namespace trazio;

namespace {

// Checks that setting, pushing, popping and flushing the pixel type and the line type keep the
// library's globals and the device in step. Each test starts with a recorder opened, so the
// commands that reach the device can be read back as text and compared with the globals. The two
// stacks differ: a popped pixel type is sent to the device again, while a popped line type brings
// back its values but not its switch.
class Attributes : public trazotest::Trazio {
protected:
    void SetUp() override {
        Trazio::SetUp();
        trazotest::openrecorded("MACD");
    }
};

TEST_F(Attributes, PixelOperationIsMirrored) {
    // Operations 1 and 3 change places on the way to the device, 0 and 2 stay; pixelopJx holds the
    // mapped number.
    const int16_t device[4] = {0, 3, 2, 1};
    for (int16_t op = 0; op < 4; ++op) {
        recorderclear();
        DPIXELTYPE(0, op);
        EXPECT_EQ(pixelopJx, device[op]);
        EXPECT_EQ(recorded(), "pixelop " + std::to_string(device[op]) + "\n");
    }
    int16_t out[2];
    DPIXELTYPE(0, 1);
    DENQPL(out);
    EXPECT_EQ(out[0], 0);
    // The enquiry gives the mapped operation, 3, not the 1 that was set.
    EXPECT_EQ(out[1], 3);
    // Not displaying: stored, not sent.
    DGET(nullptr, -1);
    recorderclear();
    DPIXELTYPE(4, 2);
    EXPECT_EQ(recorded(), "");
    EXPECT_EQ(pixelopJx, 2);
}

TEST_F(Attributes, PixelTypeStack) {
    DPIXELTYPE(5, 1);
    DPUSHPL();
    DPIXELTYPE(0, 0);
    recorderclear();
    DPOPPL();
    EXPECT_EQ(recorded(), "pixelop 3\n");  // the stored operation, not mapped again
    EXPECT_EQ(pixform, 5);
    // Types 0 to 10 go on the stack and must come off in reverse, 10 first.
    for (int16_t i = 0; i < 11; ++i) {
        DPIXELTYPE(i, int16_t(i % 4));
        DPUSHPL();
    }
    EXPECT_NE(ptstackJx.base, nullptr);
    for (int16_t i = 10; i >= 0; --i) {
        DPOPPL();
        EXPECT_EQ(pixform, i);
    }
    EXPECT_EQ(ptstackJx.top, nullptr);
    DPOPPL();  // a twelfth pop does nothing
    EXPECT_EQ(pixform, 0);
    DPIXELTYPE(3, 3);
    DPUSHPL();
    DFLUSHPL();
    EXPECT_EQ(pixform, 0);
    EXPECT_EQ(pixelopJx, 0);
    EXPECT_EQ(ptstackJx.base, nullptr);
}

TEST_F(Attributes, LineTypeSwitch) {
    // Nonzero first and third values alone leave the switch off, and all seven read back as zero;
    // a nonzero second or sixth value turns it on.
    DLINETYPE(0.02, 0, 0.02, 0, 0, 0, 0);
    EXPECT_EQ(linetypeswJx, 0);
    double out[7];
    DENQLT(out);
    for (double v : out) EXPECT_EQ(v, 0);
    DLINETYPE(0, 0.005, 0, 0, 0, 0, 0);
    EXPECT_EQ(linetypeswJx, 1);
    DENQLT(out);
    EXPECT_EQ(out[1], 0.005);
    DLINETYPE(0, 0, 0, 0, 0, 0.01, -1);
    EXPECT_EQ(linetypeswJx, 1);
}

TEST_F(Attributes, LineTypeStackRestoresValuesOnly) {
    DLINETYPE(0, 0, 0, 0, 0, 0, 0);
    DPUSHLT();  // plain
    DLINETYPE(0.1, 0.05, 0.1, 0, 0, 0, 0);
    DPOPLT();
    EXPECT_EQ(linetypeswJx, 1);  // as the last DLINETYPE left it
    for (double v : userltJx) EXPECT_EQ(v, 0);
    DPOPLT();  // empty: nothing
    DPUSHLT();
    // The flush also clears the switch, which the pops had left at 1.
    DFLUSHLT();
    EXPECT_EQ(ltstacktopJx, nullptr);
    EXPECT_EQ(linetypeswJx, 0);
}

}  // namespace
