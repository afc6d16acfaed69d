// PRINT FILE: the file goes to the print spooler, started without a shell,
// with the path as its one argument; its exit status decides the report.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "testenv.h"
#include "tmpdir.h"

namespace {

class PrintFileTest : public testing::Test {
  protected:
    std::string dir, savedpath;
    void SetUp() override {
        tavotest::workspace();
        std::string tmpl = tavotest::tmppattern("tavoprint");
        dir = mkdtemp(tmpl.data());
        savedpath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir + ":" + savedpath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedpath.c_str(), 1);
        std::string cmd = "rm -rf '" + dir + "'";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cleanup";
    }
    // A fake spooler that records its arguments, one per line, and exits with status.
    void fakespooler(int status) {
        std::string path = dir + "/lpr";
        std::ofstream f(path);
        f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << dir << "/args'; done\nexit " << status
          << "\n";
        f.close();
        chmod(path.c_str(), 0755);
    }
    std::string args() {
        std::ifstream f(dir + "/args");
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
};

TEST_F(PrintFileTest, PathIsOneArgument) {
    fakespooler(0);
    std::string name = dir + "/a name with 'quotes' and $(x).txt";
    std::string out = tavotest::run("PRINT FILE \"" + name + "\"");
    EXPECT_EQ(out, "file printed: " + name + "\n");
    EXPECT_EQ(args(), name + "\n");
}

TEST_F(PrintFileTest, FailureIsReported) {
    fakespooler(3);
    std::string out = tavotest::run("PRINT FILE \"/nonexistent/x\"");
    EXPECT_EQ(out, "file not printed: /nonexistent/x\n");
}

// A name that begins with "-" reaches the spooler as a file, never as an
// option: PRINT FILE "-P" ran lpr -P (and said "file printed: -P"). In a
// batch run the spooler gets no standard input: it took the job's next line.
TEST_F(PrintFileTest, NamesAreNeverOptionsAndInputIsNotTaken) {
    std::string path = dir + "/lpr";
    std::ofstream f(path);
    f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << dir
      << "/args'; done\nread line; printf '%s' \"$line\" >> '" << dir << "/input'\nexit 0\n";
    f.close();
    chmod(path.c_str(), 0755);
    for (const char *name : {"-P", "-#5"}) {
        SCOPED_TRACE(name);
        tavotest::feedstdin("X = 1\n");
        std::string out = tavotest::run(std::string("PRINT FILE \"") + name + "\"");
        EXPECT_EQ(out, std::string("file printed: ") + name + "\n");
    }
    EXPECT_EQ(args(), "./-P\n./-#5\n");
    EXPECT_EQ(tavotest::filetext(dir + "/input"), "");
}

}  // namespace
