// TRAZIO pixel type and line type with their stacks.
#include "trazio/core/attrib.h"

#include <cstring>

#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/picture.h"
#include "trazio/core/pipeline.h"
#include "trazio/raster/wideline.h"

namespace trazio {

int16_t pixform = 0;    // set by DPIXELTYPE and DPOPPL
int16_t pixelopJx = 0;  // set by DPIXELTYPE, DPOPPL and resets; resent by DGET
chunkstack<pixtype> ptstackJx = {nullptr, nullptr, nullptr};  // pushed here, flushed by DFINISH
double userltJx[7] = {0, 0, 0, 0, 0, 0, 0};  // set by DLINETYPE and DPOPLT; read by the wide-line code
int16_t linetypeswJx = 0;          // set by DLINETYPE and resets; read by the 2D stage
valnode<7> *ltstacktopJx = nullptr;  // pushed here, freed by DFINISH

// Makes a device operation current: the device hears of it while it is
// displaying, and the open picture records it.
static void setpixeltype(int16_t form, int16_t op) {
    if (dispswJx && gsetpixelopJx) gsetpixelopJx(op);
    if (openpictJx) entercommandJx(CMDPIXELOP | (uint32_t(op) & 0xFFFF));
    pixelopJx = op;
    pixform = form;
}

void DPIXELTYPE(int16_t form, int16_t op) { setpixeltype(form, int16_t((4 - op) & 3)); }

void DPUSHPL() { chunkpush(ptstackJx, pixtype{pixform, pixelopJx}); }

void DPOPPL() {
    pixtype t;
    if (chunkpop(ptstackJx, t)) setpixeltype(t.form, t.op);
}

void DFLUSHPL() {
    chunkflush(ptstackJx);
    DPIXELTYPE(0, 0);
}

void DENQPL(int16_t *out) {
    out[0] = pixform;
    out[1] = pixelopJx;
}

void DLINETYPE(double dash1, double gap, double dash2, double tick1, double tick2, double thickness, double fill) {
    xxxdraw(0);
    const double v[7] = {dash1, gap, dash2, tick1, tick2, thickness, fill};
    std::memcpy(userltJx, v, sizeof v);
    linetypeswJx = !(gap == 0 && tick1 == 0 && tick2 == 0 && thickness == 0);
}

void DPUSHLT() { nodepush(ltstacktopJx, userltJx); }
void DPOPLT() { nodepop(ltstacktopJx, userltJx); }

void DFLUSHLT() {
    nodeflush(ltstacktopJx);
    DLINETYPE(0, 0, 0, 0, 0, 0, 0);
}

void DENQLT(double *out) {
    for (int i = 0; i < 7; ++i) out[i] = linetypeswJx ? userltJx[i] : 0;
}

}  // namespace trazio
