// Function definitions: FUNCTION and INITIAL statements build expression trees
// from the reductions of the parser instead of executing them.
#pragma once
#include <cstdint>
#include <string>

namespace tavo {

extern int16_t firstf;     // the head has not been built yet
extern int16_t redeftype;  // the name's type before the definition (1: new)
extern int16_t fctheadsw;  // a head was built

// Process case 2: FUNCTION (fctsw -1) or INITIAL (fctsw 1) starts a definition.
void startdefinition(int16_t opsym);
// One reduction of a definition being built.
void fctbodyproc();
int16_t checkargs(int16_t operand, int16_t head);
// Process case 12: the derivative name F'X of the two top operands.
void diffop();

}  // namespace tavo
