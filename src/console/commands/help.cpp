// Help browser: reads the index of TAVO.HLP, shows topics page by page with
// their menus, and follows the user's choices (numbers, names, top, last, quit).
#include "console/commands/help.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/alerts.h"
#include "console/lineedit.h"
#include "console/lineio.h"
#include "core/exitsig.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/tokens.h"
#include "lang/dispatch.h"
#include "lang/instream.h"
#include "lang/parser.h"
#include "lang/tokenizer.h"

namespace tavo {

// A topic's text is shown in pages of this many lines (the terminal's own
// pauses come every screenful within a page).
constexpr long HELPPAGELINES = 32000;
// Menu slots: 1 to 3 are fixed, the topic's own entries start at 4.
constexpr int MENUSLOTS = 100;
// The not-found listing: names after the insertion point until the menu has
// this many slots, then names before it until it has the second number.
constexpr int SIMILARFORWARD = 30;
constexpr int SIMILARALL = 60;
// Widest line of the paragraphs the browser writes itself.
constexpr size_t HELPWIDTH = 74;
// Longest name looked up.
constexpr size_t MAXHELPNAME = 43;

static int ncols = 2;  // columns of the menu; kept from one HELP to the next

namespace {

// The browser's state for one HELP statement; closes the file however the
// browser is left.
struct helpstate {
    FILE *fn = nullptr;
    long totpages = 0;                 // index lines named by line 1
    std::vector<std::string> mnames;   // index names, sorted
    std::vector<long> bloc;            // their topics' offsets
    std::vector<std::string> choices;  // menu labels by slot
    std::vector<std::string> chname;   // menu targets by slot; slot 0: a typed name
    long choicepos = -1;               // offset of the shown topic's menu line
    std::string savestr;               // the name last looked up in vain
    std::vector<long> top;             // visited topics, the current one last
    std::vector<long> ptop;            // page starts of the topic shown
    std::vector<std::string> matrixnote;  // lines that end the shown topic's text
    ~helpstate() {
        if (fn) std::fclose(fn);
    }
    int tcount() const { return int(choices.size()); }
};

// Keeps the log closed while the browser runs (an exit meanwhile still
// closes it properly, see orderlyshutdown).
struct logpause {
    logpause() {
        suspendedlog = logfile;
        logfile = nullptr;
    }
    ~logpause() {
        if (suspendedlog) logfile = suspendedlog;
        suspendedlog = nullptr;
    }
};

// The prompt of the line reader while a choice is asked.
struct promptswap {
    const char *saved;
    explicit promptswap(const char *p) : saved(prompt) { prompt = p; }
    ~promptswap() { prompt = saved; }
};

}  // namespace

// One line of the file without its line end: the line feed and the character
// before it (the carriage return) are dropped. False at end of file.
static bool readhelpline(FILE *f, std::string &line) {
    line.clear();
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        if (c == '\n') {
            if (!line.empty()) line.pop_back();
            return true;
        }
        line.push_back(char(c));
    }
    return !line.empty();
}

// The words of text: its runs of characters between white space.
static std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> w;
    for (size_t k = 0; k < text.size();) {
        while (k < text.size() && std::isspace(static_cast<unsigned char>(text[k]))) ++k;
        const size_t b = k;
        while (k < text.size() && !std::isspace(static_cast<unsigned char>(text[k]))) ++k;
        if (k > b) w.emplace_back(text.substr(b, k - b));
    }
    return w;
}

