// Operator-precedence parser: reads one statement token by token and runs each
// reduction through the statement processor; the actions come from a fixed
// table indexed by the row class of the top operator and the column class of
// the incoming token, both given per token code by TOKEN.FIL.
#include "lang/parser.h"

#include <strings.h>

#include <utility>
#include <vector>

#include "core/exitsig.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/tokens.h"
#include "lang/assign.h"
#include "lang/instream.h"
#include "lang/process.h"
#include "lang/tokenizer.h"

namespace tavo {

std::vector<int16_t> matif(8);  // THEN flags, grown as a statement needs

// The action for (row class of the top operator, column class of the token):
// 0 syntax error, 1 reduce, 2 shift, 3 run the token (postfix), 4 reduce the
// call bracket then close, 5 close the bracket, 6 end (implicit TYPE), 7 THEN,
// 8 second colon of a range, 9 replace the top operator, 10 reduce once.
// A derivative name F'X (row 25) reduces before TO and IN (column 16) and
// before the clauses (column 25), as an operand under any operator does:
// FIT (K), Y'T TO M once met action 0 there and was refused.
const signed char actionmtx[34][29] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 0
    {0, 1, 2, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 3, 2, 1, 1, 1, 2, 2, 1, 1, 0, 1},  // 1
    {0, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 3, 2, 1, 1, 1, 2, 2, 1, 1, 1, 1},  // 2
    {0, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 3, 2, 1, 1, 1, 2, 2, 1, 1, 0, 1},  // 3
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},  // 4
    {0, 2, 2, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 3, 2, 2, 1, 1, 2, 2, 1, 1, 0, 1},  // 5
    {0, 2, 2, 2, 2, 2, 2, 1, 1, 2, 1, 1, 2, 2, 1, 2, 1, 1, 3, 2, 2, 1, 1, 2, 2, 1, 0, 0, 1},  // 6
    {0, 2, 2, 2, 2, 2, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 3, 2, 2, 1, 1, 2, 2, 1, 1, 0, 1},  // 7
    {0, 2, 2, 2, 2, 2, 2, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 3, 2, 2, 1, 1, 2, 2, 1, 1, 0, 1},  // 8
    {0, 2, 2, 2, 2, 2, 2, 2, 1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 3, 2, 2, 1, 1, 2, 2, 1, 1, 0, 1},  // 9
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2, 1, 2, 0, 1, 3, 2, 2, 1, 1, 2, 2, 1, 0, 0, 0},  // 10
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 1, 3, 2, 2, 1, 1, 2, 2, 1, 1, 9, 2},  // 11
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 12
    {0, 2, 2, 2, 2, 1, 2, 2, 2, 2, 1, 1, 1, 2, 1, 2, 1, 1, 3, 2, 2, 1, 1, 2, 2, 1, 1, 0, 1},  // 13
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 2, 1, 1, 1, 2, 2, 1, 1, 0, 1},  // 14
    {0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 2, 2, 1, 1, 0, 1},  // 15
    {0, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 8, 1, 1, 1, 2, 1, 1, 1, 2, 0, 1, 1, 0, 1},  // 16
    {0, 2, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 2, 1, 0, 1, 1, 1, 2, 1, 1, 1, 0, 0, 1, 1, 0, 1},  // 17
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1},  // 18
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2},  // 19
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 0, 2, 0, 0, 3, 2, 2, 4, 0, 2, 2, 0, 0, 0, 0},  // 20
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 0, 2, 0, 0, 3, 2, 2, 5, 0, 2, 2, 0, 0, 0, 0},  // 21
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 1, 1, 2, 2, 0, 2, 1, 0, 3, 2, 2, 0, 0, 0, 0, 0, 0, 0, 6},  // 22
    {0, 2, 2, 0, 0, 2, 0, 0, 0, 2, 6, 1, 2, 2, 2, 2, 2, 0, 3, 2, 2, 0, 0, 0, 0, 2, 0, 0, 2},  // 23
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 6, 6, 2, 2, 0, 2, 0, 6, 3, 2, 2, 0, 0, 2, 2, 0, 0, 0, 2},  // 24
    {0, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0},  // 25
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 2, 2, 0, 2, 1, 0, 3, 2, 2, 0, 7, 2, 0, 0, 0, 0, 0},  // 26
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2, 0, 2, 1, 0, 3, 2, 2, 1, 1, 2, 0, 0, 0, 0, 0},  // 27
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 1, 3, 2, 2, 0, 0, 2, 2, 2, 0, 2, 3},  // 28
    {0, 0, 0, 0, 0, 10, 0, 0, 0, 10, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 29
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 0, 1, 1, 2, 2, 1, 2, 1, 0, 3, 2, 2, 1, 0, 0, 2, 1, 1, 1, 1},  // 30
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1},  // 31
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 0, 1, 1, 2, 2, 1, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 3},  // 32
    {0, 0, 0, 0, 2, 2, 0, 0, 0, 2, 6, 1, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 0, 1},  // 33
};

