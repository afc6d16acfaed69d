// Symbol table: hashing by XOR of big-endian 4-byte groups, open addressing
// with the home index as step, temporaries by linear scan, stored constants.
#include "core/symtab.h"

#include <bit>
#include <cstring>

#include "core/output.h"

namespace tavo {

// Maps names to fixed indices in one table that holds named objects, temporaries and constants
// alike. Names are placed and found along a probe sequence set by their hash, whereas temporaries
// take the first free slot from the bottom. A deleted entry keeps a nonempty name starting with
// "@", so that searches pass over it and later entries can reuse it.
symentry *symtab = nullptr;  // allocated by the start-up, never moved
int16_t fctsw = 0;           // set by FUNCTION/INITIAL and the start-up constants

const double UNDEFINED = std::bit_cast<double>(uint64_t(0x7FEFFFFFFFFFFFFEull));

// The result lies in 1..2692, so the probe step is never 0. Short groups are padded with zero
// bytes: "A" is 0x41000000, remainder 608, giving 609.
uint16_t hash(const char *name) {
    size_t n = std::strlen(name);
    uint32_t x = 0;
    for (size_t i = 0; i < n || (i == 0 && n == 0); i += 4) {
        uint32_t w = 0;
        for (size_t k = 0; k < 4; ++k) {
            unsigned char c = (i + k < n) ? static_cast<unsigned char>(name[i + k]) : 0;
            w = (w << 8) | c;
        }
        x ^= w;
    }
    return uint16_t(x % 2692u + 1u);
}

// Next index of the probe sequence: current plus the home index, modulo 2693.
static inline uint16_t nextprobe(uint16_t cur, uint16_t h) {
    uint32_t s = uint32_t(cur) + h;
    if (s > 2692) s -= 2693;
    return uint16_t(s);
}

// An existing entry is returned unchanged, a new one as UNKNOWN, so callers test the type to tell
// whether a value is there.
int16_t symtabenter(const char *name) {
    if (std::strlen(name) > size_t(MAXNAMELEN))
        error("symtabenter: name %s too long.  %hd is the maximum length for names", name, (short)MAXNAMELEN);
    uint16_t h = hash(name);
    uint16_t i = h;
    int deleted = -1;
    for (;;) {
        symentry &e = symtab[i];
        if (e.name[0] == 0) break;
        if (std::strcmp(e.name, name) == 0) return int16_t(i);
        // The first deleted slot is only remembered; the search goes on, since the name may still
        // stand further along and would otherwise be entered twice.
        if (e.name[0] == '@' && deleted < 0) deleted = i;
        if (i == 0) break;
        i = nextprobe(i, h);
    }
    if (i == 0 && deleted < 0) error("symbol table full. delete unneeded names");
    int16_t s = int16_t(deleted >= 0 ? deleted : i);
    symentry &e = symtab[s];
    std::memset(e.name, 0, sizeof e.name);
    std::strcpy(e.name, name);
    e.type = UNKNOWN;
    e.link = 0;
    e.val.rval = UNDEFINED;
    return s;
}

// Returns -1, not 0, when the name is absent.
int16_t symtabfind(const char *name) {
    uint16_t h = hash(name);
    uint16_t i = h;
    for (;;) {
        symentry &e = symtab[i];
        if (e.name[0] == 0) return -1;
        if (std::strcmp(e.name, name) == 0) return int16_t(i);
        if (i == 0) return -1;
        i = nextprobe(i, h);
    }
}

// Only link is reset. The slot stays free until the caller names it, so two calls in a row without
// that return the same index.
int16_t findsymtabtemp() {
    for (int s = 2; s < SYMTABSIZE; ++s) {
        char c = symtab[s].name[0];
        if (c == 0 || c == '@') {
            symtab[s].link = 0;
            return int16_t(s);
        }
    }
    return 0;
}

int16_t getsymtabtemp() {
    int16_t s = findsymtabtemp();
    if (!s) error("symbol table full.  exit TAVO and restart");
    return s;
}

int16_t storeconst(double x) {
    // Within a definition the constant gets a name built from its bits, so equal values share one
    // entry that outlives the temporaries.
    if (fctsw != 0) {
        unsigned char bytes[8];
        uint64_t bits = std::bit_cast<uint64_t>(x);
        for (int k = 0; k < 8; ++k) bytes[k] = static_cast<unsigned char>(bits >> (56 - 8 * k));
        char name[11];
        unsigned char mask = 0;
        name[0] = '#';
        for (int k = 0; k < 8; ++k) {
            if (bytes[k] == 0) {
                // A zero byte would end the name early, so 'A' replaces it and a mask bit tells it
                // from a real 'A'. For 1.0, bytes 3F F0 are kept, six become 'A' and the mask is
                // FC.
                name[1 + k] = 'A';
                mask |= static_cast<unsigned char>(1u << k);
            } else {
                name[1 + k] = static_cast<char>(bytes[k]);
            }
        }
        name[9] = static_cast<char>(mask);
        name[10] = 0;
        int16_t s = symtabenter(name);
        if (symtab[s].type == UNKNOWN) {
            symtab[s].val.rval = x;
            symtab[s].type = CONSTANT;
        }
        return s;
    }
    int16_t s = getsymtabtemp();
    symtab[s].type = CONSTANT;
    symtab[s].val.rval = x;
    // The blank name claims the slot and lets freealltemps release it.
    nametemp(s);
    return s;
}

}  // namespace tavo
