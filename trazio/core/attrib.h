// TRAZIO pixel type and line type: the device's pixel operation and the
// pattern that routes lines through the wide, dashed and ticked line code,
// with their stacks.
#pragma once
#include <cstdint>

#include "trazio/raster/stacks.h"

namespace trazio {

extern int16_t pixform;     // the pixel form as last given (kept and reported)
extern int16_t pixelopJx;   // the device pixel operation in force, 0..3
// One pixel-type stack entry: the form and the device operation.
struct pixtype {
    int16_t form, op;
};
extern chunkstack<pixtype> ptstackJx;
// The user line type: dash 1, gap, dash 2, tick 1, tick 2, thickness, fill;
// lengths in view units.
extern double userltJx[7];
extern int16_t linetypeswJx;  // 1 while lines go through the wide-line code
extern valnode<7> *ltstacktopJx;

void DPIXELTYPE(int16_t form, int16_t op);  // device operation (4 - op) mod 4
void DPUSHPL();
void DPOPPL();    // empty stack: nothing
void DFLUSHPL();  // empties the stack, form 0 and operation 0
void DENQPL(int16_t *out);  // form, operation
void DLINETYPE(double dash1, double gap, double dash2, double tick1, double tick2, double thickness, double fill);
void DPUSHLT();
void DPOPLT();    // restores the values only; empty stack: nothing
void DFLUSHLT();  // frees the stack, plain lines
void DENQLT(double *out);  // the seven values, or zeros for plain lines

}  // namespace trazio
