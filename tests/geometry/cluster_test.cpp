// Partitions and multivariate data: KMEANS on well-separated groups, the
// error and summaries of partitions, NLM, FRANK and the column scalings
// (ASCALE against exact rational values, data/clusref.txt).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "clusterfix.h"
#include "core/symtab.h"
#include "geometry/cluster.h"

using namespace tavo;
using namespace mbtest;

namespace {

class ClusterTest : public geomtest::clusterfixture {};

// Whether column c of got partitions the rows as column 1 of want does.
::testing::AssertionResult samepartition(const harray *got, int64_t c, const harray *want) {
    for (int64_t i = 1; i <= got->rows; ++i)
        for (int64_t j = 1; j < i; ++j)
            if ((hel(got, i, c) == hel(got, j, c)) != (hel(want, i, 1) == hel(want, j, 1)))
                return ::testing::AssertionFailure() << "rows " << j << " and " << i;
    return ::testing::AssertionSuccess();
}

// What KMEANS printed, by stage: the stage's first line ("For k clusters:
// ...") and the errors of its after-iterations lines.
struct kmstage {
    std::string first;
    std::vector<double> errors;
};
std::vector<kmstage> stagesof(const std::string &out) {
    std::vector<kmstage> stages;
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos) end = out.size();
        const std::string line = out.substr(at, end - at);
        at = end + 1;
        if (line.rfind("For ", 0) == 0) stages.push_back(kmstage{line, {}});
        else if (line.rfind("    after ", 0) == 0 && !stages.empty())
            stages.back().errors.push_back(std::atof(line.c_str() + line.find("the error is ") + 13));
    }
    return stages;
}

TEST_F(ClusterTest, KmeansFindsWellSeparatedGroups) {
    const harray *x = ref()["kmx"];
    harrayptr r;
    std::string out = printedby([&] { r.reset(_kmeans(x, 1, 3, nullptr)); });
    ASSERT_EQ(r->rows, x->rows);
    ASSERT_EQ(r->cols, 3);
    for (int64_t i = 1; i <= x->rows; ++i) EXPECT_EQ(hel(r.get(), i, 1), 1);
    EXPECT_TRUE(samepartition(r.get(), 3, ref()["kmgroups"]));
    // the error printed at the end of each stage is CLUSTERR of its column
    const std::vector<kmstage> stages = stagesof(out);
    ASSERT_EQ(stages.size(), 3u) << out;
    EXPECT_EQ(stages[0].first.rfind("For 1 clusters: the initial error is ", 0), 0u) << out;
    harrayptr e(_clustererror(x, r.get()));
    for (int64_t k = 1; k <= 3; ++k) {
        ASSERT_FALSE(stages[size_t(k - 1)].errors.empty()) << out;
        EXPECT_NEAR(stages[size_t(k - 1)].errors.back(), hel(e.get(), k, 1), 1e-5 * hel(e.get(), k, 1)) << out;
    }
    // started from the groups themselves, nothing moves: one pass is reported
    harrayptr same;
    std::string quiet = printedby([&] { same.reset(_kmeans(x, 3, 3, ref()["kmgroups"])); });
    EXPECT_TRUE(sameas(same.get(), ref()["kmgroups"]));
    const std::vector<kmstage> one = stagesof(quiet);
    ASSERT_EQ(one.size(), 1u) << quiet;
    EXPECT_EQ(one[0].errors.size(), 1u) << quiet;
    EXPECT_NE(quiet.find("    after 1 iterations, the error is "), std::string::npos) << quiet;
}

