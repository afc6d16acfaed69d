// Number formats: parsing and applying NFORMAT and MFORMAT texts, the
// number formatter fancy, and the FORMAT statement.
#include "core/format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "core/operand.h"
#include "core/output.h"
#include "core/stacks.h"
#include "core/temps.h"
#include "core/tokens.h"

namespace tavo {

// The start NFORMAT: eight significant digits.
static constexpr int16_t startnformat[6] = {-1, 8, 0, 0, 2, 0};
int16_t hfmtn = startnformat[0], kfmtn = startnformat[1], afmtn = startnformat[2],  // NFORMAT
    bfmtn = startnformat[3], rfmtn = startnformat[4], efmtn = startnformat[5];
int16_t hfmt = -3, kfmt = 5, afmt = 0, bfmt = 0, rfmt = 2, efmt_ = 0;       // FORMAT clause
constexpr int16_t startcurvefmt[6] = {-3, 5, 0, 0, 2, 0};
int16_t curvefmt[6] = {-3, 5, 0, 0, 2, 0};  // set by the FORMAT statement and a new workspace; read by newcurve
std::string cfmt;                                                          // set by setnformat
int16_t smf = 10, lmf = 0, icb = 3, ecb = 0, cmf = 6, rmf = 1, wmf = 1, amf = 1;
std::string gmf = "   ", tmf;

// True when text is literal text with exactly one floating-point conversion
// (flags, a width and a precision of at most two digits each, an optional l),
// so that it can be handed to snprintf with one double and nothing else.
static bool safefloatformat(const char *text) {
    int conversions = 0;
    for (const char *p = text; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') ++p;
        for (int d = 0; d < 2 && std::isdigit(static_cast<unsigned char>(*p)); ++d) ++p;
        if (*p == '.') {
            ++p;
            for (int d = 0; d < 2 && std::isdigit(static_cast<unsigned char>(*p)); ++d) ++p;
        }
        if (*p == 'l') ++p;
        if (!*p || !std::strchr("eEfFgG", *p)) return false;
        ++conversions;
    }
    return conversions == 1;
}

// Reads up to n integers, separated by blanks, from the front of text into v
// in full width (a value beyond the range of long reads as that limit);
// returns how many it read. Text after them is ignored.
static int readfields(const char *text, long *v, int n) {
    int got = 0;
    const char *p = text;
    while (got < n) {
        char *end;
        long x = std::strtol(p, &end, 10);
        if (end == p) break;
        v[got++] = x;
        p = end;
    }
    return got;
}

static bool fitsint16(long x) { return x >= INT16_MIN && x <= INT16_MAX; }

// Sets the fields from the numbers of a text that the refusal routine has
// accepted (each fits 16 bits).
template <size_t N>
static void setfields(const char *text, int16_t *const (&fields)[N]) {
    long v[N];
    readfields(text, v, int(N));
    for (size_t k = 0; k < N; ++k) *fields[k] = int16_t(v[k]);
}

// The fields are read wide and checked before they are narrowed: "40000 5
// 0 0 2 0" was taken as -25536, a significant-digit mode, without a word.
const char *nformatrefusal(const char *text) {
    if (!(text[0] == '-' || std::isdigit(static_cast<unsigned char>(text[0]))))
        return safefloatformat(text) ? nullptr : "Illegal nformat string";
    long v[6];
    if (readfields(text, v, 6) < 6) return "Illegal nformat string";
    for (long x : v)
        if (!fitsint16(x)) return "Illegal nformat string";
    return nullptr;
}

void setnformat(const char *text) {
    if (const char *why = nformatrefusal(text)) error("%s", why);
    if (!(text[0] == '-' || std::isdigit(static_cast<unsigned char>(text[0])))) {
        cfmt = text;
        return;
    }
    cfmt.clear();
    int16_t *const fields[] = {&hfmtn, &kfmtn, &afmtn, &bfmtn, &rfmtn, &efmtn};
    setfields(text, fields);
}

// Every check is made on the wide values before any field changes: a refused
// text used to leave the fields it had set (a wrap of -30000 then made the
// next TYPE of a matrix abort the program), and "10 0 65539 ..." passed the
// inter-column check as 3.
const char *mformatrefusal(const char *text) {
    long v[8];
    if (readfields(text, v, 8) < 8) return "Illegal mformat string";
    if (v[1] == 0 && (v[0] < 1 || v[0] > 79)) return "Unacceptable column width";
    if (v[2] < 0 || v[2] > 79) return "Unacceptable number of inter-column blanks";
    if (v[3] < 0 || v[3] > 79) return "Unacceptable number of end-of-column blanks";
    if (v[6] < 0 || v[6] > 79) return "Unacceptable number of wrap spaces";
    for (long x : v)
        if (!fitsint16(x)) return "Illegal mformat string";
    return nullptr;
}

void setmformat(const char *text) {
    if (const char *why = mformatrefusal(text)) error("%s", why);
    int16_t *const fields[] = {&smf, &lmf, &icb, &ecb, &cmf, &rmf, &wmf, &amf};
    setfields(text, fields);
    gmf.assign(size_t(icb), ' ');
    tmf.assign(size_t(ecb), ' ');
}

// ---------------------------------------------------------------------------
// The number formatter.
//
// Method: the digits come from one correctly rounded "%.*e" conversion of the
// C library (findvars), made again with fewer digits where the layout asks
// for it; everything after that moves the decimal point within those digits,
// adds zeros and blanks and an exponent, so the text shows the value rounded
// to the digits kept and nothing else is lost. Accuracy: that of the
// conversion, exact rounding of the binary value to the digits shown.
// Errors: parameters that leave no digit position abandon the statement;
// NaN and infinities come out as "NaN", "Inf" and "-Inf"; the largest double
// is an ordinary number (17976931E301 under the start format).

// Prints x with the printf-style NFORMAT and tidies the text: leading blanks
// go, and so do the zeros that end the fraction (before any exponent) and a
// point left last.
static std::string printfformat(double x) {
    // the user's format: setnformat accepted it only with one conversion of
    // a double (safefloatformat), so x is the argument it takes
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = std::snprintf(nullptr, 0, cfmt.c_str(), x);
    if (n < 0) return std::string();
    std::vector<char> buf(size_t(n) + 1);
    std::snprintf(buf.data(), buf.size(), cfmt.c_str(), x);
#pragma GCC diagnostic pop
    std::string t(buf.data(), size_t(n));
    t.erase(0, std::min(t.find_first_not_of(' '), t.size()));
    size_t dot = t.find('.');
    if (dot == std::string::npos) return t;
    size_t end = t.find_first_of("eE", dot);
    if (end == std::string::npos) end = t.size();
    size_t cut = end;
    while (cut > dot + 1 && t[cut - 1] == '0') --cut;
    if (cut == dot + 1) cut = dot;
    t.erase(cut, end - cut);
    return t;
}

int findvars(std::string &buf, double x, int n, int &exp) {
    int p = n > 0 ? n - 1 : n;
    if (p < 0) p = 0;
    int len = std::snprintf(nullptr, 0, "%1.*e", p, x);
    std::vector<char> b(size_t(len > 0 ? len : 0) + 1);
    std::snprintf(b.data(), b.size(), "%1.*e", p, x);
    buf.assign(b.data());
    size_t e = buf.find('e');
    exp = e == std::string::npos ? 0 : int(std::strtol(buf.c_str() + e + 1, nullptr, 10));
    int pos = int(e == std::string::npos ? buf.size() : e) - 1;
    while (pos > 0 && (buf[size_t(pos)] == '0' || buf[size_t(pos)] == '.')) --pos;
    return pos;
}

namespace {

// The number as fancy lays it out: its sign, its digits, how many of them
// stand before the point (all of them: no point) and the exponent that is
// still to be written.
struct numtext {
    bool neg = false;
    std::string dig;
    size_t ip = 1;
    int exp = 0;

