// Curve labels and text with escapes: the numbers of a curve's LABEL matrix
// at its data points, and titles whose quote escapes change size, font and
// colour, raise, lower, turn and stretch characters, move back and forth,
// repeat, overstrike, start new lines and underline.
//
// The numbers of an axis never overprint one another nor leave the frame:
// where their texts under the curve's format do not fit they take the
// shortest texts that still read their ticks, and where those do not fit
// either, every second number is drawn, or every third, ... Under the
// format alone the x numbers of limits that keep the data's shape
// (LIMITS ADJUST 15: -.17046, 9.7877E-2, .36621, ...) ran into one another
// (tests/graphs/views/drawing_test.cpp AxisNumbersNeverOverprint,
// AxisNumbers.ShortestTextsThatReadTheirTicks; images_test.cpp, the picture
// "adjust15"). A shortened number reads its tick within 1/200 of the
// spacing of the ticks: at a twentieth the ticks at +-.54065 of a contour
// of -2 .. 2 under ADJUST 15 read .5, 8% off (the same test's row
// "contour"; images_test.cpp ContourNumbersReadTheirTicks and the picture
// "contour15").
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/memory.h"
#include "core/tokens.h"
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

namespace {

// An axis number may read off its value by this fraction of the distance to
// the nearest other tick of its axis, whether that tick's number is drawn or
// not: the numbers read their ticks as a ruler does, and the steps between
// them look as even as the ticks' (.54065 reads .54, not .5).
constexpr double LABELSLACK = 1.0 / 200;
// Room kept between two axis numbers, in text heights: more than the
// space between two characters of a number (up to .6 of the height), so
// that two numbers never read as one.
constexpr double LABELGAP = 1;

// What a number's text reads as; NaN when it reads as no number.
double readback(const std::string &text) {
    const char *p = text.c_str();
    char *end = nullptr;
    double r = std::strtod(p, &end);
    return end == p ? std::nan("") : r;
}

// v rounded at the decimal place 10^q.
double roundat(double v, int q) {
    if (q >= 0) {
        double p = std::pow(10.0, q);
        return std::round(v / p) * p;
    }
    double p = std::pow(10.0, -q);
    return std::round(v * p) / p;
}

// The shortest text of r (a number rounded at 10^q) under the format f with
// some count of digits that reads as r; empty when there is none. Counts
// beyond r's digits and the zeros between them and the point only pad.
std::string shortesttext(double r, int q, const int16_t *f) {
    std::string best;
    double exact = 1e-3 * std::pow(10.0, q);
    int e = r == 0 ? 0 : int(std::floor(std::log10(std::fabs(r))));
    int most = std::clamp(e - q + 1 + std::abs(e) + 1, 1, 17);
    for (int16_t k = 1; k <= most; ++k) {
        std::string t = fancy(r, f[0], k, f[2], f[3], f[4], f[5]);
        if (!(std::fabs(readback(t) - r) <= exact)) continue;
        if (best.empty() || t.size() < best.size()) best = std::move(t);
    }
    return best;
}

}  // namespace

std::vector<double> labelslack(const std::vector<double> &v, const int16_t *f) {
    std::vector<double> sorted = v, slack(v.size());
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < v.size(); ++i) {
        // the nearest other value: beside the run of v[i]'s in sorted order
        auto lo = std::lower_bound(sorted.begin(), sorted.end(), v[i]);
        auto hi = std::upper_bound(lo, sorted.end(), v[i]);
        double nearest = INFINITY;
        if (lo != sorted.begin()) nearest = v[i] - *(lo - 1);
        if (hi != sorted.end()) nearest = std::min(nearest, *hi - v[i]);
        if (std::isfinite(nearest)) {
            slack[i] = LABELSLACK * nearest;
        } else {
            double own = readback(fancy(v[i], f[0], f[1], f[2], f[3], f[4], f[5]));
            slack[i] = std::isfinite(own) ? std::fabs(own - v[i]) : 0;
        }
    }
    return slack;
}

