// The PostScript driver: the EPS file's header, body and trailer, its
// failures, and the file as Ghostscript sees it (renders, bounding box, a
// fixed drawing against a golden image).
#include "trazio/devices/psdriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "devfixture.h"
#include "trazio/core/color.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/polygon.h"
#include "trazio/core/primitives.h"
#include "trazio/core/text.h"
#include "trazio/core/view.h"
#include "trazio/devices/jxpath.h"
#include "trazio/raster/patch.h"

using namespace trazio;
using devtest::contents;
using devtest::libraryerror;

namespace {

std::string datadir() { return std::string(TRAZIO_DEVTESTDATA); }
// Only the variable's presence counts: an empty value switches updating on as well.
bool updating() { return std::getenv("TAVO_UPDATE_GOLDEN") != nullptr; }

// Runs Ghostscript on the file; its messages when it fails.
std::string ghostscript(const std::string &args, int *status) {
    // `-dBATCH` and `-dNOPAUSE` make Ghostscript exit at the end instead of waiting at a prompt.
    // The redirection matters for more than errors: the bbox device reports its boxes on standard
    // error, and the golden image test reads them from the returned text.
    return devtest::shell("gs -q -dSAFER -dBATCH -dNOPAUSE " + args + " 2>&1", status);
}

// Fixture whose tests name their output through plot(), which also queues it for a Ghostscript run
// in TearDown. A file made by any other route gets no such check.
class PostScript : public devtest::devicecase {
  protected:
    std::vector<std::string> files;  // the files this test wrote
    void SetUp() override {
        devicecase::SetUp();
        devtest::setup();
    }
    // Every file written renders in Ghostscript without an error.
    void TearDown() override {
        // The display is finished first so that a file still open is complete before Ghostscript
        // reads it. A library error here is swallowed so that the rendering check and the base
        // class's TearDown still run.
        try {
            DFINISH(0);
        } catch (const libraryerror &) {
        }
        rendered();
        devicecase::TearDown();
    }
    // Without Ghostscript this prints a note and returns, so the tests still pass on their text
    // checks alone.
    void rendered() {
        if (!devtest::have("gs")) {
            std::printf("note: Ghostscript is not installed; the EPS files are not rendered\n");
            return;
        }
        for (const std::string &f : files) {
            if (!std::filesystem::exists(f)) continue;
            int st;
            std::string out = ghostscript("-sDEVICE=bbox " + f, &st);
            EXPECT_EQ(st, 0) << f << ": " << out;
            // The output is searched as well as the exit status, so an error that is only reported
            // in the messages also fails the test.
            EXPECT_EQ(out.find("Error"), std::string::npos) << f << ": " << out;
        }
    }
    // The path is queued before the device opens, so the list may name a file that never came to
    // exist; rendered() passes over those. A failed open is recorded but does not stop the caller.
    std::string plot(const char *device, const std::string &name) {
        std::string path = devtest::scratch(name);
        files.push_back(path);
        EXPECT_NE(devtest::opendevice(device, path), nullptr);
        return path;
    }
};

// The box a comment line gives: "%%BoundingBox: a b c d" after position from.
bool boxof(const std::string &text, size_t from, double box[4]) {
    size_t at = text.find("%%BoundingBox: ", from);
    if (at == std::string::npos) return false;
    // In the format, `%%%%` matches the two literal percent signs. All four numbers must convert,
    // so a header saying `(atend)` gives false. A start position of npos, from a failed search for
    // the trailer, also finds nothing and gives false.
    return std::sscanf(text.c_str() + at, "%%%%BoundingBox: %lf %lf %lf %lf", &box[0], &box[1], &box[2], &box[3]) == 4;
}

}  // namespace

TEST_F(PostScript, ALandscapePageHasItsBoxInTheHeaderOthersInTheTrailer) {
    struct boxcase {
        const char *device, *header;
        bool trailerbox;
    } cases[] = {
        {"PSL", "%%BoundingBox: 19 19 593 773\n", false},
        {"PSP", "%%BoundingBox: (atend)\n", true},
        {"PSH", "%%BoundingBox: (atend)\n", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        std::string path = plot(c.device, std::string(c.device) + ".ps");
        gsdotJx(300, 400, 0);
        DFINISH(0);
        std::string eps = contents(path);
        // rfind with position 0 can match only at the very start, so this checks a prefix: these
        // three lines must open the file in this order.
        EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Quillmere Software, Inc.\n%%Title: " + path + "\n", 0),
                  0u);
        EXPECT_NE(eps.find(c.header), std::string::npos);
        size_t trailer = eps.find("%%Trailer\n");
        ASSERT_NE(trailer, std::string::npos);
        EXPECT_EQ(eps.find("%%BoundingBox", trailer) != std::string::npos, c.trailerbox);
        // The subtraction cannot wrap, since the trailer found above already guarantees more than
        // six characters.
        EXPECT_EQ(eps.substr(eps.size() - 6), "%%EOF\n");
        EXPECT_EQ(eps.find("90 rotate\n") != std::string::npos, std::string(c.device) == "PSL");
    }
}

