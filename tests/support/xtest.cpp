// Test support: the four XTest entry points, declared here and found in
// libXtst at run time; a window looked up by its title.
#include "xtest.h"

#include <dlfcn.h>

#include <cstring>

namespace tavotest {

namespace {

// The entry points as the library defines them (X11/extensions/XTest.h).
struct xtestcalls {
    Bool (*query)(Display *, int *, int *, int *, int *) = nullptr;
    int (*key)(Display *, unsigned, Bool, unsigned long) = nullptr;
    int (*button)(Display *, unsigned, Bool, unsigned long) = nullptr;
    int (*motion)(Display *, int, int, int, unsigned long) = nullptr;
    std::string missing;  // why the library cannot be used, empty when it can
};

template <typename F>
void find(void *lib, const char *name, F &f, std::string &missing) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    if (!f && missing.empty()) missing = std::string("the XTest library has no ") + name;
}

// Opened on first use and kept for the life of the process.
const xtestcalls &calls() {
    static const xtestcalls c = [] {
        xtestcalls r;
        void *lib = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            r.missing = "the XTest library (libXtst) is not installed: no input is sent here";
            return r;
        }
        find(lib, "XTestQueryExtension", r.query, r.missing);
        find(lib, "XTestFakeKeyEvent", r.key, r.missing);
        find(lib, "XTestFakeButtonEvent", r.button, r.missing);
        find(lib, "XTestFakeMotionEvent", r.motion, r.missing);
        return r;
    }();
    return c;
}

}  // namespace

bool havextest(Display *d, std::string *why) {
    const xtestcalls &c = calls();
    if (!c.missing.empty()) {
        *why = c.missing;
        return false;
    }
    int evb, errb, maj, min;
    if (!d || !c.query(d, &evb, &errb, &maj, &min)) {
        *why = "the X server has no XTest extension: no input is sent here";
        return false;
    }
    return true;
}

void xtestkey(Display *d, KeySym k, bool press) {
    calls().key(d, XKeysymToKeycode(d, k), press ? True : False, CurrentTime);
}

void xtestbutton(Display *d, unsigned button, bool press) {
    calls().button(d, button, press ? True : False, CurrentTime);
}

void xtestmotion(Display *d, int x, int y) { calls().motion(d, 0, x, y, CurrentTime); }

Window windownamed(Display *d, const char *name) {
    Window root = DefaultRootWindow(d), parent, *kids = nullptr, found = 0;
    unsigned n = 0;
    if (!XQueryTree(d, root, &root, &parent, &kids, &n)) return 0;
    for (unsigned i = 0; i < n && !found; i++) {
        char *title = nullptr;
        if (XFetchName(d, kids[i], &title) && title) {
            if (std::strcmp(title, name) == 0) found = kids[i];
            XFree(title);
        }
    }
    if (kids) XFree(kids);
    return found;
}

}  // namespace tavotest
