// Settings and shared constants: the symbol indices of the settings that the
// system reads by index and of the shared "#" constants, in one record that
// the start-up fills; and the display values taken from the settings.
#pragma once
#include <cstdint>
#include <type_traits>

namespace tavo {

struct settingindices {
    // shared "#" constants, entered by the start-up
    int16_t zerox, onex, monex, twox, greateronex, epsilonx, almostonex, twoepsx, point01x, point02x, pidiv180x,
        log10ex, log2ex, twodivsqrtpix, onedivsqrt2pix, limitx, infx;
    // settings, looked up by the start-up (0 when absent)
    int16_t echodox, dostepx, incolorx, outcolorx, roundswx, mathexswx, caseswx, topx, leftx, rightx, bottomx,
        filedirx, plotdevidx, displayidx, nformatx, mformatx;
};
static_assert(std::is_trivially_copyable_v<settingindices>);

extern settingindices wsidx;  // filled by the start-up; cleared by resetsettingindices

// Clears every index (a workspace that is being built has none yet).
void resetsettingindices();
// The setting entry s (0 or below: none) as a 16-bit switch: its number
// truncated and saturated at the ends of the range; 0 for NaN, for no entry
// and for an entry that holds no number (MATHEX = 1E10 once overflowed the
// conversion).
int16_t int16setting(int16_t s);
// The setting entry s as a count of reports (MATHEX): its number truncated;
// a negative one allows every report (UINT32_MAX), as does one beyond that;
// 0 for NaN, for no entry and for an entry that holds no number. MATHEX was
// read as a 16-bit switch, so 40000 allowed 32767 reports.
uint32_t budgetsetting(int16_t s);

// The fields under their own names.
inline int16_t &zerox = wsidx.zerox;
inline int16_t &onex = wsidx.onex;
inline int16_t &monex = wsidx.monex;
inline int16_t &twox = wsidx.twox;
inline int16_t &greateronex = wsidx.greateronex;
inline int16_t &epsilonx = wsidx.epsilonx;
inline int16_t &almostonex = wsidx.almostonex;
inline int16_t &twoepsx = wsidx.twoepsx;
inline int16_t &point01x = wsidx.point01x;
inline int16_t &point02x = wsidx.point02x;
inline int16_t &pidiv180x = wsidx.pidiv180x;
inline int16_t &log10ex = wsidx.log10ex;
inline int16_t &log2ex = wsidx.log2ex;
inline int16_t &twodivsqrtpix = wsidx.twodivsqrtpix;
inline int16_t &onedivsqrt2pix = wsidx.onedivsqrt2pix;
inline int16_t &limitx = wsidx.limitx;
inline int16_t &infx = wsidx.infx;
inline int16_t &echodox = wsidx.echodox;
inline int16_t &dostepx = wsidx.dostepx;
inline int16_t &incolorx = wsidx.incolorx;
inline int16_t &outcolorx = wsidx.outcolorx;
inline int16_t &roundswx = wsidx.roundswx;
inline int16_t &mathexswx = wsidx.mathexswx;
inline int16_t &caseswx = wsidx.caseswx;
inline int16_t &topx = wsidx.topx;
inline int16_t &leftx = wsidx.leftx;
inline int16_t &rightx = wsidx.rightx;
inline int16_t &bottomx = wsidx.bottomx;
inline int16_t &filedirx = wsidx.filedirx;
inline int16_t &plotdevidx = wsidx.plotdevidx;
inline int16_t &displayidx = wsidx.displayidx;
inline int16_t &nformatx = wsidx.nformatx;
inline int16_t &mformatx = wsidx.mformatx;

extern int16_t curvenum;           // generated graph object numbers; reset by the start-up
extern double sxinches, syinches;  // the screen's size, from SXINCHES and SYINCHES at start-up
extern int16_t maxcoloridx;        // highest colour index of the display; set when it is opened
extern int16_t incolor, outcolor;  // colours of input and output text, from INCOLOR and OUTCOLOR
extern int32_t timeval;            // start time, then time of the last ETIME

}  // namespace tavo
