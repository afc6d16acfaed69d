// Curve labels and text with escapes: the numbers of a curve's LABEL matrix
// at its data points, and titles whose quote escapes change size, font and
// colour, raise, lower, turn and stretch characters, move back and forth,
// repeat, overstrike, start new lines and underline.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/memory.h"
#include "graphs/records.h"
#include "graphs/units.h"
#include "graphs/views/graphs.h"
#include "trazio/core/trazio.h"

namespace tavo {

namespace {

// The advance of text per unit height in the current font: first left
// bearing, ink width and last right part.
double advance(const char *text) {
    double m[7];
    trazio::DENQTEXT(m, text, -1);
    return m[1] + m[3] + m[2];
}

// Counter-clockwise rotation by degrees, as the library's rotation about -z.
void rotation(double *m, double degrees) {
    const double axis[3] = {0, 0, -1};
    trazio::DROTATE(m, axis, degrees);
}

}  // namespace

void curvenumbers(const windrec *W, const curverec *c) {
    const harray *L = c->labels;
    if (!L || L->rows < 1 || L->cols < 1 || !c->data) return;
    trazio::DPUSHV();
    trazio::DPUSHW();
    struct restore {
        ~restore() {
            trazio::DIDENT();
            trazio::DPOPV();
            trazio::DPOPW();
        }
    } atend;
    if (c->wclipsw & 1) {
        trazio::DVIEWR(W->ixmin, W->ixmax, W->iymin, W->iymax);
        trazio::DWINDR(W->ixmin, W->ixmax, W->iymin, W->iymax);
    } else {
        trazio::DVIEWR(W->fxmin, W->fxmax, W->fymin, W->fymax);
        trazio::DWINDR(W->fxmin, W->fxmax, W->fymin, W->fymax);
    }
    ourdcolor(c->labelcolor);
    trazio::DFONT(c->labelfont);
    trazio::DTSCALE(convertlength(c->labelsize, c->labelunits, W));
    double ox = convertlength(c->xoffset, c->offsunits, W), oy = convertlength(c->yoffset, c->offsunits, W);
    double a, b;
    axislabelmap(c, W, a, b);
    double rot[16];
    rotation(rot, c->labelangle);
    trazio::DAPPLY(rot);
    const harray *d = c->data;
    double tiny = std::fabs((hel(L, L->rows, 1) - hel(L, 1, 1)) * a) * 1e-14;
    int32_t n = L->cols == 1 ? std::min(L->rows, d->rows) : L->rows;
    for (int32_t i = 1; i <= n; ++i) {
        int32_t row = i;
        if (L->cols >= 2) {
            double k = std::trunc(hel(L, i, 2));
            if (!(k >= 1 && k <= d->rows)) continue;
            row = int32_t(k);
        }
        double v = a * hel(L, i, 1) + b;
        if (std::fabs(v) < tiny) v = 0;
        std::string text = fancy(v, c->hfmt, c->kfmt, c->afmt, c->bfmt, c->rfmt, c->efmt);
        double x = hel(d, row, 1), y = hel(d, row, 2);
        convertaxisdata(x, y, W, c);
        trazio::DXTRANSFORM(0);
        trazio::DMOVE(x, y);
        trazio::DRMOVE(ox, oy);
        double m[7];
        trazio::DENQTEXT(m, text.c_str(), c->labelfont);
        double w = m[1] + m[3] + m[2], t = std::fabs(m[6]);
        trazio::DVRMOVE((-c->hcenter - 1) * w * t / 2, (-c->vcenter - 1) * (m[4] + m[5]) * t / 2);
        trazio::DXTRANSFORM(1);
        trazio::DTEXT(text.c_str(), 0, 0);
    }
}

namespace {

// One call of Xstring: its sizes, switches, the advances of the characters
// drawn so far and the pen's distance along the text from where it began.
struct xstate {
    int16_t font, color;
    double size, angle;
    double cursize;
    double vshift = 0;
    double turn = 0;
    double turnm[16];
    double cell = 0;
    int repeat = 0;
    bool bar = false, underline = false;
    std::vector<double> advances;
    double pen = 0;  // along the text, from the start point
};

void move(xstate &s, double dx, double dy) {
    trazio::DRMOVE(dx, dy);
    s.pen += dx;
}

// Draws one piece of text at the current point (in cells of the given width
// when it is not 0) and returns its advance.
double showstring(const char *text, bool underline, bool bar, double size, double cell) {
    if (bar) {
        trazio::DRDRAW(0, size);
        trazio::DRMOVE(0, -size);
    }
    if (cell == 0) trazio::DTEXT(text, -1, 0);
    else trazio::DTEXT(text, 2, cell / size);
    double out = advance(text) * size;
    if (underline) {
        trazio::DRMOVE(-out, -0.2 * size);
        trazio::DRDRAW(out, 0);
        trazio::DRMOVE(0, 0.2 * size);
    }
    return out;
}

// Draws one character with its repeats.
void drawchar(xstate &s, char ch) {
    char text[2] = {ch, 0};
    for (int k = 0; k <= s.repeat; ++k) {
        if (s.turn != 0) trazio::DLCOMPOSE(s.turnm);
        double cell = s.cell;
        double out = showstring(text, s.underline, s.bar, s.cursize, cell);
        s.advances.push_back(out);
        s.pen += cell != 0 ? cell : out;
    }
    s.repeat = 0;
    s.cell = 0;
}

// Moves back (dir -1) or forward (+1) over the last n drawn characters.
void backforth(xstate &s, double n, int dir) {
    if (s.advances.empty()) return;
    size_t k = s.advances.size();
    while (n >= 1 && k > 0) {
        --k;
        move(s, dir * s.advances[k], 0);
        n -= 1;
    }
    double older = k > 0 ? s.advances[k - 1] : s.advances.front();
    if (n > 0) move(s, dir * n * older, 0);
}

void stretch(double sx, double sy) {
    double m[16];
    trazio::DSCALE(m, sx, sy, 1);
    trazio::DLCOMPOSE(m);
}

// The title's font, colour, size and angle again (the R escape and the start).
void titlestate(xstate &s) {
    trazio::DFONT(s.font);
    s.cursize = s.size;
    trazio::DTSCALE(s.size);
    ourdcolor(s.color);
    trazio::DIDENT();
    if (s.angle != 0) {
        double r[16];
        rotation(r, s.angle);
        trazio::DRCOMPOSE(r);
    }
}

constexpr double LINESTEP = 1.666667;  // a new line, in text heights

}  // namespace

void Xstring(const char *text, int16_t font, double size, int16_t color, double angle, bool quote) {
    xstate s;
    s.font = font;
    s.color = color;
    s.size = size;
    s.angle = angle;
    struct identityatend {
        ~identityatend() { trazio::DIDENT(); }
    } atend;
    titlestate(s);
    if (!quote) {
        trazio::DTEXT(text, 0, 0);
        return;
    }
    double lastn = 1;  // a bare escape letter uses the number before it, or 1
    const char *p = text;
    while (*p) {
        while (*p && *p != '\'') drawchar(s, *p++);
        if (!*p) break;
        ++p;  // the quote
        if (!*p) break;
        if (*p == '\'') {
            drawchar(s, '\'');
            ++p;
            continue;
        }
        if (*p == '\n') {
            move(s, -s.pen, 0);
            ++p;
            continue;
        }
        const char *start = p;
        while (*p && std::strchr("-1234567890.e", *p)) ++p;
        double n = lastn;
        if (p > start) {
            n = std::strtod(std::string(start, size_t(p - start)).c_str(), nullptr);
            if (!std::isfinite(n)) n = 0;
            lastn = n;
        }
        if (!*p) break;
        char letter = char(std::toupper(static_cast<unsigned char>(*p++)));
        switch (letter) {
            case 'A':
                s.turn = n;
                if (n != 0) rotation(s.turnm, n);
                break;
            case 'B': backforth(s, n, -1); break;
            case 'F': backforth(s, n, 1); break;
            case 'D':
                move(s, 0, -n * s.cursize);
                s.vshift -= n * s.cursize;
                break;
            case 'U':
                move(s, 0, n * s.cursize);
                s.vshift += n * s.cursize;
                break;
            case 'H': stretch(1, n); break;
            case 'W': stretch(n, 1); break;
            case 'I': s.repeat = std::fabs(n) < 1000 ? int(std::trunc(n)) : 0; if (s.repeat < 0) s.repeat = 0; break;
            case 'O': ourdcolor(int16_t(std::fabs(n) < 32768 ? std::trunc(n) : 1)); break;
            case 'S':
                s.cursize *= n;
                trazio::DTSCALE(s.cursize);
                break;
            case 'T': trazio::DFONT(int16_t(std::fabs(n) < 32768 ? std::trunc(n) : 1)); break;
            case 'R':
                move(s, 0, -s.vshift);
                s.vshift = 0;
                s.turn = 0;
                titlestate(s);
                break;
            case 'M':
                move(s, -s.pen, -LINESTEP * s.cursize);
                break;
            case 'C': {
                if (!*p) break;
                char code = char(std::toupper(static_cast<unsigned char>(*p++)) - 64);
                if (code == 13) move(s, -s.pen, 0);
                else if (code == 10) move(s, 0, -LINESTEP * s.cursize);
                else drawchar(s, code);
                break;
            }
            case 'X':
                if (s.advances.empty()) break;
                s.cell = s.advances.back();
                move(s, -s.cell, 0);
                break;
            case 'Y': s.bar = !s.bar; break;
            case 'Z': s.underline = !s.underline; break;
            default: break;  // E, and any other letter: nothing
        }
    }
}

}  // namespace tavo
