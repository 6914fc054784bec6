// Named tags on controls: text copies, replacing a tag, the ordinary tag beside them,
// exact names, and what a control's destruction releases (the sanitizer build finds
// any copy left behind).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/ui/controls/ControlsFixture.h"
#include "ui/behaviours/ZTagsManager.h"
#include "ui/controls/XButton.h"
#include "ui/core/ZList.h"

namespace ui::test {
namespace {

class NamedTagsTest : public ControlsTest {
protected:
    NamedTagsTest() : ControlsTest(kControlParts | NamedTagsPart) {
        form_ = MakeForm();
        button_ = New<XButton>(form_);
    }
    // The control's list itself (entry 0, then one entry per named tag).
    ZList* Raw(XControl* control) {
        TagsManager->RawAccess = true;
        auto* list = static_cast<ZList*>(control->GetTag());
        TagsManager->RawAccess = false;
        return list;
    }
    XForm* form_ = nullptr;
    XButton* button_ = nullptr;
};

TEST_F(NamedTagsTest, ATextTagIsACopyBesideTheOrdinaryTag) {
    std::string title = "Open OLD FILE (prev. version)";
    SetNamedTag(button_, "Title", TagText, title.c_str());
    title[0] = 'X';  // the tag keeps its own copy
    const auto* stored = static_cast<const char*>(GetNamedTag(button_, "Title"));
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored, "Open OLD FILE (prev. version)");
    EXPECT_NE(stored, title.c_str());
    EXPECT_EQ(button_->GetTag(), nullptr) << "the ordinary tag is still null";
    EXPECT_EQ(GetNamedTag(button_, "title"), nullptr) << "names are exact, case included";
    EXPECT_EQ(GetNamedTag(button_, "Other"), nullptr);
}

TEST_F(NamedTagsTest, SettingATagAgainReplacesItsValueInTheSameRecord) {
    SetNamedTag(button_, "Title", TagText, "first");
    SetNamedTag(button_, "Title", TagText, "second");
    EXPECT_FALSE(TagsManager->RawAccess);
    EXPECT_STREQ(static_cast<const char*>(GetNamedTag(button_, "Title")), "second");
    ASSERT_NE(Raw(button_), nullptr);
    EXPECT_EQ(Raw(button_)->Count, 2) << "entry 0 and one record";
    // Kinds may change: a plain value is stored as it is, not copied.
    static int value = 7;
    SetNamedTag(button_, "Title", TagPlain, &value);
    EXPECT_EQ(GetNamedTag(button_, "Title"), &value);
    EXPECT_EQ(Raw(button_)->Count, 2);
}

TEST_F(NamedTagsTest, TheOrdinaryTagAndTheNamedTagsLeaveEachOtherAlone) {
    static int first = 1, second = 2;
    button_->SetTag(&first);
    SetNamedTag(button_, "Title", TagText, "kept");
    EXPECT_EQ(button_->GetTag(), &first);
    button_->SetTag(&second);
    EXPECT_EQ(button_->GetTag(), &second);
    EXPECT_STREQ(static_cast<const char*>(GetNamedTag(button_, "Title")), "kept");
    SetNamedTag(button_, "Second", TagText, "too");
    EXPECT_STREQ(static_cast<const char*>(GetNamedTag(button_, "Second")), "too");
    EXPECT_STREQ(static_cast<const char*>(GetNamedTag(button_, "Title")), "kept");
    EXPECT_EQ(Raw(button_)->Count, 3);
}

TEST_F(NamedTagsTest, DestroyingAControlReleasesWhatItsTagsOwn) {
    // A text copy, a memory block the tag owns and a plain value it does not: the
    // control goes, and only the plain value's memory is still ours to free.
    void* block = std::malloc(64);
    std::memset(block, 1, 64);
    int* plain = new int(5);
    SetNamedTag(button_, "Title", TagText, "a text");
    SetNamedTag(button_, "Block", TagBlock, block);
    SetNamedTag(button_, "Plain", TagPlain, plain);
    button_->Free();
    button_ = nullptr;
    EXPECT_EQ(*plain, 5);
    delete plain;
}

}  // namespace
}  // namespace ui::test