// The index name a typed name is looked up as: at most 43 characters, lower
// case, and a phrase's words joined by underscores ("Logistic regression" is
// logistic_regression).
static std::string helpkey(std::string_view name) {
    std::string key;
    for (const std::string &w : words(name)) key += (key.empty() ? "" : "_") + w;
    for (char &c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    return key.substr(0, MAXHELPNAME);
}

// Reads the index: line 1 gives the number of index lines (itself included);
// each is a name, a colon and an offset, line 1 itself a name with offset 0.
// A line that begins with "#" ends the index early.
static void makemnametab(helpstate &h) {
    std::string line;
    std::rewind(h.fn);
    if (readhelpline(h.fn, line)) h.totpages = std::atol(line.c_str());
    std::rewind(h.fn);
    for (long i = 0; i < h.totpages && readhelpline(h.fn, line); ++i) {
        if (!line.empty() && line[0] == '#') break;
        size_t colon = line.rfind(':');
        if (colon == std::string::npos) {
            h.mnames.push_back(line);
            h.bloc.push_back(0);
        } else {
            h.mnames.push_back(line.substr(0, colon));
            h.bloc.push_back(std::atol(line.c_str() + colon + 1));
        }
    }
}

// The offset of a topic by name (case does not matter); not found: minus the
// place where it would stand in the index, and the name is kept in savestr.
static long getpageloc(helpstate &h, const std::string &name) {
    std::string key = helpkey(name);
    auto it = std::lower_bound(h.mnames.begin(), h.mnames.end(), key);
    long at = long(it - h.mnames.begin());
    if (it != h.mnames.end() && *it == key) return h.bloc[size_t(at)];
    h.savestr = key;
    return -at;
}

static void addchoice(helpstate &h, const std::string &label, const std::string &target) {
    if (h.tcount() >= MENUSLOTS) return;  // a longer menu is cut
    h.choices.push_back(label);
    h.chname.push_back(target);
}

static void resetmenu(helpstate &h) {
    h.choices.assign({"", "top level", "last topic", "quit"});
    h.chname.assign({"", "top", "last", "quit"});
}

// The text in lines of at most `limit` characters, broken at blanks (a word
// longer than a line is cut).
static std::vector<std::string> fitted(const std::string &text, size_t limit) {
    std::vector<std::string> lines;
    std::string line;
    for (std::string word : words(text)) {
        if (!line.empty() && line.size() + 1 + word.size() > limit) {
            lines.push_back(line);
            line.clear();
        }
        while (word.size() > limit) {
            if (!line.empty()) lines.push_back(line);
            lines.push_back(word.substr(0, limit));
            word.erase(0, limit);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    lines.push_back(line);
    return lines;
}

// The menu: "%d: %s" per slot, ncols to a line, columns 71 / ncols wide.
// Where a row would pass the terminal's width the menu takes fewer columns
// (the "survival analysis" menu, with its long labels in six columns, made
// one line of 190 characters); on a terminal too narrow even for one
// column a line is broken before the entry that does not fit, and an entry
// wider than the terminal alone at its blanks. The blanks that align the columns go to the
// terminal only.
static void showchoices(helpstate &h) {
    const size_t limit = size_t(std::max(UIScreenWidth() - 1, 16));
    auto pad = [&](int i, int width) {
        int blanks = width - int(h.choices[size_t(i)].size()) - (i >= 10 ? 1 : 0);
        return size_t(blanks > 1 ? blanks : 1);
    };
    // fewer columns while a row of them would pass the width
    auto toowide = [&](int c) {
        size_t pos = 0;
        for (int i = 1; i < h.tcount(); ++i) {
            pos += std::to_string(i).size() + 2 + h.choices[size_t(i)].size();
            if (pos > limit) return true;
            pos = i % c == 0 ? 0 : pos + pad(i, 71 / c);
        }
        return false;
    };
    int cols = ncols > 0 ? ncols : 1;
    while (cols > 1 && toowide(cols)) --cols;
    int width = 71 / cols;
    ourprint("\n");
    size_t pos = 0;  // characters on the line so far
    for (int i = 1; i < h.tcount(); ++i) {
        const std::string &label = h.choices[size_t(i)];
        std::string entry = std::to_string(i) + ": " + label;
        if (pos > 0 && pos + entry.size() > limit) {
            ourprint("\n");
            pos = 0;
        }
        std::vector<std::string> pieces = fitted(entry, limit - pos);
        for (size_t k = 0; k + 1 < pieces.size(); ++k) ourprint("%s\n", pieces[k].c_str());
        entry = pieces.back();
        if (pieces.size() > 1) pos = 0;
        if (i % cols == 0) {
            ourprint("%s\n", entry.c_str());
            pos = 0;
            continue;
        }
        ourprint("%s", entry.c_str());
        pos += entry.size();
        size_t blanks = pad(i, width);
        if (pos + blanks >= limit && i + 1 < h.tcount()) {
            ourprint("\n");
            pos = 0;
        } else {
            blanks = std::min(blanks, limit - pos);
            consoleprint("%s", std::string(blanks, ' ').c_str());
            pos += blanks;
        }
    }
    ourprint("\n");
}

// A text line: tabs as 8 blanks.
static void printaline(const std::string &line) {
    std::string out;
    for (char c : line) {
        if (c == '\t') out += "        ";
        else out.push_back(c);
    }
    consoleprint("%s", out.c_str());
    ourprint("\n");
}

// "A", "A and B", "A, B and C".
static std::string namelist(const std::vector<std::string> &names) {
    std::string r;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) r += i + 1 == names.size() ? " and " : ", ";
        r += names[i];
    }
    return r;
}

// The text in lines of at most HELPWIDTH characters, broken at blanks.
static std::vector<std::string> wrapped(const std::string &text) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string &word : words(text)) {
        if (!line.empty() && line.size() + 1 + word.size() > HELPWIDTH) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The paragraph that ends the topic of scalar built-ins, made from what the
// registry knows, so that it holds for every built-in: how to apply one to
// every element of a matrix (ON), and what a matrix as its argument means.
// Built-ins of one required argument go through ON; those of a number
// argument are listed by the meaning of a matrix. Empty when the topic names
// none.
static std::vector<std::string> matrixnote(const std::vector<std::string> &topicnames) {
    std::vector<std::string> on, rows, number, none;
    for (const std::string &n : topicnames) {
        std::string name = n;
        for (char &c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        int16_t s = symtabfind(name.c_str());
        if (s <= 0 || symtab[s].type > -1 || symtab[s].type < -399) continue;
        const signed char *d = symtab[s].val.argd;
        int first = d[0] > 0 ? (d[1] < 0 ? -d[1] : d[1]) : 0;
        if (d[0] != -100 && first != KSCALAR && first != KSCALARORMATRIX) continue;
        int required = 0;
        for (int k = 1; k <= d[0] && k <= 7; ++k)
            if (d[k] > 0) ++required;
        if (required == 1) on.push_back(name);
        switch (matrixargument(symtab[s].type)) {
            case matrixmeaning::complexrows: rows.push_back(name); break;
            case matrixmeaning::complexnumber: number.push_back(name); break;
            case matrixmeaning::none: none.push_back(name); break;
        }
    }
    if (on.empty() && rows.empty() && number.empty() && none.empty()) return {};
    std::string text = "With a matrix:";
    if (!on.empty()) {
        text += " " + on[0] + " ON M applies " + on[0] + " to every element of a column M (one value per row)";
        if (on.size() > 1) text += ", and so for " + namelist({on.begin() + 1, on.end()});
        text += ".";
    }
    if (!rows.empty()) {
        text += " " + namelist(rows) + " of an n by 2 matrix M " + (rows.size() > 1 ? "take" : "takes") +
                " its rows as n complex numbers (real part, imaginary part) and " +
                (rows.size() > 1 ? "give" : "gives") + " the n by 2 matrix of the values.";
    }
    if (!number.empty()) {
        text += " " + namelist(number) + " of a two-element matrix M " + (number.size() > 1 ? "take" : "takes") +
                " M as one complex number (real part, imaginary part).";
    }
    if (!none.empty()) text += " " + namelist(none) + (none.size() > 1 ? " take" : " takes") + " no matrix argument.";
    return wrapped(text);
}

// Reads a key of the page prompt; Home, Page Up and End come as their codes.
static int pagekey() {
    int k = Readkey(1);
    return k == KEYHOME || k == KEYPGUP || k == KEYEND ? k : 0;
}

// Shows page `page` of the topic and moves between its pages until the last
// one, after which the menu is shown.
static void movewithin(helpstate &h, size_t page) {
    std::string line;
    for (;;) {
        int rows = UIScreenHeight();
        int perscreen = rows > 1 ? rows - 1 : 1;
        long start = h.ptop[page];
        bool last = page + 1 == h.ptop.size();
        if (start != h.choicepos) {
            std::fseek(h.fn, start, SEEK_SET);
            long end = last ? -1 : h.ptop[page + 1];
            int printed = 0;
            for (;;) {
                if (end >= 0 && std::ftell(h.fn) >= end) break;
                if (!readhelpline(h.fn, line)) break;  // the file ends inside the topic
                if (!line.empty() && line[0] == '{') break;
                printaline(line);
                if (++printed % perscreen == 0) {
                    keysaside typedbefore;
                    ourprint("--More--");
                    ourpause(0);
                    ourprint("\r             \r");
                }
            }
        }
        if (last) {
            if (!h.matrixnote.empty()) {
                ourprint("\n");
                for (const std::string &l : h.matrixnote) printaline(l);
            }
            if (h.choicepos >= 0) showchoices(h);
            return;
        }
        size_t following = h.ptop.size() - 1 - page;
        keysaside typedbefore;
        if (page == 0) ourprint(" Press PGDN=next page or END=end topic: ");
        else if (page == 1 && following >= 2) ourprint(" PGDN=down 1 page; HOME=restart topic;END=end topic: ");
        else if (page == 1) ourprint(" END=end topic; HOME=restart topic: ");
        else if (following >= 2) ourprint(" END=end topic; HOME=restart topic; PGUP=up 1 page; PGDN=down 1 page:");
        else ourprint(" END=end topic; HOME=restart topic; PGUP=up 1 page: ");
        for (;;) {
            int k = pagekey();
            if ((k == KEYHOME || k == KEYPGUP) && page == 0) continue;
            ourprint("\n");
            if (k == KEYHOME) page = 0;
            else if (k == KEYPGUP) --page;
            else if (k == KEYEND) page = h.ptop.size() - 1;
            else ++page;
            break;
        }
    }
}

// An index name as the menu of a name not found shows it: a phrase's
// underscores as blanks ("kaplan-meier and life-table curves").
static std::string phrase(std::string name) {
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// The words of an index name or a typed key: its runs of letters and digits
// ("chi-square_tests" is chi, square and tests). Words of one or two
// characters say too little to match on.
static std::vector<std::string> keywords(const std::string &key) {
    std::vector<std::string> w;
    std::string cur;
    for (char c : key + " ") {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            cur.push_back(c);
        } else {
            if (cur.size() >= 3 && cur != "and" && cur != "the" && cur != "with") w.push_back(cur);
            cur.clear();
        }
    }
    return w;
}

// Whether two words are the same but for an ending ("dendrogram" and
// "dendrograms"): equal, or the shorter one, of 4 characters at least,
// begins the longer.
static bool sameword(const std::string &a, const std::string &b) {
    const std::string &s = a.size() < b.size() ? a : b;
    const std::string &l = a.size() < b.size() ? b : a;
    return s == l || (s.size() >= 4 && l.compare(0, s.size(), s) == 0);
}

// The rest of the list offered for a name not found (h.savestr, which would
// stand at index place `at`): each topic once whose index names (menu labels
// among them) share a word with it, after the names that begin like it;
// when none does, the names on either side of its place, so that the list
// is never empty ("3d surfaces" once offered nothing).
static void offersharingaword(helpstate &h, size_t at) {
    std::vector<long> shown;
    for (int i = 4; i < h.tcount(); ++i) {
        size_t k = size_t(std::lower_bound(h.mnames.begin(), h.mnames.end(), h.chname[size_t(i)]) - h.mnames.begin());
        if (k < h.bloc.size()) shown.push_back(h.bloc[k]);
    }
    auto offer = [&](size_t k) {
        if (h.bloc[k] <= 0 || std::find(shown.begin(), shown.end(), h.bloc[k]) != shown.end()) return;
        shown.push_back(h.bloc[k]);
        addchoice(h, phrase(h.mnames[k]), h.mnames[k]);
    };
    const std::vector<std::string> typed = keywords(h.savestr);
    for (size_t k = 0; k < h.mnames.size() && h.tcount() < SIMILARALL; ++k) {
        bool shares = false;
        for (const std::string &w : keywords(h.mnames[k]))
            for (const std::string &t : typed) shares = shares || sameword(w, t);
        if (shares) offer(k);
    }
    if (h.tcount() > 4) return;
    size_t from = at > 3 ? at - 3 : 0;
    for (size_t k = from; k < h.mnames.size() && k < at + 3; ++k) offer(k);
}

// Shows the topic at offset; a negative offset lists the index names that
// begin like the name not found.
static void showtopic(helpstate &h, long offset) {
    resetmenu(h);
    h.ptop.clear();
    h.choicepos = -1;
    h.matrixnote.clear();
    if (offset < 0) {
        size_t at = size_t(-offset);
        size_t n = h.savestr.size() == 1 ? 1 : 2;
        auto similar = [&](const std::string &name) { return name.compare(0, n, h.savestr, 0, n) == 0; };
        for (size_t i = at; i < h.mnames.size() && h.tcount() < SIMILARFORWARD && similar(h.mnames[i]); ++i)
            addchoice(h, phrase(h.mnames[i]), h.mnames[i]);
        for (size_t i = at; i-- > 0 && h.tcount() < SIMILARALL && similar(h.mnames[i]);)
            addchoice(h, phrase(h.mnames[i]), h.mnames[i]);
        offersharingaword(h, at);
        ourprint("Choice <%s> not found in helpfile. ", h.savestr.c_str());
        ourprint("Review the following options:\n");
        ncols = 3;
        showchoices(h);
        return;
    }
    std::string line;
    std::fseek(h.fn, offset, SEEK_SET);
    long start = offset;
    std::vector<std::string> names;  // the topic's index names
    for (;;) {
        start = std::ftell(h.fn);
        if (!readhelpline(h.fn, line) || line.empty() || line[0] != '#') break;
        for (std::string &w : words(std::string_view(line).substr(1))) names.push_back(std::move(w));
    }
    h.matrixnote = matrixnote(names);
    h.ptop.push_back(start);
    std::fseek(h.fn, start, SEEK_SET);
    long lines = 0;
    for (;;) {
        long here = std::ftell(h.fn);
        if (!readhelpline(h.fn, line)) break;
        if (!line.empty() && line[0] == '{') {
            h.choicepos = here;
            ncols = (line.size() > 1 && std::isdigit(static_cast<unsigned char>(line[1]))) ? line[1] - '0' : 1;
            break;
        }
        if (++lines % HELPPAGELINES == 0) h.ptop.push_back(std::ftell(h.fn));
    }
    if (h.choicepos >= 0) {
        while (readhelpline(h.fn, line) && !(!line.empty() && line[0] == '}')) {
            size_t hash = line.find('#');
            if (hash != std::string::npos) addchoice(h, line.substr(0, hash), line.substr(hash + 1));
        }
        long menurows = (h.tcount() + ncols - 1) / (ncols > 0 ? ncols : 1);
        if (menurows + 1 + lines % HELPPAGELINES > HELPPAGELINES && h.ptop.back() != h.choicepos)
            h.ptop.push_back(h.choicepos);
    }
    movewithin(h, 0);
}

// Asks for a choice; the whole line typed.
static std::string askchoice() {
    promptswap p("Enter choice: ");
    std::string answer;
    char buf[256];
    do {
        ourgetline(buf, int(sizeof buf));
        answer += buf;
    } while (ourlinepending());
    return answer;
}

// Whether an answer picks a menu entry by number: digits, blanks around
// them allowed. Any other answer is a name or a label ("3D surfaces" once
// picked entry 3, quit).
static bool isnumber(const std::string &answer) {
    size_t b = answer.find_first_not_of(' ');
    if (b == std::string::npos || !std::isdigit(static_cast<unsigned char>(answer[b]))) return false;
    size_t e = answer.find_first_not_of("0123456789", b);
    return e == std::string::npos || answer.find_first_not_of(' ', e) == std::string::npos;
}

// Whether a line answers "Enter choice: ": an empty line, the number of an
// entry of the menu shown, or a name of the index (or last, or quit). At the
// terminal also any number (one out of range asks again) and any word that
// could be a name (one not in the index lists the names like it): a person
// may mistype them. Any other line (a statement) is no choice; at the
// terminal it was once taken for a name, and lost
// (Terminal.StatementsPastedAtHelpsChoiceRun).
static bool ischoice(const helpstate &h, const std::string &line) {
    if (line.empty()) return true;
    bool terminal = !batchmode;
    if (isnumber(line)) {
        if (terminal) return true;
        long k = std::atol(line.c_str());
        return k >= 1 && k < h.tcount();
    }
    if (line == "quit" || line == "last" ||
        std::binary_search(h.mnames.begin(), h.mnames.end(), helpkey(line)))
        return true;
    for (int i = 1; i < h.tcount(); ++i)
        if (helpkey(h.choices[size_t(i)]) == helpkey(line)) return true;
    auto namechar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '\'';
    };
    return terminal && std::all_of(line.begin(), line.end(), namechar);
}

// A line that is no choice is meant for a later prompt: it is refused and
// stays there, and the help is left, as at the end of input. In a batch run
// the line is looked at before it is taken; false when it is no choice or
// input has ended.
static bool choicecomes(const helpstate &h) {
    if (!batchmode || ourlinepending()) return true;
    std::string line;
    if (!gl_peekline(line)) return false;
    if (ischoice(h, line)) return true;
    ourprint("Enter choice: \nthe line %s is no choice; leaving the help\n", line.c_str());
    return false;
}

void inithelp(const char *name) {
    std::string path = std::string(tavopath ? tavopath : "") + "TAVO.HLP";
    helpstate h;
    h.fn = std::fopen(path.c_str(), "rb");
    if (!h.fn) error("cannot open help file");
    logpause quiet;
    makemnametab(h);
    h.top.push_back(getpageloc(h, name ? name : "top"));
    for (;;) {
        if (h.top.back() == 0) return;
        showtopic(h, h.top.back());
        std::string target;
        for (;;) {
            if (!choicecomes(h)) return;
            std::string answer = askchoice();
            int width = UIScreenWidth();
            ourprint("%s\n", std::string(size_t(width > 1 ? width - 1 : 1), '=').c_str());
            if (!ischoice(h, answer)) {
                // at the terminal: the line runs at the prompt after the help
                ourprint("the line %s is no choice; leaving the help\n", answer.c_str());
                gl_giveback(answer);
                return;
            }
            if (answer.empty()) return;
            if (!isnumber(answer)) {
                // a label of the menu shown leads where its line does
                target = answer;
                for (int i = 1; i < h.tcount(); ++i)
                    if (helpkey(h.choices[size_t(i)]) == helpkey(answer)) {
                        target = h.chname[size_t(i)];
                        break;
                    }
                h.chname[0] = target;
                break;
            }
            long k = std::atol(answer.c_str());
            if (k >= 1 && k < h.tcount()) {
                target = h.chname[size_t(k)];
                break;
            }
            ourprint(" Present choice not available, Try again..\n");
        }
        if (target == "quit") return;
        if (target == "last") {
            h.top.pop_back();
            if (h.top.empty()) return;
            continue;
        }
        long loc = getpageloc(h, target);
        if (h.top.back() >= 0) h.top.push_back(loc);
        else h.top.back() = loc;
    }
}

// The text of a topic, whole, through the router: while PRINT writes a
// listing or STRVAL captures, the help of a built-in goes there line by line
// and no menu is offered (the text went to the terminal as one run-on line,
// its line ends alone to the listing, and STRVAL waited for a menu choice
// inside the expression).
static void routetopic(const char *name) {
    std::string path = std::string(tavopath ? tavopath : "") + "TAVO.HLP";
    helpstate h;
    h.fn = std::fopen(path.c_str(), "rb");
    if (!h.fn) error("cannot open help file");
    makemnametab(h);
    long offset = getpageloc(h, name);
    if (offset <= 0) {
        ourprint("Choice <%s> not found in helpfile.\n", h.savestr.c_str());
        return;
    }
    std::string line;
    std::fseek(h.fn, offset, SEEK_SET);
    std::vector<std::string> names;  // the topic's index names
    for (;;) {
        long start = std::ftell(h.fn);
        if (!readhelpline(h.fn, line)) return;
        if (line.empty() || line[0] != '#') {
            std::fseek(h.fn, start, SEEK_SET);
            break;
        }
        for (std::string &w : words(std::string_view(line).substr(1))) names.push_back(std::move(w));
    }
    auto put = [](const std::string &l) {
        std::string out;
        for (char c : l) {
            if (c == '\t') out += "        ";
            else out.push_back(c);
        }
        ourprint("%s\n", out.c_str());
    };
    while (readhelpline(h.fn, line) && !(!line.empty() && line[0] == '{')) put(line);
    std::vector<std::string> note = matrixnote(names);
    if (!note.empty()) {
        ourprint("\n");
        for (const std::string &l : note) put(l);
    }
}

void helpop(int16_t symbol) {
    if (symbol) {
        if (outfilename || (strtypesw && strvalbuf)) routetopic(symname(symbol));
        else inithelp(symname(symbol));
        return;
    }
    int16_t code, idx;
    gettoken(&code, &idx);
    std::string subject;
    if (code == TSTRING) {
        subject = static_cast<const char *>(symtab[idx].val.ptr);
        freet(idx);
        gettoken(&code, &idx);
    } else if (code == TNAME || code == TNUMBER) {
        subject = symname(idx);
        if (code == TNUMBER && istemp(idx)) freet(idx);
        gettoken(&code, &idx);
    } else if (code == TEND) {
        subject = "top";
    } else {
        error("use a quoted string for the help subject");
    }
    inithelp(subject.c_str());
}

static constexpr stmtrow rows[] = {
    {PHELP, "HELP", [] { helpop(0); }},  // and "?"
};

const std::span<const stmtrow> consolestatements = rows;

}  // namespace tavo
