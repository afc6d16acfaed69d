// Replacing a user's file whole or not at all: the new contents are written
// to a temporary file, which takes the file's place only once the whole
// write and its close have succeeded.
#pragma once
#include <cstdint>
#include <string>

namespace tavo {

// One replacement of a file. begin makes the temporary, the writer writes it
// through fd or by the name temp, and commit puts it in the file's place:
// - a new file, or a regular file of one link that the new one can give its
//   owner: the temporary is made beside the file (beside the file that a
//   symbolic link names, also when that file does not exist yet; named after
//   it, the name cut to fit the folder's longest) with the old file's
//   permissions, and renamed over it;
// - a file of several hard links, one whose owner the new file cannot keep,
//   or one in a folder that refuses new files (the temporary then goes to
//   $TMPDIR): the whole new contents are copied into the file itself, the old
//   contents put back should that copy fail;
// - a device or a pipe (PLOT IN "/dev/stdout"): written directly, nothing
//   renamed over it; a pipe that no program reads is refused, and one whose
//   reader goes away fails the write ("Broken pipe"): the broken pipe's
//   signal, whose own action ends the program, is held while the pipe is
//   open and dropped when it is closed;
// - a regular file that is one of the program's own outputs (standard
//   output or error, the log, or any file named through /dev/stdout,
//   /dev/fd/N or /proc/self/fd/N): made whole in the temporary folder and
//   written at commit through the output's own descriptor, after what the
//   program wrote there before, nothing renamed over it.
// An existing file that the user may not write is refused (the rename would
// replace it all the same). A temporary that is not committed is removed by
// discard, by the destructor (an abandoned statement), by ourexit and by the
// terminate backstop (droppendingtemps), so that a failed or cut write
// leaves the old file as it was, or none. Each kind of file is a row of
// SafeFile.KindsOfFileKeepTheirKind; pipes, failures part-way and the
// permissions have cases of their own there, and every writer of the
// program is held by Hardening.WritersUnderFaults and WritersOverOtherFiles.
class replacefile {
public:
    // What stopped begin or commit.
    enum failkind : uint8_t {
        NOFAILURE,
        CANNOTOPEN,     // the file or its temporary cannot be made (cause(): the system's words)
        WRITEPROTECTED, // the file exists and the user may not write it
        FOLDERREFUSES,  // the folder makes no new file and the file cannot be written in place
        WRITEFAILED,    // a write, the close, the rename or the copy failed
    };

    replacefile() = default;
    replacefile(const replacefile &) = delete;
    replacefile &operator=(const replacefile &) = delete;
    ~replacefile() { discard(); }

    // Makes the temporary; false when it cannot be made (kind and cause say why).
    bool begin(const std::string &path);
    // Notes a failed write of the writer (errno), which commit then reports
    // as its own failure.
    void writefailed(int err);
    // A failed write has been noted: the writer may stop writing.
    bool failedwrite() const { return writeerr != 0; }
    // Closes fd when it is open and puts the new contents in the file's
    // place; false when something failed (the temporary is removed and the
    // file stays as it was).
    bool commit();
    // Closes fd and removes the temporary, if there is one.
    void discard();
    // A temporary is made and neither committed nor removed.
    bool pending() const { return !temp.empty(); }
    // The file existed when begin ran (a device, a pipe or the program's own
    // output is no file to keep).
    bool replacing() const { return existed && how != DIRECT && how != OWNOUTPUT; }
    // The file is a device, a pipe or the program's own output, written as
    // it is: it has no old contents to keep or to append to.
    bool device() const { return how == DIRECT || how == OWNOUTPUT; }

    failkind kind() const { return failure; }
    // The reason of the last failure as a user reads it: the system's words
    // ("No space left on device", "File too large"), or for FOLDERREFUSES
    // the folder and the system's words.
    const std::string &cause() const { return why; }
    // The message of a failure, for a statement's error: "STMT: writing F
    // failed: No space left on device; the file is kept as it was", or
    // "STMT: F is write-protected; nothing was written". opening is the
    // statement's own text for a file that cannot be opened ("save file %s
    // cannot be opened"), followed by the cause.
    std::string message(const char *stmt, const std::string &shown, const char *opening) const;

    std::string temp;  // the temporary's path, empty when there is none
    int fd = -1;       // its descriptor (read and write) from begin; commit and discard close it

private:
    enum way : uint8_t { RENAME, INPLACE, DIRECT, OWNOUTPUT };
    bool fail(failkind k, int err);
    bool maketemp(const std::string &folder, bool list);
    bool copyover();
    void closedirect();
    void closeout();

    std::string target;  // the file that commit replaces
    bool existed = false;
    way how = RENAME;
    int slot = -1;  // the temporary's place among the pending temporaries
    bool pipeheld = false;  // SIGPIPE blocked by begin for a pipe; closedirect unblocks it
    int writeerr = 0;
    int outfd = -1;        // OWNOUTPUT: the output's descriptor (a duplicate), closed by commit and discard
    bool cutcopy = false;  // OWNOUTPUT: the commit's copy into the output failed part-way
    failkind failure = NOFAILURE;
    std::string why;
};

// Removes every temporary that is pending, with async-signal-safe calls only
// (the terminate backstop calls it too); run by ourexit.
void droppendingtemps();

}  // namespace tavo
