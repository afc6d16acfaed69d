// Expression-node pool: the trinode record of definition trees and submatrix
// references, taking nodes from the free list, growth and mark-and-sweep.
#pragma once
#include <cstdint>
#include <type_traits>

namespace tavo {

// One node: an operation (a token code, or minus a matrix symbol for a
// submatrix reference) and two operands: 1..32000 a symbol, 32000+k formal
// argument k, 0 nothing, negative minus another node's index.
struct trinode {
    int16_t op;
    int16_t left;
    int16_t right;
};
static_assert(std::is_trivially_copyable_v<trinode>);

constexpr int16_t FORMALBASE = 32000;
constexpr int32_t POOLSTEP = 16380;
constexpr int32_t POOLMAX = 32767;

extern trinode *trinodes;       // the pool; node 0 never handed out
extern int32_t trinodesizep1;   // number of slots, node 0 included
extern int16_t freetri;         // head of the free list (0: empty; then the slots never handed out)
extern int16_t gcsw;            // collect before the next statement
// The derivative function being made, innermost: set by diff while it builds
// one and put back after; a full pool names it in its message.
extern int16_t nodesfordiff;

void initnodepool();
int16_t mfillnode(int16_t op, int16_t left, int16_t right);
// Returns node n (index, not negated) to the head of the free list.
void freenode(int16_t n);
void treewalk(int16_t operand);
void gcollect();

// Argument n (1-based) of an argument chain (the left links of a call
// node's arguments), 0 when the chain is shorter.
inline int16_t chainarg(int16_t chain, int n) {
    for (int16_t c = chain; c < 0; c = trinodes[-c].left)
        if (--n == 0) return trinodes[-c].right;
    return 0;
}
// The number of arguments of an argument chain.
inline int chainlength(int16_t chain) {
    int n = 0;
    for (int16_t c = chain; c < 0; c = trinodes[-c].left) ++n;
    return n;
}

}  // namespace tavo
