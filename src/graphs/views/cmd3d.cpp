// The 3D view command language: camera motions, switches, colours, number
// ranges, titles, clip box and the rotation, translation and scaling of
// surfaces, from the text of the CMD3D built-in or typed at the prompt ">> "
// after VIEW of a 3D window until an empty line; the target window is
// redrawn after each line while the windows are shown.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/lineedit.h"
#include "console/lineio.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"
#include "graphs/graph3d.h"
#include "graphs/records.h"
#include "graphs/views/graphs.h"
#include "graphs/views/view3d.h"
#include "lang/instream.h"
#include "trazio/core/trazio.h"

namespace tavo {

namespace {

// An illegal command: the statement's error in string mode, a warning and
// the next line in interactive mode; why, when set, is said instead of the
// general message.
struct illegal {
    std::string why;
};

// A colour or count read as a double, truncated. The window and surface
// records keep them in 16 bits: a value beyond is refused, naming the
// command (GRID 40000 once drew 32767 lines without a word).
int16_t truncated(double v, const char *command) {
    if (!(v == v)) return 0;
    v = std::trunc(v);
    if (!(v >= -32768 && v <= 32767)) {
        char text[120];
        std::snprintf(text, sizeof text, "%s: %.15g is out of range (at most 32767)", command, v);
        throw illegal{text};
    }
    return int16_t(v);
}

// One call of the interpreter: the line, the read position, the targets.
struct cmdstate {
    std::string line;
    size_t pos = 0;
    int16_t w = 0, s = 0;
    int used = 0;  // words the last command used

    const char *at() const { return line.c_str() + pos; }

    // Upper-cases the rest of the line outside quotes and turns , ( ) ; there
    // into blanks; an unbalanced quote is illegal.
    void prepare() {
        bool quoted = false;
        for (size_t k = pos; k < line.size(); ++k) {
            char &c = line[k];
            if (c == '"') {
                quoted = !quoted;
                continue;
            }
            if (quoted) continue;
            c = char(std::toupper(static_cast<unsigned char>(c)));
            if (c == ',' || c == '(' || c == ')' || c == ';') c = ' ';
        }
        if (quoted) throw illegal{};
    }

    void skipblanks() {
        while (pos < line.size() && line[pos] == ' ') ++pos;
    }

    // Skips blanks, then n words with the blanks after each.
    void advance(int n) {
        skipblanks();
        for (int k = 0; k < n; ++k) {
            while (pos < line.size() && line[pos] != ' ') ++pos;
            skipblanks();
        }
    }

    // The word at the read position after skipping k words ("" at the end).
    std::string word(int k) const {
        size_t p = pos;
        for (int i = 0; i <= k; ++i) {
            while (p < line.size() && line[p] == ' ') ++p;
            size_t e = p;
            while (e < line.size() && line[e] != ' ') ++e;
            if (i == k) return line.substr(p, e - p);
            p = e;
        }
        return "";
    }