bool numbersreadticks(const std::vector<double> &v, const std::vector<std::string> &texts,
                      const std::vector<double> &slack) {
    for (size_t i = 0; i < v.size(); ++i)
        if (!(std::fabs(readback(texts[i]) - v[i]) <= slack[i])) return false;
    return true;
}

std::vector<std::string> shortestnumbers(const std::vector<double> &v, const std::vector<double> &slack,
                                         const int16_t *f) {
    double top = 0;
    for (double x : v) top = std::max(top, std::fabs(x));
    if (!(top > 0 && std::isfinite(top))) return {};
    // from the place of the first digit of the largest number down to 17
    // digits, the most a double holds
    int qtop = int(std::floor(std::log10(top))) + 1;
    for (int q = qtop; q >= qtop - 17; --q) {
        bool near = true;
        for (size_t i = 0; i < v.size() && near; ++i) near = std::fabs(roundat(v[i], q) - v[i]) <= slack[i];
        if (!near) continue;
        std::vector<std::string> texts;
        for (size_t i = 0; i < v.size(); ++i) {
            std::string t = shortesttext(roundat(v[i], q), q, f);
            if (t.empty()) break;
            texts.push_back(std::move(t));
        }
        if (texts.size() == v.size()) return texts;
    }
    return {};
}