// The first partition without a given one (an off-by-one in it survived
// every test, which checked final partitions only): row i goes to
// class floor(k (s_i - lo)/(hi - lo)) + 1 of its row sum s_i, the largest sum
// to class k. Each row pins the initial error of that partition, worked by
// hand; a class one off, or the largest sum in class k - 1, changes it.
TEST_F(ClusterTest, KmeansStartsFromRowSumRanges) {
    struct startcase {
        const char *id;
        int32_t k;
        const char *first;  // the first line KMEANS prints
    };
    // one column 0..7: k = 2 gives {0..3} {4..7}, 5 + 5; k = 3 gives {0, 1, 2}
    // {3, 4} {5, 6, 7}, 2 + 0.5 + 2 (with classes one low, {0..4} {5, 6} {7}:
    // 10.5)
    harrayptr line = col({0, 1, 2, 3, 4, 5, 6, 7});
    // two columns, row sums 0 1 2 3 4 5 6 8: k = 2 gives rows 1-4 (9) and
    // 5-8 (13.75); k = 4 gives pairs of rows, 0.5 + 6.5 + 6.5 + 1
    harrayptr plane = mat(8, 2, {0, 0, 1, 0, 0, 2, 3, 0, 2, 2, 5, 0, 3, 3, 4, 4});
    const struct {
        const harray *x;
        startcase c;
    } cases[] = {
        {line.get(), {"line k=2", 2, "For 2 clusters: the initial error is 10"}},
        {line.get(), {"line k=3", 3, "For 3 clusters: the initial error is 4.5"}},
        {plane.get(), {"plane k=2", 2, "For 2 clusters: the initial error is 22.75"}},
        {plane.get(), {"plane k=4", 4, "For 4 clusters: the initial error is 14.5"}},
    };
    for (const auto &[x, c] : cases) {
        SCOPED_TRACE(c.id);
        harrayptr r;
        const std::string out = printedby([&] { r.reset(_kmeans(x, c.k, c.k, nullptr)); });
        const std::vector<kmstage> stages = stagesof(out);
        ASSERT_EQ(stages.size(), 1u) << out;
        EXPECT_EQ(stages[0].first, c.first) << out;
    }
}

TEST_F(ClusterTest, KmeansEdgeCases) {
    // equal row sums put every row in cluster k first; the empty clusters
    // take rows in the first pass
    harrayptr x = mat(6, 2, {0, 1, 1, 0, 5, -4, -4, 5, 6, -5, 0.5, 0.5});
    harrayptr r;
    printedby([&] { r.reset(_kmeans(x.get(), 3, 3, nullptr)); });
    std::map<double, int> used;
    for (int64_t i = 1; i <= 6; ++i) used[hel(r.get(), i, 1)]++;
    EXPECT_EQ(used.size(), 3u);
    // rows all equal: nothing moves and the splits still take a row that
    // can leave its cluster; m = k2 is allowed
    harrayptr same = mat(4, 2, {1, 1, 1, 1, 1, 1, 1, 1});
    printedby([&] { r.reset(_kmeans(same.get(), 1, 4, nullptr)); });
    ASSERT_EQ(r->cols, 4);
    for (int64_t c = 1; c <= 4; ++c) {
        std::map<double, int> sizes;
        for (int64_t i = 1; i <= 4; ++i) sizes[hel(r.get(), i, c)]++;
        EXPECT_EQ(int(sizes.size()), int(c)) << c;
    }
    struct errcase {
        const char *id;
        int32_t k, k2;
        std::vector<double> p;
        const char *message;
    };
    const std::vector<errcase> cases = {
        {"k2 below k", 3, 2, {}, "##Error: KMEANS: Initial number of clusters is greater than final number\n"},
        {"more clusters than rows", 2, 7, {}, "##Error: KMEANS: Final # of clusters must be <= # of rows in data\n"},
        {"no clusters", 0, 0, {}, "##Error: KMEANS: # of clusters must be >= 1\n"},
        {"cluster 0", 2, 2, {1, 2, 0, 1, 2, 1}, "##Error: KMEANS: error in specification of initial partition\n"},
        {"cluster above k", 2, 2, {1, 2, 3, 1, 2, 1}, "##Error: KMEANS: error in specification of initial partition\n"},
        {"short", 2, 2, {1, 2}, "##Error: KMEANS: error in specification of initial partition\n"},
    };
    // rows without columns have no centres (their empty centre vector was
    // indexed): refused
    harrayptr nocols = newharray(6, 0);
    EXPECT_EQ(errorof([&] { _kmeans(nocols.get(), 1, 2, nullptr); }),
              "##Error: Incorrect row/col shape of an argument of KMEANS\n\n");
    for (const errcase &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr p = newharray(int64_t(c.p.size()), 1);
        std::copy(c.p.begin(), c.p.end(), hslots(p.get()) + 1);
        EXPECT_EQ(errorof([&] { _kmeans(x.get(), c.k, c.k2, c.p.empty() ? nullptr : p.get()); }), c.message);
    }
}

