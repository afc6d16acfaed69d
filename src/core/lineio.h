// Numeric helpers and line input: small shared routines and the readers of
// terminal lines, trimmed file lines and raw file lines.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace tavo {

double fmaxTAVO(double a, double b);
double fminTAVO(double a, double b);
int16_t imax(int16_t a, int16_t b);
int16_t imin(int16_t a, int16_t b);
double square(double x);
// x to an integer power by binary powering (exponent range is the caller's).
double intpow(double x, int32_t n);
void fswap(double *p, double *q);
void swapint16(int16_t *p, int16_t *q);
char *stripwhite(char *s);
// The number at the start of s (correctly rounded) and the count of
// characters used; 0 with used 0 for an exponent letter without digits.
double str2dbl(const char *s, int16_t *used);

// The next piece of a terminal line (at most len-1 characters); its length.
// At end of input a batch run ends (status 0); at the terminal the user is
// asked whether to exit, and "no" gives an empty line.
int ourgetline(char *buf, int len);
// True while a terminal line is only partly served by ourgetline.
bool ourlinepending();
// The rest of the pending terminal line, or the next whole one, at any length.
std::string ourgetwholeline();
// The next trimmed line of a file (standard input: the terminal); its length,
// -1 at end of file.
int fdgetline(char *buf, int len, FILE *f);
// The next raw line of a file; its length, -1 at end of file.
int fgetline(char *buf, int len, FILE *f);

// Converts the decimal text s[0..n) (digits, point, exponent) to the nearest
// double; overflow gives +-HUGE, and a non-zero value too small even for a
// subnormal gives 0 (reported through the flags).
double decimaltodouble(const char *s, size_t n, bool *overflow, bool *underflow);

}  // namespace tavo
