// Numeric helpers and line input: powers, blank stripping, the decimal reader,
// and the terminal, trimmed and raw line readers.
#include "core/lineio.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/alerts.h"
#include "console/lineedit.h"
#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "lang/instream.h"

namespace tavo {

// If either argument is a NaN the comparison is false and a comes back, so the order of the
// arguments matters here, unlike with std::fmax. The three functions below follow the same
// pattern.
double fmaxTAVO(double a, double b) { return a < b ? b : a; }
double fminTAVO(double a, double b) { return a > b ? b : a; }
int16_t imax(int16_t a, int16_t b) { return a < b ? b : a; }
int16_t imin(int16_t a, int16_t b) { return a > b ? b : a; }
double square(double x) { return x * x; }

double intpow(double x, int32_t n) { return ourintpow(x, n); }

void fswap(double *p, double *q) {
    double t = *p;
    *p = *q;
    *q = t;
}

void swapint16(int16_t *p, int16_t *q) {
    int16_t t = *p;
    *p = *q;
    *q = t;
}

static bool iswhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Works in place and returns s itself, so the text must be writable and its ownership does not
// change.
char *stripwhite(char *s) {
    size_t n = std::strlen(s), i = 0;
    while (i < n && iswhite(s[i])) ++i;
    // The count n - i + 1 takes the terminating zero along: for " ab " it moves 4 bytes, and the
    // trailing loop then cuts the length from 3 to 2.
    if (i) std::memmove(s, s + i, n - i + 1);
    n -= i;
    while (n > 0 && iswhite(s[n - 1])) s[--n] = 0;
    return s;
}

double decimaltodouble(const char *s, size_t n, bool *overflow, bool *underflow) {
    // strtod stops only at a character it cannot use, so the n characters are copied to keep it
    // from reading on into the text behind them.
    std::string t(s, n);
    // strtod sets errno on a range error but does not clear it on success; an old ERANGE would
    // make a plain 0 look like an underflow.
    errno = 0;
    double v = std::strtod(t.c_str(), nullptr);
    bool over = std::isinf(v);
    bool under = errno == ERANGE && v == 0.0;  // subnormal results are kept
    if (overflow) *overflow = over;
    if (underflow) *underflow = under;
    return v;
}

// Scans the number by hand and puts in used how many characters of s it took, blanks and sign
// included: "- 2.5e3x" gives -2500 with used 7. Without digits the value is 0 and used covers just
// the leading blanks and sign.
double str2dbl(const char *s, int16_t *used) {
    const char *p = s;
    double sign = 1.0;
    while (*p == ' ') ++p;
    if (*p == '-') {
        sign = -1.0;
        ++p;
    } else if (*p == '+') {
        ++p;
    }
    while (*p == ' ') ++p;
    const char *start = p;
    int digits = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p, ++digits;
    if (*p == '.') {
        ++p;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p, ++digits;
    }
    if (digits == 0) {
        *used = int16_t(start - s);
        return 0.0;
    }
    if (*p == 'E' || *p == 'e') {
        const char *q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        // An exponent letter without digits refuses the whole number: "3e" gives 0 with used 0,
        // not 3 with the e left over.
        if (!std::isdigit(static_cast<unsigned char>(*q))) {
            *used = 0;
            return 0.0;
        }
        while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
        p = q;
    }
    double v = decimaltodouble(start, size_t(p - start), nullptr, nullptr);
    *used = int16_t(p - s);
    return sign * v;
}

// The pending terminal line and the position of its next piece.
static std::string pendingline;
static size_t pendingpos = 0;
static bool linepending = false;

bool ourlinepending() { return linepending; }

// Reads the next terminal line into the pending line; false when end of
// input was answered by not exiting (no line is then pending).
static bool fetchline() {
    for (;;) {
        char *line = gl_getline(prompt);
        if (line) {
            logprint("%s", prompt);
            pendingline = line;
            break;
        }
        if (batchmode) ourexit(0);
        int a = UIAlert(nullptr, "EOF encountered; Do you really want to exit TAVO?", '*', "YES", 'n', "NO", 0,
                        nullptr);
        if (a == 1) ourexit(0);
        return false;
    }
    std::string tmp = pendingline;
    std::vector<char> v(tmp.begin(), tmp.end());
    v.push_back(0);
    stripwhite(v.data());
    pendingline = v.data();
    gl_histadd(pendingline.c_str());
    pendingpos = 0;
    // Set for an empty line too, which the next read then delivers as length 0.
    linepending = true;
    return true;
}

// Hands out the pending line in pieces of at most len - 1 characters and prompts again only when
// it is used up: 25 characters with len 11 come as 10, 10 and 5.
int ourgetline(char *buf, int len) {
    if (!linepending && !fetchline()) {
        buf[0] = 0;
        return 0;
    }
    size_t n = 0;
    while (n + 1 < size_t(len) && pendingpos < pendingline.size()) buf[n++] = pendingline[pendingpos++];
    if (pendingpos >= pendingline.size()) linepending = false;
    buf[n] = 0;
    return int(n);
}

// After a partial ourgetline this returns the remainder without prompting.
std::string ourgetwholeline() {
    if (!linepending && !fetchline()) return std::string();
    std::string rest = pendingline.substr(pendingpos);
    linepending = false;
    return rest;
}

// Returns -1 at end of file and 0 for a blank line, since the skipping of leading blanks stops at
// the LF.
int fdgetline(char *buf, int len, FILE *f) {
    if (f == stdin) return ourgetline(buf, len);
    int c;
    do {
        c = std::fgetc(f);
    } while (c == ' ' || c == '\t' || c == '\r');
    if (c == EOF) {
        buf[0] = 0;
        return -1;
    }
    int n = 0;
    while (c != EOF && c != '\n') {
        if (c != '\r') {
            buf[n++] = char(c);
            if (n >= len - 1) break;
            // Near the end of the buffer the piece stops early, after a character other than a
            // digit, sign or e; with len 100 this applies from the 82nd stored character on. The
            // rest stays in the stream for the next call.
            if (n - 1 > len - 20 && !(std::isdigit(c) || c == '+' || c == '-' || c == 'e' || c == 'E')) break;
        }
        c = std::fgetc(f);
    }
    // Taken before the trailing blanks are cut, which lowers n.
    bool full = n >= len - 1;
    while (n > 0 && buf[n - 1] == ' ') --n;
    buf[n] = 0;
    if (full) warning("we accepted a long line without an LF");
    return n;
}

// Keeps blanks and CRs as they are; the LF is consumed but not stored.
int fgetline(char *buf, int len, FILE *f) {
    int c = std::fgetc(f);
    if (c == EOF) {
        buf[0] = 0;
        return -1;
    }
    int n = 0;
    while (c != EOF && c != '\n') {
        buf[n++] = char(c);
        if (n >= len - 1) break;
        c = std::fgetc(f);
    }
    buf[n] = 0;
    return n;
}

}  // namespace tavo
