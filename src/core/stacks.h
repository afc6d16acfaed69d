// Parser state: the operator, operand and result stacks, the argument
// counters and the token in hand, in one record that resetparser resets before
// each statement; operand access, the statements and the built-ins read it.
#pragma once
#include <cstdint>
#include <type_traits>

namespace tavo {

constexpr int STACKSIZE = 200;  // operator, operand and result stacks
constexpr int NARGSSIZE = 16;   // argument counters (open brackets)

struct parserstate {
    int16_t opstack[STACKSIZE];     // operator stack; [0] is the statement start
    int16_t opindex;                // top of opstack
    int16_t polstack[STACKSIZE];    // operand stack: symbols, -(result index), formals
    int16_t polindex;               // top of polstack, -1 when empty
    double resultstack[STACKSIZE];  // computed scalars
    int16_t ridx;                   // top of resultstack
    int16_t nargsstack[NARGSSIZE];  // argument counters
    int16_t *nargs;                 // current counter
    int16_t *bnargs;                // base of the counters
    int16_t parensw;                // a closing bracket was just reduced
    int16_t closedargs;             // counter of the bracket just closed (read by LIST)
    int16_t matifx;                 // index of the current THEN flag
    int16_t toknum, tokindex;       // the current token
    int16_t tokenval;               // column class of the current token
    int16_t assignsw;               // the statement has assigned a value
};
static_assert(std::is_trivially_copyable_v<parserstate>);

extern parserstate pstate;  // reset by resetparser (command loop), changed by the parser and processor

// The fields under their own names.
inline int16_t (&opstack)[STACKSIZE] = pstate.opstack;
inline int16_t &opindex = pstate.opindex;
inline int16_t (&polstack)[STACKSIZE] = pstate.polstack;
inline int16_t &polindex = pstate.polindex;
inline double (&resultstack)[STACKSIZE] = pstate.resultstack;
inline int16_t &ridx = pstate.ridx;
inline int16_t (&nargsstack)[NARGSSIZE] = pstate.nargsstack;
inline int16_t *&nargs = pstate.nargs;
inline int16_t *&bnargs = pstate.bnargs;
inline int16_t &parensw = pstate.parensw;
inline int16_t &closedargs = pstate.closedargs;
inline int16_t &matifx = pstate.matifx;
inline int16_t &toknum = pstate.toknum;
inline int16_t &tokindex = pstate.tokindex;
inline int16_t &tokenval = pstate.tokenval;
inline int16_t &assignsw = pstate.assignsw;

// Resets the parser state before a statement.
void resetparser();
// Pushes and pops with their limits checked; the limits are errors.
void pushop(int16_t tok);
void pushoperand(int16_t s);
void pushargs(int16_t n);
void popargs();
// Pops the top operand ("polstack[] empty, cannot be popped" when none).
int16_t pop();
// Pushes a value on the result stack; returns its position.
int16_t pushresult(double v);

}  // namespace tavo
