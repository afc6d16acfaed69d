// String-matrix record: a rectangular table of owned strings (empty cells are
// null), its routines, type tests and the promotion of string scalars.
#pragma once
#include <cstdint>
#include <type_traits>

namespace tavo {

// Header of the record; rows*cols cell pointers follow, row by row.
struct StringArray {
    uint32_t rows;
    uint32_t cols;
};
static_assert(std::is_trivially_copyable_v<StringArray>);
static_assert(sizeof(StringArray) == 8);

inline char **sarraybaseptr(StringArray *a) { return reinterpret_cast<char **>(a + 1); }

bool IsStringishType(int16_t type);
bool IsStringishSymbol(int16_t s);
bool StringScalarCheck(int16_t s);

StringArray *StringArrayAlloc(uint32_t rows, uint32_t cols);
StringArray *StringArrayFree(StringArray *a);
StringArray *StringArrayCopy(StringArray *a);
StringArray *StringArrayExpand(StringArray *a, uint32_t rows, uint32_t cols);
void StringArrayClear(StringArray *a);
char *StringArrayGet(StringArray *a, uint32_t i, uint32_t j);
int StringArrayStrGet(StringArray *a, uint32_t i, uint32_t j, char **var);
int StringArrayStrPut(StringArray *a, uint32_t i, uint32_t j, const char *s);
void StringArrayPrint(StringArray *a);

int16_t Make1By1StringMatrix(int16_t s);
StringArray *GetStringMatrix(int16_t s, int16_t *tmp);

}  // namespace tavo
