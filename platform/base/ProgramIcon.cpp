#include "platform/base/ProgramIcon.h"

namespace os {

namespace {

// Constant-initialized, so registering from another file's static initializer is safe
// whatever order the initializers run in.
std::span<const IconImage> registered;

}  // namespace

bool RegisterProgramIcon(std::span<const IconImage> images) {
    registered = images;
    return true;
}

std::span<const IconImage> ProgramIcon() { return registered; }

}  // namespace os
