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
constexpr int16_t TNAME = 1;
constexpr int16_t TNUMBER = 2;
constexpr int16_t TPOW = 3;
constexpr int16_t TMUL = 4;
constexpr int16_t TDIV = 5;
constexpr int16_t TPLUS = 6;
constexpr int16_t TMINUS = 7;
constexpr int16_t TEQ = 8;
constexpr int16_t TLT = 9;
constexpr int16_t TLE = 10;
constexpr int16_t TGE = 11;
constexpr int16_t TGT = 12;
constexpr int16_t TCOMMA = 13;
constexpr int16_t TAND = 14;
constexpr int16_t TOR = 15;
constexpr int16_t TNOT = 16;
constexpr int16_t TBODY = 17;
constexpr int16_t TUMINUS = 18;
constexpr int16_t TIF = 19;
constexpr int16_t TTHEN = 20;
constexpr int16_t TELSE = 21;
constexpr int16_t TCLOSE = 22;
constexpr int16_t TLASSIGN = 23;
constexpr int16_t TROW = 24;
constexpr int16_t TCOL = 25;
constexpr int16_t TINITIAL = 26;
constexpr int16_t TDELETE = 28;
constexpr int16_t TTYPE = 29;
constexpr int16_t TDRAW = 30;
constexpr int16_t TSAVE = 31;
constexpr int16_t TDIFF = 32;
constexpr int16_t TSTART = 34;
constexpr int16_t TOPEN = 35;
constexpr int16_t TCALL = 36;
constexpr int16_t TCOLON = 39;
constexpr int16_t TCOLON2 = 40;
constexpr int16_t TLISTROW = 41;
constexpr int16_t TMULQ = 43;
constexpr int16_t TDIVQ = 44;
constexpr int16_t TCROSS = 45;
constexpr int16_t TAMP = 46;
constexpr int16_t TAMPQ = 47;
constexpr int16_t TQUOTE = 49;
constexpr int16_t TREP = 50;
constexpr int16_t TREPQ = 51;
constexpr int16_t TSTRING = 72;
constexpr int16_t TFILE = 73;
constexpr int16_t TEND = 75;
constexpr int16_t TENDLOOP = 97;
constexpr int16_t THEAD = 101;
constexpr int16_t TUSEOVER = 102;
constexpr int16_t TFORMAL = 102;
constexpr int16_t TARG = 103;
constexpr int16_t THELP = 103;      // "?"
constexpr int16_t THELPWORD = 119;  // HELP
constexpr int16_t TBANG = 104;
constexpr int16_t TFOR = 105;
constexpr int16_t TPRINT = 109;
constexpr int16_t TTOPLEVEL = 110;
constexpr int16_t TEDIT = 111;
constexpr int16_t TSAVEALL = 115;
constexpr int16_t TRESAVEALL = 116;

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