// Operators that may stand alone as a statement (no operand at all).
static bool standalone(int16_t k) {
    switch (k) {
        case TDRAW: case TCONSTRAINTS: case TVIEW: case TTITLE: case TXAXIS: case TYAXIS: case TAXIS: case TFIT:
        case TFRAME: case TIMAGE: case TFRAMEBOX: case TIMAGEBOX: case TENDLOOP: case TPLOT: case THELP:
        case TTOPLEVEL: case TEDIT: case TPAUSE: case TCLEAR: case THELPWORD:
            return true;
        default:
            return false;
    }
}

// True when the operator on top is an "=" that directly follows the start of
// the statement or a statement keyword: an assignment (X = ...), or the "="
// that joins the operands of FOR and the graph statements. Every operator
// arriving then belongs to its right side: X = A AND B, X = 1:3 & 7:9.
static bool assignmentequals() {
    if (opindex < 1 || opstack[opindex] != TEQ) return false;
    int16_t below = rowtokval[opstack[opindex - 1]];
    return below == 24 || below == 28;
}

// Column classes of the binary operators (and ROW, COL): the tokens that the
// right side of an assignment takes.
static bool operatorcolumn(int16_t col) {
    switch (col) {
        case 1: case 3: case 4: case 7: case 8: case 12: case 15: case 20:
            return true;
        default:
            return false;
    }
}

// When the statement began with a word that names a kind of graph object
// (WINDOW W2), the hint of how such an object is made: the words are no
// statements, and "two values not separated by an operator" alone left a
// newcomer guessing. Else "".
static const char *objectword() {
    if (polindex != 0 || opindex != 0 || fctsw != 0) return "";
    const int16_t s = polstack[0];
    if (s < 1 || s >= SYMTABSIZE || symtab[s].type != UNKNOWN) return "";
    const char *n = symtab[s].name;
    if (strcasecmp(n, "WINDOW") == 0)
        return " (WINDOW is no statement: a window is made by the first graph statement that names it, as "
               "DRAW Y IN W2; see HELP GRAPHS)";
    if (strcasecmp(n, "CURVE") == 0)
        return " (CURVE is no statement: a curve is made by DRAW, as DRAW Y IN W2; see HELP DRAW)";
    if (strcasecmp(n, "SURFACE") == 0)
        return " (SURFACE is no statement: DRAW of a 3-column matrix makes a surface; see HELP SURFACES)";
    return "";
}

// Moves the top operator to the operand stack and runs it.
static void reducetop() {
    int16_t op = opstack[opindex--];
    pushoperand(op);
    process();
}

// THEN: a scalar IF at top level runs at once and leaves the stack; a matrix
// IF, and every IF of a definition, keeps its THEN stacked for the ELSE.
static void thenaction() {
    ++matifx;
    if (size_t(matifx) >= matif.size()) matif.resize(size_t(matifx) * 2);
    int16_t cond = polindex >= 0 ? polstack[polindex] : 0;
    matif[size_t(matifx)] = (cond > 0 && symtab[cond].type == MATRIX) ? 1 : 0;
    if (fctsw == 0 && matif[size_t(matifx)] == 0) {
        reducetop();
    } else {
        pushoperand(opstack[opindex]);
        opstack[opindex] = TTHEN;
        process();
    }
}

// Second colon of a range: a:b:c, or a:b:!n when "!" follows it.
static void secondcolon() {
    if (opstack[opindex] != TCOLON) error("Too many colons in expression");
    if (toknum == TBANG) {
        opstack[opindex] = TBANG;
        return;
    }
    int16_t c, i;
    gettoken(&c, &i);
    if (c == TBANG) {
        opstack[opindex] = TBANG;
    } else {
        pushbacktoken(c, i);
        opstack[opindex] = TCOLON2;
    }
}

namespace {

// The state of one statement's parse across the phases of polishparser.
struct parsestate {
    bool operand = false;  // the last token read completes an operand
    // the bracket and its column of each "(" or "[" on the operator stack,
    // by its place there, to name the one an end of statement leaves open
    std::vector<std::pair<char, int32_t>> opened;
    // a "/" or "#" was read: words after it were most likely meant as a
    // comment (/ note, # note), which is written /* ... */
    bool commentsign = false;
    // Notes the bracket just pushed, if the token is one.
    void noteopened() {
        if (toknum != TOPEN && toknum != TCALL) return;
        if (opened.size() <= size_t(opindex)) opened.resize(size_t(opindex) + 1);
        opened[size_t(opindex)] = {tokchar, tokcharpos + 1};
    }
};

// What a phase leaves the token loop to do: read the next token, go on to
// the next phase with this one, or end the statement's parse.
enum class parsestep { next, proceed, done };

}  // namespace

