// The creation engine's kernels, fast against literal, and whole patch images.
//   build-bench/bench/engine/engine_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <vector>

#include "testing/engine/GeneratedPairs.h"
#include "testing/engine/LiteralKernels.h"
#include "engine/creation/FingerprintIndex.h"
#include "engine/format/PatchFormat.h"
#include "engine/creation/PatchImage.h"
#include "engine/creation/RunLength.h"
#include "engine/creation/ScanKernels.h"

namespace {

using engine::testing::Content;
using engine::testing::Edit;
using Bytes = std::vector<std::uint8_t>;

// kernels: 0 the literal loops, 1 the fast kernels (AVX2 where available), 2 the fast
// kernels without AVX2.
const engine::ScanKernels& Kernels(long which) {
    // Selects the kernel set by benchmark argument: 2 gives the portable fast kernels, 0 the
    // literal loops, and any other value, 1 included, the fast kernels.
    if (which == 2) return engine::PortableScanKernels();
    return which != 0 ? engine::FastScanKernels() : engine::testing::LiteralScanKernels();
}

// Two equal buffers: the run length of a long Copy.
void BM_RunLength(benchmark::State& state) {
    // Argument 0 picks the kernel and argument 1 the length; the product below gives six runs, two
    // kernels by three lengths.
    const bool fast = state.range(0) != 0;
    const auto size = static_cast<std::size_t>(state.range(1));
    const Bytes a = engine::testing::MakeContent(Content::Random, size, 1);
    // The copy makes both buffers equal, so the run never stops at a mismatch and always measures
    // the whole length.
    const Bytes b = a;
    for (auto _ : state) {
        const std::size_t n = fast ? engine::RunLength(a.data(), b.data(), size)
                                   : engine::testing::LiteralRunLength(a.data(), b.data(), size);
        benchmark::DoNotOptimize(n);
    }
    // Throughput counts the full length once per iteration, for example 4096 bytes for the middle
    // size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(1));
}
BENCHMARK(BM_RunLength)->ArgNames({"fast", "bytes"})->ArgsProduct({{0, 1}, {64, 4096, 1 << 20}});

// One attempt's scans over unrelated data, where nothing is accepted: the diagonal
// tries all 8191 positions, each side scan 4095.
struct Unrelated {
    // The seeds 2 and 3 give the two 65536-byte buffers different content of the same kind.
    Unrelated(Content content) : old(engine::testing::MakeContent(content, 1 << 16, 2)),
                                 neu(engine::testing::MakeContent(content, 1 << 16, 3)),
                                 files{old.data(), old.size(), neu.data(), neu.size()} {}
    Bytes old, neu;
    // Holds pointers into old and neu, so it has to stay declared after them: members are
    // initialised in declaration order.
    engine::FilePair files;
};

void BM_DiagonalScan(benchmark::State& state) {
    const Unrelated u(Content::Random);
    const engine::ScanKernels& k = Kernels(state.range(0));
    std::size_t at = 1;
    for (auto _ : state) {
        // Starting beside the current position, as later attempts do.
        benchmark::DoNotOptimize(k.diagonal(u.files, 0, 0, at, at, false));
        // Cycles the start through 1 to 64, so 64 goes back to 1, and no two neighbouring
        // iterations scan from the same place.
        at = at % 64 + 1;
    }
}
BENCHMARK(BM_DiagonalScan)->ArgName("kernels")->Arg(0)->Arg(1)->Arg(2);

void BM_SideScans(benchmark::State& state) {
    // Argument 1 chooses random content (0) or text, since text gives the side scans more short
    // matches.
    const Unrelated u(state.range(1) == 0 ? Content::Random : Content::Text);
    const engine::ScanKernels& k = Kernels(state.range(0));
    std::size_t at = 0;
    for (auto _ : state) {
        engine::Candidate c;
        k.newSide(u.files, at, at, 4095, c);
        k.oldSide(u.files, at, at, 4095, c);
        benchmark::DoNotOptimize(c);
        // Steps by 977 and wraps below 32768, so at + 4095 stays under 36863, well inside the
        // 65536-byte buffers.
        at = (at + 977) % 32768;
    }
}
BENCHMARK(BM_SideScans)->ArgNames({"kernels", "text"})->ArgsProduct({{0, 1, 2}, {0, 1}});

// The block coder's three ranges with the wide window: 131070 old positions.
void BM_WindowScan(benchmark::State& state) {
    // 1 MiB of old data, so the middle and end windows lie far from the start.
    const Bytes old = engine::testing::MakeContent(Content::Random, 1 << 20, 4);
    const Bytes neu = engine::testing::MakeContent(Content::Random, 4096, 5);
    const engine::FilePair f{old.data(), old.size(), neu.data(), neu.size()};
    const engine::ScanKernels& k = Kernels(state.range(0));
    for (auto _ : state) {
        // One best is passed to all three calls, so it ends with the best match over every range.
        engine::WindowMatch best;
        k.window(f, 0, 32768, 100, 4096, best);
        // The three ranges are 32768, 65535 and 32767 positions wide: the start, around 500000,
        // and the end, 131070 in all.
        k.window(f, 500000 - 32767, 500000 + 32768, 100, 4096, best);
        k.window(f, old.size() - 32767, old.size(), 100, 4096, best);
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_WindowScan)->ArgName("kernels")->Arg(0)->Arg(1)->Arg(2);

void BM_Checksum(benchmark::State& state) {
    // 20 MiB, so that one pass dominates the timing, reported in milliseconds.
    const Bytes data = engine::testing::MakeContent(Content::Random, 20 << 20, 6);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Checksum(data.data(), data.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Checksum)->Unit(benchmark::kMillisecond);

void BM_BuildFingerprintIndex(benchmark::State& state) {
    const Bytes data = engine::testing::MakeContent(Content::Random, 20 << 20, 7);
    for (auto _ : state) {
        // Built inside the loop, so each iteration pays for a fresh index, allocation included.
        engine::FingerprintIndex index;
        engine::BuildFingerprintIndex(index, data.data(), data.size());
        benchmark::DoNotOptimize(index.TableA());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_BuildFingerprintIndex)->Unit(benchmark::kMillisecond);

// Whole images (both passes where they run) of 20 MB pairs, fast against literal kernels.
void BM_MakePatchImage(benchmark::State& state) {
    const long kernels = state.range(0);
    const auto edit = static_cast<Edit>(state.range(1));
    const engine::testing::GeneratedPair pair =
        engine::testing::MakePair({20 << 20, Content::Random, edit, 65536, 8});
    const engine::FilePair f{pair.oldData.data(), pair.oldData.size(), pair.newData.data(), pair.newData.size()};
    engine::NullProgressSink sink;
    std::uint32_t size = 0;
    for (auto _ : state) {
        // The pair and its FilePair are made once outside the loop, so only image creation is
        // timed.
        const engine::PatchImage made = engine::MakePatchImage(f, "new", false, nullptr, sink, Kernels(kernels));
        size = made.image->Size();
    }
    // Reports the size of the last image made, to compare the kernels' output size beside their
    // time.
    state.counters["image"] = size;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pair.newData.size()));
}
// Nine runs: three kernel sets by three kinds of edit.
BENCHMARK(BM_MakePatchImage)
    ->ArgNames({"kernels", "edit"})
    ->ArgsProduct({{0, 1, 2},
                   {static_cast<long>(Edit::Insertions), static_cast<long>(Edit::InPlace),
                    static_cast<long>(Edit::Unrelated)}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
