// Printing definitions: the tree of a FUNCTION or INITIAL written back as the
// statement that defines it, with parentheses only where precedence needs
// them. Constants are shown in the workspace number format for TYPE and EDIT,
// and at full round-trip precision for SAVE.
#include "lang/fctprint.h"

#include <cstdio>
#include <cstring>

#include "core/derivnames.h"
#include "core/format.h"
#include "core/nodes.h"
#include "core/output.h"
#include "core/symtab.h"
#include "lang/parser.h"

namespace tavo {

namespace {

// Word operators carry their own blanks so that they do not run into the names beside them, while
// symbols are set tight: A*B but A AND B. A code not listed gives an empty string.
const char *opstring(int16_t op) {
    switch (op) {
        case 3: return "^";
        case 4: return "*";
        case 5: return "/";
        case 6: return "+";
        case 7: return "-";
        case 8: return "=";
        case 9: return "<";
        case 10: return "<=";
        case 11: return ">=";
        case 12: return ">";
        case 14: return " AND ";
        case 15: return " OR ";
        case 16: return "NOT ";
        case 19: return " IF ";
        case 20: return " THEN ";
        case 21: return " ELSE ";
        case 23: return " _ ";
        case 24: return " ROW ";
        case 25: return " COL ";
        case 32: return " DIFF ";
        default: return "";
    }
}

// One conversion: the formals of the definition and the precision wanted.
struct printer {
    int16_t arglist;  // first formal node
    bool exact;       // constants at round-trip precision
    std::string out;

