// Function definitions.
#include "lang/define.h"

#include "core/output.h"
#include "core/symtab.h"
#include "lang/parser.h"

namespace tavo {

int16_t firstf = 0;     // set by startdefinition, cleared once the head is built
int16_t redeftype = 1;  // set when the head is built
int16_t fctheadsw = 0;

void startdefinition(int16_t op) {
    fctsw = op == TINITIAL ? 1 : -1;
    firstf = 1;
    redeftype = 1;
    fctheadsw = 0;
}

void fctbodyproc() { error("function definitions are not available yet"); }

int16_t checkargs(int16_t operand, int16_t) { return operand; }

std::string makediffname(int16_t f, int16_t x) {
    if (f <= 0 || x <= 0 || symtab[f].type == CONSTANT || symtab[x].type == CONSTANT)
        error("illegal derivative name construct");
    return std::string(".") + symtab[f].name + "." + symtab[x].name;
}

void diffop() { error("derivative names are not available yet"); }

}  // namespace tavo