    size_t frac() const { return dig.size() - ip; }
    bool haspoint() const { return ip < dig.size(); }
    // The point one place right, past the last digit by appending a zero;
    // true when a fraction digit crossed it.
    bool moveright() {
        --exp;
        ++ip;
        if (ip <= dig.size()) return true;
        dig.push_back('0');
        return false;
    }
    // The point one place left; needs a digit before it.
    void moveleft() {
        --ip;
        ++exp;
    }
    // A zero right after the point of a number with no digit before it.
    void insertzero() {
        dig.insert(0, 1, '0');
        ++exp;
    }
    std::string body() const {
        std::string t = dig.substr(0, ip);
        if (haspoint()) t += '.' + dig.substr(ip);
        return t;
    }
};

}  // namespace

// The mantissa d.ddd of x with at most n significant digits.
static numtext mantissa(double x, int n) {
    std::string buf;
    numtext t;
    int last = findvars(buf, x, n, t.exp);
    size_t i = 0;
    if (buf[0] == '-') {
        t.neg = true;
        i = 1;
    }
    for (; i <= size_t(last); ++i)
        if (buf[i] != '.') t.dig.push_back(buf[i]);
    t.ip = 1;
    return t;
}

// Builds the final text from the laid-out number: the leading style a with h
// leading positions still free, the trailing style b with k fraction
// positions still free, and the exponent.
static std::string finish(const numtext &t, int h, int k, int a, int b, int e, bool iszero) {
    std::string sign = t.neg ? "-" : "";
    std::string body = t.body();
    bool small = !iszero && t.ip == 0;  // 0 < |v| < 1: no digit before the point
    std::string out;
    switch (a) {
        case 0:
        case 3:
            if (small && h > 0) body.insert(0, 1, '0');
            out = sign + body;
            break;
        case 2:
            if (!iszero) out = sign + body;
            break;
        case 4:
            out = h > 0 ? sign + std::string(size_t(h), '0') + body : sign + body;
            break;
        case 5:
            out = h > 0 ? std::string(size_t(h - small), ' ') + sign + (small ? "0" : "") + body : sign + body;
            break;
        case 6:
            out = h > 0 ? std::string(size_t(h), ' ') + sign + body : sign + body;
            break;
        case 7:
            if (h > 0 && iszero)
                for (char &c : body)
                    if (c == '0') c = ' ';
            out = h > 0 ? std::string(size_t(h), ' ') + sign + body : sign + body;
            break;
        case 8:
            out = h > 0 ? std::string(size_t(h - !iszero), ' ') + sign + "0" + (iszero ? "" : body) : sign + body;
            break;
        default:
            out = sign + body;
            break;
    }
    bool point = out.find('.') != std::string::npos;
    std::string zeros(size_t(k > 0 ? k : 0), '0');
    switch (b) {
        case 1:
            if (!point) out += '.';
            break;
        case 2:
            if (k > 0 && !point) out += ".0";
            break;
        case 3:
            if (k > 0 && !point) out += '.';
            out += zeros;
            break;
        case 4:
            if (!point) out += '.';
            else out += zeros;
            break;
        case 5:
            if (point) out += zeros;
            break;
        case 6:
        case 7:
            if (iszero) {
                // a zero whose text already has its point gets no second one
                if (b == 6 && !point) out += '.';
            } else {
                if (k > 0 && !point) out += '.';
                out += zeros;
            }
            break;
        default:
            break;
    }
    if (e != 0 || t.exp != 0) out += 'E' + std::to_string(t.exp);
    return out;
}

// Fixed mode (h >= 0): h positions before the point and k after it, the
// mantissa holding h + k significant digits at most.
static std::string fancyfixed(double x, int h, int k, int a, int b, int r, int e) {
    numtext t = mantissa(x, h + k);
    // small numbers that need more decimals than k keep r significant digits
    if (t.exp < 0 && r != 0 && k < int(t.frac()) - t.exp) {
        if (r < 0) {
            t = mantissa(x, 1);
            if (k < -t.exp) r = -r;
        }
        if (r > 0) t = mantissa(x, r);
    }
    bool overflow = false;  // the digits do not fit: fill the field and use an exponent
    if (int(t.dig.size()) > h + k) {
        t = mantissa(x, h + k);
        overflow = true;
    } else if (t.frac() == 0 && h + k == 1) {
        overflow = true;
    }
    if (!overflow) {
        h -= 1;
        k -= int(t.frac());
        if (k < 0) {
            // more fraction digits than positions: shift them before the point
            while (k < 0) {
                t.moveright();
                --h;
                ++k;
            }
            if (t.exp <= 0) return finish(t, h, k, a, b, e, false);
        }
        if ((t.exp < 0 && k > 0) || h < 0) {
            t.moveleft();
            ++h;
            --k;
            while (k > 0 && t.exp < 0) {
                t.insertzero();
                --k;
            }
        } else {
            while (t.exp > 0 && h > 0) {
                if (t.moveright()) ++k;
                --h;
            }
        }
        return finish(t, h, k, a, b, e, false);
    }
    if (h == 0) {
        t.moveleft();
    } else {
        for (int i = 1; i < h; ++i) t.moveright();
    }
    return finish(t, 0, 0, a, b, e, false);
}

// Significant-digit modes (h < 0): k significant digits; -2 and -3 change to
// exponent form (.ddd and d.ddd) when the number does not fit, -4 always.
static std::string fancysignificant(double x, int h, int k, int a, int b, int e) {
    numtext t = mantissa(x, k);
    int m = int(t.dig.size());
    bool fin = false;  // the number ends in fixed form: room for a leading zero
    if (h == -4) {
        h = 0;
        k -= m;
    } else if (t.exp == 0) {
        k -= m;
        fin = true;
    } else if (t.exp > 0) {
        if (h == -2 && k <= t.exp) {
            t.moveleft();
            h = 0;
            k -= m;
        } else if (h == -3 && t.exp >= k) {
            h = 0;
            k -= m;
        } else {
            --k;
            while (t.exp > 0 && k > 0) {
                t.moveright();
                --k;
            }
            k -= int(t.frac());
            fin = true;
        }
    } else {
        // the fixed form .000ddd takes m - exp positions, the point included
        bool toolong = k + 1 < m - t.exp;
        if (h == -3 && toolong) {
            h = 0;
            k -= m;
        } else {
            t.moveleft();
            k -= m;
            if (h == -2 && toolong) {
                h = 0;
            } else {
                while (k > 0 && t.exp < 0) {
                    t.insertzero();
                    --k;
                }
                fin = true;
            }
        }
    }
    if (fin) {
        if (k > 0 && t.ip == 0) {
            h = 1;
            --k;
        } else {
            h = 0;
        }
    }
    return finish(t, h, k, a, b, e, false);
}

// fancy under the six parameters alone (cfmt not consulted).
static std::string fancyparams(double x, int h, int k, int a, int b, int r, int e) {
    if (h >= 0 && h + k <= r) r = 0;
    // Besides k = 0 with h < 1, a fixed format with h + k below 1 or a digit
    // count below 1 leaves no digit to show.
    if ((k == 0 && h < 1) || (h >= 0 && h + k < 1) || (h < 0 && k < 1))
        error("bad number format:no output positions are provided");
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x < 0 ? "-Inf" : "Inf";
    if (x == 0) {
        numtext t;
        t.dig = "0";
        if (h == 0) {
            t.ip = 0;
            --k;
        } else {
            t.ip = 1;
            if (--h < 0) {
                h = 0;
                --k;
            }
        }
        return finish(t, h, k, a, b, e, true);
    }
    if (h >= 0) return fancyfixed(x, h, k, a, b, r, e);
    return fancysignificant(x, h, k, a, b, e);
}

std::string fancy(double x, int16_t h, int16_t k, int16_t a, int16_t b, int16_t r, int16_t e) {
    if (!cfmt.empty()) return printfformat(x);
    return fancyparams(x, h, k, a, b, r, e);
}

std::string fancyn(double x) { return fancy(x, hfmtn, kfmtn, afmtn, bfmtn, rfmtn, efmtn); }

std::vector<std::string> fancynshorter(double x) {
    std::vector<std::string> forms;
    if (!std::isfinite(x)) return forms;
    // a printf-style format has no digit counts to lower: the start format's
    // forms stand in for it, its own form first
    bool byprintf = !cfmt.empty();
    const int16_t own[6] = {hfmtn, kfmtn, afmtn, bfmtn, rfmtn, efmtn};
    const int16_t *f = byprintf ? startnformat : own;
    int h = f[0], k = f[1], a = f[2], b = f[3], r = f[4], e = f[5];
    // significant digits of the format (fixed: h + k); a double has no more
    // than 17 worth showing
    int sig = h < 0 ? k : h + k;
    for (int d = std::min(sig, 17); d >= 1; --d) {
        int kk = k - (sig - d);  // the format's own k for d digits
        std::string expform = fancyparams(x, -4, d, a, b, r, e);
        if ((d < sig || byprintf) && kk >= 0) {
            // of two forms with as many digits the shorter goes first: the
            // format's own can pad with zeros (-.09339E-3 beside -9.339E-5)
            std::string ownform = fancyparams(x, h, kk, a, b, r, e);
            if (expform.size() < ownform.size()) std::swap(ownform, expform);
            forms.push_back(std::move(ownform));
        }
        forms.push_back(std::move(expform));
    }
    return forms;
}

// ---------------------------------------------------------------------------
// The FORMAT statement.

// A FORMAT below a curve statement on the operator stack is its clause;
// otherwise it is the statement. Both once set the pending clause value,
// which the next statement's reset took back: FORMAT(3, 2, 0, 3, 2, 0)
// changed nothing, and a later curve showed format (-3,5,0,0,2,0).
static bool curveclause() {
    for (int16_t i = 1; i <= opindex; ++i)
        if (opstack[i] == TDRAW || opstack[i] == TXAXIS || opstack[i] == TYAXIS || opstack[i] == TAXIS) return true;
    return false;
}

void format() {
    if (parensw != 1 || closedargs != 6 || polindex < 5) error("FORMAT needs 6 scalars");
    int16_t v[6];
    for (int i = 0; i < 6; ++i) {
        double d = std::trunc(getscalar(polstack[polindex - 5 + i]));
        if (!(d >= -32768.0 && d <= 32767.0)) valerr("FORMAT");
        v[i] = int16_t(d);
    }
    if (curveclause()) {
        hfmt = v[0];
        kfmt = v[1];
        afmt = v[2];
        bfmt = v[3];
        rfmt = v[4];
        efmt_ = v[5];
    } else {
        std::copy(v, v + 6, curvefmt);
    }
    for (int i = 0; i < 6; ++i) freet(polstack[polindex--]);
}

void resetcurveformat() { std::copy(startcurvefmt, startcurvefmt + 6, curvefmt); }

}  // namespace tavo
