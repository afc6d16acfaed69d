// Input streams: the limit of a logical line assembled from continued lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "lang/instream.h"
#include "testenv.h"

namespace {

// A do-file holding one statement X = 0+1+1+...+1 of about chars characters,
// continued over lines of 199 characters that end in a backslash.
std::string longstatement(int chars, int *ones) {
    std::string text = "X = 0";
    *ones = 0;
    while (int(text.size()) < chars) {
        text += "+1";
        ++*ones;
    }
    std::string file;
    for (size_t at = 0; at < text.size(); at += 198) file += text.substr(at, 198) + (at + 198 < text.size() ? "\\\n" : "\n");
    return file;
}

TEST(InStream, LogicalLineLimit) {
    char name[] = "/tmp/tavolongXXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    std::string path = std::string(name) + ".do";
    ASSERT_EQ(std::rename(name, path.c_str()), 0);
    struct {
        const char *id;
        int chars;
        bool accepted;
    } cases[] = {{"well inside", 20000, true}, {"near the limit", 31400, true}, {"beyond the limit", 32500, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        int ones;
        std::FILE *f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(longstatement(c.chars, &ones).c_str(), f);
        std::fclose(f);
        tavotest::workspace();
        std::string out = tavotest::run("DO \"" + path + "\"\rX");
        if (c.accepted) {
            EXPECT_NE(out.find("X = " + std::to_string(ones)), std::string::npos) << out.substr(0, 200);
        } else {
            EXPECT_NE(out.find("##Error: input line too long: at most 32000 characters"), std::string::npos)
                << out.substr(0, 200);
        }
    }
    std::remove(path.c_str());
}

}  // namespace
