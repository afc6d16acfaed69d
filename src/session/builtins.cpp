// The session's built-ins: data input (READ, READON, KREAD, KSREAD) and
// STRVAL, rows by code.
#include "session/builtins.h"

#include "core/operand.h"
#include "session/dataread.h"
#include "session/typeout.h"
#include "core/temps.h"

namespace tavo {

namespace {

constexpr scalarrow scalars[] = {
    {-78, "KREAD", [](int16_t, int16_t) { return kread(0, 0, 0, nullptr); }},
};

// KREAD with arguments: a matrix read at the keyboard when a size is given,
// else one number after the prompt a[1].
int16_t kreadform(const int16_t *a, int16_t, int16_t) {
    if (scalarck(a[1]) || (a[2] && scalarck(a[2]))) {
        int16_t result;
        kread(a[1], a[2], a[3], &result);
        return result;
    }
    return putscalar(0, 0, kread(a[1], 0, 0, nullptr));
}

constexpr matrixrow forms[] = {
    {-78, "KREAD", kreadform},
};

constexpr matrixrow matrices[] = {
    {-625, "READ", [](const int16_t *a, int16_t, int16_t) { return matrixread(a[1], a[2], a[3]); }},
    {-758, "READON", [](const int16_t *a, int16_t, int16_t) { return mreadon(a[1], a[2], a[3]); }},
};

constexpr stringrow strings[] = {
    {-902, "KSREAD", [](const int16_t *, int16_t, int16_t) { return ksread(); }},
    {-903, "STRVAL", [](const int16_t *a, int16_t, int16_t) { return strval(a[1]); }},
};

}  // namespace

const builtintables sessionbuiltins = {"session", scalars, {}, matrices, strings, forms};

}  // namespace tavo
