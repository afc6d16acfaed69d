// TYPE and PRINT output: value lines, the matrix layout under MFORMAT,
// LINELEN and CUTOFF, string matrices, class listings, TYPE FILE and TYPE DIR.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/pending.h"
#include "session/startup.h"
#include "session/typeout.h"
#include "core/strarray.h"
#include "core/symtab.h"
#include "graphs/records.h"
#include "testenv.h"
#include "tmpdir.h"

using namespace tavo;

namespace {

// Prints symbol-table entries with typeout and compares the captured standard output with the
// exact text expected. SetUp builds a fresh workspace and fixes the number and matrix formats; the
// helpers enter objects and return their symtab index, which goes to typed, or to failed when the
// statement should be abandoned. The formats, filedirsw and the scalars NAMESW, LINELEN and CUTOFF
// are global, so a change made in a test holds for its later checks too, and the order of those
// lines matters. TypeFilesTest adds a temporary directory for listing files.
class TypeoutTest : public testing::Test {
  protected:
    void SetUp() override {
        tavotest::workspace();
        // Set after workspace() so that the expected texts rest on these formats and not on what
        // the workspace starts with.
        setnformat("-1 8 0 0 2 0");
        // As the cases below show, the fields are: column width, how widths are chosen (0 fixed, 1
        // and 2 from the data, 3 one width for all), blanks between columns, blanks after the last
        // column, most columns in a line, row numbers on or off, extra indent of continued lines,
        // and alignment (0 left, 1 right, 2 point, 3 exponent, 4 sign).
        setmformat("10 0 3 0 6 1 1 1");
        filedirsw = 0;
    }
    // The name must already be in the table, because the result of symtabfind is used as an index
    // unchecked. The type of the entry is left alone.
    static void set(const char *name, double v) { symtab[symtabfind(name)].val.rval = v; }
    static int16_t scalar(const char *name, double v) {
        int16_t s = symtabenter(name);
        symtab[s].type = SCALAR;
        symtab[s].val.rval = v;
        return s;
    }
    static int16_t matrix(const char *name, int32_t rows, int32_t cols, const std::vector<double> &v) {
        int16_t s = symtabenter(name);
        // Tests enter the same name again with new shapes, so the matrix held before is freed
        // first. An entry of another type is simply overwritten.
        if (symtab[s].type == MATRIX) xfree(symtab[s].val.ptr);
        harray *m = allocharray(rows, cols);
        // Slots count from 1 and run along the rows, so v[0] is row 1, column 1. v may be shorter
        // than the matrix: the remaining slots are not written here.
        for (size_t k = 0; k < v.size(); ++k) hslots(m)[k + 1] = v[k];
        symtab[s].type = MATRIX;
        symtab[s].val.ptr = m;
        return s;
    }
    static int16_t tempstring(const char *text) {
        int16_t s = getsymtabtemp();
        nametemp(s);
        symtab[s].type = TEMPSTRING;
        symtab[s].val.ptr = newcopystr(text);
        return s;
    }
    // What TYPE of s prints.
    static std::string typed(int16_t s) {
        testing::internal::CaptureStdout();
        typeout(s);
        return testing::internal::GetCapturedStdout();
    }
    // What TYPE of s prints when it abandons the statement.
    static std::string failed(int16_t s) {
        testing::internal::CaptureStdout();
        // The exception is caught here so that the capture is ended in either case and text
        // printed before the abandon is returned. ADD_FAILURE notes a missing abandon without
        // leaving the function.
        try {
            typeout(s);
            ADD_FAILURE() << "did not abandon";
        } catch (const abandonstmt &a) {
            EXPECT_EQ(a.code, -1);
        }
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(TypeoutTest, ValueLinesWithAndWithoutNames) {
    int16_t x = scalar("X", 2.5);
    int16_t str = symtabenter("S");
    symtab[str].type = STRING;
    symtab[str].val.ptr = newcopystr("hello");
    int16_t k = symtabenter("K");
    symtab[k].type = CONSTANT;
    symtab[k].val.rval = 3;
    int16_t zk = symtabenter("0K");
    symtab[zk].type = CONSTANT;
    symtab[zk].val.rval = 3;
    int16_t tc = storeconst(0.25);
    int16_t ts = tempstring("some text");
    // Entered without a type or value, which is what prints as unknown.
    int16_t u = symtabenter("U");

    // NAMESW affects only the scalar and the string here. The constant K shows its name either
    // way, while 0K, whose name starts with a zero, shows just its number.
    struct {
        const char *id;
        int16_t s;
        const char *named, *plain;
    } cases[] = {
        {"scalar", x, "  X = 2.5\n", "2.5\n"},
        {"string", str, "     S = hello\n", "hello\n"},
        {"constant", k, "    K = 3\n", "    K = 3\n"},
        {"zeroname", zk, "3\n", "3\n"},
        {"tempconstant", tc, "      = 0.25\n", "      = 0.25\n"},
        {"tempstring", ts, "     some text\n", "     some text\n"},
        {"unknown", u, "   value = unknown\n", "   value = unknown\n"},
    };
    // Each entry is printed twice, so typeout has to leave even the temporary ones usable.
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        set("NAMESW", 1);
        EXPECT_EQ(typed(c.s), c.named);
        set("NAMESW", 0);
        EXPECT_EQ(typed(c.s), c.plain);
    }
}

TEST_F(TypeoutTest, ValuesFollowNformat) {
    int16_t x = scalar("X", 123456789);
    // The value has nine digits and the format keeps eight: 123456789 rounds to 12345679 and E1
    // makes up the lost place.
    EXPECT_EQ(typed(x), "  X = 12345679E1\n");
    setnformat("3 2 5 3 2 0");
    EXPECT_EQ(typed(x), "  X = 123.46E6\n");
    setnformat("%8.3f");
    // The C format asks for three decimals, but the zeros and the point do not appear in the
    // output.
    EXPECT_EQ(typed(x), "  X = 123456789\n");
    setnformat("0 0 0 0 0 0");
    // The unusable format is accepted when it is set; the error comes only when a number is
    // printed.
    EXPECT_EQ(failed(x), "##Error: bad number format:no output positions are provided\n");
}

TEST_F(TypeoutTest, UnprintableEntriesAndBuiltins) {
    int16_t op = symtabfind("FORMAT");
    ASSERT_EQ(symtab[op].type, OPERATOR);
    std::string out = failed(op);
    // rfind with position 0 tests for a prefix. The entry is dumped first and the error follows,
    // so both parts are looked for separately.
    EXPECT_EQ(out.rfind("symtabprint: idx: ", 0), 0u) << out;
    EXPECT_NE(out.find("##Error: bad type in symbol table\n"), std::string::npos) << out;

    // a built-in gives its help: here the browser's listing of the names
    // near one it does not know, left by the answer "quit"
    int16_t b = symtabenter("SOMEBUILTIN");
    symtab[b].type = -7;
    // The 3 fed as input answers the menu, where it stands for quit. Without an answer that leaves
    // the browser, typeout would have no way to return from it.
    std::string help = tavotest::withinput("3\n", [&] { typeout(b); });
    EXPECT_EQ(help.rfind("Choice <somebuiltin> not found in helpfile. Review the following options:", 0), 0u) << help;
    EXPECT_NE(help.find("3: quit"), std::string::npos) << help;
}

TEST_F(TypeoutTest, DottedUnknownNameIsDerivedFirst) {
    // A plain unknown name prints "value = unknown", but one of the form .F.X is first worked out
    // as the derivative of F. There is no F here, so the statement is abandoned.
    int16_t d = symtabenter(".F.X");
    EXPECT_EQ(failed(d), "##Error: derivative of F wrt X cannot be computed\n\n");
}

// ---------------------------------------------------------------------------
// Matrix layout

TEST_F(TypeoutTest, MatrixHeadingRowNumbersAndFixedColumns) {
    // A row starts with a label of five positions, then a column of ten, then three blanks and
    // another ten. NAMESW 0 removes the labels along with the heading, even though the format asks
    // for row numbers; switching them off in the format keeps the heading.
    int16_t a = matrix("A", 3, 2, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(typed(a),
              "\n   A: a  3 by 2 matrix\n\n"
              "  1:          1            2\n"
              "  2:          3            4\n"
              "  3:          5            6\n"
              "\n");
    set("NAMESW", 0);
    EXPECT_EQ(typed(a),
              "         1            2\n"
              "         3            4\n"
              "         5            6\n"
              "\n");
    set("NAMESW", 1);
    setmformat("10 0 3 0 6 0 1 1");  // no row numbers
    EXPECT_EQ(typed(a),
              "\n   A: a  3 by 2 matrix\n\n"
              "         1            2\n"
              "         3            4\n"
              "         5            6\n"
              "\n");
}

TEST_F(TypeoutTest, ColumnWidthsAndAlignments) {
    set("NAMESW", 0);
    // In datawidths the columns take 3 and 2 positions, from 333 and 22, with three blanks
    // between. In exponent, 2.5 ends where the E of 10000000E13 begins. In toonarrow, 12345 fits
    // three positions as 1E4, but -12345 would need four and becomes asterisks.
    struct {
        const char *id;
        const char *mformat;
        int32_t rows, cols;
        std::vector<double> v;
        const char *text;
    } cases[] = {
        {"datawidths", "10 1 3 0 6 1 1 1", 2, 2, {1, 22, 333, 4}, "  1   22\n333    4\n\n"},
        {"leftaligned", "6 0 3 0 6 1 1 0", 1, 2, {1, 22}, "1        22    \n\n"},
        {"point", "10 1 3 0 6 1 1 2", 3, 1, {1.5, 22.25, 3}, " 1.5 \n22.25\n 3   \n\n"},
        {"exponent", "10 1 3 0 6 1 1 3", 2, 1, {1e20, 2.5}, "10000000E13\n     2.5   \n\n"},
        {"sign", "10 1 3 0 6 1 1 4", 2, 1, {-1, 2}, "-1\n 2\n\n"},
        {"samewidth", "10 3 3 0 6 1 1 1", 1, 2, {1, 22222}, "    1   22222\n\n"},
        {"endblanks", "10 0 3 2 6 1 1 1", 1, 2, {1, 2}, "         1            2  \n\n"},
        // a number too long for its column is shown with fewer digits or in
        // exponent form; asterisks only where no form fits
        {"toonarrow", "3 0 3 0 6 1 1 1", 1, 3, {12345, -12345, 1}, "1E4   ***     1\n\n"},
        {"toonarrowpoint", "4 0 1 0 6 1 1 2", 2, 1, {1.25, 100}, "  1 \n100 \n\n"},
        {"nopointfits", "4 0 1 0 6 1 1 2", 2, 1, {1000, 0.0638}, "1000\n*** \n\n"},
        {"leftshortened", "6 0 3 0 6 1 1 0", 1, 2, {1.0 / 30, 1}, ".33E-1   1     \n\n"},
        // the alignment follows the form shown, not the one too long
        {"shortenedpoint", "10 0 3 0 6 1 1 2", 2, 1, {1e20, 1.5}, "1E20      \n1.5       \n\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        // The format is set before typed runs, since the widths are worked out from it while
        // printing.
        setmformat(c.mformat);
        EXPECT_EQ(typed(matrix("M", c.rows, c.cols, c.v)), c.text);
    }
}

TEST_F(TypeoutTest, BlanksOfFormattedNumbersRemoved) {
    set("NAMESW", 0);
    // Numbers get three positions before the point and one decimal. With width choice 1 their
    // leading blanks count, so 2.5 takes five positions and 10 takes three; choice 2 strips them
    // and the columns shrink to 3 and 2.
    setnformat("3 1 6 0 0 0");
    int16_t m = matrix("M", 1, 2, {2.5, 10});
    setmformat("10 1 1 0 6 1 1 1");
    EXPECT_EQ(typed(m), "  2.5  10\n\n");
    setmformat("10 2 1 0 6 1 1 1");
    EXPECT_EQ(typed(m), "2.5 10\n\n");
}

TEST_F(TypeoutTest, TooSmallFields) {
    // The index is the width. Fields under three are filled with asterisks; wider ones hold three
    // in the middle, with an odd blank going to the right, as in "*** " for 4 and " ***  " for 6.
    // The old text of buf is discarded.
    const char *fields[] = {"", "*", "**", "***", "*** ", " *** ", " ***  ", "  ***  "};
    for (int w = 0; w <= 7; ++w) {
        SCOPED_TRACE(w);
        std::string buf = "123456789";
        toosmall(buf, w);
        EXPECT_EQ(buf, fields[w]);
    }
}

TEST_F(TypeoutTest, ColumnLimitSplitsRowsIntoIndentedParts) {
    int16_t m = matrix("M", 2, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // At most two columns to a line splits five into 2, 2 and 1. Continued lines are indented by
    // the label's five positions plus one wrap blank, so 3 ends in position 5 + 1 + 10 = 16.
    setmformat("10 0 3 0 2 1 1 1");
    EXPECT_EQ(typed(m),
              "\n   M: a  2 by 5 matrix\n\n"
              "  1:          1            2\n"
              "               3            4\n"
              "               5\n"
              "  2:          6            7\n"
              "               8            9\n"
              "              10\n"
              "\n");
    // without row numbers the parts are indented by the wrap spaces alone
    set("NAMESW", 0);
    setmformat("10 0 3 0 2 1 4 1");
    EXPECT_EQ(typed(m),
              "         1            2\n"
              "             3            4\n"
              "             5\n"
              "         6            7\n"
              "             8            9\n"
              "            10\n"
              "\n");
}

TEST_F(TypeoutTest, LineLengthDecidesTheParts) {
    int16_t m = matrix("M", 1, 3, {1, 2, 3});
    set("NAMESW", 1);
    set("LINELEN", 25);
    // Label and first column take 15 positions, and a second column would need 3 + 10 more. That
    // makes 28, over the limit of 25, so each column gets its own line.
    std::string at25 = typed(m);
    EXPECT_EQ(at25,
              "\n   M: a  1 by 3 matrix\n\n"
              "  1:          1\n"
              "               2\n"
              "               3\n"
              "\n");
    set("LINELEN", 10);  // counts as 25
    EXPECT_EQ(typed(m), at25);
    set("LINELEN", 36);
    // Two columns end at 28, within 36, while a third would reach 41 and moves to the next line.
    EXPECT_EQ(typed(m),
              "\n   M: a  1 by 3 matrix\n\n"
              "  1:          1            2\n"
              "               3\n"
              "\n");
    // the last column fits, but its end-of-column blanks do not: it goes on
    setmformat("10 0 3 2 6 1 1 1");
    set("LINELEN", 28);
    // The two columns fill exactly 28 positions. The two blanks due after the last column would
    // make 30, so column 2 moves down and takes those blanks with it.
    EXPECT_EQ(typed(matrix("N", 1, 2, {1, 2})),
              "\n   N: a  1 by 2 matrix\n\n"
              "  1:          1\n"
              "               2  \n"
              "\n");
}

TEST_F(TypeoutTest, ColumnWiderThanTheLineStandsAlone) {
    set("LINELEN", 25);
    // A column of 79 positions cannot fit a line of 25. It is neither cut nor narrowed: every
    // column is printed whole on a line of its own, past the limit.
    setmformat("79 0 3 0 6 1 1 1");
    std::string pad(78, ' ');
    EXPECT_EQ(typed(matrix("M", 1, 2, {1, 2})),
              "\n   M: a  1 by 2 matrix\n\n"
              "  1: " + pad + "1\n" +
              "      " + pad + "2\n"
              "\n");
    // widths from the data: a 40-position number among narrow ones
    setmformat("10 1 3 0 6 1 1 1");
    // The number format itself pads to 40 positions, so the widths taken from the data exceed the
    // line even though the values are single digits.
    setnformat("40 0 6 0 0 0");
    std::string out = typed(matrix("W", 1, 2, {5, 7}));
    EXPECT_EQ(out,
              "\n   W: a  1 by 2 matrix\n\n"
              "  1: " + std::string(39, ' ') + "5\n" +
              "      " + std::string(39, ' ') + "7\n"
              "\n");
}

TEST_F(TypeoutTest, CutoffShowsTinyElementsAsZero) {
    set("NAMESW", 0);
    int16_t m = matrix("M", 1, 2, {1, 1e-20});
    setmformat("10 1 3 0 6 1 1 1");
    // Widths from the data leave room for the whole number format: .00000001E-12 is 1E-20 written
    // in 13 positions. The fixed width of ten below is too small for that, so the shorter form is
    // used.
    EXPECT_EQ(typed(m), "1   .00000001E-12\n\n");
    setmformat("10 0 3 0 6 1 1 1");
    EXPECT_EQ(typed(m), "         1        1E-20\n\n");
    set("CUTOFF", 1e-10);
    // 1E-20 is below the cutoff of 1E-10 and prints as 0; the 1 is unaffected.
    EXPECT_EQ(typed(m), "         1            0\n\n");
}

TEST_F(TypeoutTest, EmptyMatrix) {
    // The heading and the closing blank line are still printed, with no rows between them.
    EXPECT_EQ(typed(matrix("E", 0, 0, {})), "\n   E: a  0 by 0 matrix\n\n\n");
}

// ---------------------------------------------------------------------------
// String matrices and class listings

TEST_F(TypeoutTest, StringMatrixRows) {
    int16_t s = symtabenter("SM");
    StringArray *a = StringArrayAlloc(2, 2);
    StringArrayStrPut(a, 1, 1, "a");
    StringArrayStrPut(a, 1, 2, "bc");
    // Element (2,1) is never set and prints as an empty text. Elements are followed by one blank
    // and not padded to a common width, so d is not lined up under bc.
    StringArrayStrPut(a, 2, 2, "d");
    symtab[s].type = STRINGMATRIX;
    symtab[s].val.ptr = a;
    EXPECT_EQ(typed(s), "\n   SM: a  2 by 2 string matrix\n\n  1: a bc \n  2:  d \n\n");
    set("NAMESW", 0);
    // Unlike a numeric matrix, a string matrix keeps its row numbers when NAMESW is 0 and loses
    // only the heading.
    EXPECT_EQ(typed(s), "  1: a bc \n  2:  d \n\n");
}

TEST_F(TypeoutTest, ClassListings) {
    int16_t matrices = symtabfind("MATRICES");
    // NULLM is already in the fresh workspace, so this class is not empty even before the test
    // enters anything.
    EXPECT_EQ(typed(matrices), "currently defined MATRICES\nNULLM 0 by 0\n");
    EXPECT_EQ(typed(symtabfind("STRINGMATRICES")), "currently defined STRINGMATRICES\n   none\n");
    EXPECT_EQ(typed(symtabfind("CONSETS")), "currently defined CONSETS\n   none\n");

    // No values are given because the listings show only the dimensions.
    matrix("A", 2, 3, {});
    int16_t sm = symtabenter("SM");
    symtab[sm].type = STRINGMATRIX;
    symtab[sm].val.ptr = StringArrayAlloc(1, 2);
    int16_t sf = symtabenter("SF");
    symtab[sf].type = SURFACE;
    symtab[sf].val.ptr = xalloc(1, sizeof(surfrec));  // zero-filled: no data
    int16_t f = symtabenter(".F.X");
    symtab[f].type = FUNCTION;
    // a curve drawn by DRAW and an axis, records of the workspace's own that
    // the next workspace frees
    curverec *drawrec = newcurve(), *axisrec = newcurve();
    drawrec->kind = 30;
    axisrec->kind = 62;
    int16_t c1 = symtabenter("C1");
    symtab[c1].type = CURVE;
    symtab[c1].val.ptr = drawrec;
    int16_t xa = symtabenter("XA");
    symtab[xa].type = CURVE;
    symtab[xa].val.ptr = axisrec;
    int16_t t = getsymtabtemp();  // an intermediate result is no object
    nametemp(t);
    symtab[t].type = MATRIX;
    symtab[t].val.ptr = allocharray(1, 1);

    // A was entered after NULLM but is listed before it. The 1 by 1 temporary is of type MATRIX
    // too and must not appear.
    EXPECT_EQ(typed(matrices), "currently defined MATRICES\nA 2 by 3\nNULLM 0 by 0\n");
    EXPECT_EQ(typed(symtabfind("STRINGMATRICES")), "currently defined STRINGMATRICES\nSM 1 by 2\n");
    // The entry name .F.X is shown in its derivative form F'X.
    EXPECT_EQ(typed(symtabfind("FUNCTIONS")), "currently defined FUNCTIONS\nF'X\n");

    std::string axes = typed(symtabfind("AXES"));
    // Only the start is compared, because the text after "in" is not fixed by this test.
    EXPECT_EQ(axes.rfind("currently defined AXES\nXA in ", 0), 0u) << axes;
    EXPECT_EQ(axes.find("C1"), std::string::npos) << axes;
    // An axis is also a curve record, so XA is listed in both classes, while C1 with its other
    // kind is missing from AXES.
    std::string curves = typed(symtabfind("CURVES"));
    EXPECT_NE(curves.find("\nC1 in "), std::string::npos) << curves;
    EXPECT_NE(curves.find("\nXA in "), std::string::npos) << curves;

    std::string all = typed(symtabfind("SYMBOLS"));
    EXPECT_EQ(all.rfind("currently defined SYMBOLS\n", 0), 0u);
    // The newline on both sides makes each text match a whole line, so a longer name ending the
    // same way cannot satisfy it. NAMESW shows that the workspace's own scalars are listed as
    // well.
    for (const char *line : {"\nA 2 by 3, MATRIX\n", "\nSM 1 by 2, STRINGMATRIX\n", "\nSF, SURFACE\n",
                             "\nF'X, FUNCTION\n", "\nNAMESW, SCALAR\n"})
        EXPECT_NE(all.find(line), std::string::npos) << line;
    // constants (the class names among them) and the temporary are left out
    EXPECT_EQ(all.find("MATRICES"), std::string::npos);
    EXPECT_EQ(all.find("\n 1 by 1"), std::string::npos);
}

// ---------------------------------------------------------------------------
// TYPE FILE and TYPE DIR

class TypeFilesTest : public TypeoutTest {
  protected:
    std::string dir;
    void SetUp() override {
        // The base step comes first: it rebuilds the workspace and clears filedirsw, and only then
        // is the file directory pointed at the temporary one.
        TypeoutTest::SetUp();
        std::string tmpl = tavotest::tmppattern("typeout");
        // mkdtemp fills in tmpl in place, so dir can be taken from it only after the call
        // succeeds.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        setfiledirstr(dir.c_str());
    }
    void TearDown() override {
        // filedirsw is global, so it is cleared here to keep a later test from printing a file
        // when it expects a value.
        filedirsw = 0;
        std::string cmd = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    void write(const std::string &name, const std::string &text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before typeout opens it.
        std::ofstream(dir + "/" + name) << text;
    }
};

TEST_F(TypeFilesTest, FileLinesComeInPiecesOf79) {
    // The line of 100 comes out as 79 and 21. The line of exactly 79 is the edge case: it must not
    // be followed by an empty piece.
    std::string hundred(100, 'x'), exact(79, 'y');
    write("long.txt", hundred + "\n" + exact + "\nshort\n");
    filedirsw = 1;
    EXPECT_EQ(typed(tempstring("long.txt")), "     file: " + dir + "/long.txt\n" + std::string(79, 'x') + "\n" +
                                                 std::string(21, 'x') + "\n" + exact + "\nshort\n");
    // A missing file is reported in the output and does not abandon the statement, which is why
    // typed is used here.
    EXPECT_EQ(typed(tempstring("missing.txt")), " file: " + dir + "/missing.txt not found\n");
}

TEST_F(TypeFilesTest, FileNamedByTheOperandsName) {
    write("NOTES", "one\n");
    filedirsw = 1;
    // The entry has no string value, so its own name serves as the file name.
    EXPECT_EQ(typed(symtabenter("NOTES")), "     file: " + dir + "/NOTES\none\n");
}

TEST_F(TypeFilesTest, DirectoryListingMatchesThePattern) {
    // The files are made out of order to show that the listing is sorted. The one starting with a
    // point must not match *.do, and the semicolon in a;rm.do must be handled as part of a name,
    // not as the end of a command.
    for (const char *f : {"b.do", "a.do", "c.dat", ".hidden.do", "a;rm.do"}) write(f, "");
    ASSERT_EQ(::mkdir((dir + "/sub").c_str(), 0700), 0);
    write("sub/x.do", "");
    write("sub/y.dat", "");
    filedirsw = 2;
    EXPECT_EQ(typed(tempstring("*.do")), "     files of the form: " + dir + "/*.do\n" +
                                             "     " + dir + "/a.do\n" +
                                             "     " + dir + "/a;rm.do\n" +
                                             "     " + dir + "/b.do\n");
    EXPECT_EQ(typed(tempstring("?.da[st]")), "     files of the form: " + dir + "/?.da[st]\n" +
                                                 "     " + dir + "/c.dat\n");
    // Naming a directory lists its contents by bare name, whereas a pattern gives full paths.
    EXPECT_EQ(typed(tempstring("sub")), "     files of the form: " + dir + "/sub\n     x.do\n     y.dat\n");
    EXPECT_EQ(typed(tempstring("*.none")), "     files of the form: " + dir + "/*.none\n");
    // A pattern without matches prints just the heading, but one inside a directory that does not
    // exist abandons the statement after the heading.
    EXPECT_EQ(failed(tempstring("nodir/*.do")), "     files of the form: " + dir + "/nodir/*.do\n" +
                                                     "##Error: filename " + dir +
                                                     "/nodir/*.do is illegal ls argument\n\n");
}

}  // namespace
