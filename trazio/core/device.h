// TRAZIO device selection and library state: the device table, the drivers
// that fill the device switch (trazio/raster/devswitch.h), DINI, DFINISH and
// DENQD.
#pragma once
#include <cstdint>
#include <string>

#include "trazio/raster/devswitch.h"
#include "trazio/raster/jxtypes.h"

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

extern std::string outputfileJx; // output file name of a file device
// The name a file device writes as its document's title, when it writes
// into a temporary that will take that name (empty: outputfileJx).
extern std::string outputtitleJx;
// Packed colours of colour indices 0 and 1 on direct-colour devices; set by
// the driver's initialisation, read by the colour model.
extern int32_t backgrdrgb, foregrdrgb;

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
