/*
 * Holds the one installed dialog seam, or null while none is installed.
 */
#include "platform/dialogs/DialogSeam.h"

namespace os {

namespace {
DialogSeam* g_seam = nullptr;
}  // namespace

void SetDialogSeam(DialogSeam* seam) {
    g_seam = seam;
}

DialogSeam* CurrentDialogSeam() {
    return g_seam;
}

}  // namespace os
