// Picture files (".pic": display lists with the character blocks they call)
// and patch files (".pat": a raster with its tree of sub-patches), written and
// read through the cached-file layer; and the enquiry of the library's state.
#pragma once
#include <cstdint>
#include <type_traits>

#include "trazio/raster/jxtypes.h"

namespace trazio {

// A picture read back, with the identifier it had in the file.
struct jxpicpair {
    int32_t id;
    picture *pic;
};
static_assert(std::is_trivially_copyable_v<jxpicpair>);

// Saves the posted pictures (and, unless postedonly is set, the unposted
// ones) with every picture and character block they call, into name (null
// or empty: the next number of the run with ".pic"). Nothing is written when
// there is nothing to save.
void DSAVE(const char *name, int16_t postedonly);
// The next unnamed file of the run is number 0 again.
void resetfilecounterJx();
// Reads a picture file: its pictures join the unposted pictures (those that
// were open, the pictures kept for their callers). flags 1 installs the
// file's colour tables when it was written on the open device; flags 2 hands
// them out through colordefs and slotmap (null when the file has none). A
// missing file is the library error "TRAZIO save file (%s) does not exist\n",
// a damaged one (counts or places beyond its end, calls that go round) is
// "TRAZIO save file (%s) is damaged\n". Returns a new table (jxfree) of the
// pictures read, ended by {0, null}.
jxpicpair *DREAD(const char *name, int16_t flags, int32_t **colordefs, int16_t **slotmap);
// Writes the patch (any kind; a display patch is read back from the device)
// with its sub-patches into name (null or empty: the next number with
// ".pat"), its image in binary (binary non-zero) or as letters.
void DPATCHWRITE(patch *p, const char *name, int16_t binary);
// Reads a patch file into a new memory root patch (flags 4: with its
// sub-patches; 1 and 2 as for DREAD) and returns it.
patch *DPATCHREAD(const char *name, int16_t flags, int32_t **colordefs, int16_t **slotmap);
// Fills state with: the transform switch, the clip flags (1 window, 2 box),
// 1 when a device is open, the open picture's handle (0 none), the display
// switch; returns state.
int32_t *DENQGSTATE(int32_t *state);

}  // namespace trazio
