/*
 * Keeps the display opener in one file-wide pointer. A headless kind always gets a new
 * HeadlessBackend; a display kind calls the opener if one was set.
 */
#include "platform/display/SelectBackend.h"

#include "platform/display/headless/HeadlessBackend.h"

namespace os {

namespace {
DisplayOpener g_opener = nullptr;
}  // namespace

void SetDisplayOpener(DisplayOpener opener) {
    g_opener = opener;
}

std::unique_ptr<Backend> SelectBackend(BackendKind kind) {
    if (kind == BackendKind::Headless) return std::make_unique<HeadlessBackend>();
    return g_opener != nullptr ? g_opener() : nullptr;
}

}  // namespace os
