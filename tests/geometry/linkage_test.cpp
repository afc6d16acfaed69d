// Distances and trees: the packed index and object count, DISTS against
// scipy.spatial.distance.pdist, the five linkages against
// scipy.cluster.hierarchy.linkage, COPHEN against cophenet, INCON against
// inconsistent, TREECLUSTER against fcluster, DENCURVE's drawing, and the
// refusal of trees that are not linkage trees (data/clusref.txt, made by
// data/mkclusterref.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "clusterfix.h"
#include "core/symtab.h"
#include "geometry/dists.h"
#include "geometry/linkage.h"

using namespace tavo;
using namespace mbtest;

namespace {

// A measured error for the test's record.
std::string shortg(double x) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2g", x);
    return b;
}

class LinkageTest : public geomtest::clusterfixture {};

TEST_F(LinkageTest, PackedIndexAndObjectCount) {
    EXPECT_EQ(findi(3, 1), 2);
    EXPECT_EQ(findi(1, 3), 2);
    EXPECT_EQ(findi(4, 3), 6);
    // beyond 256 objects the index no longer fits 16 bits, beyond 65,536 not 32
    EXPECT_EQ(findi(299, 300), int64_t(298) * 299 / 2 + 299);
    EXPECT_EQ(findi(70000, 69999), int64_t(69999) * 69998 / 2 + 69999);
    struct countcase {
        int64_t m, n;
    };
    for (const countcase &c : std::vector<countcase>{{0, 1}, {1, 2}, {2, 2}, {3, 3}, {5, 3}, {6, 4}}) {
        SCOPED_TRACE(c.m);
        EXPECT_EQ(packedobjects(c.m), c.n);
    }
    // every full length names its n; one element short names n - 1, also
    // where (sqrt(8m + 1) + 1)/2 + 0.0001 would round up to n (n > 10,000)
    for (int64_t n : {2, 3, 257, 10001, 20000, 46341, 65536}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(packedobjects(n * (n - 1) / 2), n);
        EXPECT_EQ(packedobjects(n * (n - 1) / 2 - 1), n - 1);
    }
}

TEST_F(LinkageTest, DistancesAgainstPdist) {
    const harray *x = ref()["distx"];
    struct pcase {
        const char *block;
        double p;
    };
    double worst = 0;
    for (const pcase &c : std::vector<pcase>{{"dist_p1", 1}, {"dist_p2", 2}, {"dist_p3", 3}, {"dist_p10", 10},
                                            {"dist_max", 10.5}, {"dist_max", 1e6}}) {
        SCOPED_TRACE(std::string(c.block) + " p " + std::to_string(c.p));
        harrayptr d(_distances(x, c.p));
        double w = 0;
        EXPECT_TRUE(near(d.get(), ref()[c.block], 2.3e-16, 1e-300, &w));
        worst = std::max(worst, w);
    }
    RecordProperty("worst_relative_error", shortg(worst));
    // rows (0, 0) and (3, 4); one row and no rows give no distances
    harrayptr two = mat(2, 2, {0, 0, 3, 4});
    for (auto [p, want] : std::vector<std::pair<double, double>>{{2, 5}, {1, 7}, {20, 4}}) {
        harrayptr d(_distances(two.get(), p));
        EXPECT_TRUE(sameas(d.get(), col({want}).get())) << p;
    }
    for (int rows : {0, 1}) {
        harrayptr d(_distances(newharray(rows, 3).get(), 2));
        EXPECT_EQ(d->rows, 0);
        EXPECT_EQ(d->cols, 1);
    }
    for (double p : {0.0, -1.0, std::nan("")})
        EXPECT_EQ(errorof([&] { _distances(two.get(), p); }), "##Error: DISTS: norm must be positive\n");
}

