// Test support: workspace set-up and a statement runner with captured output.
#include "testenv.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/cmdloop.h"
#include "core/output.h"
#include "core/startup.h"
#include "lang/instream.h"
#include "lang/parser.h"

namespace tavotest {

void workspace() {
    tavo::initworkspace(TAVO_BINDIR);
    tavo::environment = true;
    tavo::echodofilesw = 0;
}

std::string run(const std::string &text) {
    testing::internal::CaptureStdout();
    tavo::pushinstream(nullptr, text.c_str());
    // replace the line ends by statement ends so that the text stream holds
    // all statements on one line
    for (char *p = tavo::cmdline; *p; ++p)
        if (*p == '\n') *p = '\r';
    while (tavo::cinstream) {
        try {
            tavo::resetstatement();
            if (*tavo::pcurchar == 0 && tavo::cinstream) {
                tavo::popinstream();
                continue;
            }
            tavo::polishparser();
        } catch (const tavo::abandonstmt &) {
            tavo::recover();
        }
    }
    return testing::internal::GetCapturedStdout();
}

}  // namespace tavotest
