/* Peer figure for bench/ode_bench.cpp: SUNDIALS CVODE (Debian's
 * libsundials-dev) on Robertson's problem from 0 to 4e10, BDF with its own
 * order selection, the dense direct solver and the exact Jacobian, 100 runs.
 * Prints one JSON line: milliseconds per run, steps, right-hand-side and
 * Jacobian evaluations per run, and the relative error of the final states.
 * No part of the program: bench/ode_peers.py compiles and runs it.
 *
 *     cc -O2 cvode_robertson.c -lsundials_cvode -lsundials_nvecserial -lm
 *     ./a.out RTOL ATOL
 */
#include <cvode/cvode.h>
#include <math.h>
#include <nvector/nvector_serial.h>
#include <stdio.h>
#include <stdlib.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>
#include <time.h>

static int rhs(realtype t, N_Vector y, N_Vector ydot, void *data) {
    realtype *v = N_VGetArrayPointer(y), *d = N_VGetArrayPointer(ydot);
    (void)t;
    (void)data;
    d[0] = -0.04 * v[0] + 1e4 * v[1] * v[2];
    d[2] = 3e7 * v[1] * v[1];
    d[1] = -d[0] - d[2];
    return 0;
}

static int jac(realtype t, N_Vector y, N_Vector fy, SUNMatrix J, void *data, N_Vector t1, N_Vector t2, N_Vector t3) {
    realtype *v = N_VGetArrayPointer(y);
    (void)t, (void)fy, (void)data, (void)t1, (void)t2, (void)t3;
    SM_ELEMENT_D(J, 0, 0) = -0.04;
    SM_ELEMENT_D(J, 0, 1) = 1e4 * v[2];
    SM_ELEMENT_D(J, 0, 2) = 1e4 * v[1];
    SM_ELEMENT_D(J, 1, 0) = 0.04;
    SM_ELEMENT_D(J, 1, 1) = -1e4 * v[2] - 6e7 * v[1];
    SM_ELEMENT_D(J, 1, 2) = -1e4 * v[1];
    SM_ELEMENT_D(J, 2, 0) = 0;
    SM_ELEMENT_D(J, 2, 1) = 6e7 * v[1];
    SM_ELEMENT_D(J, 2, 2) = 0;
    return 0;
}

static double now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + 1e-9 * ts.tv_nsec;
}

int main(int argc, char **argv) {
    const double ref[3] = {5.2083451767983285e-08, 2.0833381779251263e-13, 9.9999994791633906e-01};
    double rtol = argc > 1 ? atof(argv[1]) : 1e-6, atol = argc > 2 ? atof(argv[2]) : 1e-20;
    const int runs = 100;
    long steps = 0, nfev = 0, njev = 0;
    double err = 0, start = now();
    for (int r = 0; r < runs; ++r) {
        SUNContext ctx;
        SUNContext_Create(NULL, &ctx);
        N_Vector y = N_VNew_Serial(3, ctx);
        realtype *v = N_VGetArrayPointer(y);
        v[0] = 1, v[1] = 0, v[2] = 0;
        void *mem = CVodeCreate(CV_BDF, ctx);
        CVodeInit(mem, rhs, 0.0, y);
        CVodeSStolerances(mem, rtol, atol);
        CVodeSetMaxNumSteps(mem, 1000000);
        SUNMatrix A = SUNDenseMatrix(3, 3, ctx);
        SUNLinearSolver LS = SUNLinSol_Dense(y, A, ctx);
        CVodeSetLinearSolver(mem, LS, A);
        CVodeSetJacFn(mem, jac);
        realtype t;
        if (CVode(mem, 4e10, y, &t, CV_NORMAL) < 0) {
            fprintf(stderr, "CVODE failed\n");
            return 1;
        }
        long s, f, j;
        CVodeGetNumSteps(mem, &s);
        CVodeGetNumRhsEvals(mem, &f);
        CVodeGetNumJacEvals(mem, &j);
        steps += s, nfev += f, njev += j;
        err = 0;
        for (int k = 0; k < 3; ++k) err = fmax(err, fabs(v[k] - ref[k]) / ref[k]);
        N_VDestroy(y);
        CVodeFree(&mem);
        SUNLinSolFree(LS);
        SUNMatDestroy(A);
        SUNContext_Free(&ctx);
    }
    double ms = (now() - start) * 1e3 / runs;
    printf("{\"ms_per_run\": %.4f, \"steps\": %.1f, \"rhs_evals\": %.1f, \"jac_evals\": %.1f, \"rel_error\": %.3g}\n", ms,
           (double)steps / runs, (double)nfev / runs, (double)njev / runs, err);
    return 0;
}
