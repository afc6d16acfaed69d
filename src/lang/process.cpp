// Statement processor: the entry checks and the dispatch of the process cases
// to the language's statement and operator handlers; any other case goes to
// the handler that a library above registered (lang/statements.h).
#include "lang/process.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "console/alerts.h"
#include "console/lineio.h"
#include "core/exitsig.h"
#include "core/format.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/pending.h"
#include "core/registry.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/assign.h"
#include "lang/binops.h"
#include "lang/control.h"
#include "lang/define.h"
#include "lang/dispatch.h"
#include "lang/elemarith.h"
#include "lang/instream.h"
#include "lang/parser.h"
#include "lang/rowcol.h"
#include "lang/statements.h"
#include "lang/tokenizer.h"

namespace tavo {

// Carries out one reduction of the parser: process takes the operator code off the top of the
// operand stack, finds its case in opswitch, and either does the work here or passes it to a
// handler. The operands lie below the operator on polstack, the left one deepest, so the parser
// must push them first and the operator last. Cases that yield a value take their operands off and
// push the result for the next reduction. opsym, toknum, opstack and nargs are shared state that
// the cases read to tell apart operators with a common case.
int16_t opsym = 0;  // set by process, read by the clause and statement handlers

// process asks this when no operand is left under the operator; an operator not listed here is
// then refused as an illegal statement.
bool mayrunalone(int16_t op) {
    switch (op) {
        case TTYPE: case TSAVE: case TCONSTRAINTS: case TVIEW: case TTITLE: case TXAXIS: case TYAXIS: case TFIT:
        case TUNVIEW: case TLIMITS: case TFRAME: case TIMAGE: case TFRAMEBOX: case TIMAGEBOX: case TENDLOOP:
        case TPLOT: case THELP: case TTOPLEVEL: case TEDIT: case TPAUSE: case TSTMT114: case TSAVEALL:
        case TRESAVEALL: case TCLEAR: case THELPWORD:
            return true;
        default:
            // The test rests on the order of the token codes: a code placed between TFRACT and
            // TIFRACT is accepted here without being named.
            return op >= TFRACT && op < TIFRACT;  // the unit keywords but IFRACT
    }
}

// In these statements "=" belongs to the statement's own syntax, so process returns at once on "="
// and leaves both operands stacked for the statement to read.
bool clausestatement(int16_t op) {
    return op == TDRAW || op == TTITLE || op == TXAXIS || op == TYAXIS || op == TAXIS || op == TFOR;
}

// These two look without popping and give 0 for a missing operand, so process can call them before
// it knows how many operands the case needs.
static int16_t topoperand() { return polindex >= 0 ? polstack[polindex] : 0; }
static int16_t secondoperand() { return polindex >= 1 ? polstack[polindex - 1] : 0; }

// a:b, a:b:c and a:b:!n as column vectors.
static void rangecase() {
    double a, b, s;
    int16_t sa, sb;
    bool count = opsym == TBANG;
    if (opsym == TCOLON) {
        sb = pop();
        sa = pop();
        a = getscalar(sa);
        b = getscalar(sb);
        // Equal ends give step 0, and the count below then stays at 1 element.
        s = b > a ? 1.0 : (b < a ? -1.0 : 0.0);
    } else {
        int16_t sc = pop();
        sb = pop();
        sa = pop();
        a = getscalar(sa);
        b = getscalar(sb);
        double c = getscalar(sc);
        freet(sc);
        // The test comes before the two forms part, so a:b:!0 is refused as well.
        if (c == 0.0) error("COLON (:) zero increment not allowed");
        if (count) {
            double n = std::floor(c);
            if (n != c) warning(":! count is not an integer");
            // A negative count gives the number of intervals: 0:10:!-5 becomes n = 6, and the step
            // is 10 / 5 = 2.
            if (n < 0) n = 1 - n;
            // n points have n - 1 gaps, so 0:1:!5 steps by 0.25; n = 1 is kept apart because it
            // would divide by zero.
            s = n == 1 ? (b - a) : (b - a) / (n - 1);
        } else {
            s = c;
        }
    }
    // The ends alone decide the direction, and the sign of a given step is dropped: 5:1:2 runs 5,
    // 3, 1.
    s = std::fabs(s);
    if (b < a) s = -s;
    double n = 1;
    // The margin of a millionth of a step keeps the last element when rounding leaves the quotient
    // just under a whole number. For 5:1:2 it is floor(2.000001) + 1 = 3 elements.
    if (s != 0) n = std::floor(std::fabs((b + s * 1e-6 - a) / s)) + 1;
    // the whole value of a FOR header, its body next: the loop steps
    // through the range instead of building it
    const bool forheader = opindex == 2 && opstack[1] == TFOR && opstack[2] == TEQ && polindex == 0 &&
                           toknum == TOPEN && tokchar == '{';
    // Written as a negated comparison so that a NaN count, from a NaN end or step, is refused too.
    if (!(n <= double(XALLOCMAX))) {
        char elements[40];
        if (n < 1e15) std::snprintf(elements, sizeof elements, "%.0f", n);
        else std::snprintf(elements, sizeof elements, "more than 1E15");
        error("%sa range of %s elements is more than a matrix may hold (%lld)", forheader ? "FOR: " : "", elements,
              static_cast<long long>(XALLOCMAX));
    }
    if (forheader) {
        holdforrange(forrange{a, s, b, a, int32_t(n), int16_t(count)});
        freet(sa);
        freet(sb);
        // The 0 takes the place of the built range, so the operand stack has the same depth above
        // the loop variable either way.
        pushoperand(0);
        return;
    }
    harray *m = allocharrayraw(int64_t(n), 1);
    // Elements are numbered from 1 in hslots, hence the + 1 to reach the first and the index n for
    // the last.
    rangefill(hslots(m) + 1, a, s, int64_t(n));
    double &last = hslots(m)[int64_t(n)];
    last = rangelast(last, b, count);
    pushoperand(putmatrix(sa, sb, m));
}

// LIST: the last k operands (scalars and matrices) as one column vector.
static void listcase() {
    // The parser sets parensw when a bracket has just closed, and closedargs then tells how many
    // operands belong to the list; without a bracket it takes one.
    int16_t k = parensw ? closedargs : 1;
    if (k > polindex + 1) error("polstack[] empty, cannot be popped");
    int64_t n = 0;
    int16_t base = int16_t(polindex - k + 1);
    for (int16_t i = base; i <= polindex; ++i) {
        int16_t s = polstack[i];
        // A negative entry is a scalar and no index into symtab, so its sign must be tested before
        // any lookup.
        int16_t t = s < 0 ? SCALAR : symtab[s].type;
        if (t == SCALAR || t == CONSTANT) n += 1;
        else if (t == MATRIX) n += hcount(static_cast<harray *>(symtab[s].val.ptr));
        else error("bad type in LIST expression");
    }
    harray *m = allocharray(n, 1);
    // The second pass must visit the operands in the order and with the type test of the first,
    // which sized the result: a matrix of 4 elements and a scalar fill 5 slots.
    int64_t at = 0;
    for (int16_t i = base; i <= polindex; ++i) {
        int16_t s = polstack[i];
        if (s < 0 || symtab[s].type != MATRIX) {
            hslots(m)[++at] = getscalar(s);
        } else {
            auto *x = static_cast<harray *>(symtab[s].val.ptr);
            for (int64_t e = 1; e <= hcount(x); ++e) hslots(m)[++at] = hslots(x)[e];
        }
    }
    // Operands are freed only after all values are copied, and polindex is lowered by hand because
    // they were read in place, not popped.
    for (int16_t i = base; i <= polindex; ++i) freet(polstack[i]);
    polindex = int16_t(base - 1);
    pushoperand(putmatrix(0, 0, m));
}

static void transposecase() {
    int16_t s = pop();
    int16_t tmp;
    harray *a = getmatrix(s, &tmp);
    if (!opkernels.transpose) error("the transpose is not available");
    harray *r = opkernels.transpose(a);
    freet(tmp);
    pushoperand(putmatrix(s, 0, r));
}

static void stackcase() {
    int16_t sb = pop(), sa = pop();
    int16_t ta, tb;
    harray *a = getmatrix(sa, &ta);
    harray *b = getmatrix(sb, &tb);
    harray *r;
    if (opsym == TAMP) {
        // The result takes the larger column count: 2 x 3 over 1 x 2 gives 3 x 3. The sources are
        // read through harrayelem, not hel, since j can pass the columns of the narrower one.
        int32_t cols = a->cols > b->cols ? a->cols : b->cols;
        // Widened before adding, so that two large row counts cannot overflow 32 bits.
        r = allocharray(int64_t(a->rows) + b->rows, cols);
        for (int32_t i = 1; i <= a->rows; ++i)
            for (int32_t j = 1; j <= cols; ++j) hel(r, i, j) = harrayelem(a, i, j);
        for (int32_t i = 1; i <= b->rows; ++i)
            for (int32_t j = 1; j <= cols; ++j) hel(r, int64_t(a->rows) + i, j) = harrayelem(b, i, j);
    } else {
        int32_t rows = a->rows > b->rows ? a->rows : b->rows;
        r = allocharray(rows, int64_t(a->cols) + b->cols);
        for (int32_t i = 1; i <= rows; ++i) {
            for (int32_t j = 1; j <= a->cols; ++j) hel(r, i, j) = harrayelem(a, i, j);
            for (int32_t j = 1; j <= b->cols; ++j) hel(r, i, int64_t(a->cols) + j) = harrayelem(b, i, j);
        }
    }
    freet(ta);
    freet(tb);
    pushoperand(putmatrix(sa, sb, r));
}

// Ending a loop or do-file (RETURN), or returning to top level (ABORT).
static void endingcase() {
    // Drops the rest of the current line, so that statements after this one on it do not run.
    emptyline();
    prompt = "* ";
    if (opsym == TTOPLEVEL) abandon(-2);
    // A running loop is ended before the do-file around it: its position is moved to the last
    // element, so the refill finds no further pass to start.
    if (forvar > 0) forpos = mtxsize;
    else eofsw = 1;
    fillbuf();
}

static void pausecase() {
    if (polindex >= 0) {
        double secs = getscalar(topoperand());
        while (polindex >= 0) freet(pop());
        // The negated test also returns at once for 0 and NaN.
        if (!(secs > 0)) return;  // a negative pause waits no time
        // nanosleep writes the time left back into t, so after a signal tavopoll runs and the wait
        // goes on for the remainder only.
        struct timespec t;
        // Fractions are dropped, so 2.7 waits 2 seconds, and the cap keeps the conversion to
        // time_t in range.
        double whole = secs > 1e9 ? 1e9 : std::floor(secs);
        t.tv_sec = time_t(whole);
        t.tv_nsec = 0;
        while (nanosleep(&t, &t) != 0 && errno == EINTR) tavopoll();
        return;
    }
    ourpause(0);
}

// An operator short of its operands (COL = 1, ON = 3, * 2 at the start of a
// statement): a syntax error that names it, before its case pops what is not
// there (it was the internal "polstack[] empty, cannot be popped"). An
// assignment to a keyword that is no statement (COL = 1) says so.
static void needoperands(int n) {
    // polindex is the index of the top entry, so polindex + 1 is the number of operands; the
    // operator itself is already popped.
    if (polindex + 1 >= n) return;
    if (opsym == TEQ && opindex >= 1) {
        const std::string first = tokenspelling(opstack[1]);
        if (std::isalpha(static_cast<unsigned char>(first[0])) && first != "an operator")
            syntaxerr(4, "%s is a keyword, not a name: it cannot be assigned", first.c_str());
    }
    syntaxerr(4, "%s lacks an operand", tokenspelling(opsym).c_str());
}

void process() {
    opsym = pop();
    // Tokens of column class 0 skip this test: the parser runs them directly, without weighing
    // them against an operator.
    if (polindex < 0 && coltokval[toknum] != 0 && !mayrunalone(opsym)) syntaxerr(7, "illegal statement");
    // Inside a function definition the operator goes to fctbodyproc before any operand is looked
    // at; only the PDEFINE case still runs here.
    if (fctsw != 0 && opswitch[opsym] != PDEFINE) {
        fctbodyproc();
        return;
    }
    int16_t pcase = opswitch[opsym];
    if (pcase < 0 || pcase > PLAST) error("PROCESS: bad case number");
    int16_t top = topoperand(), second = secondoperand();
    switch (pcase) {
        case PCOMMA:
            // The operands stay stacked and only the count grows: in F(A, B, C) the parser opens
            // the bracket with pushargs(1) and two commas make it 3.
            ++*nargs;
            return;
        case PDEFINE:
            startdefinition(opsym);
            return;
        case PBINARY:
            if (opsym == TEQ) {
                if (clausestatement(opstack[1])) return;
                // "=" assigns only as the last operator of a statement with exactly two operands;
                // anywhere else, as in X = (A = B), it goes on to barlops as a binary operator.
                if (toknum == TEND && polindex == 1 && opindex == 0) {
                    pop();
                    pop();
                    assignop(top, second);
                    assignsw = 1;
                    return;
                }
            }
            needoperands(2);
            pop();
            pop();
            barlops(opsym, second, top);
            return;
        case PAPPLY:
            // the call's name and arguments must all be there (a reduction
            // that took one of them is refused before the stack is read)
            if (polindex - *nargs < 0) syntaxerr(4, "illegal token pairing");
            // Passes the stack position of the called name, which lies just below its arguments:
            // with 3 arguments and polindex 3 it is 0.
            faops(int16_t(polindex - *nargs));
            return;
        case PASSIGN:
            if (clausestatement(opstack[1])) return;
            needoperands(2);
            pop();
            pop();
            assignop(top, second);
            assignsw = 1;
            return;
        case PNEGATE:
            needoperands(1);
            pop();
            barlops(TMINUS, zerox, top);
            return;
        case PNOT:
            needoperands(1);
            pop();
            // NOT is run as a comparison of its operand with zerox.
            barlops(TEQ, zerox, top);
            return;
        case PDIFF:
            diffop();
            return;
        case PIF:
            ifop(top);
            return;
        case PTHEN:
        case PNOTHING:
            return;
        case PELSE:
            // thenaction set this flag to 1 when the condition was a matrix; only then is there
            // work left for ELSE here.
            if (matif[size_t(matifx)]) elseop();
            return;
        case PDO:
            doop(pop(), nullptr);
            return;
        case PEXIT:
            // ourexit must not return, as control would otherwise run on into the row and column
            // case.
            ourexit(exitstatus());
        case PROWCOL:
            if (opsym == TROW || opsym == TCOL) needoperands(2);
            rowcolop(top, second);
            return;
        case PRANGE:
            needoperands(opsym == TCOLON ? 2 : 3);
            rangecase();
            return;
        case PLIST:
            listcase();
            return;
        case PON:
            onop(2, 0);
            return;
        case PIN:
            inop(top, opstack[1]);
            return;
        case PFILEDIR:
            if (!(opstack[1] == TTYPE || opstack[1] == TPRINT || opstack[1] == TEDIT || opstack[1] == TDELETE))
                error("FILE or DIR can only occur in TYPE, PRINT or DELETE statement");
            filedirsw = (opsym == TFILE) ? 1 : 2;
            return;
        case PTRANSPOSE:
            needoperands(1);
            transposecase();
            return;
        case PSTACK:
            stackcase();
            return;
        case PCROSS: {
            // "#" is the vector cross product VCROSS
            needoperands(2);
            int16_t b = pop(), a = pop();
            matrixwrapper cross = matrixwrapperof(BVCROSS);
            if (!cross) error("the cross product is not available");
            // Arguments are numbered from 1, so slot 0 is a filler; the operands are freed only
            // after the call has read them.
            const int16_t args[9] = {0, a, b};
            int16_t r = cross(args, BVCROSS, 2);
            freet(b);
            freet(a);
            pushoperand(r);
            return;
        }
        case PFORMAT:
            format();
            return;
        case PENDING:
            endingcase();
            return;
        case PFOR:
            forop();
            return;
        case PPAUSE:
            pausecase();
            return;
        default: {
            // Cases without code here are looked up by number, so a library must have registered
            // its handler before such a statement runs.
            stmthandler fn = statementof(pcase);
            if (!fn) error("unallowed process case");
            fn();
            return;
        }
    }
}

}  // namespace tavo