TEST_F(PostScript, TheTrailerBoxFollowsWhatWasDrawn) {
    std::string path = plot("PSP", "dot.ps");
    // A single dot makes a box without extent: both corners are the same point, and device
    // position (0, 0) comes out as 20 20 in the file's units.
    gsdotJx(0, 0, 0);
    DFINISH(0);
    std::string eps = contents(path);
    double box[4];
    ASSERT_TRUE(boxof(eps, eps.find("%%Trailer"), box));
    EXPECT_EQ(box[0], 20);
    EXPECT_EQ(box[1], 20);
    EXPECT_EQ(box[2], 20);
    EXPECT_EQ(box[3], 20);
    // nothing drawn: a defined empty box, not a conversion of 1e30
    path = plot("PSP", "empty.ps");
    DFINISH(0);
    eps = contents(path);
    EXPECT_NE(eps.find("%%Trailer\n%%BoundingBox: 0 0 0 0\n%%EOF\n"), std::string::npos);
}

TEST_F(PostScript, WhiteRectanglesAreTheBarePaper) {
    std::string path = plot("PSL", "erase.ps");
    gsconstfillJx(0, 0, 3133, 2383, 0xFFF);  // the page erased white
    gsconstfillJx(10, 10, 100, 100, 0xFFF);
    gsconstfillJx(0, 0, 3133, 2383, 0x888);  // the same page in grey
    DFINISH(0);
    std::string eps = contents(path);
    // Equal first and last positions mean at most one rectangle, and would also hold for none. The
    // next check supplies the one that must be there, the grey fill: 0x888 has 8 of 15 in each
    // channel, which is 0.533333.
    EXPECT_EQ(eps.find(" R\n"), eps.rfind(" R\n"));
    EXPECT_NE(eps.find("0.533333 0.533333 0.533333 RGB\n0 0 3133 2383 R\n"), std::string::npos);
}

TEST_F(PostScript, LineWidthsTextAndSpecialsAreRecorded) {
    std::string path = plot("PSL", "text.ps");
    sPSLINEWIDTH(1);
    pfontJx = -2;
    // Parentheses delimit strings in PostScript, so those in the text must reach the file with a
    // backslash before each.
    gstextJx("(x)", 100, 200, 0, -1, 0);
    sPS("% a comment\n");
    DFINISH(0);
    std::string eps = contents(path);
    EXPECT_NE(eps.find("4.16667 setlinewidth\n"), std::string::npos);
    EXPECT_NE(eps.find("HV 100 200 moveto (\\(x\\)) show\n"), std::string::npos);
    EXPECT_NE(eps.find("% a comment\n"), std::string::npos);
}

TEST_F(PostScript, OpeningTwiceWritesOneHeader) {
    std::string path = plot("PSP", "twice.ps");
    gsmodeJx(8, 1);
    gsmodeJx(8, 2);
    DFINISH(0);
    std::string eps = contents(path);
    // First and last occurrence coincide, so the second mode call added no further setup section.
    EXPECT_EQ(eps.find("%%BeginSetup"), eps.rfind("%%BeginSetup"));
}

TEST_F(PostScript, ReadingPixelsBackIsALibraryError) {
    plot("PSP", "read.ps");
    uint8_t buf[16];
    try {
        gsreadpatchJx(buf, 0, 0, 2, 2, 12);
        FAIL() << "no error";
    } catch (const libraryerror &e) {
        EXPECT_EQ(e.message, "%psreadpatch: should not be called (not implemented)!\n");
    }
}

TEST_F(PostScript, LargePolygonsAndImagesAreNotLost) {
    std::string path = plot("PSP", "large.ps");
    std::vector<double> pts = {0, 0};  // the header the fill slot skips
    // The x values run from 100 to 499 while y alternates between 100 and 300. The last point, i =
    // 399, is odd and gives (499, 300), so finding it right before the close and fill shows that
    // the path was kept to its end.
    for (int i = 0; i < 400; i++) pts.push_back(100 + i), pts.push_back(i % 2 ? 300 : 100);
    gsfillJx(pts.data(), 400, 0, 0, 0, nullptr);
    // 60 by 40 samples of 12 bits take 3,600 bytes. In the file they become three channels of 4
    // bits, hence `60 40 4` in the image's header, and each byte prints as the hex digits 5a.
    std::vector<uint8_t> image(60 * 40 * 12 / 8, 0x5A);
    gswritepatchJx(50, 50, 60, 40, 60, 40, image.data(), 12, -1, 0);
    DFINISH(0);
    std::string eps = contents(path);
    EXPECT_NE(eps.find("499 300 L C\nF\n"), std::string::npos);
    EXPECT_NE(eps.find("60 40 4\n[ 60 0 0 40 0 0 ]\n"), std::string::npos);
    EXPECT_EQ(eps.find("5a5a5a\n") != std::string::npos, true);
}

