// Test support for the graphics library: fatal library errors turned into
// exceptions, a device selected through the recording device, and memory
// patches read back as pictures of characters.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trazio/raster/jxtypes.h"

namespace trazotest {

// A fatal library error, thrown by the installed error routine.
struct liberror {
    std::string message;
};
// Installs the routine that throws liberror.
void throwonerror();

// Selects a device through the recording device (installed for its id),
// creates and shows its screen patch, and clears the recording. Returns the
// screen patch.
trazio::patch *openrecorded(const char *name);
// The same with the surface's size in inches and pixels given.
trazio::patch *openrecorded(const char *name, double xinches, double yinches, int16_t xpixels, int16_t ypixels);
// A memory root of the given size and depth made the top patch; the
// recorder's screen device is opened first when no device is.
trazio::patch *memorycanvas(int16_t width, int16_t height, int16_t depth);
// The patch's pixels, top row first, '#' for a non-zero pixel and '.' for 0.
std::string pixelart(const trazio::patch *p);
// The number of non-zero pixels of a patch.
int countset(const trazio::patch *p);
// The recorded lines that begin with a word ("draw", "dot", ...).
std::vector<std::string> recordedlines(const char *word);
// The whole text of a file under tests/trazio/data.
std::string datafile(const char *name);
// The distance from (px, py) to the segment from (ax, ay) to (bx, by).
double segmentdistance(double px, double py, double ax, double ay, double bx, double by);

// Each test starts from a closed library with the throwing error routine.
class Trazio : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace trazotest
