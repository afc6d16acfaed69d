// TYPE listings of graph objects: the description of a window (limits,
// adjustment codes, frame and image in every unit, its members), of a curve
// or axis, and of a title.
#include "graphs/graphtype.h"

#include <string>

#include "core/output.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "graphs/colors.h"
#include "graphs/graph3d.h"
#include "graphs/records.h"
#include "graphs/units.h"

namespace tavo {

namespace {

// A code outside the six gives an empty string, so callers can pass the result straight to %s. No
// blank is added: typecurve relies on printcolor to begin with one, and typetitle puts one in its
// format.
const char *unitword(int16_t u) {
    switch (u) {
        case FRACT: return "FRACT";
        case INCHES: return "INCHES";
        case FFRACT: return "FFRACT";
        case FINCHES: return "FINCHES";
        case WORLD: return "WORLD";
        case IFRACT: return "IFRACT";
        default: return "";
    }
}

// The unit word of codes FRACT..WORLD only (label sizes and offsets).
const char *unitwordtoworld(int16_t u) { return u >= FRACT && u <= WORLD ? unitword(u) : ""; }

// Prints the colour word when there is one, then the index in parentheses in every case, so a
// colour without a name can still be told apart: -2 gives " color: CLEAR (-2) ".
void printcolor(int16_t c) {
    struct named {
        int16_t value;
        const char *name;
    };
    // The table is not static: it is filled on each call from the values that the colour names
    // have then. If two names share a value, the earlier row wins.
    const named names[] = {{blackc, "BLACK"},   {whitec, "WHITE"},           {redc, "RED"},     {greenc, "GREEN"},
                           {bluec, "BLUE"},     {yellowc, "YELLOW"},         {orangec, "ORANGE"},
                           {violetc, "VIOLET"}, {pinkc, "PINK"},             {chartreusec, "CHARTREUSE"},
                           {aquac, "AQUA"},     {brownc, "BROWN"},           {rosec, "ROSE"},
                           {turquoisec, "TURQUOISE"}, {greyc, "GREY"}};
    if (c == -2) {
        ourprint(" color: CLEAR ");
    } else {
        const char *word = "";
        for (const named &n : names)
            if (n.value == c) {
                word = n.name;
                break;
            }
        if (*word) ourprint(" color: %s ", word);
        else ourprint(" color: ");
    }
    ourprint("(%hd) ", c);
}

// Expects -1, 0 or 1 in both arguments, horizontal first: h = -1 with v = 1 prints " place (left,
// top)". The closing parenthesis comes with the vertical word.
void printplace(int16_t h, int16_t v) {
    ourprint(" place (");
    if (h == -1) ourprint("left, ");
    else if (h == 0) ourprint("center, ");
    else if (h == 1) ourprint("right, ");
    if (v == -1) ourprint("bottom)");
    else if (v == 0) ourprint("center)");
    else if (v == 1) ourprint("top)");
}

// Codes 11 and 15 are whole values and must be tested before the bits are split: 11 & 3 is 3,
// which would print WFLOAT. For the rest, the low two bits choose the word and bit 4 adds the
// tolerance, so 5 (4 + 1) prints "WSHRINK +/-5% ".
void adjp(int code) {
    if (code == 11) {
        ourprint("WNICE");
        return;
    }
    if (code == 15) {
        ourprint("WMATCH");
        return;
    }
    static const char *const words[] = {"WFIX", "WSHRINK", "WEXPAND", "WFLOAT"};
    // The mask keeps the index within the four words whatever the code.
    ourprint("%s", words[code & 3]);
    if (code & 4) ourprint(" +/-5%% ");
}

// The frame (which TFRAME) or the image rectangle of w in units.
void printrect(const windrec *w, int16_t which, int16_t units) {
    // These are copies: convertunits changes them in place and the window's record stays as it is.
    // Any value of which other than TFRAME selects the image.
    double x0 = which == TFRAME ? w->fxmin : w->ixmin, x1 = which == TFRAME ? w->fxmax : w->ixmax;
    double y0 = which == TFRAME ? w->fymin : w->iymin, y1 = which == TFRAME ? w->fymax : w->iymax;
    convertunits(x0, x1, y0, y1, w, 0, units);
    ourprint("x:%lg to %lg, y:%lg to %lg\n", x0, x1, y0, y1);
}

const char *blankword(int16_t b) { return b ? "(BLANKED)" : "(UNBLANKED)"; }

const char *windowname(int16_t member) {
    // A result of 0 or less means no window was found; the name is then empty and symtab is not
    // indexed.
    int16_t w = ringwindow(member);
    return w > 0 ? symtab[w].name : "";
}

// The entry must hold a window record. A 3D window shares the frame and image part with a 2D one,
// but has no clipping limits or adjustment codes in its listing.
void typewindow(int16_t s) {
    const auto *w = static_cast<const windrec *>(symtab[s].val.ptr);
    if (w->w3d) ourprint("3d-");
    ourprint("window: %s ", symtab[s].name);
    ourprint("%s", blankword(w->blanked));
    ourprint(" priority: %lg\n", w->priority);
    if (!w->w3d) {
        ourprint("window clipping limits (world units) ");
        ourprint("wxmin:%lg wxmax:%lg wymin:%lg wymax:%lg\n", w->wxmin, w->wxmax, w->wymin, w->wymax);
        ourprint("adjustment codes: ");
        for (int k = 0; k < 4; ++k) {
            if (k) ourprint(", ");
            adjp(w->adjcodes[k]);
        }
        ourprint("\n");
    }
    ourprint("frame ");
    printcolor(w->framefill);
    if (w->framebox) {
        ourprint(" FRAMEBOX");
        printcolor(w->frameboxcolor);
    } else {
        ourprint(" NO FRAMEBOX");
    }
    ourprint("\n");
    ourprint("frame in screen fraction units (width,height = 1):\n");
    printrect(w, TFRAME, FRACT);
    ourprint("\nframe in screen inches:");
    printrect(w, TFRAME, INCHES);
    ourprint("\nimage ");
    printcolor(w->imagefill);
    if (w->imagebox) {
        ourprint("IMAGEBOX, ");
        printcolor(w->imageboxcolor);
    } else {
        ourprint("NO IMAGEBOX");
    }
    ourprint("\nimage in frame inches:");
    printrect(w, TIMAGE, FINCHES);
    ourprint("image in frame fraction units:");
    printrect(w, TIMAGE, FFRACT);
    ourprint("image in screen fraction units:");
    printrect(w, TIMAGE, FRACT);
    ourprint("image in screen inches:");
    printrect(w, TIMAGE, INCHES);
    // typewindow3d finishes the listing of a 3D window, so the member categories below are for 2D
    // windows only.
    if (w->w3d) {
        typewindow3d(s);
        return;
    }
    // DRAW curves, other curves (axes), titles
    std::vector<int16_t> members = ringmembersof(s);
    const char *const categories[] = {"CURVES", "AXES", "TITLES"};
    // One pass over the same member list per category keeps the list's order within each. A
    // category without members still prints its heading and ends its line.
    for (int k = 0; k < 3; ++k) {
        ourprint("%s: ", categories[k]);
        bool first = true;
        for (int16_t m : members) {
            // The type is tested before the cast, since only a CURVE entry holds a curverec.
            // Comparing the two conditions for equality sends a TDRAW curve to pass 0 and a curve
            // of any other kind to pass 1; a member that is neither CURVE nor TITLE is listed
            // nowhere.
            const symentry &e = symtab[m];
            bool in;
            if (k == 2) in = e.type == TITLE;
            else if (e.type != CURVE) in = false;
            else in = (static_cast<const curverec *>(e.val.ptr)->kind == TDRAW) == (k == 0);
            if (!in) continue;
            ourprint(first ? "%s" : ", %s", e.name);
            first = false;
        }
        ourprint("\n");
    }
}

void typecurve(int16_t s) {
    const auto *c = static_cast<const curverec *>(symtab[s].val.ptr);
    const char *kind = c->kind == TXAXIS ? "xaxis" : c->kind == TYAXIS ? "yaxis" : c->kind == TAXIS ? "axis" : "curve";
    ourprint("%s", kind);
    ourprint(": %s, ", symtab[s].name);
    ourprint("%s", blankword(c->blanked));
    ourprint(" in window: %s\n", windowname(s));
    if (c->data) ourprint("curve data matrix: %ld rows\n", long(c->data->rows));
    std::string pt;
    // Above 1000 the point type is a character code plus 1000: 1065 prints as A, while 1000 itself
    // prints as a number.
    if (c->pointtype > 1000) pt = std::string(1, char(c->pointtype - 1000));
    else pt = std::to_string(c->pointtype);
    // A negative size goes with the ptsizes matrix, which savecurve writes only in that case; the
    // listing shows just the number.
    ourprint("points: pointtype: %s, font: %hd, size: %lg ", pt.c_str(), c->ptfont, c->ptsize);
    ourprint("%s", unitword(c->ptunits));
    printcolor(c->pointcolor);
    ourprint("\n");
    ourprint("\nlines: ");
    // -1 marks a pattern described by the record's own lengths; the line colour is printed only
    // for the other line types.
    if (c->linetype == -1) {
        ourprint("linetype: seg1: %lg, gap: %lg, seg2: %lg, tick1: %lg, tick2: %lg\n", c->seg1, c->gap, c->seg2,
                 c->tick1, c->tick2);
        ourprint("thick: %lg, fill: %lg\n", c->thick, c->fill);
    } else {
        ourprint("linetype: %hd, ", c->linetype);
        printcolor(c->linecolor);
        ourprint("\n");
    }
    if (c->labels) ourprint("label matrix: %ld rows\n", long(c->labels->rows));
    else ourprint("no label matrix\n");
    ourprint("labels: font: %hd, size: %lg, ", c->labelfont, c->labelsize);
    ourprint("%s", unitwordtoworld(c->labelunits));
    printcolor(c->labelcolor);
    ourprint("\n");
    ourprint("format: (%hd,%hd,%hd,%hd,%hd,%hd), angle: %lg\n", c->hfmt, c->kfmt, c->afmt, c->bfmt, c->rfmt, c->efmt,
             c->labelangle);
    printplace(c->hcenter, c->vcenter);
    ourprint(" xoffset: %lg, yoffset: %lg ", c->xoffset, c->yoffset);
    ourprint("%s", unitwordtoworld(c->offsunits));
    ourprint("\n");
    ourprint("initial axis window: %lg, %lg, %lg, %lg\n", c->axwxmin, c->axwxmax, c->axwymin, c->axwymax);
    // The switch word is unsigned; the cast matches %hd and shows a word with all bits set as -1
    // instead of 65535.
    ourprint("wclipsw: %hd\n", int16_t(c->wclipsw));
}

void typetitle(int16_t s) {
    const auto *t = static_cast<const titlerec *>(symtab[s].val.ptr);
    ourprint("title name: %s ", symtab[s].name);
    ourprint("%s", blankword(t->blanked));
    ourprint(" in %s\n", windowname(s));
    // A null text is printed as an empty one, because %s must not be given a null pointer.
    ourprint("title text: %s\n", t->text ? t->text : "");
    ourprint("font: %hd, size: %lg ", t->font, t->size);
    ourprint("%s ", unitword(t->sizeunits));
    ourprint("units\n");
    ourprint("angle: %lg\n", t->angle);
    ourprint("at: %lg, %lg in ", t->x, t->y);
    ourprint("%s ", unitword(t->atunits));
    ourprint("units, ");
    printplace(t->hcenter, t->vcenter);
    ourprint("\n");
    ourprint("color: %hd, ", t->color);
    ourprint("shift: %lg\n", t->shift);
}

}  // namespace

// The switch on the entry's type is what makes the casts in the functions above valid, so they
// should be reached only through here. An entry of another type prints nothing.
void typegraphobject(int16_t s) {
    switch (symtab[s].type) {
        case WINDOW: typewindow(s); break;
        case CURVE: typecurve(s); break;
        case TITLE: typetitle(s); break;
        case SURFACE: typesurface(s); break;
        default: break;
    }
}

}  // namespace tavo
