// Editing workspace objects: the defining statement of an object is put in
// the command-copy buffer and offered to the line editor as the next line.
#include "session/funedit.h"

#include <cstring>
#include <string>

#include "console/lineedit.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"
#include "lang/fctprint.h"
#include "lang/instream.h"
#include "models/conset.h"

namespace tavo {

// Size of the buffer a definition is written into; a longer definition ends
// with fcttype's marker.
constexpr int16_t EDITFCTSIZE = 201;

void funedit(int16_t s) {
    std::string text;
    if (s == 0) {
        text = prevcmd ? prevcmd : "";
    } else {
        symentry &e = symtab[s];
        switch (e.type) {
            case UNKNOWN:
                error("illegal EDIT argument");
            case FUNCTION:
            case INITIAL: {
                char buf[EDITFCTSIZE];
                fcttype(s, buf, EDITFCTSIZE);
                text = buf;
                break;
            }
            case STRING:
                text = std::string("     ") + e.name + " = \"" + (e.val.ptr ? static_cast<const char *>(e.val.ptr) : "") +
                       "\"";
                break;
            case TITLE: {
                // The title record's first field is its text.
                const char *title = e.val.ptr ? *static_cast<char *const *>(e.val.ptr) : nullptr;
                text = std::string("title ") + e.name + " = \"" + (title ? title : "") + "\"";
                break;
            }
            case CONSET:
                text = typecons(s, 1);
                break;
            default:
                error("Only a FUNCTION, INITIAL, STRING, TITLE, FILE or CONSTRAINT may be edited");
        }
    }
    acopystr(&cmdcopy, &clen, text.c_str(), int32_t(text.size()));
    gl_preload(text.c_str());
    abandon(-1);
}

}  // namespace tavo
