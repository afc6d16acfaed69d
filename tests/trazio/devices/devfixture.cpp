// Test support of the devices' tests.
#include "devfixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/jxmem.h"
#include "trazio/devices/drivers.h"

namespace devtest {

static void throwerror(const char *message) { throw libraryerror{message}; }

void setup() {
    setenv("TAVO_GRAPHICS", "headless", 0);
    trazio::installdriversJx();
    trazio::DERROR(throwerror);
}

static std::string folder;  // the scratch folder of this test process

static void removefolder() {
    if (!folder.empty()) std::filesystem::remove_all(folder);
}

std::string scratch(const std::string &name) {
    if (folder.empty()) {
        char pattern[] = "/tmp/tavodevXXXXXX";
        folder = mkdtemp(pattern);
        std::atexit(removefolder);
    }
    return folder + "/" + name;
}

trazio::patch *opendevice(const char *name, const std::string &file) {
    int16_t maxc = 0;
    if (trazio::DINI(name, &maxc, file.empty() ? nullptr : file.c_str(), 0, 0, 0, 0) != 1) return nullptr;
    trazio::patch *screen = trazio::DSCREENPATCH(0, 0, 0, 0);
    trazio::DGET(screen, 1);
    return screen;
}

std::string contents(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string shell(const std::string &command, int *status) {
    std::string out;
    FILE *p = popen(command.c_str(), "r");
    if (!p) {
        if (status) *status = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int st = pclose(p);
    if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

bool have(const char *program) {
    int st;
    shell(std::string("command -v ") + program + " >/dev/null 2>&1", &st);
    return st == 0;
}

// The next number of a PNM header, past comments.
static bool pnmnumber(std::istream &f, int *v) {
    for (;;) {
        f >> std::ws;
        if (f.peek() != '#') break;
        std::string comment;
        std::getline(f, comment);
    }
    return static_cast<bool>(f >> *v);
}

bool readpgm(const std::string &path, greyimage *img) {
    std::ifstream f(path, std::ios::binary);
    std::string magic;
    int maxv;
    if (!(f >> magic) || magic != "P5" || !pnmnumber(f, &img->w) || !pnmnumber(f, &img->h) || !pnmnumber(f, &maxv) ||
        maxv != 255)
        return false;
    f.get();
    img->px.resize(static_cast<size_t>(img->w) * img->h);
    f.read(reinterpret_cast<char *>(img->px.data()), static_cast<std::streamsize>(img->px.size()));
    return static_cast<size_t>(f.gcount()) == img->px.size();
}

bool writepgm(const std::string &path, const greyimage &img) {
    std::ofstream f(path, std::ios::binary);
    f << "P5\n" << img.w << " " << img.h << "\n255\n";
    f.write(reinterpret_cast<const char *>(img.px.data()), static_cast<std::streamsize>(img.px.size()));
    return static_cast<bool>(f);
}

}  // namespace devtest
