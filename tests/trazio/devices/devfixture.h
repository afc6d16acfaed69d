// Test support of the devices' tests: library errors as exceptions, a
// scratch folder, opening a device through the library, files as text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "trazio/raster/jxtypes.h"

namespace devtest {

// A fatal library error, thrown by the routine the fixtures install.
struct libraryerror {
    std::string message;
};

// Installs the drivers and the throwing error routine; the graphics go to
// the headless raster unless the test chose otherwise.
void setup();
// A fresh scratch folder (removed at exit) and a path in it.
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
