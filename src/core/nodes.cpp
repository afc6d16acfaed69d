// Expression-node pool: free list through the right fields, above it the
// slots never handed out, growth in steps of 16380 up to 32767 slots, and a
// mark-and-sweep collector whose roots are the definition trees and the live
// submatrix references.
#include "core/nodes.h"

#include "core/derivnames.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"

namespace tavo {

trinode *trinodes = nullptr;  // allocated at start-up, grown by mfillnode
int32_t trinodesizep1 = 0;
int16_t freetri = 0;          // taken by mfillnode, pushed by freenode and gcollect
int16_t gcsw = 0;             // set when a definition was removed
// The first slot never handed out: the slots from it to the end are free but
// on no list, and their memory is untouched, so that the pool costs start-up
// no page it does not use. Taken by mfillnode when the free list is empty.
static int32_t freshtri = 1;

void initnodepool() {
    trinodesizep1 = POOLSTEP + 1;
    trinodes = static_cast<trinode *>(xallocraw(trinodesizep1, sizeof(trinode)));
    trinodes[0] = trinode{0, 0, 0};  // the empty tree: what a definition without a body (link 0) reads
    freetri = 0;
    freshtri = 1;
}

int16_t nodesfordiff = 0;     // set by diff around a derivative being made, read by growpool

// Adds slots to the pool, above the fresh ones. A derivative that outgrows
// the full pool is named: the sixth derivative of ATAN2(X, 1) stopped with
// the bare message while its rule carried a scaling through every further
// derivative, and nothing told that the derivative was the cause
// (tests/symdiff/diff_test.cpp DiffTest.PoolFullNamesTheDerivative).
static void growpool() {
    if (trinodesizep1 >= POOLMAX) {
        if (nodesfordiff > 0)
            error("trinode array can not grow. delete unneeded functions: the derivative %s does not fit in the %d "
                  "nodes of the expression pool beside the functions already defined",
                  fixname(nodesfordiff).c_str(), int(POOLMAX));
        error("trinode array can not grow. delete unneeded functions");
    }
    int32_t newsize = trinodesizep1 + POOLSTEP;
    if (newsize > POOLMAX) newsize = POOLMAX;
    auto *p = static_cast<trinode *>(xxrealloc(trinodes, size_t(newsize) * sizeof(trinode), 1));
    if (!p) error("trinode array can not grow. delete unneeded functions");
    trinodes = p;
    trinodesizep1 = newsize;
}

int16_t mfillnode(int16_t op, int16_t left, int16_t right) {
    int16_t n = freetri;
    if (n != 0) {
        freetri = trinodes[n].right;
    } else {
        if (freshtri == trinodesizep1) growpool();
        n = int16_t(freshtri++);
    }
    trinodes[n].op = op;
    trinodes[n].left = left;
    trinodes[n].right = right;
    return int16_t(-n);
}

void freenode(int16_t n) {
    trinodes[n].right = freetri;
    freetri = n;
}

// Marks the subtree of a node operand by negating operation codes. Submatrix
// reference nodes (negative operations) are marked with a flag in their left
// operand instead: their operands are symbols, never nodes.
static int16_t *marks = nullptr;

void treewalk(int16_t operand) {
    while (operand < 0) {
        int16_t n = int16_t(-operand);
        if (marks[n]) return;
        marks[n] = 1;
        trinode &t = trinodes[n];
        if (t.op < 0) return;  // a submatrix reference: operands are symbols
        if (t.left < 0) treewalk(t.left);
        operand = t.right;
    }
}

void gcollect() {
    marks = static_cast<int16_t *>(xalloc(trinodesizep1, sizeof(int16_t)));
    for (int s = 1; s < SYMTABSIZE; ++s) {
        int16_t t = symtab[s].type;
        if ((t == FUNCTION || t == INITIAL || t == SUBMATRIX) && symtab[s].link < 0) treewalk(symtab[s].link);
    }
    freetri = 0;
    for (int32_t i = freshtri - 1; i >= 1; --i) {
        if (!marks[i]) {
            trinodes[i].right = freetri;
            freetri = int16_t(i);
        }
    }
    xfree(marks);
    marks = nullptr;
}

}  // namespace tavo