namespace {

// The numbers of an axis that are drawn, at what size: the texts drawn and
// the factor of their text height.
struct fittednumbers {
    std::vector<numberlabel> labels;
    double scale = 1;
};

// The smallest factor by which the numbers of an axis are made smaller to
// keep them in the room, rather than drawing only those that fit.
constexpr double LEASTNUMBERSCALE = 0.5;

// The numbers of an axis that are drawn, with their texts, so that none
// overprints another or leaves the room (the frame, less the bands of the
// side titles): every number in its text under the format when those read
// their ticks and fit, else in the shortest texts that do
// (shortestnumbers); when neither fits, every second number, every third,
// ..., from the first, each still reading its own tick as closely. Numbers
// that would leave the room are left out when no choice keeps them all in;
// where that would leave out more than half of them, all are drawn smaller
// instead, down to LEASTNUMBERSCALE of their size: the y numbers of a range
// from 1E8 to 1E8 + .01 (100000000.002, ...) were all wider than the margin,
// and only 1E8 was drawn (drawing_test.cpp Drawing.WideNumbersKeepTheirRoom).
// boxof measures a text at a point, from its anchor (the point and the
// offset: ox, oy), about which it is made smaller.
template <typename Measure>
fittednumbers fitaxisnumbers(const std::vector<numberlabel> &labels, const int16_t *f, const textbox &room, double ox,
                             double oy, double gap, Measure boxof) {
    const double e = 1e-9 * ((room.x1 - room.x0) + (room.y1 - room.y0));  // a touch is inside
    auto inside = [&](const textbox &b) {
        return b.x0 >= room.x0 - e && b.x1 <= room.x1 + e && b.y0 >= room.y0 - e && b.y1 <= room.y1 + e;
    };
    // the box of a number made smaller by k about its anchor
    auto scaled = [&](const numberlabel &l, double k) {
        textbox b = boxof(l);
        double ax = l.x + ox, ay = l.y + oy;
        return textbox{ax + k * (b.x0 - ax), ax + k * (b.x1 - ax), ay + k * (b.y0 - ay), ay + k * (b.y1 - ay)};
    };
    // The labels of one choice that stay inside the frame, and whether any
    // two of them overprint at the size k: boxes in order of their left
    // edges, each tried against those that begin before it ends.
    auto overprint = [&](const std::vector<numberlabel> &kept, double k) {
        std::vector<textbox> boxes;
        for (const numberlabel &l : kept) boxes.push_back(scaled(l, k));
        std::sort(boxes.begin(), boxes.end(), [](const textbox &a, const textbox &b) { return a.x0 < b.x0; });
        const double g = gap * k;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size() && boxes[j].x0 < boxes[i].x1 + g; ++j)
                if (boxes[j].y0 < boxes[i].y1 + g && boxes[i].y0 < boxes[j].y1 + g) return true;
        return false;
    };
    // The largest factor, at most 1, at which every number of a choice stays
    // in the room; 0 where an anchor itself lies beyond it.
    auto fitfactor = [&](const std::vector<numberlabel> &choice) {
        double k = 1;
        auto side = [&k](double anchor, double edge, double reach, bool low) {
            bool beyond = low ? reach < edge : reach > edge;
            if (!beyond) return;
            double have = low ? anchor - edge : edge - anchor, need = low ? anchor - reach : reach - anchor;
            k = std::min(k, have > 0 && need > 0 ? have / need : 0.0);
        };
        for (const numberlabel &l : choice) {
            textbox b = boxof(l);
            double ax = l.x + ox, ay = l.y + oy;
            side(ax, room.x0, b.x0, true);
            side(ax, room.x1, b.x1, false);
            side(ay, room.y0, b.y0, true);
            side(ay, room.y1, b.y1, false);
        }
        return k * (1 - 1e-9);  // within the room after rounding
    };
    std::vector<double> values, slack;
    for (const numberlabel &l : labels) values.push_back(l.v);
    const std::vector<double> allslack = labelslack(values, f);
    std::vector<numberlabel> fallback;
    bool havefallback = false;
    // strides 1 to 5, then a quarter more each time up to one number alone:
    // a few dozen tries for the most numbers an axis can have
    for (size_t stride = 1;; stride = std::min(labels.size(), std::max(stride + 1, stride * 5 / 4))) {
        std::vector<numberlabel> subset;
        values.clear();
        slack.clear();
        for (size_t i = 0; i < labels.size(); i += stride) {
            subset.push_back(labels[i]);
            values.push_back(labels[i].v);
            slack.push_back(allslack[i]);
        }
        std::vector<std::vector<numberlabel>> choices;
        std::vector<std::string> own;
        for (const numberlabel &l : subset) own.push_back(l.text);
        if (numbersreadticks(values, own, slack)) choices.push_back(subset);
        std::vector<std::string> shortest = shortestnumbers(values, slack, f);
        if (!shortest.empty() && shortest != own) {
            choices.push_back(subset);
            for (size_t i = 0; i < subset.size(); ++i) choices.back()[i].text = shortest[i];
        }
        if (choices.empty()) choices.push_back(subset);  // nothing reads them better
        for (const auto &choice : choices) {
            std::vector<numberlabel> kept;
            for (const numberlabel &l : choice)
                if (inside(boxof(l))) kept.push_back(l);
            if (overprint(kept, 1)) continue;
            if (kept.size() == choice.size()) return {kept, 1};
            if (stride == 1 && 2 * kept.size() < choice.size()) {
                double k = fitfactor(choice);
                if (k >= LEASTNUMBERSCALE && !overprint(choice, k)) return {choice, k};
            }
            if (!havefallback) fallback = std::move(kept), havefallback = true;
        }
        if (havefallback || stride >= labels.size()) return {fallback, 1};
    }
}

