#include "engine/creation/DifferenceSearch.h"

#include <algorithm>

#include "engine/creation/BlockCoder.h"
#include "engine/creation/CommandEmitter.h"
#include "engine/creation/LiteralWrite.h"
#include "engine/format/PatchHeader.h"
#include "engine/creation/RunLength.h"

namespace engine {

namespace {

// Reach of the side scans at the start of every attempt, and the least it is narrowed
// to when the diagonal scan finds a candidate.
constexpr std::size_t kSideReach = kDiagonalReach >> 1;  // 4095
constexpr std::size_t kNarrowestSideReach = kDiagonalReach >> 2;  // 2047

// The search of one pass: current positions op and np, both files, the emitter and
// the block coder of the pass.
class Search {
public:
    Search(const SearchInputs& inputs, StreamForm form, support::ZMemoryStream& image, ProgressSink& sink,
           const ScanKernels& kernels)
        : f_(inputs.files),
          image_(image),
          sink_(sink),
          kernels_(kernels),
          alternating_(form == StreamForm::Alternating),
          emitter_(image, form, static_cast<std::uint32_t>(inputs.files.oldSize)),
          coder_(inputs.files, emitter_, inputs.slow, inputs.index, sink, kernels) {}

    PassResult Run(const SearchInputs& inputs, std::uint64_t sizeLimit) {
        WritePatchHeader(image_, emitter_.Form(), inputs.targetName, static_cast<std::uint32_t>(f_.oldSize),
                    inputs.oldChecksum);
        while (op_ < f_.oldSize) {
            const PassOutcome outcome = Step();
            if (outcome != PassOutcome::Complete) return {outcome, emitter_.UsedOneWayCommand()};
            // A long literal stretch saw a cancel while it was written.
            if (coder_.Stopped() || stopped_) return {PassOutcome::Cancelled, emitter_.UsedOneWayCommand()};
            if (gaveUp_) break;
            if (image_.Size() > sizeLimit) return {PassOutcome::Beaten, emitter_.UsedOneWayCommand()};
        }
        if (np_ < f_.newSize) EmitTail(np_);
        if (stopped_) return {PassOutcome::Cancelled, emitter_.UsedOneWayCommand()};
        sink_.ShowProgress(1, 1);
        return {PassOutcome::Complete, emitter_.UsedOneWayCommand()};
    }

private:
    // One turn of the main loop: find the nearest shared stretch and write what leads
    // up to it and the stretch itself, or give up and write the rest as literal data.
    PassOutcome Step() {
        const std::uint64_t total = f_.oldSize - 1;
        sink_.ShowProgress(total, op_);
        std::size_t so = op_;
        std::size_t sn = np_;
        Candidate c;
        for (;;) {
            sink_.ShowProgress(total, so);
            if (sink_.Cancelled()) return PassOutcome::Cancelled;
            std::size_t w = kSideReach;
            c = kernels_.diagonal(f_, op_, np_, so, sn, alternating_);
            // A diagonal stretch close by narrows the side scans: a side candidate far
            // off is unlikely to be worth more.
            if (c.ml > 0) w = std::max(std::min((c.mo - op_ + 1) * 4, w), kNarrowestSideReach);
            if (!alternating_) {
                kernels_.newSide(f_, op_, np_, w, c);
                kernels_.oldSide(f_, op_, np_, w, c);
            }
            // One shared byte at or right next to the current positions is not worth
            // a command of its own.
            if (c.ml < 2 && c.mo + np_ == c.mn + op_ && c.mo < op_ + 2 && c.mn < np_ + 2) c.ml = 0;
            if (c.ml > 0) break;
            // Nothing found: move the scan start on. The side scans stay anchored at
            // (op, np), so later attempts mostly move the gauge until a start reaches
            // its file's end.
            const std::size_t step = std::max<std::size_t>(1, w / 3);
            so += step;
            sn += step;
            if (so >= f_.oldSize || sn >= f_.newSize) {
                GiveUp();
                return PassOutcome::Complete;
            }
        }
        Write(c);
        return PassOutcome::Complete;
    }