TEST_F(ClusterTest, ClusterErrorAndSummaries) {
    harrayptr x = mat(3, 2, {1, 2, 3, 4, 5, 9});
    // no partition: one cluster, the total sum of squares about the means
    harrayptr e(_clustererror(x.get(), nullptr));
    EXPECT_TRUE(sameas(e.get(), col({34}).get()));
    // clusters (1, 3) and 2, then 2 alone (cluster 1 empty; 2.9 is 2)
    harrayptr p = mat(3, 2, {1, 2, 2, 2, 1, 2.9});
    harrayptr e2(_clustererror(x.get(), p.get()));
    EXPECT_TRUE(near(e2.get(), col({32.5, 34}).get(), 1e-15));
    EXPECT_EQ(errorof([&] { _clustererror(x.get(), harrayptr(newharray(2, 1)).get()); }),
              "##Error: Incorrect row/col shape of an argument of CLUSTERR\n\n");
    harrayptr zero = col({1, 0, 1});
    EXPECT_EQ(errorof([&] { _clustererror(x.get(), zero.get()); }),
              "##Error: CLUSTERR: All cluster numbers must be >= 1\n");

    // cluster 2 empty, cluster 3 a single row
    harrayptr q = col({1, 1, 3});
    harrayptr info(_clusterinfo(x.get(), q.get()));
    const double sd = std::sqrt(2.0);
    EXPECT_TRUE(near(info.get(), mat(3, 5, {2, 2, 3, sd, sd, 0, 0, 0, 0, 0, 1, 5, 9, 0, 0}).get(), 1e-15, 1));
    // a number that is not whole is in no cluster
    harrayptr half = col({1, 1.5, 1});
    harrayptr info2(_clusterinfo(x.get(), half.get()));
    EXPECT_TRUE(near(info2.get(), mat(1, 5, {2, 3, 5.5, 2 * sd, 3.5 * sd}).get(), 1e-15));
    harrayptr all(_clusterinfo(x.get(), nullptr));
    EXPECT_EQ(all->rows, 1);
    EXPECT_EQ(hel(all.get(), 1, 1), 3);
    EXPECT_EQ(errorof([&] { _clusterinfo(x.get(), harrayptr(col({1, 1})).get()); }),
              "##Error: Incorrect row/col shape of an argument of CLUSTERINFO\n\n");
}

