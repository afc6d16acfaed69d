// Temporaries and deletion: intermediate values as temporary symbol-table
// entries, their release, promotion to 1-by-1 matrices, and DELETE.
#pragma once
#include <cstdint>

#include "core/memory.h"
#include "core/operand.h"
#include "core/symtab.h"

namespace tavo {

constexpr int MAXSUBMATRICES = 51;
extern int16_t submatrixindices[MAXSUBMATRICES + 1];  // 1-based, this statement's references
extern int16_t submatrixcnt;
extern int16_t *cvidx;  // protected settings: count, then symbol indices

// Makes a temporary after releasing the operands a and b (0: none). value
// points to the double for CONSTANT and SCALAR, and is the record itself for
// MATRIX, TEMPSTRING and STRINGMATRIX (the temporary takes it over; when the
// symbol table is full the record is freed before the error).
int16_t putans(int16_t a, int16_t b, const void *value, int16_t type, int16_t link);
int16_t putscalar(int16_t a, int16_t b, double x);
int16_t putmatrix(int16_t a, int16_t b, harray *m);
int16_t putstring(int16_t a, int16_t b, char *text);  // TEMPSTRING taking text
void freet(int16_t s);

// The operands of one built-in call, each scalar promoted to a 1-by-1
// temporary (at most six); answer() makes the result a temporary and
// releases them.
struct promoted {
    int16_t tmp[6] = {0, 0, 0, 0, 0, 0};
    int n = 0;
    // Matrix record of operand s.
    const harray *matrix(int16_t s) {
        int16_t t = 0;
        const harray *m = getmatrix(s, &t);
        if (t) tmp[n++] = t;
        return m;
    }
    int16_t answer(harray *raw) {
        harrayptr res(raw);
        for (int k = 2; k < n; ++k) freet(tmp[k]);
        const int16_t s = putmatrix(tmp[0], tmp[1], res.get());
        (void)res.release();
        return s;
    }
};
// Frees the record or text that an entry of type STRING, TEMPSTRING, MATRIX,
// STRINGMATRIX, CONSET, WINDOW, CURVE, TITLE or SURFACE owns (the type stays;
// the pointer becomes null). A graph object's ring is not touched.
void freevalue(symentry &e);
// Releases every temporary entry (recovery after an abandoned statement).
void freealltemps();
int16_t make1by1mtx(int16_t s);
void deleteentry(int16_t s);
// Stores a result under name (SOSQ, COVP, RESID...), whatever the name held
// being deleted first: the MATRIX m (taken over) when m is not null, else the
// SCALAR x. Values that are not finite are repaired and reported under the
// name (repairvalue).
void storeresult(const char *name, harray *m, double x);
// The infinities and NaNs of the value of entry s (a MATRIX, SCALAR or
// CONSTANT; other types are left alone) repaired and reported under label as
// a built-in's results are (fprepairnamed, core/fpcheck.h).
void repairvalue(int16_t s, const char *label);
bool ckvarinobj(int16_t s);
bool ckvarinbody(int16_t node, int16_t s);
bool isprotected(int16_t s);
// Invalidates the derivative functions of the function named fname.
void invalidatederivs(const char *fname);
// Invalidates the derivative functions that differentiation made of every
// function that uses f, directly or through other functions, when f is
// defined, redefined or deleted; a user's own derivative definitions stay.
void invalidatecallerderivs(int16_t f);

}  // namespace tavo
