// TRAZIO colour model: colour indices shown directly as packed RGB values of
// the device's component widths, or through loadable palette slots; the
// current colour and its stack; the enquiries that turn RGB fractions into
// indices and back. Index 0 is the background, 1 the foreground; on a
// direct-colour device index i >= 2 shows packed colour i - 1.
#pragma once
#include <cstdint>

#include "trazio/raster/stacks.h"

namespace trazio {

extern int16_t currentcolorJx;  // the index drawing uses
extern int16_t oldcolorJx;      // the index last emitted; -1 forces a resend
extern int16_t scurcolorJx;     // device colour in use: a slot, or a packed colour
extern int16_t maxcolorxJx;     // highest colour index
extern int16_t maxcolorpJx;     // number of palette slots
extern int16_t curcolorxJx;     // next slot to reassign (counts down, skips 0 and 1)
extern int32_t *colordefJx;     // palette devices: packed colour of every index
extern int16_t *colorlistJx;    // palette devices: the index each slot shows
extern chunkstack<int16_t> colorstackJx;

int16_t DCOLOR(int16_t index);  // out-of-range indices select 1; returns the argument
void DPUSHCOLOR();
void DPOPCOLOR();    // empty stack: selects 1
void DFLUSHCOLOR();  // frees the stack, selects 1
// Components of a colour index as fractions 0..1; *index -1 is replaced by the
// current index. Returns the packed colour, or -1 on a palette device when no
// slot shows the index.
int32_t DENQCOLOR(int16_t *index, double *r, double *g, double *b);
int16_t DENQCOLORX(double r, double g, double b);  // the index of an RGB triple
void DEFCOLOR(int16_t index, double r, double g, double b);  // palette devices only
void DICOLOR(int16_t *map, int16_t flag);  // load (flag != 0) or read (0) the slot map
int16_t DENQPC(int32_t p);  // the index shown by device colour p

int32_t rgbvJx(int16_t index);  // the packed colour of an index
void rgbvcolorJx(int32_t *out, int16_t red, int16_t green, int16_t blue);  // palette devices only
void decompcolorJx(int32_t packed, int16_t *red, int16_t *green, int16_t *blue);
// Packs three components (each masked to its width) of the current device.
int32_t packcolorJx(int32_t red, int32_t green, int32_t blue);

}  // namespace trazio
