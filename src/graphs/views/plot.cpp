// PLOT: the file's name (after the IN operand, or the first free numbered
// name), the screen device closed, the plot device opened on the file, the
// windows drawn by the same code as VIEW, the file closed and the screen
// reopened; colours carried across the change of device as packed RGB.
#include "graphs/views/plot.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "console/alerts.h"
#include "core/exitsig.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/pending.h"
#include "core/settings.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "graphs/colors.h"
#include "graphs/views/graphs.h"
#include "lang/process.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/psdriver.h"

namespace tavo {

const char *plotdev = nullptr;  // set by plotop while a PLOT runs, cleared by plotdone

namespace {

// The widest line of a PostScript plot, in points: ten times the longer
// side of the page, beyond any line a picture draws (used by checklinewidth).
constexpr double MAXLINEWIDTH = 7920;

std::string plotdevtext;  // the text plotdev points at
int16_t fnum = 0;         // the number tried first for the next numbered plot file
// The plot is drawn into a temporary beside its file, which takes the file's
// name only when the drawing and the close succeeded: an error, an interrupt's
// "top level" or a terminate signal leaves the old file as it was, or none,
// never a plot cut short (Hardening.CutPlotLeavesTheOldFile). The old file was
// removed first, and a PLOT cut short left a shorter one that looked whole.
replacefile plotfile;   // set by plotop, committed by it, discarded by plotdone(1)
std::string plotpath;   // the file's path, for the message of plotdone(1)

std::string settingtext(int16_t s) {
    if (s > 0 && (symtab[s].type == STRING || symtab[s].type == TEMPSTRING) && symtab[s].val.ptr)
        return static_cast<const char *>(symtab[s].val.ptr);
    return "";
}

bool colourplot() { return plotdev && plotdevtext == "PSCL"; }

// Tested without opening it, as SAVE does: a named pipe opened to see
// whether it exists waited for a writer for ever (Hardening.PlotIntoANamedPipe).
bool exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

// A path through buildfilename (FILEDIR and a default extension).
std::string joined(const std::string &name, const char *ext) {
    std::unique_ptr<char, decltype(&xfree)> p(buildfilename(name.c_str(), filedirstr, ext), &xfree);
    return p.get();
}

// PSLINEW, the line width of a PostScript plot in points, is refused before
// the file is begun unless the device can take it: 1E38 was written as
// "inf setlinewidth", which no reader opens, and PLOT reported the file as
// written. The driver writes it in dots as a single-precision number.
void checklinewidth() {
    int16_t lw = symtabfind("PSLINEW");
    if (lw <= 0 || (symtab[lw].type != SCALAR && symtab[lw].type != CONSTANT)) return;
    double w = symtab[lw].val.rval;
    if (!(w >= 0 && w <= MAXLINEWIDTH))
        error("PLOT: PSLINEW = %g is no line width a PostScript plot takes (0 to %g points); nothing was written", w,
              MAXLINEWIDTH);
}

}  // namespace

void plotdone(int abandoned) {
    if (abandoned && plotfile.pending()) {
        // the device is finished first: it writes into the temporary
        if (plotdev) plotdone(0);
        bool replacing = plotfile.replacing();
        plotfile.discard();
        if (replacing) ourprint("PLOT: %s kept, nothing written\n", plotpath.c_str());
        else ourprint("PLOT: nothing written to %s\n", plotpath.c_str());
    }
    if (!plotdev) return;
    bool colour = colourplot();
    if (colour) setRGBs();
    trazio::DFINISH(0);
    trazio::outputtitleJx.clear();
    opsym = 0;
    firstdispsw = 1;
    plotdev = nullptr;
    // a DISPLAY that names no screen leaves the system without graphics
    // here: this runs in the recovery too, which must not fail
    std::string d = displaysetting();
    if (d.empty() || d == "MACD") {
        maxcoloridx = getdisplay(d.c_str(), 0, 0);
    } else {
        nographics = 1;
        maxcoloridx = 0;
    }
    if (colour) unsetRGBs();
}

void plotop() {
    std::string dev = settingtext(plotdevidx);
    const char *ext;
    int16_t mono;
    if (dev == "PSL") ext = "ps", mono = 1;
    else if (dev == "PSCL") ext = "ps", mono = 0;
    else if (dev == "LJ2L") ext = "lj", mono = 1;
    else error("PLOT: illegal PLOTDEV value. Use PSL, PSCL, or LJ2L");
    // what is not a window is refused before the file is made: PLOT(X) of a
    // matrix once left an empty tavop0.ps behind at each try
    for (int16_t i = 0; i <= polindex; ++i) {
        int16_t w = polstack[i];
        if (w > 0 && symtab[w].type == WINDOW) continue;
        if (w > 0 && !istemp(w)) error("PLOT takes windows: %s is no window; nothing was written", symtab[w].name);
        error("PLOT takes windows: a computed value is no window; nothing was written");
    }
    if (dev != "LJ2L") checklinewidth();
    std::string path;
    if (winidx != 0) {
        std::string base;
        if (symtab[winidx].type == TEMPSTRING) base = settingtext(winidx);
        else if (!istemp(winidx)) base = symtab[winidx].name;
        // IN A + B wrote " .ps", IN "" the hidden ".ps"
        if (base.empty()) error("PLOT: IN needs a name or a string");
        path = joined(base, ext);
        if (exists(path)) {
            int a = UIAlert("Plot", "file %s already exists.", '*', "keep existing file", 'R', "overwrite", 0, nullptr,
                            path.c_str());
            // a terminate signal that came while the question waited ends
            // the run as a statement cut short
            tavopollflags();
            if (a == 1) {
                // a rerun of a script whose answer is the default must not
                // read as a new plot
                ourprint("PLOT: %s kept, nothing written\n", path.c_str());
                return;
            }
        }
    } else {
        for (;;) {
            path = joined("tavop" + std::to_string(fnum) + "." + ext, nullptr);
            if (!exists(path)) break;
            fnum = int16_t(fnum + 1);
        }
    }
    plotpath = path;
    if (!plotfile.begin(path)) error("%s", plotfile.message("PLOT", path, "PLOT: file ").c_str());
    // the driver opens the temporary by its name; fd stays open until the
    // commit, which puts the file on the disk through it (and a pipe keeps
    // its reader while the driver opens it again)
    plotdevtext = dev;
    plotdev = plotdevtext.c_str();
    monosw = mono;
    if (colourplot()) setRGBs();
    int16_t oldviewsw = viewsw;
    trazio::DFINISH(0);
    restorecolortable();
    scrpatch = nullptr;
    viewsw = 0;
    trazio::DERROR(grerror);
    int16_t maxc = 0;
    trazio::outputtitleJx = path;
    if (!trazio::DINI(dev == "PSCL" ? "PSL" : dev.c_str(), &maxc, plotfile.temp.c_str(), 0, 0, 0, 0))
        error("PLOT: the plot device %s could not be opened", dev.c_str());
    maxcoloridx = maxc;
    scrpatch = trazio::DSCREENPATCH(0, 0, 0, 0);
    usedevicecolors();
    if (colourplot()) unsetRGBs();
    getJXcolors();
    trazio::DFDIR(tavopath);
    trazio::DGET(scrpatch, 1);
    if (dev != "LJ2L") {
        int16_t lw = symtabfind("PSLINEW");
        if (lw > 0 && (symtab[lw].type == SCALAR || symtab[lw].type == CONSTANT))
            trazio::sPSLINEWIDTH(symtab[lw].val.rval);
    }
    view(0);
    viewsw = 0;
    plotdone(0);
    if (!plotfile.commit()) error("%s", plotfile.message("PLOT", path, "PLOT: file ").c_str());
    ourprint("PLOT file is %s\n", path.c_str());
    viewsw = oldviewsw;
    if (oldviewsw == 1) view(-1);
}

}  // namespace tavo
