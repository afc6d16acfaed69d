// The program at a terminal: line editing keys, history and search, long
// lines, pastes, the interrupt dialogue, suspend and resume, end of input.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <string>

#include "ptyterm.h"
#include "testenv.h"

using ptytest::Session;

namespace {

const std::string CR = "\r";
std::string ctrl(char c) { return std::string(1, char(c & 0x1f)); }
const std::string ESC = "\033";

// Starts the program and waits for its first prompt.
void started(Session &s) {
    ASSERT_TRUE(s.expect("'* ' is the command prompt")) << s.output();
    ASSERT_TRUE(s.expect("* ")) << s.output();
}

// TYPE of a string literal shows the string on a line of its own: the proof
// of what line the interpreter received.
std::string typed(const std::string &text) { return "     " + text + "\r\n"; }

// Waits until the cursor's row of the screen shows text.
bool showing(Session &s, const std::string &text) {
    return s.until([&] { return s.screen().current() == text; }, 5000);
}

// Types a line up to its first scroll on a terminal of cols columns, with
// the prompt "* ": cols - 3 characters fit, the next one scrolls the line by
// a third of the width and shows "$" where text is hidden.
void scrollsonce(Session &s, const std::string &line, int cols) {
    size_t fit = size_t(cols - 3), scroll = size_t((cols + 1) / 3);
    s.type(line.substr(0, fit));
    EXPECT_TRUE(showing(s, "* " + line.substr(0, fit))) << s.screen().current();
    s.type(line.substr(fit, 1));
    EXPECT_TRUE(showing(s, "* $" + line.substr(scroll + 1, fit - scroll))) << s.screen().current();
}

TEST(Terminal, EditingKeys) {
    struct Case {
        const char *id;
        std::string keys;
        std::string shown;  // what TYPE shows
    } cases[] = {
        {"start-and-right", "TYPE \"bc\"" + ctrl('A') + ctrl('F') + ctrl('F') + ctrl('F') + ctrl('F') + ctrl('F') +
                                ctrl('F') + "a",
         "abc"},
        {"arrows", "TYPE \"ac\"" + ESC + "[D" + ESC + "[D" + "b" + ESC + "[C" + "d", "abcd"},
        {"backspace-del", "TYPE \"abxyc\"" + ctrl('B') + ctrl('B') + ctrl('H') + "\x7f", "abc"},
        {"delete-under-cursor", "TYPE \"abxc\"" + ctrl('B') + ctrl('B') + ctrl('B') + ctrl('D'), "abc"},
        {"end", "TYPE \"ab" + ctrl('A') + ctrl('E') + "c\"", "abc"},
        {"kill-to-end", "TYPE \"abc\"XYZ" + ctrl('B') + ctrl('B') + ctrl('B') + ctrl('K'), "abc"},
        {"yank", "TYPE \"" + ctrl('Y') + "\"", "XYZ"},
        {"yank-twice", "TYPE \"" + ctrl('Y') + ctrl('Y') + "\"", "XYZXYZ"},
        {"kill-line", "junk" + ctrl('U') + "TYPE \"u\"", "u"},
        {"transpose", "TYPE \"acb\"" + ctrl('B') + ctrl('B') + ctrl('T'), "abc"},
        {"word-forward", "TYPE \"a\"" + ctrl('A') + ESC + "f" + "\"b\", ", "b"},
        {"word-back", "\"world\"" + ESC + "b" + "TYPE ", "world"},
        {"overwrite", "TYPE \"xxc\"" + ctrl('B') + ctrl('B') + ctrl('B') + ctrl('B') + ctrl('O') + "ab" + ctrl('O') +
                          "!",
         "ab!c"},
        {"tab", "TYPE \"a\tb\"", "a       b"},
        {"control-l", "TYPE \"ab" + ctrl('L') + "c\"", "abc"},
        // keys sent as escape sequences, in both cursor modes
        {"home", "\"x\"" + ESC + "[H" + "TYPE ", "x"},
        {"home-application", "\"x\"" + ESC + "OH" + "TYPE ", "x"},
        {"home-vt", "\"x\"" + ESC + "[1~" + "TYPE ", "x"},
        {"home-rxvt", "\"x\"" + ESC + "[7~" + "TYPE ", "x"},
        {"end-key", "TYPE \"a" + ctrl('A') + ESC + "[F" + "b\"", "ab"},
        {"end-application", "TYPE \"a" + ctrl('A') + ESC + "OF" + "b\"", "ab"},
        {"end-vt", "TYPE \"a" + ctrl('A') + ESC + "[4~" + "b\"", "ab"},
        {"end-rxvt", "TYPE \"a" + ctrl('A') + ESC + "[8~" + "b\"", "ab"},
        {"delete", "TYPE \"abxc\"" + ctrl('B') + ctrl('B') + ctrl('B') + ESC + "[3~", "abc"},
        {"arrows-application", "TYPE \"ac\"" + ESC + "OD" + ESC + "OD" + "b" + ESC + "OC" + "d", "abcd"},
        {"arrow-with-ctrl", "TYPE \"ac\"" + ESC + "[1;5D" + ESC + "[1;5D" + "b", "abc"},
        {"insert-toggles-overwrite", "TYPE \"xxc\"" + ctrl('A') + ctrl('F') + ctrl('F') + ctrl('F') + ctrl('F') +
                                         ctrl('F') + ctrl('F') + ESC + "[2~" + "ab" + ESC + "[2~" + "!",
         "ab!c"},
        {"function-keys", "TYPE \"a" + ESC + "OP" + ESC + "[15~" + ESC + "[[A" + ESC + "[1;2Q" + "b\"", "ab"},
        {"page-keys", "TYPE \"a" + ESC + "[5~" + ESC + "[6~" + "b\"", "ab"},
        {"escape-then-a-key", "TYPE \"a" + ESC + "c\"", "ac"},
        {"escape-then-return", "TYPE \"e\"" + ESC, "e"},
    };
    Session s;
    started(s);
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        s.type(c.keys + CR);
        EXPECT_TRUE(s.expect(typed(c.shown))) << s.rest();
    }
    s.type("EXIT" + CR);
    EXPECT_EQ(s.waitexit(), 0);
    EXPECT_TRUE(s.expect("[exited 0 icanon=1 echo=1]")) << s.rest();
}

