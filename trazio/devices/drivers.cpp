// Installing the drivers for their device ids, and putting them back as a run
// starts.
#include "trazio/devices/drivers.h"

#include "trazio/core/device.h"
#include "trazio/devices/events.h"
#include "trazio/devices/ljdriver.h"
#include "trazio/devices/picfiles.h"
#include "trazio/devices/psdriver.h"
#include "trazio/devices/screen.h"

namespace trazio {

void installdriversJx() {
    for (int16_t id : {8, 9, 10}) installdriverJx(id, &psdriverJx);
    for (int16_t id : {11, 12, 13, 14}) installdriverJx(id, &ljdriverJx);
    installdriverJx(19, &mcdriverJx);
}

void resetdevicesJx() {
    closeeventsJx();
    closescreenJx();
    ljresetJx();
    psresetJx();
    resetfilecounterJx();
}

}  // namespace trazio
