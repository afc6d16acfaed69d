// Test support of the devices' tests: each case starting as a run does,
// library errors as exceptions, a scratch folder, opening a device through
// the library, files as text.
#pragma once
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "trazio/raster/jxtypes.h"

namespace devtest {

// A fatal library error, thrown by the routine the fixtures install.
struct libraryerror {
    std::string message;
};

// The soft file-size limit at bytes while the object lives, SIGXFSZ ignored
// so that a write past it fails instead of ending the process; both put back
// when it goes, however the case ends (the cases after it in the same process
// write files too).
class filesizelimit {
  public:
    explicit filesizelimit(long bytes);
    ~filesizelimit();
    filesizelimit(const filesizelimit &) = delete;
    filesizelimit &operator=(const filesizelimit &) = delete;

  private:
    rlimit old{};
    void (*handler)(int) = nullptr;
};

// An environment variable as it was, put back when the object goes.
class keepenv {
  public:
    explicit keepenv(const char *name);
    ~keepenv();
    keepenv(const keepenv &) = delete;
    keepenv &operator=(const keepenv &) = delete;

  private:
    const char *name;
    std::string value;
    bool had;
};

// The fixture of every case: the case starts as a run of the program starts
// and ends so, however it ends. No device is selected, the window system is
// closed (the private Xvfb stopped), the event queue freed, the drivers and
// the device table have their start values, the case's scratch folder is
// its own; TAVO_GRAPHICS, DISPLAY and the working folder are put back at the
// end. A case's own SetUp and TearDown call these first and last.
class devicecase : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    keepenv graphics{"TAVO_GRAPHICS"}, display{"DISPLAY"};
    std::filesystem::path workfolder = std::filesystem::current_path();
};

// Installs the drivers and the throwing error routine; the graphics go to
// the headless raster unless the test chose otherwise.
void setup();
// A path in the case's scratch folder (under $TMPDIR, made at the first call
// of the case, removed with its files when the case ends).
std::string scratch(const std::string &name);
// Selects the device with an output file (may be empty), makes its screen
// patch and opens the display; returns the screen patch.
trazio::patch *opendevice(const char *name, const std::string &file);
// Opens the file device on a file that may grow only to limit bytes, draws
// until the driver's writes fail, and expects the library error message, no
// file left, and a clean close afterwards.
void expectfailedwrite(const char *device, const std::string &file, long limit, const std::string &message);
// The fixed drawing of the golden files: a frame, two diagonals, a red
// triangle, a grey sub-patch erased and blue dots, through the library on the
// open device.
void fixeddrawing(trazio::patch *screen);
// The file's bytes.
std::string contents(const std::string &path);
// Runs a shell command, returns its standard output and (through status)
// its exit status.
std::string shell(const std::string &command, int *status = nullptr);
// Whether a program is on the path.
bool have(const char *program);

// A grey image (PGM, 8 bits).
struct greyimage {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
};
bool readpgm(const std::string &path, greyimage *img);
bool writepgm(const std::string &path, const greyimage &img);

}  // namespace devtest
