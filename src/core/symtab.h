// Symbol table: the fixed table of named objects, its type codes, hashing,
// entering and finding names, temporaries and stored numeric constants.
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/maxpos.h"

namespace tavo {

struct harray;

constexpr int SYMTABSIZE = 2693;   // entries 0..2692; entry 0 is the sentinel
constexpr int MAXNAMELEN = 35;     // longest name

// Type codes of entries; negative codes are built-in functions.
constexpr int16_t EMPTY = 0;
constexpr int16_t UNKNOWN = 1;
constexpr int16_t CONSTANT = 2;
constexpr int16_t OPERATOR = 3;
constexpr int16_t SCALAR = 4;
constexpr int16_t FUNCTION = 5;
constexpr int16_t MATRIX = 6;
constexpr int16_t INITIAL = 7;
constexpr int16_t SUBMATRIX = 8;
constexpr int16_t STRING = 9;
constexpr int16_t TEMPSTRING = 10;
constexpr int16_t WINDOW = 11;
constexpr int16_t CURVE = 12;
constexpr int16_t TITLE = 13;
constexpr int16_t CONSET = 14;
constexpr int16_t SURFACE = 15;
constexpr int16_t STRINGMATRIX = 16;

// The 8-byte value of an entry: a double, a record pointer, a token code or
// the bytes of a built-in's argument descriptor.
union symvalue {
    double rval;
    void *ptr;
    int16_t tok;
    signed char argd[8];
};

struct symentry {
    char name[36];
    int16_t type;
    int16_t link;
    symvalue val;
};
static_assert(std::is_trivially_copyable_v<symentry>);

extern symentry *symtab;  // SYMTABSIZE entries, allocated at start-up
extern int16_t fctsw;     // definition switch: -1 FUNCTION, 1 INITIAL, else 0

// UNDEFINED: the largest double but one (bit pattern 7FEFFFFFFFFFFFFE).
extern const double UNDEFINED;

uint16_t hash(const char *name);
int16_t symtabenter(const char *name);
int16_t symtabfind(const char *name);
// A free entry for a temporary; "symbol table full.  exit TAVO and restart"
// when there is none.
int16_t getsymtabtemp();
// The same, quietly: 0 when there is none.
int16_t findsymtabtemp();
int16_t storeconst(double x);

inline bool istemp(int16_t s) { return s > 0 && symtab[s].name[0] == ' ' && symtab[s].name[1] == 0; }
inline bool isdeleted(int16_t s) { return symtab[s].name[0] == '@'; }
// Marks an entry deleted: "@" over the first name byte.
inline void markdeleted(int16_t s) { symtab[s].name[0] = '@'; }
// Names an entry as a temporary (a single blank).
inline void nametemp(int16_t s) { symtab[s].name[0] = ' '; symtab[s].name[1] = 0; }
inline const char *symname(int16_t s) { return symtab[s].name; }
// The matrix record of entry s (of a matrix type: the caller has checked).
inline harray *matrixof(int16_t s) { return static_cast<harray *>(symtab[s].val.ptr); }

}  // namespace tavo