// The numbers of a curve as curvenumbers places them in the room, drawn when
// draw is set.
std::vector<numberlabel> placenumbers(const windrec *W, const curverec *c, const textbox &room, bool draw) {
    const harray *L = c->labels;
    if (!L || L->rows < 1 || L->cols < 1 || !c->data) return {};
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
    const double height = convertlength(c->labelsize, c->labelunits, W);
    trazio::DTSCALE(height);
    double ox = convertlength(c->xoffset, c->offsunits, W), oy = convertlength(c->yoffset, c->offsunits, W);
    double a, b;
    axislabelmap(c, W, a, b);
    const double angle = c->labelangle * 3.14159265358979323846 / 180;
    double rot[16];
    rotation(rot, c->labelangle);
    trazio::DAPPLY(rot);
    const harray *d = c->data;
    const int16_t fmt[6] = {c->hfmt, c->kfmt, c->afmt, c->bfmt, c->rfmt, c->efmt};
    double tiny = std::fabs((hel(L, L->rows, 1) - hel(L, 1, 1)) * a) * 1e-14;
    int32_t n = L->cols == 1 ? std::min(L->rows, d->rows) : L->rows;
    std::vector<numberlabel> labels;
    for (int32_t i = 1; i <= n; ++i) {
        int32_t row = i;
        if (L->cols >= 2) {
            double k = std::trunc(hel(L, i, 2));
            if (!(k >= 1 && k <= d->rows)) continue;
            row = int32_t(k);
        }
        double v = a * hel(L, i, 1) + b;
        if (std::fabs(v) < tiny) v = 0;
        double x = hel(d, row, 1), y = hel(d, row, 2);
        convertaxisdata(x, y, W, c);
        labels.push_back({v, x, y, fancy(v, fmt[0], fmt[1], fmt[2], fmt[3], fmt[4], fmt[5]), {0, 0, 0, 0}});
    }
    // Where a text goes: from the point, the offset, then back by the
    // placement's share of its measures, in the current text height t.
    auto placement = [&](const numberlabel &l, double m[7], double &bx, double &by) {
        trazio::DENQTEXT(m, l.text.c_str(), c->labelfont);
        double w = m[1] + m[3] + m[2], t = std::fabs(m[6]);
        bx = (-c->hcenter - 1) * w * t / 2;
        by = (-c->vcenter - 1) * (m[4] + m[5]) * t / 2;
    };
    if (c->kind == TXAXIS || c->kind == TYAXIS || c->kind == TAXIS) {
        // the box of the text turned by the label angle about its start
        auto boxof = [&](const numberlabel &l) {
            double m[7], bx, by;
            placement(l, m, bx, by);
            double t = std::fabs(m[6]), w = (m[1] + m[3] + m[2]) * t, sx = l.x + ox + bx, sy = l.y + oy + by;
            const double corners[4][2] = {{0, -m[5] * t}, {w, -m[5] * t}, {w, m[4] * t}, {0, m[4] * t}};
            textbox box{INFINITY, -INFINITY, INFINITY, -INFINITY};
            for (const auto &p : corners) {
                double u = sx + p[0] * std::cos(angle) - p[1] * std::sin(angle);
                double v = sy + p[0] * std::sin(angle) + p[1] * std::cos(angle);
                box = {std::min(box.x0, u), std::max(box.x1, u), std::min(box.y0, v), std::max(box.y1, v)};
            }
            return box;
        };
        double m[7];
        trazio::DENQTEXT(m, "0", c->labelfont);
        fittednumbers fitted = fitaxisnumbers(labels, fmt, room, ox, oy, LABELGAP * std::fabs(m[6]), boxof);
        labels = std::move(fitted.labels);
        if (fitted.scale < 1) trazio::DTSCALE(height * fitted.scale);
        for (numberlabel &l : labels) l.box = boxof(l);
    }
    if (!draw) return labels;
    for (const numberlabel &l : labels) {
        trazio::DXTRANSFORM(0);
        trazio::DMOVE(l.x, l.y);
        trazio::DRMOVE(ox, oy);
        double m[7], bx, by;
        placement(l, m, bx, by);
        trazio::DVRMOVE(bx, by);
        trazio::DXTRANSFORM(1);
        trazio::DTEXT(l.text.c_str(), 0, 0);
    }
    return labels;
}

}  // namespace

textbox frameof(const windrec *W) { return {W->fxmin, W->fxmax, W->fymin, W->fymax}; }

void curvenumbers(const windrec *W, const curverec *c, const textbox &room) { placenumbers(W, c, room, true); }

std::vector<numberlabel> curvelabels(const windrec *W, const curverec *c, const textbox &room) {
    return placenumbers(W, c, room, false);
}

std::vector<numberlabel> curvelabels(const windrec *W, const curverec *c) {
    return placenumbers(W, c, frameof(W), false);
}

