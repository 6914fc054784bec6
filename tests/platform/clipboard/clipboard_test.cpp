// The plain-text clipboard and the global memory blocks it takes: in the process
// (no display) and over a display with a clipboard shared with other programs.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/clipboard/Clipboard.h"
#include "platform/window/Window.h"

namespace os::test {
namespace {

// What an editor does to copy: empty the clipboard and hand it a block with the text.
bool WriteText(const std::string& text) {
    if (!OpenClipboard(Hwnd{})) return false;
    EmptyClipboard();
    const Hglobal block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    char* p = static_cast<char*>(GlobalLock(block));
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    const bool set = SetClipboardData(CF_TEXT, block) == block;
    CloseClipboard();
    return set;
}

std::optional<std::string> ReadText() {
    if (!OpenClipboard(Hwnd{})) return std::nullopt;
    std::optional<std::string> text;
    if (IsClipboardFormatAvailable(CF_TEXT)) {
        const Hglobal block = GetClipboardData(CF_TEXT);
        if (const char* p = static_cast<const char*>(GlobalLock(block))) {
            text = p;
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return text;
}

class InProcess : public ::testing::Test {
protected:
    // No display: the window system stands in without a backend.
    InProcess() { StopWindowSystem(); }
};

TEST_F(InProcess, TextWrittenIsReadBackUntilEmptied) {
    ASSERT_TRUE(WriteText("copied \xC3\xA9"));
    EXPECT_EQ(ReadText(), "copied \xC3\xA9");
    EXPECT_EQ(ReadText(), "copied \xC3\xA9");  // reading leaves it there

    ASSERT_TRUE(WriteText(""));  // an empty text replaces the previous one
    EXPECT_EQ(ReadText(), "");

    ASSERT_TRUE(OpenClipboard(Hwnd{}));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(ReadText(), std::nullopt);
}

TEST_F(InProcess, OperationsNeedTheClipboardOpenOnce) {
    const Hglobal block = GlobalAlloc(GMEM_MOVEABLE, 4);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(SetClipboardData(CF_TEXT, block));
    EXPECT_FALSE(GetClipboardData(CF_TEXT));
    EXPECT_FALSE(CloseClipboard());

    ASSERT_TRUE(OpenClipboard(Hwnd{}));
    EXPECT_FALSE(OpenClipboard(Hwnd{}));
    // Only text is taken; a refused block stays the caller's.
    EXPECT_FALSE(SetClipboardData(2, block));
    EXPECT_FALSE(SetClipboardData(CF_TEXT, Hglobal{12345}));
    EXPECT_EQ(GlobalSize(block), 4u);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(GlobalFree(block));
}

TEST_F(InProcess, TheClipboardFreesTheBlocksItWasGiven) {
    ASSERT_TRUE(OpenClipboard(Hwnd{}));
    EmptyClipboard();
    const Hglobal first = GlobalAlloc(GMEM_MOVEABLE, 2);
    ASSERT_EQ(SetClipboardData(CF_TEXT, first), first);
    EXPECT_EQ(GetClipboardData(CF_TEXT), first);
    EmptyClipboard();
    EXPECT_EQ(GlobalSize(first), 0u);  // freed
    CloseClipboard();
}

TEST(GlobalMemory, BlocksAreZeroedLockedCountedAndFreedOnce) {
    const Hglobal block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 16);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalSize(block), 16u);
    auto* a = static_cast<unsigned char*>(GlobalLock(block));
    auto* b = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a[i], 0) << i;
    EXPECT_TRUE(GlobalUnlock(block));   // still locked once
    EXPECT_FALSE(GlobalUnlock(block));  // now unlocked
    EXPECT_FALSE(GlobalUnlock(block));  // not locked at all
    EXPECT_FALSE(GlobalFree(block));
    EXPECT_EQ(GlobalFree(block), block);  // a second free is refused
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_NE(GlobalLock(GlobalAlloc(0, 0)), nullptr);  // even an empty block has an address
}

// A display whose clipboard other programs share: it records what this program
// publishes, and another program can take the clipboard over.
class SharedClipboardBackend final : public Backend {
public:
    struct Shared {
        std::optional<std::string> published;
        int publications = 0;
        bool ours = false;
        std::optional<std::string> others;  // what another program offers
        int reads = 0;
    };
    explicit SharedClipboardBackend(Shared* shared) : shared_(shared) {}

    void Attach(BackendHost*) override {}
    RECT ScreenRect() override { return RECT{0, 0, 800, 600}; }
    void TopLevelCreated(Hwnd, const TopLevelState&, std::string_view) override {}
    void TopLevelChanged(Hwnd, const TopLevelState&) override {}
    void TitleChanged(Hwnd, std::string_view) override {}
    void TopLevelDestroyed(Hwnd) override {}
    void Damaged(Hwnd, const RECT&) override {}
    PumpResult Pump(int) override { return PumpResult::Stalled; }
    void Activate(Hwnd) override {}
    void SetCapture(Hwnd) override {}
    void SetCursor(Hcursor) override {}

    bool HasSystemClipboard() override { return true; }
    void PublishClipboardText(std::optional<std::string> text) override {
        shared_->published = std::move(text);
        ++shared_->publications;
        shared_->ours = true;
    }
    bool OwnsClipboard() override { return shared_->ours; }
    bool ClipboardHasText() override { return shared_->others.has_value(); }
    std::optional<std::string> ReadClipboardText() override {
        ++shared_->reads;
        return shared_->others;
    }

private:
    Shared* shared_;
};

TEST(SharedClipboard, PublishesOnCloseAndReadsWhatAnotherProgramOffers) {
    SharedClipboardBackend::Shared shared;
    StartWindowSystem(std::make_unique<SharedClipboardBackend>(&shared));

    ASSERT_TRUE(WriteText("from us"));
    EXPECT_EQ(shared.publications, 1);
    EXPECT_EQ(shared.published, "from us");
    // While it is still ours, reading needs no trip to the display.
    EXPECT_EQ(ReadText(), "from us");
    EXPECT_EQ(shared.reads, 0);

    // Another program takes the clipboard over.
    shared.ours = false;
    shared.others = "from them";
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(ReadText(), "from them");
    EXPECT_EQ(shared.reads, 1);

    shared.others.reset();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(ReadText(), std::nullopt);

    // Emptying without new text publishes "nothing".
    ASSERT_TRUE(OpenClipboard(Hwnd{}));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(shared.publications, 2);
    EXPECT_EQ(shared.published, std::nullopt);
    StopWindowSystem();
}

}  // namespace
}  // namespace os::test
