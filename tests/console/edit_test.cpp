// EDIT FILE with a stand-in editor that records its arguments, and EDIT of
// workspace objects.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/children.h"
#include "console/commands/edit.h"
#include "console/lineedit.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/paths.h"
#include "session/funedit.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/fctprint.h"
#include "lang/instream.h"
#include "testenv.h"
#include "tmpdir.h"

using namespace tavo;

namespace {

// A folder with files/ (FILEDIR), dofiles/ (DOFILEDIR), and a stand-in editor
// that appends each argument on a line of its own and "--" after them.
class EditFile : public testing::Test {
protected:
    // the variables this fixture and its cases set
    tavotest::keptenv env{"EDITOR", "VISUAL", "DISPLAY", "PATH"};
    void SetUp() override {
        tavotest::workspace();
        batchmode = true;
        std::string tmpl = tavotest::tmppattern("tavoedit-");
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        root = tmpl;
        files = root + "/files/";
        dofiles = root + "/dofiles/";
        std::filesystem::create_directories(files);
        std::filesystem::create_directories(dofiles);
        std::filesystem::create_directories(root + "/bin");
        log = root + "/args.log";
        std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log +
                             "'; done\nprintf -- '--\\n' >> '" + log + "'\n";
        editor = root + "/bin/fake-editor";
        std::ofstream(editor) << script;
        chmod(editor.c_str(), 0755);
        std::ofstream(root + "/bin/xdg-open") << script;
        chmod((root + "/bin/xdg-open").c_str(), 0755);
        setenv("EDITOR", editor.c_str(), 1);
        unsetenv("VISUAL");
        unsetenv("DISPLAY");
        setfiledirstr(files.c_str());
        int16_t d = symtabfind("DOFILEDIR");
        ASSERT_GT(d, 0);
        xfree(symtab[d].val.ptr);
        symtab[d].val.ptr = newcopystr(dofiles.c_str());
        savedin = dup(0);
    }
    void TearDown() override {
        dup2(savedin, 0);
        close(savedin);
        std::filesystem::remove_all(root);
    }
    // Runs fileedit with the keys as standard input; returns what it printed.
    std::string edit(int16_t s, const std::string &keys = "") {
        return tavotest::withinput(keys, [&] { fileedit(s); });
    }
    // The argument lists the editor received, one per start.
    std::vector<std::vector<std::string>> calls() {
        std::vector<std::vector<std::string>> all(1);
        std::istringstream in(tavotest::filetext(log));
        std::string line;
        while (std::getline(in, line)) {
            if (line == "--") all.emplace_back();
            else all.back().push_back(line);
        }
        all.pop_back();
        return all;
    }
    int16_t quoted(const char *text) { return putstring(0, 0, newcopystr(text)); }
    std::string root, files, dofiles, log, editor;
    int savedin = -1;
};

TEST_F(EditFile, PathsOfNames) {
    struct Case {
        const char *id;
        bool literal;    // a quoted name, else a name of the workspace
        const char *name;
        std::string path;  // relative to root, or absolute when it begins with "/"
    } cases[] = {
        {"name", false, "PROG", "dofiles/PROG.do"},
        {"extension-do", true, "run.DO", "dofiles/run.DO"},
        {"other-extension", true, "notes.txt", "files/notes.txt"},
        {"trailing-point", true, "data.", "files/data"},
        {"odd-characters", true, "it's \"a\" b;c $(x).txt", "files/it's \"a\" b;c $(x).txt"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::string path = root + "/" + c.path;
        std::ofstream(path) << "";
        int16_t s = c.literal ? quoted(c.name) : symtabenter(c.name);
        edit(s);
        auto got = calls();
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back(), std::vector<std::string>{path});  // one argument, unchanged
    }
    // an absolute name keeps its folder and gets the extension do; the name
    // reaches the scratch folder through /proc/self/cwd, a path without a
    // point, since a point in any folder above it (a TMPDIR of /tmp/x.y)
    // would make the name one that has an extension
    struct restore {
        std::filesystem::path here = std::filesystem::current_path();
        ~restore() { std::filesystem::current_path(here); }
    } back;
    std::filesystem::current_path(root);
    std::string abs = "/proc/self/cwd/elsewhere";
    std::ofstream(abs + ".do") << "";
    ASSERT_TRUE(std::filesystem::exists(root + "/elsewhere.do"));
    edit(quoted(abs.c_str()));
    EXPECT_EQ(calls().back(), std::vector<std::string>{abs + ".do"});
}

// A relative path reaches the editor and the opener as "./name", so that a
// name that begins with "+" or "-" is never an option or a command.
TEST_F(EditFile, RelativeNamesAreNeverOptions) {
    // the working folder and PATH come back however the case ends
    struct restore {
        std::filesystem::path here = std::filesystem::current_path();
        std::string path = getenv("PATH") ? getenv("PATH") : "";
        ~restore() {
            std::filesystem::current_path(here);
            setenv("PATH", path.c_str(), 1);
        }
    } keep;
    std::filesystem::current_path(files);
    setfiledirstr("");
    int16_t d = symtabfind("DOFILEDIR");
    xfree(symtab[d].val.ptr);
    symtab[d].val.ptr = newcopystr("");
    struct Case {
        const char *id, *name, *arg;
    } cases[] = {
        {"plus-command", "+!touch marker;", "./+!touch marker;.do"},
        {"minus-option", "-R", "./-R.do"},
        {"minus-with-extension", "-x.txt", "./-x.txt"},
        {"dotted", "./y.txt", "./y.txt"},
        {"parent", "../files/z.txt", "../files/z.txt"},
    };
    for (const char *display : {"", ":0"}) {
        if (*display) {
            setenv("DISPLAY", display, 1);
            setenv("PATH", (root + "/bin:" + keep.path).c_str(), 1);
        }
        for (auto &c : cases) {
            SCOPED_TRACE(std::string(c.id) + (*display ? " opener" : " editor"));
            size_t before = calls().size();
            edit(quoted(c.name), "C");
            // the opener runs in the background: wait for its record
            for (int k = 0; k < 500 && calls().size() == before; ++k)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            auto got = calls();
            ASSERT_EQ(got.size(), before + 1);
            EXPECT_EQ(got.back(), std::vector<std::string>{c.arg});
        }
    }
    EXPECT_FALSE(std::filesystem::exists(files + "marker"));
    EXPECT_TRUE(std::filesystem::exists(files + "+!touch marker;.do"));
}

// In a batch run the terminal editor gets no standard input: it took the
// job's next line, which then never ran.
TEST_F(EditFile, BatchEditorTakesNoInput) {
    std::string reader = root + "/bin/reading-editor";
    std::ofstream(reader) << "#!/bin/sh\nread line; printf '%s' \"$line\" >> '" + log + "'\n";
    chmod(reader.c_str(), 0755);
    setenv("EDITOR", reader.c_str(), 1);
    std::ofstream(files + "x.txt") << "text\n";
    edit(quoted("x.txt"), "TYPE 5\n");
    EXPECT_EQ(tavotest::filetext(log), "");
}

TEST_F(EditFile, NoNameFirstAndAgain) {
    std::string out = edit(0, "c");
    EXPECT_NE(out.find("No file name given, editing TEMP.do\n"), std::string::npos) << out;
    EXPECT_NE(out.find("##Edit: file " + dofiles + "TEMP.do does not exist.  [C:create file, *:return to top level]: c"),
              std::string::npos)
        << out;
    EXPECT_TRUE(std::filesystem::exists(dofiles + "TEMP.do"));
    out = edit(0);
    EXPECT_EQ(out.find("No file name given"), std::string::npos) << out;
    auto got = calls();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::vector<std::string>{dofiles + "TEMP.do"});
    EXPECT_EQ(got[1], got[0]);
    // a name given later becomes the file edited last
    std::ofstream(files + "n.txt") << "";
    edit(quoted("n.txt"));
    edit(0);
    EXPECT_EQ(calls().back(), std::vector<std::string>{files + "n.txt"});
}

