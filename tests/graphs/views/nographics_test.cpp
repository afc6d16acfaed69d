// Without graphics: the first VIEW or graph statement says so (at the
// terminal an error, in a do-file a question), later ones draw and say
// nothing; curve statements make no curves.
#include <gtest/gtest.h>

#include <string>

#include "core/output.h"
#include "core/symtab.h"
#include "graphs/views/graphs.h"
#include "lang/instream.h"
#include "testenv.h"

using namespace tavo;

namespace {

class NoGraphics : public ::testing::Test {
  protected:
    void SetUp() override {
        tavotest::workspace();
        viewsw = 0;
        nographics = 1;
    }
    void TearDown() override { nographics = 0; }
};

TEST_F(NoGraphics, AtTheTerminalOnce) {
    ASSERT_EQ(cinstream, nullptr);
    testing::internal::CaptureStdout();
    bool abandoned = false;
    try {
        view(0);
    } catch (const abandonstmt &) {
        abandoned = true;
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(abandoned);
    EXPECT_NE(out.find("##Error: Graphics not available."), std::string::npos) << out;
    testing::internal::CaptureStdout();
    view(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The answer is a key typed once the question is asked.
TEST_F(NoGraphics, InADoFileTheUserChooses) {
    std::string out;
    {
        tavotest::typist keys("y");
        out = tavotest::run("VIEW\rX = 1\rX");
    }
    EXPECT_NE(out.find("##VIEW: Graphics not available. Continue do-file?"), std::string::npos) << out;
    EXPECT_NE(out.find("X = 1"), std::string::npos) << out;
    nographics = 1;
    {
        tavotest::typist keys("n");
        out = tavotest::run("VIEW\rX = 2\rX");
    }
    EXPECT_EQ(out.find("X = 2"), std::string::npos) << out;
    // curve statements make nothing
    out = tavotest::run("DRAW LIST(1, 2)\rTYPE CURVES");
    EXPECT_NE(out.find("none"), std::string::npos) << out;
}

}  // namespace
