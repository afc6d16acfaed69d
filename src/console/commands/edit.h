// Editing files: EDIT FILE opens a do-file or any text file in a text editor
// while the program goes on.
#pragma once
#include <cstdint>

namespace tavo {

// EDIT FILE: symbol 0 (no name: the file edited last, the first time
// TEMP.do) or the name's symbol (a string's text, else the name itself).
// Do-files (no extension, or "do") are looked up in DOFILEDIR, else FILEDIR;
// other names in FILEDIR. Failure to start the editor is an error.
void fileedit(int16_t symbol);
// Opens the file at path in the editor, asking first whether to create it
// when it does not exist. 0 when the user declines; otherwise the status of
// starting the editor (0 when it started, -1 when it could not be started).
// With a graphics display (DISPLAY set) the desktop's opener xdg-open starts
// in the background; otherwise $VISUAL or $EDITOR (default vi) runs in the
// foreground with the terminal handed to it. Never through a shell: the path
// is one argument whatever characters it holds.
int MacFileEdit(const char *path);
// Forgets the file edited last: a new workspace's EDIT FILE without a name
// starts again with TEMP.do (called by the start-up).
void forgetedits();

}  // namespace tavo
