#pragma once
// The error of the most recent platform call that failed: the errno of the system call
// behind it. Calls that succeed leave it alone, except where noted.

namespace os {

int GetLastError();
void SetLastError(int error);

}  // namespace os
