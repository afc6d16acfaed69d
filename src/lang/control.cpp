// Control statements: DO of files and texts, the colour-number conversion,
// the matrix minimum and maximum, and the case-tolerant file opening.
#include "lang/control.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "core/lineio.h"
#include "core/output.h"
#include "core/startup.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/instream.h"

namespace tavo {

FILE *ulfopen(const char *path, const char *mode, int retry) {
    FILE *f = std::fopen(path, mode);
    if (f || retry != 2) return f;
    std::string copy(path);
    if (copy.size() > 199) return nullptr;
    size_t slash = copy.rfind('/');
    if (slash != std::string::npos) {
        for (size_t i = slash; i < copy.size(); ++i) copy[i] = char(std::tolower(static_cast<unsigned char>(copy[i])));
        f = std::fopen(copy.c_str(), mode);
        if (f) return f;
    }
    for (char &c : copy) c = char(std::tolower(static_cast<unsigned char>(c)));
    return std::fopen(copy.c_str(), mode);
}

void doop(int16_t s, const char *text) {
    if (s < 1) {
        pushinstream(nullptr, text);
        return;
    }
    symentry &e = symtab[s];
    if (std::strcmp(e.name, "KLINE") == 0 || std::strcmp(e.name, "kline") == 0) {
        ourprint("  ");
        char line[161];
        int n = fdgetline(line, 161, stdin);
        if (n < 0) line[0] = 0;
        logprint("%s\n", line);
        pushinstream(nullptr, line);
        return;
    }
    if (e.type == STRING) {
        std::string t = e.val.ptr ? static_cast<const char *>(e.val.ptr) : "";
        pushinstream(nullptr, t.c_str());
        return;
    }
    int16_t dd = symtabfind("DOFILEDIR");
    const char *dir = (dd > 0 && symtab[dd].type == STRING && symtab[dd].val.ptr &&
                       *static_cast<const char *>(symtab[dd].val.ptr))
                          ? static_cast<const char *>(symtab[dd].val.ptr)
                          : filedirstr;
    std::unique_ptr<char, decltype(&xfree)> path(nullptr, &xfree);
    if (e.type == TEMPSTRING) path.reset(buildfilename(static_cast<const char *>(e.val.ptr), dir, nullptr));
    else path.reset(buildfilename(e.name, dir, "do"));
    FILE *f = ulfopen(path.get(), "r", 2);
    if (!f) error("couldn't open DO file %.199s", path.get());
    int16_t tail = symtabfind("TAILDOSW");
    if (tail > 0 && symtab[tail].type == SCALAR && symtab[tail].val.rval == 1.0) {
        popinstream();
        symtab[tail].val.rval = 0.0;
    }
    pushinstream(f, nullptr);
    freet(s);
}

int16_t convertc(double v) {
    struct named {
        const char *name;
        int16_t number;
    };
    static const named order[] = {{"GREY", 8},   {"RED", 4},   {"GREEN", 2},       {"BLUE", 1},  {"WHITE", 15},
                                  {"BLACK", 0},  {"YELLOW", 14}, {"ORANGE", 12},   {"VIOLET", 5}, {"PINK", 12},
                                  {"CHARTREUSE", 10}, {"AQUA", 9}, {"BROWN", 6},   {"ROSE", 12}, {"TURQUOISE", 11}};
    int32_t c = int32_t(v);
    for (const named &n : order) {
        int16_t s = symtabfind(n.name);
        if (s > 0 && int32_t(symtab[s].val.rval) == c) return n.number;
    }
    return 15;
}

double minmax(double sign, const harray *m) {
    double r = sign < 0 ? MAXPOSV : -MAXPOSV;
    int64_t n = hcount(m);
    for (int64_t k = 1; k <= n; ++k) {
        double x = hslots(m)[k];
        if (sign > 0 ? x > r : (sign < 0 ? x < r : false)) r = x;
    }
    return r;
}

void copycol(const harray *src, harray *dst, int32_t scol, int32_t dcol) {
    for (int32_t i = 1; i <= src->rows; ++i) hel(dst, i, dcol) = hel(src, i, scol);
}

}  // namespace tavo