    // Up to max numbers read after skipping k words, as "%lf" reads them;
    // returns how many were read.
    int numbers(int k, double *v, int max) const {
        size_t p = pos;
        for (int i = 0; i < k; ++i) {
            while (p < line.size() && line[p] == ' ') ++p;
            while (p < line.size() && line[p] != ' ') ++p;
        }
        int n = 0;
        const char *c = line.c_str() + p;
        while (n < max) {
            int len = 0;
            if (std::sscanf(c, "%lf%n", &v[n], &len) != 1) break;
            c += len;
            ++n;
        }
        return n;
    }
};

// The word w begins with the first n characters of key.
bool matches(const std::string &w, const char *key, size_t n) { return w.compare(0, n, key, n) == 0; }

// The axis of a rotation word XROTATE, YROTATE, ZROTATE (1..3), else 0.
int rotationaxis(const std::string &w) {
    if (matches(w, "XROTATE", 7)) return 1;
    if (matches(w, "YROTATE", 7)) return 2;
    if (matches(w, "ZROTATE", 7)) return 3;
    return 0;
}

// The text between the first two quotes at or after the read position into
// slot (an owned string replaced); the position after the closing quote,
// or npos when there are not two quotes.
size_t getqstr(const std::string &line, size_t p, char *&slot) {
    size_t a = line.find('"', p);
    if (a == std::string::npos) return a;
    size_t b = line.find('"', a + 1);
    if (b == std::string::npos) return b;
    char *copy = newcopystr(line.substr(a + 1, b - a - 1).c_str());
    xfree(slot);
    slot = copy;
    return b + 1;
}

// The switch bits of the words after NO, in the order of matching: on the
// window (w) or the target surface.
struct noword {
    const char *word;
    size_t n;
    uint16_t bits;
    bool window;
};
constexpr noword nowords[] = {
    {"FLOOR", 5, W3FLOOR, true},       {"HALFBOX", 7, W3HALFBOX, true},
    {"BOXCLIP", 7, W3BOXCLIP, true},   {"BOXTITLE", 8, W3BOXTITLE, true},
    {"BOXNUMBER", 9, W3BOXNUM, true},  {"GRID", 4, W3GRID, true},
    {"TICS", 4, W3TICS, true},         {"AXESNUM", 7, W3XNUM | W3YNUM | W3ZNUM, true},
    {"XNUM", 4, W3XNUM, true},         {"YNUM", 4, W3YNUM, true},
    {"ZNUM", 4, W3ZNUM, true},         {"AXES", 4, W3AXES, true},
    {"BOX", 3, W3BOX, true},           {"ALTERNATE", 9, SALTERNATE, false},
    {"SEQUENCE", 8, SSEQUENCE, false}, {"NET", 3, SNET, false},
    {"HBAND", 5, SHBAND, false},       {"VBAND", 5, SVBAND, false},
    {"NEEDLES", 7, SNEEDLES, false},   {"HIDE", 4, SHIDE, false},
};

// The commands of a word and one value, on the target window or surface.
struct valuecommand {
    const char *word;
    size_t n;
    void (*window)(int16_t, double);    // on the window, with the value
    void (*wcolour)(int16_t, int16_t);  // on the window, with a colour
    void (*surface)(int16_t, double);   // on the surface, with the value
    void (*scolour)(int16_t, int16_t);  // on the surface, with a colour
};
constexpr valuecommand valuecommands[] = {
    {"DOLLY", 5, dolly, nullptr, nullptr, nullptr},
    {"RAISE", 5, raise3d, nullptr, nullptr, nullptr},
    {"TRUCK", 5, truck, nullptr, nullptr, nullptr},
    {"TILT", 4, tilt, nullptr, nullptr, nullptr},
    {"PAN", 3, pan, nullptr, nullptr, nullptr},
    {"TWIST", 5, twist, nullptr, nullptr, nullptr},
    {"TURN", 4, turn, nullptr, nullptr, nullptr},
    {"ZOOM", 4, zoom, nullptr, nullptr, nullptr},
    {"WCOLOR", 6, nullptr, wcolor, nullptr, nullptr},
    {"WFLOORCOLOR", 6, nullptr, wfloorcolor, nullptr, nullptr},
    {"WGRIDCOLOR", 6, nullptr, wgridcolor, nullptr, nullptr},
    {"WTICCOLOR", 6, nullptr, wticcolor, nullptr, nullptr},
    {"WBOXCOLOR", 6, nullptr, wboxcolor, nullptr, nullptr},
    {"WBOXNUMBERCOLOR", 6, nullptr, wboxnumbercolor, nullptr, nullptr},
    {"WBOXTITLECOLOR", 6, nullptr, wboxtitlecolor, nullptr, nullptr},
    {"WAXESCOLOR", 6, nullptr, waxescolor, nullptr, nullptr},
    {"WAXESNUMBERCOLOR", 6, nullptr, waxesnumbercolor, nullptr, nullptr},
    {"XTRANSLATE", 10, nullptr, nullptr, cxtrans, nullptr},
    {"YTRANSLATE", 10, nullptr, nullptr, cytrans, nullptr},
    {"ZTRANSLATE", 10, nullptr, nullptr, cztrans, nullptr},
    {"XSCALE", 6, nullptr, nullptr, cxscale, nullptr},
    {"YSCALE", 6, nullptr, nullptr, cyscale, nullptr},
    {"ZSCALE", 6, nullptr, nullptr, czscale, nullptr},
    {"XYZSCALE", 4, nullptr, nullptr, cxyzscale, nullptr},
    {"TOPNETCOLOR", 11, nullptr, nullptr, nullptr, topnetcolor},
    {"BOTNETCOLOR", 11, nullptr, nullptr, nullptr, botnetcolor},
    {"LCOLOR", 6, nullptr, nullptr, nullptr, topnetcolor},
    {"PTCOLOR", 7, nullptr, nullptr, nullptr, ptcolor},
};

// The target surface of a surface command.
int16_t surfaceof(const cmdstate &c) {
    if (c.s <= 0 || symtab[c.s].type != SURFACE) throw illegal{};
    return c.s;
}

// One row of the command table: the word (its first n characters, or the
// whole word), the routine that carries the command out, and what the
// routine takes from its row in bits (switch bits, an axis, a frame, or
// which of two commands).
struct keyword;
using commandfn = void (*)(cmdstate &c, const keyword &k);
struct keyword {
    const char *word;
    size_t n;
    commandfn run;
    uint16_t bits;
    bool whole;  // matched as the whole word only
};

// The routines of the commands. Each reads its words at the read position
// (the command's own word first), sets the words it used (1 unless it says
// otherwise) and throws illegal on words it cannot use.

// CURVE3D name, WINDOW3D name: the target surface and its window, or the
// target window and its first surface.
void curve3d(cmdstate &c, const keyword &) {
    std::string name = c.word(1);
    if (name.empty()) throw illegal{};
    int16_t e = symtabfind(name.c_str());
    if (e <= 0 || symtab[e].type != SURFACE) throw illegal{};
    c.s = e;
    c.w = get3dwindow(e);
    c.used = 2;
}

void window3d(cmdstate &c, const keyword &) {
    std::string name = c.word(1);
    if (name.empty()) throw illegal{};
    int16_t e = symtabfind(name.c_str());
    if (e <= 0 || !ckw3d(e)) throw illegal{};
    c.w = e;
    c.s = symtab[e].link;
    c.used = 2;
}

// BLANK [name], UNBLANK [name]: the name's object, else the target surface.
void blankorunblank(cmdstate &c, const keyword &k) {
    std::string name = c.word(1);
    int16_t e = c.s;
    if (!name.empty()) {
        e = symtabfind(name.c_str());
        if (e <= 0) throw illegal{};
        c.used = 2;
    }
    blank3d(e, k.bits);
}

void resetcmd(cmdstate &c, const keyword &) { reset(c.w); }
void origincmd(cmdstate &c, const keyword &) { origin(c.w); }

// TRACK [AT x y z]
void trackcmd(cmdstate &c, const keyword &) {
    double x[3];
    if (!matches(c.word(1), "AT", 2)) {
        track(c.w, NOPOINT, 0, 0);
        return;
    }
    if (c.numbers(2, x, 3) < 3) throw illegal{};
    track(c.w, x[0], x[1], x[2]);
    c.used = 5;
}

// FLOOR [AT z]: without AT at the bottom of the window's box.
void floorcmd(cmdstate &c, const keyword &) {
    double x[1];
    if (!matches(c.word(1), "AT", 2)) {
        floorw(c.w, getwbox(c.w).lo[2], 1);
        return;
    }
    if (c.numbers(2, x, 1) < 1) throw illegal{};
    floorw(c.w, x[0], 1);
    c.used = 3;
}

// GRID [n], TICS [n]: 5 lines or tics when no number follows.
void gridortics(cmdstate &c, const keyword &k) {
    double x[1], n = 5;
    if (c.numbers(1, x, 1) == 1) {
        n = x[0];
        c.used = 2;
    }
    if (k.bits) grids(c.w, truncated(n, "GRID"), 1);
    else tics(c.w, truncated(n, "TICS"), 1);
}

// BOXNUM [count], BOXNUM x0 x1 y0 y1 z0 z1 [count]
void boxnum(cmdstate &c, const keyword &) {
    double x[7];
    int n = c.numbers(1, x, 7);
    if (n >= 2 && n <= 5) throw illegal{};
    // the count is checked before anything changes
    int16_t count = n == 1 ? truncated(x[0], "BOXNUM") : n == 7 ? truncated(x[6], "BOXNUM") : 0;
    w3drec *v = get3dwstruc(c.w);
    setswitch(c.w, 1, W3BOXNUM);
    if (n >= 6)
        for (int k = 0; k < 3; ++k) {
            v->boxnummin[k] = x[2 * k];
            v->boxnummax[k] = x[2 * k + 1];
        }
    if (n == 1 || n == 7) v->nboxnum = count;
    c.used = 1 + n;
}

// AXESNUM [ranges of x, y, z], XNUM, YNUM, ZNUM [range]: bits holds the
// first axis (0..2) and 3 for all three.
void axisnumbers(cmdstate &c, const keyword &k) {
    double x[6];
    bool all = k.bits == 3;
    int first = all ? 0 : k.bits;
    int n = c.numbers(1, x, all ? 6 : 2);
    w3drec *v = get3dwstruc(c.w);
    for (int j = 0; j < n; ++j) {
        int axis = first + j / 2;
        if (j % 2 == 0) v->axisrangemin[axis] = x[j];
        else v->axisrangemax[axis] = x[j];
    }
    setswitch(c.w, 1, all ? uint16_t(W3XNUM | W3YNUM | W3ZNUM) : uint16_t(W3XNUM << first));
    c.used = 1 + n;
}

// XTITLE "text", YTITLE, ZTITLE: bits holds the axis; reading goes on after
// the closing quote.
void axistitle(cmdstate &c, const keyword &k) {
    setswitch(c.w, 1, W3BOXTITLE);
    size_t end = getqstr(c.line, c.pos, get3dwstruc(c.w)->axistitle[k.bits]);
    if (end == std::string::npos) throw illegal{};
    c.pos = end;
    c.used = 0;
}

// BOXCLIP [x0 x1 y0 y1 z0 z1]
void boxclip(cmdstate &c, const keyword &) {
    double x[6];
    int n = c.numbers(1, x, 6);
    if (n != 0 && n != 6) throw illegal{};
    if (n == 6) wcbxsize(c.w, x[0], x[1], x[2], x[3], x[4], x[5]);
    setswitch(c.w, 1, W3BOXCLIP);
    c.used = 1 + n;
}

// SYSTEM or SURFACE, a rotation word and its angle: the surface rotated in
// that frame (bits: prerotate's frame).
void framerotation(cmdstate &c, const keyword &k) {
    double x[1];
    int axis = rotationaxis(c.word(1));
    if (axis == 0 || c.numbers(2, x, 1) < 1) throw illegal{};
    prerotate(surfaceof(c), k.bits, axis, x[0]);
    c.used = 3;
}

// BOX alone is the switch; with a rotation word and angle it rotates the
// surface in the box's frame.
void boxcmd(cmdstate &c, const keyword &k) {
    if (rotationaxis(c.word(1)) == 0) setswitch(c.w, 1, W3BOX);
    else framerotation(c, k);
}

// XROTATE, YROTATE, ZROTATE angle: the surface about its own axis bits.
void rotation(cmdstate &c, const keyword &k) {
    double x[1];
    if (c.numbers(1, x, 1) < 1) throw illegal{};
    prerotate(surfaceof(c), 4, k.bits, x[0]);
    c.used = 2;
}

// AXES with a rotation word and angle rotates in the axes' frame; AXES
// [AT x y z] is the switch.
void axescmd(cmdstate &c, const keyword &) {
    double x[3];
    std::string next = c.word(1);
    if (int axis = rotationaxis(next)) {
        if (c.numbers(2, x, 1) < 1) throw illegal{};
        prerotate(surfaceof(c), 3, axis, x[0]);
        c.used = 3;
    } else if (matches(next, "AT", 2)) {
        if (c.numbers(2, x, 3) < 3) throw illegal{};
        axes(c.w, x[0], x[1], x[2], 1);
        c.used = 5;
    } else {
        axes(c.w, 0, 0, 0, 1);
    }
}

// SPACE XSCALE, YSCALE, ZSCALE or XYZSCALE factor: the window's scale.
void space(cmdstate &c, const keyword &) {
    double x[1];
    std::string which = c.word(1);
    if (c.numbers(2, x, 1) < 1) throw illegal{};
    if (matches(which, "XSCALE", 6)) wxscale(c.w, x[0]);
    else if (matches(which, "YSCALE", 6)) wyscale(c.w, x[0]);
    else if (matches(which, "ZSCALE", 6)) wzscale(c.w, x[0]);
    else if (matches(which, "XYZSCALE", 4)) wxyzscale(c.w, x[0]);
    else throw illegal{};
    c.used = 3;
}

// POINTS [marker]: marker 1 when no number follows.
void points(cmdstate &c, const keyword &) {
    double x[1], n = 1;
    if (c.numbers(1, x, 1) == 1) {
        n = x[0];
        c.used = 2;
    }
    dots(surfaceof(c), truncated(n, "POINTS"));
}

// HALFBOX, BOXTITLE, ORTHO: the window's switch bits on; PERSP: the
// parallel projection off.
void windowswitch(cmdstate &c, const keyword &k) { setswitch(c.w, 1, k.bits); }
void perspective(cmdstate &c, const keyword &) { setswitch(c.w, 0, W3ORTHO); }

void surfaceswitch(cmdstate &c, const keyword &k) { setswitch(surfaceof(c), 1, k.bits); }

// NO word: the switch of the word off (POINTS, ORTHO and PERSP first, then
// the table of NO words).
void nocmd(cmdstate &c, const keyword &) {
    std::string what = c.word(1);
    if (what.empty()) throw illegal{};
    c.used = 2;
    if (matches(what, "POINTS", 6)) {
        dots(surfaceof(c), 0);
        return;
    }
    if (matches(what, "ORTHO", 5)) {
        setswitch(c.w, 0, W3ORTHO);
        return;
    }
    if (matches(what, "PERSP", 5)) {
        setswitch(c.w, 1, W3ORTHO);
        return;
    }
    for (const noword &k : nowords)
        if (matches(what, k.word, k.n)) {
            setswitch(k.window ? c.w : surfaceof(c), 0, k.bits);
            return;
        }
    throw illegal{};
}

// COLORLIST: every following word, at most 16, as a number truncated to a
// colour (a word that is no number is 0). A colour beyond 32767 is refused
// as the other colour commands refuse it, the list left as it was: 40000 was
// kept as 0 and drawn in colour 1.
void colorlistcmd(cmdstate &c, const keyword &) {
    std::vector<double> list;
    for (int k = 1; k <= 16; ++k) {
        std::string word = c.word(k);
        if (word.empty()) break;
        double v = std::strtod(word.c_str(), nullptr);
        list.push_back(truncated(v, "COLORLIST"));
    }
    harrayptr m(allocharray(int64_t(list.size()), 1));
    for (size_t k = 0; k < list.size(); ++k) hel(m.get(), int64_t(k) + 1, 1) = list[k];
    colorlist(surfaceof(c), m.get());
    c.used = 1 + int(list.size());
}

// AUTOCBOX x y z: the surface's own box; AUTOWBOX x y z: the window's.
void autobox(cmdstate &c, const keyword &k) {
    double x[3];
    if (c.numbers(1, x, 3) < 3) throw illegal{};
    if (k.bits) cboxscale(surfaceof(c), x[0], x[1], x[2]);
    else wboxscale(c.w, x[0], x[1], x[2]);
    c.used = 4;
}

// The commands in the order of matching (the value commands come after
// COLORLIST, the box scalings last).
constexpr keyword keywords[] = {
    {"CURVE3D", 7, curve3d, 0, false},
    {"WINDOW3D", 8, window3d, 0, false},
    {"BLANK", 5, blankorunblank, 1, false},
    {"UNBLANK", 7, blankorunblank, 0, false},
    {"RESET", 5, resetcmd, 0, false},
    {"TRACK", 5, trackcmd, 0, false},
    {"FLOOR", 5, floorcmd, 0, false},
    {"GRID", 4, gridortics, 1, false},
    {"TICS", 4, gridortics, 0, false},
    {"BOXNUM", 6, boxnum, 0, false},
    {"AXESNUM", 7, axisnumbers, 3, false},
    {"XNUM", 4, axisnumbers, 0, false},
    {"YNUM", 4, axisnumbers, 1, false},
    {"ZNUM", 4, axisnumbers, 2, false},
    {"XTITLE", 6, axistitle, 0, false},
    {"YTITLE", 6, axistitle, 1, false},
    {"ZTITLE", 6, axistitle, 2, false},
    {"BOXCLIP", 7, boxclip, 0, false},
    {"ORIGIN", 6, origincmd, 0, false},
    {"SYSTEM", 6, framerotation, 1, false},
    {"BOX", 3, boxcmd, 2, true},
    {"SURFACE", 7, framerotation, 4, false},
    {"XROTATE", 7, rotation, 1, false},
    {"YROTATE", 7, rotation, 2, false},
    {"ZROTATE", 7, rotation, 3, false},
    {"AXES", 4, axescmd, 0, false},
    {"SPACE", 5, space, 0, false},
    {"POINTS", 5, points, 0, false},
    {"HALFBOX", 7, windowswitch, W3HALFBOX, false},
    {"BOXTITLE", 8, windowswitch, W3BOXTITLE, false},
    {"ORTHO", 5, windowswitch, W3ORTHO, false},
    {"PERSP", 5, perspective, 0, false},
    {"SEQUENCE", 8, surfaceswitch, SSEQUENCE, false},
    {"ALTERNATE", 9, surfaceswitch, SALTERNATE, false},
    {"NET", 3, surfaceswitch, SNET, false},
    {"HBAND", 5, surfaceswitch, SHBAND, false},
    {"VBAND", 5, surfaceswitch, SVBAND, false},
    {"NEEDLES", 7, surfaceswitch, SNEEDLES, false},
    {"HIDE", 4, surfaceswitch, SHIDE, false},
    {"NO", 2, nocmd, 0, false},
    {"COLORLIST", 9, colorlistcmd, 0, false},
};

constexpr keyword boxscalings[] = {
    {"AUTOCBOX", 8, autobox, 1, false},
    {"AUTOWBOX", 8, autobox, 0, false},
};

// A command of one value (valuecommands): on the window or the target
// surface, the value itself or truncated to a colour.
void valuecmd(cmdstate &c, const valuecommand &k) {
    double x[1];
    if (c.numbers(1, x, 1) < 1) throw illegal{};
    if (k.window) k.window(c.w, x[0]);
    else if (k.wcolour) k.wcolour(c.w, truncated(x[0], k.word));
    else if (k.surface) k.surface(surfaceof(c), x[0]);
    else k.scolour(surfaceof(c), truncated(x[0], k.word));
    c.used = 2;
}

bool matchesrow(const std::string &word, const keyword &k) {
    return k.whole ? word == k.word : matches(word, k.word, k.n);
}

// The row of a command word, in the order of matching: the commands, the
// value commands, the box scalings; neither when none matches.
struct commandrow {
    const keyword *row;
    const valuecommand *value;
};
commandrow lookup(const std::string &word) {
    for (const keyword &k : keywords)
        if (matchesrow(word, k)) return {&k, nullptr};
    for (const valuecommand &v : valuecommands)
        if (matches(word, v.word, v.n)) return {nullptr, &v};
    for (const keyword &k : boxscalings)
        if (matchesrow(word, k)) return {&k, nullptr};
    return {nullptr, nullptr};
}

// Carries out the command at the read position; sets the words it used.
// Every command but WINDOW3D needs a target window.
void command1(cmdstate &c) {
    commandrow r = lookup(c.word(0));
    if (!r.row && !r.value) throw illegal{};
    if (c.w == 0 && !(r.row && r.row->run == window3d)) throw illegal{};
    c.used = 1;
    if (r.row) r.row->run(c, *r.row);
    else valuecmd(c, *r.value);
}

// The target window's frame, image and 3D view, after a line of commands
// while the windows are shown: alone on the screen.
void redraw(int16_t w) {
    if (!viewsw || w <= 0 || !ckw3d(w)) return;
    trazio::DERASE(scrpatch, 0);
    noteshown(w, true);
    drawfandi(static_cast<const windrec *>(symtab[w].val.ptr));
    draw3dwin(w);
    trazio::DFLUSHJX();
}

// Reads the next line at the prompt ">> ".
std::string readline() {
    trazio::DFLUSHJX();
    const char *saved = prompt;
    prompt = ">> ";
    struct restore {
        const char *p;
        ~restore() { prompt = p; }
    } r{saved};
    return ourgetwholeline();
}

// In a batch run the line at ">> " is looked at before it is taken: one
// whose first word is no view-control command is meant for the statement
// prompt after the view, so it ends the view prompt and stays to run there,
// as at HELP's choice (EXIT once got "illegal 3D view-control command" and
// the run went on). False when it is such a line, or when the input has
// ended.
bool commandcomes() {
    if (!batchmode || ourlinepending()) return true;
    std::string line;
    // the end of input ends the view prompt too: the run then ends at the
    // statement prompt with the status of its statements (read here, it
    // ended the run as a statement cut short)
    if (!gl_peekline(line)) return false;
    cmdstate probe;
    probe.line = line;
    try {
        probe.prepare();
    } catch (const illegal &) {
        // an unbalanced quote: the first word decides all the same
    }
    std::string first = probe.word(0);
    commandrow r = lookup(first);
    if (first.empty() || r.row || r.value) return true;
    ourprint(">> \nthe line %s is no view-control command; leaving the view\n", line.c_str());
    return false;
}

}  // namespace

void cmd3d(const char *text, int16_t target) {
    cmdstate c;
    // the prompt opened for a window works on it (it once took W3 whatever
    // VIEW had shown, and refused every command without a WINDOW3D;
    // GraphsWindowX11.WindowEventsAtThePromptRepaintAndReadNoLine)
    if (target <= 0) target = symtabfind("W3");
    if (target > 0 && ckw3d(target)) {
        c.w = target;
        c.s = symtab[target].link;
    }
    bool interactive = text == nullptr;
    if (interactive && !commandcomes()) return;
    c.line = interactive ? readline() : text;
    for (;;) {
        bool drop = false;
        try {
            c.prepare();
            c.skipblanks();
            // a typed line goes to the log as the view commands read it
            if (interactive && c.pos == 0 && echodofilesw != 1 && logfile)
                std::fprintf(logfile, "%s\n", c.line.c_str());
            if (c.pos >= c.line.size()) return;
            for (;;) {
                command1(c);
                c.advance(c.used);
                c.used = 0;
                c.skipblanks();
                if (c.pos >= c.line.size()) break;
                c.prepare();
            }
        } catch (const illegal &bad) {
            if (!interactive) error("%s", bad.why.empty() ? "illegal 3d view command" : bad.why.c_str());
            warning("%s", bad.why.empty() ? "illegal 3D view-control command" : bad.why.c_str());
            drop = true;
        }
        if (!drop) {
            if (!viewsw) return;
            redraw(c.w);
            if (!interactive) return;
        }
        if (!commandcomes()) return;
        c.line = readline();
        c.pos = 0;
    }
}

// ---------------------------------------------------------------- CMD3D

namespace {

// CMD3D(text): the commands of text; the result is an empty string.
char *cmdthreed(const int16_t *a, int16_t, int16_t) {
    int16_t e = a[1];
    if (e <= 0 || (symtab[e].type != STRING && symtab[e].type != TEMPSTRING)) typeerr("CMD3D");
    const char *text = static_cast<const char *>(symtab[e].val.ptr);
    std::string copy = text ? text : "";
    cmd3d(copy.c_str(), 0);
    return newcopystr("");
}

constexpr stringrow strings[] = {
    {-908, "CMD3D", cmdthreed},
};

}  // namespace

const builtintables graph3dbuiltins = {"graphs3d", {}, {}, {}, strings, {}};

}  // namespace tavo
