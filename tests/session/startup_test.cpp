// Start-up helpers: file names and the program's folder; the program's
// window-system library loaded only for a display.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <fstream>
#include <iterator>

#include "core/memory.h"
#include "core/output.h"
#include "core/paths.h"
#include "session/startup.h"
#include "core/symtab.h"
#include "batchrun.h"
#include "testenv.h"
#include "xvfb.h"
#include "tmpdir.h"

using namespace tavo;

namespace {

std::string built(const char *name, const char *dir, const char *ext) {
    char *p = buildfilename(name, dir, ext);
    std::string s = p;
    xfree(p);
    return s;
}

TEST(Startup, BuildFileName) {
    EXPECT_EQ(built("data", "/u/", "dat"), "/u/data.dat");
    EXPECT_EQ(built("data", "/u", "dat"), "/u/data.dat");
    EXPECT_EQ(built("./data", "/u", "dat"), "./data.dat");
    EXPECT_EQ(built("x.y/data", "/u", "dat"), "/u/x.y/data");
    EXPECT_EQ(built("data", nullptr, "dat"), "data.dat");
    EXPECT_EQ(built("data", "", "dat"), "data.dat");
    EXPECT_EQ(built("/abs/data", "/u", nullptr), "/abs/data");
}

std::string cwd() {
    char b[4096];
    return getcwd(b, sizeof b) ? b : "";
}

std::string found(const char *argv0) {
    char *p = findtavopath(argv0);
    std::string s = p ? p : "(none)";
    xfree(p);
    return s;
}

TEST(Startup, ProgramFolder) {
    EXPECT_EQ(found("/opt/x/tavo"), "/opt/x/");
    EXPECT_EQ(found("./tavo"), cwd() + "/");
    EXPECT_EQ(found("bin/tavo"), cwd() + "/bin/");
}

// Started through a symbolic link (~/bin/tavo, by path or by name on PATH),
// the data files are found beside the program itself: the link's folder held
// no TOKEN.FIL, and the start failed with status 1.
TEST(Startup, ThroughASymbolicLink) {
    tavotest::tempfolder scratch("tavolink");
    ASSERT_FALSE(scratch.path.empty());
    std::string link = scratch.path + "/tavo";
    ASSERT_EQ(symlink(TAVO_BINDIR "tavo", link.c_str()), 0);
    char *real = realpath(TAVO_BINDIR, nullptr);
    ASSERT_TRUE(real);
    std::string folder = std::string(real) + "/";
    std::free(real);
    EXPECT_EQ(found(link.c_str()), folder);
    tavotest::keptenv path{"PATH"};
    setenv("PATH", scratch.path.c_str(), 1);
    EXPECT_EQ(found("tavo"), folder);
}

TEST(Startup, ProgramFolderFromPath) {
    tavotest::tempfolder scratch("tavopath");
    ASSERT_FALSE(scratch.path.empty());
    const std::string d = scratch.path;
    std::string first = d + "/first", second = d + "/second";
    mkdir(first.c_str(), 0755);
    mkdir(second.c_str(), 0755);
    mkdir((first + "/tavoprog").c_str(), 0755);  // a directory of that name is passed over
    std::string prog = second + "/tavoprog";
    FILE *f = std::fopen(prog.c_str(), "w");
    std::fclose(f);
    chmod(prog.c_str(), 0755);
    std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (":" + first + ":" + second).c_str(), 1);
    EXPECT_EQ(found("tavoprog"), second + "/");
    setenv("PATH", "/nonexistent", 1);
    EXPECT_EQ(found("tavoprog"), "(none)");
    setenv("PATH", saved.c_str(), 1);
}

