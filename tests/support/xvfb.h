// Test support: a private virtual X server for the tests of the X11 window,
// started for one test process and stopped with it.
#pragma once
#include <string>

namespace tavotest {

// Starts Xvfb on a free display (screen 1024 x 768 x 24) and points DISPLAY at
// it; returns false, with the reason in why, when it cannot run here. A test
// then skips with that reason, so the report shows what was not tested.
bool startxvfb(std::string *why);
// Stops the server that startxvfb started (also done at exit).
void stopxvfb();

}  // namespace tavotest
