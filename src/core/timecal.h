// Time, calendar and rounding built-ins: elapsed time, Julian day numbers,
// rounding with halves going down, matrix sizes and upper-casing.
#pragma once
#include <cstdint>

namespace tavo {

double etime();
double julian(double month, double day, double year);
double roundd(double x);
int32_t smsize(int16_t s);
char *strupr(char *text);

}  // namespace tavo
