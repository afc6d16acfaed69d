// Test support: workspace set-up and a statement runner with captured output.
#include "testenv.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/hooks.h"
#include "core/memory.h"
#include "core/output.h"
#include "session/cmdloop.h"
#include "session/startup.h"
#include "core/symtab.h"
#include "core/temps.h"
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

// Shape and elements equal exactly (-0 and +0 told apart, NaN equal to NaN).
static bool samematrix(const tavo::harray *a, const tavo::harray *b) {
    if (a->rows != b->rows || a->cols != b->cols) return false;
    for (int64_t k = 1; k <= tavo::hcount(a); ++k) {
        const double x = tavo::hslots(a)[k], y = tavo::hslots(b)[k];
        if (!((x == y && std::signbit(x) == std::signbit(y)) || (std::isnan(x) && std::isnan(y)))) return false;
    }
    return true;
}

void expectallocationfailures(const std::function<int16_t()> &call) {
    tavo::harrayptr want(tavo::copyharray(tavo::matrixof(call())));
    tavo::freealltemps();
    for (int64_t n = 1;; ++n) {
        SCOPED_TRACE(n);
        bool failed = false;
        int16_t r = 0;
        testing::internal::CaptureStdout();
        // the operands are made under the same count: a failure there is as
        // clean as one in the call
        tavo::failalloc_after = n;
        try {
            r = call();
        } catch (const tavo::abandonstmt &) {
            failed = true;
        }
        const std::string out = testing::internal::GetCapturedStdout();
        const bool reached = tavo::failalloc_after == 0;
        tavo::failalloc_after = 0;
        if (failed) EXPECT_EQ(out.rfind("##Error: allocator failed", 0), 0u) << out;
        else EXPECT_TRUE(samematrix(tavo::matrixof(r), want.get()));
        tavo::freealltemps();
        if (!reached) break;  // the call made fewer than n allocations
        ASSERT_LT(n, 200);
    }
}

}  // namespace tavotest
