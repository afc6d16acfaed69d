// The X11 back end of the window-system layer (Xlib only): the common layer
// keeps the raster and calls these. Rows here are counted from the top.
#pragma once
#include <cstdint>

#include "trazio/devices/platform.h"

namespace trazio {

bool x11open();
void x11close();
void x11screen(int *w, int *h, int *depth);
// Creates the window (or resizes and moves the existing one).
bool x11window(int x, int y, int w, int h);
void x11destroy();
// The raster that the window shows, after every reallocation.
void x11raster(const uint32_t *raster, int w, int h);
// Sends a rectangle of the raster to the window.
void x11put(int x, int y, int w, int h);
void x11show();
void x11hide();
void x11move(int x, int y);
void x11raise();
void x11flush();
void x11cursor(bool show);
void x11warp(int x, int y);
bool x11pointer(int *x, int *y, int *buttons);
// Translates the next event that concerns the windows; positions are in
// the window's own rows (from the top). Exposures are repainted here.
bool x11next(pfevent *ev);
int x11fd();
bool x11grab(uint32_t *out, int w, int h);
// The colours asked of the server since the display was opened.
int64_t x11colorallocs();

bool x11panelopen(int x, int y, int w, int h);
void x11panelclose();
void x11panelrect(int x, int y, int w, int h, uint32_t rgb, bool filled);
void x11paneltext(int x, int y, const char *text, uint32_t rgb);
int x11textwidth(const char *text);
void x11fontextent(int *ascent, int *descent);
void x11beep();

}  // namespace trazio