// A damaged INIT.SAV that stores the machine constants and the screen size
// as strings: the constants are numbers all the same and the strings are
// freed (their texts once leaked, and MAXPOS kept a number in place of its
// text pointer).
TEST(Startup, InitialWorkspaceWithStringsForNumbers) {
    tavotest::tempfolder scratch("tavoinit");
    ASSERT_FALSE(scratch.path.empty());
    const std::string d = scratch.path;
    auto bytesof = [](const std::string &path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    auto text = [](const std::string &t) { return std::string{char(0), char(t.size() + 1)} + t + '\0'; };
    auto string = [&](const std::string &name, const std::string &t) { return std::string{0, 9} + text(name) + text(t); };
    std::ofstream(d + "/TOKEN.FIL", std::ios::binary) << bytesof(std::string(TAVO_BINDIR) + "TOKEN.FIL");
    std::ofstream(d + "/INIT.SAV", std::ios::binary)
        << bytesof(std::string(TAVO_BINDIR) + "INIT.SAV") + string("MAXPOS", "big") + string("MACHEPS", "eps") +
               string("SXINCHES", "wide");
    environment = true;
    testing::internal::CaptureStdout();
    initworkspace((d + "/").c_str());
    testing::internal::GetCapturedStdout();
    int16_t m = symtabfind("MAXPOS"), e = symtabfind("MACHEPS");
    ASSERT_GT(m, 0);
    ASSERT_GT(e, 0);
    EXPECT_EQ(symtab[m].type, SCALAR);
    EXPECT_EQ(symtab[m].val.rval, MAXPOSV);
    EXPECT_EQ(symtab[e].type, SCALAR);
    EXPECT_EQ(symtab[e].val.rval, 2.220446049250313e-16);
    EXPECT_LT(symtabfind("SXINCHES"), 1);
    freeworkspace();
}

// True when the running program has mapped the shared library of that name.
bool maps(pid_t pid, const char *library) {
    return tavotest::filetext("/proc/" + std::to_string(pid) + "/maps").find(library) != std::string::npos;
}

// True when the running program has mapped the X11 client library.
bool loadsxlib(pid_t pid) { return maps(pid, "libX11.so"); }

// The vector library is mapped on the first use of a kernel that needs it
// (the sine beyond the range of its own reduction), whether that is one
// value or a whole matrix, and not at start-up.
TEST(Startup, TheVectorLibraryIsLoadedOnFirstUse) {
    for (const char *first : {"Y = SIN(1E10)\n", "Y = SIN ON LIST(1E10, 3)\n"}) {
        SCOPED_TRACE(first);
        tavotest::BatchRun r({{"DISPLAY", nullptr}, {"TAVO_GRAPHICS", nullptr}});
        r.type("X = 1\n");
        ASSERT_TRUE(r.expect("* X = 1")) << r.output;
        EXPECT_FALSE(maps(r.pid, "libsleef"));
        r.type(first);
        r.type("TYPE Y\n");
        ASSERT_TRUE(r.expect("4875060")) << r.output;
        EXPECT_TRUE(maps(r.pid, "libsleef"));
        r.endinput();
        EXPECT_EQ(r.waitexit(), 0) << r.output;
    }
}

// Files the program writes keep the user's own file-creation mask, without
// the execute bits: the mask was replaced by 0111, so that under 022 the log
// and a saved workspace, which USE reads back later, were writable by every
// user of the machine.
TEST(Startup, FilesKeepTheUsersMask) {
    struct {
        mode_t mask, mode;
    } cases[] = {{022, 0644}, {077, 0600}, {002, 0664}, {0, 0666}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.mask);
        mode_t old = umask(c.mask);
        tavotest::BatchRun r;
        umask(old);
        r.type("X = 1\nSAVE X IN WS\n");
        r.endinput();
        EXPECT_EQ(r.waitexit(), 0) << r.output;
        for (const char *file : {"WS.SAV", "tavo.log"}) {
            SCOPED_TRACE(file);
            struct stat st;
            ASSERT_EQ(stat((r.folder() + "/" + file).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, c.mode);
        }
    }
}

// The number of top-level windows of the display with that title.
int windowsnamed(Display *d, const char *title) {
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return 0;
    int found = 0;
    for (unsigned k = 0; k < n; ++k) {
        char *name = nullptr;
        if (XFetchName(d, children[k], &name) && name) {
            found += std::string(name) == title;
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

// Without a display the program runs headless and never loads the X11
// library (nor the libraries it needs): most of the dynamic loading at
// start-up was theirs. With one it loads it and makes its window.
TEST(Startup, TheWindowSystemIsLoadedOnlyForADisplay) {
    {
        SCOPED_TRACE("no display");
        tavotest::BatchRun r({{"DISPLAY", nullptr}, {"TAVO_GRAPHICS", nullptr}});
        r.type("X = 1\n");
        ASSERT_TRUE(r.expect("* X = 1")) << r.output;
        EXPECT_FALSE(loadsxlib(r.pid));
        r.type("VIEW\n");
        r.endinput();
        EXPECT_EQ(r.waitexit(), 0) << r.output;
        EXPECT_EQ(r.output.find("Graphics not available"), std::string::npos) << r.output;
    }
    std::string why;
    if (!tavotest::startxvfb(&why)) GTEST_SKIP() << why;
    {
        SCOPED_TRACE("display");
        tavotest::BatchRun r({{"TAVO_GRAPHICS", "x11"}});
        r.type("X = 1\n");
        ASSERT_TRUE(r.expect("* X = 1")) << r.output;
        EXPECT_TRUE(loadsxlib(r.pid));
        Display *d = XOpenDisplay(nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(windowsnamed(d, "TAVO Graphics"), 1);
        XCloseDisplay(d);
        r.endinput();
        EXPECT_EQ(r.waitexit(), 0) << r.output;
        EXPECT_EQ(r.output.find("Graphics not available"), std::string::npos) << r.output;
    }
    tavotest::stopxvfb();
}

}  // namespace
