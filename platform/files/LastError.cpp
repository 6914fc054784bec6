#include "platform/files/LastError.h"

namespace os {

namespace {
// Everything runs on one thread.
int lastError = 0;
}  // namespace

int GetLastError() { return lastError; }

void SetLastError(int error) { lastError = error; }

}  // namespace os
