// Operator-precedence parser: the operator, operand and result stacks, the
// argument counters, the token class tables and polishparser itself.
#pragma once
#include <cstdint>
#include <vector>

namespace tavo {

constexpr int STACKSIZE = 200;   // operator, operand and result stacks
constexpr int NARGSSIZE = 16;    // argument counters (open brackets)
constexpr int NTOKENS = 131;     // token codes 0..130

// Token codes with a fixed meaning in the tokenizer, parser and processor.
enum : int16_t {
    TNAME = 1, TNUMBER = 2, TPOW = 3, TMUL = 4, TDIV = 5, TPLUS = 6, TMINUS = 7, TEQ = 8,
    TLT = 9, TLE = 10, TGE = 11, TGT = 12, TCOMMA = 13, TAND = 14, TOR = 15, TNOT = 16,
    TBODY = 17, TUMINUS = 18, TIF = 19, TTHEN = 20, TELSE = 21, TCLOSE = 22, TLASSIGN = 23,
    TROW = 24, TCOL = 25, TINITIAL = 26, TDELETE = 28, TTYPE = 29, TDRAW = 30, TSAVE = 31,
    TDIFF = 32, TSTART = 34, TOPEN = 35, TCALL = 36, TCOLON = 39, TCOLON2 = 40, TLISTROW = 41,
    TMULQ = 43, TDIVQ = 44, TCROSS = 45, TAMP = 46, TAMPQ = 47, TQUOTE = 49, TREP = 50,
    TREPQ = 51, TSTRING = 72, TFILE = 73, TEND = 75, TENDLOOP = 97, THEAD = 101, TUSEOVER = 102,
    TFORMAL = 102, TARG = 103, THELP = 103, TBANG = 104, TFOR = 105, TPRINT = 109, TTOPLEVEL = 110,
    TEDIT = 111, TSAVEALL = 115, TRESAVEALL = 116,
};

extern int16_t opstack[STACKSIZE];    // operator stack; [0] is the statement start
extern int16_t opindex;               // top of opstack
extern int16_t polstack[STACKSIZE];   // operand stack: symbols, -(result index), formals
extern int16_t polindex;              // top of polstack, -1 when empty
extern double resultstack[STACKSIZE]; // computed scalars
extern int16_t ridx;                  // top of resultstack
extern int16_t nargsstack[NARGSSIZE]; // argument counters
extern int16_t *nargs;                // current counter
extern int16_t *bnargs;               // base of the counters
extern int16_t parensw;               // a closing bracket was just reduced
extern int16_t closedargs;            // counter of the bracket just closed
extern std::vector<int16_t> matif;    // THEN flags, 1-based
extern int16_t matifx;                // index of the current THEN flag
extern int16_t toknum, tokindex;      // the current token
extern int16_t tokenval;              // column class of the current token
extern int16_t *rowtokval;            // row class by token code (TOKEN.FIL)
extern int16_t *coltokval;            // column class by token code (TOKEN.FIL)
extern int16_t *opswitch;             // process case by token code (TOKEN.FIL)
extern int16_t assignsw;              // the statement has assigned a value

extern const signed char actionmtx[34][29];

void polishparser();
// Pushes and pops with their limits checked.
void pushop(int16_t tok);
void pushoperand(int16_t s);
void pushargs(int16_t n);
void popargs();
// Resets the parser state before a statement.
void resetparser();

}  // namespace tavo
