// Number text: blank stripping, the decimal reader, and the trimmed reader of
// file lines that data and token files share.
#include "core/numtext.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/exitsig.h"
#include "core/output.h"

namespace tavo {

static bool iswhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

char *stripwhite(char *s) {
    size_t n = std::strlen(s), i = 0;
    while (i < n && iswhite(s[i])) ++i;
    // The count n - i + 1 takes the closing zero along, and source and target overlap. For "  ab "
    // n is 5 and i is 2: four bytes move, n becomes 3, and the loop below cuts the last blank.
    if (i) std::memmove(s, s + i, n - i + 1);
    n -= i;
    while (n > 0 && iswhite(s[n - 1])) s[--n] = 0;
    return s;
}

double decimaltodouble(const char *s, size_t n, bool *overflow, bool *underflow) {
    std::string t(s, n);
    // strtod sets errno only on a failure, so an ERANGE left from an earlier call would make a
    // plain 0 look like an underflow.
    errno = 0;
    double v = std::strtod(t.c_str(), nullptr);
    bool over = std::isinf(v);
    bool under = errno == ERANGE && v == 0.0;  // subnormal results are kept
    if (overflow) *overflow = over;
    if (underflow) *underflow = under;
    return v;
}

// The number is measured by hand before any conversion, so forms that strtod alone would take stay
// out: "0x10" gives 0 with 1 character used.
double str2dbl(const char *s, int64_t *used) {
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
    // Without a digit only the blanks and the sign count as used, not a point: "- x" gives 2.
    if (digits == 0) {
        *used = int64_t(start - s);
        return 0.0;
    }
    if (*p == 'E' || *p == 'e') {
        const char *q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (!std::isdigit(static_cast<unsigned char>(*q))) {
            *used = 0;
            return 0.0;
        }
        while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
        p = q;
    }
    double v = decimaltodouble(start, size_t(p - start), nullptr, nullptr);
    *used = int64_t(p - s);
    return sign * v;
}

// The reader of filetrimline and texttrimline: next() gives the next
// character as fgetc does, EOF at the end.
template <class Next>
static int trimline(char *buf, int len, Next next) {
    int c;
    // A line feed is not skipped here, so an empty line gives length 0 and stays distinct from the
    // -1 at the end.
    do {
        c = next();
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
            if (n - 1 > len - 20 && !(std::isdigit(c) || c == '+' || c == '-' || c == 'e' || c == 'E')) break;
        }
        c = next();
    }
    // Taken before the trailing blanks are cut, since the cut lowers n and would hide that the
    // buffer had filled.
    bool full = n >= len - 1;
    while (n > 0 && buf[n - 1] == ' ') --n;
    buf[n] = 0;
    if (full) warning("we accepted a long line without an LF");
    return n;
}

int filetrimline(char *buf, int len, FILE *f) {
    return trimline(buf, len, [f] { return polledgetc(f); });
}

int texttrimline(char *buf, int len, std::string_view text, size_t *pos) {
    return trimline(buf, len, [text, pos] {
        // Without the cast a byte 0xFF could turn into -1 and pass for EOF.
        return *pos < text.size() ? int(static_cast<unsigned char>(text[(*pos)++])) : EOF;
    });
}

int64_t filetrimwholeline(std::string &line, FILE *f, size_t max) {
    line.clear();
    int c;
    // an endless file (DO "/dev/zero") is read until Ctrl-C or a terminate signal
    do {
        c = polledgetc(f);
    } while (c == ' ' || c == '\t' || c == '\r');
    if (c == EOF) return -1;
    bool over = false;
    char last = 0;  // the last character but a blank beyond max
    for (; c != EOF && c != '\n'; c = polledgetc(f)) {
        if (c == '\r') continue;
        if (line.size() < max) {
            line.push_back(char(c));
        } else {
            over = true;
            if (c != ' ') last = char(c);
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Blanks alone beyond max do not make the line too long.
    if (!over || last == 0) return int64_t(line.size());
    // The line cannot be empty here, as its first character is no blank and max is at least 1.
    // With max 4, "abcdef&" is kept as "abc&" and 5 is returned.
    line.back() = last;
    return int64_t(max) + 1;
}

}  // namespace tavo