TEST(Terminal, RefusedKeysRingTheBell) {
    Session s;
    started(s);
    int before = s.screen().bells;
    // moves past either end, deletions with nothing to delete, an empty kill
    // buffer, an escape key the editor does not know (the key is then typed),
    // and Delete at the end of the line
    s.type(ctrl('B') + ctrl('F') + ctrl('H') + "x" + ctrl('D') + ctrl('A') + ctrl('H') + ctrl('E') + ctrl('K') +
           ctrl('Y') + ESC + "x" + ESC + "[3~" + ctrl('T'));
    s.type(ctrl('U') + "TYPE \"ok\"" + CR);
    ASSERT_TRUE(s.expect(typed("ok"))) << s.rest();
    EXPECT_EQ(s.screen().bells - before, 10);
}

// The keys a terminal sends as escape sequences are read whole (the cases of
// EditingKeys): each does its editing job or nothing, and none leaves
// characters in the line (F1 once typed "P", Home in the application mode
// "H"); Escape typed alone takes no key with it (it took the next).
TEST(Terminal, EscapeAloneAndKeysThatDoNothing) {
    Session s;
    started(s);
    // Escape typed alone, a while before the next keys, takes none of them
    s.type("TYPE 5" + ESC);
    s.drain(400);
    s.type("+1" + CR);
    EXPECT_TRUE(s.expect("= 6\r\n")) << s.rest();
    // the keys that do nothing ring the bell and leave the line as it was
    int before = s.screen().bells;
    s.type(ESC + "[5~" + ESC + "OQ" + "TYPE \"p\"" + CR);
    EXPECT_TRUE(s.expect(typed("p"))) << s.rest();
    EXPECT_EQ(s.screen().bells - before, 2);
}

// The line takes the terminal's width and follows it when the terminal is
// resized; it never wraps (the editor once laid every line out for 80
// columns, and Ctrl-L then drew a second copy on a narrower terminal).
TEST(Terminal, TheLineTakesTheTerminalsWidth) {
    ptytest::Options o;
    o.cols = 50;
    Session s(o);
    started(s);
    std::string digits;
    for (int i = 0; i < 10; ++i) digits += "0123456789";
    std::string line = "TYPE \"" + digits + "\"";  // 107 characters
    // 47 characters fit beside the prompt; the 48th scrolls by 17
    scrollsonce(s, line, 50);
    size_t rows = s.screen().rows.size();
    s.type(line.substr(48) + ctrl('L'));
    EXPECT_TRUE(s.until([&] { return s.screen().current().size() < 50 && s.screen().rows.size() == rows + 1; }, 5000))
        << s.output();
    // wider: the line is laid out again at once, in place, and shows whole
    ptytest::Screen wide(120);
    wide.feed(s.output());
    s.resize(120, 24);
    EXPECT_TRUE(showing(s, "* " + line)) << s.screen().current();
    EXPECT_EQ(s.screen().rows.size(), wide.rows.size());
    s.type(CR);
    EXPECT_TRUE(s.expect(typed(digits))) << s.rest();
    // narrower again, at the next line
    s.resize(40, 24);
    s.drain(200);
    s.type(line);
    EXPECT_TRUE(s.until([&] { return s.screen().current().rfind("* $", 0) == 0 && s.screen().current().size() < 40; },
                        5000))
        << s.screen().current();
    s.type(CR);
    EXPECT_TRUE(s.expect(typed(digits))) << s.rest();
}

