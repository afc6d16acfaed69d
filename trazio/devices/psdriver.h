// The PostScript driver: the devices PSP, PSL and PSH write Encapsulated
// PostScript files through the path buffer.
#pragma once
#include <cstdint>

#include "trazio/core/device.h"

namespace trazio {

// The driver's operations for the device switch (ids 8, 9 and 10).
extern const jxdriver psdriverJx;

// Sets the line width, in points, on the PostScript devices. Both record
// only while this driver has its file open (nothing on a device id that
// another driver serves).
void sPSLINEWIDTH(double width);
// Records PostScript text unchanged.
void sPS(const char *text);
// Puts the driver back as a run starts: it prints after every call until
// the first flush. A file still open is closed as it stands.
void psresetJx();
// Setters for a remote PostScript service; they do nothing.
void sRPSSERVERNAME(void *);
void sRPSWINDOWTITLE(void *);
void sRPSCONTROLOBJECT(void *);
void sRPSSERVICEMODE(int16_t);
void sRPSWAITING4INPUT();
void sRPSDONEDRAWING();

}  // namespace trazio
