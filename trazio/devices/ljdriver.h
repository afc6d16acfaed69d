// The LaserJet driver: the devices LJ2P, LJ2L, lj2p and lj2l write printer
// files of PCL 5 (page set-up, rectangles, rasters, text) and HP-GL/2 (lines).
#pragma once
#include <cstdint>

#include "trazio/core/device.h"

namespace trazio {

// The driver's operations for the device switch (ids 11 to 14).
extern const jxdriver ljdriverJx;

// Line mode: 1 (the start value) draws lines as HP-GL/2 vectors, 0
// rasterises them in PCL.
extern int16_t hp3sw;

// Selects the hardware font of row (-font) mod 32 of the font table for
// device text; row 0 resets the printer's font. Returns the row's pitch.
double ljdbfontJx(int16_t font);
// Defines a hardware font (arguments clamped to the printer's ranges) and
// returns its font number: minus its row in the font table.
int16_t shpbfont(int16_t symset, double pitch, double height, int16_t weight, int16_t style, int16_t typeface);
// Puts the driver back as a run starts: the first file returns the printer
// to PCL, the fonts defined by shpbfont are gone, lines are HP-GL/2 vectors
// one dot wide. A file still open is closed as it stands.
void ljresetJx();
// Sets the width of PCL raster lines in dots (clamped to 0.5 .. 20); returns
// it rounded to whole dots.
int16_t sLJLINEWIDTH(double width);

}  // namespace trazio
