#pragma once
// An advisory lock on an open file (flock): one holder at a time among the programs
// that ask for it. It belongs to the open file, so it ends when the file is closed,
// also when the program is killed.
#include "platform/files/Files.h"

namespace os {

enum class LockWait { No, Yes };

// Takes the lock. With LockWait::Yes it waits while another holder has it; a signal
// that arrives meanwhile ends the wait with EINTR. False with the last error set
// (EWOULDBLOCK when not waiting and the lock is held elsewhere).
bool LockFile(FileHandle file, LockWait wait);

}  // namespace os
