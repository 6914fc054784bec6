/*
 * Lists, reads, writes and removes the extended attributes of an open file through the sys
 * wrappers, recording errno as the last error on failure. Reads go through ReadSized, which asks
 * for the size, then reads into a buffer of that size, and starts over when the value grew between
 * the two calls.
 */
#include "platform/files/ExtendedAttributes.h"

#include <cerrno>

#include "platform/files/Descriptors.h"
#include "platform/files/LastError.h"
#include "platform/files/Syscalls.h"

namespace os {

using detail::Descriptor;
using detail::FailWithErrno;

namespace {

// Asks for the size first, then the bytes; when they grew in between, asks again.
template <class Read>
bool ReadSized(std::string& bytes, Read read) {
    // At most eight rounds; if the bytes keep growing after each size query, the last ERANGE is
    // reported.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return FailWithErrno();
        bytes.assign(static_cast<std::size_t>(size), '\0');
        // A size of zero needs no second call: the result is empty.
        if (size == 0) return true;
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            // The second call may return fewer bytes than the size first given, so the string is
            // cut to what arrived.
            bytes.resize(static_cast<std::size_t>(got));
            return true;
        }
        // ERANGE means the bytes grew past the buffer after the size was asked, so the loop starts
        // over.
        if (errno != ERANGE) return FailWithErrno();
    }
    return FailWithErrno();
}

}  // namespace

bool ListAttributes(FileHandle file, std::vector<std::string>& names) {
    names.clear();
    std::string list;
    const bool ok = ReadSized(list, [&](char* at, std::size_t size) { return sys::Flistxattr(Descriptor(file), at, size); });
    if (!ok) {
        // A file system without extended attributes: nothing to carry.
        return GetLastError() == ENOTSUP;
    }
    // The list holds names each ended by a null; empty pieces are skipped, and a last name without
    // a null is still taken.
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = list.find('\0', at);
        const std::size_t stop = end == std::string::npos ? list.size() : end;
        if (stop > at) names.push_back(list.substr(at, stop - at));
        at = stop + 1;
    }
    return true;
}

bool GetAttribute(FileHandle file, const std::string& name, std::string& value) {
    return ReadSized(value, [&](char* at, std::size_t size) {
        return sys::Fgetxattr(Descriptor(file), name.c_str(), at, size);
    });
}

bool SetAttribute(FileHandle file, const std::string& name, const std::string& value) {
    return sys::Fsetxattr(Descriptor(file), name.c_str(), value.data(), value.size(), 0) == 0 || FailWithErrno();
}

bool RemoveAttribute(FileHandle file, const std::string& name) {
    return sys::Fremovexattr(Descriptor(file), name.c_str()) == 0 || FailWithErrno();
}

}  // namespace os
