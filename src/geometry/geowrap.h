// Wrappers of the geometry built-ins: each takes symbol-table indices (0 for
// an absent operand), fetches the operands, calls its worker and returns the
// index of a new MATRIX temporary.
#pragma once
#include <cstdint>

namespace tavo {

int16_t delaunf(int16_t p);              // -602 DELAUN: points
int16_t delcurvef(int16_t p, int16_t t); // -702 DELCURVE: points; triangles (computed)
int16_t dcirclesf(int16_t p, int16_t t); // -703 DCIRCLES: points; triangles (computed)
int16_t chullf(int16_t p);               // -780 CHULL: points
int16_t mst(int16_t d);                  // -641 MST: packed distances
// -642 TREECURVE: edges; root (0: chosen); node values or coordinates (none); label flag (0).
int16_t treecurvef(int16_t k, int16_t r, int16_t x, int16_t f);
int16_t fillop(int16_t p, int16_t n, int16_t a);  // -622 FILL: polygons; lines (10); angle (0)
// -704 VORCURVE (mode 1), -705 VORTABLE (2), -706 VORCELLS (3): points;
// width (0); height (0); triangles (computed).
int16_t vorcurvef(int mode, int16_t p, int16_t w, int16_t h, int16_t t);

}  // namespace tavo
