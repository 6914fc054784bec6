#pragma once
// The progress sink of the windowed maker: each stage of a run (reading the files,
// the checksum, the passes of the search, writing the patch) is named on the form's
// gauge with its percentage, and pending messages are processed every few
// milliseconds, so that the window stays responsive and Cancel can be pressed.
//
// A run stops when Cancel was pressed, when the application is ending (the window
// was closed) or when the form is gone.
#include <cstdint>
#include <string>

#include "engine/creation/ProgressSink.h"
#include "maker/XMyForm.h"
#include "ui/core/XClass.h"

namespace maker {

// The stages that sarvelo names on its gauge, in their order.
enum class Stage : std::uint8_t {
    Reading, Comparing, Checksum, Index, FirstPass, SecondPass,
    Digests, Search, Packing,  // a compact patch's
    Writing,
};

// The gauge's text for a stage at a share in thousandths ("Pass 1: 42.5%"). The bar
// moves by whole percents; the text by tenths, so that on a large file something
// visibly moves every few dozen milliseconds.
std::string StageText(Stage stage, std::int32_t permille);

// current * 1000 / total, truncated: 0 for a total of 0, 1000 from the end on.
std::int32_t ProgressPermille(std::uint64_t total, std::uint64_t current);

class GaugeProgress final : public engine::ProgressSink {
public:
    explicit GaugeProgress(XMyForm* form) : form_(form), alive_(form) {}

    void BeginStage(Stage stage);
    void BeginPhase(engine::Phase phase) override;
    void ShowProgress(std::uint64_t total, std::uint64_t current) override;
    void Pump() override;
    bool Cancelled() override;

private:
    void Show(std::int32_t permille);

    XMyForm* form_;
    ui::ZWatch alive_;
    Stage stage_ = Stage::Reading;
    // The positions that still show the same thousandth on the gauge: [shownFrom_,
    // shownUntil_) of shownTotal_. A call inside them changes nothing.
    std::uint64_t shownTotal_ = 0;
    std::uint64_t shownFrom_ = 1;
    std::uint64_t shownUntil_ = 0;
    std::int32_t shown_ = -1;
    std::int64_t lastPumpNs_ = 0;
    bool pumped_ = false;
};

}  // namespace maker
