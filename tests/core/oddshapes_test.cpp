// The odd-shape grid: every built-in that TOKEN.FIL gives an argument that
// may be a matrix (kinds 6, 20, 22, 25, 26, 27; the families scalar of matrix
// and matrix-valued, and the scalar codes whose matrix form takes one),
// called with a 0-by-0, a 4-by-0, a 0-by-3 and a 0-by-1 matrix in each such
// argument, the other arguments plausible. A call passes when it ends in a
// clean error or stores a sound result: no sanitizer report (the suite runs
// under ASan and UBSan in build-san), no internal message, nothing that is
// not a number stored, and within a few seconds. The list is TOKEN.FIL's, so
// a new built-in joins the grid by its row there; one whose descriptor does
// not say enough (argd -100, or arguments that need particular values) has a
// row in calls below, and a -100 built-in without one fails the test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/symtab.h"
#include "testenv.h"

namespace {

// A built-in of TOKEN.FIL with its argument kinds (negative: may be left
// out); unchecked for argd -100.
struct builtin {
    std::string name;
    int code;
    std::vector<int> kinds;
    bool unchecked;
};

std::vector<builtin> tokenbuiltins() {
    std::vector<builtin> all;
    for (std::map<std::string, std::string> &f : tavotest::tokenfilefields()) {
        if (!f.count("argd")) continue;
        builtin b{f["name"], std::stoi(f["type"]), {}, false};
        std::vector<int> d;
        std::istringstream parts(f["argd"]);
        for (std::string p; std::getline(parts, p, ',');) d.push_back(std::stoi(p));
        if (d.empty() || d[0] == -100) b.unchecked = true;
        else b.kinds.assign(d.begin() + 1, d.end());
        all.push_back(b);
    }
    return all;
}

bool matrixkind(int kind) {
    switch (std::abs(kind)) {
        case 6: case 20: case 22: case 25: case 26: case 27: return true;
        default: return false;
    }
}

// The plausible argument of a kind; "@base" marks an argument that may be a
// matrix (the odd shapes replace it), base its plausible value.
std::string plausible(int kind) {
    switch (std::abs(kind)) {
        case 4: return "2";
        case 5: return "F";
        case 6: case 20: case 27: return "@M";
        case 9: return "\"A\"";
        case 11: return "W";
        case 12: return "C";
        case 13: return "T1";
        case 14: return "K";
        case 16: return "S";
        case 22: return "@1";
        case 24: return "Q9";
        case 25: return "@F";
        case 26: return "@K";
        case 28: return "\"A\"";
        default: return "1";
    }
}

// Argument lists for built-ins whose descriptor does not say enough: the
// arguments of a full call, "@base" as above, and the fewest that a call
// may give.
struct callrow {
    const char *name;
    const char *args;
    int fewest;
};
const callrow calls[] = {
    // argd -100
    {"MAX", "@1, @M", 1},
    {"MIN", "@1, @M", 1},
    {"HBPOWER", "@H, @H, 0.05, 20, 1, 1, 3", 2},
    {"MINIMIZE", "G2, @MV", 2},
    {"MAXIMIZE", "G2, @MV", 2},
    {"LAKATOS", "1, 1, 4, @Z1, @Z1, @Z1, @P1, @Z1, 0.05, 0.8, 0.5, 1, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.6, 0",
     27},
    {"INTEGRATE", "Y'T, @TT", 2},
    {"POINTS", "F, @V", 2},
    {"ITERATE", "N'K, @2", 2},
    {"LAKMARKOV", "2, 3", 2},
    {"TRAJECTORY", "@M, @M", 1},
    // values that reach past the first checks
    {"KMEANS", "@M, 1, 2, @V", 2},
    {"SHAPE", "2, 2, @M", 2},
    {"SELECT", "@M, 1, 2", 3},
    {"HISTO", "@V, @4, @2", 1},
    {"MESH", "@V, @V, 1", 2},
    {"ROTATE", "@M, 30, 1", 2},
    {"RANPERM", "4, 1, 4, 1", 1},
    {"LOGREG", "@B, @PB, 1E-6", 1},
    {"MLOGREG", "@B, 2, @PB, @PB", 3},
    {"CORLREG", "@V, 1, @V", 2},
    {"POISREG", "@B, @PB, @PB", 2},
    {"LINREG", "@V, @M, @V", 3},
    {"FRANK", "@M, @V", 2},
    {"TREECLUSTER", "@LT, @LI, 0.5", 3},
    {"SPLINE", "@M2, @V, 1, @1, 4", 2},
    {"SPLINEP", "@M, @V, 1, @1, 4", 2},
    {"SPLINE4", "@M2, @V, 1, @4", 2},
    {"INTERPOLATE", "@M2, @V, @4", 2},
    {"DINTERPOLATE", "@M2, @V, @4", 2},
    {"IINTERPOLATE", "@M2, @V, @4", 2},
    {"MAPPLY", "F, @M", 2},
    {"POLART", "F, @V", 2},
    {"POLARR", "F, @V", 2},
    {"POLARP", "F, F, @V", 3},
    {"NMSIMPLEX", "G2, @MV", 1},
    {"LINPROG", "@LC, @LA, 0", 2},
};

// The statements that make the plausible operands.
const char *setup =
    "M = SHAPE(4, 3, LIST(1, 0, 2, 3, 1, 5, 2, 1, 1, 4, 0, 7))\n"
    "M2 = LIST(0, 1, 2, 3) &' LIST(0, 1, 8, 27)\n"
    "V = LIST(1, 2, 1, 3)\n"
    "B = LIST(1, 2, 3, 4, 5, 6) &' LIST(0, 0, 1, 0, 1, 1)\n"
    "PB = LIST(1)\n"
    "H = SHAPE(3, 2, LIST(0, 1, 1, 0.5, 4, 0))\n"
    "Z1 = LIST(0)\n"
    "P1 = LIST(0.2)\n"
    "MV = LIST(0, 0)\n"
    "TT = LIST(0, 1, 2)\n"
    "LT = SHAPE(3, 3, LIST(1, 2, 1, 3, 5, 2, 4, 6, 3))\n"
    "LI = SHAPE(3, 4, LIST(1, 0, 1, 0, 2, 0, 1, 0, 3, 0, 1, 0))\n"
    "LC = LIST(1, 1)\n"
    "LA = SHAPE(1, 3, LIST(1, 1, 4))\n"
    "Z00 = SHAPE(0, 0)\n"
    "Z40 = SHAPE(4, 0)\n"
    "Z03 = SHAPE(0, 3)\n"
    "Z01 = SHAPE(0, 1)\n"
    "FUNCTION F(X) = X*X + 1\n"
    "FUNCTION G2(A, B) = (A - 1)^2 + (B - 2)^2\n"
    "INITIAL Y(0) = 1\n"
    "FUNCTION Y'T(T) = -Y\n"
    "INITIAL N(1) = 1\n"
    "FUNCTION N'K(K) = 2*N\n"
    "DRAW C = LIST(1, 2, 3)\n"
    "CONSTRAINTS K = { X1 >= 0 }\n"
    "TITLE T1 = \"first\" AT (.5, .5)\n"
    "S(1, 1) = \"A\"\n"
    "S(2, 1) = \"B\"\n"
    "STATPSW = 0\n";

// The odd shapes, by the names the set-up gives them: no rows and no
// columns; as many rows as M, V and the other plausible operands and no
// columns (so that checks of matching rows pass); as many columns as M and no
// rows; an empty column.
const char *const shapes[] = {"Z00", "Z40", "Z03", "Z01"};

// The arguments of a call as written, split at the top-level commas.
std::vector<std::string> splitargs(const std::string &s) {
    std::vector<std::string> out;
    std::string cur;
    int depth = 0;
    bool quoted = false;
    for (char ch : s) {
        if (ch == '"') quoted = !quoted;
        if (!quoted && (ch == '(' || ch == '{')) ++depth;
        if (!quoted && (ch == ')' || ch == '}')) --depth;
        if (!quoted && depth == 0 && ch == ',') {
            out.push_back(cur);
            cur.clear();
            continue;
        }
        if (!(cur.empty() && ch == ' ')) cur += ch;
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// The statements that call b: for the fewest and for all arguments, each
// matrix argument in turn replaced by each odd shape, and all of them at once.
std::vector<std::string> callsof(const builtin &b, bool &known) {
    std::vector<std::string> args;
    int fewest = 0;
    known = true;
    const callrow *row = nullptr;
    for (const callrow &r : calls)
        if (b.name == r.name) row = &r;
    if (row) {
        args = splitargs(row->args);
        fewest = row->fewest;
    } else if (b.unchecked) {
        known = false;
        return {};
    } else {
        for (int k : b.kinds) args.push_back(plausible(k));
        while (fewest < int(b.kinds.size()) && b.kinds[size_t(fewest)] > 0) ++fewest;
    }
    std::vector<std::string> out;
    for (int n : {fewest, int(args.size())}) {
        if (n == fewest && n == int(args.size()) && !out.empty()) break;
        std::vector<size_t> slots;
        for (size_t i = 0; i < size_t(n); ++i)
            if (args[i][0] == '@') slots.push_back(i);
        auto call = [&](size_t only, const char *shape) {
            std::string s = "R = " + b.name + "(";
            for (size_t i = 0; i < size_t(n); ++i) {
                if (i) s += ", ";
                if (args[i][0] != '@') s += args[i];
                else if (only == i || (only == size_t(-1) && shape)) s += shape;
                else s += args[i].substr(1);
            }
            return s + ")";
        };
        for (size_t i : slots)
            for (const char *shape : shapes) out.push_back(call(i, shape));
        if (slots.size() > 1)
            for (const char *shape : shapes) out.push_back(call(size_t(-1), shape));
    }
    return out;
}

// Messages that no call of a built-in with defined operands may print: the
// internal ones, and an error that names a blank (a temporary's name).
const char *const internal[] = {"polstack", "function not available", "Segmentation", "##Error:  ",
                                "scalar   has not"};

class OddShapes : public tavotest::ScratchFolder {
  protected:
    OddShapes() : ScratchFolder("tavooddshapes") {}
    tavotest::keptenv env{"TAVO_GRAPHICS"};
    void SetUp() override {
        ScratchFolder::SetUp();
        setenv("TAVO_GRAPHICS", "headless", 1);
        tavotest::feedstdin("");
    }
};

// Whether R holds a number that is not a number, or is a matrix with one.
bool storesnan() {
    using namespace tavo;
    const int16_t s = symtabfind("R");
    if (s <= 0) return false;
    if (symtab[s].type == SCALAR) return std::isnan(symtab[s].val.rval);
    if (symtab[s].type != MATRIX) return false;
    const auto *m = static_cast<const harray *>(symtab[s].val.ptr);
    for (int64_t k = 1; k <= hcount(m); ++k)
        if (std::isnan(hslots(m)[k])) return true;
    return false;
}

TEST_F(OddShapes, EveryMatrixArgumentTakesEmptyMatricesCleanly) {
    int tried = 0;
    // ODDSHAPESLOG=file keeps every call and what it printed, for review;
    // ODDSHAPESONLY=NAME,NAME,... calls those built-ins alone
    const char *logname = std::getenv("ODDSHAPESLOG"), *only = std::getenv("ODDSHAPESONLY");
    std::ofstream log;
    if (logname) log.open(logname);
    for (const builtin &b : tokenbuiltins()) {
        bool any = b.unchecked;
        for (int k : b.kinds) any = any || matrixkind(k);
        if (!any || (b.code <= -500 && b.code >= -505)) continue;
        if (only && ("," + std::string(only) + ",").find("," + b.name + ",") == std::string::npos) continue;
        bool known = true;
        const std::vector<std::string> statements = callsof(b, known);
        EXPECT_TRUE(known) << b.name << " takes any arguments (argd -100): give it a row in calls";
        tavotest::workspace();
        tavotest::run(setup);
        for (const std::string &st : statements) {
            ++tried;
            // R undefined, so that any result may be assigned to it
            if (tavo::symtabfind("R") > 0) tavotest::run("DELETE R");
            // CPU time, which a loaded machine does not stretch as it does the clock's
            const double start = tavotest::cpuseconds();
            const std::string out = tavotest::run(st);
            const double seconds = tavotest::cpuseconds() - start;
            if (logname) log << "### " << st << "\n" << out << std::flush;
            std::string fault;
            if (seconds > 5) fault = "took " + std::to_string(seconds) + " s";
            for (const char *m : internal)
                if (out.find(m) != std::string::npos) fault = std::string("printed \"") + m + "\"";
            if (out.find("##Error") == std::string::npos && storesnan()) fault = "stored NaN";
            if (!fault.empty()) ADD_FAILURE() << st << ": " << fault << "\n" << out;
        }
    }
    if (!only) {
        EXPECT_GT(tried, 500);
    }
    // every row of calls names a built-in of TOKEN.FIL
    const std::vector<builtin> all = tokenbuiltins();
    for (const callrow &r : calls) {
        bool found = false;
        for (const builtin &b : all) found = found || b.name == r.name;
        EXPECT_TRUE(found) << r.name << " has a row in calls but is no built-in of TOKEN.FIL";
    }
}

}  // namespace
