// Test support of the devices' tests.
#include "devfixture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "trazio/core/color.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/polygon.h"
#include "trazio/core/primitives.h"
#include "trazio/core/view.h"
#include "trazio/devices/drivers.h"
#include "trazio/devices/recorder.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/patch.h"
#include "tmpdir.h"
#include "xvfb.h"

namespace devtest {

using namespace trazio;

// Gives device tests a known starting state and the tools to drive a device and inspect its
// output. Library errors become C++ exceptions through this handler, which both the clean-up and
// the failed-write check rely on. The same reset runs before and after each case: it finishes an
// open device, then restores the device table, recorder and scratch folder. Other helpers open a
// device, make a fixed drawing, cap file sizes, run shell commands and read or write grey images.
static void throwerror(const char *message) { throw libraryerror{message}; }

// Keeps only the pointer to the name, so that string must outlive the object; the value is copied,
// as later setenv calls may invalidate what getenv returned.
keepenv::keepenv(const char *n) : name(n), had(std::getenv(n) != nullptr) {
    if (had) value = std::getenv(n);
}

keepenv::~keepenv() {
    if (had)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}

// The device table as the run starts with it: selections write their sizes
// back into it, and a later selection starts from them.
static const std::vector<devdesc> starttable(tdt, tdt + NDEVICES);

static std::unique_ptr<tavotest::tempfolder> scratchfolder;  // the case's, made by scratch

// Puts the library, its drivers and the test support back as a run starts.
static void startofrun() {
    // The handler must be in place before DFINISH, so that a failing finish throws and can be
    // caught here.
    trazio::installdriversJx();
    trazio::DERROR(throwerror);
    // a finish that fails on its file's last write stops part-way: the
    // second one finishes what is left
    for (int i = 0; i < 2 && disidJx != -1; i++) {
        try {
            DFINISH(0);
        } catch (const libraryerror &) {
        }
    }
    resetdevicesJx();
    tavotest::stopxvfb();
    std::copy(starttable.begin(), starttable.end(), tdt);
    outputfileJx.clear();
    outputtitleJx.clear();
    recorderclear();
    recinitresult = recmoderesult = 1;
    // Dropped last, because finishing a device may still write to a file in it.
    scratchfolder.reset();
}

void devicecase::SetUp() { startofrun(); }

void devicecase::TearDown() {
    std::error_code ec;
    // Leaves the scratch folder before the reset drops it; the error code form keeps a failure
    // from throwing.
    std::filesystem::current_path(workfolder, ec);
    startofrun();
}

void setup() {
    // The final 0 lets a value already in the environment win.
    setenv("TAVO_GRAPHICS", "headless", 0);
    trazio::installdriversJx();
    trazio::DERROR(throwerror);
}

std::string scratch(const std::string &name) {
    if (!scratchfolder) scratchfolder = std::make_unique<tavotest::tempfolder>("tavodev");
    if (scratchfolder->path.empty()) ADD_FAILURE() << "no scratch folder under " << tavotest::tmpdir();
    return scratchfolder->path + "/" + name;
}

trazio::patch *opendevice(const char *name, const std::string &file) {
    int16_t maxc = 0;
    // An empty file name is passed as null, which selects the device's default name. A failed
    // initialisation gives null, but an unknown device name throws.
    if (trazio::DINI(name, &maxc, file.empty() ? nullptr : file.c_str(), 0, 0, 0, 0) != 1) return nullptr;
    trazio::patch *screen = trazio::DSCREENPATCH(0, 0, 0, 0);
    trazio::DGET(screen, 1);
    return screen;
}

filesizelimit::filesizelimit(long bytes) {
    getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error instead.
    // Only the soft limit is lowered, so the destructor can raise it again without privileges.
    handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{static_cast<rlim_t>(bytes), old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lim);
}

filesizelimit::~filesizelimit() {
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
}

void expectfailedwrite(const char *device, const std::string &file, long limit, const std::string &message) {
    ASSERT_NE(opendevice(device, file), nullptr);
    filesizelimit limited(limit);
    std::string got;
    try {
        // Calls the driver directly with enough lines to pass the limit. Buffering decides whether
        // the error comes here or in DFINISH, so both are inside the try.
        for (int i = 0; i < 3000; i++) trazio::gsdrawJx(i, 0, i, 1000);
        trazio::DFINISH(0);
    } catch (const libraryerror &e) {
        got = e.message;
    }
    EXPECT_EQ(got, message);
    EXPECT_FALSE(std::filesystem::exists(file));
    // The failed finish may have stopped part-way; a second one must complete and leave no device
    // current.
    trazio::DFINISH(0);
    EXPECT_EQ(trazio::disidJx, -1);
}

void fixeddrawing(patch *screen) {
    DWINDR(0, 10, 0, 10);
    DCOLOR(1);
    const double frame[] = {0.5, 0.5, 9.5, 0.5, 9.5, 9.5, 0.5, 9.5, 0.5, 0.5};
    DMDRAW(frame, 5, 0);
    DMOVE(1, 1);
    DDRAW(9, 9);
    DMOVE(1, 9);
    DDRAW(9, 1);
    DCOLOR(DENQCOLORX(1, 0, 0));
    // After the leading 3 and 2 come the corners (2, 3), (8, 3) and (5, 8).
    double triangle[] = {3, 2, 2, 3, 8, 3, 5, 8};
    DFILLP(triangle, 0, 0, 1);
    patch *grey = DPATCH(screen, 100, 100, 300, 200, 0, nullptr);
    DERASE(grey, DENQCOLORX(0.5, 0.5, 0.5));
    DCOLOR(DENQCOLORX(0, 0, 1));
    for (int i = 1; i < 10; i++) DDOT(i, 5);
    DFLUSHJX();
}

// A file that can't be opened gives an empty string, just as an empty file does.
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
    // A command that exits with 3 gives 3; one ended by a signal gives -1. Only standard output is
    // captured.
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
    // Loops because several comment lines may follow one another before the number.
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
    // Takes exactly one byte after the 255. Skipping all white space would swallow first pixels
    // with values such as 10 or 32.
    f.get();
    img->px.resize(static_cast<size_t>(img->w) * img->h);
    f.read(reinterpret_cast<char *>(img->px.data()), static_cast<std::streamsize>(img->px.size()));
    // Too few pixel bytes is a failure; extra bytes after them are ignored.
    return static_cast<size_t>(f.gcount()) == img->px.size();
}

// Writes the form readpgm accepts. The pixel count is not checked here, so px must hold w * h
// bytes.
bool writepgm(const std::string &path, const greyimage &img) {
    std::ofstream f(path, std::ios::binary);
    f << "P5\n" << img.w << " " << img.h << "\n255\n";
    f.write(reinterpret_cast<const char *>(img.px.data()), static_cast<std::streamsize>(img.px.size()));
    return static_cast<bool>(f);
}

}  // namespace devtest
