// TYPE and PRINT output.
#include "core/typeout.h"

#include "core/output.h"
#include "core/symtab.h"

namespace tavo {

void typeout(int16_t s) {
    symentry &e = symtab[s];
    switch (e.type) {
        case SCALAR:
        case CONSTANT:
            // At most eight significant digits are shown, so 2/3 prints as 0.66666667.
            ourprint("  %s = %.8g\n", e.name, e.val.rval);
            break;
        case STRING:
        case TEMPSTRING:
            // The entry must still own its text, since freevalue nulls the pointer but keeps the
            // type.
            ourprint("     %s\n", static_cast<const char *>(e.val.ptr));
            break;
        // A MATRIX entry also ends here, its elements not printed.
        default:
            ourprint("   value = unknown\n");
            break;
    }
}

}  // namespace tavo