TEST(Terminal, HistoryRecall) {
    Session s;
    started(s);
    s.type("TYPE \"one\"" + CR);
    ASSERT_TRUE(s.expect(typed("one")));
    s.type("TYPE \"two\"" + CR);
    ASSERT_TRUE(s.expect(typed("two")));
    s.type("TYPE \"two\"" + CR);  // a repeat is stored once
    ASSERT_TRUE(s.expect(typed("two")));
    s.type(ctrl('P') + ctrl('P') + CR);
    EXPECT_TRUE(s.expect(typed("one"))) << s.rest();
    s.type(ESC + "[A" + CR);  // the line just run is the newest
    EXPECT_TRUE(s.expect(typed("one"))) << s.rest();
    s.type(ctrl('P') + ctrl('P') + ESC + "[B" + CR);
    EXPECT_TRUE(s.expect(typed("one"))) << s.rest();

    // Past the oldest line: an empty line and the bell; forward again gives
    // the oldest line.
    int before = s.screen().bells;
    s.type(ctrl('P') + ctrl('P') + ctrl('P') + ctrl('P'));  // one, two, one, nothing
    s.type(ctrl('N') + CR);
    EXPECT_TRUE(s.expect(typed("one"))) << s.rest();
    EXPECT_EQ(s.screen().bells - before, 1);
}

TEST(Terminal, HistoryKeepsTheNewest99Lines) {
    Session s;
    started(s);
    std::string paste;
    for (int i = 1; i <= 101; ++i) paste += "TYPE \"h" + std::to_string(i) + "\"" + CR;
    s.type(paste);
    ASSERT_TRUE(s.expect(typed("h101"))) << s.rest();
    std::string back;
    for (int i = 0; i < 99; ++i) back += ctrl('P');
    s.type(back + CR);
    EXPECT_TRUE(s.expect(typed("h3"))) << s.rest();  // h1 and h2 have gone
    int before = s.screen().bells;
    s.type(back + ctrl('P'));  // one past the oldest: nothing there
    s.type("TYPE \"end\"" + CR);
    EXPECT_TRUE(s.expect(typed("end"))) << s.rest();
    EXPECT_EQ(s.screen().bells - before, 1);
}

TEST(Terminal, IncrementalSearch) {
    Session s;
    started(s);
    for (const char *w : {"apple", "banana", "cherry", "bandit"}) {
        s.type(std::string("TYPE \"") + w + "\"" + CR);
        ASSERT_TRUE(s.expect(typed(w)));
    }
    s.type(ctrl('R') + "ban" + CR);  // the newest line that holds the text
    EXPECT_TRUE(s.expect(typed("bandit"))) << s.rest();
    s.type(ctrl('R') + "ban" + ctrl('R') + CR);  // the next older match
    EXPECT_TRUE(s.expect(typed("banana"))) << s.rest();
    // Backspace in the search text, then the search text grows again.
    s.type(ctrl('R') + "cx" + "\x7f" + "he" + CR);
    EXPECT_TRUE(s.expect(typed("cherry"))) << s.rest();
    // The history is now apple, banana, cherry, bandit, banana, cherry. "an"
    // matches the newest banana, then bandit, then the first banana; forward
    // from there the next match is bandit.
    s.type(ctrl('R') + "an" + ctrl('R') + ctrl('R') + ctrl('S') + CR);
    EXPECT_TRUE(s.expect(typed("bandit"))) << s.rest();
    // Ending the search with Ctrl-E keeps the line for editing.
    s.type(ctrl('R') + "app" + ctrl('E') + ctrl('B') + "s" + CR);
    EXPECT_TRUE(s.expect(typed("apples"))) << s.rest();

    // A text found nowhere: an empty line under the search prompt.
    s.type(ctrl('R') + "zzz");
    EXPECT_TRUE(showing(s, "zzz?")) << s.screen().current();
    s.type(ctrl('A') + "TYPE \"after\"" + CR);
    EXPECT_TRUE(s.expect(typed("after"))) << s.rest();
}

