// Hooks: the few calls that run upward, from the bottom layer or a numeric
// worker to a layer above it. Each is a function pointer with a safe default;
// the start-up installs the real ones (installregistries in
// session/registries.cpp) before any statement runs. A worker calls a
// hook, never an upper header.
#pragma once
#include <cstdint>

namespace tavo {

struct harray;

// Ends the program in order (terminal, graphics, log); ourexit runs it before
// exiting. Default: nothing. Installed from the session (orderlyshutdown).
extern void (*shutdownhook)(int status);
// The interrupt dialogue after Ctrl-C, run by tavopoll; it may throw
// abandonstmt{6}. Default: nothing. Installed from the session.
extern void (*interrupthook)();
// The Q and R keys between the steps of a long worker loop: true when Q was
// pressed. Default: false. Installed from the language (input streams).
extern bool (*keyqhook)();
// The values of the functions fns[0..nf-1] (user functions or scalar
// built-ins) at the rows of the matrix operand points: a new MATRIX
// temporary, one row per point and one column per function. Errors abandon
// the statement. Default: an error. Installed from the language.
extern int16_t (*pointvalueshook)(const int16_t *fns, int nf, int16_t points);
// Opens the screen display named by name; returns its highest colour index.
// Default: -1 (no display). Installed from graphs/views.
extern int16_t (*displayhook)(const char *name, int16_t a, int16_t mode);
// The value of an ODE state or derivative symbol at an earlier time t.
// Default: the error "delayed values need an ODE system in use". Installed
// by the ODE code (models/stmt).
extern double (*odedelayhook)(double t, int16_t s);
// The value of an operand of a definition tree (a symbol, or minus a node)
// evaluated outside any call: an INITIAL's starting point and starting value.
// Errors abandon the statement. Default: the error "expressions cannot be
// evaluated here". Installed from the language.
extern double (*treevalhook)(int16_t operand);
// The point evaluation of an ODE system: when the functions fns[0..nf-1]
// form one, integrates it through the times of the matrix operand points
// and returns the solution matrix (the caller owns it) with the column of
// function k in cols[k]; returns null when they form no ODE system. Errors
// abandon the statement. Default: null. Installed by the ODE code.
extern harray *(*odepointshook)(const int16_t *fns, int nf, int16_t points, int32_t *cols);

// Makes the derivative function named by s: the derivative of the user
// function f with respect to the variable x; returns the new FUNCTION entry.
// Default: the error "derivative of %s wrt %s cannot be computed". Installed
// by the symbolic differentiator when it exists.
extern int16_t (*derivhook)(int16_t s, int16_t f, int16_t x);
// USE of the workspace file named by winidx from the folder dir (mode as
// the USE statement's token, quiet non-zero: no listing, and 0 instead of an
// error when the file cannot be opened; quiet USEDEFAULTWINDOW: only the
// window W and its members are taken); returns 1 when the file was read.
// Default: 0 (no file). Installed from the session, for the default window
// file of the graph records.
extern int (*diskusehook)(int16_t mode, const char *dir, int quiet);
constexpr int USEDEFAULTWINDOW = 2;

// Redraws the graphs at the graphics window's new size (w by h pixels) after
// the user resized it. Default: nothing. Installed from graphs/views.
extern void (*resizehook)(int16_t w, int16_t h);
// Takes the graphs off the screen after the user closed the graphics window.
// Default: nothing (the console hides the window itself). Installed from
// graphs/views.
extern void (*unviewhook)();

// Puts every hook back to its default (tests, and a workspace rebuilt).
void defaulthooks();

}  // namespace tavo
