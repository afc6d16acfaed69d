// Start-up: finding the program's folder, allocating the workspace, loading
// TOKEN.FIL and INIT.SAV, the shared constants, the log and the banner; and
// small shared routines (file names, single keys, an entry dump).
#pragma once
#include <cstdint>
#include <ctime>

namespace tavo {

extern char *tavopath;        // the program's folder, ending in "/"
extern char *sout;            // 1000-byte scratch text buffer
extern int16_t soutsize;
extern int16_t *fxlist, *wxlist, *mxlist;  // function, weight and data lists, 1..200
extern int16_t zerox, onex, monex, twox, greateronex, epsilonx, almostonex, twoepsx, point01x, point02x, pidiv180x,
    log10ex, log2ex, twodivsqrtpix, onedivsqrt2pix, limitx, infx;  // shared "#" constants
extern int16_t echodox, dostepx, incolorx, outcolorx, roundswx, mathexswx, caseswx, topx, leftx, rightx, bottomx,
    filedirx, plotdevidx, displayidx, nformatx, mformatx;  // setting indices
extern int16_t curvenum;      // generated graph object numbers
extern int16_t filedirsw;     // FILE (1) or DIR (2) pending
extern const char *filedirstr;  // FILEDIR's text after its leading blanks
extern double sxinches, syinches;
extern int16_t maxcoloridx;
extern int16_t incolor, outcolor;
extern int32_t timeval;       // start time, then time of the last ETIME

void tavobegin(char **argv);
// Builds the workspace of a run from the token table and INIT.SAV found in
// folder (which ends in "/"), without signals, log, display or banner.
void initworkspace(const char *folder);
// Releases everything the workspace holds (a workspace built before is
// released by initworkspace).
void freeworkspace();
// dir + "/" + name + "." + ext, each part only where it applies; the caller
// frees the result.
char *buildfilename(const char *name, const char *dir, const char *ext);
int Readkey(int mode);
int ourpause(int flag);
void symtabprint(int16_t s);
int textcolor(int c);
int16_t getnexttoken();
// Keeps the text of FILEDIR after its leading blanks as the file directory.
void setfiledirstr(const char *text);
// The folder of the program from argv[0] and PATH, ending in "/"; null when
// it cannot be found.
char *findtavopath(const char *argv0);

}  // namespace tavo
