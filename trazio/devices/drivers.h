// The drivers of the graphics library's devices, made known to device
// selection: the screen (MACD), PostScript (PSP, PSL, PSH) and LaserJet
// (LJ2P, LJ2L, lj2p, lj2l).
#pragma once

namespace trazio {

// Installs every driver for its device ids; call once before the first DINI.
// Calling again does no harm.
void installdriversJx();
// Puts the drivers and the layers under them back as a run starts, for a
// host that begins a new run in the same process (the tests, one a case):
// closes the window system and forgets the screen it measured, frees the
// event queue, and returns the LaserJet and PostScript drivers' run state
// and the counter of unnamed picture and patch files to their start. Call
// it with no device selected (after DFINISH); a plot file still open is
// closed as it stands.
void resetdevicesJx();

}  // namespace trazio
