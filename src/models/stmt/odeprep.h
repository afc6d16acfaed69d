// An ODE run from the language's side: the preparation (settings, symbolic
// Jacobian), the evaluators of the system through user functions, the delay
// terms, the clean-up, and the point evaluation of ON and POINTS.
#pragma once
#include <cstdint>
#include <vector>

namespace tavo {

struct harray;

// Reads METHOD, JACSW, DISASTERSW, ODERPT, ERRFAC and MANDSW into the
// integrator, makes the symbolic Jacobian when JACSW is 1 and METHOD is not
// 1, sets the evaluators and leaves yv null. Called after deduceodesys
// (with odesw 1) and before the first odedriver.
void prepareode();
// Ends a run: the system's lists and the Jacobian index are released and
// odesw is 0 (yv stays with its owner).
void odecleanup();
// The recovery of an abandoned statement: a run that was under way is
// ended, its solution matrix and work released and ERRFAC put back.
void odeabandon();

// The column of the solution matrix that holds a listed function of code
// code (fxvec): 2k for state k, 2k + 1 for its derivative, 2 neqs + 1 + u for
// auxiliary u; 0 for none.
int32_t odecolumn(int16_t code);

// Lends the function list (nfit and fxlist) to an ODE run inside a statement
// that may be using it already (ON or POINTS inside a function that FIT or
// INTEGRATE evaluates): room for n functions in fxlist, and the destructor
// gives the old list back.
struct listloan {
    int16_t count;
    std::vector<int16_t> list;
    explicit listloan(int16_t n);
    ~listloan();
    listloan(const listloan &) = delete;
    listloan &operator=(const listloan &) = delete;
};

// The value of the state or derivative symbol at the earlier time s, for a
// delay term (the hook odedelayhook).
double odedelay(double s, int16_t symbol);
// The point evaluation of ON and POINTS (the hook odepointshook).
harray *odepoints(const int16_t *fns, int nf, int16_t points, int32_t *cols);

}  // namespace tavo
