// Drawable curves of a triangulation: its edges and its circumcircles, as
// curve matrices (2 columns, separator rows, see curvemat.h).
#pragma once
#include "core/memory.h"

namespace tavo {

// Every edge of triangle matrix t over points p once, as chains of the edges
// of one triangle; separator y 0.1. t is checked first (label DELCURVE).
harray *delcurve(const harray *p, const harray *t);
// The circumcircle of every triangle as a closed 36-gon: 38 rows per
// triangle, separator y the triangle's number. t is checked first (DCIRCLES).
harray *dcircles(const harray *p, const harray *t);

}  // namespace tavo
