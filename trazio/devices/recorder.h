// The recording device: a driver that writes every device-switch call as a
// line of text instead of drawing, so that the library and its callers can
// be tested without a screen or a plot file.
#pragma once
#include <cstdint>
#include <string>

namespace trazio {

// Plugs the recording device in as the driver of device id, with the slots
// and the initialisation of the driver family the id belongs to: 19 as the
// screen (12-bit colour, background 0, foreground 4095, no polygon fill),
// 8 to 10 as PostScript (polygon fill, no finish; background 4095,
// foreground 0), 11 to 14 as the LaserJet (no finish, fill or flush;
// background 15, foreground 0); any other id gets every slot but the
// polygon fill and keeps its table entry.
void recorderinstall(int16_t id);
// Takes the recording device out again: the id has no driver.
void recorderremove(int16_t id);

// The calls recorded so far, one line each, for example "draw 1 2 3 4",
// "dot 5 6 4095", "defcolor 4095 15 15 15", "mode 19 1".
const std::string &recorded();
void recorderclear();

// What the recorded init and mode calls return (1 and 1 unless a test sets
// them otherwise).
extern int16_t recinitresult;
extern int16_t recmoderesult;

}  // namespace trazio
