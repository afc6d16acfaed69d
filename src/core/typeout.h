// TYPE and PRINT output: the text form of one workspace object.
#pragma once
#include <cstdint>

namespace tavo {

void typeout(int16_t s);

}  // namespace tavo
