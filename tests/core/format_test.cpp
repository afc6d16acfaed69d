// Number formats: the formatter under the significant-digit and fixed modes,
// the leading and trailing styles, the printf-style format, the NFORMAT and
// MFORMAT texts and the FORMAT statement.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/format.h"
#include "core/output.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "lang/parser.h"
#include "testenv.h"

using namespace tavo;

namespace {

struct fmtcase {
    const char *id;
    double x;
    const char *text;
};

struct params {
    int16_t h, k, a, b, r, e;
};

class FormatTest : public testing::Test {
  protected:
    void SetUp() override {
        tavotest::workspace();
        // the formats as start-up leaves them, whatever a case before set
        setnformat("-1 8 0 0 2 0");
        setmformat("10 0 3 0 6 1 1 1");
        hfmt = -3, kfmt = 5, afmt = 0, bfmt = 0, rfmt = 2, efmt_ = 0;
    }
    static void check(params p, const std::vector<fmtcase> &cases) {
        for (const fmtcase &c : cases) {
            SCOPED_TRACE(c.id);
            EXPECT_EQ(fancy(c.x, p.h, p.k, p.a, p.b, p.r, p.e), c.text);
        }
    }
    // Runs f, which must abandon the statement, and returns what it printed.
    template <class F>
    static std::string failure(F f) {
        testing::internal::CaptureStdout();
        try {
            f();
            ADD_FAILURE() << "did not abandon";
        } catch (const abandonstmt &a) {
            EXPECT_EQ(a.code, -1);
        }
        return testing::internal::GetCapturedStdout();
    }
};

const double MAXPOS = std::numeric_limits<double>::max();

TEST_F(FormatTest, StartFormatEightSignificantDigits) {
    check({-1, 8, 0, 0, 2, 0}, {
                                   {"zero", 0, "0"},
                                   {"third", 1.0 / 3, ".33333333"},
                                   {"minusthird", -1.0 / 3, "-.33333333"},
                                   {"123.456", 123.456, "123.456"},
                                   {"neg123.456", -123.456, "-123.456"},
                                   {"1234567", 1234567, "1234567"},
                                   {"12345678", 12345678, "12345678"},
                                   {"123456789", 123456789, "12345679E1"},
                                   {"1e8", 1e8, "10000000E1"},
                                   {"1e20", 1e20, "10000000E13"},
                                   {"1e-9", 1e-9, ".00000001E-1"},
                                   {"neg1e-9", -1e-9, "-.00000001E-1"},
                                   {"0.000123", 0.000123, "0.000123"},
                                   {"0.1", 0.1, "0.1"},
                                   {"0.5", 0.5, "0.5"},
                                   {"neg0.5", -0.5, "-0.5"},
                                   {"0.25", 0.25, "0.25"},
                                   {"2.5", 2.5, "2.5"},
                                   {"10", 10, "10"},
                                   {"maxpos", MAXPOS, "17976931E301"},
                                   {"negmaxpos", -MAXPOS, "-17976931E301"},
                                   {"undefined", UNDEFINED, "17976931E301"},
                               });
    EXPECT_EQ(fancyn(123.456), "123.456");
}

TEST_F(FormatTest, LabelFormatFiveDigitsChangesToExponentForm) {
    check({-3, 5, 0, 0, 2, 0}, {
                                   {"pi", 3.14159, "3.1416"},
                                   {"12345.678", 12345.678, "12346"},
                                   {"123.456", 123.456, "123.46"},
                                   {"0.001234", 0.001234, "1.234E-3"},
                                   {"third", 1.0 / 3, ".33333"},
                                   {"0.25", 0.25, "0.25"},
                                   {"neg0.5", -0.5, "-0.5"},
                                   {"zero", 0, "0"},
                                   {"1234567", 1234567, "1.2346E6"},
                                   {"123456789", 123456789, "1.2346E8"},
                                   {"1e20", 1e20, "1E20"},
                                   {"1e-9", 1e-9, "1E-9"},
                                   {"maxpos", MAXPOS, "1.7977E308"},
                               });
}

TEST_F(FormatTest, PointFirstAndAlwaysExponentModes) {
    check({-2, 5, 0, 0, 2, 0}, {
                                   {"m2big", 123456, ".12346E6"},
                                   {"m2small", 0.001234, ".1234E-2"},
                                   {"m2fits", 123.456, "123.46"},
                                   {"m2half", 0.5, "0.5"},
                               });
    check({-4, 5, 0, 0, 2, 0}, {
                                   {"m4big", 123.456, "1.2346E2"},
                                   {"m4small", 0.001234, "1.234E-3"},
                               });
}

TEST_F(FormatTest, FixedPositionsBeforeAndAfterThePoint) {
    // h = 3, k = 2 with two decimals always written (b = 3)
    check({3, 2, 0, 3, 2, 0}, {
                                  {"2.5", 2.5, "2.50"},
                                  {"2", 2, "2.00"},
                                  {"12.5", 12.5, "12.50"},
                                  {"0.25", 0.25, "0.25"},
                                  {"zero", 0, "0.00"},
                                  {"123.456", 123.456, "123.46"},
                                  {"1234", 1234, "123.40E1"},
                                  {"1e-9", 1e-9, "0.01E-7"},
                              });
    // eight before and two after, no r
    check({8, 2, 0, 0, 0, 0}, {
                                  {"2.5", 2.5, "2.5"},
                                  {"0.25", 0.25, "0.25"},
                                  {"1234567", 1234567, "1234567"},
                                  {"1e20", 1e20, "10000000E13"},
                                  {"maxpos", MAXPOS, "17976931.35E301"},
                              });
    // a negative k rounds to tens and hundreds
    check({5, -2, 0, 0, 0, 0}, {{"12345", 12345, "12300"}});
    // no position before the point
    check({0, 3, 0, 5, 0, 0}, {{"zero", 0, ".000"}, {"0.25", 0.25, ".250"}, {"12.5", 12.5, ".125E2"}});
    check({0, 1, 0, 0, 0, 0}, {{"0.5", 0.5, ".5"}});
    check({1, 0, 0, 0, 0, 0}, {{"5", 5, "5"}, {"12.34", 12.34, "1E1"}});
}

TEST_F(FormatTest, LeadingStyles) {
    struct {
        const char *id;
        int16_t a;
        double x;
        const char *text;
    } cases[] = {
        {"a0small", 0, 0.25, "0.25"},    {"a1small", 1, 0.25, ".25"},       {"a2zero", 2, 0, ".00"},
        {"a2value", 2, 2.5, "2.50"},     {"a3small", 3, 0.25, "0.25"},      {"a4", 4, 2.5, "002.50"},
        {"a4small", 4, 0.25, "000.25"},  {"a5", 5, 2.5, "  2.50"},          {"a5neg", 5, -2.5, "  -2.50"},
        {"a5small", 5, 0.25, "  0.25"},  {"a5zero", 5, 0, "  0.00"},        {"a6", 6, 2.5, "  2.50"},
        {"a6small", 6, 0.25, "   .25"},  {"a7zero", 7, 0, "   .00"},        {"a7", 7, 2.5, "  2.50"},
        {"a8zero", 8, 0, "  0.00"},      {"a8small", 8, 0.25, "  0.25"},    {"a8", 8, 2.5, " 02.50"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(fancy(c.x, 3, 2, c.a, 3, 2, 0), c.text);
    }
}

TEST_F(FormatTest, TrailingStyles) {
    const char *two[] = {"2", "2.", "2.0", "2.00", "2.", "2", "2.00", "2.00"};
    const char *twohalf[] = {"2.5", "2.5", "2.5", "2.50", "2.50", "2.50", "2.50", "2.50"};
    const char *zero[] = {"0", "0.", "0.0", "0.00", "0.", "0", "0.", "0"};
    for (int16_t b = 0; b <= 7; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(fancy(2, 3, 2, 0, b, 2, 0), two[b]);
        EXPECT_EQ(fancy(2.5, 3, 2, 0, b, 2, 0), twohalf[b]);
        EXPECT_EQ(fancy(0, 3, 2, 0, b, 2, 0), zero[b]);
    }
    // a dropped zero (a = 2) leaves what style 6 adds
    EXPECT_EQ(fancy(0, 3, 2, 2, 6, 2, 0), ".");
    EXPECT_EQ(fancy(0, 3, 2, 2, 0, 2, 0), "");
    // a zero that already has its point gets no second one
    EXPECT_EQ(fancy(0, 0, 3, 0, 6, 0, 0), ".0");
}

TEST_F(FormatTest, ForcedExponent) {
    check({-1, 8, 0, 0, 2, 1}, {{"2.5", 2.5, "2.5E0"}, {"zero", 0, "0E0"}, {"1e20", 1e20, "10000000E13"}});
}

TEST_F(FormatTest, NonFiniteValues) {
    check({-1, 8, 0, 0, 2, 0}, {{"nan", std::nan(""), "NaN"},
                                {"inf", std::numeric_limits<double>::infinity(), "Inf"},
                                {"-inf", -std::numeric_limits<double>::infinity(), "-Inf"}});
}

TEST_F(FormatTest, NoOutputPositions) {
    params bad[] = {{0, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 2, 0}, {-3, -2, 0, 0, 2, 0}, {2, -2, 0, 0, 0, 0}};
    for (params p : bad) {
        for (double x : {0.0, 1.5, -1e10}) {
            SCOPED_TRACE(testing::Message() << p.h << " " << p.k << " x=" << x);
            EXPECT_EQ(failure([&] { fancy(x, p.h, p.k, p.a, p.b, p.r, p.e); }),
                      "##Error: bad number format:no output positions are provided\n");
        }
    }
}

TEST_F(FormatTest, SmallNumbersKeepRDigits) {
    // r = 2: 0.001234 needs six decimals, more than k = 4 allows
    EXPECT_EQ(fancy(0.001234, 3, 4, 0, 0, 2, 0), "0.0012");
    // r = 0: all h + k digits, with an exponent where the decimals run out
    EXPECT_EQ(fancy(0.001234, 3, 4, 0, 0, 0, 0), "0.1234E-2");
    EXPECT_EQ(fancy(0.001234, 3, 6, 0, 0, 0, 0), "0.001234");
    // r = -2: one digit when it fits into k decimals
    EXPECT_EQ(fancy(0.001234, 3, 4, 0, 0, -2, 0), "0.001");
    // r = -2: two digits with an exponent when even one does not fit
    EXPECT_EQ(fancy(0.00001234, 3, 4, 0, 0, -2, 0), "0.0012E-2");
}

TEST_F(FormatTest, PrintfStyleFormat) {
    setnformat("%8.3f");
    EXPECT_EQ(cfmt, "%8.3f");
    EXPECT_EQ(fancyn(2.5), "2.5");
    EXPECT_EQ(fancyn(120), "120");
    EXPECT_EQ(fancyn(-0.5), "-0.5");
    // the printf format overrides explicit parameters too
    EXPECT_EQ(fancy(2.5, 0, 0, 0, 0, 0, 0), "2.5");
    setnformat("%10.2e");
    EXPECT_EQ(fancyn(2.5), "2.5e+00");
    EXPECT_EQ(fancyn(12345), "1.23e+04");
    setnformat("%#.0f");
    EXPECT_EQ(fancyn(3), "3");
    setnformat("-1 8 0 0 2 0");
    EXPECT_TRUE(cfmt.empty());
    EXPECT_EQ(fancyn(2.5), "2.5");
}

// A number too long for a field of some width: the first of its text and
// its shorter forms that fits, as a listing column takes it ("" when none).
TEST_F(FormatTest, ShorterFormsForANarrowField) {
    auto fitting = [](double x, size_t width) {
        std::string t = fancyn(x);
        if (t.size() <= width) return t;
        for (const std::string &f : fancynshorter(x))
            if (f.size() <= width) return f;
        return std::string();
    };
    struct {
        const char *id, *nformat;
        double x;
        size_t width;
        const char *text;
    } cases[] = {
        // the start format: fewer digits of its own form where they fit...
        {"stdest", "-1 8 0 0 2 0", 0.0638560433, 10, ".063856"},
        {"negative", "-1 8 0 0 2 0", -0.0638560433, 10, "-.063856"},
        {"cos1.5", "-1 8 0 0 2 0", std::cos(1.5), 10, ".0707372"},
        {"third/10", "-1 8 0 0 2 0", 1.0 / 30, 10, ".333333E-1"},
        {"tiny", "-1 8 0 0 2 0", -1.23456789e-15, 10, "-.1235E-14"},
        // ...the exponent form where it shows more of them
        {"1e20", "-1 8 0 0 2 0", 1e20, 10, "1E20"},
        {"1e-9", "-1 8 0 0 2 0", 1e-9, 10, "1E-9"},
        {"-1e-9", "-1 8 0 0 2 0", -1e-9, 10, "-1E-9"},
        {"bigexp", "-1 8 0 0 2 0", 1.2345678e300, 10, "123457E295"},
        // what fits is shown as it is
        {"fits", "-1 8 0 0 2 0", 123456789, 10, "12345679E1"},
        {"nan", "-1 8 0 0 2 0", std::nan(""), 3, "NaN"},
        // one digit is the last resort; then nothing fits
        {"onedigit", "-1 8 0 0 2 0", 12345, 3, "1E4"},
        {"nothing", "-1 8 0 0 2 0", -12345, 3, ""},
        {"nothingsmall", "-1 8 0 0 2 0", 0.0638, 3, ""},
        // a fixed format loses decimals first, keeping its styles
        {"fixed", "3 2 0 0 2 0", 123.456, 5, "123.5"},
        {"fixedpadded", "3 4 6 3 2 0", 2.5, 5, "  2.5"},
        // a printf format falls back on the start format's forms
        {"printf", "%12.6f", 1234567.891, 10, "1234567.9"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        setnformat(c.nformat);
        EXPECT_EQ(fitting(c.x, c.width), c.text);
    }
    EXPECT_TRUE(fancynshorter(std::numeric_limits<double>::infinity()).empty());
}

TEST_F(FormatTest, SettingTexts) {
    struct {
        const char *id;
        void (*f)();
        const char *text;
    } cases[] = {
        {"nformat5", [] { setnformat("-1 8 0 0 2"); }, "##Error: Illegal nformat string\n"},
        {"nformat%s", [] { setnformat("%s"); }, "##Error: Illegal nformat string\n"},
        {"mformat7", [] { setmformat("10 0 3 0 6 1 1"); }, "##Error: Illegal mformat string\n"},
        {"width", [] { setmformat("0 0 2 1 6 1 1 1"); }, "##Error: Unacceptable column width\n"},
        {"inter", [] { setmformat("10 0 80 1 6 1 1 1"); }, "##Error: Unacceptable number of inter-column blanks\n"},
        {"end", [] { setmformat("10 0 3 -1 6 1 1 1"); }, "##Error: Unacceptable number of end-of-column blanks\n"},
        {"wrap", [] { setmformat("10 0 3 0 6 1 80 1"); }, "##Error: Unacceptable number of wrap spaces\n"},
        // each field is checked before it is narrowed to 16 bits
        {"inter65539", [] { setmformat("10 0 65539 0 6 1 1 1"); },
         "##Error: Unacceptable number of inter-column blanks\n"},
        {"wrap65537", [] { setmformat("10 0 3 0 6 1 65537 1"); }, "##Error: Unacceptable number of wrap spaces\n"},
        {"cmf40000", [] { setmformat("10 1 3 0 40000 1 1 1"); }, "##Error: Illegal mformat string\n"},
        {"h40000", [] { setnformat("40000 5 0 0 2 0"); }, "##Error: Illegal nformat string\n"},
        {"e1e20", [] { setnformat("3 2 0 0 2 99999999999999999999"); }, "##Error: Illegal nformat string\n"},
    };
    setnformat("3 2 5 3 2 1");
    setmformat("12 1 2 1 4 0 2 3");
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(failure(c.f), c.text);
        // a refused text leaves every field as it was
        EXPECT_EQ(std::vector<int>({hfmtn, kfmtn, afmtn, bfmtn, rfmtn, efmtn}), std::vector<int>({3, 2, 5, 3, 2, 1}));
        EXPECT_EQ(std::vector<int>({smf, lmf, icb, ecb, cmf, rmf, wmf, amf}),
                  std::vector<int>({12, 1, 2, 1, 4, 0, 2, 3}));
        EXPECT_TRUE(cfmt.empty());
    }
    setnformat("3 2 5 3 2 1");
    EXPECT_EQ(fancyn(2.5), "  2.50E0");
    setmformat("12 1 2 1 4 0 2 3");
    EXPECT_EQ(gmf, "  ");
    EXPECT_EQ(tmf, " ");
}

class FormatStatementTest : public FormatTest {
  protected:
    // Puts scalars named F1.. with the given values on the operand stack as
    // a closed bracket of their count.
    void operands(std::vector<double> v) {
        polindex = -1;
        for (size_t i = 0; i < v.size(); ++i) {
            int16_t s = symtabenter(("F" + std::to_string(i + 1)).c_str());
            symtab[s].type = SCALAR;
            symtab[s].val.rval = v[i];
            polstack[++polindex] = s;
        }
        parensw = 1;
        closedargs = int16_t(v.size());
    }
};

// As a statement the six scalars become the label format that new curves
// start with, and nothing is left pending; as a clause of a curve statement
// (DRAW below it on the operator stack) the pending format of that
// statement. The statement once set the pending value alone, which the next
// statement's reset took back.
TEST_F(FormatStatementTest, SixScalarsBecomeTheLabelFormat) {
    const struct {
        const char *id;
        int16_t below;  // the operator below FORMAT, or 0 for none
    } cases[] = {{"statement", 0}, {"clause of DRAW", TDRAW}, {"clause of YAXIS", TYAXIS}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        resetcurveformat();
        efmt_ = -1;
        operands({4, 2.9, -3.7, 3, 1, 1});
        int16_t t = getsymtabtemp();
        nametemp(t);
        symtab[t].type = CONSTANT;
        symtab[t].val.rval = 0;
        polstack[polindex] = t;  // a temporary as the last operand is released
        opindex = 0;
        if (c.below) opstack[++opindex] = c.below;
        format();
        opindex = 0;
        EXPECT_EQ(polindex, -1);
        EXPECT_EQ(symtab[t].type, EMPTY);
        const std::vector<int> six{4, 2, -3, 3, 1, 0};
        if (c.below) {
            EXPECT_EQ(std::vector<int>({hfmt, kfmt, afmt, bfmt, rfmt, efmt_}), six);
            EXPECT_EQ(std::vector<int>(curvefmt, curvefmt + 6), std::vector<int>({-3, 5, 0, 0, 2, 0}));
        } else {
            EXPECT_EQ(std::vector<int>(curvefmt, curvefmt + 6), six);
            EXPECT_EQ(efmt_, -1);
        }
    }
}

TEST_F(FormatStatementTest, AnythingButSixScalarsIsRefused) {
    operands({4, 2, 0, 3, 1});
    EXPECT_EQ(failure([] { format(); }), "##Error: FORMAT needs 6 scalars\n");
    operands({4, 2, 0, 3, 1, 0});
    parensw = 0;
    EXPECT_EQ(failure([] { format(); }), "##Error: FORMAT needs 6 scalars\n");
    operands({4, 2, 0, 3, 1, 1e9});
    EXPECT_EQ(failure([] { format(); }), "##Error: FORMAT: argument out of range\n");
    operands({4, 2, 0, 3, 1, std::nan("")});
    EXPECT_EQ(failure([] { format(); }), "##Error: FORMAT: argument out of range\n");
    EXPECT_EQ(curvefmt[0], -3);  // unchanged by the refused statements
}

}  // namespace