TEST_F(LinkageTest, CdistsReadsTheUpperTriangleInPackedOrder) {
    // D(i, j) = 10 i + j above the diagonal, garbage below: only the upper
    // triangle is read, column by column
    harrayptr d = mat(4, 4, {0, 12, 13, 14, -1, 0, 23, 24, -1, -1, 0, 34, -1, -1, -1, 0});
    harrayptr v(_cdists(d.get()));
    EXPECT_TRUE(sameas(v.get(), col({12, 13, 23, 14, 24, 34}).get()));
    // DISTS and CDISTS of matching data and distances agree
    const harray *x = ref()["distx"];
    harrayptr full = newharray(x->rows, x->rows);
    harrayptr packedv(_distances(x, 2));
    for (int64_t j = 2; j <= x->rows; ++j)
        for (int64_t i = 1; i < j; ++i) hel(full.get(), i, j) = hslots(packedv.get())[findi(i, j)];
    harrayptr again(_cdists(full.get()));
    EXPECT_TRUE(sameas(again.get(), packedv.get()));
    harrayptr notsquare = newharray(3, 2);
    EXPECT_EQ(errorof([&] { _cdists(notsquare.get()); }), "##Error: CDISTS: argument out of range\n");
}

// The objects of each cluster of a tree, as sets (clusters 1..2n-1).
std::vector<std::set<int>> members(const harray *t) {
    const int n = t->rows + 1;
    std::vector<std::set<int>> m(size_t(2 * n));
    for (int i = 1; i <= n; ++i) m[size_t(i)] = {i};
    for (int r = 1; r < n; ++r) {
        m[size_t(n + r)] = m[size_t(hel(t, r, 1))];
        m[size_t(n + r)].insert(m[size_t(hel(t, r, 2))].begin(), m[size_t(hel(t, r, 2))].end());
    }
    return m;
}

