// Tokenizer: turns the characters of the current line into tokens: names
// (keywords found as OPERATOR entries), numbers, string literals, operators.
#pragma once
#include <cstdint>
#include <string>

namespace tavo {

extern int16_t pbtoknum;      // pushed-back token, -1 when none
extern int16_t pbtokidx;
extern int16_t casemixedsw;   // CASESW: names keep their case
extern int32_t tokcharpos;    // offset in cmdline of the last operator character read
extern char tokchar;          // that character

void gettoken(int16_t *code, int16_t *idx);
int16_t gettoknoidx();
double tok2dble(int16_t *status);
// Pushes a token back so that the next gettoken returns it.
void pushbacktoken(int16_t code, int16_t idx);
// How the user writes the operator or keyword of token code ("*", "&'",
// "COL"); "an operator" for a code without a spelling.
std::string tokenspelling(int16_t code);

}  // namespace tavo
