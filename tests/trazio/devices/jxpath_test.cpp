// The PostScript path buffer: what is recorded, what is merged or dropped,
// and the PostScript text it prints.
#include "trazio/devices/jxpath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace trazio;

namespace {

// Prints the buffer into a string.
std::string printed(const JXPathBuffer &b) {
    // open_memstream allocates the text itself and settles pointer and length only at a flush or
    // close, so the stream is closed before the copy and the memory freed after it.
    char *text = nullptr;
    size_t len = 0;
    FILE *f = open_memstream(&text, &len);
    JXPathDoPrint(&b, f);
    std::fclose(f);
    std::string s(text, len);
    std::free(text);
    return s;
}

// Output gathered by the overflow handler across print-and-reset cycles.
std::string flushed;
// The reset is what makes room: the buffer calls this while a command is waiting for space.
// Appending keeps the pieces in the order they were drawn.
void gather(JXPathBuffer *b) {
    flushed += printed(*b);
    JXPathReset(b);
}

void expectbox(const JXPathBuffer &b, float x0, float y0, float x1, float y1) {
    const float *box = JXPathBBox(&b);
    EXPECT_FLOAT_EQ(box[0], x0);
    EXPECT_FLOAT_EQ(box[1], y0);
    EXPECT_FLOAT_EQ(box[2], x1);
    EXPECT_FLOAT_EQ(box[3], y1);
}

// The overflow handler and the gathered text outlive a case, so both are cleared before each one;
// a gather left installed would hide the skipping that happens without a handler.
class PathBuffer : public ::testing::Test {
  protected:
    JXPathBuffer b;
    void SetUp() override {
        JXPathSetOverflowHandler(nullptr);
        JXPathInit(&b);
        flushed.clear();
    }
};

}  // namespace

TEST_F(PathBuffer, NothingIsPrintedRightAfterInit) {
    EXPECT_EQ(printed(b), "");
    // Operation codes fill data from index 1999 downwards. The starting colour and new path take
    // 1999 and 1998, so 1997 is the next free place.
    EXPECT_EQ(b.opIdx, 1997);
    // An empty box is inside out, so the first point drawn replaces all four bounds.
    expectbox(b, 1e30f, 1e30f, -1e30f, -1e30f);
}

TEST_F(PathBuffer, LinesMergeIntoOnePathAndAColourChangeStrokesIt) {
    JXPathMoveTo(&b, 10, 20);
    JXPathLineTo(&b, 30, 40);
    JXPathLineTo(&b, 30.4f, 41.5f);
    JXPathSetColor(&b, 1, 0, 0);
    JXPathLineTo(&b, 50, 60);
    // Coordinates are rounded when printed: 30.4, 41.5 becomes 30 42. The colour change ends the
    // first path with E, and the next one starts again at the point where the first stopped.
    EXPECT_EQ(printed(b), "0 0 0 RGB\n"
                          "B 10 20 M\n30 40 L\n30 42 L\nE\n"
                          "1 0 0 RGB\n"
                          "B 30 42 M\n50 60 L\nE\n");
    expectbox(b, 10, 20, 50, 60);
}

