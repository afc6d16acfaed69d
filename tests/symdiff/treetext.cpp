// Test helpers: prefix text of expression trees, both ways.
#include "treetext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/nodes.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "symdiff/simplify.h"

using namespace tavo;

namespace symdifftest {

namespace {

// The reader looks a row up by name and write() by op, so one table serves both directions.
struct opname {
    int16_t op;
    const char *name;
};
const opname binops[] = {{TPOW, "^"}, {TMUL, "*"}, {TDIV, "/"}, {TPLUS, "+"}, {TMINUS, "-"}, {TEQ, "="},
                         {TLT, "<"},  {TLE, "<="},  {TGE, ">="},  {TGT, ">"},  {TAND, "AND"}, {TOR, "OR"},
                         {TLASSIGN, "_="}};
// "+" is in both tables; the number of operands decides which one is meant.
const opname unops[] = {{TUMINUS, "neg"}, {TNOT, "not"}, {TBODY, "+"}};

// Holds a reference, so the string must outlive the reader. The recursive calls of operand() share
// the position p, which only moves forward.
struct reader {
    const std::string &s;
    size_t p = 0;
    void space() {
        while (p < s.size() && s[p] == ' ') ++p;
    }
    std::string token() {
        space();
        if (p < s.size() && (s[p] == '(' || s[p] == ')')) return std::string(1, s[p++]);
        size_t b = p;
        while (p < s.size() && s[p] != ' ' && s[p] != '(' && s[p] != ')') ++p;
        return s.substr(b, p - b);
    }
    int16_t leaf(const std::string &t) {
        if (t == "_") return 0;
        if (t[0] == '#') return int16_t(FORMALBASE + std::atoi(t.c_str() + 1));
        // A lone "-" is an operator name, hence the size test. "-3" becomes a constant, not a
        // negation node.
        if ((t[0] >= '0' && t[0] <= '9') || (t[0] == '-' && t.size() > 1)) {
            // The switch is 1 only around storeconst, so constants are stored the same way
            // whatever the calling test has set.
            int16_t saved = fctsw;
            fctsw = 1;
            int16_t c = storeconst(std::strtod(t.c_str(), nullptr));
            fctsw = saved;
            return c;
        }
        return symtabenter(t.c_str());
    }
    int16_t operand() {
        std::string t = token();
        if (t != "(") return leaf(t);
        std::string op = token();
        std::vector<int16_t> args;
        // Ends only at the closing parenthesis, so the text must be balanced.
        for (;;) {
            space();
            if (p < s.size() && s[p] == ')') {
                ++p;
                break;
            }
            args.push_back(operand());
        }
        if (op == "if") return mfillnode(TIF, args[0], mfillnode(TTHEN, args[1], args[2]));
        if (args.size() == 1)
            for (const opname &u : unops)
                if (op == u.name) return mfillnode(u.op, args[0], 0);
        if (args.size() == 2)
            for (const opname &b : binops)
                if (op == b.name) return mfillnode(b.op, args[0], args[1]);
        // Whatever matched no operator becomes a call. Linking from the last argument back leaves
        // the first at the head: for (F 1 2 3) the links are made for 3, 2, then 1.
        int16_t link = 0;
        for (size_t k = args.size(); k-- > 0;) link = mfillnode(TARG, link, args[k]);
        return mfillnode(TCALL, link, symtabenter(op.c_str()));
    }
};

void write(int16_t a, std::string &out) {
    if (a == 0) {
        out += "_";
        return;
    }
    // Must come before the symbol test, since formals are positive too and would index symtab.
    if (a > FORMALBASE) {
        out += "#" + std::to_string(a - FORMALBASE);
        return;
    }
    if (a > 0) {
        if (symtab[a].type == CONSTANT) {
            char b[32];
            // This format sets the spelling expected in the tests: 1e200 prints as "1e+200".
            std::snprintf(b, sizeof b, "%.15g", symtab[a].val.rval);
            out += b;
        } else {
            out += symtab[a].name;
        }
        return;
    }
    const trinode n = trinodes[-a];
    out += "(";
    if (n.op == TIF) {
        out += "if ";
        write(n.left, out);
        out += " ";
        // The right side of TIF is the TTHEN node holding both branches; it is skipped over, not
        // printed.
        write(trinodes[-n.right].left, out);
        out += " ";
        write(trinodes[-n.right].right, out);
    } else if (n.op == TCALL) {
        write(n.right, out);
        for (int16_t l = n.left; l < 0; l = trinodes[-l].left) {
            out += " ";
            write(trinodes[-l].right, out);
        }
    } else {
        const char *name = "?";
        // A unary node has 0 on its right, which would otherwise print as "_".
        bool unary = false;
        for (const opname &u : unops)
            if (u.op == n.op) {
                name = u.name;
                unary = true;
            }
        for (const opname &b : binops)
            if (b.op == n.op) name = b.name;
        out += name;
        out += " ";
        write(n.left, out);
        if (!unary) {
            out += " ";
            write(n.right, out);
        }
    }
    out += ")";
}

}  // namespace

int16_t tree(const std::string &t) {
    reader r{t};
    return r.operand();
}

std::string text(int16_t operand) {
    std::string out;
    write(operand, out);
    return out;
}

std::string body(const char *name) {
    int16_t s = symtabfind(name);
    EXPECT_GT(s, 0) << name;
    // EXPECT_GT records a failure but does not return, so this test keeps a bad index away from
    // symtab.
    if (s <= 0 || symtab[s].type != FUNCTION) return "(not a function)";
    return text(trinodes[-symtab[s].link].right);
}

}  // namespace symdifftest
