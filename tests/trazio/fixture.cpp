// Test support for the graphics library.
#include "fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"

using namespace trazio;

namespace trazotest {

// Drives the graphics library against a recording device and turns what it did into values a test
// can compare: text pictures, pixel counts and recorded lines. Library errors reach the tests as
// liberror exceptions, because the fixture installs the throwing routine before each test. The
// fixture also puts back the device table, which drivers change and which outlives a closed
// library.
static void thrower(const char *message) { throw liberror{message}; }

void throwonerror() { DERROR(thrower); }

static int16_t idof(const char *name) {
    // The table ends at the first negative id, so an unknown name runs off the end and gives -1.
    for (const devname *e = nametbl; e->id >= 0; ++e)
        if (std::string(e->name) == name) return e->id;
    return -1;
}

patch *openrecorded(const char *name) { return openrecorded(name, 0, 0, 0, 0); }

patch *openrecorded(const char *name, double xinches, double yinches, int16_t xpixels, int16_t ypixels) {
    recorderinstall(idof(name));
    int16_t maxc = 0;
    EXPECT_EQ(DINI(name, &maxc, nullptr, xinches, yinches, xpixels, ypixels), 1);
    patch *s = DSCREENPATCH(0, 0, 0, 0);
    DGET(s, 2);
    // Clearing comes last, so a test sees only its own output and not that of opening the screen.
    recorderclear();
    return s;
}

patch *memorycanvas(int16_t width, int16_t height, int16_t depth) {
    if (disidJx < 0) openrecorded("MACD");
    patch *p = DPATCH(nullptr, 0, 0, width, height, depth, nullptr);
    DTOPPATCH(p);
    return p;
}

std::string pixelart(const patch *p) {
    std::string s;
    // Row 0 is the bottom of a patch, so the rows are taken downwards to print the top one first.
    for (int y = p->height - 1; y >= 0; --y) {
        for (int x = 0; x < p->width; ++x) s += jxgetpixelJx(p, x, y) ? '#' : '.';
        s += '\n';
    }
    return s;
}

int countset(const patch *p) {
    int n = 0;
    for (int y = 0; y < p->height; ++y)
        for (int x = 0; x < p->width; ++x) n += jxgetpixelJx(p, x, y) != 0;
    return n;
}

std::vector<std::string> recordedlines(const char *word) {
    std::vector<std::string> out;
    std::istringstream in(recorded());
    // The added space keeps "dot" from matching a line that starts with "dots"; a line of the bare
    // word is matched separately.
    std::string line, w = std::string(word) + " ";
    while (std::getline(in, line))
        if (line.rfind(w, 0) == 0 || line == word) out.push_back(line);
    return out;
}

std::string datafile(const char *name) {
    std::ifstream in(std::string(TRAZIO_TESTDATA) + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The device table as the library starts with it (drivers write into it).
static const struct pristinetable {
    devdesc t[NDEVICES];
    // The copy is made during static initialisation, before a test can open a device.
    pristinetable() { std::memcpy(t, tdt, sizeof t); }
} pristine;

// Tests share a process when the binary runs on its own: state that outlives
// DFINISH (the device table, the drivers, the box) starts afresh.
void Trazio::SetUp() {
    recinitresult = recmoderesult = 1;
    // The device is closed before its table is overwritten and its recorder removed.
    DFINISH(0);
    std::memcpy(tdt, pristine.t, sizeof tdt);
    for (int16_t id = 0; id < NDEVICES; ++id) recorderremove(id);
    DBOX3(0, 0, 0, 0, 0, 0);
    throwonerror();
    recorderclear();
}

void Trazio::TearDown() { DFINISH(0); }

double segmentdistance(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    // The clamp keeps the nearest point between the ends. For (5, 4) and the segment (0, 0) to (2,
    // 0), t is 10 / 4, cut to 1, and the distance is hypot(3, 4) = 5. A segment of no length takes
    // t = 0, the distance to its first end.
    double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

}  // namespace trazotest
