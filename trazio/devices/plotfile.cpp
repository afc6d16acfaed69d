// The output file of the plot drivers: what a failed write leaves behind.
#include "trazio/devices/plotfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "trazio/raster/jxmem.h"

namespace trazio {

void plotfilefailed(FILE **f, const std::string &name, const char *message) {
    // the system's reason, taken before the close can change it
    int err = errno ? errno : EIO;
    if (*f) std::fclose(*f);
    *f = nullptr;
    struct stat st;
    if (!name.empty() && stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(name.c_str());
    std::string m = message;
    while (!m.empty() && (m.back() == '\n' || m.back() == '.')) m.pop_back();
    jxerrorfJx("%s: %s\n", m.c_str(), std::strerror(err));
}

}  // namespace trazio
