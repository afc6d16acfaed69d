// Number formats: the six parameters of the number formatter (workspace
// format NFORMAT and curve-label format FORMAT), the printf-style alternative,
// and the matrix layout MFORMAT.
#pragma once
#include <cstdint>
#include <string>

namespace tavo {

extern int16_t hfmtn, kfmtn, afmtn, bfmtn, rfmtn, efmtn;  // NFORMAT, set by setnformat
extern int16_t hfmt, kfmt, afmt, bfmt, rfmt, efmt_;      // FORMAT statement (label format)
extern std::string cfmt;                                  // printf-style NFORMAT, empty when unused
extern int16_t smf, lmf, icb, ecb, cmf, rmf, wmf, amf;    // MFORMAT fields
extern std::string gmf, tmf;                              // inter-column and end-of-column blanks

void setnformat(const char *text);
// The text of x under the six format parameters.
std::string fancy(double x, int16_t h, int16_t k, int16_t a, int16_t b, int16_t r, int16_t e);
// The text of x under the workspace number format NFORMAT.
std::string fancyn(double x);
// The FORMAT statement: six scalars become the label format.
void format();
void setmformat(const char *text);

}  // namespace tavo