TEST_F(EditFile, DecliningToCreateStartsNothing) {
    std::string out = edit(quoted("new.txt"), "x");
    EXPECT_NE(out.find("file " + files + "new.txt does not exist."), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(files + "new.txt"));
    EXPECT_TRUE(calls().empty());
    edit(quoted("new.txt"), "C");
    EXPECT_TRUE(std::filesystem::exists(files + "new.txt"));
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(EditFile, EditorWithOptions) {
    setenv("VISUAL", (editor + "  -n  +1").c_str(), 1);
    std::ofstream(files + "a b.txt") << "";
    edit(quoted("a b.txt"));
    EXPECT_EQ(calls().back(), (std::vector<std::string>{"-n", "+1", files + "a b.txt"}));
}

TEST_F(EditFile, EditorThatCannotStart) {
    setenv("EDITOR", (root + "/bin/no-such-editor").c_str(), 1);
    std::ofstream(files + "x.txt") << "";
    std::string out;
    testing::internal::CaptureStdout();
    EXPECT_THROW(fileedit(quoted("x.txt")), abandonstmt);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("##Error: EDIT: cannot start the text editor for " + files + "x.txt"), std::string::npos) << out;
}

TEST_F(EditFile, DesktopOpenerInTheBackground) {
    setenv("DISPLAY", ":0", 1);
    std::string path = std::string(getenv("PATH") ? getenv("PATH") : "");
    setenv("PATH", (root + "/bin:" + path).c_str(), 1);
    std::ofstream(files + "q;'x'.txt") << "";
    edit(quoted("q;'x'.txt"));
    // the opener runs on its own; wait for its record
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (calls().empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0], std::vector<std::string>{files + "q;'x'.txt"});
    setenv("PATH", path.c_str(), 1);
}

