// TRAZIO display lists: command words in chained blocks of 250, the handles
// by which words name pictures and character blocks, and the pictures that
// record drawing to post, call, replay and kill.
#pragma once
#include <cstdint>
#include <type_traits>

#include "trazio/raster/jxtypes.h"

namespace trazio {

// ---------------------------------------------------------------- command words

constexpr int16_t CMDWORDS = 250;  // words of a command block

// A block of command words; every block of a chain but the last is full (its
// last word may be a filler).
struct cmdblock {
    cmdblock *next;            // the next block, null for the last
    int16_t count;             // words in use
    uint32_t words[CMDWORDS];
};
static_assert(std::is_trivially_copyable_v<cmdblock>);

// Opcode words (kind 3): the opcode in bits 31-26, the operand below.
constexpr uint32_t CMDCOLOR = 0xC0000000;     // colour index, low 16 bits
constexpr uint32_t CMDTRANSFORM = 0xC4000000; // 32 words follow: 16 doubles, high half first
constexpr uint32_t CMDCALL = 0xC8000000;      // picture handle; a chain word follows
constexpr uint32_t CMDCALLKEEP = 0xCC000000;  // the same, keeping the current point
constexpr uint32_t CMDBLOCK = 0xD0000000;     // character-block handle; a chain word follows
constexpr uint32_t CMDFILLER = 0xD4000000;    // nothing
constexpr uint32_t CMDTEXT = 0xDC000000;      // + 0 bitmap text, + 1 device text
constexpr uint32_t CMDPIXELOP = 0xE0000000;   // device pixel operation, low 16 bits
constexpr uint32_t HANDLEMASK = 0x03FFFFFF;   // the 26-bit handle of an item

extern cmdblock *curpblockJx;  // the open picture's last block, null when none

// The word of a move (0), draw (1) or dot (2) to (u, v) in view units (or
// relative to a character block's origin), to 1/16384 of a view unit.
uint32_t cmdwordJx(int16_t kind, double u, double v);
// The x and y of a move, draw or dot word in view units.
double cmdxJx(uint32_t word);
double cmdyJx(uint32_t word);

// Starts a new current block when the current one is full.
void chkpblockJx();
// Appends a word to the open picture.
void entercommandJx(uint32_t word);
// Appends a transform word and the 16 doubles of m, each as two words, the
// high half first.
void entertransformJx(const double *m);
// Appends a word and reserves the word after it in the same block (a filler
// goes first when the block has room for one word only); returns the
// reserved word, 0 until the caller fills it; null while no picture is open.
uint32_t *entercommand1(uint32_t word);
// Appends an item that names a picture or a character block: its word and
// the chain word linking it to the picture's previous item, both in one
// block (a filler goes first when only one word is left).
void enteritemJx(uint32_t word);
// Appends the bytes of text, four to a word (the first byte highest), the
// last word ending with a zero byte when the length is not a multiple of 4.
void entertextJx(const char *text, int32_t length);
// A reader of a picture's words: the block and index of the next word, the
// word position (from 1) of the first word of the block less 1, and the
// position of the word last read.
struct cmdcursor {
    cmdblock *block;
    int16_t index;
    int32_t base;
    int32_t pos;
};
// The next word, or null at the end of the chain.
uint32_t *cmdnextJx(cmdcursor &c);
// The number of operand words that follow an opcode word (read ahead from c,
// which stands after it); 0 for a move, draw or dot.
int32_t operandwordsJx(cmdcursor &c, uint32_t word);
// Reads length text bytes written by entertextJx into out (length + 1 bytes,
// NUL-terminated).
void gettextJx(cmdcursor &c, int32_t length, char *out);
// Rewrites every chain word of a picture and its chain head from its words
// (for pictures read from files).
void rebuildchainJx(picture *p);

// Handles: every live picture and character block that a word names has a
// distinct handle below 2^26. ptrtoabsJx gives (or makes) an object's handle,
// abstoptrJx the object of a handle (null when none), freehandleJx forgets an
// object that is being freed.
int32_t ptrtoabsJx(const void *object);
void *abstoptrJx(int32_t handle);
void freehandleJx(const void *object);

// ---------------------------------------------------------------- pictures

// Returns when p is the open picture or lies on the posted or unposted list,
// else the fatal error "Illegal picture pointer argument provided in %s"
// with the caller's name.
void chkpictureJx(const picture *p, const char *caller);
picture *DOPEN(int16_t show);
void DCLOSE();
void DPRIORITY(picture *p, double priority);
void DPOST(picture *p, int16_t flag);
void DUNPOST(picture *p, int16_t colour);
void DPSHOW(picture *p, patch *target);
void DKILL(picture *p, int16_t colour);
void DAPPEND(picture *p, int16_t show);
picture *DENQPIC(picture *p);
// Draws a picture at the current point (recording the call while a picture
// is open); m a transform of 16 doubles or null; keep non-zero leaves the
// current point where it was.
void DRCALLP(picture *p, const double *m, int16_t keep);
void LinkAfter(picture *element, picture *newelement);
// Plays a picture: at top level (nested 0) from its start point, nested at
// the pixel origin (ox, oy) relative to its start, under m when given.
void ShowPictJx(picture *p, int16_t nested, double ox, double oy, const double *m);
void freepictureJx(picture *p);
void freelistJx(picture **list);
// Device finish: frees the open picture and every listed picture.
void freepicturesJx();
// Takes the open picture and every posted picture off view (a new drawing
// target).
void unpostallJx();

}  // namespace trazio
