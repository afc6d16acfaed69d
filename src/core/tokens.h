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
constexpr int16_t TPTFONT = 76;
constexpr int16_t TFONT = 80;
constexpr int16_t TPTSIZE = 81;
constexpr int16_t TOFFSET = 93;
constexpr int16_t TSIZE = 98;
constexpr int16_t TLABELSIZE = 99;
constexpr int16_t TLABELFONT = 106;
constexpr int16_t TSAVEALL = 115;
constexpr int16_t TRESAVEALL = 116;

extern int16_t *rowtokval;  // row class by token code; filled by the token-table loader
extern int16_t *coltokval;  // column class by token code
extern int16_t *opswitch;   // process case by token code

}  // namespace tavo
