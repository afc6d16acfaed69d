// Number formats: parsing and applying NFORMAT and MFORMAT texts.
#include "core/format.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/output.h"

namespace tavo {

int16_t hfmtn = -1, kfmtn = 8, afmtn = 0, bfmtn = 0, rfmtn = 2, efmtn = 0;  // NFORMAT
int16_t hfmt = -3, kfmt = 5, afmt = 0, bfmt = 0, rfmt = 2, efmt_ = 0;       // FORMAT
std::string cfmt;                                                          // set by setnformat
int16_t smf = 10, lmf = 0, icb = 3, ecb = 0, cmf = 6, rmf = 1, wmf = 1, amf = 1;
std::string gmf = "   ", tmf;

// True when text is literal text with exactly one floating-point conversion
// (flags, a width and a precision of at most two digits each, an optional l),
// so that it can be handed to snprintf with one double and nothing else.
static bool safefloatformat(const char *text) {
    int conversions = 0;
    for (const char *p = text; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') ++p;
        for (int d = 0; d < 2 && std::isdigit(static_cast<unsigned char>(*p)); ++d) ++p;
        if (*p == '.') {
            ++p;
            for (int d = 0; d < 2 && std::isdigit(static_cast<unsigned char>(*p)); ++d) ++p;
        }
        if (*p == 'l') ++p;
        if (!*p || !std::strchr("eEfFgG", *p)) return false;
        ++conversions;
    }
    return conversions == 1;
}

void setnformat(const char *text) {
    if (!(text[0] == '-' || std::isdigit(static_cast<unsigned char>(text[0])))) {
        if (!safefloatformat(text)) error("Illegal nformat string");
        cfmt = text;
        return;
    }
    short v[6];
    if (std::sscanf(text, "%hd %hd %hd %hd %hd %hd", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) < 6)
        error("Illegal nformat string");
    cfmt.clear();
    hfmtn = v[0];
    kfmtn = v[1];
    afmtn = v[2];
    bfmtn = v[3];
    rfmtn = v[4];
    efmtn = v[5];
}

void setmformat(const char *text) {
    short v[8];
    if (std::sscanf(text, "%hd %hd %hd %hd %hd %hd %hd %hd", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                    &v[7]) < 8)
        error("Illegal mformat string");
    smf = v[0];
    lmf = v[1];
    icb = v[2];
    ecb = v[3];
    cmf = v[4];
    rmf = v[5];
    wmf = v[6];
    amf = v[7];
    if (lmf == 0 && (smf < 1 || smf > 79)) error("Unacceptable column width");
    if (icb < 0 || icb > 79) error("Unacceptable number of inter-column blanks");
    if (ecb < 0 || ecb > 79) error("Unacceptable number of end-of-column blanks");
    if (wmf < 0 || wmf > 79) error("Unacceptable number of wrap spaces");
    gmf.assign(size_t(icb), ' ');
    tmf.assign(size_t(ecb), ' ');
}

}  // namespace tavo

namespace tavo {

void format() { error("FORMAT needs 6 scalars"); }

std::string fancy(double x, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) { return fancyn(x); }

std::string fancyn(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%.8g", x);
    return b;
}

}  // namespace tavo