TEST_F(ClusterTest, FisherRanking) {
    // variable 1: clusters (1, 3) and (5, 7), means 2 and 6, squared standard
    // errors 1 and 1: 16/2 = 8; variable 2 constant within clusters and
    // different between them: MAXPOS/K^2 with K = 2, and first
    harrayptr x = mat(4, 3, {1, 0, 4, 3, 0, 4, 5, 1, 4, 7, 1, 4});
    harrayptr p = col({1, 1, 2, 2});
    harrayptr r(_fisherrank(x.get(), p.get()));
    EXPECT_TRUE(sameas(r.get(), mat(3, 2, {2, MAXPOSV / 4, 1, 8, 3, MAXPOSV / 4}).get()) ||
                sameas(r.get(), mat(3, 2, {2, MAXPOSV / 4, 3, MAXPOSV / 4, 1, 8}).get()));
    EXPECT_EQ(hel(r.get(), 1, 1), 2);  // equal scores keep the variables' order
    EXPECT_EQ(hel(r.get(), 2, 1), 3);
    // one cluster: no pairs, no scores, the order kept
    harrayptr one(_fisherrank(x.get(), harrayptr(col({4, 4, 4, 4})).get()));
    EXPECT_TRUE(sameas(one.get(), mat(3, 2, {1, 0, 2, 0, 3, 0}).get()));
    // clusters 1 and 3 of single rows: K = 3
    harrayptr two = mat(2, 1, {1, 2});
    harrayptr r3(_fisherrank(two.get(), harrayptr(col({1, 3})).get()));
    EXPECT_EQ(hel(r3.get(), 1, 2), MAXPOSV / 9);
    // cluster numbers past 32767 are clusters like any (40000 was refused):
    // variable 1 scores 8 again, the constant ones MAXPOS/K^2 with K = 40000
    harrayptr far(_fisherrank(x.get(), harrayptr(col({1, 1, 40000, 40000})).get()));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(hel(far.get(), i, 2), hel(far.get(), i, 1) == 1 ? 8 : MAXPOSV / (40000.0 * 40000.0));
    for (double bad : {0.0, -1.0, 2.5, 1E16, std::nan("")}) {
        SCOPED_TRACE(bad);
        harrayptr q = col({1, bad, 1, 2});
        EXPECT_EQ(errorof([&] { _fisherrank(x.get(), q.get()); }),
                  "##Error: FRANK: All cluster numbers in input matrix must be positive integers\n");
    }
    EXPECT_EQ(errorof([&] { _fisherrank(x.get(), harrayptr(col({1, 2, 1})).get()); }),
              "##Error: Incorrect row/col shape of an argument of FISHERRK\n\n");
    // a partition of the right rows but no columns holds no cluster numbers
    // (it was read past its end)
    EXPECT_EQ(errorof([&] { _fisherrank(x.get(), harrayptr(newharray(4, 0)).get()); }),
              "##Error: Incorrect row/col shape of an argument of FISHERRK\n\n");
    // no variables: no scores; no rows: every score 0
    harrayptr novars(_fisherrank(harrayptr(newharray(4, 0)).get(), p.get()));
    EXPECT_EQ(novars->rows, 0);
    harrayptr norows(_fisherrank(harrayptr(newharray(0, 3)).get(), harrayptr(newharray(0, 1)).get()));
    EXPECT_TRUE(sameas(norows.get(), mat(3, 2, {1, 0, 2, 0, 3, 0}).get()));
}

TEST_F(ClusterTest, ColumnScaling) {
    struct scalecase {
        const char *id;
        int16_t code;
        int32_t d;
        std::vector<double> in, out;
    };
    const double r = std::sqrt(1.5);
    const std::vector<scalecase> cases = {
        {"range", -685, 0, {2, 4, 6}, {0, .5, 1}},
        {"range constant", -685, 0, {3, 3, 3}, {.5, .5, .5}},
        {"standard", -695, 1, {1, 2, 3}, {-1, 0, 1}},
        {"standard n", -695, 0, {1, 2, 3}, {-r, 0, r}},
        {"standard constant", -695, 1, {.1, .1, .1}, {0, 0, 0}},
        {"standard one row", -695, 1, {5}, {0}},
    };
    for (const scalecase &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr x = newharray(int64_t(c.in.size()), 1), want = newharray(int64_t(c.out.size()), 1);
        std::copy(c.in.begin(), c.in.end(), hslots(x.get()) + 1);
        std::copy(c.out.begin(), c.out.end(), hslots(want.get()) + 1);
        EXPECT_TRUE(near(harrayptr(_mscale(x.get(), c.code, c.d)).get(), want.get(), 2e-16, 1));
    }
    // a column of mean 1e9 and spread 1e-3 against exact values
    for (int d : {0, 1}) {
        SCOPED_TRACE(d);
        harrayptr s(_mscale(ref()["scalex"], -695, d));
        EXPECT_TRUE(near(s.get(), ref()["ascale_d" + std::to_string(d)], 4e-16, 1));
    }
    harrayptr x = col({1, 2});
    EXPECT_EQ(errorof([&] { _mscale(x.get(), -695, 2); }), "##Error: ASCALE(X,D): D must be 0 or 1\n");
}