// A device-font text longer than the path buffer holds is printed straight
// into the file, in its place among the drawing, and nothing reaches
// standard error.
TEST_F(PostScript, LongTextsAreNotLost) {
    std::string path = plot("PSP", "longtext.ps");
    std::string text(3000, 'a');
    // The parenthesis in the middle shows that escaping also works on the long route: 1,500
    // letters, the escaped character, then 1,499 letters.
    text[1500] = '(';
    pfontJx = -2;
    testing::internal::CaptureStderr();
    gsdrawJx(0, 0, 10, 10);
    gstextJx(text.c_str(), 100, 200, 0, -1, 0);
    gsdrawJx(20, 20, 30, 30);
    DFINISH(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::string eps = contents(path);
    std::string shown = "HV 100 200 moveto (" + text.substr(0, 1500) + "\\(" + text.substr(1501) + ") show\n";
    size_t at = eps.find(shown);
    ASSERT_NE(at, std::string::npos);
    // The line drawn before the text must already be in the file when the text is printed, or the
    // drawing order, and with it what covers what, would change.
    EXPECT_LT(eps.find("10 10 L"), at);
    EXPECT_GT(eps.find("30 30 L"), at);
}

TEST_F(PostScript, AFailedWriteIsALibraryErrorAndLeavesNoFile) {
    // The path comes straight from scratch(), not plot(), so TearDown does not try to render it.
    // The end of the message is the system's own text for a file over the size limit.
    devtest::expectfailedwrite("PSP", devtest::scratch("full.ps"), 3000,
                               "ERROR writing into PostScript file: File too large\n");
}

// ---- Ghostscript ----

TEST_F(PostScript, GhostscriptRendersTheFixedDrawingAsTheGoldenImage) {
    if (!devtest::have("gs")) GTEST_SKIP() << "Ghostscript is not installed: EPS files are not rendered here";
    for (const char *device : {"PSP", "PSL"}) {
        SCOPED_TRACE(device);
        std::string path = plot(device, std::string("fixed-") + device + ".eps");
        devtest::fixeddrawing(screenpatchJx);
        DFINISH(0);
        std::string eps = contents(path);
        // renders without error, within the box the file declares
        int st;
        std::string out = ghostscript("-sDEVICE=bbox " + path, &st);
        ASSERT_EQ(st, 0) << out;
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        double drawn[4], declared[4];
        ASSERT_TRUE(boxof(out, 0, drawn)) << out;
        // PSL declares its box in the header, so the search starts at 0. For PSP that would meet
        // `(atend)` first and fail, so it starts at the trailer.
        ASSERT_TRUE(boxof(eps, std::string(device) == "PSL" ? 0 : eps.find("%%Trailer"), declared));
        // Index i is the lower left corner's x or y and i + 2 the upper right's. The drawn box may
        // pass the declared one by one point, as Ghostscript reports whole points.
        for (int i = 0; i < 2; i++) {
            EXPECT_GE(drawn[i], declared[i] - 1) << i;
            EXPECT_LE(drawn[i + 2], declared[i + 2] + 1) << i;
        }
        if (std::string(device) == "PSP") {
            // the trailer's box is the drawing's, to a point
            for (int i = 0; i < 4; i++) EXPECT_NEAR(drawn[i], declared[i], 1.5) << i;
        }
        // the picture, at 18 dots per inch, against the golden image
        std::string pgm = devtest::scratch(std::string(device) + ".pgm");
        out = ghostscript("-sDEVICE=pgmraw -r18 -sOutputFile=" + pgm + " " + path, &st);
        ASSERT_EQ(st, 0) << out;
        devtest::greyimage got, want;
        ASSERT_TRUE(devtest::readpgm(pgm, &got));
        std::string golden = datadir() + "fixed-" + device + ".pgm";
        // When updating, the golden image is replaced by this run's picture and then read back, so
        // the comparison agrees by construction; the ink count below still rejects a blank
        // picture.
        if (updating()) devtest::writepgm(golden, got);
        ASSERT_TRUE(devtest::readpgm(golden, &want)) << golden;
        // Sizes must agree before the loop, which indexes both images by the position in the
        // first.
        ASSERT_EQ(got.w, want.w);
        ASSERT_EQ(got.h, want.h);
        int differ = 0, inked = 0;
        for (size_t i = 0; i < got.px.size(); i++) {
            // Small shifts in grey, as from edge smoothing, are tolerated: 100 against 148 passes,
            // 100 against 149 counts as differing.
            differ += std::abs(got.px[i] - want.px[i]) > 48;
            inked += want.px[i] < 200;
        }
        // Without this, a blank rendering would match a blank golden image and pass.
        EXPECT_GT(inked, 500);  // the golden image shows the drawing
        EXPECT_LE(differ, 20) << "pixels differing from " << golden;
    }
}
