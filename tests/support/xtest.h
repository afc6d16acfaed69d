// Test support: input sent to an X server through the XTest extension, whose
// library is opened at run time, so that the tests compile the same way with
// or without its development files; a test that needs it skips without it.
// Also a window looked up by its title, as another client sees it.
#pragma once
#include <X11/Xlib.h>

#include <string>

namespace tavotest {

// Opens the XTest library (once) and asks the server of d for the
// extension; false, with the reason in why, when either is missing. The
// calls below may be used only after it returned true.
bool havextest(Display *d, std::string *why);

// A key (by its key symbol) or a pointer button pressed or released, and the
// pointer moved to (x, y) of the root window; each is sent at once.
void xtestkey(Display *d, KeySym k, bool press);
void xtestbutton(Display *d, unsigned button, bool press);
void xtestmotion(Display *d, int x, int y);

// The top-level window of that title on the display of d, as another
// client sees it (no XTest needed); 0 when there is none.
Window windownamed(Display *d, const char *name);

}  // namespace tavotest