TEST(Terminal, LongLineScrolls) {
    Session s;
    started(s);
    std::string digits;
    for (int i = 0; i < 10; ++i) digits += "0123456789";
    std::string line = "TYPE \"" + digits + "\"";  // 107 characters
    // 77 characters fit beside the prompt; the 78th scrolls by 27.
    scrollsonce(s, line, 80);
    s.type(line.substr(78));
    EXPECT_TRUE(showing(s, "* $" + line.substr(55))) << s.screen().current();
    EXPECT_EQ(s.screen().col, 2u + 107 - 54);
    s.type(ctrl('A'));  // back to the start: hidden text on the right
    EXPECT_TRUE(showing(s, "* " + line.substr(0, 76) + "$")) << s.screen().current();
    EXPECT_EQ(s.screen().col, 2u);
    s.type(CR);
    EXPECT_TRUE(s.expect(typed(digits))) << s.rest();
}

// Lines of any length are taken whole (a paste was once cut at 1023
// characters with a bell for each one refused); the display keeps its one
// scrolling row.
TEST(Terminal, PastedLongLinesRunWhole) {
    Session s;
    started(s);
    int before = s.screen().bells;
    for (size_t n : {500u, 5000u}) {
        std::string text;
        for (size_t i = 0; text.size() < n; ++i) text += std::to_string(i % 10);
        s.type("TYPE \"" + text + "\"" + CR);
        ASSERT_TRUE(s.expect(typed(text))) << n << ": " << s.rest().substr(0, 200);
    }
    // 1 + 2 + ... + 851 in 5,000 characters
    std::string sum = "TYPE 1";
    for (int k = 2; k <= 851; ++k) sum += " + " + std::to_string(k);
    ASSERT_EQ(sum.size(), 5000u);
    s.type(sum + CR);
    ASSERT_TRUE(s.expect("= 362526")) << s.rest().substr(0, 200);
    EXPECT_EQ(s.screen().bells, before);
    // the long line is in the history, whole
    s.type(ctrl('P') + CR);
    EXPECT_TRUE(s.expect("= 362526")) << s.rest().substr(0, 200);
}

TEST(Terminal, PastedLinesAllRun) {
    Session s;
    started(s);
    std::string paste;
    for (int i = 0; i < 400; ++i) paste += "TYPE \"p" + std::to_string(1000 + i) + "\"" + CR;
    ASSERT_GE(paste.size(), 5000u);
    s.type(paste);
    for (int i = 0; i < 400; ++i) ASSERT_TRUE(s.expect(typed("p" + std::to_string(1000 + i)))) << i;
}

// At a terminal MENUCHOICE asks again after a line that is no choice (in a
// run from a file it takes the default instead: e2e/console/menubatch).
TEST(Terminal, MenuChoiceAsksAgain) {
    Session s;
    started(s);
    s.type("C(1,1) = \"a\"" + CR + "C(2,1) = \"b\"" + CR + "K = MENUCHOICE(\"t\", C, 2)" + CR);
    ASSERT_TRUE(s.expect("Choice (Return for 2): ")) << s.rest();
    s.type("x" + CR);
    ASSERT_TRUE(s.expect("Type a number from 1 to 2.")) << s.rest();
    ASSERT_TRUE(s.expect("Choice (Return for 2): ")) << s.rest();
    s.type("1" + CR + "TYPE K" + CR);
    EXPECT_TRUE(s.expect("K = 1")) << s.rest();
}

// GETSTRINGS at a terminal offers each text selected: the first character
// typed replaces it, a key that moves keeps it for editing.
TEST(Terminal, GetStringsReplacesAnOfferedText) {
    Session s;
    started(s);
    s.type("P(1,1) = \"model\"" + CR + "P(2,1) = \"data\"" + CR + "I(1,1) = \"Bob\"" + CR +
           "I(2,1) = \"Oslo\"" + CR + "S = GETSTRINGS(\"Fit\", P, I)" + CR);
    ASSERT_TRUE(s.expect("model: Bob")) << s.rest();
    s.type("xy" + CR);
    ASSERT_TRUE(s.expect("data: Oslo")) << s.rest();
    s.type(ESC + "[D" + "x" + CR);  // Left, then x before the last letter
    EXPECT_TRUE(s.expect("   model = xy\r\n   data = Oslxo\r\n")) << s.rest();
}

