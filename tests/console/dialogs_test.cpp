// The dialogs as a window of the window system, under Xvfb with keys and
// clicks sent through XTest (the terminal dialogs are tested end to end in
// tests/e2e/console).
#include "console/dialogs.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <thread>

#include "trazio/devices/platform.h"
#include "xtest.h"
#include "xvfb.h"

using namespace tavo;

namespace {

StringArray *column(std::initializer_list<const char *> cells) {
    StringArray *a = StringArrayAlloc(static_cast<uint32_t>(cells.size()), 1);
    uint32_t i = 1;
    for (const char *c : cells) StringArrayStrPut(a, i++, 1, c);
    return a;
}

// Sends input to the dialog from a second connection once its window is on
// the screen, as the user would; the dialog runs in the test's thread.
class Sender {
  public:
    explicit Sender(std::function<void(Display *, Window)> input) : worker([this, input] { run(input); }) {}
    ~Sender() { worker.join(); }

  private:
    std::thread worker;
    void run(const std::function<void(Display *, Window)> &input) {
        Display *d = XOpenDisplay(nullptr);
        if (!d) return;
        Window panel = 0;
        for (int i = 0; i < 500 && !panel; i++) {
            Window root = DefaultRootWindow(d), parent, *kids = nullptr;
            unsigned n = 0;
            XQueryTree(d, root, &root, &parent, &kids, &n);
            for (unsigned k = 0; k < n; k++) {
                XWindowAttributes a;
                if (XGetWindowAttributes(d, kids[k], &a) && a.map_state == IsViewable) panel = kids[k];
            }
            if (kids) XFree(kids);
            if (!panel) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (panel) input(d, panel);
        XCloseDisplay(d);
    }
};

void key(Display *d, KeySym k) {
    tavotest::xtestkey(d, k, true);
    tavotest::xtestkey(d, k, false);
    XSync(d, False);
}

// A click at a point of the window, from its top left.
void click(Display *d, Window w, int x, int y) {
    int rx, ry;
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &rx, &ry, &child);
    tavotest::xtestmotion(d, rx, ry);
    tavotest::xtestbutton(d, 1, true);
    tavotest::xtestbutton(d, 1, false);
    XSync(d, False);
}

class DialogWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!tavotest::startxvfb(&why)) GTEST_SKIP() << why;
        Display *d = XOpenDisplay(nullptr);
        bool xtest = tavotest::havextest(d, &why);
        if (d) XCloseDisplay(d);
        if (!xtest) GTEST_SKIP() << why;
        unsetenv("TAVO_GRAPHICS");
        ASSERT_EQ(trazio::pfopen(), trazio::PFX11);
    }
    void TearDown() override {
        trazio::pfclose();
        tavotest::stopxvfb();
    }
};

}  // namespace

TEST_F(DialogWindow, MenuChoiceByKeysAndByClicks) {
    StringArray *titles = column({"Which fit?"}), *choices = column({"linear", "quadratic", "cubic"});
    {
        // down from the default, then Return
        Sender s([](Display *d, Window) {
            key(d, XK_Down);
            key(d, XK_Return);
        });
        EXPECT_EQ(MenuChoiceWindow(titles, choices, 2), 3);
    }
    {
        // Escape goes back to the default; Page Up to the first
        Sender s([](Display *d, Window) {
            key(d, XK_Page_Down);
            key(d, XK_Escape);
            key(d, XK_Return);
        });
        EXPECT_EQ(MenuChoiceWindow(titles, choices, 2), 2);
    }
    {
        // a click on the first choice, then on "Continue" (the row after the last)
        Sender s([](Display *d, Window w) {
            click(d, w, 65, 20 + 30 * 1 + 10);
            XWindowAttributes a;
            XGetWindowAttributes(d, w, &a);
            click(d, w, a.width / 2, 20 + 30 * 4 + 10);
        });
        EXPECT_EQ(MenuChoiceWindow(titles, choices, 3), 1);
    }
    EXPECT_FALSE(trazio::pfpanelisopen());
    StringArrayFree(titles);
    StringArrayFree(choices);
}

TEST_F(DialogWindow, GetStringsEditsItsFields) {
    StringArray *prompts = column({"model", "data"}), *initials = column({"exp", "fit.dat"});
    const int16_t widths[] = {10, 10};
    StringArray *result = nullptr;
    {
        // the start field outside the fields is the last one, its text
        // selected: typing replaces it; a field reached by Up is selected
        // too, and Backspace erases its whole text; Escape brings a field's
        // text back
        Sender s([](Display *d, Window) {
            key(d, XK_x);
            key(d, XK_Up);
            key(d, XK_BackSpace);
            key(d, XK_2);
            key(d, XK_Down);
            key(d, XK_Escape);
            key(d, XK_Return);
        });
        EXPECT_EQ(GetStringsWindow("Fit", prompts, initials, 9, widths, &result, 1), nullptr);
    }
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(StringArrayGet(result, 1, 1), "2");
    EXPECT_STREQ(StringArrayGet(result, 2, 1), "fit.dat");
    StringArrayFree(result);
    result = nullptr;
    {
        // typed text goes on after the first key, and a field reached by
        // Down is selected: "Bob" and "Oslo" with xy, Down, rome give "xy"
        // and "rome" (they gave "Bobxy" and "Oslorome")
        StringArray *names = column({"Bob", "Oslo"});
        Sender s([](Display *d, Window) {
            key(d, XK_x);
            key(d, XK_y);
            key(d, XK_Down);
            for (KeySym k : {XK_r, XK_o, XK_m, XK_e}) key(d, k);
            key(d, XK_Return);
        });
        EXPECT_EQ(GetStringsWindow("Who", prompts, names, 1, widths, &result, 1), nullptr);
        StringArrayFree(names);
    }
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(StringArrayGet(result, 1, 1), "xy");
    EXPECT_STREQ(StringArrayGet(result, 2, 1), "rome");
    StringArrayFree(result);
    StringArrayFree(prompts);
    StringArrayFree(initials);
}

// A row count is checked before it is narrowed: 65,540 rows are refused as
// too many, not taken for 4.
TEST(Dialogs, RowCountsBeyondSixteenBitsAreRefused) {
    StringArray *many = StringArrayAlloc(65540, 1);
    StringArray *result = nullptr;
    EXPECT_EQ(MenuChoiceWindow(nullptr, many, 1), 0);
    EXPECT_STREQ(GetStringsWindow("T", many, many, 1, nullptr, &result, 1), "GetStringsWindow: > 15 text fields.");
    EXPECT_EQ(result, nullptr);
    StringArrayFree(many);
}
