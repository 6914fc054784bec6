#pragma once
// The one place that picks the backend a program runs on. The X11 backend lives in
// a library of its own that only the programs link; it hands its opener over with
// SetDisplayOpener, so that this layer never names it.
#include <memory>

#include "platform/window/Backend.h"

namespace os {

enum class BackendKind { Headless, Display };

using DisplayOpener = std::unique_ptr<Backend> (*)();
void SetDisplayOpener(DisplayOpener opener);

// A backend of that kind; null for Display when no opener was handed over or no
// display could be opened.
std::unique_ptr<Backend> SelectBackend(BackendKind kind);

}  // namespace os
