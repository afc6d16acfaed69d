// Function definitions: while a FUNCTION or INITIAL statement is parsed, each
// reduction becomes a node: the head with its formals, calls with argument
// chains, IF-THEN-ELSE, operators; the final "=" hangs the body on the head.
#include "lang/define.h"

#include <cctype>
#include <cstring>
#include <string>

#include "core/derivnames.h"
#include "core/nodes.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/parser.h"
#include "lang/process.h"
#include "lang/tokenizer.h"

namespace tavo {

int16_t firstf = 0;     // set by startdefinition, cleared once the head is built
int16_t redeftype = 1;  // the name's type when its head was built
int16_t fctheadsw = 0;  // set once the head is built
static int16_t headnode = 0;  // minus the head node of the definition being built
static int16_t headname = 0;  // the name being defined

void startdefinition(int16_t op) {
    fctsw = op == TINITIAL ? 1 : -1;
    firstf = 1;
    redeftype = 1;
    fctheadsw = 0;
    headnode = 0;
    headname = 0;
}

int16_t checkargs(int16_t operand, int16_t head) {
    if (fctsw == 1 || operand <= 0 || operand > FORMALBASE || head >= 0) return operand;
    int16_t k = 1;
    for (int16_t f = trinodes[-head].left; f < 0; f = trinodes[-f].left, ++k)
        if (trinodes[-f].right == operand) return int16_t(FORMALBASE + k);
    return operand;
}

// The derivative name of f by x, entered; further DIFFs directly below on
// the operator stack derive it again by the same variable (F''X).
static int16_t derivname(int16_t f, int16_t x) {
    int16_t s = symtabenter(makediffname(f, x).c_str());
    while (opindex > 0 && opstack[opindex] == TDIFF) {
        --opindex;
        s = symtabenter(makediffname(s, x).c_str());
    }
    return s;
}

void diffop() {
    int16_t x = pop(), f = pop();
    pushoperand(derivname(f, x));
}

// The display form of a name in messages: leading dots dropped, "." as DIFF.
static std::string messagename(int16_t s) {
    const char *p = symtab[s].name;
    while (*p == '.') ++p;
    std::string out;
    for (; *p; ++p) {
        if (*p == '.') out += " DIFF ";
        else out.push_back(*p);
    }
    return out;
}

// The head F(X, ...): the name at position p, its formals above it.
static void buildhead(int16_t p) {
    int16_t name = polstack[p];
    if (name < 0) error("expression in function name illegal");
    if (fctheadsw) error("illegal syntax; no more than one LHS of a fct defn");
    if (p != 0) syntaxerr(9, "illegal function definition");
    int16_t t = symtab[name].type;
    if (t >= 0 && t != UNKNOWN && t != FUNCTION && t != MATRIX && t != INITIAL)
        error("in an F(...) term, F cannot have subscripts or args");
    // the formals are checked before the old definition is given up, so that
    // a refused head leaves the existing function as it was
    for (int16_t k = p + 1; k <= polindex; ++k) {
        int16_t a = polstack[k];
        bool bad = (a > 0 && a < FORMALBASE && (istemp(a) || (symtab[a].type == CONSTANT && fctsw == -1))) ||
                   (a < 0 && fctsw == -1) || a > FORMALBASE;
        for (int16_t j = p + 1; j < k && !bad; ++j)
            if (polstack[j] == a) bad = true;
        if (bad) error("formal function argument is illegal");
    }
    redeftype = t;
    int16_t head = mfillnode(THEAD, 0, 0);
    int16_t last = head;
    for (int16_t k = p + 1; k <= polindex; ++k) {
        int16_t formal = mfillnode(TFORMAL, 0, polstack[k]);
        trinodes[-last].left = formal;
        last = formal;
    }
    polindex = p;
    headnode = head;
    headname = name;
    fctheadsw = 1;
    firstf = 0;
    *nargs = 1;
}

// A call in the body: a node with one argument node per argument.
static void buildcall(int16_t p) {
    int16_t fn = polstack[p];
    if (fn < 0) error("expression in function name illegal");
    int16_t t = fn > FORMALBASE ? int16_t(UNKNOWN) : symtab[fn].type;
    if (t >= 0 && t != UNKNOWN && t != FUNCTION && t != MATRIX && t != INITIAL)
        error("in an F(...) term, F cannot have subscripts or args");
    if (t <= -500 && t >= -504) {
        argtypecheck(p);
        int16_t var = polstack[p + 1];
        if (var > FORMALBASE || checkargs(var, headnode) > FORMALBASE) error("dummy arguments must not be formals");
    } else if (t < 0) {
        // refused when the function is defined, as the same call at the
        // prompt is: SIN(X, 2) in a body was taken and its 2 never read
        argcountcheck(p);
    }
    int16_t call = mfillnode(TCALL, 0, checkargs(fn, headnode));
    int16_t last = 0;
    for (int16_t k = p + 1; k <= polindex; ++k) {
        int16_t arg = mfillnode(TARG, 0, checkargs(polstack[k], headnode));
        if (last == 0) trinodes[-call].left = arg;
        else trinodes[-last].left = arg;
        last = arg;
    }
    polindex = p;
    polstack[p] = call;
    *nargs = 1;
}

// A built-in's name where a definition takes a value is refused as the
// definition is made: FUNCTION S'T(T) = -BETA * S * I was taken, and only
// INTEGRATE's derivative of it said that a built-in could not be
// differentiated. Formal arguments have been renamed by checkargs already.
static void refusebuiltinvalue(int16_t s) {
    if (s > 0 && s < FORMALBASE && symtab[s].type < 0)
        error("%s is a built-in function used as a value: the definition is refused (call it with its arguments, "
              "%s(...), or give the value another name)",
              symtab[s].name, symtab[s].name);
}

// The end of the definition: the body hangs on the head, the name is defined.
static void finishdefinition() {
    if (!fctheadsw || toknum != TEND) syntaxerr(2, "illegal function definition");
    int16_t body = checkargs(pop(), headnode);
    int16_t name = pop();
    // the left side must be the head itself: FUNCTION -G(X) = ... made it a
    // node of the body, read as a symbol index
    if (name != headname) syntaxerr(2, "illegal function definition");
    refusebuiltinvalue(body);
    if (body >= 0) body = mfillnode(TBODY, body, 0);
    trinodes[-headnode].right = body;
    // the old object gives way only now that the new definition is complete,
    // so that a statement that fails leaves it as it was
    int16_t t = symtab[name].type;
    if (t == INITIAL || (t == FUNCTION && fctsw == 1)) {
        if (t == FUNCTION) invalidatederivs(symtab[name].name);
        symtab[name].link = 0;
        symtab[name].type = UNKNOWN;
        gcsw = 1;
    } else if (t == FUNCTION) {
        deleteentry(name);
    } else if (t == MATRIX) {
        xxfarfree(symtab[name].val.ptr);
        symtab[name].val.ptr = nullptr;
        symtab[name].type = UNKNOWN;
    }
    symentry &e = symtab[name];
    e.type = fctsw == 1 ? INITIAL : FUNCTION;
    e.val.rval = UNDEFINED;
    e.link = headnode;
    invalidatecallerderivs(name);
    polindex = -1;
    if (redeftype != UNKNOWN) {
        ourprint("Redefining %s \n", messagename(name).c_str());
        if (redeftype == FUNCTION && fctsw == 1) ourprint("all derivatives of %s have been deleted\n", messagename(name).c_str());
    }
    fctsw = 0;
    firstf = 0;
    fctheadsw = 0;
    redeftype = 1;
}

void fctbodyproc() {
    int16_t op = opsym;
    if (op == TCALL) {
        int16_t p = int16_t(polindex - *nargs);
        if (p < 0) syntaxerr(4, "illegal token pairing");  // as in a statement
        if (firstf) buildhead(p);
        else buildcall(p);
        return;
    }
    if (op == TCOMMA) {
        ++*nargs;
        return;
    }
    if (op == TELSE) {
        // the ELSE value and the THEN value join under a THEN node, which
        // becomes the right side of the IF node below them
        int16_t elsev = checkargs(pop(), headnode);
        int16_t thenv = checkargs(pop(), headnode);
        int16_t ifnode = polindex >= 0 ? polstack[polindex] : 0;
        if (ifnode >= 0 || trinodes[-ifnode].op != TIF) syntaxerr(2, "illegal function definition");
        trinodes[-ifnode].right = mfillnode(TTHEN, thenv, elsev);
        if (opindex > 0 && opstack[opindex] == TTHEN) --opindex;
        --matifx;
        return;
    }
    if (op == TDIFF) {
        int16_t x = pop(), f = pop();
        if (x > FORMALBASE || f > FORMALBASE || x < 0 || f < 0) error("illegal derivative name construct");
        pushoperand(derivname(f, x));
        return;
    }
    if ((op == TEQ || op == TLASSIGN) && polindex == 1 && opindex == 0 && fctheadsw) {
        finishdefinition();
        return;
    }
    if (op == TEQ && toknum == TEND && opindex == 0) syntaxerr(2, "illegal function definition");
    // an operator that has no node names itself: a selection, a range, a
    // stacking or a list works on whole matrices, which a body never holds
    // (HL COL 2 inside COLSUM got only "illegal function definition")
    if ((op < 3 || op > 20) && op != TLASSIGN) {
        const int16_t named = op == TLISTROW && opindex > 0 ? opstack[opindex] : op;
        std::string what = tokenspelling(named);
        if (!std::isalpha(static_cast<unsigned char>(what[0]))) what = "the operator \"" + what + "\"";
        syntaxerr(2, "illegal function definition: %s may not stand in a function body, which works on "
                     "scalars (make the matrix before the definition and use its name in the body)",
                  what.c_str());
    }
    if (op == TUMINUS && polindex >= 0 && polstack[polindex] > 0 && polstack[polindex] < FORMALBASE &&
        symtab[polstack[polindex]].type == CONSTANT) {
        int16_t c = pop();
        pushoperand(storeconst(-symtab[c].val.rval));
        return;
    }
    if (!fctheadsw && fctsw == -1) syntaxerr(9, "illegal function definition");
    int16_t right = 0;
    if (op < 16 || op > 20) right = checkargs(pop(), headnode);
    int16_t left = checkargs(pop(), headnode);
    refusebuiltinvalue(left);
    refusebuiltinvalue(right);
    pushoperand(mfillnode(op, left, right));
}

}  // namespace tavo
