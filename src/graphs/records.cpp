// Graph records: constructors with the defaults of new windows, curves and
// titles, the release of each record, and the member ring of a window.
#include "graphs/records.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/format.h"
#include "core/hooks.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/pending.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "graphs/graph3d.h"

namespace tavo {

double vwt = 1.0, vht = 0.75;  // set by getdisplay; read by newwind, SAVE and USE

windrec *newwind() {
    auto *w = static_cast<windrec *>(xalloc(1, sizeof(windrec)));
    w->wxmax = 10;
    w->wymax = 10;
    // frame: the whole screen; image: .125 to .875 of the frame
    w->fxmax = vwt;
    w->fymax = vht;
    double fw = w->fxmax - w->fxmin, fh = w->fymax - w->fymin;
    w->ixmin = w->fxmin + .125 * fw;
    w->ixmax = w->fxmin + .875 * fw;
    w->iymin = w->fymin + .125 * fh;
    w->iymax = w->fymin + .875 * fh;
    w->imageunits = FFRACT;
    for (int8_t &a : w->adjcodes) a = 11;
    w->imagebox = 1;
    w->framefill = -2;
    w->frameboxcolor = 1;
    w->imagefill = -2;
    w->imageboxcolor = 1;
    return w;
}

void scalewindow(windrec *w, double fx, double fy) {
    for (double *x : {&w->fxmin, &w->fxmax, &w->ixmin, &w->ixmax}) *x *= fx;
    for (double *y : {&w->fymin, &w->fymax, &w->iymin, &w->iymax}) *y *= fy;
}

curverec *newcurve() {
    auto *c = static_cast<curverec *>(xalloc(1, sizeof(curverec)));
    c->dataunits = WORLD;
    // the label format the FORMAT statement set last
    c->hfmt = curvefmt[0];
    c->kfmt = curvefmt[1];
    c->afmt = curvefmt[2];
    c->bfmt = curvefmt[3];
    c->rfmt = curvefmt[4];
    c->efmt = curvefmt[5];
    c->vcenter = -1;
    c->hcenter = -1;
    c->offsunits = FFRACT;
    c->labelsize = .02;
    c->labelunits = FFRACT;
    c->labelfont = 5;
    c->linetype = 1;
    c->seg1 = 1;
    c->thick = -.01;
    c->ptfont = 5;
    c->ptsize = .02;
    c->ptunits = FFRACT;
    c->labelcolor = c->linecolor = c->pointcolor = 1;
    return c;
}

titlerec *newtitle() {
    auto *t = static_cast<titlerec *>(xalloc(1, sizeof(titlerec)));
    t->text = newcopystr("");
    t->atunits = FFRACT;
    t->vcenter = -1;
    t->hcenter = -1;
    t->font = 5;
    t->size = .02;
    t->sizeunits = FFRACT;
    t->color = 1;
    return t;
}

void freew3drec(w3drec *r) {
    if (!r) return;
    for (char *t : r->axistitle) xfree(t);
    xfree(r);
}

void freewindrec(windrec *r) {
    if (!r) return;
    freew3drec(r->w3d);
    xfree(r);
}

void freecurverec(curverec *r) {
    if (!r) return;
    xxfarfree(r->data);
    xxfarfree(r->labels);
    xxfarfree(r->ptsizes);
    xfree(r);
}

void freetitlerec(titlerec *r) {
    if (!r) return;
    xfree(r->text);
    xfree(r);
}

void freesurfrec(surfrec *r) {
    if (!r) return;
    xxfarfree(r->data);
    xxfarfree(r->clist);
    xfree(r);
}

void hookin(int16_t member, int16_t window) {
    symtab[member].link = symtab[window].link;
    symtab[window].link = member;
}

// A ring never has more entries than the table; a walk that takes longer has
// met a broken ring and gives up.
static bool validindex(int16_t s) { return s > 0 && s < SYMTABSIZE; }

void unhook(int16_t member) {
    int16_t p = symtab[member].link;
    for (int steps = 0; validindex(p) && steps < SYMTABSIZE; ++steps) {
        if (symtab[p].link == member) {
            symtab[p].link = symtab[member].link;
            break;
        }
        p = symtab[p].link;
    }
    symtab[member].link = member;
}

int16_t ringwindow(int16_t member) {
    int16_t p = member;
    for (int steps = 0; validindex(p) && steps < SYMTABSIZE; ++steps) {
        if (symtab[p].type == WINDOW) return p;
        p = symtab[p].link;
    }
    return 0;
}

std::vector<int16_t> ringmembersof(int16_t w) {
    std::vector<int16_t> members;
    for (int16_t p = symtab[w].link; validindex(p) && p != w; p = symtab[p].link) {
        if (members.size() >= size_t(SYMTABSIZE)) error("the members of window %s form no ring", symtab[w].name);
        members.push_back(p);
    }
    return members;
}

std::string generatedname(const char *prefix) {
    std::string name;
    do {
        name = prefix + std::to_string(curvenum);
        curvenum = int16_t(curvenum == INT16_MAX ? 0 : curvenum + 1);
    } while (symtabfind(name.c_str()) >= 0);
    return name;
}

// Reads the window W and its members from the default window file quietly:
// from FILEDIR, else from the program's folder. The file's name is the entry
// that winidx names for the moment. A file the user did not USE replaces no
// object: its other records are left unread, and a member whose name is taken
// is renamed (tests/e2e/hardening/defaultwindow.do). Every record was read,
// replacing objects of the same names, and a DW.SAV left in a project folder
// turned the user's KEEP, DATA and F into its own.
static void usedefaultwindowfile() {
    int16_t saved = winidx;
    int16_t dw = symtabenter("DW.SAV");
    struct restore {
        int16_t saved, dw;
        ~restore() {
            if (symtab[dw].type == UNKNOWN) markdeleted(dw);
            winidx = saved;
        }
    } r{saved, dw};
    winidx = dw;
    if (!diskusehook(TUSE, filedirstr, USEDEFAULTWINDOW) && tavopath) diskusehook(TUSE, tavopath, USEDEFAULTWINDOW);
}

int16_t getwindow(int16_t g) {
    if (g != 0) return ringwindow(g);
    bool bydefault = false;
    if (winidx == 0) {
        winidx = symtabenter("W");
        bydefault = true;
    }
    if (symtab[winidx].type == WINDOW) return winidx;
    if (symtab[winidx].type != UNKNOWN) error("%s is not a window", symtab[winidx].name);
    if (bydefault && std::strcmp(symtab[winidx].name, "W") == 0) {
        usedefaultwindowfile();
        if (symtab[winidx].type == WINDOW) return winidx;
        if (symtab[winidx].type != UNKNOWN) error("%s is not a window", symtab[winidx].name);
    }
    symentry &e = symtab[winidx];
    e.val.ptr = newwind();
    e.type = WINDOW;
    e.link = winidx;
    return winidx;
}

// The name a member of window old takes under the window's new name, or ""
// when its name is not made from the old one.
static std::string movedname(const char *member, const char *oldname, const char *newname) {
    size_t n = std::strlen(oldname);
    if (std::strncmp(member, oldname, n) != 0 || member[n] != '.') return "";
    return std::string(newname) + (member + n);
}

void renamewindow(int16_t newidx, int16_t old) {
    std::vector<int16_t> members = ringmembersof(old);
    // every new name is checked before anything moves: a rename either
    // happens whole or not at all
    for (int16_t m : members) {
        std::string name = movedname(symtab[m].name, symtab[old].name, symtab[newidx].name);
        if (name.empty()) continue;
        if (name.size() > size_t(MAXNAMELEN))
            error("symtabenter: name %s too long.  %hd is the maximum length for names", name.c_str(),
                  int16_t(MAXNAMELEN));
        int16_t s = symtabfind(name.c_str());
        if (s >= 0 && symtab[s].type != UNKNOWN && symtab[s].type != EMPTY)
            error("window %s not renamed: %s is already in use", symtab[old].name, name.c_str());
    }
    symentry &n = symtab[newidx];
    n.type = WINDOW;
    n.val.ptr = symtab[old].val.ptr;
    n.link = symtab[old].link;
    int16_t pred = newidx;
    for (int16_t m : members) {
        std::string name = movedname(symtab[m].name, symtab[old].name, symtab[newidx].name);
        int16_t cur = m;
        if (!name.empty()) {
            cur = symtabenter(name.c_str());
            symtab[cur].type = symtab[m].type;
            symtab[cur].val = symtab[m].val;
            symtab[cur].link = symtab[m].link;
            symtab[pred].link = cur;
            symtab[m].type = UNKNOWN;
            symtab[m].val.ptr = nullptr;
            symtab[m].link = 0;
            markdeleted(m);
        }
        pred = cur;
    }
    symtab[pred].link = newidx;
    symentry &o = symtab[old];
    o.type = UNKNOWN;
    o.val.ptr = nullptr;
    o.link = 0;
    markdeleted(old);
}

void blankop(int16_t object, int16_t flag) {
    symentry &e = symtab[object];
    switch (object > 0 ? e.type : 0) {
        case CURVE: static_cast<curverec *>(e.val.ptr)->blanked = flag; break;
        case TITLE: static_cast<titlerec *>(e.val.ptr)->blanked = flag; break;
        case SURFACE: blank3d(object, flag); break;
        case WINDOW: {
            auto *w = static_cast<windrec *>(e.val.ptr);
            w->blanked = flag;
            if (w->w3d) {
                blank3d(object, flag);
                break;
            }
            for (int16_t m : ringmembersof(object)) blankop(m, flag);
            break;
        }
        default: error("bad type in BLANK/UNBLANK");
    }
}

}  // namespace tavo
