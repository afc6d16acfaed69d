// TRAZIO device selection and library state: the device table, the device
// switch that the selected driver fills, DINI, DFINISH and DENQD.
#pragma once
#include <cstdint>
#include <string>

#include "trazio/core/jxtypes.h"

namespace trazio {

constexpr int NDEVICES = 20;  // device ids 0..19

// The device table, by id; writable: a driver's initialisation persists in it.
extern devdesc tdt[NDEVICES];
// The name table: each name with its id, ending with "END" and id -1.
struct devname {
    const char *name;
    int16_t id;
};
extern const devname nametbl[];

extern int16_t disidJx;          // id of the selected device, -1 when none
extern devdesc distblJx;         // working copy of the selected device's entry
extern std::string outputfileJx; // output file name of a file device
// Packed colours of colour indices 0 and 1 on direct-colour devices; set by
// the driver's initialisation, read by the colour model.
extern int32_t backgrdrgb, foregrdrgb;

// The device switch: fifteen operations of the selected driver. Coordinates
// are device pixels, origin at the bottom left. A null slot is a call the
// device does not take: the library skips it.
using gsinitfn = int16_t (*)(devdesc *desc);  // 1 success, 0 failure
using gsfinishfn = void (*)(int16_t flag);
using gsmodefn = int16_t (*)(int16_t id, int16_t mode);  // mode >0 show, -1 hide, -3 close
using gsflushfn = void (*)();
using gsdrawfn = void (*)(double x1, double y1, double x2, double y2);
using gsdotfn = void (*)(int16_t x, int16_t y, int16_t colour);
// Palette devices: loads the slot. Direct-colour devices: slot is the packed
// colour, which becomes the device's current colour.
using gsdefcolorfn = void (*)(int16_t slot, int16_t red, int16_t green, int16_t blue);
using gsconstfillfn = void (*)(int16_t x, int16_t y, int16_t width, int16_t height, int16_t colour);
// Fills polygons (even-odd) in the current device colour: pts is a point
// block, n (x, y) pairs in pixels, pair k at elements 2k and 2k+1 (elements
// 0 and 1 a header), a pair with x >= 1e300 separating polygons; clip is the
// rectangle x0, y0, x1, y1 in pixels, or null when every point lies inside it.
using gsfillfn = void (*)(const double *pts, int32_t n, int16_t lines, double angle, int16_t mode,
                          const double *clip);
using gswritepatchfn = void (*)(int16_t x, int16_t y, int16_t width, int16_t height, int16_t rowlen, int16_t rows,
                                const uint8_t *pixels, int16_t depth, int32_t transparent, int32_t offset);
using gsreadpatchfn = void (*)(uint8_t *buffer, int16_t x, int16_t y, int16_t width, int16_t height, int16_t depth);
using gsplotbitarrayfn = void (*)(const uint8_t *bits, int16_t rows, int16_t cols, int16_t x, int16_t y,
                                  int16_t fg, int16_t bg, int16_t extra);
using gstextfn = void (*)(const char *text, int16_t x, int16_t y, int16_t colour, int16_t bg, int16_t op);
using gsgetdotfn = int16_t (*)(int16_t x, int16_t y);
using gsetpixelopfn = void (*)(int16_t op);  // 0 replace; 1..3 the driver's

extern gsinitfn gsinit;
extern gsfinishfn gsfinish;
extern gsmodefn gsmodeJx;
extern gsflushfn gsflushJx;
extern gsdrawfn gsdrawJx;
extern gsdotfn gsdotJx;
extern gsdefcolorfn gsdefcolorJx;
extern gsconstfillfn gsconstfillJx;
extern gsfillfn gsfillJx;
extern gswritepatchfn gswritepatchJx;
extern gsreadpatchfn gsreadpatchJx;
extern gsplotbitarrayfn gsplotbitarrayJx;
extern gstextfn gstextJx;
extern gsgetdotfn gsgetdotJx;
extern gsetpixelopfn gsetpixelopJx;

// A driver: the operations it gives the switch. A null field is a slot the
// driver does not fill.
struct jxdriver {
    gsinitfn init;
    gsfinishfn finish;
    gsmodefn mode;
    gsflushfn flush;
    gsdrawfn draw;
    gsdotfn dot;
    gsdefcolorfn defcolor;
    gsconstfillfn constfill;
    gsfillfn fill;
    gswritepatchfn writepatch;
    gsreadpatchfn readpatch;
    gsplotbitarrayfn plotbitarray;
    gstextfn text;
    gsgetdotfn getdot;
    gsetpixelopfn setpixelop;
};

// Makes drv the driver of device id (null: the device has none). DINI fills
// the switch from the driver of the device it selects. Ids outside 0..19 are
// ignored.
void installdriverJx(int16_t id, const jxdriver *drv);

// Selects the device of that name (an unknown name is the fatal error
// "DINI: Not a valid display"); *maxcolor receives the highest colour index;
// outfile names the output of a file device; positive xinches and yinches
// replace the surface size, positive xpixels and ypixels the pixel size.
// Returns 1 (also when the device is already selected), 0 when the driver's
// initialisation fails. With no device open, the whole library state is reset
// first.
int16_t DINI(const char *name, int16_t *maxcolor, const char *outfile, double xinches, double yinches,
             int16_t xpixels, int16_t ypixels);
// Closes the current device and frees the library state; flag goes to the
// driver's finish. Nothing when no device is open.
void DFINISH(int16_t flag);
// Sets the view extent of a descriptor from its inches: 1 on the longer
// side, the ratio of the two on the other.
void deriveextentJx(devdesc &d);
// The table entry of the named device; for null or an unknown name the entry
// of the current device, or null when none is open.
devdesc *DENQD(const char *name);

}  // namespace trazio
