// TRAZIO command words: the 32-bit words of pictures and character blocks,
// their blocks of 250, two-word items with their chain, and handles.
#include "trazio/core/picture.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "trazio/core/pipeline.h"
#include "trazio/raster/jxmem.h"

namespace trazio {

// Appends 32-bit words to the open picture's linked blocks, reads them back in order, and gives
// objects small integer handles. The writers work through curpblockJx and store nothing while it
// is null; while it is set, openpictJx must be set too, as its block count and chain head are kept
// in step. Reading goes through a cmdcursor, whose positions from 1 are the numbers the item chain
// stores, so every block but the last must be full. The handle part stands apart: an array leads
// from handle to object, a hash table from object to handle, and both change together.
cmdblock *curpblockJx = nullptr;  // set by DOPEN, DAPPEND and chkpblockJx; cleared by DCLOSE

namespace {

// A coordinate in 1/16384 view unit, limited to the 15-bit field.
int32_t cmdcoord(double u) {
    // 0.5 gives 8192.5 and is stored as 8192; 1.0 gives 16384.5 and is limited to 16383, so it
    // reads back slightly below 1.
    double x = u * 16384 + 0.5;
    if (!(x > -16383)) return -16383;  // NaN too
    if (x >= 16383) return 16383;
    return static_cast<int32_t>(x);  // toward zero
}

double field(uint32_t v) {
    int32_t f = static_cast<int32_t>(v & 0x7FFF);
    // Bit 14 is the sign: 0x6000 is 24576, less 0x8000 is -8192, which reads as -0.5.
    if (f & 0x4000) f -= 0x8000;
    return f / 16384.0;
}

}  // namespace

uint32_t cmdwordJx(int16_t kind, double u, double v) {
    // The masks cut off the sign extension of a negative coordinate, which would otherwise spill
    // into the fields above it.
    return static_cast<uint32_t>(kind & 3) << 30 | (static_cast<uint32_t>(cmdcoord(u)) & 0x7FFF) << 15 |
           (static_cast<uint32_t>(cmdcoord(v)) & 0x7FFF);
}

double cmdxJx(uint32_t word) { return field(word >> 15); }
double cmdyJx(uint32_t word) { return field(word); }

// Runs just before a word is stored, so a block that is exactly full gets no empty successor until
// more follows.
void chkpblockJx() {
    if (!curpblockJx || curpblockJx->count < CMDWORDS) return;
    cmdblock *b = jxnew<cmdblock>(1);
    b->next = nullptr;
    b->count = 0;
    curpblockJx->next = b;
    curpblockJx = b;
    ++openpictJx->nblocks;
}

void entercommandJx(uint32_t word) {
    if (!curpblockJx) return;
    chkpblockJx();
    curpblockJx->words[curpblockJx->count++] = word;
}

void entertransformJx(const double *m) {
    entercommandJx(CMDTRANSFORM);
    for (int k = 0; k < 16; ++k) {
        // High half first. The 32 words may straddle two blocks, so they have to be read through
        // cmdnextJx, not as an array.
        auto bits = std::bit_cast<uint64_t>(m[k]);
        entercommandJx(static_cast<uint32_t>(bits >> 32));
        entercommandJx(static_cast<uint32_t>(bits));
    }
}

uint32_t *entercommand1(uint32_t word) {
    if (!curpblockJx) return nullptr;
    // Both words must be neighbours in one block. With a single place left, the filler takes it,
    // which keeps the block full for position counting, and chkpblockJx then opens the next one.
    if (curpblockJx->count == CMDWORDS - 1) entercommandJx(CMDFILLER);
    chkpblockJx();
    uint32_t *at = &curpblockJx->words[curpblockJx->count];
    at[0] = word;
    at[1] = 0;
    curpblockJx->count = static_cast<int16_t>(curpblockJx->count + 2);
    return at + 1;
}

void enteritemJx(uint32_t word) {
    if (!curpblockJx) return;
    uint32_t *link = entercommand1(word);
    // the item's word position, from 1: the reserved word's block and place
    int32_t at = (openpictJx->nblocks - 1) * CMDWORDS + (curpblockJx->count - 1);
    *link = static_cast<uint32_t>(openpictJx->chain);
    // The newest item heads the chain and links to the one before it; 0 ends it. With 250 words to
    // a block, an item that brings the third block's count to 12 is at 2 * 250 + 11 = 511.
    openpictJx->chain = at;
}

void entertextJx(const char *text, int32_t length) {
    // The first character goes into the top byte and zeros pad the last word: "AB" becomes
    // 0x41420000. The length is not stored here.
    for (int32_t k = 0; k < length; k += 4) {
        uint32_t w = 0;
        for (int32_t b = 0; b < 4; ++b)
            w |= static_cast<uint32_t>(k + b < length ? static_cast<uint8_t>(text[k + b]) : 0) << (24 - 8 * b);
        entercommandJx(w);
    }
}

// Needs room for length + 1 characters in out; words missing at the end of the data read as zeros.
void gettextJx(cmdcursor &c, int32_t length, char *out) {
    for (int32_t k = 0; k < length; k += 4) {
        const uint32_t *next = cmdnextJx(c);
        uint32_t w = next ? *next : 0;
        for (int32_t b = 0; b < 4 && k + b < length; ++b) out[k + b] = static_cast<char>(w >> (24 - 8 * b));
    }
    out[length] = 0;
}

uint32_t *cmdnextJx(cmdcursor &c) {
    // A loop, not a single step, so that empty blocks are passed over too.
    while (c.block && c.index >= c.block->count) {
        c.block = c.block->next;
        c.index = 0;
        c.base += CMDWORDS;
    }
    if (!c.block) return nullptr;
    c.pos = c.base + c.index + 1;
    return &c.block->words[c.index++];
}

int32_t operandwordsJx(cmdcursor &c, uint32_t word) {
    switch (word >> 26) {
    case 0x31: return 32;
    case 0x32: case 0x33: case 0x34: return 1;
    case 0x37: {
        // the last operand word holds the text's length in its high half
        int32_t n = (word & 1) ? 2 : 3, length = 0;
        // Looks ahead on a copy, so the caller's cursor stays before the operands. For a text of 5
        // characters and an odd command word the result is 2 + 2 = 4.
        cmdcursor look = c;
        for (int32_t k = 0; k < n; ++k)
            if (uint32_t *w = cmdnextJx(look)) length = static_cast<int32_t>(*w >> 16);
        return n + (length + 3) / 4;
    }
    default: return 0;
    }
}

void rebuildchainJx(picture *p) {
    p->chain = 0;
    p->nblocks = 0;
    for (cmdblock *b = p->first; b; b = b->next) ++p->nblocks;
    cmdcursor c{p->first, 0, 0, 0};
    while (uint32_t *w = cmdnextJx(c)) {
        if ((*w >> 30) != 3) continue;
        // Operands must be stepped over, as their raw bits can look like a command: the high half
        // of the double -2.0 is 0xC0000000, kind 3. The position is taken before the cursor moves
        // on.
        int32_t at = c.pos, skip = operandwordsJx(c, *w);
        uint32_t op = *w >> 26;
        if (op == 0x32 || op == 0x33 || op == 0x34) {
            uint32_t *link = cmdnextJx(c);
            if (!link) break;
            *link = static_cast<uint32_t>(p->chain);
            p->chain = at;
            continue;
        }
        while (skip-- > 0 && cmdnextJx(c)) {
        }
    }
}

// ---------------------------------------------------------------- handles

namespace {

// Objects by handle (0 unused), with a free list of released handles
// threaded through freenext; and a table from object to handle (open
// addressing, linear probing, a power of two in size, at most half full).
void **handleobj = nullptr;
int32_t *freenext = nullptr;
// Handles below handleused have been given out at least once; counting starts at 1 because 0 means
// no handle and also ends the free list.
int32_t handlecap = 0, handleused = 1, freehead = 0;
const void **hashkey = nullptr;
int32_t *hashval = nullptr;
int32_t hashcap = 0, hashcount = 0;

constexpr int32_t MAXHANDLE = 1 << 26;

size_t hashof(const void *p) {
    auto v = reinterpret_cast<uintptr_t>(p);
    v ^= v >> 17;
    v *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(v >> 20);
}

// Finds the object's slot or the empty slot where it belongs. Needs a table that is not empty; the
// search ends only because free slots remain.
int32_t slotof(const void *p) {
    size_t mask = static_cast<size_t>(hashcap) - 1;
    for (size_t s = hashof(p) & mask;; s = (s + 1) & mask)
        if (!hashkey[s] || hashkey[s] == p) return static_cast<int32_t>(s);
}

void insert(const void *p, int32_t h) {
    // With 64 slots the 33rd entry doubles the table. All entries are then placed anew, since
    // their slots depend on the size.
    if (2 * (hashcount + 1) > hashcap) {
        const void **oldkey = hashkey;
        int32_t *oldval = hashval, oldcap = hashcap;
        hashcap = hashcap ? 2 * hashcap : 64;
        hashkey = jxnew<const void *>(hashcap);
        hashval = jxnew<int32_t>(hashcap);
        std::memset(hashkey, 0, sizeof(void *) * static_cast<size_t>(hashcap));
        for (int32_t s = 0; s < oldcap; ++s)
            if (oldkey[s]) {
                int32_t t = slotof(oldkey[s]);
                hashkey[t] = oldkey[s];
                hashval[t] = oldval[s];
            }
        jxfree(oldkey);
        jxfree(oldval);
    }
    int32_t s = slotof(p);
    hashkey[s] = p;
    hashval[s] = h;
    ++hashcount;
}

// Removes the entry at slot s, moving later entries of its run back so that
// probing finds them.
void erase(int32_t s) {
    size_t mask = static_cast<size_t>(hashcap) - 1, i = static_cast<size_t>(s);
    hashkey[i] = nullptr;
    --hashcount;
    // A gap inside a run would end slotof's search too early. With the gap at 6, an entry at 8
    // whose home is 7 stays, while one whose home is 5 moves into the gap.
    for (size_t j = (i + 1) & mask; hashkey[j]; j = (j + 1) & mask) {
        size_t home = hashof(hashkey[j]) & mask;
        // j's entry may move to i when its home does not lie cyclically in (i, j]
        bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (stays) continue;
        hashkey[i] = hashkey[j];
        hashval[i] = hashval[j];
        hashkey[j] = nullptr;
        i = j;
    }
}

}  // namespace

// The same address gives the same handle until freehandleJx is called, so an object must be
// released before its memory is reused.
int32_t ptrtoabsJx(const void *object) {
    if (!object) return 0;
    if (hashcap) {
        int32_t s = slotof(object);
        if (hashkey[s]) return hashval[s];
    }
    int32_t h;
    if (freehead) {
        h = freehead;
        freehead = freenext[h];
    } else {
        if (handleused >= MAXHANDLE) jxerrorJx("TRAZIO: too many pictures and character blocks\n");
        if (handleused >= handlecap) {
            int32_t cap = handlecap ? std::min(2 * handlecap, MAXHANDLE) : 256;
            handleobj = static_cast<void **>(jxreallocJx(handleobj, cap, sizeof(void *)));
            freenext = static_cast<int32_t *>(jxreallocJx(freenext, cap, sizeof(int32_t)));
            handlecap = cap;
        }
        h = handleused++;
    }
    handleobj[h] = const_cast<void *>(object);
    insert(object, h);
    return h;
}

void *abstoptrJx(int32_t handle) {
    if (handle <= 0 || handle >= handleused) return nullptr;
    return handleobj[handle];
}

void freehandleJx(const void *object) {
    if (!object || !hashcap) return;
    int32_t s = slotof(object);
    if (!hashkey[s]) return;
    // Read before erase, which may move another object's entry into this slot.
    int32_t h = hashval[s];
    erase(s);
    handleobj[h] = nullptr;
    freenext[h] = freehead;
    freehead = h;
}

}  // namespace trazio
