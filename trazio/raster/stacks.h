// TRAZIO state stacks: chunk stacks of small values (10 entries per chunk,
// each chunk linked to the previous one) and node stacks of a few doubles
// (one heap node per push). Both allocate through jxallocJx.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "trazio/raster/jxmem.h"

namespace trazio {

constexpr int CHUNKENTRIES = 10;  // entries per chunk of a chunk stack

template <typename T>
struct stackchunk {
    T entries[CHUNKENTRIES];
    stackchunk *prev;  // the chunk below; null for the first
};

// A chunk stack: the next free entry, the first entry of the current chunk
// and the end of the current chunk (where its link lies). All three are null
// while the stack is empty.
template <typename T>
struct chunkstack {
    T *top;
    T *base;
    T *end;
};

template <typename T>
stackchunk<T> *chunkof(T *base) {
    return reinterpret_cast<stackchunk<T> *>(base);
}

template <typename T>
void chunkpush(chunkstack<T> &s, T value) {
    if (!s.top || s.top == s.end) {
        auto *c = jxnew<stackchunk<T>>(1);
        c->prev = s.base ? chunkof(s.base) : nullptr;
        s.base = s.top = c->entries;
        s.end = c->entries + CHUNKENTRIES;
    }
    *s.top++ = value;
}

// Takes the most recent entry into value; false on an empty stack. A chunk
// that becomes empty is freed and the previous one (full) becomes current.
template <typename T>
bool chunkpop(chunkstack<T> &s, T &value) {
    if (!s.top) return false;
    value = *--s.top;
    if (s.top == s.base) {
        stackchunk<T> *prev = chunkof(s.base)->prev;
        jxfree(chunkof(s.base));
        if (prev) {
            s.base = prev->entries;
            s.top = s.end = prev->entries + CHUNKENTRIES;
        } else {
            s.top = s.base = s.end = nullptr;
        }
    }
    return true;
}

template <typename T>
void chunkflush(chunkstack<T> &s) {
    stackchunk<T> *c = s.base ? chunkof(s.base) : nullptr;
    while (c) {
        stackchunk<T> *prev = c->prev;
        jxfree(c);
        c = prev;
    }
    s.top = s.base = s.end = nullptr;
}

// A node of a node stack: N doubles and the link to the node below.
template <int N>
struct valnode {
    double v[N];
    valnode *link;
};

template <int N>
void nodepush(valnode<N> *&top, const double *values) {
    auto *n = jxnew<valnode<N>>(1);
    std::memcpy(n->v, values, sizeof n->v);
    n->link = top;
    top = n;
}

// Copies the top node's values out and frees it; false on an empty stack.
template <int N>
bool nodepop(valnode<N> *&top, double *values) {
    if (!top) return false;
    valnode<N> *n = top;
    std::memcpy(values, n->v, sizeof n->v);
    top = n->link;
    jxfree(n);
    return true;
}

// Frees every node of a singly linked list whose link field lies at the
// given byte offset within each node.
void freestackJx(void *head, int16_t linkoffset);

template <int N>
void nodeflush(valnode<N> *&top) {
    freestackJx(top, int16_t(offsetof(valnode<N>, link)));
    top = nullptr;
}

}  // namespace trazio