// This process's children: their states ('Z' for one ended and not reaped).
static std::vector<char> childstates() {
    std::vector<char> states;
    for (const auto &e : std::filesystem::directory_iterator("/proc")) {
        std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string stat = tavotest::filetext(e.path().string() + "/stat");
        size_t paren = stat.rfind(')');
        if (paren == std::string::npos) continue;
        std::istringstream rest(stat.substr(paren + 2));
        char state = 0;
        long ppid = 0;
        rest >> state >> ppid;
        if (ppid == getpid()) states.push_back(state);
    }
    return states;
}

// The opener is a child of the program, reaped once it ends, wherever the
// program runs (it was once started by an intermediate process and left to
// the first process, which here never reaped it: this process stands in
// for that one); what it and what it starts print stays off the terminal
// (a terminal emulator's and an editor's messages once printed over the
// prompt).
TEST_F(EditFile, TheOpenerIsReapedAndPrintsNothing) {
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    setenv("DISPLAY", ":0", 1);
    std::string path = std::string(getenv("PATH") ? getenv("PATH") : "");
    setenv("PATH", (root + "/bin:" + path).c_str(), 1);
    std::ofstream(root + "/bin/xdg-open")
        << "#!/bin/sh\necho opener says >&2\necho opener says\nprintf '%s\\n--\\n' \"$1\" >> '" + log + "'\n";
    std::ofstream(files + "n.txt") << "";
    testing::internal::CaptureStderr();
    std::string out = edit(quoted("n.txt"));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto running = [] {
        std::vector<char> st = childstates();
        return std::any_of(st.begin(), st.end(), [](char c) { return c != 'Z'; });
    };
    while ((calls().empty() || running()) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(calls().size(), 1u);
    // the key wait reaps the children that ended
    EXPECT_TRUE(childended);
    if (childended) reapchildren();
    EXPECT_TRUE(childstates().empty());
    EXPECT_EQ(out.find("opener says"), std::string::npos) << out;
    EXPECT_EQ(err.find("opener says"), std::string::npos) << err;
    setenv("PATH", path.c_str(), 1);
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

// --- EDIT of objects ---------------------------------------------------------------

class EditObject : public testing::Test {
protected:
    void SetUp() override { tavotest::workspace(); }
    // Runs funedit; returns the abandon code and what was printed.
    std::pair<int, std::string> edit(int16_t s) {
        testing::internal::CaptureStdout();
        int code = 0;
        try {
            funedit(s);
        } catch (const abandonstmt &a) {
            code = a.code;
        }
        return {code, testing::internal::GetCapturedStdout()};
    }
    int16_t make(const char *name, int16_t type, void *value) {
        int16_t s = symtabenter(name);
        symtab[s].type = type;
        symtab[s].val.ptr = value;
        return s;
    }
};

TEST_F(EditObject, DefiningStatements) {
    auto r = edit(make("S", STRING, newcopystr("ab")));
    EXPECT_EQ(r.first, -1);
    EXPECT_EQ(r.second, "");  // quietly
    EXPECT_STREQ(cmdcopy, "     S = \"ab\"");

    std::string longtext(5000, 'x');  // a string of any length
    edit(make("L", STRING, newcopystr(longtext.c_str())));
    EXPECT_EQ(std::string(cmdcopy), "     L = \"" + longtext + "\"");

    void *rec = xalloc(1, 64);
    *static_cast<char **>(rec) = newcopystr("Growth rate");
    edit(make("T1", TITLE, rec));
    EXPECT_STREQ(cmdcopy, "title T1 = \"Growth rate\"");

    int16_t f = make("F", FUNCTION, nullptr);
    edit(f);
    char buf[201];
    fcttype(f, buf, 201);
    EXPECT_STREQ(cmdcopy, buf);
}

TEST_F(EditObject, PreviousCommandLine) {
    acopystr(&prevcmd, &plen, "TYPE \"before\"\r", 14);
    edit(0);
    EXPECT_STREQ(cmdcopy, "TYPE \"before\"\r");
}

TEST_F(EditObject, Refused) {
    auto r = edit(symtabenter("NEVERSET"));
    EXPECT_EQ(r.first, -1);
    EXPECT_NE(r.second.find("##Error: illegal EDIT argument"), std::string::npos) << r.second;
    r = edit(make("M", MATRIX, allocharray(2, 2)));
    EXPECT_NE(r.second.find("##Error: Only a FUNCTION, INITIAL, STRING, TITLE, FILE or CONSTRAINT may be edited"),
              std::string::npos)
        << r.second;
}

}  // namespace
