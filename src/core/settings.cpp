// Settings and shared constants: the record of their indices and the display
// values taken from the settings.
#include "core/settings.h"

namespace tavo {

settingindices wsidx = {};  // filled by the start-up
int16_t curvenum = 0;       // advanced by the graph statements
double sxinches = 0, syinches = 0;  // from SXINCHES and SYINCHES
int16_t maxcoloridx = 0;    // from the display's opening
int16_t incolor = 15, outcolor = 14;
int32_t timeval = 0;        // set by the start-up and by ETIME

void resetsettingindices() { wsidx = settingindices{}; }

}  // namespace tavo
