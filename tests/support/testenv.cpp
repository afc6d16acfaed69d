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
        } catch (const tavo::abandonstmt &) {
            tavo::recover();
            break;
        }
    }
    return testing::internal::GetCapturedStdout();
}

}  // namespace tavotest
