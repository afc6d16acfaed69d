// The clauses of the graph statements: each handler takes its operands from
// the operand stack and leaves its value in the pending clause record.
#include "graphs/views/graphs.h"

#include "core/operand.h"
#include "core/output.h"
#include "core/pending.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/tokens.h"
#include "lang/process.h"

namespace tavo {

clausevalues clauses;  // reset by resetclauses before each statement

void resetclauses() {
    clausevalues &c = clauses;
    c.linetype = c.pointtype = c.color = c.ptfont = c.ptunits = c.funits = c.font = c.offsunits = c.labelmtx =
        c.efmt = c.labelunits = c.labelfont = c.vcenter = c.hcenter = c.xminadj = c.constridx = c.wclip = -1;
    c.linetick1 = c.linetick2 = c.linegap = c.lineseg1 = c.lineseg2 = c.ptsize = c.size = c.angle = c.offsetx =
        c.offsety = c.shift = c.atx = c.aty = c.labelsize = c.priority = MAXPOSV;
    c.linefill = c.linethick = -1.0;
    winidx = 0;
}

namespace {

// A clause value that is one scalar operand, popped and released.
double clausescalar() {
    int16_t s = pop();
    double v = getscalar(s);
    freet(s);
    return v;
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
    clauses.vcenter = int16_t(v);
    clauses.hcenter = int16_t(h);
}

// A number, or a string whose first character is the point.
void pointtypeclause() {
    int16_t s = pop();
    if (s > 0 && (symtab[s].type == STRING || symtab[s].type == TEMPSTRING)) {
        const char *t = static_cast<const char *>(symtab[s].val.ptr);
        clauses.pointtype = int16_t((t ? static_cast<unsigned char>(t[0]) : 0) + 1000);
    } else {
        clauses.pointtype = int16_t(getscalar(s));
    }
    freet(s);
}

void fontclause() {
    int16_t v = int16_t(clausescalar());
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

constexpr stmtrow rows[] = {
    {PPLACE, "PLACE", placeclause},
    {PPTTYPE, "PTTYPE", pointtypeclause},
    {PLABEL, "LABEL", [] { clauses.labelmtx = pop(); }},
    {POFFSET, "OFFSET", [] { pairclause(clauses.offsetx, clauses.offsety, "OFFSET must have two parenthesized arguments"); }},
    {PFONT, "FONT", fontclause},  // and PTFONT, LABELFONT
    {PSIZE, "SIZE", [] { clauses.size = clausescalar(); }},
    {PSHIFT, "SHIFT", [] { clauses.shift = clausescalar(); }},
    {PANGLE, "ANGLE", [] { clauses.angle = clausescalar(); }},
    {PAT, "AT", [] { pairclause(clauses.atx, clauses.aty, "AT clause must have two parenthesized arguments"); }},
    {PCOLOR, "COLOR", [] { clauses.color = int16_t(clausescalar()); }},
    {PUNITS, "FRACT", unitsclause},  // and the other unit keywords
    {PCLIP, "CLIP", [] { clauses.wclip = int16_t(clausescalar()); }},
    {PLABELSIZE, "LABELSIZE", [] { clauses.labelsize = clausescalar(); }},
    {PPRIORITY, "PRIORITY", [] { clauses.priority = clausescalar(); }},
};

}  // namespace

const std::span<const stmtrow> clausestatements = rows;

}  // namespace tavo
