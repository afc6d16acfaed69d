// The scalar wrapper of a worker of plain doubles: slotcall<F> calls F with
// the call's argument slots 1 .. k in order, k being F's number of
// parameters (absent arguments hold the row's defaults).
#pragma once
#include <cstdint>
#include <utility>

#include "core/operand.h"

namespace tavo {

template <class... A>
double callwithslots(double (*f)(A...)) {
    return [&]<size_t... I>(std::index_sequence<I...>) { return f(slot[I + 1]...); }(std::index_sequence_for<A...>{});
}

template <auto F>
double slotcall(int16_t, int16_t) {
    return callwithslots(F);
}

}  // namespace tavo
