// Tokenizer: single- and two-character operators, comments, numbers read with
// correct rounding, names in upper-case or case-mixed mode, string literals.
#include "lang/tokenizer.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "console/lineio.h"
#include "core/mathfns.h"
#include "core/memory.h"
#include "core/numtext.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/instream.h"
#include "lang/parser.h"

namespace tavo {

// -1 marks the slot as empty; gettoken sets it back once the token is taken.
int16_t pbtoknum = -1;  // set by the parser and the subscript reader
int16_t pbtokidx = 0;
int16_t casemixedsw = 0;  // copied from CASESW before each statement
int32_t tokcharpos = 0;   // set for every operator character, read by FOR and IF
char tokchar = 0;

// There is a single slot, so a second push before the next gettoken replaces the first token.
void pushbacktoken(int16_t code, int16_t idx) {
    pbtoknum = code;
    pbtokidx = idx;
}

// The code of a single-character operator, or 0.
static int16_t singlecode(int c) {
    // The three bracket shapes share one code on each side, so later steps cannot tell "(" from
    // "[" by the code. A 0 makes gettoken report an illegal character.
    switch (c) {
        case '+': return 6;
        case '-': return 7;
        case '*': return 4;
        case '/': return 5;
        case '^': return 3;
        case '=': return 8;
        case ',': return 13;
        case '(': case '[': case '{': return 35;
        case ')': case ']': case '}': return 22;
        case ':': return 39;
        case '<': return 9;
        case '>': return 12;
        case '_': return 23;
        case '&': return 46;
        case ';': return 75;
        case '\'': return 49;
        case '#': return 45;
        case '!': return 104;
        case '?': return 103;
        default: return 0;
    }
}

// The code of a two-character operator, or 0.
static int16_t paircode(int a, int b) {
    // Either order of the two characters is accepted, so ">=" and "=>" are both 11.
    if ((a == '>' && b == '=') || (a == '=' && b == '>')) return 11;
    if ((a == '<' && b == '=') || (a == '=' && b == '<')) return 10;
    if (a == '*' && b == '*') return 3;
    if (a == '&' && b == '\'') return 47;
    if (a == '*' && b == '\'') return 43;
    if (a == '/' && b == '\'') return 44;
    if (a == '^' && b == '^') return 50;
    return 0;
}

// Searches the two tables backwards by trying the printable characters in rising order, then looks
// for a keyword operator with the code. The first match wins: code 3 comes out as "**", because
// "*" sorts before "^".
std::string tokenspelling(int16_t code) {
    if (code == TUMINUS) return "-";
    // This operator has three characters and is put together in gettoken, so the tables cannot
    // yield it.
    if (code == TREPQ) return "^^'";
    for (int a = 33; a < 127; ++a) {
        if (singlecode(a) == code && code != TOPEN && code != TCLOSE && code != TEND) return std::string(1, char(a));
        for (int b = 33; b < 127; ++b)
            if (paircode(a, b) == code) return std::string{char(a), char(b)};
    }
    for (int s = 1; s < SYMTABSIZE; ++s)
        if (symtab[s].type == OPERATOR && symtab[s].val.tok == code) return symtab[s].name;
    return "an operator";
}

// Gathers the literal's text first and converts it in one step, so that rounding happens once.
// echar only looks at a character and ggchar takes it, which leaves the character after the number
// for the next token. A status of -1 tells the caller that the exponent has no digits.
double tok2dble(int16_t *status) {
    *status = 0;
    std::string text;
    const char *typed = pcurchar;  // the literal as typed, named in a report
    int c = echar();
    while (std::isdigit(c)) {
        text.push_back(char(ggchar()));
        c = echar();
    }
    if (c == '.') {
        text.push_back(char(ggchar()));
        c = echar();
        while (std::isdigit(c)) {
            text.push_back(char(ggchar()));
            c = echar();
        }
    }
    // A lone point gets here from input such as .E5, which gettoken accepts as a number; the text
    // becomes "0.e5".
    if (text == ".") text = "0.";
    if (c == 'E' || c == 'e') {
        ggchar();
        std::string exp = "e";
        c = echar();
        if (c == '+' || c == '-') {
            exp.push_back(char(ggchar()));
            c = echar();
        }
        // The E is already consumed, so 2E or 2E+ cannot fall back to the number 2 followed by a
        // name.
        if (!std::isdigit(c)) {
            *status = -1;
            return 0.0;
        }
        while (std::isdigit(c)) {
            exp.push_back(char(ggchar()));
            c = echar();
        }
        text += exp;
    }
    bool over = false, under = false;
    double v = decimaltodouble(text.data(), text.size(), &over, &under);
    // the report names the literal, which has no argument ("arg = 0" was shown
    // for X = 1E400)
    if (over || under) {
        // The difference of the two pointers is the length of the literal as typed. The value
        // returned is the one TavoMathErr gives back, not the converted one.
        const std::string name = "number " + std::string(typed, size_t(pcurchar - typed));
        v = over ? TavoMathErr(OVERFLOW_ERR, name.c_str(), nullptr, nullptr, MAXPOSV)
                 : TavoMathErr(UNDERFLOW_ERR, name.c_str(), nullptr, nullptr, 0.0);
    }
    return v;
}

// Reads a name starting at the current character.
static std::string readname() {
    std::string name;
    int c = echar();
    // Digits and points are accepted from the start, but gettoken comes here only on a letter.
    while (std::isalnum(c) || c == '.') {
        name.push_back(char(ggchar()));
        c = echar();
        if (name.size() > size_t(MAXNAMELEN))
            error("name too long: maximum name length is %hd characters", (short)MAXNAMELEN);
    }
    return name;
}

static std::string upper(const std::string &s) {
    std::string u = s;
    for (char &c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// A letter C, A or T followed by an integer and nothing more.
static bool numberedmember(const std::string &u) {
    // Expects upper case: C12 and T1 pass, while C alone and C1.X do not.
    if (u.size() < 2 || !(u[0] == 'C' || u[0] == 'A' || u[0] == 'T')) return false;
    for (size_t i = 1; i < u.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(u[i]))) return false;
    return true;
}

// Without case mixing, names are folded to upper case, so abc and ABC are one symbol. With it, the
// upper-case form is looked up first so that keywords and the built-in kinds of name still match
// however they are typed; other names are entered with their own spelling.
static void namecase(int16_t *code, int16_t *idx) {
    std::string name = readname();
    if (!casemixedsw) {
        int16_t s = symtabenter(upper(name).c_str());
        *idx = s;
        *code = symtab[s].type == OPERATOR ? symtab[s].val.tok : int16_t(TNAME);
        return;
    }
    std::string u = upper(name);
    int16_t s = symtabfind(u.c_str());
    if (s > 0) {
        int16_t t = symtab[s].type;
        if (t == OPERATOR) {
            *code = symtab[s].val.tok;
            *idx = s;
            return;
        }
        // A name that fails this test is entered as typed even though its upper-case form exists,
        // so abc stays apart from a variable ABC.
        bool caseless = t < 0 || t == CONSTANT || ((u == "W" || u == "W3") && t == WINDOW) || u == "W.XAXIS" ||
                        u == "W.YAXIS" || (numberedmember(u) && (t == TITLE || t == CURVE || t == SURFACE)) ||
                        isprotected(s);
        if (caseless) {
            *code = TNAME;
            *idx = s;
            return;
        }
    } else {
        size_t dot = u.find('.');
        // Matches a point, one character and AXIS at the end of the name. Only the part after the
        // point is folded: w1.xaxis becomes w1.XAXIS, and the prefix keeps its case.
        if (dot != std::string::npos && u.size() == dot + 6 && u.compare(dot + 2, 4, "AXIS") == 0)
            for (size_t i = dot + 1; i < name.size(); ++i) name[i] = char(std::toupper(static_cast<unsigned char>(name[i])));
    }
    *code = TNAME;
    *idx = symtabenter(name.c_str());
}

// Reads a string literal after its opening quote.
static int16_t stringliteral() {
    openspan span("the quote \"");
    std::string text;
    int c = ggchar();
    if (c != '"') {
        for (;;) {
            // A line end inside the literal is kept as a newline, so the text can run over several
            // lines.
            if (c == '\r') c = '\n';
            if (c == '"') {
                // A doubled quote within the text stands for one quote: "a""b" gives a"b. The
                // character after a closing quote is only looked at, so it remains for the next
                // token.
                if (echar() == '"') {
                    ggchar();
                } else {
                    break;
                }
            }
            text.push_back(char(c));
            if (text.size() > size_t(MAXLOGICALLINE)) error("string literal too long");
            c = ggchar();
        }
    }
    // The text goes into a temporary symbol of its own, which gettoknoidx frees when the caller
    // wants only the code.
    int16_t s = getsymtabtemp();
    symtab[s].type = TEMPSTRING;
    symtab[s].val.ptr = newcopystr(text.c_str());
    nametemp(s);
    return s;
}

// A pushed-back token goes out first. Otherwise blanks are skipped and the first character picks
// the path: number, name, end, string or operator. The loop runs again only after a comment.
// Operators spelled with symbols leave idx at 0.
void gettoken(int16_t *code, int16_t *idx) {
    for (;;) {
        if (pbtoknum != -1) {
            *code = pbtoknum;
            *idx = pbtokidx;
            pbtoknum = -1;
            return;
        }
        *idx = 0;
        int c = echar();
        while (c == ' ' || c == '\t') {
            ggchar();
            c = echar();
        }
        // A point starts a number only before a digit or an E, as in .5; any other point ends up
        // as an illegal character below.
        if (std::isdigit(c) || (c == '.' && (std::isdigit(static_cast<unsigned char>(pcurchar[1])) ||
                                            pcurchar[1] == 'E' || pcurchar[1] == 'e'))) {
            int16_t status;
            double v = tok2dble(&status);
            if (status == -1) error("illegal exponent in number");
            *code = TNUMBER;
            *idx = storeconst(v);
            return;
        }
        if (std::isalpha(c)) {
            namecase(code, idx);
            return;
        }
        ggchar();
        // ggchar has already moved past the character, hence the 1 taken off to get its offset in
        // cmdline. Numbers, names and pushed-back tokens leave the offset unchanged.
        tokcharpos = int32_t(pcurchar - 1 - cmdline);
        tokchar = char(c);
        if (c == '\r' || c == 26) {
            *code = TEND;
            return;
        }
        if (c == '"') {
            *code = TSTRING;
            *idx = stringliteral();
            return;
        }
        // This test can precede the pairs because every character that opens a pair also has a
        // code of its own.
        int16_t sc = singlecode(c);
        if (!sc) error("illegal character in command: hex: %hx", (unsigned short)c);
        if (c == ';') {
            *code = TEND;
            return;
        }
        int d = echar();
        // Spaces may separate the two characters of an operator, so "> =" reads as ">=". Tabs are
        // not skipped here.
        while (d == ' ') {
            ggchar();
            d = echar();
        }
        if (c == '/' && d == '*') {
            openspan span("the comment /*");
            ggchar();
            int prev = 0;
            for (;;) {
                int e = ggchar();
                if (prev == '*' && e == '/') break;
                prev = e;
            }
            continue;
        }
        // equality is one "=": "==" read as "=" with an operand missing, and
        // T2 = (WB COL 3) == 2 said "only SCALAR or MATRIX types in binary
        // operators"
        if (c == '=' && d == '=') syntaxerr(4, "== is not an operator; equality is = (T = (X = 2) is 1 where X is 2)");
        int16_t pc = paircode(c, d);
        // The second character is consumed only when it completes a pair; in "<-" the minus stays
        // for the next call.
        if (pc) {
            ggchar();
            if (pc == TREP) {
                int e = echar();
                while (e == ' ') {
                    ggchar();
                    e = echar();
                }
                if (e == '\'') {
                    ggchar();
                    pc = TREPQ;
                }
            }
            *code = pc;
            return;
        }
        *code = sc;
        return;
    }
}

// Serves callers that need only the code. A temporary constant or string made for the token would
// otherwise remain allocated with nobody holding its index; names and permanent symbols are left
// alone.
int16_t gettoknoidx() {
    int16_t code, idx;
    gettoken(&code, &idx);
    if (idx > 0 && istemp(idx) && (symtab[idx].type == CONSTANT || symtab[idx].type == TEMPSTRING)) freet(idx);
    return code;
}

}  // namespace tavo
