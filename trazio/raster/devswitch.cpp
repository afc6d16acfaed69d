// TRAZIO selected device: its id, description and switch, and the cursor
// bracket of drawing on it.
#include "trazio/raster/devswitch.h"

namespace trazio {

int16_t disidJx = -1;   // set by DINI, -1 after DFINISH
devdesc distblJx = {};  // set by DINI (and the driver's init), read everywhere

// The device switch: filled by DINI from the selected device's driver.
gsinitfn gsinit = nullptr;
gsfinishfn gsfinish = nullptr;
gsmodefn gsmodeJx = nullptr;
gsflushfn gsflushJx = nullptr;
gsdrawfn gsdrawJx = nullptr;
gsdotfn gsdotJx = nullptr;
gsdefcolorfn gsdefcolorJx = nullptr;
gsconstfillfn gsconstfillJx = nullptr;
gsfillfn gsfillJx = nullptr;
gswritepatchfn gswritepatchJx = nullptr;
gsreadpatchfn gsreadpatchJx = nullptr;
gsplotbitarrayfn gsplotbitarrayJx = nullptr;
gstextfn gstextJx = nullptr;
gsgetdotfn gsgetdotJx = nullptr;
gsetpixelopfn gsetpixelopJx = nullptr;

int16_t cursorcountJx = -1;               // kept by the cursor guards and DHIDEC
void (*cursorhookJx)(int16_t) = nullptr;  // installed by the input-event layer

static bool cursorshown = false;  // the hook was last told to show the cursor

void DHIDEC(int16_t device, int16_t show) {
    if (device != 1 || !cursorhookJx) return;
    if (show == 0) {
        if (cursorshown) cursorhookJx(0);
        cursorshown = false;
        cursorcountJx = -1;
    } else if (show == 1) {
        if (!cursorshown) cursorhookJx(1);
        cursorshown = true;
        cursorcountJx = 0;
    }
}

cursorguard::cursorguard(bool on) : active(on) {
    if (active && --cursorcountJx == -1) DHIDEC(1, 0);
}

cursorguard::~cursorguard() {
    if (active && ++cursorcountJx >= 0) DHIDEC(1, 1);
}

}  // namespace trazio