// The statement's first token, past empty lines and stray strings: refused
// if it is THEN or ELSE, else pushed back for the loop.
static void statementstart() {
    int16_t code, idx;
    for (;;) {
        gettoken(&code, &idx);
        if (code == TEND) continue;
        if (code == TSTRING) {
            freet(idx);
            continue;
        }
        break;
    }
    stmtrunning = 1;  // a terminate signal from here on cuts the statement short
    if (code == TTHEN || code == TELSE) syntaxerr(7, "statement starting with illegal token");
    pushbacktoken(code, idx);
}

// The token as its place makes it: a unary minus or plus where no operand
// precedes, a call's bracket after one, a derivative's quote.
static parsestep classifytoken(parsestate &ps) {
    if (toknum == TDIV || toknum == TCROSS) ps.commentsign = true;
    if (!ps.operand) {
        if (toknum == TMINUS) toknum = TUMINUS;
        else if (toknum == TPLUS) return parsestep::next;
        else if (toknum == TQUOTE && opstack[opindex] == TDIFF) toknum = TDIFF;  // F''X
    }
    if (toknum == TOPEN) {
        if (ps.operand && tokchar == '{') {
            // a brace after an operand ends the expression before it
        } else {
            if (ps.operand) toknum = TCALL;
            pushargs(1);
        }
    }
    if (toknum == TQUOTE && ps.operand) {
        // (Q_2)' leaves no operand below the quote: the stack is empty
        int16_t top = polindex >= 0 ? polstack[polindex] : 0;
        if (!(top > 0 && top < SYMTABSIZE && symtab[top].type == MATRIX)) {
            int16_t c, i;
            gettoken(&c, &i);
            pushbacktoken(c, i);
            if (c == TNUMBER) syntaxerr(12, "can't differentiate wrt a constant");
            if (c == TNAME || c == TQUOTE || c == TOPEN) toknum = TDIFF;
        }
    }
    return parsestep::proceed;
}

// A name, number or string goes to the operand stack; a token of no
// operator column runs at once.
static parsestep valuetoken(parsestate &ps) {
    if (toknum == TNAME || toknum == TNUMBER || toknum == TSTRING) {
        if (ps.operand)
            error("syntax error: two values not separated by an operator%s",
                  ps.commentsign ? " (a comment is written /* ... */)" : objectword());
        // a definition keeps no text: FUNCTION G(X) = X + STRLEN("abc")
        // was taken, every call failed with a blank name, and USE refused
        // the saved definition (tests/e2e/hardening/smaller.do)
        if (toknum == TSTRING && fctsw != 0)
            error("a function definition cannot hold a string: the function would have no text to use when called");
        pushoperand(tokindex);
        ps.operand = true;
        parensw = 0;
        return parsestep::next;
    }
    tokenval = coltokval[toknum];
    if (tokenval == 0) {
        pushoperand(toknum);
        process();
        if (toknum == THELP || toknum == THELPWORD) return parsestep::done;  // the help statement reads its own subject
        return parsestep::next;
    }
    return parsestep::proceed;
}

// An operator token where no operand precedes it: the end of a statement, a
// call's empty argument list, or a prefix operator; the faults of a missing
// operand named.
static parsestep withoutoperand(parsestate &ps) {
    if (toknum == TEND) {
        if (opindex == 0) return parsestep::done;
        // an operator short of its right operand (X = 3 +) names it;
        // ROW and COL have their list maker above them
        const int16_t top = opstack[opindex] == TLISTROW ? opstack[opindex - 1] : opstack[opindex];
        if (operatorcolumn(coltokval[top]) || top == TUMINUS || top == TNOT)
            syntaxerr(4, "%s lacks an operand", tokenspelling(top).c_str());
        if (!standalone(opstack[1]) && top != TQUOTE) syntaxerr(3, "illegal command type");
        return parsestep::proceed;
    }
    if (toknum == TCLOSE && opstack[opindex] == TCALL) {
        *nargs = 0;
        ps.operand = true;
        pushoperand(TCALL);
        process();
        --opindex;
        popargs();
        parensw = 1;
        return parsestep::next;
    }
    // a separator or a closing bracket with no argument before it, or a
    // binary operator or the "!" of a range with no left operand inside
    // brackets (IBETA(0.5, *2, 2)), would make a call or an operator take
    // operands that were never pushed. (A statement keyword may be followed
    // by "=": XAXIS = ...)
    if (toknum == TCOMMA || (toknum == TCLOSE && opstack[opindex] == TCOMMA)) syntaxerr(20, "empty argument");
    int16_t top = opstack[opindex];
    bool bracketed = top == TOPEN || top == TCALL || top == TCOMMA;
    if ((toknum == TCLOSE && opindex > 0) || toknum == TBANG || (bracketed && operatorcolumn(tokenval)))
        syntaxerr(4, "illegal token pairing");
    // a binary operator short of its left operand after an operator (Y = *
    // 2 took Y as its left operand); at the statement's start its reduction
    // names it, or the keyword that an "=" would assign (OR = 1)
    if (opindex > 0 && operatorcolumn(tokenval) && toknum != TEQ)
        syntaxerr(4, "%s lacks an operand", tokenspelling(toknum).c_str());
    if (opindex == 0 && (toknum == TDIV || toknum == TCROSS))
        syntaxerr(4, "%s lacks an operand (a comment is written /* ... */)", tokenspelling(toknum).c_str());
    pushop(toknum);
    ps.noteopened();
    parensw = 0;
    return parsestep::next;
}

