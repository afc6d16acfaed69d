// Tree curves.
//
// Method: the root is the node whose breadth-first distances to all others
// add up least (lengths from the third column, else 1 per edge). The layout
// gives the root the interval 0..100 at level 1 and, level by level, shares
// each node's interval, widened by the room free beside it (at most its own
// width), equally among its children, which stand at the centres of their
// parts one level lower; finally the levels are turned so that the root
// stands highest. Source: the root is the tree's median (the vertex of least
// total distance: O. Ore, Theory of Graphs, AMS 1962, ch. 4), found by
// breadth-first search; the layout shares intervals level by level as in the
// tidy-tree drawings of C. Wetherell and A. Shannon, "Tidy drawings of trees",
// IEEE Trans. Software Eng. SE-5(5), 1979. Cost: O(N^2) for the root search,
// O(N + e) for the layout. Errors: shapes, node numbers that are not whole, out
// of range or missing.
#include "geometry/treecurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/exitsig.h"
#include "core/maxpos.h"
#include "core/output.h"

namespace tavo {

namespace {

class tree {
public:
    tree(const harray *k_, const harray *x_, bool labels_) : k(k_), x(x_), labels(labels_) {
        e = k->rows;
        nn = e + 1;
        xcols = x ? x->cols : 0;
        oc = 2;
        if (labels || xcols == 1 || xcols == 3) oc = 3;
        if (labels && (xcols == 0 || xcols == 2)) oc = 4;
    }
    harray *draw(int64_t root);

private:
    const harray *k, *x;
    bool labels;
    int64_t e = 0, nn = 0, xcols = 0, oc = 2, written = 0, edges = 0;
    harray *out = nullptr;
    std::vector<std::vector<int64_t>> adj;  // neighbours in the order the rows offer them

