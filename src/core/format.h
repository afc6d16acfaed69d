// Number formats: the six parameters of the number formatter (workspace
// format NFORMAT and curve-label format FORMAT), the printf-style alternative,
// the matrix layout MFORMAT, and the formatter fancy itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tavo {

extern int16_t hfmtn, kfmtn, afmtn, bfmtn, rfmtn, efmtn;  // NFORMAT, set by setnformat
extern int16_t hfmt, kfmt, afmt, bfmt, rfmt, efmt_;      // FORMAT clause: the pending label format
extern int16_t curvefmt[6];                               // FORMAT statement: new curves' label format
extern std::string cfmt;                                  // printf-style NFORMAT, empty when unused
extern int16_t smf, lmf, icb, ecb, cmf, rmf, wmf, amf;    // MFORMAT fields
extern std::string gmf, tmf;                              // inter-column and end-of-column blanks

// Apply a new NFORMAT or MFORMAT text; a text that the refusal routine
// below refuses is the error of its message and changes nothing.
void setnformat(const char *text);
void setmformat(const char *text);
// The message that refuses text as NFORMAT or MFORMAT ("Illegal nformat
// string", "Unacceptable column width", ...), or none when it is acceptable.
const char *nformatrefusal(const char *text);
const char *mformatrefusal(const char *text);

// The text of x under the six format parameters: h positions before the
// point (negative: significant-digit modes -1..-4), k after it (in those
// modes: significant digits), leading style a, trailing style b, r digits
// kept for small numbers, e forcing an exponent. When cfmt is set it is used
// instead of the parameters. Parameters that leave no output position are the
// error "bad number format:no output positions are provided".
std::string fancy(double x, int16_t h, int16_t k, int16_t a, int16_t b, int16_t r, int16_t e);
// fancy under the NFORMAT parameters.
std::string fancyn(double x);
// The shorter forms of x, for a field that its text under NFORMAT does not
// fit, most significant digits first: for each count of digits from the
// format's own down to 1, the format with that many digits (in a fixed
// format, fewer decimals) and the exponent form d.ddd with that many, the
// shorter first (the format's own on a tie). A printf-style NFORMAT gives
// the forms of the start format (-1 8 0 0 2 0). None for NaN and
// infinities.
std::vector<std::string> fancynshorter(double x);
// Writes x (finite, non-zero) in exponent form with n significant digits into
// buf; returns the position of the last significant character of the
// mantissa and puts the decimal exponent in exp.
int findvars(std::string &buf, double x, int n, int &exp);

// FORMAT: six scalar operands on the operand stack become, as a statement,
// the label format that new curves start with (curvefmt), and as a clause of
// DRAW, XAXIS, YAXIS or AXIS, the pending label format hfmt..efmt_ of that
// statement's curve.
void format();
// Puts the label format of new curves back to its start (-3, 5, 0, 0, 2, 0),
// as a new workspace has it.
void resetcurveformat();

}  // namespace tavo
