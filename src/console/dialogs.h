// The MENUCHOICE and GETSTRINGS dialogs: a small window of the window system
// when graphs can be shown on a display, otherwise questions at the terminal,
// with the same results and the same echo either way.
#pragma once
#include <cstdint>

#include "core/strarray.h"

namespace tavo {

// MENUCHOICE(titles, choices, default, colours): four symbol indices (0 for
// an absent argument). Shows the titles and the choices and returns the
// index of the chosen one (1-based); 0 without titles and choices.
double MenuChoiceTAVO(int16_t titles, int16_t choices, int16_t dflt, int16_t colours);
// GETSTRINGS(title, prompts, initials, start, widths, colours, layout): seven
// symbol indices (0 for absent). Asks for one text per prompt and returns a
// temporary STRINGMATRIX of them, one row per prompt.
int16_t GetStrings(int16_t title, int16_t prompts, int16_t initials, int16_t start, int16_t widths, int16_t colours,
                   int16_t layout);

// The dialogs themselves. MenuChoiceWindow returns the chosen index, or 0
// when the dialog cannot be built (more than 15 titles and choices, a line
// over 80 characters). GetStringsWindow stores a new string matrix of the
// texts through result and returns null, or the message of a limit passed.
// Colours are checked by the workers and have no visible effect.
int16_t MenuChoiceWindow(StringArray *titles, StringArray *choices, int16_t dflt);
const char *GetStringsWindow(const char *title, StringArray *prompts, StringArray *initials, int16_t start,
                             const int16_t *widths, StringArray **result, int16_t layout);

}  // namespace tavo