    int64_t node(int64_t row, int col) const { return int64_t(hel(k, row, col)); }
    double label(int64_t a, int64_t b) const;
    double value(int64_t nd) const { return xcols == 1 || xcols == 3 ? hel(x, nd, 1) : 0; }
    void row(double px, double py, double c3, double c4);
    void edge(int64_t a, double ax, double ay, int64_t b, double bx, double by);
    int64_t findroot() const;
    void layout(int64_t root);
    void coords();
};

// Column 3 of the first row joining a and b.
double tree::label(int64_t a, int64_t b) const {
    for (int64_t i = 1; i <= e; ++i)
        if ((node(i, 1) == a && node(i, 2) == b) || (node(i, 1) == b && node(i, 2) == a)) return hel(k, i, 3);
    return 0;
}

void tree::row(double px, double py, double c3, double c4) {
    ++written;
    hel(out, written, 1) = px;
    hel(out, written, 2) = py;
    if (oc >= 3) hel(out, written, 3) = c3;
    if (oc >= 4) hel(out, written, 4) = c4;
}

void tree::edge(int64_t a, double ax, double ay, int64_t b, double bx, double by) {
    ++edges;
    row(ax, ay, value(a), 0);
    if (labels) {
        const double lab = label(a, b);
        row((ax + bx) / 2, (ay + by) / 2, lab, double(4 * edges - 2));
        row((ax + bx) / 2, (ay + by) / 2, lab, double(4 * edges - 2));
    }
    row(bx, by, value(b), 0);
}

int64_t tree::findroot() const {
    std::vector<double> dist(size_t(nn) + 1);
    std::vector<char> listed(size_t(nn) + 1);
    std::vector<int64_t> list;
    // Lengths by neighbour, in the order of adj.
    std::vector<std::vector<double>> len(size_t(nn) + 1);
    for (int64_t i = 1; i <= e; ++i) {
        const double l = k->cols == 3 ? hel(k, i, 3) : 1;
        const int64_t a = node(i, 1), b = node(i, 2);
        len[size_t(a)].push_back(l);
        if (a != b) len[size_t(b)].push_back(l);
    }
    int64_t best = 1;
    double besttotal = MAXPOSV;
    for (int64_t c = 1; c <= nn; ++c) {
        // each candidate root costs a walk of the whole tree: the search is
        // O(n^2) (8000 nodes took a second and a quarter, 10^5 minutes), and
        // heeds Ctrl-C and terminate at each candidate
        tavopollflags();
        std::fill(listed.begin(), listed.end(), 0);
        list.assign(1, c);
        listed[size_t(c)] = 1;
        dist[size_t(c)] = 0;
        double total = 0;
        for (size_t at = 0; at < list.size(); ++at) {
            const int64_t v = list[at];
            for (size_t j = 0; j < adj[size_t(v)].size(); ++j) {
                const int64_t w = adj[size_t(v)][j];
                if (listed[size_t(w)]) continue;
                listed[size_t(w)] = 1;
                list.push_back(w);
                dist[size_t(w)] = dist[size_t(v)] + len[size_t(v)][j];
                total += dist[size_t(w)];
            }
        }
        if (total < besttotal) besttotal = total, best = c;
    }
    return best;
}

void tree::layout(int64_t root) {
    std::vector<double> left(size_t(nn) + 1, 0), right(size_t(nn) + 1, 0);
    std::vector<int64_t> level(size_t(nn) + 1, 0), next(size_t(nn) + 1, 0);
    std::vector<char> listed(size_t(nn) + 1, 0);
    left[size_t(root)] = 0, right[size_t(root)] = 100, level[size_t(root)] = 1;
    listed[size_t(root)] = 1;
    int64_t cur = root, childlevel = 2, firstnext = 0, lastgroup = 0;
    double lastright = 0;
    std::vector<int64_t> kids;
    for (;;) {
        kids.clear();
        for (int64_t w : adj[size_t(cur)])
            if (!listed[size_t(w)]) {
                listed[size_t(w)] = 1;
                kids.push_back(w);
            }
        if (!kids.empty()) {
            const double l = left[size_t(cur)], r = right[size_t(cur)], w = r - l, mid = (l + r) / 2;
            const double roomleft = l - lastright;
            const double roomright = next[size_t(cur)] ? left[size_t(next[size_t(cur)])] - r : 100 - r;
            const double g = std::min({roomleft, roomright, w});
            const double part = (w + 2 * g) / double(kids.size());
            for (size_t i = 0; i < kids.size(); ++i) {
                const int64_t c = kids[i];
                left[size_t(c)] = l - g + double(i) * part;
                right[size_t(c)] = l - g + double(i + 1) * part;
                level[size_t(c)] = childlevel;
                next[size_t(c)] = i + 1 < kids.size() ? kids[i + 1] : 0;
                edge(cur, mid, double(level[size_t(cur)]), c, (left[size_t(c)] + right[size_t(c)]) / 2, double(childlevel));
            }
            lastright = right[size_t(kids.back())];
            if (!firstnext) firstnext = kids.front();
            else next[size_t(lastgroup)] = kids.front();
            lastgroup = kids.back();
        }
        if (next[size_t(cur)]) {
            cur = next[size_t(cur)];
            continue;
        }
        if (!firstnext) break;
        ++childlevel;
        cur = firstnext;
        firstnext = 0;
        lastgroup = 0;
        lastright = 0;
    }
    for (int64_t i = 1; i <= written; ++i) hel(out, i, 2) = double(childlevel) - hel(out, i, 2);
}

void tree::coords() {
    const int cx = xcols == 3 ? 2 : 1;
    for (int64_t i = 1; i <= e; ++i) {
        const int64_t a = node(i, 1), b = node(i, 2);
        edge(a, hel(x, a, cx), hel(x, a, cx + 1), b, hel(x, b, cx), hel(x, b, cx + 1));
    }
}

harray *tree::draw(int64_t root) {
    for (int64_t i = 1; i <= e; ++i)
        for (int c = 1; c <= 2; ++c) {
            const double v = hel(k, i, c);
            if (v != std::floor(v)) error("TREECURVE: all nodes in connection matrix must be integers");
            if (v < 1 || v > double(nn))
                error("TREECURVE: connection matrix nodes must run from 1 to %lld", static_cast<long long>(nn));
        }
    if (x && x->rows != nn) shapeerr("TREECURVE");
    harrayptr res = newharray(labels ? 4 * e : 2 * e, oc);
    out = res.get();
    if (xcols == 2 || xcols == 3) {
        coords();
        return res.release();
    }
    std::vector<char> seen(size_t(nn) + 1, 0);
    adj.assign(size_t(nn) + 1, {});
    for (int64_t i = 1; i <= e; ++i) {
        const int64_t a = node(i, 1), b = node(i, 2);
        seen[size_t(a)] = seen[size_t(b)] = 1;
        adj[size_t(a)].push_back(b);
        if (a != b) adj[size_t(b)].push_back(a);
    }
    for (int64_t v = 1; v <= nn; ++v)
        if (!seen[size_t(v)] && e > 0)
            error("TREECURVE: an integer in [1,%lld] is missing in connection matrix", static_cast<long long>(nn));
    if (root < 1 || root > nn) root = findroot();
    layout(root);
    return res.release();
}

}  // namespace

harray *treecurve(const harray *k, int64_t root, const harray *x, bool labels) {
    if ((k->cols != 2 && k->cols != 3) || (x && (x->cols < 1 || x->cols > 3))) shapeerr("TREECURVE");
    tree t(k, x, labels && k->cols == 3);
    return t.draw(root);
}

}  // namespace tavo
