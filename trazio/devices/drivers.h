// The drivers of the graphics library's devices, made known to device
// selection: the screen (MACD), PostScript (PSP, PSL, PSH) and LaserJet
// (LJ2P, LJ2L, lj2p, lj2l).
#pragma once

namespace trazio {

// Installs every driver for its device ids; call once before the first DINI.
// Calling again does no harm.
void installdriversJx();

}  // namespace trazio
