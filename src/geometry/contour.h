// Contour lines of a surface on a rectangular grid (CONTOUR), with the point
// and segment tables of the tracer, and contour labels (CLABEL).
#pragma once
#include <cstdint>
#include <vector>

#include "core/memory.h"

namespace tavo {

// The tables of one CONTOUR call, scratch for its length. Points are known
// by their coordinates quantised to 16 bits over the grid's extent, so that
// the crossings that two neighbouring cells compute meet in one point, known
// by its number (its cell in the open-addressed point table); a point keeps
// the exact coordinates it was first entered with. Segments are
// (level index, larger point number, smaller point number); a segment
// between two merged points is dropped and one entered twice is kept once.
struct contourtables {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int64_t ns = 0;              // cells of the point table (1..ns)
    int64_t h = 0;               // points entered
    int32_t nlev = 0;            // levels
    std::vector<uint32_t> cell;  // qx << 16 | qy; qx 0xffff marks an empty cell
    std::vector<double> px, py;  // the coordinates of the point in each cell
    int64_t cur = 0, prev = 0;   // the two most recent point numbers
    struct segment {
        uint32_t level;
        uint32_t a, b;  // a > b
    };
    std::vector<segment> segs;  // entered; sorted and made unique by endcells()

    // Sizes the tables for nlev levels over a grid of nx by ny values
    // spanning x0..x1 and y0..y1.
    void init(int32_t levels, int64_t nx, int64_t ny, double x0, double x1, double y0, double y1);
    // Enters the point (x, y): its number, now the current point.
    int64_t pstore(double x, double y);
    // Enters the segment of level l between the points p and q.
    void sstore(uint32_t l, int64_t p, int64_t q);
    // The coordinates of point p.
    double ptx(int64_t p) const { return px[p]; }
    double pty(int64_t p) const { return py[p]; }
    // Ends the cell pass: the segments in ascending order, each once.
    void endcells();

  private:
    void grow();
    int64_t probe(uint32_t key) const;
};

// A coordinate fraction (0..1) quantised to 16 bits: 0..65533, and 0xfffe
// at the top end.
uint16_t frct(double f);

// CONTOUR's worker: the curve matrix of the contour lines of the grid
// z(j, k) = s((j - 1)*ny + k, 3) over x[1..nx], y[1..ny] (strictly rising)
// at every element of levels in storage order; separator rows carry the
// level normalised over the least and greatest level.
harray *contour(const double *x, int64_t nx, const double *y, int64_t ny, const harray *s, const harray *levels);

// CLABEL's worker: label rows (x, y, level) at every (n+1)-th point of a
// contour curve matrix k, the levels mapped back over low .. high.
harray *_clabel(const harray *k, int32_t n, double low, double high);

}  // namespace tavo
