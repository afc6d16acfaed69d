// The clauses of the graph statements: each handler takes its operands from
// the operand stack and leaves its value in the pending clause record; TO,
// ADJUST, LINETYPE, COLOR and PTSIZE with their counts and checks.
#include "graphs/views/graphs.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/memory.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/pending.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/tokens.h"
#include "graphs/adjust.h"
#include "lang/process.h"

namespace tavo {

clausevalues clauses;  // reset by resetclauses before each statement

void resetclauses() {
    clausevalues &c = clauses;
    xxfarfree(c.ptsizear);  // a point-size matrix that no curve took
    c.ptsizear = nullptr;
    c.linetype = c.pointtype = c.color = c.ptfont = c.ptunits = c.funits = c.font = c.offsunits = c.labelmtx =
        c.labelunits = c.labelfont = c.vcenter = c.hcenter = c.xminadj = c.wclip = -1;
    c.color1 = c.color2 = c.xmaxadj = c.yminadj = c.ymaxadj = -1;
    c.firstto = 0;
    c.linetick1 = c.linetick2 = c.linegap = c.lineseg1 = c.lineseg2 = c.ptsize = c.size = c.angle = c.offsetx =
        c.offsety = c.shift = c.atx = c.aty = c.labelsize = c.priority = c.tox0 = c.tox1 = c.toy0 = c.toy1 = MAXPOSV;
    c.linefill = c.linethick = -1.0;
    c.linecount = 0;
    efmt_ = -1;
    winidx = 0;
}

namespace {

// The number of operands of the clause being reduced: its bracket's count
// when it was just closed, else 1.
int16_t clausecount() { return parensw ? closedargs : 1; }

// A clause value that is one scalar operand, popped and released.
double clausescalar() {
    int16_t s = pop();
    double v = getscalar(s);
    freet(s);
    return v;
}

// A value truncated to a 16-bit integer; out of range is the range error of
// the clause.
int16_t clauseint(double v, const char *name) {
    v = std::trunc(v);
    if (!(v >= -32768.0 && v <= 32767.0)) valerr(name);
    return int16_t(v);
}

// PLACE, OFFSET and AT: two operands, the second a scalar.
void pairclause(double &first, double &second, const char *message) {
    if (polindex < 1 || !scalarck(polstack[polindex - 1])) error("%s", message);
    int16_t top = pop(), sec = pop();
    second = getscalar(top);
    first = getscalar(sec);
    freet(top);
    freet(sec);
}

void placeclause() {
    double h, v;
    pairclause(h, v, "PLACE must have two parenthesized arguments");
    clauses.vcenter = clauseint(v, "PLACE");
    clauses.hcenter = clauseint(h, "PLACE");
}

// A number, or a string whose first character is the point.
void pointtypeclause() {
    int16_t s = pop();
    if (s > 0 && (symtab[s].type == STRING || symtab[s].type == TEMPSTRING)) {
        const char *t = static_cast<const char *>(symtab[s].val.ptr);
        clauses.pointtype = int16_t((t ? static_cast<unsigned char>(t[0]) : 0) + 1000);
    } else {
        clauses.pointtype = clauseint(getscalar(s), "PTTYPE");
    }
    freet(s);
}

void fontclause() {
    int16_t v = clauseint(clausescalar(), "FONT");
    if (opsym == TPTFONT) clauses.ptfont = v;
    else if (opsym == TFONT) clauses.font = v;
    else if (opsym == TLABELFONT) clauses.labelfont = v;
}

// A unit keyword: the units of the clause it follows.
void unitsclause() {
    int16_t clause = opstack[opindex];
    if (clause == TPTSIZE || clause == TSIZE) clauses.ptunits = opsym;
    else if (clause == TOFFSET) clauses.offsunits = opsym;
    else if (clause == TLABELSIZE) clauses.labelunits = opsym;
    else clauses.funits = opsym;
}

// LINETYPE: one scalar (the type), one matrix (a pattern of up to seven
// values in row order) or a bracket of exactly seven scalars.
void linetypeclause() {
    double *pattern[7] = {&clauses.lineseg1, &clauses.linegap,   &clauses.lineseg2, &clauses.linetick1,
                          &clauses.linetick2, &clauses.linethick, &clauses.linefill};
    int16_t n = clausecount();
    if (n == 1) {
        int16_t s = pop();
        int16_t t = s > 0 ? symtab[s].type : 0;
        if (t == MATRIX) {
            const auto *m = static_cast<const harray *>(symtab[s].val.ptr);
            int64_t count = hcount(m);
            if (count < 1) {
                freet(s);
                error("bad argument type in LINETYPE (LINE)");
            }
            for (int64_t k = 1; k <= count && k <= 7; ++k) *pattern[k - 1] = hslots(m)[k];
            clauses.linecount = int16_t(std::min<int64_t>(count, 7));
        } else if (s > 0 && scalarck(s)) {
            clauses.linetype = clauseint(getscalar(s), "LINETYPE");
        } else {
            freet(s);
            error("bad argument type in LINETYPE (LINE)");
        }
        freet(s);
    } else if (n == 7) {
        for (int k = 6; k >= 0; --k) *pattern[k] = clausescalar();
        clauses.linecount = 7;
    } else {
        error("improper number of arguments to LINETYPE");
    }
    *nargs = 1;
}

// COLOR with one, two or three values: labels, lines, markers.
void colorclause() {
    int16_t n = clausecount();
    if (n < 1 || n > 3) error("wrong number of arguments for COLOR clause");
    clauses.color = clauseint(clausescalar(), "COLOR");
    if (n == 1) {
        clauses.color1 = clauses.color2 = clauses.color;
    } else if (n == 2) {
        clauses.color1 = clauses.color2 = clauseint(clausescalar(), "COLOR");
    } else {
        clauses.color1 = clauseint(clausescalar(), "COLOR");
        clauses.color2 = clauseint(clausescalar(), "COLOR");
    }
}

// PTSIZE: a size, or a matrix of one size per point.
void ptsizeclause() {
    int16_t s = polindex >= 0 ? polstack[polindex] : 0;
    int16_t t = s > 0 ? symtab[s].type : 0;
    if (s > 0 && scalarck(s)) {
        double v = getscalar(s);
        if (v < 0) error("point sizes must be non-negative");
        clauses.ptsize = v;
    } else if (t == MATRIX) {
        harray *copy = copyharray(static_cast<const harray *>(symtab[s].val.ptr));
        xxfarfree(clauses.ptsizear);
        clauses.ptsizear = copy;
        clauses.ptsize = -2;
    } else {
        error("illegal point size");
    }
    freet(pop());
}

// One ADJUST operand into code; the operand must be a number in 0..15.
void setadj(int16_t &code) {
    int16_t s = pop();
    if (!(s > 0 && scalarck(s)) && !(s > 0 && symtab[s].type == MATRIX)) {
        freet(s);
        error("ADJUST arguments must be in [0,15]");
    }
    double v = std::trunc(getscalar(s));
    freet(s);
    if (!(v >= 0 && v <= 15)) error("ADJUST arguments must be in [0,15]");
    code = int16_t(v);
}

void adjustclause() {
    int16_t n = clausecount();
    if (n == 1) {
        setadj(clauses.xminadj);
        clauses.xmaxadj = clauses.yminadj = clauses.ymaxadj = clauses.xminadj;
    } else if (n == 4) {
        setadj(clauses.ymaxadj);
        setadj(clauses.yminadj);
        setadj(clauses.xmaxadj);
        setadj(clauses.xminadj);
    } else {
        error("ADJUST must have 1 or 4 arguments");
    }
}

constexpr stmtrow rows[] = {
    {PPLACE, "PLACE", placeclause},
    {PPTTYPE, "PTTYPE", pointtypeclause},
    {PLINETYPE, "LINETYPE", linetypeclause},
    {PLABEL, "LABEL", [] { clauses.labelmtx = pop(); }},
    {POFFSET, "OFFSET", [] { pairclause(clauses.offsetx, clauses.offsety, "OFFSET must have two parenthesized arguments"); }},
    {PCOLOR, "COLOR", colorclause},
    {PFONT, "FONT", fontclause},  // and PTFONT, LABELFONT
    {PSIZE, "SIZE", [] { clauses.size = clausescalar(); }},
    {PSHIFT, "SHIFT", [] { clauses.shift = clausescalar(); }},
    {PANGLE, "ANGLE", [] { clauses.angle = clausescalar(); }},
    {PAT, "AT", [] { pairclause(clauses.atx, clauses.aty, "AT clause must have two parenthesized arguments"); }},
    {PUNITS, "FRACT", unitsclause},  // and the other unit keywords
    {PCLIP, "CLIP", [] { clauses.wclip = clauseint(clausescalar(), "CLIP"); }},
    {PPTSIZE, "PTSIZE", ptsizeclause},
    {PLABELSIZE, "LABELSIZE", [] { clauses.labelsize = clausescalar(); }},
    {PADJUST, "ADJUST", adjustclause},
    {PPRIORITY, "PRIORITY", [] { clauses.priority = clausescalar(); }},
};

}  // namespace

void grafto(int16_t top, int16_t second) {
    if (++clauses.firstto > 2) {
        clauses.firstto = 0;
        error("too many TO clauses");
    }
    if (!(top > 0 && scalarck(top)) || !(second > 0 && scalarck(second))) error("scalars required in TO clause");
    double a = getscalar(second), b = getscalar(top);
    if (clauses.firstto == 1) {
        clauses.tox0 = a;
        clauses.tox1 = b;
    } else {
        clauses.toy0 = a;
        clauses.toy1 = b;
    }
    freet(pop());
    freet(pop());
}

const std::span<const stmtrow> clausestatements = rows;

}  // namespace tavo
