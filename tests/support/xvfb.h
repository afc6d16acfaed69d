// Test support: a private virtual X server for the tests of the X11 window,
// started for one test process and stopped with it.
#pragma once
#include <string>

namespace tavotest {

// Starts Xvfb on a free display with a screen of that size (width x height
// x depth) and points DISPLAY at it; returns false, with the reason in why,
// when it cannot run here. A test then skips with that reason, so the report
// shows what was not tested.
bool startxvfb(std::string *why, const char *screen = "1024x768x24");
// Stops the server that startxvfb started (also done at exit), and puts
// DISPLAY back as it was before.
void stopxvfb();

}  // namespace tavotest
