// The 3D view command language: camera motions, switches, colours, number
// ranges, titles, clip box and the rotation, translation and scaling of
// surfaces, from the text of the CMD3D built-in or typed at the prompt ">> "
// after VIEW of a 3D window until an empty line; the target window is
// redrawn after each line while the windows are shown.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
// the next line in interactive mode.
struct illegal {};

// A colour or count read as a double, truncated (limited to 16 bits).
int16_t truncated(double v) {
    if (!(v == v)) return 0;
    if (v >= 32767) return 32767;
    if (v <= -32768) return -32768;
    return int16_t(std::trunc(v));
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

// The commands, in the order of matching (the value commands come after
// COLORLIST, the box scalings last).
enum command {
    CURVE3D, WINDOW3D, BLANK, UNBLANK, RESET, TRACK, FLOOR, GRID, TICS, BOXNUM, AXESNUM, XNUM, YNUM, ZNUM,
    XTITLE, YTITLE, ZTITLE, BOXCLIP, ORIGIN, SYSTEM, BOX, SURFACE_, ROTATE, AXES, SPACE, POINTS, HALFBOX,
    BOXTITLE, ORTHO, PERSP, SURFACESWITCH, NO, COLORLIST, VALUE, AUTOCBOX, AUTOWBOX, NONE
};

struct keyword {
    const char *word;
    size_t n;
    command c;
    uint16_t bits;  // the surface switch of SURFACESWITCH
};
constexpr keyword keywords[] = {
    {"CURVE3D", 7, CURVE3D, 0},   {"WINDOW3D", 8, WINDOW3D, 0},  {"BLANK", 5, BLANK, 0},
    {"UNBLANK", 7, UNBLANK, 0},   {"RESET", 5, RESET, 0},        {"TRACK", 5, TRACK, 0},
    {"FLOOR", 5, FLOOR, 0},       {"GRID", 4, GRID, 0},          {"TICS", 4, TICS, 0},
    {"BOXNUM", 6, BOXNUM, 0},     {"AXESNUM", 7, AXESNUM, 0},    {"XNUM", 4, XNUM, 0},
    {"YNUM", 4, YNUM, 0},         {"ZNUM", 4, ZNUM, 0},          {"XTITLE", 6, XTITLE, 0},
    {"YTITLE", 6, YTITLE, 0},     {"ZTITLE", 6, ZTITLE, 0},      {"BOXCLIP", 7, BOXCLIP, 0},
    {"ORIGIN", 6, ORIGIN, 0},     {"SYSTEM", 6, SYSTEM, 0},      {"BOX", 3, BOX, 0},
    {"SURFACE", 7, SURFACE_, 0},  {"XROTATE", 7, ROTATE, 1},     {"YROTATE", 7, ROTATE, 2},
    {"ZROTATE", 7, ROTATE, 3},    {"AXES", 4, AXES, 0},          {"SPACE", 5, SPACE, 0},
    {"POINTS", 5, POINTS, 0},     {"HALFBOX", 7, HALFBOX, 0},    {"BOXTITLE", 8, BOXTITLE, 0},
    {"ORTHO", 5, ORTHO, 0},       {"PERSP", 5, PERSP, 0},        {"SEQUENCE", 8, SURFACESWITCH, SSEQUENCE},
    {"ALTERNATE", 9, SURFACESWITCH, SALTERNATE},                  {"NET", 3, SURFACESWITCH, SNET},
    {"HBAND", 5, SURFACESWITCH, SHBAND},                          {"VBAND", 5, SURFACESWITCH, SVBAND},
    {"NEEDLES", 7, SURFACESWITCH, SNEEDLES},                      {"HIDE", 4, SURFACESWITCH, SHIDE},
    {"NO", 2, NO, 0},             {"COLORLIST", 9, COLORLIST, 0},
};

// The command of word, or NONE; *value the value command's row.
command lookup(const std::string &word, const keyword **row, const valuecommand **value) {
    for (const keyword &k : keywords) {
        // BOX is matched as the whole word only
        if (k.c == BOX ? word == "BOX" : matches(word, k.word, k.n)) {
            *row = &k;
            return k.c;
        }
    }
    for (const valuecommand &v : valuecommands)
        if (matches(word, v.word, v.n)) {
            *value = &v;
            return VALUE;
        }
    if (matches(word, "AUTOCBOX", 8)) return AUTOCBOX;
    if (matches(word, "AUTOWBOX", 8)) return AUTOWBOX;
    return NONE;
}

// The target surface of a surface command.
int16_t surfaceof(const cmdstate &c) {
    if (c.s <= 0 || symtab[c.s].type != SURFACE) throw illegal{};
    return c.s;
}

// Carries out the command at the read position; sets the words it used.
void command1(cmdstate &c) {
    std::string key = c.word(0);
    const keyword *row = nullptr;
    const valuecommand *value = nullptr;
    command cmd = lookup(key, &row, &value);
    if (cmd == NONE) throw illegal{};
    if (cmd != WINDOW3D && c.w == 0) throw illegal{};
    int16_t w = c.w;
    w3drec *v = w ? get3dwstruc(w) : nullptr;
    double x[7];
    c.used = 1;
    switch (cmd) {
        case CURVE3D:
        case WINDOW3D: {
            std::string name = c.word(1);
            if (name.empty()) throw illegal{};
            int16_t e = symtabfind(name.c_str());
            if (e <= 0) throw illegal{};
            if (cmd == CURVE3D) {
                if (symtab[e].type != SURFACE) throw illegal{};
                c.s = e;
                c.w = get3dwindow(e);
            } else {
                if (!ckw3d(e)) throw illegal{};
                c.w = e;
                c.s = symtab[e].link;
            }
            c.used = 2;
            break;
        }
        case BLANK:
        case UNBLANK: {
            std::string name = c.word(1);
            int16_t e = c.s;
            if (!name.empty()) {
                e = symtabfind(name.c_str());
                if (e <= 0) throw illegal{};
                c.used = 2;
            }
            blank3d(e, cmd == BLANK ? 1 : 0);
            break;
        }
        case RESET: reset(w); break;
        case TRACK:
            if (matches(c.word(1), "AT", 2)) {
                if (c.numbers(2, x, 3) < 3) throw illegal{};
                track(w, x[0], x[1], x[2]);
                c.used = 5;
            } else {
                track(w, NOPOINT, 0, 0);
            }
            break;
        case FLOOR:
            if (matches(c.word(1), "AT", 2)) {
                if (c.numbers(2, x, 1) < 1) throw illegal{};
                floorw(w, x[0], 1);
                c.used = 3;
            } else {
                floorw(w, getwbox(w).lo[2], 1);
            }
            break;
        case GRID:
        case TICS: {
            double n = 5;
            if (c.numbers(1, x, 1) == 1) {
                n = x[0];
                c.used = 2;
            }
            if (cmd == GRID) grids(w, truncated(n), 1);
            else tics(w, truncated(n), 1);
            break;
        }
        case BOXNUM: {
            int n = c.numbers(1, x, 7);
            if (n >= 2 && n <= 5) throw illegal{};
            setswitch(w, 1, W3BOXNUM);
            if (n == 1) v->nboxnum = truncated(x[0]);
            if (n >= 6)
                for (int k = 0; k < 3; ++k) {
                    v->boxnummin[k] = x[2 * k];
                    v->boxnummax[k] = x[2 * k + 1];
                }
            if (n == 7) v->nboxnum = truncated(x[6]);
            c.used = 1 + n;
            break;
        }
        case AXESNUM:
        case XNUM:
        case YNUM:
        case ZNUM: {
            int first = cmd == AXESNUM ? 0 : cmd - XNUM;
            int n = c.numbers(1, x, cmd == AXESNUM ? 6 : 2);
            for (int k = 0; k < n; ++k) {
                int axis = first + k / 2;
                if (k % 2 == 0) v->axisrangemin[axis] = x[k];
                else v->axisrangemax[axis] = x[k];
            }
            setswitch(w, 1, cmd == AXESNUM ? uint16_t(W3XNUM | W3YNUM | W3ZNUM) : uint16_t(W3XNUM << (cmd - XNUM)));
            c.used = 1 + n;
            break;
        }
        case XTITLE:
        case YTITLE:
        case ZTITLE: {
            setswitch(w, 1, W3BOXTITLE);
            size_t end = getqstr(c.line, c.pos, v->axistitle[cmd - XTITLE]);
            if (end == std::string::npos) throw illegal{};
            c.pos = end;
            c.used = 0;
            break;
        }
        case BOXCLIP: {
            int n = c.numbers(1, x, 6);
            if (n != 0 && n != 6) throw illegal{};
            if (n == 6) wcbxsize(w, x[0], x[1], x[2], x[3], x[4], x[5]);
            setswitch(w, 1, W3BOXCLIP);
            c.used = 1 + n;
            break;
        }
        case ORIGIN: origin(w); break;
        case SYSTEM:
        case SURFACE_:
        case BOX: {
            int k = rotationaxis(c.word(1));
            if (cmd == BOX && k == 0) {
                setswitch(w, 1, W3BOX);
                break;
            }
            if (k == 0 || c.numbers(2, x, 1) < 1) throw illegal{};
            prerotate(surfaceof(c), cmd == SYSTEM ? 1 : cmd == BOX ? 2 : 4, k, x[0]);
            c.used = 3;
            break;
        }
        case ROTATE:
            if (c.numbers(1, x, 1) < 1) throw illegal{};
            prerotate(surfaceof(c), 4, row->bits, x[0]);
            c.used = 2;
            break;
        case AXES: {
            std::string next = c.word(1);
            if (int k = rotationaxis(next)) {
                if (c.numbers(2, x, 1) < 1) throw illegal{};
                prerotate(surfaceof(c), 3, k, x[0]);
                c.used = 3;
            } else if (matches(next, "AT", 2)) {
                if (c.numbers(2, x, 3) < 3) throw illegal{};
                axes(w, x[0], x[1], x[2], 1);
                c.used = 5;
            } else {
                axes(w, 0, 0, 0, 1);
            }
            break;
        }
        case SPACE: {
            std::string which = c.word(1);
            if (c.numbers(2, x, 1) < 1) throw illegal{};
            if (matches(which, "XSCALE", 6)) wxscale(w, x[0]);
            else if (matches(which, "YSCALE", 6)) wyscale(w, x[0]);
            else if (matches(which, "ZSCALE", 6)) wzscale(w, x[0]);
            else if (matches(which, "XYZSCALE", 4)) wxyzscale(w, x[0]);
            else throw illegal{};
            c.used = 3;
            break;
        }
        case POINTS: {
            double n = 1;
            if (c.numbers(1, x, 1) == 1) {
                n = x[0];
                c.used = 2;
            }
            dots(surfaceof(c), truncated(n));
            break;
        }
        case HALFBOX: setswitch(w, 1, W3HALFBOX); break;
        case BOXTITLE: setswitch(w, 1, W3BOXTITLE); break;
        case ORTHO: setswitch(w, 1, W3ORTHO); break;
        case PERSP: setswitch(w, 0, W3ORTHO); break;
        case SURFACESWITCH: setswitch(surfaceof(c), 1, row->bits); break;
        case NO: {
            std::string what = c.word(1);
            if (what.empty()) throw illegal{};
            c.used = 2;
            if (matches(what, "POINTS", 6)) {
                dots(surfaceof(c), 0);
                break;
            }
            if (matches(what, "ORTHO", 5)) {
                setswitch(w, 0, W3ORTHO);
                break;
            }
            if (matches(what, "PERSP", 5)) {
                setswitch(w, 1, W3ORTHO);
                break;
            }
            const noword *found = nullptr;
            for (const noword &k : nowords)
                if (matches(what, k.word, k.n)) {
                    found = &k;
                    break;
                }
            if (!found) throw illegal{};
            setswitch(found->window ? w : surfaceof(c), 0, found->bits);
            break;
        }
        case COLORLIST: {
            // every following word, at most 16, as a decimal integer
            std::vector<double> list;
            for (int k = 1; k <= 16; ++k) {
                std::string word = c.word(k);
                if (word.empty()) break;
                int n = 0;
                if (std::sscanf(word.c_str(), "%d", &n) != 1) n = 0;
                list.push_back(n);
            }
            harrayptr m(allocharray(int64_t(list.size()), 1));
            for (size_t k = 0; k < list.size(); ++k) hel(m.get(), int64_t(k) + 1, 1) = list[k];
            colorlist(surfaceof(c), m.get());
            c.used = 1 + int(list.size());
            break;
        }
        case VALUE: {
            if (c.numbers(1, x, 1) < 1) throw illegal{};
            if (value->window) value->window(w, x[0]);
            else if (value->wcolour) value->wcolour(w, truncated(x[0]));
            else if (value->surface) value->surface(surfaceof(c), x[0]);
            else value->scolour(surfaceof(c), truncated(x[0]));
            c.used = 2;
            break;
        }
        case AUTOCBOX:
        case AUTOWBOX:
            if (c.numbers(1, x, 3) < 3) throw illegal{};
            if (cmd == AUTOCBOX) cboxscale(surfaceof(c), x[0], x[1], x[2]);
            else wboxscale(w, x[0], x[1], x[2]);
            c.used = 4;
            break;
        case NONE: throw illegal{};
    }
}

// The target window's frame, image and 3D view, after a line of commands
// while the windows are shown.
void redraw(int16_t w) {
    if (!viewsw || w <= 0 || !ckw3d(w)) return;
    trazio::DERASE(scrpatch, 0);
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

}  // namespace

void cmd3d(const char *text) {
    cmdstate c;
    int16_t w3 = symtabfind("W3");
    if (w3 > 0 && ckw3d(w3)) {
        c.w = w3;
        c.s = symtab[w3].link;
    }
    bool interactive = text == nullptr;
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
        } catch (const illegal &) {
            if (!interactive) error("illegal 3d view command");
            warning("illegal 3D view-control command");
            drop = true;
        }
        if (!drop) {
            if (!viewsw) return;
            redraw(c.w);
            if (!interactive) return;
        }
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
    cmd3d(copy.c_str());
    return newcopystr("");
}

constexpr stringrow strings[] = {
    {-908, "CMD3D", cmdthreed},
};

}  // namespace

const builtintables graph3dbuiltins = {"graphs3d", {}, {}, {}, strings, {}};

}  // namespace tavo