TEST(Terminal, InterruptAnswers) {
    // quit: y ends the program in order, the terminal restored
    {
        Session s;
        started(s);
        s.type(ctrl('C'));
        ASSERT_TRUE(s.expect("Do you really want to quit TAVO?  [y:YES, *:NO]: ")) << s.rest();
        s.type("Y");
        EXPECT_EQ(s.waitexit(), 0);
        EXPECT_TRUE(s.expect("[exited 0 icanon=1 echo=1]")) << s.rest();
        std::string log = s.readfile("tavo.log");
        EXPECT_EQ(log.substr(log.size() - 16), "end of TAVO.LOG\n");
    }
    // resume: the line being edited is drawn again and editing goes on
    {
        Session s;
        started(s);
        s.type("TYPE \"ab");
        ASSERT_TRUE(s.expect("TYPE \"ab"));  // read before the interrupt flushes the input
        s.type(ctrl('C'));
        ASSERT_TRUE(s.expect("[y:YES, *:NO]: ")) << s.rest();
        s.type("n");
        ASSERT_TRUE(s.expect("Resume calculation or return to top level?  [t:TOP LEVEL, *:RESUME]: ")) << s.rest();
        s.type(CR);
        ASSERT_TRUE(s.expect("* TYPE \"ab")) << s.rest();
        s.type("c\"" + CR);
        EXPECT_TRUE(s.expect(typed("abc"))) << s.rest();
    }
    // top level: the statement is abandoned with the advice
    {
        Session s;
        started(s);
        s.type("TYPE \"lost");
        ASSERT_TRUE(s.expect("TYPE \"lost"));
        s.type(ctrl('C'));
        ASSERT_TRUE(s.expect("[y:YES, *:NO]: ")) << s.rest();
        s.type("x");
        ASSERT_TRUE(s.expect("[t:TOP LEVEL, *:RESUME]: ")) << s.rest();
        s.type("T");
        EXPECT_TRUE(s.expect("Command in progress aborted.\r\nSafest Action: type EXIT, then restart TAVO.")) << s.rest();
        s.type("TYPE \"fresh\"" + CR);
        EXPECT_TRUE(s.expect(typed("fresh"))) << s.rest();
        EXPECT_TRUE(s.charmode());
    }
}

// Keys typed in one burst with the answer to the interrupt's question are
// the line's next keys: the 6 answers, and the 7 and Return run TYPE 57 at
// once (they waited in the type-ahead until a further key came).
TEST(Terminal, TypeAheadAfterTheInterruptQuestion) {
    Session s;
    started(s);
    s.type("TYPE 5");
    ASSERT_TRUE(s.expect("TYPE 5"));
    s.type(ctrl('C'));
    ASSERT_TRUE(s.expect("[y:YES, *:NO]: ")) << s.rest();
    s.type("n");
    ASSERT_TRUE(s.expect("[t:TOP LEVEL, *:RESUME]: ")) << s.rest();
    s.type("67" + CR);
    EXPECT_TRUE(s.expect("* TYPE 57")) << s.rest();
    EXPECT_TRUE(s.expect("57\r\n")) << s.rest();
    EXPECT_TRUE(s.expect("* ")) << s.rest();
}

