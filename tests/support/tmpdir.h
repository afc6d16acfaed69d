// Where tests keep their temporary files: under $TMPDIR (or /tmp where it is
// unset), each folder removed with its contents when its owner goes, also
// when the case fails part-way. Header only, so that every test binary, the
// graphics library's too, can use it.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tavotest {

// The folder for temporary files: $TMPDIR, or /tmp where it is unset or empty.
inline std::string tmpdir() {
    const char *t = std::getenv("TMPDIR");
    std::string d = t && *t ? t : "/tmp";
    if (d.back() != '/') d += '/';
    return d;
}

// A pattern for mkstemp and mkdtemp: tmpdir() prefix XXXXXX.
inline std::string tmppattern(const std::string &prefix) { return tmpdir() + prefix + "XXXXXX"; }

// A new folder under tmpdir() (path empty when none could be made), removed
// with everything in it when the object goes.
class tempfolder {
public:
    explicit tempfolder(const std::string &prefix) {
        std::string p = tmppattern(prefix);
        if (mkdtemp(p.data())) path = p;
    }
    ~tempfolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    tempfolder(const tempfolder &) = delete;
    tempfolder &operator=(const tempfolder &) = delete;
    std::string path;
};

}  // namespace tavotest