// Row by row, the two clusters merged (in either order) and the height.
::testing::AssertionResult sametree(const harray *got, const harray *want, double tol, double *worst) {
    if (got->rows != want->rows || got->cols != 3) return ::testing::AssertionFailure() << "shape";
    const auto g = members(got), w = members(want);
    for (int r = 1; r <= got->rows; ++r) {
        const auto &g1 = g[size_t(hel(got, r, 1))], &g2 = g[size_t(hel(got, r, 2))];
        const auto &w1 = w[size_t(hel(want, r, 1))], &w2 = w[size_t(hel(want, r, 2))];
        if (!((g1 == w1 && g2 == w2) || (g1 == w2 && g2 == w1)))
            return ::testing::AssertionFailure() << "row " << r << " merges other clusters";
        const double e = std::fabs(hel(got, r, 3) - hel(want, r, 3)) / std::fabs(hel(want, r, 3));
        *worst = std::max(*worst, e);
        if (!(e <= tol)) return ::testing::AssertionFailure() << "row " << r << " height off by " << e;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(LinkageTest, LinkagesAgainstScipy) {
    struct methodcase {
        const char *block;
        int method;
        double tol;
    };
    for (const methodcase &c : std::vector<methodcase>{{"link_single", 1, 0},
                                                       {"link_complete", 2, 0},
                                                       {"link_average", 3, 1e-15},
                                                       {"link_centroid", 4, 1e-15},
                                                       {"link_ward", 5, 1e-15}}) {
        SCOPED_TRACE(c.block);
        harrayptr t(_xlinkage(ref()["linkd"], c.method));
        double worst = 0;
        EXPECT_TRUE(sametree(t.get(), ref()[c.block], c.tol, &worst));
        RecordProperty(std::string("worst_") + c.block, shortg(worst));
    }
}

TEST_F(LinkageTest, SmallTreesAndTies) {
    struct treecase {
        const char *id;
        std::vector<double> d;
        int method;
        std::vector<double> tree;  // rows of (cluster, cluster, height)
    };
    const double s2 = std::sqrt(2.0);
    const std::vector<treecase> cases = {
        {"empty", {}, 3, {}},
        {"one single", {2}, 1, {1, 2, 2}},
        {"one complete", {2}, 2, {1, 2, 2}},
        {"one average", {2}, 3, {1, 2, 2}},
        {"one centroid", {2}, 4, {1, 2, 2 / s2}},
        {"one ward", {2}, 5, {1, 2, 2}},
        {"one ward root", {16}, 6, {1, 2, 2}},
        {"single", {1, 4, 3}, 1, {1, 2, 1, 4, 3, 3}},
        {"complete", {1, 4, 3}, 2, {1, 2, 1, 4, 3, 4}},
        {"average", {1, 4, 3}, 3, {1, 2, 1, 4, 3, 3.5}},
        // centroid: the squared distance of 3 to the merged pair is
        // (16 + 9)/2 - 1/4, the height sqrt(1/2 + 12.25/2)
        {"centroid", {1, 4, 3}, 4, {1, 2, std::sqrt(0.5), 4, 3, std::sqrt(6.625)}},
        {"ward", {1, 4, 3}, 5, {1, 2, 1, 4, 3, std::sqrt(49.0 / 3)}},
        // equal smallest distances: the pair of the highest second record
        // merges first, with its lowest partner
        {"ties", {1, 1, 1, 1, 1, 1}, 1, {1, 4, 1, 5, 3, 1, 6, 2, 1}},
        // a longer vector than 3 objects need: its surplus is ignored
        {"surplus", {1, 4, 3, 0, 0}, 1, {1, 2, 1, 4, 3, 3}},
    };
    for (const treecase &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr d = newharray(int64_t(c.d.size()), 1);
        std::copy(c.d.begin(), c.d.end(), hslots(d.get()) + 1);
        harrayptr t(_xlinkage(d.get(), c.method));
        harrayptr want = newharray(int64_t(c.tree.size() / 3), 3);
        std::copy(c.tree.begin(), c.tree.end(), hslots(want.get()) + 1);
        EXPECT_TRUE(near(t.get(), want.get(), 1e-15, 1e-300));
    }
}

// A tree and distances of n points spread at random in the square: heights
// from an independent computation below.
harrayptr randompoints(int n, unsigned seed) {
    harrayptr x = newharray(n, 2);
    for (int64_t k = 1; k <= 2 * n; ++k) {
        seed = seed * 1103515245u + 12345u;
        hslots(x.get())[k] = double(seed >> 8) / 16777216.0;
    }
    return x;
}

TEST_F(LinkageTest, ThreeHundredObjectsIndexBeyondSixteenBits) {
    // single linkage merges at the edges of the minimum spanning tree, in
    // increasing order: Prim's algorithm on the full matrix gives them
    const int n = 300;
    harrayptr x = randompoints(n, 7), d(_distances(x.get(), 2));
    harrayptr t(_xlinkage(d.get(), 1));
    auto dist = [&](int i, int j) { return std::hypot(hel(x.get(), i, 1) - hel(x.get(), j, 1),
                                                       hel(x.get(), i, 2) - hel(x.get(), j, 2)); };
    std::vector<double> best(size_t(n) + 1, 1e300), edges;
    std::vector<char> in(size_t(n) + 1, 0);
    int current = 1;
    in[1] = 1;
    for (int e = 1; e < n; ++e) {
        int next = 0;
        for (int k = 1; k <= n; ++k)
            if (!in[size_t(k)]) {
                best[size_t(k)] = std::min(best[size_t(k)], dist(current, k));
                if (!next || best[size_t(k)] < best[size_t(next)]) next = k;
            }
        edges.push_back(best[size_t(next)]);
        in[size_t(next)] = 1;
        current = next;
    }
    std::sort(edges.begin(), edges.end());
    ASSERT_EQ(t->rows, n - 1);
    for (int r = 1; r < n; ++r) EXPECT_NEAR(hel(t.get(), r, 3), edges[size_t(r - 1)], 1e-15) << r;
    // every object and every cluster is merged exactly once
    checklinkage(t.get(), "test");
    // the cophenetic correlation against the full cophenetic matrix
    const auto m = members(t.get());
    std::vector<double> coph(size_t(n) * n);
    for (int r = 1; r < n; ++r)
        for (int p : m[size_t(hel(t.get(), r, 1))])
            for (int q : m[size_t(hel(t.get(), r, 2))])
                coph[size_t(p - 1) * n + size_t(q - 1)] = coph[size_t(q - 1) * n + size_t(p - 1)] = hel(t.get(), r, 3);
    // Pearson's correlation about the means, in long double
    long double sh = 0, sd = 0, N = n * (n - 1) / 2.0L;
    for (int j = 2; j <= n; ++j)
        for (int i = 1; i < j; ++i) sh += coph[size_t(i - 1) * n + size_t(j - 1)], sd += dist(i, j);
    long double shh = 0, sdd = 0, shd = 0;
    for (int j = 2; j <= n; ++j)
        for (int i = 1; i < j; ++i) {
            const long double h = coph[size_t(i - 1) * n + size_t(j - 1)] - sh / N, dd = dist(i, j) - sd / N;
            shh += h * h, sdd += dd * dd, shd += h * dd;
        }
    const double want = double(shd / std::sqrt(shh * sdd));
    EXPECT_NEAR(cophen(t.get(), d.get()), want, 1e-15);
}

TEST_F(LinkageTest, CophenAgainstScipy) {
    for (const char *method : {"single", "complete", "average", "ward"}) {
        SCOPED_TRACE(method);
        const double want = hel(ref()[std::string("cophen_") + method], 1, 1);
        EXPECT_NEAR(cophen(ref()[std::string("link_") + method], ref()["linkd"]), want, 2e-16);
    }
    // distances of large mean and small spread keep their digits (the head
    // of treeops.cpp): a shift of every distance leaves the correlation, where
    // sums of products about zero lose about ten digits of it
    // (the distances on a grid of 2^-20, so that the shift by 2^20 is exact)
    {
        harrayptr grid(copyharray(ref()["linkd"])), shifted(copyharray(ref()["linkd"]));
        for (int64_t e = 1; e <= hcount(grid.get()); ++e) {
            hslots(grid.get())[e] = std::ldexp(std::round(std::ldexp(hslots(grid.get())[e], 20)), -20);
            hslots(shifted.get())[e] = hslots(grid.get())[e] + std::ldexp(1.0, 20);
        }
        const double want = cophen(ref()["link_average"], grid.get());
        EXPECT_NEAR(cophen(ref()["link_average"], shifted.get()), want, 1e-15);
    }
    // an ultrametric is kept exactly by single linkage
    harrayptr d = col({1, 3, 3});
    harrayptr t(_xlinkage(d.get(), 1));
    EXPECT_DOUBLE_EQ(cophen(t.get(), d.get()), 1.0);
    // a vector too short for the tree's objects
    harrayptr shortd = col({1, 3});
    EXPECT_EQ(errorof([&] { cophen(t.get(), shortd.get()); }),
              "##Error: Incorrect row/col shape of an argument of COPHEN\n\n");
}

TEST_F(LinkageTest, InconsistencyAgainstScipy) {
    const harray *t = ref()["link_average"];
    for (int depth : {1, 2, 3}) {
        SCOPED_TRACE(depth);
        harrayptr r(_incon(t, depth));
        EXPECT_TRUE(near(r.get(), ref()["incon_d" + std::to_string(depth)], 1e-12, 1e-12));
    }
    // depth 2 of (1, 2, 1), (4, 3, 3)
    harrayptr small = mat(2, 3, {1, 2, 1, 4, 3, 3});
    harrayptr r(_incon(small.get(), 2));
    EXPECT_TRUE(near(r.get(), mat(2, 4, {1, 0, 1, 0, 2, std::sqrt(2.0), 2, 1 / std::sqrt(2.0)}).get(), 1e-15, 1e-300));
    // equal heights have no spread, not one of rounding
    harrayptr flat = mat(3, 3, {1, 2, 0.1, 3, 4, 0.1, 5, 6, 0.1});
    harrayptr f(_incon(flat.get(), 3));
    EXPECT_TRUE(sameas(f.get(), mat(3, 4, {0.1, 0, 1, 0, 0.1, 0, 1, 0, 0.1, 0, 3, 0}).get()));
    // (at 0.3 the sum of the squares less 3 mean^2 leaves 5.6e-17: a spread
    // of 7.5e-9 where Welford's sums leave none)
    harrayptr flat3 = mat(3, 3, {1, 2, 0.3, 3, 4, 0.3, 5, 6, 0.3});
    harrayptr f3(_incon(flat3.get(), 3));
    EXPECT_TRUE(sameas(f3.get(), mat(3, 4, {0.3, 0, 1, 0, 0.3, 0, 1, 0, 0.3, 0, 3, 0}).get()));
}

TEST_F(LinkageTest, TreeclusterAgainstFcluster) {
    const harray *t = ref()["link_average"];
    harrayptr r(_incon(t, 2));
    for (int k = 0; k < 3; ++k) {
        const harray *want = ref()["fcluster_" + std::to_string(k)];
        SCOPED_TRACE(hel(want, 1, 1));
        harrayptr got(_treecluster(t, r.get(), hel(want, 1, 1)));
        // the same partition: equal numbers here exactly where equal there
        for (int i = 1; i <= got->rows; ++i)
            for (int j = 1; j < i; ++j)
                ASSERT_EQ(hel(got.get(), i, 1) == hel(got.get(), j, 1), hel(want, i, 2) == hel(want, j, 2))
                    << i << " " << j;
    }
    // the clusters are numbered from left to right in the tree's order
    harrayptr small = mat(2, 3, {1, 2, 1, 4, 3, 3});
    harrayptr ic = mat(2, 4, {0, 0, 0, 0, 0, 0, 0, 5});
    EXPECT_TRUE(sameas(harrayptr(_treecluster(small.get(), ic.get(), 1)).get(), col({1, 1, 2}).get()));
    EXPECT_TRUE(sameas(harrayptr(_treecluster(small.get(), ic.get(), 9)).get(), col({1, 1, 1}).get()));
    EXPECT_TRUE(sameas(harrayptr(_treecluster(small.get(), ic.get(), -1)).get(), col({1, 2, 3}).get()));
    harrayptr tree2 = mat(2, 3, {2, 3, 1, 1, 4, 2});
    EXPECT_TRUE(sameas(harrayptr(_treecluster(tree2.get(), ic.get(), -1)).get(), col({1, 2, 3}).get()));
    harrayptr tree3 = mat(2, 3, {2, 3, 1, 4, 1, 2});
    EXPECT_TRUE(sameas(harrayptr(_treecluster(tree3.get(), ic.get(), -1)).get(), col({3, 1, 2}).get()));
    harrayptr narrow = mat(2, 3, {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(errorof([&] { _treecluster(small.get(), narrow.get(), 1); }),
              "##Error: Incorrect row/col shape of an argument of treecluster\n\n");
}

TEST_F(LinkageTest, TreesThatAreNotLinkageTrees) {
    struct badtree {
        const char *id;
        int rows, cols;
        std::vector<double> t;
    };
    const std::vector<badtree> cases = {
        {"later cluster", 2, 3, {1, 5, 1, 4, 2, 2}},
        {"itself", 2, 3, {1, 2, 1, 4, 5, 2}},
        {"merged twice", 2, 3, {1, 2, 1, 1, 3, 2}},
        {"same twice in a row", 2, 3, {1, 1, 1, 4, 3, 2}},
        {"not whole", 2, 3, {1, 2.5, 1, 4, 3, 2}},
        {"zero", 2, 3, {0, 2, 1, 4, 3, 2}},
        {"not a number", 2, 3, {std::nan(""), 2, 1, 4, 3, 2}},
    };
    harrayptr d = col({1, 2, 3});
    harrayptr ic = newharray(2, 4);
    for (const badtree &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr t = newharray(c.rows, c.cols);
        std::copy(c.t.begin(), c.t.end(), hslots(t.get()) + 1);
        EXPECT_EQ(errorof([&] { cophen(t.get(), d.get()); }), "##Error: COPHEN: not a linkage tree\n");
        EXPECT_EQ(errorof([&] { _dencurve(t.get(), false); }), "##Error: dencurve: not a linkage tree\n");
        EXPECT_EQ(errorof([&] { _incon(t.get(), 2); }), "##Error: incon: not a linkage tree\n");
        EXPECT_EQ(errorof([&] { _treecluster(t.get(), ic.get(), 1); }),
                  "##Error: treecluster: not a linkage tree\n");
    }
    harrayptr twocols = mat(2, 2, {1, 2, 4, 3});
    EXPECT_EQ(errorof([&] { _incon(twocols.get(), 1); }),
              "##Error: Incorrect row/col shape of an argument of incon\n\n");
}

TEST_F(LinkageTest, DendrogramOfThreeObjects) {
    harrayptr t = mat(2, 3, {1, 2, 1, 4, 3, 3});
    harrayptr c(_dencurve(t.get(), false));
    // leaves 1, 2, 3 at x .08, .53, .98 with their labels alternating in
    // height; merge 1 at .35 between .08 and .53, merge 2 at .95 between its
    // node (.305) and .98
    harrayptr want = mat(16, 4, {6,    0,    0, 0, .076, .023, 1, 2, 6,    0,    0, 0, .526, .005, 2, 4,
                                 6,    0,    0, 0, .976, .023, 3, 6, 6,    0,    0, 0, .08,  .05,  0, 0,
                                 .08,  .35,  0, 0, .53,  .35,  0, 0, .53,  .05,  0, 0, 6,    0,    0, 0,
                                 .305, .35,  0, 0, .305, .95,  0, 0, .98,  .95,  0, 0, .98,  .05,  0, 0});
    EXPECT_TRUE(near(c.get(), want.get(), 1e-15, 1));
    harrayptr l(_dencurve(t.get(), true));
    ASSERT_EQ(l->rows, 20);
    // a node label follows each merge's bracket: the node's cluster number
    // and its own row
    EXPECT_DOUBLE_EQ(hel(l.get(), 12, 1), 6);
    const double node4[] = {.301, .32, 4, 13}, node5[] = {(.305 + .98) / 2 - .004, .92, 5, 20};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(hel(l.get(), 13, k + 1), node4[k], 1e-15);
        EXPECT_NEAR(hel(l.get(), 20, k + 1), node5[k], 1e-15);
    }
    // a merge of height 0 is drawn just above the leaves; a root of height
    // 0 scales nothing
    harrayptr flat = mat(2, 3, {1, 2, 0, 4, 3, 0});
    harrayptr f(_dencurve(flat.get(), false));
    EXPECT_DOUBLE_EQ(hel(f.get(), 9, 2), .07);
    EXPECT_DOUBLE_EQ(hel(f.get(), 14, 2), .07);
    // one object: its leaf alone
    harrayptr none = newharray(0, 3);
    EXPECT_TRUE(near(harrayptr(_dencurve(none.get(), true)).get(), mat(2, 4, {6, 0, 0, 0, .526, .023, 1, 2}).get(),
                     1e-15, 1));
}

TEST_F(LinkageTest, DendrogramLeafOrderFollowsTheTree) {
    // the leaves appear once each, in the order of the arranged rows, and
    // the leaves of every cluster stand together: no lines cross
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        const int n = 5 + int(seed % 40);
        harrayptr x = randompoints(n, seed), d(_distances(x.get(), 2));
        harrayptr t(_xlinkage(d.get(), 1 + int(seed % 5)));
        harrayptr c(_dencurve(t.get(), false));
        ASSERT_EQ(c->rows, 7 * n - 5);
        std::vector<double> leafx(size_t(n) + 1, -1);
        for (int g = 0; g < n; ++g) {
            const int leaf = int(hel(c.get(), 2 * g + 2, 3));
            ASSERT_GE(leaf, 1);
            ASSERT_LE(leaf, n);
            ASSERT_EQ(leafx[size_t(leaf)], -1) << "leaf " << leaf << " twice";
            leafx[size_t(leaf)] = hel(c.get(), 2 * g + 2, 1) + .004;
            ASSERT_NEAR(leafx[size_t(leaf)], .08 + .9 * g / (n - 1), 1e-15);
        }
        const auto m = members(t.get());
        for (int r = 1; r < n; ++r) {
            // the span of a cluster's leaves holds as many leaf places as it
            // has leaves
            double lo = 1, hi = 0;
            for (int p : m[size_t(n + r)]) lo = std::min(lo, leafx[size_t(p)]), hi = std::max(hi, leafx[size_t(p)]);
            ASSERT_NEAR((hi - lo) / (.9 / (n - 1)) + 1, double(m[size_t(n + r)].size()), 1e-9) << r;
        }
    }
}

}  // namespace
