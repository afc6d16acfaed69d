// Graph records: constructors with the defaults of new windows, curves and
// titles, the release of each record, and the member ring of a window.
#include "graphs/records.h"

#include "core/symtab.h"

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

curverec *newcurve() {
    auto *c = static_cast<curverec *>(xalloc(1, sizeof(curverec)));
    c->dataunits = WORLD;
    c->hfmt = -3;
    c->kfmt = 5;
    c->rfmt = 2;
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

}  // namespace tavo
