// MENUCHOICE and GETSTRINGS: the workers check and unpack the arguments and
// echo the exchange; the dialogs run as a modal panel of the window system
// (radio buttons or text fields and a "Continue" button) when a display is
// open, else as questions at the terminal.
#include "console/dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/lineedit.h"
#include "console/winevents.h"
#include "core/exitsig.h"
#include "core/hooks.h"
#include "core/memory.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "trazio/devices/platform.h"

namespace tavo {

using namespace trazio;

constexpr int MAXROWS = 15;           // titles and choices, or text fields, of one dialog
constexpr int MAXLINE = 80;           // characters of a title or a choice
constexpr int MAXPROMPT = 60;         // characters of a prompt
constexpr int MAXINITIAL = 40;        // characters of an initial text
constexpr int MAXTEXT = 254;          // characters a field keeps
constexpr int ROW = 30, TOP = 20;     // the panel's rows: 30 pixels apart, the first 20 from the top
constexpr int ITEMH = 20;             // height of a radio button, a field, the button
constexpr int FIELDCHAR = 6;          // pixels a field gives each character of its width
constexpr int WHITE = 0xFFF, BLACK = 0x000, GREY = 0x888, HILITE = 0xCCF;

// Dialog state: one dialog at a time.
static int16_t choice = 0;        // the current choice or field, 1-based
static int16_t dfltchoice = 0;    // MENUCHOICE's default
static int16_t dmbd = 0;          // 1 between a press and its release on "Continue"
static int16_t dialogitemno = 0;  // the field whose text Escape brings back
static char savedSettings[MAXROWS][256];  // each field's text: a length byte, the text, a NUL
static bool fieldselected = false;  // the current field's whole text is selected: typing replaces it

static std::string cell(StringArray *a, uint32_t i) {
    const char *s = a && i <= a->rows ? StringArrayGet(a, i, 1) : nullptr;
    return s ? s : "";
}

// A string-matrix record that the dialog owns.
struct arrayfree {
    void operator()(StringArray *a) const { StringArrayFree(a); }
};
using ownedarray = std::unique_ptr<StringArray, arrayfree>;

static bool isscalar(int16_t s) { return symtab[s].type == SCALAR || symtab[s].type == CONSTANT; }

// The colour argument of either dialog: a scalar, or a matrix of one or two
// columns and at least one row.
static bool colourshape(int16_t s) {
    if (s == 0 || isscalar(s)) return true;
    if (symtab[s].type != MATRIX) return false;
    const harray *m = mvalue(s);
    return m->rows >= 1 && (m->cols == 1 || m->cols == 2);
}

static bool echoon() { return echodox > 0 && symtab[echodox].type == SCALAR && symtab[echodox].val.rval != 0; }

// ---- the panel ----

// A rectangle of the panel, from its top left.
struct prect {
    int x, y, w, h;
    bool has(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

static int textwidth(const std::string &s) { return static_cast<int>(1.2 * pftextwidth(s.c_str())); }

// Closes the panel when the dialog ends, also by an interrupt.
struct panelcloser {
    ~panelcloser() { pfpanelclose(); }
};

static void drawbutton(const prect &r, const char *text, bool down) {
    pfpanelrect(r.x, r.y, r.w, r.h, down ? HILITE : WHITE, true);
    pfpanelrect(r.x, r.y, r.w, r.h, BLACK, false);
    int a, d;
    pffontextent(&a, &d);
    pfpaneltext(r.x + (r.w - pftextwidth(text)) / 2, r.y + (r.h + a - d) / 2, text, BLACK);
}

static void drawtext(int x, int y, const std::string &s) {
    int a, d;
    pffontextent(&a, &d);
    pfpaneltext(x, y + (ITEMH + a - d) / 2, s.c_str(), BLACK);
}

// Takes the panel's next event, waiting; the graphics window's events are
// served meanwhile, and the interrupt.
static pfevent nextpanelevent() {
    for (;;) {
        tavopoll();
        pfevent ev;
        if (pfnextevent(&ev)) {
            if (ev.window == PFPANEL) return ev;
            if (ev.kind == PFRESIZE) resizehook(ev.w, ev.h);
            continue;
        }
        pfflush();
        pfpanelflush();
        pfwait(-1, 250);
    }
}

static bool panelavailable() { return pfbackend() == PFX11; }

// ---- MENUCHOICE ----

namespace {

// The MENUCHOICE panel's items.
struct menuitems {
    std::vector<std::string> titles, choices;
    std::vector<prect> radios;
    prect button{};
    int width = 0, height = 0;
};

}  // namespace

static void drawmenu(const menuitems &m, bool pressed) {
    pfpanelclear(WHITE);
    for (size_t i = 0; i < m.titles.size(); i++) drawtext(40, TOP + ROW * static_cast<int>(i), m.titles[i]);
    for (size_t i = 0; i < m.choices.size(); i++) {
        const prect &r = m.radios[i];
        int box = 12, by = r.y + (ITEMH - box) / 2;
        pfpanelrect(r.x, by, box, box, BLACK, false);
        if (static_cast<int>(i) + 1 == choice) pfpanelrect(r.x + 3, by + 3, box - 6, box - 6, BLACK, true);
        drawtext(r.x + 20, r.y, m.choices[i]);
    }
    drawbutton(m.button, "Continue", pressed);
    pfpanelflush();
}

// Decides one event of the MENUCHOICE panel: 1 for "Continue", 2 + k for
// choice k (0-based), 0 for none.
static int MCWfilter(const menuitems &m, const pfevent &ev) {
    if (ev.kind == PFBUTTONDOWN || ev.kind == PFBUTTONUP) {
        dmbd = ev.kind == PFBUTTONDOWN;
        if (m.button.has(ev.x, ev.y)) return 1;
        for (size_t i = 0; i < m.radios.size(); i++)
            if (m.radios[i].has(ev.x, ev.y) || prect{m.radios[i].x, m.radios[i].y, m.width, ITEMH}.has(ev.x, ev.y))
                return ev.kind == PFBUTTONDOWN ? 2 + static_cast<int>(i) : 0;
        return 0;
    }
    if (ev.kind != PFKEYDOWN || (ev.mods & PFMCONTROL)) return 0;
    int n = static_cast<int>(m.choices.size());
    switch (ev.key) {
    case 13:
    case 10: return 1;
    case PFKPGUP: return n ? 2 : 0;
    case PFKPGDN: return n ? 1 + n : 0;
    case 27: return n ? 1 + dfltchoice : 0;
    case PFKUP: return n ? 2 + std::max(choice - 2, 0) : 0;
    case PFKDOWN: return n ? 2 + std::min<int>(choice, n - 1) : 0;
    default: return 0;
    }
}

static int16_t menupanel(menuitems &m) {
    int rows = static_cast<int>(m.titles.size() + m.choices.size());
    int widest = textwidth("Continue");
    for (const auto &t : m.titles) widest = std::max(widest, textwidth(t));
    for (const auto &c : m.choices) widest = std::max(widest, textwidth(c) + 40);
    m.width = 80 + widest;
    m.height = ROW * rows + 60;
    for (size_t i = 0; i < m.choices.size(); i++)
        m.radios.push_back({60, TOP + ROW * static_cast<int>(m.titles.size() + i), 16, ITEMH});
    int bw = textwidth("Continue") + 20;
    m.button = {(m.width - bw) / 2, TOP + ROW * rows, bw, ITEMH};
    if (!pfpanelopen(40, 40, m.width, m.height)) return 0;
    panelcloser closer;
    drawmenu(m, false);
    for (;;) {
        pfevent ev = nextpanelevent();
        if (ev.kind == PFEXPOSE) {
            drawmenu(m, false);
            continue;
        }
        int item = MCWfilter(m, ev);
        if (item == 1) {
            // a click ends when released over the button; a key at once
            drawmenu(m, dmbd != 0);
            if (ev.kind == PFKEYDOWN || ev.kind == PFBUTTONUP) break;
        } else if (item >= 2) {
            choice = static_cast<int16_t>(item - 1);
            drawmenu(m, false);
        }
    }
    return choice;
}

// At the terminal: the titles, the numbered choices, and a number to type.
static int16_t menuterminal(const menuitems &m) {
    for (const auto &t : m.titles) consoleprint("%s\n", t.c_str());
    int n = static_cast<int>(m.choices.size());
    for (int i = 0; i < n; i++) consoleprint("  %2d  %s\n", i + 1, m.choices[static_cast<size_t>(i)].c_str());
    std::string prompt = n ? "Choice (Return for " + std::to_string(dfltchoice) + "): " : "Press Return to continue: ";
    auto trim = [](std::string s) {
        s.erase(0, s.find_first_not_of(" \t"));
        s.erase(s.find_last_not_of(" \t") + 1);
        return s;
    };
    auto ischoice = [&](const std::string &s) {
        char *end = nullptr;
        long k = std::strtol(s.c_str(), &end, 10);
        return !s.empty() && *end == 0 && k >= 1 && k <= n;
    };
    for (;;) {
        std::string ahead;
        if (batchmode && gl_peekline(ahead)) {
            // a run from a file has no one to ask again: a line that is no
            // choice ends the dialog with the default and is run as the
            // statement it probably is (every line after a wrong answer was
            // taken as another answer until an empty one, so those
            // statements never ran)
            std::string t = trim(ahead);
            if (!t.empty() && n > 0 && !ischoice(t)) {
                consoleprint("%s\nthe line %s is no choice; taking %d\n", prompt.c_str(), ahead.c_str(),
                             int(dfltchoice));
                return dfltchoice;
            }
        }
        char *line = gl_getline(prompt.c_str());
        if (!line) return dfltchoice;  // the end of input takes the default
        std::string s = trim(line);
        if (s.empty() || n == 0) return dfltchoice;
        if (ischoice(s)) return static_cast<int16_t>(std::strtol(s.c_str(), nullptr, 10));
        consoleprint("Type a number from 1 to %d.\n", n);
    }
}

int16_t MenuChoiceWindow(StringArray *titles, StringArray *choices, int16_t dflt) {
    menuitems m;
    uint64_t ntitles = titles ? titles->rows : 0, nopt = choices ? choices->rows : 0;
    if (ntitles + nopt > MAXROWS) return 0;
    for (uint32_t i = 1; i <= ntitles; i++) m.titles.push_back(cell(titles, i));
    for (uint32_t i = 1; i <= nopt; i++) m.choices.push_back(cell(choices, i));
    for (const auto &s : m.titles)
        if (s.size() > MAXLINE) return 0;
    for (const auto &s : m.choices)
        if (s.size() > MAXLINE) return 0;
    dfltchoice = choice = dflt;
    return panelavailable() ? menupanel(m) : menuterminal(m);
}

double MenuChoiceTAVO(int16_t titles, int16_t choices, int16_t dflt, int16_t colours) {
    // (a failed check leaves the temporaries to the command loop's release)
    int16_t tmp = 0, ctmp = 0;
    StringArray *t = nullptr;
    if (titles) {
        t = GetStringMatrix(titles, &tmp);
        if (t->cols != 1) error("MENUCHOICE:titles string array must have 1 column");
        if (t->rows == 1 && cell(t, 1).empty()) t = nullptr;  // a single empty title is none
    }
    StringArray *c = nullptr;
    if (choices) {
        c = GetStringMatrix(choices, &ctmp);
        if (c->cols != 1) error("MENUCHOICE:2nd arg: choices string array must have 1 column");
        if (c->rows == 1 && cell(c, 1).empty()) c = nullptr;
    }
    uint32_t n = c ? c->rows : 0;
    // the default taken as an integer; one that is no choice is the first
    double d = dflt ? std::trunc(getscalar(dflt)) : 1;
    auto def = static_cast<int16_t>(d >= 1 && d <= n ? d : 1);
    if (!t && !c) {
        freet(tmp);
        freet(ctmp);
        return 0;
    }
    if (!colourshape(colours)) error("MENUCHOICE: color matrix has incorrect # of cols or rows");
    int16_t r = MenuChoiceWindow(t, c, def);
    if (r > 0 && echoon()) {
        ourprint("\nMenuChoice:\n");
        for (uint32_t i = 1; t && i <= t->rows; i++) ourprint("%s\n", cell(t, i).c_str());
        for (uint32_t i = 1; i <= n; i++) ourprint("%s%s\n", static_cast<int16_t>(i) == r ? "-> " : "   ", cell(c, i).c_str());
        ourprint("\n");
    }
    if (r == 0) error("MENUCHOICE: insufficient memory or screen area for dialog");
    freet(tmp);
    freet(ctmp);
    return r;
}

// ---- GETSTRINGS ----

namespace {

struct fielditems {
    std::string title;
    std::vector<std::string> prompts, texts, initials;
    std::vector<prect> fields;
    std::vector<int> promptx;
    prect button{};
    int width = 0, height = 0;
};

}  // namespace

// Keeps every field's text, for Escape (at most 254 characters each).
static void SaveSettings(const std::vector<std::string> &texts) {
    for (size_t i = 0; i < texts.size() && i < MAXROWS; i++) {
        size_t n = std::min<size_t>(texts[i].size(), MAXTEXT);
        savedSettings[i][0] = static_cast<char>(n);
        std::memcpy(savedSettings[i] + 1, texts[i].data(), n);
        savedSettings[i][n + 1] = 0;
    }
}

static void drawfields(const fielditems &f) {
    pfpanelclear(WHITE);
    drawtext(40, TOP, f.title);
    for (size_t i = 0; i < f.fields.size(); i++) {
        const prect &r = f.fields[i];
        drawtext(f.promptx[i], r.y, f.prompts[i]);
        bool current = static_cast<int>(i) + 1 == choice;
        pfpanelrect(r.x, r.y, r.w, r.h, current ? HILITE : WHITE, true);
        pfpanelrect(r.x, r.y, r.w, r.h, current ? BLACK : GREY, false);
        std::string shown = f.texts[i];
        // the end of a text longer than its field
        while (!shown.empty() && pftextwidth(shown.c_str()) > r.w - 8) shown.erase(0, 1);
        if (current && fieldselected && !shown.empty()) {
            // a selected text stands on a grey band, without the cursor
            pfpanelrect(r.x + 3, r.y + 2, std::min(pftextwidth(shown.c_str()) + 2, r.w - 6), r.h - 4, GREY, true);
            drawtext(r.x + 4, r.y, shown);
        } else {
            drawtext(r.x + 4, r.y, shown + (current ? "_" : ""));
        }
    }
    drawbutton(f.button, "Continue", false);
    pfpanelflush();
}

// Decides one event of the GETSTRINGS panel: 1 for "Continue", 2 + k for
// field k (0-based), 0 for none; a character goes into the current field.
static int GSWfilter(fielditems &f, const pfevent &ev) {
    int n = static_cast<int>(f.fields.size());
    if (ev.kind == PFBUTTONDOWN) {
        if (f.button.has(ev.x, ev.y)) return 1;
        for (int i = 0; i < n; i++)
            if (f.fields[static_cast<size_t>(i)].has(ev.x, ev.y)) return 2 + i;
        return 0;
    }
    if (ev.kind != PFKEYDOWN || (ev.mods & PFMCONTROL)) return 0;
    std::string &text = f.texts[static_cast<size_t>(choice - 1)];
    switch (ev.key) {
    case 13:
    case 10: return 1;
    case 27:
        dialogitemno = choice;
        return 1 + choice;
    case PFKUP: return 2 + std::max(choice - 2, 0);
    case 9:
    case PFKDOWN: return 2 + std::min(static_cast<int>(choice), n - 1);
    case PFKPGUP: return 2;
    case PFKPGDN: return 1 + n;
    case 8:
    case 127:
        if (fieldselected) text.clear();
        else if (!text.empty()) text.pop_back();
        fieldselected = false;
        return 0;
    default:
        if (ev.key >= 32 && ev.key <= 126) {
            // typing replaces a selected text (it was appended to: "Bob"
            // and xy gave "Bobxy")
            if (fieldselected) text.clear();
            fieldselected = false;
            if (text.size() < MAXTEXT) text += static_cast<char>(ev.key);
        }
        return 0;
    }
}

static void layoutfields(fielditems &f, const int16_t *widths, int16_t layout) {
    int n = static_cast<int>(f.prompts.size());
    int widestprompt = 0, widestfield = 0;
    for (const auto &p : f.prompts) widestprompt = std::max(widestprompt, textwidth(p));
    for (int i = 0; i < n; i++) widestfield = std::max(widestfield, widths[i] * FIELDCHAR + 20);
    f.width = 80 + std::max({textwidth(f.title), textwidth("Continue"), widestprompt + widestfield + 80});
    f.height = ROW * (n + 1) + 60;
    for (int i = 0; i < n; i++) {
        int pw = textwidth(f.prompts[static_cast<size_t>(i)]), fw = widths[i] * FIELDCHAR + 20;
        bool right = !(layout >= 1 && layout <= 3);  // prompts ending at the widest prompt
        f.promptx.push_back(right ? widestprompt + 80 - pw : 60);
        int x;
        if (layout == 1 || layout == 4)
            x = widestprompt + 100;
        else if (layout == 3)
            x = f.width - 40 - fw;
        else
            x = pw + 100;
        f.fields.push_back({x, TOP + ROW * (i + 1), fw, ITEMH});
    }
    int bw = textwidth("Continue") + 20;
    f.button = {(f.width - bw) / 2, TOP + ROW * (n + 1), bw, ITEMH};
}

static void fieldspanel(fielditems &f, const int16_t *widths, int16_t layout) {
    layoutfields(f, widths, layout);
    if (!pfpanelopen(40, 40, f.width, f.height)) return;
    panelcloser closer;
    SaveSettings(f.initials);
    fieldselected = true;
    drawfields(f);
    for (;;) {
        pfevent ev = nextpanelevent();
        int item = ev.kind == PFEXPOSE ? 0 : GSWfilter(f, ev);
        if (item == 1) break;
        if (item >= 2) {
            // a field reached by the arrow, Tab or page keys, by a click or by
            // Escape has its whole text selected, as the start field has when
            // the panel opens
            fieldselected = true;
            choice = static_cast<int16_t>(item - 1);
            if (dialogitemno == choice) {
                f.texts[static_cast<size_t>(choice - 1)] = savedSettings[choice - 1] + 1;
                dialogitemno = 0;
            }
        }
        drawfields(f);
    }
    SaveSettings(f.texts);
}

// At the terminal: each prompt in turn, its text offered as the line to edit.
static void fieldsterminal(fielditems &f) {
    if (!f.title.empty()) consoleprint("%s\n", f.title.c_str());
    for (size_t i = 0; i < f.prompts.size(); i++) {
        gl_preload(f.texts[i].c_str());
        char *line = gl_getline((f.prompts[i] + ": ").c_str());
        if (!line) break;  // the end of input keeps the texts as they are
        f.texts[i] = line;
    }
}

const char *GetStringsWindow(const char *title, StringArray *prompts, StringArray *initials, int16_t start,
                             const int16_t *widths, StringArray **result, int16_t layout) {
    fielditems f;
    f.title = title ? title : "";
    if (prompts->rows > MAXROWS) return "GetStringsWindow: > 15 text fields.";
    auto nopt = static_cast<int16_t>(prompts->rows);  // text fields
    for (uint32_t i = 1; i <= prompts->rows; i++) {
        f.prompts.push_back(cell(prompts, i));
        f.initials.push_back(cell(initials, i));
        if (f.prompts.back().size() > MAXPROMPT) return "GetStringsWindow: > 60 characters in a prompt.";
        if (f.initials.back().size() > MAXINITIAL) return "GetStringsWindow: > 40 characters in an initial.";
    }
    if (f.title.size() > MAXLINE) return "GetStringsWindow: > 80 characters in title.";
    f.texts = f.initials;
    // the start field is one of the fields
    choice = static_cast<int16_t>(std::clamp<int>(start, 1, std::max<int>(nopt, 1)));
    dialogitemno = 0;
    if (nopt > 0) {
        if (panelavailable())
            fieldspanel(f, widths, layout);
        else
            fieldsterminal(f);
    }
    ownedarray out(StringArrayAlloc(static_cast<uint32_t>(nopt), 1));
    if (!out) return "GETSTRINGS: failure to copy initials to result.";
    for (int i = 0; i < nopt; i++) {
        std::string kept;
        for (char ch : f.texts[static_cast<size_t>(i)].substr(0, MAXTEXT))
            if (ch >= 32 && ch <= 126) kept += ch;
        if (!StringArrayStrPut(out.get(), static_cast<uint32_t>(i) + 1, 1, kept.c_str()))
            return "GETSTRINGS: failure to store string in result.";
    }
    *result = out.release();
    return nullptr;
}

int16_t GetStrings(int16_t title, int16_t prompts, int16_t initials, int16_t start, int16_t widths, int16_t colours,
                   int16_t layout) {
    const char *failed = "GetStrings() failed.";
    std::string t;
    if (title) {
        if (!StringScalarCheck(title)) error("%s", failed);
        t = static_cast<const char *>(symtab[title].val.ptr);
    }
    if (!prompts) error("%s", failed);
    int16_t ptmp;
    StringArray *p = GetStringMatrix(prompts, &ptmp);
    if (p->cols != 1) error("%s", failed);
    uint32_t n = p->rows;
    int16_t first = 1;
    if (start) {
        if (!isscalar(start)) error("%s", failed);
        double v = getscalar(start);
        first = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
    // the initial texts, one per prompt (missing ones empty)
    ownedarray init(StringArrayAlloc(n, 1));
    if (!init) error("%s", failed);
    int16_t itmp = 0;
    if (initials) {
        StringArray *i = GetStringMatrix(initials, &itmp);
        if (i->cols != 1) error("%s", failed);
        for (uint32_t k = 1; k <= n && k <= i->rows; k++)
            if (!StringArrayStrPut(init.get(), k, 1, cell(i, k).c_str())) error("%s", failed);
    }
    std::vector<int16_t> w(n, 10);
    if (widths) {
        if (isscalar(widths)) {
            std::fill(w.begin(), w.end(), static_cast<int16_t>(std::clamp(getscalar(widths), 1.0, 255.0)));
        } else if (symtab[widths].type == MATRIX && mvalue(widths)->cols == 1) {
            const harray *m = mvalue(widths);
            for (uint32_t k = 1; k <= n && k <= static_cast<uint32_t>(m->rows); k++)
                w[k - 1] = static_cast<int16_t>(std::clamp(hslots(m)[k], 1.0, 255.0));
        } else {
            error("%s", failed);
        }
    }
    for (uint32_t k = 1; k <= n; k++) w[k - 1] = static_cast<int16_t>(std::max<size_t>(w[k - 1], cell(init.get(), k).size()));
    if (!colourshape(colours)) error("%s", failed);
    int16_t lay = 1;
    if (layout) {
        if (!isscalar(layout)) error("%s", failed);
        lay = static_cast<int16_t>(std::clamp(getscalar(layout), -32768.0, 32767.0));
    }
    StringArray *result = nullptr;
    if (const char *message = GetStringsWindow(title ? t.c_str() : nullptr, p, init.get(), first, w.data(), &result, lay))
        error("%s", message);
    ownedarray owned(result);
    if (echoon()) {
        ourprint("\nGetStrings:\n");
        for (uint32_t k = 1; k <= n; k++) ourprint("   %s = %s\n", cell(p, k).c_str(), cell(result, k).c_str());
        ourprint("\n");
    }
    freet(ptmp);
    freet(itmp);
    return putans(0, 0, owned.release(), STRINGMATRIX, 0);
}

}  // namespace tavo