// Reduces the operators of higher precedence (action 1 of the action
// matrix) and gives the action of the token against the operator then on
// top; an end of statement that meets an open bracket names it.
static int reducebefore(const parsestate &ps) {
    int act;
    for (;;) {
        int16_t row = rowtokval[opstack[opindex]];
        if (row < 1) syntaxerr(18, "illegal token pairing");
        act = actionmtx[row][tokenval];
        if (assignmentequals() && operatorcolumn(tokenval)) act = 2;
        if (act == 0 && toknum == TEND)
            for (int16_t i = opindex; i > 0; --i)
                if ((opstack[i] == TOPEN || opstack[i] == TCALL) && size_t(i) < ps.opened.size() &&
                    ps.opened[size_t(i)].second > 0)
                    syntaxerr(4, "the %s opened at column %d is not closed",
                              ps.opened[size_t(i)].first == '[' ? "bracket [" : "parenthesis (",
                              int(ps.opened[size_t(i)].second));
        if (act == 0) syntaxerr(4, "illegal token pairing");
        if (act >= 2) parensw = 0;
        if (act != 1) return act;
        reducetop();
        parensw = 0;
    }
}

// The action act of the action matrix for the token: push it (2), run it
// (3), close a bracket (4, 5), end a statement of one operand (6), THEN (7),
// a range's second colon (8), replace the top operator (9), reduce (10).
static parsestep perform(parsestate &ps, int act) {
    switch (act) {
        case 2:
            // the target of an assignment is checked before its right
            // side runs: RC = LINREG(D) printed the whole regression and
            // only then refused RC, a built-in's name
            if ((toknum == TEQ || toknum == TLASSIGN) && opindex == 0 && polindex == 0 && fctsw == 0)
                refusetarget(polstack[0]);
            pushop(toknum);
            ps.noteopened();
            if (toknum == TROW || toknum == TCOL) pushop(TLISTROW);
            break;
        case 3:
            pushoperand(toknum);
            process();
            break;
        case 4:
        case 5:
            if (act == 4) {
                pushoperand(opstack[opindex]);
                process();
            }
            --opindex;
            if (toknum != TCLOSE) syntaxerr(19, "unbalanced parentheses");
            popargs();
            parensw = 1;
            ps.operand = true;
            return parsestep::next;
        case 6:
            if (toknum == TEND && polindex >= 0) {
                if (polindex > 0) syntaxerr(13, "illegal statement");
                pushoperand(TTYPE);
                process();
            }
            break;
        case 7:
            thenaction();
            break;
        case 8:
            secondcolon();
            break;
        case 9:
            opstack[opindex] = toknum;
            break;
        case 10:
            reducetop();
            break;
        default:
            break;
    }
    return parsestep::proceed;
}

// The end of the statement: nothing may be left on the operand stack; in a
// stream, the Q key and R key are read between statements.
static void statementend() {
    if (polindex >= 0) syntaxerr(15, "illegal statement");
    if (!cinstream) return;
    if (!stopsw) chkkeyqorr(&reportsw, 1, 0);
    // the streams are abandoned; the user is told why they ended
    if (stopsw) error("stopped by the Q key");
}

void polishparser() {
    statementstart();
    parsestate ps;
    for (;;) {
        gettoken(&toknum, &tokindex);
        prompt = "> ";
        parsestep st = classifytoken(ps);
        if (st == parsestep::proceed) st = valuetoken(ps);
        if (st == parsestep::proceed && !ps.operand) st = withoutoperand(ps);
        if (st == parsestep::done) return;
        if (st == parsestep::next) continue;
        if (perform(ps, reducebefore(ps)) == parsestep::next) continue;
        if (toknum == TEND) {
            statementend();
            return;
        }
        ps.operand = (toknum == TQUOTE);
    }
}

}  // namespace tavo
