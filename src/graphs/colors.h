// Colour packing: colour fields of graph records turned into device-independent
// 15-bit RGB values and back into colour indices of the current device.
#pragma once
#include <cstdint>

namespace tavo {

// Record kinds of PackColors and UnpackColors: the symbol types of the
// entries that hold the records, and a kind of its own for a window's 3D view.
constexpr int16_t W3DRECKIND = 20;

// A colour index as int(r*31)*1024 + int(g*31)*32 + int(b*31); a value with
// bit 15 set (such as -2, no colour) passes unchanged.
int16_t PackColor(int16_t c);
// The index of the device colour nearest to a packed value; a value with bit
// 15 set passes unchanged.
int16_t UnpackColor(int16_t p);
// Convert in place every colour field of a record of the given kind (11
// windrec, 12 curverec, 13 titlerec, 15 surfrec with every element of its
// colour list, 20 w3drec); other kinds are left alone.
void PackColors(int16_t kind, void *record);
void UnpackColors(int16_t kind, void *record);
// Applies conv to every colour field of a record of the given kind, as
// PackColors does with PackColor.
void ConvertColors(int16_t kind, void *record, int16_t (*conv)(int16_t));

// The colour enquiries of the current device, installed by the display
// selection while a device is open: the components (0..1) of a colour index,
// and the index of the colour nearest an RGB triple. Without a device the
// standard 16-colour table answers (restorecolortable puts it back).
extern void (*colorcomponents)(int16_t c, double *r, double *g, double *b);
extern int16_t (*nearestcolorindex)(double r, double g, double b);
void restorecolortable();

// The device index of each named colour (the same values as the workspace
// constants of those names); set with them when a device is opened, read by
// COLORN and the TYPE listings.
extern int16_t blackc, whitec, redc, greenc, bluec, yellowc, orangec, violetc, pinkc, chartreusec, aquac, brownc,
    rosec, turquoisec, greyc;

}  // namespace tavo
