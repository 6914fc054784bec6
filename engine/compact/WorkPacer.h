#pragma once
// Lets the long loops of the compact maker keep the host alive and take a cancel
// within a few milliseconds of work: a loop says how many bytes it has gone over, and
// every kStep bytes the sink is shown the last progress again (which lets the host
// process its messages) and asked whether to stop. A stretch of several hundred
// megabytes that one segment carries (growing it over bytes that differ here and
// there, weighing the gap between two of its pieces, writing its differences) takes
// seconds of such loops, with the search's position standing still.
#include <cstddef>
#include <cstdint>

#include "engine/creation/ProgressSink.h"

namespace engine::compact {

class WorkPacer {
public:
    // About 0.5-2 ms of a byte loop here.
    static constexpr std::size_t kStep = std::size_t{1} << 20;

    explicit WorkPacer(ProgressSink& sink) : sink_(sink) {}

    // Shows progress and asks for a cancel; the value is shown again by Did.
    bool Show(std::uint64_t total, std::uint64_t current) {
        total_ = total;
        current_ = current;
        work_ = 0;
        sink_.ShowProgress(total, current);
        cancelled_ = cancelled_ || sink_.Cancelled();
        return !cancelled_;
    }

    // `bytes` more of work. False once a cancel was asked for: the loop stops then.
    bool Did(std::size_t bytes) {
        work_ += bytes;
        if (work_ >= kStep) {
            work_ = 0;
            sink_.ShowProgress(total_, current_);
            cancelled_ = cancelled_ || sink_.Cancelled();
        }
        return !cancelled_;
    }

    bool Cancelled() const { return cancelled_; }

private:
    ProgressSink& sink_;
    std::uint64_t total_ = 0;
    std::uint64_t current_ = 0;
    std::size_t work_ = 0;
    bool cancelled_ = false;
};

}  // namespace engine::compact
