// PLOT: the graph windows written into an Encapsulated PostScript or
// LaserJet file, with the screen device closed meanwhile and reopened after.
#pragma once

namespace tavo {

// The PLOT statement: the windows on the operand stack (all when none) into
// the file named by the IN operand (else a numbered "tavop%hd" file) in
// FILEDIR, on the device PLOTDEV names ("PSL", "PSCL" or "LJ2L").
void plotop();

}  // namespace tavo
