// The output file of the plot drivers: what a failed write leaves behind.
#include "trazio/devices/plotfile.h"

#include <sys/stat.h>

#include "trazio/raster/jxmem.h"

namespace trazio {

void plotfilefailed(FILE **f, const std::string &name, const char *message) {
    if (*f) std::fclose(*f);
    *f = nullptr;
    struct stat st;
    if (!name.empty() && stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(name.c_str());
    jxerrorJx(message);
}

}  // namespace trazio
