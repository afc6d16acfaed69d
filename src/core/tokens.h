// Token codes and the token class tables: the codes of keywords and operators
// that the tokenizer, parser and processor give a fixed meaning, and the row,
// column and process-case tables that TOKEN.FIL fills.
#pragma once
#include <cstdint>

namespace tavo {

constexpr int NTOKENS = 131;  // token codes 0..130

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
constexpr int16_t TCONSTRAINTS = 33;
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
constexpr int16_t TFIT = 67;
constexpr int16_t TSTRING = 72;
constexpr int16_t TFILE = 73;
constexpr int16_t TEND = 75;
constexpr int16_t TENDLOOP = 97;   // RETURN
constexpr int16_t THEAD = 101;
constexpr int16_t TUSEOVER = 102;
constexpr int16_t TFORMAL = 102;
constexpr int16_t TARG = 103;
constexpr int16_t THELP = 103;      // "?"
constexpr int16_t THELPWORD = 119;  // HELP
constexpr int16_t TBANG = 104;
constexpr int16_t TFOR = 105;
constexpr int16_t TPRINT = 109;
constexpr int16_t TTOPLEVEL = 110;  // ABORT
constexpr int16_t TEDIT = 111;
constexpr int16_t TDO = 37;
constexpr int16_t TEXIT = 38;
constexpr int16_t TON = 42;
constexpr int16_t TIN = 48;
constexpr int16_t TLIST = 52;
constexpr int16_t TFORMAT = 53;
constexpr int16_t TVIEW = 56;
constexpr int16_t TTITLE = 61;
constexpr int16_t TXAXIS = 62;
constexpr int16_t TYAXIS = 63;
constexpr int16_t TAXIS = 64;
constexpr int16_t TBLANK = 65;
constexpr int16_t TUNBLANK = 66;
constexpr int16_t TUNVIEW = 71;
constexpr int16_t TLINETYPE = 54;
constexpr int16_t TCOLOR = 55;
constexpr int16_t TADJUST = 57;
constexpr int16_t TPTTYPE = 58;
constexpr int16_t TPLACE = 59;
constexpr int16_t TLABEL = 60;
constexpr int16_t TAT = 82;
constexpr int16_t TCLIP = 83;
constexpr int16_t TPRIORITY = 84;
constexpr int16_t TSHIFT = 95;
constexpr int16_t TANGLE = 96;
constexpr int16_t TSCREENSIZE = 118;
constexpr int16_t TDIR = 74;
constexpr int16_t TLIMITS = 77;
constexpr int16_t TFRAME = 78;
constexpr int16_t TIMAGE = 79;
constexpr int16_t TFRACT = 85;      // the unit keywords FRACT .. IFRACT are 85 .. 90
constexpr int16_t TIFRACT = 90;
constexpr int16_t TFRAMEBOX = 91;
constexpr int16_t TIMAGEBOX = 92;
constexpr int16_t TRESAVE = 94;
constexpr int16_t TUSE = 100;
constexpr int16_t TPLOT = 101;      // as a statement (101 is also the head of a definition)
constexpr int16_t TPAUSE = 113;
constexpr int16_t TCLEAR = 117;
constexpr int16_t TPTFONT = 76;
constexpr int16_t TFONT = 80;
constexpr int16_t TPTSIZE = 81;
constexpr int16_t TOFFSET = 93;
constexpr int16_t TSIZE = 98;
constexpr int16_t TLABELSIZE = 99;
constexpr int16_t TLABELFONT = 106;
constexpr int16_t TSAVEALL = 115;
constexpr int16_t TRESAVEALL = 116;

// A statement token of a subsystem whose keyword TOKEN.FIL does not name yet.
constexpr int16_t TSTMT114 = 114;

// Process cases: what the statement processor does with a reduced operator
// (TOKEN.FIL's pcase of its token). The language runs the cases it knows; the
// others are rows of the statement registry (lang/statements.h).
enum processcase : int16_t {
    PCOMMA = 1,        // an argument separator counts an argument
    PDEFINE = 2,       // FUNCTION, INITIAL
    PBINARY = 3,       // two-operand operators ("=" assigns at the end of a statement)
    PAPPLY = 4,        // a function application or subscript
    PASSIGN = 5,       // "_"
    PTYPE = 6,         // TYPE, PRINT
    PDELETE = 7,
    PSAVE = 8,         // SAVE, SAVEALL, RESAVE, RESAVEALL
    PNEGATE = 9,
    PNOT = 10,
    PPLACE = 11,
    PDIFF = 12,        // F'X and DIFF
    PIF = 13,
    PTHEN = 14,
    PELSE = 15,
    PDO = 16,
    PEXIT = 17,
    PROWCOL = 18,      // ROW, COL
    PRANGE = 19,       // a:b, a:b:c, a:b:!n
    PLIST = 20,
    PON = 21,
    PIN = 22,
    PPTTYPE = 23,
    PLINETYPE = 24,
    PTITLE = 25,
    PDRAW = 26,        // DRAW, XAXIS, YAXIS, AXIS
    PLABEL = 27,
    POFFSET = 28,
    PBLANK = 29,       // BLANK, UNBLANK
    PFIT = 30,
    PTO = 31,          // TO of FIT and of LIMITS, FRAME and IMAGE
    PWEIGHT = 32,      // WEIGHT of FIT
    PCONSTRAINTS = 33, // the CONSTRAINTS statement, and the clause of FIT
    PFILEDIR = 34,     // FILE, DIR
    PNOTHING = 35,
    PTRANSPOSE = 36,
    PSTACK = 37,       // & and &'
    PCROSS = 38,       // #
    PVIEW = 39,
    PCOLOR = 40,
    PEDIT = 41,
    PLIMITS = 42,
    PFRAME = 43,
    PIMAGE = 44,
    PFONT = 45,        // FONT, PTFONT, LABELFONT
    PSIZE = 46,
    PSHIFT = 47,
    PANGLE = 48,
    PAT = 49,
    PUNITS = 51,       // FRACT .. IFRACT
    PBOX = 52,         // FRAMEBOX, IMAGEBOX
    PFORMAT = 53,
    PCLIP = 54,
    PENDING = 55,      // RETURN, ABORT
    PPTSIZE = 56,
    PLABELSIZE = 57,
    PADJUST = 58,
    PUSE = 59,
    PPLOT = 60,
    PHELP = 61,        // HELP, ?
    PFOR = 62,
    PPRIORITY = 63,
    PUNVIEW = 64,
    PSCREENSIZE = 65,
    PCLEAR = 66,
    PPAUSE = 67,
};
constexpr int16_t PLAST = 67;  // the highest process case

extern int16_t *rowtokval;  // row class by token code; filled by the token-table loader
extern int16_t *coltokval;  // column class by token code
extern int16_t *opswitch;   // process case by token code

}  // namespace tavo
