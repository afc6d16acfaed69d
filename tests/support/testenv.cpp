// Test support: workspace set-up and a statement runner with captured output.
#include "testenv.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/hooks.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/session/cmdloop.h"
#include "core/session/startup.h"
#include "core/symtab.h"
#include "lang/instream.h"
#include "lang/parser.h"

namespace tavotest {

void workspace() {
    tavo::initworkspace(TAVO_BINDIR);
    tavo::environment = true;
    tavo::echodofilesw = 0;
}

void plaindefaultwindow() {
    tavo::diskusehook = [](int16_t, const char *, int) { return 0; };
}

std::vector<int> tempcounts;

// Temporaries in use (entries named by a single blank).
static int livetemps() {
    int n = 0;
    for (int s = 1; s < tavo::SYMTABSIZE; ++s)
        if (tavo::symtab[s].name[0] == ' ' && tavo::symtab[s].name[1] == 0) ++n;
    return n;
}

std::string run(const std::string &text) {
    tempcounts.clear();
    testing::internal::CaptureStdout();
    // ABORT after the text returns to top level, so that nothing reads the
    // terminal once the text is used up
    tavo::pushinstream(nullptr, (text + "\nABORT").c_str());
    // line ends become statement ends, so that the text stream holds every
    // statement on one line
    for (char *p = tavo::cmdline; *p; ++p)
        if (*p == '\n') *p = '\r';
    for (;;) {
        try {
            tavo::resetstatement();
            tavo::polishparser();
            tempcounts.push_back(livetemps());
        } catch (const tavo::abandonstmt &) {
            tavo::recover();
            break;
        }
    }
    return testing::internal::GetCapturedStdout();
}

void feedstdin(const std::string &text) {
    char name[] = "/tmp/tavoinXXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    lseek(fd, 0, SEEK_SET);
    dup2(fd, 0);
    close(fd);
    unlink(name);
}

std::string withinput(const std::string &keys, const std::function<void()> &fn) {
    feedstdin(keys);
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
}

std::string filetext(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::vector<std::vector<double>> rowsof(const char *name) {
    using namespace tavo;
    int16_t s = symtabfind(name);
    EXPECT_GT(s, 0) << name;
    if (s <= 0) return {};
    if (symtab[s].type == SCALAR) return {{symtab[s].val.rval}};
    EXPECT_EQ(symtab[s].type, MATRIX) << name;
    if (symtab[s].type != MATRIX) return {};
    auto *m = static_cast<harray *>(symtab[s].val.ptr);
    std::vector<std::vector<double>> rows(size_t(m->rows), std::vector<double>(size_t(m->cols)));
    for (int i = 1; i <= m->rows; ++i)
        for (int j = 1; j <= m->cols; ++j) rows[size_t(i - 1)][size_t(j - 1)] = hel(m, i, j);
    return rows;
}

void expectmessages(const std::vector<messagecase> &cases, bool fresh) {
    for (const messagecase &c : cases) {
        SCOPED_TRACE(c.id);
        if (fresh) workspace();
        std::string out = run(c.statements);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

}  // namespace tavotest
