// The library's input-event queue of the mouse ("MOUSE", device 1): events
// polled from the window system, filtered by an event mask, handed out
// oldest or newest first; and the mouse cursor.
#pragma once
#include <cstdint>
#include <type_traits>

namespace trazio {

// One queued event.
struct evnode {
    int16_t device;  // input device (1)
    int16_t type;    // 1 position (no button change), 2 button pressed, 4 button released
    int16_t button;  // 1 while the button is down
    int16_t x, y;    // pixel of the graphics window, origin at the bottom left
};
static_assert(std::is_trivially_copyable_v<evnode>);

// Called after every event taken from the window system (DQLENGTH installs it).
using jxevuserfn = void (*)();

// Initialises the queue (the first time, for the open device), empties it,
// switches collection off and resets the mouse. 1; -1 when no device is open
// the first time; -2 for a name other than "MOUSE".
int16_t DDEVINI(const char *name);
// Frees the queue and forgets the mouse, as a run starts: the next DDEVINI
// creates the queue again, for the device open then.
void closeeventsJx();
// Changes the device's event mask (op 0 set, 1 complement, 2 add, 3 remove,
// -1 keep) and removes queued events (flushop 0 none, 1 those of mask, 2 of
// the new mask, 3 of the old mask and not the new) until keep of them are
// left. Returns the number removed.
int16_t DQEV(int16_t device, int16_t mask, int16_t op, int16_t flushop, int16_t keep);
// Takes the oldest queued event whose type is in mask (a negative mask: the
// newest, of the complement's types), waiting for one when wait is set; the
// position in view coordinates. Returns its type, 0 for none.
int16_t DGETEV(int16_t *device, double *x, double *y, int16_t *button, int16_t dev, int16_t mask, int16_t wait);
// As DGETEV, leaving the event queued; returns 0.
int16_t DLOOKEV(int16_t *device, double *x, double *y, int16_t *button, int16_t dev, int16_t mask, int16_t wait);
// Installs the user function; a negative n returns the number queued,
// another n different from the length gives the queue n places (the oldest
// events kept). Returns the queue's length; 0 before DDEVINI.
int16_t DQLENGTH(int16_t n, jxevuserfn fn);
// Moves the cursor to a point in view coordinates (clamped to the device).
void DCURSOR(int16_t device, double x, double y);
// Checks the device; speed and threshold have no effect.
void DCONTROL(int16_t device, int16_t speed, int16_t threshold);
// Drops pending mouse events of the window system and restarts the count of
// polls; returns 1.
int16_t mouseresetJx();

}  // namespace trazio
