// Test support for the graphics library.
#include "fixture.h"

#include <fstream>
#include <sstream>

#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"

using namespace trazio;

namespace trazotest {

static void thrower(const char *message) { throw liberror{message}; }

void throwonerror() { DERROR(thrower); }

static int16_t idof(const char *name) {
    for (const devname *e = nametbl; e->id >= 0; ++e)
        if (std::string(e->name) == name) return e->id;
    return -1;
}

patch *openrecorded(const char *name) {
    recorderinstall(idof(name));
    int16_t maxc = 0;
    EXPECT_EQ(DINI(name, &maxc, nullptr, 0, 0, 0, 0), 1);
    patch *s = DSCREENPATCH(0, 0, 0, 0);
    DGET(s, 2);
    recorderclear();
    return s;
}

patch *memorycanvas(int16_t width, int16_t height, int16_t depth) {
    if (disidJx < 0) openrecorded("MACD");
    patch *p = DPATCH(nullptr, 0, 0, width, height, depth, nullptr);
    DTOPPATCH(p);
    return p;
}

std::string picture(const patch *p) {
    std::string s;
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

void Trazio::SetUp() {
    throwonerror();
    recorderclear();
}

void Trazio::TearDown() { DFINISH(0); }

}  // namespace trazotest
