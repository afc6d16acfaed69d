// Time and calendar built-ins: the seconds elapsed since the last ETIME and
// the Julian day number of a date.
#pragma once
#include <cstdint>

namespace tavo {

double etime();
double julian(double month, double day, double year);

}  // namespace tavo