    void Write(Candidate c) {
        if (c.mo != op_ && c.mn != np_) {
            while (c.mo > op_ && c.mn > np_ && f_.oldData[c.mo - 1] == f_.newData[c.mn - 1]) {
                --c.mo;
                --c.mn;
                ++c.ml;
            }
        }
        if (c.mo != op_ && c.mn != np_) {
            const std::size_t length = std::min(c.mn - np_, c.mo - op_);
            coder_.CodeLiteralBlock(Replace, np_, length, op_);
            np_ += length;
            op_ += length;
        }
        if (c.mo == op_ && c.mn == np_) {
            EmitCopy(c.ml);
            op_ += c.ml;
            np_ += c.ml;
        } else if (c.mo == op_) {
            coder_.CodeLiteralBlock(Insert, np_, c.mn - np_, op_);
            EmitCopy(c.ml);
            op_ += c.ml;
            np_ = c.mn + c.ml;
        } else {
            emitter_.EmitCommand(Skip, static_cast<std::uint32_t>(c.mo - op_));
            EmitCopy(c.ml);
            op_ = c.mo + c.ml;
            np_ += c.ml;
        }
    }

    // The rest of the new file as one literal block; when that costs more than a tail
    // command and its bytes, the tail command replaces it.
    void GiveUp() {
        const std::size_t length = f_.newSize - np_;
        if (coder_.IsPlain(length, op_)) {
            // Same bytes as coding the block and cutting it back, without writing the
            // rest of the file twice: a plain block only loses when its command needs
            // more than one byte. The size is asked of a copy of the emitter, since
            // encoding clears the alternating form's first-command flag.
            CommandEmitter probe = emitter_;
            if (probe.EncodeCommand(Insert, static_cast<std::uint32_t>(length), 0, 0).size > 1) {
                // Coding the block would have cleared that flag, and cutting it back
                // keeps it cleared: the tail is then written as a later command.
                emitter_.EncodeCommand(Insert, 0, 0, 0);
                EmitTail(np_);
            } else {
                coder_.CodeLiteralBlock(Insert, np_, length, op_);
            }
        } else {
            const std::uint32_t s0 = image_.Size();
            const bool savedExtended = emitter_.PreviousExtended();
            const std::uint32_t savedPosition = emitter_.PreviousPosition();
            coder_.CodeLiteralBlock(Insert, np_, length, op_);
            if (image_.Size() - s0 > length + 1) {
                image_.Resize(s0);
                emitter_.SetPreviousExtended(savedExtended);
                emitter_.SetPreviousPosition(savedPosition);
                EmitTail(np_);
            }
        }
        np_ = f_.newSize;
        gaveUp_ = true;
    }

    void EmitCopy(std::size_t length) { emitter_.EmitCommand(Copy, static_cast<std::uint32_t>(length)); }

    // A command of length 0 ends the stream: every byte after it is output as it is.
    // The pass's progress moves on from the old position reached to the end while the
    // tail is written, which for a large file takes a while.
    void EmitTail(std::size_t from) {
        emitter_.EmitCommand(Insert, 0);
        const std::size_t length = f_.newSize - from;
        const std::uint64_t total = f_.oldSize - 1;
        const std::uint64_t reached = op_ < total ? op_ : total;
        const auto progress = [&](std::size_t written) {
            sink_.ShowProgress(total, reached + (total - reached) * written / length);
        };
        if (!WriteLiteralBytes(image_, f_.newData + from, length, sink_, progress)) stopped_ = true;
    }

    const FilePair& f_;
    support::ZMemoryStream& image_;
    ProgressSink& sink_;
    const ScanKernels& kernels_;
    const bool alternating_;
    CommandEmitter emitter_;
    BlockCoder coder_;
    // The commands written so far reproduce new[0 .. np_) and leave the patch reader at
    // old position op_. After every Copy, old[op_] differs from new[np_] (or a file has
    // ended), so no Copy directly follows another.
    std::size_t op_ = 0;
    std::size_t np_ = 0;
    bool gaveUp_ = false;
    bool stopped_ = false;  // the sink cancelled while the tail was written
};

}  // namespace

PassResult SearchDifferences(const SearchInputs& inputs, StreamForm form, support::ZMemoryStream& image,
                             ProgressSink& sink, const ScanKernels& kernels, std::uint64_t sizeLimit) {
    Search search(inputs, form, image, sink, kernels);
    return search.Run(inputs, sizeLimit);
}

std::string TargetName(std::string_view newPath) {
    const std::size_t slash = newPath.rfind('/');
    std::string_view name = slash == std::string_view::npos ? newPath : newPath.substr(slash + 1);
    name = name.substr(0, name.find('\0'));
    if (name == "." || name == "..") return {};
    return std::string(name);
}

}  // namespace engine