namespace {

// One call of Xstring: its sizes, switches, the advances of the characters
// drawn so far and the pen's distance along the text from where it began;
// ink, when it is set, takes the box of what would be drawn instead of the
// drawing.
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
    textbox *ink = nullptr;
};

// Widens box b by the point (dx, dy) from the current point, a displacement
// under the current transform as the library draws it.
void reach(textbox &b, double dx, double dy) {
    trazio::DRMOVE(dx, dy);
    double x, y, z;
    trazio::DENQPOS(&x, &y, &z);
    b = {std::min(b.x0, x), std::max(b.x1, x), std::min(b.y0, y), std::max(b.y1, y)};
    trazio::DRMOVE(-dx, -dy);
}

// Widens box b by the ink of text in the current font at height size, drawn
// from the current point plus off in DTEXT's mode: modes -1 and 2 keep the
// first character's left bearing, mode 0 begins the ink at the point.
void reachtext(textbox &b, const char *text, double size, double off, int mode) {
    double m[7];
    trazio::DENQTEXT(m, text, -1);
    if (!(m[3] > 0 || m[4] + m[5] > 0)) return;  // a blank
    double x0 = off + (mode == 0 ? 0 : m[1] * size), x1 = x0 + m[3] * size;
    reach(b, x0, -m[5] * size);
    reach(b, x1, -m[5] * size);
    reach(b, x1, m[4] * size);
    reach(b, x0, m[4] * size);
}

void move(xstate &s, double dx, double dy) {
    trazio::DRMOVE(dx, dy);
    s.pen += dx;
}

// Draws one piece of text at the current point (in cells of the given width
// when it is not 0) and returns its advance; with ink set, widens ink by
// what it would draw and moves as the drawing would.
double showstring(const char *text, bool underline, bool bar, double size, double cell, textbox *ink) {
    if (bar) {
        if (ink) reach(*ink, 0, 0), reach(*ink, 0, size);
        else trazio::DRDRAW(0, size), trazio::DRMOVE(0, -size);
    }
    double out = advance(text) * size;
    if (ink) {
        reachtext(*ink, text, size, cell == 0 ? 0 : (cell - out) / 2, cell == 0 ? -1 : 2);
        trazio::DRMOVE(cell == 0 ? out : cell, 0);
    } else if (cell == 0) {
        trazio::DTEXT(text, -1, 0);
    } else {
        trazio::DTEXT(text, 2, cell / size);
    }
    if (underline) {
        trazio::DRMOVE(-out, -0.2 * size);
        if (ink) reach(*ink, 0, 0), reach(*ink, out, 0), trazio::DRMOVE(out, 0);
        else trazio::DRDRAW(out, 0);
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
        double out = showstring(text, s.underline, s.bar, s.cursize, cell, s.ink);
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

// Xstring, or with ink set its measure.
void xstring(const char *text, int16_t font, double size, int16_t color, double angle, bool quote, textbox *ink) {
    xstate s;
    s.font = font;
    s.color = color;
    s.size = size;
    s.angle = angle;
    s.ink = ink;
    struct identityatend {
        ~identityatend() { trazio::DIDENT(); }
    } atend;
    titlestate(s);
    if (!quote) {
        if (ink) reachtext(*ink, text, size, 0, 0);
        else trazio::DTEXT(text, 0, 0);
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

}  // namespace

void Xstring(const char *text, int16_t font, double size, int16_t color, double angle, bool quote) {
    xstring(text, font, size, color, angle, quote, nullptr);
}

textbox Xstringink(const char *text, int16_t font, double size, double angle, bool quote) {
    double x, y, z;
    trazio::DENQPOS(&x, &y, &z);
    textbox b{INFINITY, -INFINITY, INFINITY, -INFINITY};
    xstring(text, font, size, 1, angle, quote, &b);
    trazio::DMOVE(x, y);
    return {b.x0 - x, b.x1 - x, b.y0 - y, b.y1 - y};
}

}  // namespace tavo
