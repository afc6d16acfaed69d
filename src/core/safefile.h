// Replacing a user's file whole or not at all: the new contents are written
// to a temporary file beside it, which takes the file's name only once the
// whole write and its close have succeeded.
#pragma once
#include <string>

namespace tavo {

// One replacement of a file. begin makes the temporary in the file's folder
// (the folder of the file that a symbolic link names) with the old file's
// permissions, or those of a new file; the writer writes it through fd or by
// the name temp; commit renames it over the file. A temporary that is not
// committed is removed by discard, by the destructor (an abandoned
// statement), by ourexit and by the terminate backstop (droppendingtemps), so
// that a failed or cut write leaves the old file as it was, or none. A file
// that exists and is no regular file (a device, a pipe) is written directly.
class replacefile {
public:
    replacefile() = default;
    replacefile(const replacefile &) = delete;
    replacefile &operator=(const replacefile &) = delete;
    ~replacefile() { discard(); }

    // Makes the temporary; false (errno set) when it cannot be made.
    bool begin(const std::string &path);
    // Closes fd when it is open and renames the temporary over the file;
    // false when the close or the rename fails (the temporary is removed).
    bool commit();
    // Closes fd and removes the temporary, if there is one.
    void discard();
    // A temporary is made and neither committed nor removed.
    bool pending() const { return !temp.empty(); }
    // The file existed when begin ran.
    bool replacing() const { return existed; }

    std::string temp;  // the temporary's path, empty when there is none
    int fd = -1;       // its descriptor from begin; commit and discard close it

private:
    std::string target;  // the file that commit replaces
    bool existed = false;
    bool direct = false;  // the file is no regular file: written as it is, temp is its name
    int slot = -1;        // its place among the pending temporaries
};

// Removes every temporary that is pending, with async-signal-safe calls only
// (the terminate backstop calls it too); run by ourexit.
void droppendingtemps();

}  // namespace tavo
