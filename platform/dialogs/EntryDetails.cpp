/*
 * Formats a folder entry's size and modification time as short text for the file dialog's details.
 * Sizes use decimal units of 1000, and the time's form depends on how close it lies to now.
 */
#include "platform/dialogs/EntryDetails.h"

#include <cstdio>

namespace os::detail {

std::string SizeText(std::uint64_t bytes) {
    if (bytes == 1) return "1 byte";
    // 0 gives "0 bytes"; only exactly 1 is singular.
    if (bytes < 1000) return std::to_string(bytes) + " bytes";
    static const char* const kUnits[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(bytes) / 1000.0;
    int unit = 0;
    // 999,500 bytes would round to "1000 kB": that is 1.0 MB.
    while (value >= 999.5 && unit < 5) {
        value /= 1000.0;
        ++unit;
    }
    char text[32];
    // Below 99.95 one decimal is shown, so 1,500 bytes gives "1.5 kB"; above it none is shown, so
    // 123,456 gives "123 kB". Past EB the number simply grows.
    std::snprintf(text, sizeof text, value < 99.95 ? "%.1f %s" : "%.0f %s", value, kUnits[unit]);
    return text;
}

std::string ModifiedText(const std::tm& when, const std::tm& now) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[32];
    // The same day gives "14:05", the same year gives "3 Mar", and any other year adds the year,
    // which tm_year counts from 1900.
    if (when.tm_year == now.tm_year && when.tm_yday == now.tm_yday) {
        std::snprintf(text, sizeof text, "%02d:%02d", when.tm_hour, when.tm_min);
    } else if (when.tm_year == now.tm_year) {
        std::snprintf(text, sizeof text, "%d %s", when.tm_mday, kMonths[when.tm_mon % 12]);
    } else {
        std::snprintf(text, sizeof text, "%d %s %d", when.tm_mday, kMonths[when.tm_mon % 12], when.tm_year + 1900);
    }
    return text;
}

std::string ModifiedText(std::int64_t when, std::int64_t now) {
    const std::time_t w = static_cast<std::time_t>(when);
    const std::time_t n = static_cast<std::time_t>(now);
    std::tm wt{};
    std::tm nt{};
    // Both times are taken as local time; a time that cannot be converted gives empty text.
    if (localtime_r(&w, &wt) == nullptr || localtime_r(&n, &nt) == nullptr) return {};
    return ModifiedText(wt, nt);
}

}  // namespace os::detail