TEST_F(PathBuffer, RepeatedAndCollapsedColoursCostNothing) {
    int op = b.opIdx;
    JXPathSetColor(&b, 0, 0, 0);  // the current colour
    EXPECT_EQ(b.opIdx, op);
    JXPathSetColor(&b, 1, 0, 0);  // overwrites the colour just recorded
    JXPathSetColor(&b, 0, 1, 0);
    JXPathSetColor(&b, 0, 0, 1);
    // The three colours share one place in the buffer, so only the last, 0 0 1, is printed.
    EXPECT_EQ(b.opIdx, op);
    JXPathMoveTo(&b, 1, 1);
    JXPathDotAt(&b);
    // a trailing colour is not printed: nothing has been drawn in it
    JXPathSetColor(&b, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(printed(b), "0 0 1 RGB\nB 1 1 M\nD\nE\n");
}

TEST_F(PathBuffer, AMoveToTheCurrentPointRecordsNothing) {
    JXPathMoveTo(&b, 5, 5);
    // Codes grow down and arguments grow up, so a command that records nothing leaves both indexes
    // alone, and a recorded move lowers opIdx by one.
    int op = b.opIdx, arg = b.argIdx;
    JXPathMoveTo(&b, 5, 5);
    EXPECT_EQ(b.opIdx, op);
    EXPECT_EQ(b.argIdx, arg);
    JXPathMoveTo(&b, 6, 5);
    EXPECT_EQ(b.opIdx, op - 1);
}

TEST_F(PathBuffer, AResetContinuesTheOpenPath) {
    JXPathMoveTo(&b, 1, 2);
    JXPathLineTo(&b, 3, 4);
    JXPathReset(&b);
    // a colour and a new path alone print nothing, and stay after a reset
    EXPECT_EQ(printed(b), "");
    EXPECT_EQ(b.opIdx, 1997);
    EXPECT_EQ(b.data[1999], JXPCOLOR);
    EXPECT_EQ(b.data[1998], JXPNEWPATH);
    // A second reset must not add another colour and new path, or repeated flushing would eat up
    // the buffer.
    JXPathReset(&b);
    EXPECT_EQ(b.opIdx, 1997);
    JXPathLineTo(&b, 7, 8);
    // The line from 1,2 to 3,4 went with the reset, but the current point 3,4 was kept and starts
    // the new path.
    EXPECT_EQ(printed(b), "0 0 0 RGB\nB 3 4 M\n7 8 L\nE\n");
}

TEST_F(PathBuffer, LinesAndDotsNeedACurrentPoint) {
    testing::internal::CaptureStderr();
    JXPathLineTo(&b, 3, 4);
    JXPathDotAt(&b);
    JXPathRectFill(&b, 0, 0, 5, 5);  // clears the current point
    // The point is missing again because of the rectangle, not because none was ever set; this
    // gives the third message.
    JXPathLineTo(&b, 3, 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "%JXPathLineTo: no current point!\n%JXPathDotAt: no current point!\n%JXPathLineTo: no current point!\n");
    EXPECT_EQ(printed(b), "0 0 0 RGB\n0 0 5 5 R\n");
}

TEST_F(PathBuffer, PolygonsPrintClosedSubpathsAndOneFill) {
    // The x of 1e300 marks the fourth entry as a separator, so seven entries make two triangles.
    // Each is closed with its own C, and a single F fills both.
    const double pts[] = {0, 0, 10, 0, 10, 10, 1e300, 0, 20, 20, 30, 20, 30.6, 30};
    JXPathFillPolygon(&b, pts, 7, nullptr);
    // The clip is given as two corners and printed as origin and size: from 1,2 to 11.4,12.6 is 10
    // wide and 11 high after rounding.
    const double clip[] = {1, 2, 11.4, 12.6};
    JXPathFillPolygon(&b, pts, 3, clip);
    EXPECT_EQ(printed(b), "0 0 0 RGB\n"
                          "B 0 0 M 10 0 L 10 10 L C\n20 20 M 30 20 L 31 30 L C\nF\n"
                          "gsave 1 2 10 11 RC B 0 0 M 10 0 L 10 10 L C\nF\ngrestore\n");
    // the separator and the clip rectangle leave the box alone
    expectbox(b, 0, 0, 30.6f, 30);
}

TEST_F(PathBuffer, PolygonsUpTo245PointsFitAndLargerAreDropped) {
    std::vector<double> pts(2 * 246, 5.0);
    EXPECT_TRUE(JXPathPolygonFits(245, false));
    EXPECT_FALSE(JXPathPolygonFits(246, false));
    // A point takes two floats, 8 bytes. The four numbers of a clip rectangle use the room of two
    // points, so the limit falls from 245 to 243.
    EXPECT_TRUE(JXPathPolygonFits(243, true));
    EXPECT_FALSE(JXPathPolygonFits(244, true));
    // The result is 0 when the command was recorded and 1 when it was skipped.
    EXPECT_EQ(JXPathFillPolygon(&b, pts.data(), 245, nullptr), 0);
    JXPathInit(&b);
    testing::internal::CaptureStderr();
    // dropped even into an empty buffer, where its bytes would fit once
    EXPECT_EQ(JXPathFillPolygon(&b, pts.data(), 246, nullptr), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "CHECK4: JXPathBuffer too small; skipping command!\n");
    EXPECT_EQ(printed(b), "");
}

// Fonts 3 and 7 both come out as CR. Parentheses and backslashes get a backslash, since PostScript
// uses them to delimit and escape its strings.
TEST_F(PathBuffer, TextPicksItsFontAndEscapesItsString) {
    struct textcase {
        int font;
        const char *text, *expect;
    } cases[] = {
        {1, "abc", "TR 100 200 moveto (abc) show\n"},
        {2, "x", "HV 100 200 moveto (x) show\n"},
        {4, "a", "SY 100 200 moveto (a) show\n"},
        {7, "a", "CR 100 200 moveto (a) show\n"},
        {3, "f(x", "CR 100 200 moveto (f\\(x) show\n"},
        {3, "a)\\b", "CR 100 200 moveto (a\\)\\\\b) show\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        JXPathInit(&b);
        JXPathMoveTo(&b, 100, 200);
        JXPathText(&b, c.font, c.text);
        EXPECT_EQ(printed(b), std::string("0 0 0 RGB\nB 100 200 M\nE\n") + c.expect);
        EXPECT_EQ(b.pathDrawing, 0);
        // 1e30 stands for no current point: a text ends the open path, and a line after it needs a
        // new move.
        EXPECT_EQ(b.curx, 1e30f);
    }
}

TEST_F(PathBuffer, TextsUpTo1963CharactersFitAndLongerArePrintedDirectly) {
    EXPECT_TRUE(JXPathTextFits(1963));
    EXPECT_FALSE(JXPathTextFits(1964));
    std::string text(1963, 'x');
    JXPathMoveTo(&b, 1, 2);
    EXPECT_EQ(JXPathText(&b, 2, text.c_str()), 0);
    JXPathInit(&b);
    char *out = nullptr;
    size_t len = 0;
    FILE *f = open_memstream(&out, &len);
    JXPathSetColor(&b, 0, 1, 0);
    JXPathMoveTo(&b, 10, 20);
    text += "y";
    // One character more than fits, so the text goes straight to the file, with the colour and the
    // position taken from the buffer. The pending move is used up by this and the buffer prints
    // nothing afterwards.
    JXPathDirectText(&b, f, 2, text.c_str());
    std::fclose(f);
    std::string s(out, len);
    std::free(out);
    EXPECT_EQ(s, "0 1 0 RGB\nHV 10 20 moveto (" + text + ") show\n");
    EXPECT_EQ(b.curx, 1e30f);
    EXPECT_EQ(b.pathDrawing, 0);
    EXPECT_EQ(printed(b), "");
}

TEST_F(PathBuffer, StringsArePaddedToWholeFloats) {
    int arg = b.argIdx;
    JXPathSpecial(&b, "12345678");
    // Eight characters and the closing zero byte are 9 bytes, padded to 12; seven and the zero are
    // exactly 8. The padding does not reach the printed text.
    EXPECT_EQ(b.argIdx - arg, 12);
    arg = b.argIdx;
    JXPathSpecial(&b, "1234567");
    EXPECT_EQ(b.argIdx - arg, 8);
    EXPECT_EQ(printed(b), "0 0 0 RGB\n123456781234567");
}

TEST_F(PathBuffer, ImagesCarryTheirBytesBottomRowFirst) {
    // 3 x 2 samples at 12 bits: 9 bytes, 4 bits per component
    const unsigned char px[9] = {0xF0, 0x00, 0x0F, 0x00, 0x00, 0xF1, 0x23, 0x45, 0x67};
    JXPathPatch(&b, 10, 20, 30, 40, 3, 2, 12, px);
    // 12 bits over three components give the 4 in "3 2 4". The matrix has a positive height, so
    // the first row of samples lies at the bottom.
    EXPECT_EQ(printed(b), "0 0 0 RGB\ngsave\n10 20 translate 30 40 scale\n3 2 4\n[ 3 0 0 2 0 0 ]\n<\n"
                          "f0000f0000f1234567>\nfalse 3\ncolorimage\ngrestore\n");
    // The patch is given by origin and size, so its far corner is 10 + 30, 20 + 40.
    expectbox(b, 10, 20, 40, 60);
}

TEST_F(PathBuffer, AFullBufferIsPrintedByTheHandlerWithoutLosingALine) {
    JXPathSetOverflowHandler(gather);
    JXPathMoveTo(&b, 0, 0);
    // Far more lines than the buffer holds, so JXPathLineTo has to call gather several times on
    // the way.
    for (int i = 1; i <= 1000; i++) JXPathLineTo(&b, static_cast<float>(i), static_cast<float>(i % 7));
    // The handler runs only on overflow; what is left after the last line has to be collected by
    // hand.
    gather(&b);
    // every line once, and each continuation starts where the path stood
    std::string expect = "0 0 0 RGB\nB 0 0 M\n";
    int lines = 0, restarts = 0;
    size_t at = 0;
    while ((at = flushed.find(" L\n", at)) != std::string::npos) lines++, at++;
    at = 0;
    while ((at = flushed.find("B ", at)) != std::string::npos) restarts++, at++;
    EXPECT_EQ(lines, 1000);
    // Each "B " opens a path, so more than one proves that the buffer really overflowed.
    EXPECT_GT(restarts, 1);
    EXPECT_EQ(flushed.rfind(expect, 0), 0u);
    // The last line ends at 1000 % 7 = 6.
    EXPECT_NE(flushed.find("1000 6 L\nE\n"), std::string::npos);
}

TEST_F(PathBuffer, WithoutAHandlerAFullBufferSkipsTheCommand) {
    testing::internal::CaptureStderr();
    JXPathMoveTo(&b, 0, 0);
    int skipped = 0;
    // A line needs 8 bytes of arguments and one for its code, so 400 of them ask for 3600 bytes,
    // more than the buffer's 2000. Each skipped line adds 1 to the count.
    for (int i = 0; i < 400; i++) skipped += JXPathLineTo(&b, 1, static_cast<float>(i));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_GT(skipped, 0);
    EXPECT_NE(err.find("CHECK4: argIdx+sizeof(float)*2>opIdx!\n"), std::string::npos);
    // Arguments and codes grow towards each other and must never overlap, even after a refused
    // command.
    EXPECT_LE(b.argIdx, b.opIdx + 1);
}

TEST_F(PathBuffer, CommandsTooLargeForTheBufferArePrintedDirectly) {
    char *text = nullptr;
    size_t len = 0;
    FILE *f = open_memstream(&text, &len);
    JXPathSetColor(&b, 1, 0, 0);
    std::vector<double> pts;
    for (int i = 0; i < 300; i++) pts.push_back(i), pts.push_back(i % 2 ? 10 : 0);
    JXPathDirectPolygon(&b, f, pts.data(), 300, nullptr);
    std::fclose(f);
    std::string s(text, len);
    std::free(text);
    EXPECT_EQ(s.rfind("1 0 0 RGB\nB 0 0 M 1 10 L ", 0), 0u);
    EXPECT_NE(s.find("299 10 L C\nF\n"), std::string::npos);
    // The box still has to cover a polygon that bypassed the buffer.
    EXPECT_EQ(JXPathBBox(&b)[2], 299);
    // the buffer holds only its colour again
    EXPECT_EQ(b.opIdx, 1998);
    EXPECT_EQ(printed(b), "");
}

// A polygon with vertices far off the page (the outline of a line 1E300
// thick, or one that is no number) prints them on a bound of 1E7 units and
// keeps the box there: their conversion to int once printed -2147483648.
TEST_F(PathBuffer, PolygonsFarOffThePageStayOnTheirBound) {
    const double pts[] = {0, 0, 1e299, -1e299, -1e40, 5, NAN, 7};  // 1E300 would separate
    JXPathFillPolygon(&b, pts, 4, nullptr);
    // Rounding adds 0.5 and truncates, so -1E7 prints as -9999999 while 1E7 stays whole. The x
    // that is no number prints as 0.
    EXPECT_EQ(printed(b), "0 0 0 RGB\nB 0 0 M 10000000 -9999999 L -9999999 5 L 0 7 L C\nF\n");
    // The box holds the bounds before rounding, hence -1e7 here and not -9999999.
    expectbox(b, -1e7f, -1e7f, 1e7f, 7);
}
