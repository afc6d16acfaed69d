// Graph records in the workspace: DELETE with members and rings, TYPE, the
// bodies in workspace files, and the object-type rows that register them.
#pragma once
#include <cstdint>
#include <cstdio>
#include <span>

#include "core/registry.h"

namespace tavo {

struct windrec;

// The object-type rows of WINDOW, CURVE, TITLE and SURFACE.
extern const std::span<const objtyperow> graphobjtypes;

// Frees a window, curve, title or surface entry's records and unhooks it (a
// window deletes its members first); a curve or title makes its window the
// current one.
void deletegraphobject(int16_t s);
// The body of window w in a workspace file: its image, its 3D image, its
// members.
void savewind(FILE *f, int16_t w);
// The screen's height over width, stored into a window record being saved.
void MarkWithVpAspectRatioDuringSave(windrec *w);
// Rescales a window read from a file to the current screen; 0 when its stored
// aspect is no screen's (not between 1/65536 and 65536) or leaves the window
// without finite coordinates, else 1.
int AdjustWindowToDisplayDuringUse(windrec *w);

}  // namespace tavo
