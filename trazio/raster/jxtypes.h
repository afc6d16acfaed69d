// TRAZIO records shared by the library and its drivers: the device
// description, the raster patch, the picture list element and the polygon.
#pragma once
#include <cstdint>
#include <type_traits>

namespace trazio {

// The description of one output device. The device table holds one per device
// id; selection copies it into the working copy, lets the driver rewrite it,
// derives the resolution fields and copies it back.
struct devdesc {
    const char *name;         // the device's name as in the name table
    double xinches, yinches;  // size of the drawing surface in inches
    double xppi, yppi;        // pixels per inch: pixels / inches at selection
    double xextent, yextent;  // surface in view units: the longer side 1
    int16_t xpixels, ypixels; // size in pixels
    int16_t depth;            // bits per pixel
    int16_t redbits, bluebits, greenbits;  // widths of the packed colour's parts
    int16_t devfonts;         // fonts the device draws itself
    int16_t textkind;         // 1: the device draws text in its own fonts
    int16_t palette;          // nonzero: colours are shown through palette slots
    int16_t slots;            // palette slots, or distinct device colours
};
static_assert(std::is_trivially_copyable_v<devdesc>);

// Flags of a patch.
constexpr uint16_t PATCHSUB = 1;       // a sub-patch of another patch
constexpr uint16_t PATCHMEM = 2;       // its pixels live in a memory buffer
constexpr uint16_t PATCHINACTIVE = 4;  // receives no drawing

// A rectangular raster: the device surface (a display root), a memory buffer
// (a memory root) or a rectangle of either (a sub-patch). A memory buffer packs
// all pixels of the root into one bit string, row 0 first, most significant
// bit first, with no padding between rows, followed by 4 spare bytes.
struct patch {
    int16_t width, height;  // pixels per row, rows
    uint16_t flags;         // PATCHSUB, PATCHMEM, PATCHINACTIVE
    int16_t depth;          // bits per pixel
    uint8_t *pixels;        // the root's buffer (memory patches only)
    patch *link;            // sub-patch: its parent; root: the next root
    patch *child;           // the newest sub-patch
    patch *sibling;         // the next older sub-patch of the same parent
    int16_t rowlen;         // pixels per row of the root (the root's width)
    int16_t xoff, yoff;     // first pixel's place in the parent
    int16_t xorg, yorg;     // first pixel's place in the root's pixels
};
static_assert(std::is_trivially_copyable_v<patch>);

// A recorded picture (trazio/core/picture.h). The two links stay first, since
// the list routines (LinkBeforeJx, UnLinkJx) treat every list element as two
// pointers.
struct cmdblock;
struct picture {
    picture *next, *prev;    // list links
    int16_t state;           // -1 open, 0 open and posted, 1 closed, 2 closed and posted
    cmdblock *first;         // the first block of command words
    double priority;         // the posted list's order
    int16_t refcount;        // 1 for itself, plus 1 per recorded call of it
    double startx, starty;   // view position of the current point when opened
    double endx, endy;       // ... when last closed
    int32_t chain;           // word position (from 1) of the last call or block item, 0 none
    int32_t nblocks;         // blocks of the chain
    int16_t playing;         // being played: a call of it is not followed again
};
static_assert(std::is_trivially_copyable_v<picture>);

// A polygon of a polygon list (DPOLY .. DENDPOLY, DPOLYLP). The library keeps
// the attributes and the sign flag for its caller and gives them no meaning.
struct polyrec {
    polyrec *next;     // next polygon of the list
    int32_t count;     // number of vertices
    double *vertices;  // vertex v (1-based) at elements (v-1)*dim+1 .. v*dim
    int16_t *codes;    // code of vertex v at entry v (-3..3)
    int16_t dim;       // 3 (x, y, z) or 2 (x, y)
    int16_t attr3;     // third attribute
    int16_t signflag;  // 1 or 0
    int16_t attr1;     // first attribute
    int16_t attr2;     // second attribute
};
static_assert(std::is_trivially_copyable_v<polyrec>);

// A point matrix row whose first value is at least this is a separator.
constexpr double JXBREAK = 1e300;

}  // namespace trazio