// Interrupts while the interrupt dialogue asks open no second dialogue: the
// question on the screen waits on, and after its answers the next line runs
// as a statement. A dialogue opened inside the first once took the answers
// and left the first waiting unseen, so that "y1 = ..." quit with status 0.
// Each press is sent twice, as `timeout --foreground` passes it on.
TEST(Terminal, ASecondInterruptJoinsTheQuestion) {
    const std::string quit = "Do you really want to quit TAVO?  [y:YES, *:NO]: ";
    const std::string resume = "Resume calculation or return to top level?  [t:TOP LEVEL, *:RESUME]: ";
    struct {
        const char *id, *statement;
        std::string answer;  // to the second question
    } cases[] = {
        {"at the prompt", "", CR},
        {"during a loop", "FOR I = 1:50000000 { S = S + I }", "t"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        Session s;
        started(s);
        s.type("KEEP = 42" + CR + "S = 0" + CR);
        ASSERT_TRUE(s.expect("* S = 0")) << s.rest();
        ASSERT_TRUE(s.expect("* ")) << s.rest();
        if (*c.statement) {
            s.type(c.statement + CR);
            ASSERT_TRUE(s.expect(c.statement)) << s.rest();
            s.drain(300);  // the loop is under way
        }
        s.type(ctrl('C') + ctrl('C'));
        ASSERT_TRUE(s.expect(quit)) << s.rest();
        s.type(ctrl('C') + ctrl('C'));  // a second press while the question waits
        s.drain(300);
        s.type("n");
        ASSERT_TRUE(s.expect(resume)) << s.rest();
        s.type(ctrl('C') + ctrl('C'));
        s.drain(300);
        s.type(c.answer);
        s.drain(300);
        s.type("y1 = KEEP + 1" + CR + "TYPE y1" + CR);
        EXPECT_TRUE(s.expect("  Y1 = 43\r\n")) << s.rest();
        size_t asked = 0;
        for (size_t at = 0; (at = s.output().find(quit, at)) != std::string::npos; at += quit.size()) ++asked;
        EXPECT_EQ(asked, 1u) << s.output();
        s.type("EXIT" + CR);
        EXPECT_EQ(s.waitexit(), 0);
    }
}

// An interrupt sent from outside while the program waits for a key, at the
// prompt with a line half typed or in a question, asks its questions; after
// "n" and Return the line being typed is drawn again whole and goes on, the
// question waiting before asks on, and the lines typed later run whole.
TEST(Terminal, InterruptWhileWaitingKeepsTheLine) {
    struct {
        const char *id, *setup, *waiting;  // the screen's last row while it waits
        std::string typed;                 // keys typed before the signal
        std::string rest;                  // keys typed after the answers
        const char *result;
    } cases[] = {
        {"at the prompt", "X = 4", "* TYPE X +", "TYPE X +", " 1" + CR, "    = 5\r\n"},
        {"in save's question", "A = 1\rSAVE A IN \"WS\"\rSAVE A IN \"WS\"",
         "##Save: file WS.SAV already exists.  [R:overwrite, *:keep existing file]:", "", "R",
         "R\r\ncreating save file: WS.SAV"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        Session s;
        started(s);
        s.type(std::string(c.setup) + CR);
        s.type(c.typed);
        ASSERT_TRUE(showing(s, c.waiting)) << s.rest();
        kill(s.programpid(), SIGINT);
        ASSERT_TRUE(s.expect("Do you really want to quit TAVO?  [y:YES, *:NO]: ")) << s.rest();
        s.type("n");
        ASSERT_TRUE(s.expect("[t:TOP LEVEL, *:RESUME]: ")) << s.rest();
        s.type(CR);
        EXPECT_TRUE(showing(s, c.waiting)) << s.rest();
        s.type(c.rest);
        EXPECT_TRUE(s.expect(c.result)) << s.rest();
        s.type("TYPE \"next\"" + CR);
        EXPECT_TRUE(s.expect(typed("next"))) << s.rest();
        EXPECT_EQ(s.output().find("##Error"), std::string::npos) << s.output();
    }
}

// Q typed while a long computation runs stops it: the keyboard poll asks the
// terminal only every few milliseconds, and still sees the key; the next
// statement reads its own line whole.
TEST(Terminal, QStopsALongComputation) {
    Session s;
    started(s);
    s.type("FUNCTION F(N) = SUM(I, 1, N, I)" + CR);
    ASSERT_TRUE(s.expect("* ")) << s.rest();
    s.type("F(1E15)" + CR);
    s.drain(200);  // the sum is under way
    s.type("Q");
    EXPECT_TRUE(s.expect("##Error: SUM or PRODUCT stopped by the Q key")) << s.rest();
    s.type("TYPE \"after\"" + CR);
    EXPECT_TRUE(s.expect(typed("after"))) << s.rest();
}

// Lines typed or pasted while a statement runs wait whole for the prompt
// after it and run in order: the statement's poll for Q once took a
// character of them each time it looked. Q typed alone stops the statement,
// which says so, and the lines typed before Q still run.
TEST(Terminal, TypeAheadDuringALongLoop) {
    Session s;
    started(s);
    s.type("S9 = 0" + CR + "FOR J = 1:200000 { S9 = S9 + J }" + CR + "X7 = 5" + CR + "TYPE X7" + CR + "qq = 5" + CR +
           "TYPE qq, S9" + CR);
    EXPECT_TRUE(s.expect("  X7 = 5\r\n")) << s.rest();
    EXPECT_TRUE(s.expect("  QQ = 5\r\n  S9 = 20000100E3\r\n")) << s.rest();
    EXPECT_EQ(s.output().find("stopped by the Q key"), std::string::npos);

    s.type("FOR J = 1:3E6 { S9 = S9 + J }" + CR + "TYPE \"queued\"" + CR);
    s.drain(300);  // the loop is under way and has looked at the keys
    s.type("q");
    EXPECT_TRUE(s.expect("##Error: stopped by the Q key\r\n")) << s.rest();
    EXPECT_TRUE(s.expect(typed("queued"))) << s.rest();
    s.type("TYPE J < 3E6" + CR);
    EXPECT_TRUE(s.expect("= 1\r\n")) << s.rest();
}

// Q and R typed alone while a statement runs are taken, and say so: R
// switches the reports (it was taken without a word, so that a line typed
// meanwhile for a variable r lost its first letter; the switch of the
// statements of a stream starts off at each), Q stops the statement.
// A line typed ahead that ends in r or q before its Return is no key: it
// runs whole after the statement (a poll that took its last letter, and
// stopped the statement, survived every test).
TEST(Terminal, QAndRTypedAloneDuringAStatement) {
    Session s;
    started(s);
    s.type("var = 3" + CR + "seq = 4" + CR + "S9 = 0" + CR);
    ASSERT_TRUE(s.expect("* S9 = 0")) << s.rest();
    ASSERT_TRUE(s.expect("* ")) << s.rest();
    s.type("FOR J = 1:2E7 { S9 = S9 + J }" + CR);
    ASSERT_TRUE(s.expect("FOR J = 1:2E7")) << s.rest();
    s.drain(300);  // the loop is under way
    for (const char *line : {"TYPE var", "TYPE seq"}) {
        s.type(line);
        s.drain(300);  // the loop's polls look at the line before its Return
        s.type(CR);
    }
    s.type("r");
    EXPECT_TRUE(s.expect("reports switched on by the R key\r\n")) << s.rest();
    s.type("q");
    EXPECT_TRUE(s.expect("##Error: stopped by the Q key\r\n")) << s.rest();
    EXPECT_TRUE(s.expect("  VAR = 3\r\n")) << s.rest();
    EXPECT_TRUE(s.expect("  SEQ = 4\r\n")) << s.rest();
}

// The same during a long listing; and Ctrl-C stops a listing at once: the
// question comes within a second (it once came after the listing had run on
// for seconds), and lines pasted before it are no answer: they run after.
TEST(Terminal, TypeAheadAndInterruptDuringAListing) {
    Session s;
    started(s);
    s.type("M = 1:20000" + CR + "TYPE M" + CR + "X8 = 3" + CR + "TYPE X8" + CR);
    EXPECT_TRUE(s.expect("20000")) << s.rest().substr(0, 300);
    EXPECT_TRUE(s.expect("  X8 = 3\r\n")) << s.rest().substr(0, 300);

    // the listing is under way (its columns are measured first)
    s.type("M = 1:2000000" + CR + "TYPE M" + CR);
    EXPECT_TRUE(s.expect("M: a  2000000 by 1 matrix")) << s.rest().substr(0, 300);
    s.type("TYPE \"pasted\"" + CR);
    s.drain(100);
    // the program's CPU time from the key to the question is measured, not
    // the clock's, which a loaded machine stretches
    const double before = tavotest::cpuseconds(s.programpid());
    s.type(ctrl('C'));
    ASSERT_TRUE(s.expect("Do you really want to quit TAVO?  [y:YES, *:NO]: ", 60000)) << s.rest().substr(0, 300);
    const double after = tavotest::cpuseconds(s.programpid());
    ASSERT_GE(before, 0);
    EXPECT_LT(after - before, 1.0);
    s.type("n");
    ASSERT_TRUE(s.expect("[t:TOP LEVEL, *:RESUME]: ")) << s.rest().substr(0, 300);
    s.type("t");
    EXPECT_TRUE(s.expect("Command in progress aborted.")) << s.rest().substr(0, 300);
    EXPECT_TRUE(s.expect(typed("pasted"))) << s.rest().substr(0, 300);
    EXPECT_EQ(s.output().find("1999999"), std::string::npos);
}

// At HELP's "Enter choice: " a line that is no choice (a statement) leaves
// the help and runs at its prompt, and the lines after it too; a mistyped
// name still lists the names like it.
TEST(Terminal, StatementsPastedAtHelpsChoiceRun) {
    Session s;
    started(s);
    s.type("HELP TST" + CR);
    ASSERT_TRUE(s.expect("Enter choice: ")) << s.rest();
    s.type("z1 = 5" + CR + "TYPE z1" + CR);
    EXPECT_TRUE(s.expect("the line z1 = 5 is no choice; leaving the help\r\n")) << s.rest();
    EXPECT_TRUE(s.expect("* z1 = 5")) << s.rest();
    EXPECT_TRUE(s.expect("  Z1 = 5\r\n")) << s.rest();
    s.type("HELP" + CR);
    ASSERT_TRUE(s.expect("Enter choice: ")) << s.rest();
    s.type("tsst" + CR);
    EXPECT_TRUE(s.expect("Choice <tsst> not found in helpfile.")) << s.rest();
    ASSERT_TRUE(s.expect("Enter choice: ")) << s.rest();
    s.type(CR + "TYPE \"out\"" + CR);
    EXPECT_TRUE(s.expect(typed("out"))) << s.rest();
}

// The log holds every statement as soon as it has ended, whatever ends the
// program later (it was written only at an orderly exit).
TEST(Terminal, TheLogHoldsEachFinishedStatement) {
    Session s;
    started(s);
    size_t size = s.readfile("tavo.log").size();
    for (const char *statement : {"A1 = 1", "TYPE A1", "TYPE \"third\"", "B = A1 + 1"}) {
        SCOPED_TRACE(statement);
        s.type(std::string(statement) + CR);
        ASSERT_TRUE(s.expect(statement)) << s.rest();
        ASSERT_TRUE(s.expect("* ")) << s.rest();  // the next prompt: the statement has ended
        std::string log = s.readfile("tavo.log");
        EXPECT_GT(log.size(), size);
        EXPECT_NE(log.find(std::string("* ") + statement + "\n"), std::string::npos) << log;
        size = log.size();
    }
    ASSERT_GT(s.programpid(), 0);
    kill(s.programpid(), SIGKILL);
    EXPECT_EQ(s.waitexit(), 128 + SIGKILL);
    std::string log = s.readfile("tavo.log");
    EXPECT_EQ(log.size(), size);
    EXPECT_NE(log.find("  A1 = 1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("     third\n"), std::string::npos) << log;
}

TEST(Terminal, SuspendAndResume) {
    Session s;
    started(s);
    EXPECT_TRUE(s.charmode());
    s.type("TYPE \"sus");
    ASSERT_TRUE(s.expect("TYPE \"sus"));
    s.type(ctrl('Z'));
    // stopped with the terminal in its normal mode
    ASSERT_TRUE(s.expect("[stopped icanon=1 echo=1]")) << s.rest();
    s.type("fg\n");
    ASSERT_TRUE(s.expect("* TYPE \"sus")) << s.rest();  // the line is drawn again
    s.type("pend\"" + CR);
    EXPECT_TRUE(s.expect(typed("suspend"))) << s.rest();
    EXPECT_TRUE(s.charmode());
}

TEST(Terminal, EndOfInputAsks) {
    Session s;
    started(s);
    s.type("TYPE \"xzy\"" + ctrl('B') + ctrl('B') + ctrl('B') + ctrl('D') + CR);  // not empty: Ctrl-D deletes
    ASSERT_TRUE(s.expect(typed("xy"))) << s.rest();
    s.type(ctrl('D'));
    ASSERT_TRUE(s.expect("EOF encountered; Do you really want to exit TAVO?  [n:NO, *:YES]: ")) << s.rest();
    s.type("n");
    s.type("TYPE \"on\"" + CR);
    ASSERT_TRUE(s.expect(typed("on"))) << s.rest();
    s.type(ctrl('D'));
    ASSERT_TRUE(s.expect("[n:NO, *:YES]: ")) << s.rest();
    s.type(CR);
    EXPECT_EQ(s.waitexit(), 0);
    EXPECT_TRUE(s.expect("[exited 0 icanon=1 echo=1]")) << s.rest();
}

TEST(Terminal, TerminateSignalEndsInOrder) {
    Session s;
    started(s);
    s.type("TYPE \"half");
    s.drain(100);
    ASSERT_GT(s.programpid(), 0);
    kill(s.programpid(), SIGTERM);
    EXPECT_EQ(s.waitexit(), 0);
    EXPECT_TRUE(s.expect("[exited 0 icanon=1 echo=1]")) << s.rest();
    std::string log = s.readfile("tavo.log");
    EXPECT_EQ(log.substr(log.size() - 16), "end of TAVO.LOG\n");
}

TEST(Terminal, QuitCharacterRestoresTheTerminal) {
    Session s;
    started(s);
    s.type("TYPE \"half");
    s.type(ctrl('\\'));
    EXPECT_TRUE(s.expect("[exited 131 icanon=1 echo=1]")) << s.rest();
}

}  // namespace
