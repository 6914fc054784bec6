#pragma once
// How the engine reports progress, lets its host breathe, and learns of a cancel.
//
// The engine knows nothing of windows or terminals. The windowed maker passes a sink
// that drives its gauge and processes pending window messages; the command-line maker
// one that draws a progress bar and answers a signal-safe flag. The engine calls these
// very often (Pump once per scanned position of a literal block in the slow mode), so
// an implementation should rate-limit any real work of its own.
#include <cstdint>

namespace engine {

// The stages of making a patch image, in their order; a host may name them.
enum class Phase : std::uint8_t {
    Checksum,         // summing the old file for the header
    Index,            // the fingerprint index of the old file (slow mode)
    FirstPass,        // the search writing the typed form
    SecondPass,       // the search writing the alternating form
    Digests,          // compact mode: the digests of both files for the header
    SeedIndex,        // compact mode: the seed index of the old file
    Search,           // compact mode: matching the new file against the old one
    Packing,          // compact mode: packing the sections
};

class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    // A new stage begins; the progress that follows counts from 0 again.
    virtual void BeginPhase(Phase phase) { (void)phase; }

    // Shows current * 100 / total (see ProgressPercent) and processes pending work.
    virtual void ShowProgress(std::uint64_t total, std::uint64_t current) = 0;
    // Processes pending work without a new progress value.
    virtual void Pump() = 0;
    // True once the user has asked to stop.
    virtual bool Cancelled() = 0;
};

// A sink that shows nothing and never cancels.
class NullProgressSink final : public ProgressSink {
public:
    void ShowProgress(std::uint64_t, std::uint64_t) override {}
    void Pump() override {}
    bool Cancelled() override { return false; }
};

// current * 100 / total, truncated, without overflow for any 32-bit sizes. An old file
// of one byte gives a total of 0; that shows 0 until the final (1, 1).
inline unsigned ProgressPercent(std::uint64_t total, std::uint64_t current) {
    if (total == 0) return 0;
    if (current >= total) return 100;
    return static_cast<unsigned>(current * 100 / total);
}

}  // namespace engine