    void namer(int16_t operand);
    void treesymtext(int16_t operand);
    bool needp(int16_t op, int16_t operand) const;
};

// The sign and size of an operand tell its kind: negative is a negated index into trinodes, above
// FORMALBASE a formal, other positive values a symtab index. Only subtrees and negative constants
// can need parentheses.
bool printer::needp(int16_t op, int16_t operand) const {
    if (operand < 0) {
        int16_t o = trinodes[-operand].op;
        if (o == TCALL) return false;
        switch (op) {
            // The same test serves both sides, so A*(B*C) comes out as A*B*C, while a quotient
            // under * keeps its parentheses, as in (A/B)*C.
            case 4: return !(o == 4 || o == 3);
            case 5: return o != 3;
            case 6: return !(o == 3 || o == 4 || o == 5 || o == 6);
            // Sums and differences below a minus are enclosed on either side: A-(B+C) would change
            // its value without parentheses, and (A-B)-C keeps them too.
            case 7:
            case 18: return !(o == 3 || o == 4 || o == 5);
            default: return true;
        }
    }
    if (operand > FORMALBASE) return false;
    // A negative constant prints with its sign, so as the base of a power it is enclosed: (-2)^2
    // rather than -2^2.
    return op == 3 && operand > 0 && symtab[operand].type == CONSTANT && symtab[operand].val.rval < 0;
}

// Works in mutual recursion with treesymtext: negative operands go there and the others come back
// here, so each call either prints a name or descends into the tree.
void printer::namer(int16_t operand) {
    if (operand < 0) {
        treesymtext(operand);
        return;
    }
    int16_t s = operand;
    if (operand > FORMALBASE) {
        int k = operand - FORMALBASE;
        int16_t f = arglist;
        // Formals are chained through left and hold their symbol in right. For FORMALBASE+3, k is
        // 3 and two links are followed; reaching a value that is not negative means the list is
        // shorter than k.
        for (int j = 1; j < k && f < 0; ++j) f = trinodes[-f].left;
        if (f >= 0) error("incorrect function formal argument structure found");
        s = trinodes[-f].right;
        if (s <= 0) {
            treesymtext(s);
            return;
        }
    }
    const symentry &e = symtab[s];
    if (e.type == CONSTANT) {
        if (exact) {
            char b[40];
            // Seventeen significant digits are enough to read any double back unchanged; 0.1
            // becomes 0.10000000000000001.
            std::snprintf(b, sizeof b, "%.17g", e.val.rval);
            out += b;
        } else {
            out += fancy(e.val.rval, hfmtn, kfmtn, afmtn, bfmtn, rfmtn, efmtn);
        }
    } else if (e.name[0] == '.') {
        out += fixname(s);
    } else if (e.name[0] == ' ' && e.name[1] == 0) {
        // A symbol whose name is a single blank has nothing to show, so its table index stands in,
        // as in SYM412.
        char b[16];
        std::snprintf(b, sizeof b, "SYM%hd", s);
        out += b;
    } else {
        out += e.name;
    }
}

void printer::treesymtext(int16_t operand) {
    if (operand >= 0) {
        namer(operand);
        return;
    }
    const trinode &n = trinodes[-operand];
    switch (n.op) {
        case 16:
            out += "NOT ";
            if (n.left < 0) out += "(";
            treesymtext(n.left);
            if (n.left < 0) out += ")";
            return;
        case 18: {
            out += "-";
            bool p = needp(18, n.left);
            if (p) out += "(";
            treesymtext(n.left);
            if (p) out += ")";
            return;
        }
        case 19: {
            out += " IF ";
            treesymtext(n.left);
            // The IF node has room for the condition and one link, so right must be a node, whose
            // left is the THEN part and right the ELSE part.
            const trinode &t = trinodes[-n.right];
            out += " THEN ";
            treesymtext(t.left);
            out += " ELSE ";
            treesymtext(t.right);
            return;
        }
        case 36: {
            namer(n.right);
            out += "(";
            bool first = true;
            // Arguments are chained like the formals, next in left and value in right. Commas
            // separate them, so no parentheses are needed around an argument; an empty chain
            // prints as ().
            for (int16_t a = n.left; a < 0; a = trinodes[-a].left) {
                if (!first) out += ",";
                first = false;
                treesymtext(trinodes[-a].right);
            }
            out += ")";
            return;
        }
        case 17:
            treesymtext(n.left);
            return;
        default: {
            bool pl = needp(n.op, n.left), pr = needp(n.op, n.right);
            if (pl) out += "(";
            treesymtext(n.left);
            if (pl) out += ")";
            out += opstring(n.op);
            if (pr) out += "(";
            treesymtext(n.right);
            if (pr) out += ")";
        }
    }
}

// The symbol's link holds the negated index of the head node, whose left starts the formals and
// whose right is the body. Giving the formals to the printer lets namer turn formal numbers in the
// body back into names: a product of formal 1 and a difference prints as X*(Y-1).
std::string definition(int16_t s, bool exact) {
    int16_t head = int16_t(-symtab[s].link);
    printer p{trinodes[head].left, exact, std::string()};
    p.out = symtab[s].type == INITIAL ? "INITIAL " : "FUNCTION ";
    p.namer(s);
    p.out += "(";
    bool first = true;
    for (int16_t f = trinodes[head].left; f < 0; f = trinodes[-f].left) {
        if (!first) p.out += ",";
        first = false;
        int16_t sym = trinodes[-f].right;
        if (sym > 0) p.namer(sym);
        else p.treesymtext(sym);
    }
    p.out += ") = ";
    p.treesymtext(trinodes[head].right);
    return p.out;
}

}  // namespace

int fcttype(int16_t s, char *buf, int16_t size) {
    std::string t = definition(s, false);
    if (int64_t(t.size()) + 1 <= size) {
        std::memcpy(buf, t.c_str(), t.size() + 1);
        return 0;
    }
    static const char marker[] = "[TOO BIG!]";
    // The marker counts 11 bytes with its NUL, so a size of 80 keeps 69 characters of the text and
    // the result still ends within the buffer.
    int64_t keep = size - int64_t(sizeof marker);
    if (keep < 0) keep = 0;
    std::memcpy(buf, t.data(), size_t(keep));
    std::memcpy(buf + keep, marker, sizeof marker);
    return 0;
}

// The flag reaches only the constants in namer; the rest of the text is built just as for fcttype.
std::string fcttext(int16_t s) { return definition(s, true); }

}  // namespace tavo
