#pragma once
// The Size and Modified columns of the file dialog, as file managers write them: a
// size in bytes, kB, MB or GB (powers of 1000, one decimal below 100), and a time of
// today as "14:05", of this year as "3 Mar", of another year as "3 Mar 2021".
#include <cstdint>
#include <ctime>
#include <string>

namespace os::detail {

std::string SizeText(std::uint64_t bytes);

// `when` and `now` as local calendar times.
std::string ModifiedText(const std::tm& when, const std::tm& now);
// The same for seconds since 1970, in the local time zone.
std::string ModifiedText(std::int64_t when, std::int64_t now);

}  // namespace os::detail
