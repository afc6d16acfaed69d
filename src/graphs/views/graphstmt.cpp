// The graph statements: DRAW and the axes (curves with every clause), TITLE,
// LIMITS, FRAME and IMAGE, their boxes, BLANK and UNBLANK, VIEW, UNVIEW, PLOT
// and the screen size; each changed window is redrawn when windows are shown.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "core/format.h"
#include "core/memory.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/pending.h"
#include "core/settings.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/tokens.h"
#include "console/alerts.h"
#include "graphs/adjust.h"
#include "graphs/records.h"
#include "graphs/units.h"
#include "graphs/views/graphs.h"
#include "graphs/views/plot.h"
#include "graphs/views/view3d.h"
#include "lang/instream.h"
#include "lang/process.h"

namespace tavo {

namespace {

// The columns of a labelled curve matrix: x, y, label, the label's row.
constexpr int32_t LABELLEDCURVECOLS = 4;

int16_t topoperand() { return polindex >= 0 ? polstack[polindex] : 0; }
int16_t secondoperand() { return polindex >= 1 ? polstack[polindex - 1] : 0; }
int16_t entrytype(int16_t s) { return s > 0 ? symtab[s].type : 0; }

// Releases every operand left on the stack.
void emptyoperands() {
    while (polindex >= 0) freet(pop());
}

template <class R>
R *recordof(int16_t s) {
    return static_cast<R *>(symtab[s].val.ptr);
}

// A new curve record: a copy of source's record with its own matrices, or
// the defaults. A copy that fails halfway is freed.
curverec *copiedcurve(const curverec *source) {
    if (!source) return newcurve();
    std::unique_ptr<curverec, decltype(&freecurverec)> c(static_cast<curverec *>(xalloc(1, sizeof(curverec))),
                                                         &freecurverec);
    *c = *source;
    c->data = c->labels = c->ptsizes = nullptr;
    c->data = copyharray(source->data);
    c->labels = copyharray(source->labels);
    c->ptsizes = copyharray(source->ptsizes);
    return c.release();
}

// The label placement codes of PLACE: the constants TOP 1, BOTTOM 4, 0 (and
// 1 itself) vertically; LEFT 2, RIGHT 3 and 0 horizontally.
int16_t vplace(int16_t v) {
    if (v == 0 || v == 1) return v;
    if (v == 4) return -1;
    error("illegal PLACE vcenter argument");
}
int16_t hplace(int16_t h) {
    if (h == 2) return -1;
    if (h == 3) return 1;
    if (h == 0) return 0;
    error("illegal PLACE hcenter argument");
}

// The numbers of a new x or y axis stand outside the image when the axis
// runs along its bottom or left edge: centred below each point of an XAXIS,
// ending left of each point of a YAXIS, a little away from it. (Placed up and
// to the right, as curve labels are, they stood over the data, and the first
// numbers of the two axes printed over each other at the corner.)
void axisplacing(curverec *c) {
    constexpr double away = .017;  // FFRACT: beyond a tick of PTSIZE .02
    if (c->kind == TXAXIS) {
        c->hcenter = 0;
        c->vcenter = 1;
        c->yoffset = -away;
    } else if (c->kind == TYAXIS) {
        c->hcenter = 1;
        c->vcenter = 0;
        c->xoffset = -away;
    }
}

// Colour 0 is the background, BLACK on the screen and white on paper: a
// curve or title in it shows nowhere. It stays the user's to choose, with a
// word at the statement (COLOR BLACK drew nothing, without a word).
void warnbackground(const char *what) {
    warning("colour 0 (BLACK) is the background: %s will not show; WHITE draws the foreground, black on paper", what);
}

// Copies the clause values given in the statement into curve R. A LINETYPE
// pattern's values not given are 0; the ones given are kept as they are,
// whatever they equal: a fill of -1 (outline only) was once taken for the
// clause's "not given" marker and drawn as a solid fill
// (images_test.cpp OutlineOnlyPatternIsNotFilled).
void curveclauses(curverec *R) {
    const clausevalues &k = clauses;
    if (k.linetype != -1) {
        R->linetype = k.linetype;
    } else if (k.linecount > 0) {
        auto given = [&](int i, double v) { return i < k.linecount ? v : 0.0; };
        R->linetype = -1;
        R->seg1 = k.lineseg1;
        R->gap = given(1, k.linegap);
        R->seg2 = given(2, k.lineseg2);
        R->tick1 = given(3, k.linetick1);
        R->tick2 = given(4, k.linetick2);
        R->thick = given(5, k.linethick);
        R->fill = given(6, k.linefill);
    }
    if (k.pointtype != -1) R->pointtype = k.pointtype;
    if (k.ptunits != -1) R->ptunits = k.ptunits;
    if (k.ptfont != -1) R->ptfont = k.ptfont;
    if (k.ptsize != MAXPOSV) {
        xxfarfree(R->ptsizes);
        R->ptsizes = nullptr;
        if (k.ptsize == -2) {
            R->ptsizes = clauses.ptsizear;
            clauses.ptsizear = nullptr;
            R->ptsize = -2;
        } else {
            R->ptsize = k.ptsize;
        }
    }
    if (k.color != -1) {
        R->labelcolor = k.color;
        R->linecolor = k.color1;
        R->pointcolor = k.color2;
        if (k.color1 == 0 || k.color2 == 0) warnbackground("the curve");
        else if (k.color == 0) warnbackground("the curve's labels");
    }
    if (k.labelsize != MAXPOSV) R->labelsize = k.labelsize;
    if (k.labelunits != -1) R->labelunits = k.labelunits;
    if (k.labelfont != -1) R->labelfont = k.labelfont;
    if (k.angle != MAXPOSV) R->labelangle = k.angle;
    if (efmt_ != -1) {
        R->hfmt = hfmt;
        R->kfmt = kfmt;
        R->afmt = afmt;
        R->bfmt = bfmt;
        R->rfmt = rfmt;
        R->efmt = efmt_;
    }
    if (k.font != -1 || k.size != MAXPOSV)
        warning("FONT and SIZE clauses only apply in TITLE statements.\n"
                "Use PTFONT, PTSIZE, LABELFONT, or LABELSIZE as appropriate.");
    if (k.vcenter != -1) {
        R->vcenter = vplace(k.vcenter);
        R->hcenter = hplace(k.hcenter);
    }
}

// Maps the first column of R's labels from its axis window to the window's
// limits (an XAXIS along x, a YAXIS along y).
void remaplabels(curverec *R, const windrec *W) {
    if (!R->labels || R->labels->cols < 1) return;
    double k, b;
    axislabelmap(R, W, k, b);
    for (int32_t i = 1; i <= R->labels->rows; ++i) hel(R->labels, i, 1) = k * hel(R->labels, i, 1) + b;
}

// Carries R's data from its axis window to the window's limits, through
// screen units.
void remapdata(curverec *R, const windrec *W) {
    if (!R->data || R->data->cols != 2) return;
    for (int32_t i = 1; i <= R->data->rows; ++i) {
        double x = hel(R->data, i, 1), y = hel(R->data, i, 2);
        convertaxisdata(x, y, W, R);
        convertpoint(x, y, W, 0, R->dataunits);
        hel(R->data, i, 1) = x;
        hel(R->data, i, 2) = y;
    }
}

// A DRAW of a labelled curve matrix (DENCURVE's dendrogram): its columns 1
// and 2 are the points, with separator rows between the polylines, and its
// columns 3 and 4 the labels, each with the row it belongs to (0 on rows
// without a label). Returns the points, R's new data; R takes the labels
// unless the statement gives LABEL, and unless it gives LINETYPE a line type
// that does not separate becomes 6, so that the matrix draws as it stands.
harray *labelledcurve(curverec *R, const harray *m, bool labelgiven, bool linegiven) {
    harrayptr points = newharrayraw(m->rows, 2), labels = newharrayraw(m->rows, 2);
    for (int32_t i = 1; i <= m->rows; ++i) {
        hel(points.get(), i, 1) = hel(m, i, 1);
        hel(points.get(), i, 2) = hel(m, i, 2);
        hel(labels.get(), i, 1) = hel(m, i, 3);
        hel(labels.get(), i, 2) = hel(m, i, 4);
    }
    if (!labelgiven) {
        xxfarfree(R->labels);
        R->labels = labels.release();
    }
    if (!linegiven && !separatedlinetype(R->linetype)) R->linetype = 6;
    return points.release();
}

// Entry s (an UNKNOWN name) becomes a member of type with its record, in
// window w's ring.
void newmember(int16_t s, int16_t type, void *rec, int16_t w) {
    symentry &e = symtab[s];
    e.val.ptr = rec;
    e.type = type;
    e.link = s;
    hookin(s, w);
}

// A curve or title of another window moves into window w; the window it
// left follows its remaining data.
void movemember(int16_t s, int16_t w) {
    int16_t old = ringwindow(s);
    if (old == w) return;
    unhook(s);
    hookin(s, w);
    if (old > 0) adjwind(old);
}

// DRAW, XAXIS, YAXIS and AXIS.
void curveop(int16_t kind, int16_t second, int16_t top) {
    if (nographics > 0) {
        emptyoperands();
        return;
    }
    int16_t nameop = 0, dataop = 0;
    switch (polindex + 1) {
        case 0:
            if (kind == TDRAW || kind == TAXIS) error("bad DRAW or AXIS arg. type");
            break;
        case 1:
            if (entrytype(top) == MATRIX) dataop = top;
            else if (entrytype(top) == CURVE) nameop = top;
            else error("bad DRAW or AXIS arg. type");
            break;
        case 2:
            nameop = second;
            dataop = top;
            if (entrytype(dataop) != MATRIX && entrytype(dataop) != CURVE) error("bad DRAW or AXIS arg. type");
            break;
        default:
            error("too many arguments in DRAW or AXIS statement");
    }
    if (entrytype(dataop) == MATRIX) {
        int32_t cols = recordof<harray>(dataop)->cols;
        if (cols != 1 && cols != 2 && !(kind == TDRAW && cols == LABELLEDCURVECOLS))
            error("DRAW & AXIS data matrix must have 1 or 2 cols");
    }
    if (nameop == 0) {
        int16_t w = getwindow(0);
        std::string name;
        if (kind == TXAXIS) name = std::string(symtab[w].name) + ".XAXIS";
        else if (kind == TYAXIS) name = std::string(symtab[w].name) + ".YAXIS";
        else name = generatedname(kind == TDRAW ? "C" : "A");
        nameop = symtabenter(name.c_str());
    }
    int16_t w = getwindow(0);
    // the same curve as target and source is no copy: only the clauses apply
    if (dataop == nameop) dataop = 0;
    const curverec *source = entrytype(dataop) == CURVE ? recordof<curverec>(dataop) : nullptr;
    bool isnew = false;
    symentry &e = symtab[nameop];
    if (e.type == CURVE && source) {
        int16_t old = ringwindow(nameop);
        unhook(nameop);
        freecurverec(recordof<curverec>(nameop));
        e.type = UNKNOWN;
        e.val.ptr = nullptr;
        if (old > 0) adjwind(old);
    }
    if (e.type == UNKNOWN) {
        curverec *c = copiedcurve(source);
        // a new curve has its kind at once, also when a later clause fails
        c->kind = kind;
        if (!source) axisplacing(c);
        newmember(nameop, CURVE, c, w);
        isnew = true;
    } else if (e.type == CURVE) {
        movemember(nameop, w);
    } else {
        error("bad DRAW or AXIS arg. type");
    }
    curverec *R = recordof<curverec>(nameop);
    windrec *W = recordof<windrec>(w);
    const bool linegiven = clauses.linetype != -1 || clauses.linecount > 0, labelgiven = clauses.labelmtx != -1;
    curveclauses(R);
    int count = (isnew || kind == TDRAW) ? -3 : 0;
    if (clauses.labelmtx != -1) {
        int16_t l = clauses.labelmtx;
        clauses.labelmtx = -1;
        int16_t tmp = 0;
        if (entrytype(l) != MATRIX && !(l > 0 && scalarck(l))) {
            freet(l);
            error("LABEL argument must be matrix or scalar");
        }
        harray *m = getmatrix(l, &tmp);
        if (m->cols > 2) {
            freet(tmp);
            freet(l);
            error("label matrix must have 1 or 2 cols");
        }
        harray *copy = copyharray(m);
        xxfarfree(R->labels);
        R->labels = copy;
        freet(tmp);
        freet(l);
        count += 2;
    }
    if (clauses.offsetx != MAXPOSV) {
        R->xoffset = clauses.offsetx;
        R->yoffset = clauses.offsety;
        if (clauses.offsunits != -1) R->offsunits = clauses.offsunits;
    }
    if (clauses.funits != -1) {
        R->dataunits = clauses.funits;
        if (kind == TDRAW && R->dataunits != WORLD) error("DRAW statements must use WORLD data units");
    }
    if (entrytype(dataop) == MATRIX) {
        const harray *m = recordof<harray>(dataop);
        harray *d;
        if (m->cols == 2) {
            d = copyharray(m);
            // a curve matrix (row 1 a separator with the largest number as
            // its x) draws as separated curves unless LINETYPE is given
            if (m->rows > 0 && hel(m, 1, 1) >= MAXPOSV && !linegiven && !separatedlinetype(R->linetype))
                R->linetype = 6;
        } else if (m->cols == LABELLEDCURVECOLS) {
            d = labelledcurve(R, m, labelgiven, linegiven);
        } else {
            d = allocharray(m->rows, 2);
            for (int32_t i = 1; i <= m->rows; ++i) {
                hel(d, i, 1) = i;
                hel(d, i, 2) = hel(m, i, 1);
            }
        }
        xxfarfree(R->data);
        R->data = d;
        count += 1;
    }
    if (count == 1) remaplabels(R, W);
    else if (count == 2) remapdata(R, W);
    if (isnew || count > 0) {
        R->axwxmin = W->wxmin;
        R->axwxmax = W->wxmax;
        R->axwymin = W->wymin;
        R->axwymax = W->wymax;
    }
    if (!isnew && R->kind != kind) warning("changing kind of CURVE/AXIS");
    R->kind = kind;
    if (clauses.wclip != -1) R->wclipsw = uint16_t(clauses.wclip);
    else if (isnew) R->wclipsw = kind == TDRAW ? 1 : 0;
    if (kind == TDRAW) adjwind(w);
    // An axis is drawn from its points: the x axis of a window made by IN
    // (W comes with the axes of DW.SAV) has none until they are given, and
    // XAXIS IN W2 drew nothing without a word.
    if (kind != TDRAW && !R->data)
        warning("%s has no points, so it is not drawn: give them as its data (%s = M LABEL L)", symtab[nameop].name,
                kind == TXAXIS ? "XAXIS" : kind == TYAXIS ? "YAXIS" : "AXIS A");
    emptyoperands();
}

void drawcase() {
    // DRAW of 3D data (a 3-column matrix or a surface) makes surfaces
    int16_t top = topoperand(), second = secondoperand();
    for (int16_t s : {second, top}) {
        bool data3d = entrytype(s) == SURFACE || (entrytype(s) == MATRIX && recordof<harray>(s)->cols == 3);
        if (opsym == TDRAW && data3d) {
            curve3dop(second, top);
            view(-1);
            return;
        }
    }
    curveop(opsym, second, top);
    view(-1);
}

// The edge of a title from its edge operand: the constants TOP, LEFT, RIGHT
// and BOTTOM (1 to 4), else 0.
int16_t edgeof(int16_t s) {
    if (s <= 0 || !(s == topx || s == leftx || s == rightx || s == bottomx)) return 0;
    double v = std::trunc(getscalar(s));
    return v >= 1 && v <= 4 ? int16_t(v) : 0;
}

bool isstring(int16_t s) { return entrytype(s) == STRING || entrytype(s) == TEMPSTRING; }

// The position of an edge title in screen units, and its angle.
void edgeplace(const titlerec *R, const windrec *W, double &px, double &py) {
    double s = convertlength(R->size, R->sizeunits, W);
    switch (R->edge) {
        case 1:  // TOP
            px = W->fxmin;
            py = s < W->fymax - W->iymax ? (W->iymax + W->fymax) / 2 : W->fymax - s / 2;
            break;
        case 4:  // BOTTOM
            px = W->fxmin;
            py = s < W->iymin - W->fymin ? (W->iymin + W->fymin) / 2 : W->fymin + s / 2;
            break;
        case 3:  // RIGHT
            py = W->fymin;
            px = s < W->fxmax - W->ixmax ? (W->ixmax + W->fxmax) / 2 : W->fxmax - s / 2;
            break;
        default: {  // LEFT: a quarter of the margin in
            py = W->fymin;
            double d = W->ixmin - W->fxmin;
            px = s < d / 2 ? W->fxmin + d / 4 : W->fxmin + s / 2;
            break;
        }
    }
}

const char *const edgenames[] = {"", ".TOP", ".LEFT", ".RIGHT", ".BOTTOM"};

void titleop() {
    int16_t text = 0, nameop = 0, edgeop = 0, source = 0;
    int16_t T = topoperand(), S = secondoperand();
    if (polindex >= 1 && entrytype(T) == TITLE && entrytype(S) == UNKNOWN) {
        source = T;
        nameop = S;
        if (polindex >= 2) edgeop = polstack[polindex - 2];
        if (polindex > 2) error("too many arguments in TITLE statement");
    } else {
        int16_t k = polindex;
        if (k >= 0 && isstring(polstack[k])) text = polstack[k--];
        if (k >= 0 && (entrytype(polstack[k]) == TITLE || entrytype(polstack[k]) == UNKNOWN)) nameop = polstack[k--];
        if (k >= 0) edgeop = polstack[k--];
        if (k >= 0) error("too many arguments in TITLE statement");
    }
    int16_t edge = edgeof(edgeop);
    if (nameop == 0) {
        std::string name;
        if (edge == 0) name = generatedname("T");
        else name = std::string(symtab[getwindow(0)].name) + edgenames[edge];
        nameop = symtabenter(name.c_str());
    }
    bool isnew = false;
    symentry &e = symtab[nameop];
    if (e.type == UNKNOWN) {
        int16_t w = getwindow(0);
        titlerec *t;
        if (source) {
            const titlerec *from = recordof<titlerec>(source);
            t = static_cast<titlerec *>(xalloc(1, sizeof(titlerec)));
            *t = *from;
            t->text = nullptr;
            std::unique_ptr<titlerec, decltype(&freetitlerec)> hold(t, &freetitlerec);
            t->text = newcopystr(from->text ? from->text : "");
            hold.release();
        } else {
            t = newtitle();
        }
        newmember(nameop, TITLE, t, w);
        isnew = true;
    } else if (e.type == TITLE) {
        int16_t own = ringwindow(nameop);
        if (winidx == 0 || own == winidx) winidx = own;
        else movemember(nameop, getwindow(0));
    } else {
        error("title name already assigned to other type");
    }
    int16_t w = getwindow(0);
    titlerec *R = recordof<titlerec>(nameop);
    const windrec *W = recordof<windrec>(w);
    R->edge = edge;
    if (text) {
        char *copy = newcopystr(static_cast<const char *>(symtab[text].val.ptr) ? static_cast<const char *>(symtab[text].val.ptr) : "");
        xfree(R->text);
        R->text = copy;
    }
    const clausevalues &k = clauses;
    if (k.font != -1) R->font = k.font;
    if (k.color != -1) {
        R->color = k.color;
        if (k.color == 0) warnbackground("the title");
    }
    if (k.size != MAXPOSV) {
        R->size = k.size;
        if (k.ptunits != -1) R->sizeunits = k.ptunits;
    }
    double px = 0, py = 0;
    if (edge) {
        edgeplace(R, W, px, py);
        if (k.vcenter == -1) {
            R->hcenter = -1;
            R->vcenter = 0;
        }
    }
    if (k.atx != MAXPOSV) {
        if (k.funits != -1) R->atunits = k.funits;
        R->x = k.atx;
        R->y = k.aty;
    } else if (edge) {
        convertpoint(px, py, W, 0, R->atunits);
        R->x = px;
        R->y = py;
    }
    if (isnew) R->shift = edge ? .5 : 0;
    if (k.shift != MAXPOSV) R->shift = k.shift;
    if (k.vcenter != -1) {
        R->vcenter = vplace(k.vcenter);
        R->hcenter = hplace(k.hcenter);
    }
    if (k.angle != MAXPOSV) R->angle = k.angle;
    else if (edge) R->angle = (edge == 1 || edge == 4) ? 0 : 90;
    // a huge angle would never come down by steps of 360
    R->angle = std::fmod(R->angle, 360.0);
    if (R->angle < 0) R->angle += 360;
    if (R->angle >= 360) R->angle -= 360;
    emptyoperands();
}

void titlecase() {
    titleop();
    view(-1);
}

void blankcase() {
    int16_t flag = opsym == TBLANK ? 1 : 0;
    for (int16_t i = 0; i <= polindex; ++i) blankop(polstack[i], flag);
    emptyoperands();
    view(-1);
}

// Refuses a rectangle of no width or height, whose conversions divide by zero.
void needsarea(double x0, double x1, double y0, double y1, const char *message) {
    if (!(x1 > x0) || !(y1 > y0)) error("%s", message);
}

void wfiop(int16_t token) {
    if (clauses.firstto == 1) error("not enough TO clauses");
    int16_t w = getwindow(0);
    windrec *W = recordof<windrec>(w);
    bool limits = clauses.firstto == 2;
    double x0 = clauses.tox0, x1 = clauses.tox1, y0 = clauses.toy0, y1 = clauses.toy1;
    if (token == TLIMITS) {
        // equal limits would make every conversion divide by zero
        if (limits && (x0 == x1 || y0 == y1)) error("LIMITS: a range of zero width");
        // a width beyond the doubles (-1E308 TO 1E308) made every conversion
        // inf/inf: axis numbers NaN and nothing drawn; one below the normal
        // doubles (0 TO 1E-310) made the scales infinite: nothing drawn
        if (limits && !(std::isnormal(x1 - x0) && std::isnormal(y1 - y0)))
            error("LIMITS: a range too wide or too narrow for the numbers of this system");
        if (clauses.xminadj == -1) {
            if (limits)
                for (int8_t &a : W->adjcodes) a = 0;
        } else {
            W->adjcodes[0] = int8_t(clauses.xminadj);
            W->adjcodes[1] = int8_t(clauses.xmaxadj);
            W->adjcodes[2] = int8_t(clauses.yminadj);
            W->adjcodes[3] = int8_t(clauses.ymaxadj);
        }
        if (limits) {
            W->wxmin = x0;
            W->wxmax = x1;
            W->wymin = y0;
            W->wymax = y1;
        }
        adjwind(w);
        return;
    }
    if (token == TFRAME) {
        if (clauses.priority != MAXPOSV) W->priority = clauses.priority;
        if (clauses.color != -1) W->framefill = clauses.color;
        if (!limits) return;
        int16_t u = clauses.funits != -1 ? clauses.funits : FRACT;
        clauses.funits = -1;
        if (u != FRACT && u != INCHES) error("bad units in FRAME or IMAGE statement");
        convertunits(x0, x1, y0, y1, W, u, 0);
        needsarea(x0, x1, y0, y1, "FRAME: the frame has no width or height");
        if (x0 < 0 || x1 > vwt || y0 < 0 || y1 > vht) error("frame is outside the screen");
        if (W->imageunits == FFRACT) {
            double a0 = W->ixmin, a1 = W->ixmax, b0 = W->iymin, b1 = W->iymax;
            convertunits(a0, a1, b0, b1, W, 0, FFRACT);
            W->ixmin = x0 + a0 * (x1 - x0);
            W->ixmax = x0 + a1 * (x1 - x0);
            W->iymin = y0 + b0 * (y1 - y0);
            W->iymax = y0 + b1 * (y1 - y0);
        } else if (W->imageunits == FINCHES) {
            double dx = x0 - W->fxmin, dy = y0 - W->fymin;
            W->ixmin += dx;
            W->ixmax += dx;
            W->iymin += dy;
            W->iymax += dy;
        }
        W->fxmin = x0;
        W->fxmax = x1;
        W->fymin = y0;
        W->fymax = y1;
        if (W->ixmin < W->fxmin || W->ixmax > W->fxmax || W->iymin < W->fymin || W->iymax > W->fymax)
            error("FRAME command shifted image out of frame");
        return;
    }
    // IMAGE
    if (clauses.color != -1) W->imagefill = clauses.color;
    if (!limits) return;
    int16_t u = clauses.funits != -1 ? clauses.funits : FFRACT;
    clauses.funits = -1;
    if (u < FRACT || u > FINCHES) error("bad units in FRAME or IMAGE statement");
    convertunits(x0, x1, y0, y1, W, u, 0);
    W->imageunits = u;
    needsarea(x0, x1, y0, y1, "IMAGE: the image has no width or height");
    if (x0 < W->fxmin || x1 > W->fxmax || y0 < W->fymin || y1 > W->fymax) error("image is outside the frame");
    if (x0 < 0 || x1 > vwt || y0 < 0 || y1 > vht) error("image is outside the screen");
    W->ixmin = x0;
    W->ixmax = x1;
    W->iymin = y0;
    W->iymax = y1;
}

void windowcase() {
    if (polindex >= 0) syntaxerr(0, "illegal statement");
    wfiop(opsym);
    view(-1);
}

void boxcase() {
    int16_t on = polindex >= 0 ? 0 : 1;
    int16_t w = getwindow(0);
    windrec *W = recordof<windrec>(w);
    if (opsym == TFRAMEBOX) {
        W->framebox = on;
        if (clauses.color != -1) W->frameboxcolor = clauses.color;
    } else {
        W->imagebox = on;
        if (clauses.color != -1) W->imageboxcolor = clauses.color;
    }
    emptyoperands();
    view(-1);
}

void viewcase() {
    view(winidx);
    if (filep != stdin) ourpause(0);
}

void screensizecase() {
    if (polindex != 1) syntaxerr(25, "Incorrect number of arguments");
    int16_t a = secondoperand(), b = topoperand();
    if (!scalarck(a) || !scalarck(b)) error("SCREENSIZE: the width and height must be scalars");
    double x = getscalar(a), y = getscalar(b);
    emptyoperands();
    if (!(x > 0 && y > 0)) error("SCREENSIZE: the width and height must be positive inches");
    // the real bounds are named: 1E300 and 40000 inches were "not positive"
    double mx, my;
    maxscreeninches(&mx, &my);
    if (x > mx || y > my) error("SCREENSIZE: the width and height may be at most %.4g and %.4g inches", mx, my);
    minscreeninches(&mx, &my);
    if (x < mx || y < my) error("SCREENSIZE: the width and height must be at least %.4g and %.4g inches", mx, my);
    resizescreeninches(x, y);
}

constexpr stmtrow rows[] = {
    {PTITLE, "TITLE", titlecase},
    {PDRAW, "DRAW", drawcase},  // and XAXIS, YAXIS, AXIS
    {PBLANK, "BLANK", blankcase},  // and UNBLANK
    {PVIEW, "VIEW", viewcase},
    {PLIMITS, "LIMITS", windowcase},
    {PFRAME, "FRAME", windowcase},
    {PIMAGE, "IMAGE", windowcase},
    {PBOX, "FRAMEBOX", boxcase},  // and IMAGEBOX
    {PPLOT, "PLOT", plotop},
    {PUNVIEW, "UNVIEW", [] { unview(-1); }},
    {PSCREENSIZE, "SCREENSIZE", screensizecase},
};

}  // namespace

const std::span<const stmtrow> graphstatements = rows;

}  // namespace tavo
