#pragma once
// How many drawing handles are alive: what tests compare before and after a piece of
// drawing to see that nothing leaked (os::testing::LiveHandles). Stock objects are not
// counted: they live as long as the program.
#include <cstddef>

namespace os::detail {

std::size_t LiveRegionCount();
std::size_t LiveObjectCount();   // pens, brushes, fonts and bitmaps
std::size_t LiveContextCount();  // device contexts

}  // namespace os::detail