// The stress NLM printed.
double stressof(const std::string &out) {
    const size_t k = out.find("Stress = ");
    return k == std::string::npos ? -1 : std::atof(out.c_str() + k + 9);
}

TEST_F(ClusterTest, NonlinearMappingOfATriangle) {
    // distances 3, 4 and 5 in the plane: the stress falls with the sweeps
    harrayptr d = col({3, 4, 5});
    harrayptr start = mat(3, 2, {0.1, 0.2, 0.9, 0.4, 0.3, 0.8});
    double previous = 1e300;
    for (int sweeps : {1, 2, 5, 10, 20}) {
        SCOPED_TRACE(sweeps);
        harrayptr y;
        std::string out = printedby([&] { y.reset(_nlm(d.get(), sweeps, 2, start.get())); });
        EXPECT_EQ(out.rfind("Iteration number...\n  1", 0), 0u) << out;
        const double s = stressof(out);
        EXPECT_LT(s, previous) << out;
        previous = s;
        // the start is copied: calling again gives the same points
        harrayptr again;
        printedby([&] { again.reset(_nlm(d.get(), sweeps, 2, start.get())); });
        EXPECT_TRUE(sameas(again.get(), y.get()));
    }
    EXPECT_LT(previous, 0.01);
    EXPECT_TRUE(sameas(start.get(), mat(3, 2, {0.1, 0.2, 0.9, 0.4, 0.3, 0.8}).get()));
    // from random points, the result has the objects' rows
    harrayptr y;
    printedby([&] { y.reset(_nlm(d.get(), 5, 3, nullptr)); });
    EXPECT_EQ(y->rows, 3);
    EXPECT_EQ(y->cols, 3);
}

TEST_F(ClusterTest, NonlinearMappingRefusals) {
    harrayptr d = col({3, 4, 5}), equal = col({2, 2, 2}), wide = mat(3, 2, {3, 3, 4, 4, 5, 5});
    harrayptr start3 = newharray(3, 3), short2 = newharray(2, 2), none = newharray(0, 1);
    struct nlmcase {
        const char *id;
        const harray *d;
        int32_t sweeps, dims;
        const harray *start;
        const char *message;
    };
    const std::vector<nlmcase> cases = {
        {"no sweeps", d.get(), 0, 2, nullptr, "##Error: NLM: Number of iterations must be between 1 and 20\n"},
        {"21 sweeps", d.get(), 21, 2, nullptr, "##Error: NLM: Number of iterations must be between 1 and 20\n"},
        {"no dimensions", d.get(), 5, 0, nullptr, "##Error: NLM: Number of dimensions must be > 0\n"},
        {"start columns", d.get(), 5, 2, start3.get(), "##Error: Initial guess must have 2 columns\n"},
        {"start rows", d.get(), 5, 2, short2.get(), "##Error: Initial guess must have 3 rows\n"},
        {"two columns", wide.get(), 5, 2, nullptr, "##Error: Incorrect row/col shape of an argument of NLM\n\n"},
        {"all equal", equal.get(), 5, 2, nullptr, "##Error: NLM: distance matrices may not have all distances equal\n"},
        {"one object", none.get(), 5, 2, nullptr,
         "##Error: NLM: distance matrices may not have all distances equal\n"},
    };
    for (const nlmcase &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(errorof([&] { _nlm(c.d, c.sweeps, c.dims, c.start); }), c.message);
    }
}

}  // namespace
