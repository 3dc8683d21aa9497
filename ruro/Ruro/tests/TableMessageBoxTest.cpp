// The message box with a language table: its words and its caption by icon, English without a
// table, and the lower box it lays out.

#include "ruro/Ruro/CMessageBox.h"

#include "platform/win/ModalLoops.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

// Records what the box shows once it is up, then closes it.
template <typename Box>
class ClosingBox : public Box {
public:
    using Box::Box;
    // It closes itself.
    win::ExpectedModalLoops m_answered;

    // The closing command is posted, not sent, so it waits until the modal loop runs and the box
    // is complete. Without it DoModal would not return.
    BOOL OnInitDialog() override
    {
        // The base class must run first, because it sets up the caption, buttons and size that are
        // read below.
        BOOL result = Box::OnInitDialog();
        caption = this->GetWindowText().str();
        // A button the box does not have is recorded as an empty string, so comparing `words` also
        // checks how many buttons there are.
        for (int i = 0; i < 3; ++i)
            words[static_cast<std::size_t>(i)] = this->button(i) ? this->button(i)->GetWindowText().str() : "";
        // The window rectangle includes the frame and the caption, so `height` is the outer height
        // of the box.
        RECT rect{};
        ::GetWindowRect(this->GetSafeHwnd(), &rect);
        height = rect.bottom - rect.top;
        ::PostMessageW(this->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
        return result;
    }

    std::string caption;
    std::array<std::string, 3> words;
    int height = 0;
};

// The icon bits of the style choose the caption only when none is given. Both 0x30 and 0x40 lead
// to "Warning"; 0x10 alone gives "Error".
TEST(TableMessageBox, CaptionWithoutOneFollowsTheIcon)
{
    struct Case {
        UINT style;
        const char* caption;
        const char* why;
    };
    const Case cases[] = {
        {0x30, "Warning", "the warning icon"},
        {0x40, "Warning", "the information icon"},
        {0x10, "Error", "the error icon"},
    };
    for (const auto& c : cases) {
        ClosingBox<CMessageBox> box("Fibre end not found", nullptr, c.style, 0, nullptr, nullptr, nullptr);
        box.DoModal(nullptr);
        EXPECT_EQ(box.caption, c.caption) << c.why;
    }
    // The same style as the first case, so only the given caption can make the difference.
    ClosingBox<CMessageBox> given("Fibre end not found", "Analysis", 0x30, 0, nullptr, nullptr, nullptr);
    given.DoModal(nullptr);
    EXPECT_EQ(given.caption, "Analysis") << "a given caption is kept";
}

TEST(TableMessageBox, WithoutTableTheWordsAreEnglish)
{
    ClosingBox<CMessageBox> box("Save the trace?", "Traces", 3, 0, nullptr, nullptr, nullptr);
    // IDCANCEL is the command the box posted to itself, so this also shows that DoModal passes the
    // closing button's id back.
    EXPECT_EQ(box.DoModal(nullptr), IDCANCEL);
    EXPECT_EQ(box.words, (std::array<std::string, 3>{"Yes", "No", "Cancel"}));
}

// Both boxes get the same text, style and font, so the 10 pixels can come only from their
// different layouts. A change to the layout of one box alone breaks this.
TEST(TableMessageBox, BoxIsTenPixelsLowerThanTheStringTableOne)
{
    // Declared before the boxes, which are handed its address, so it outlives them.
    CFont font;
    font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    ClosingBox<CMessageBox> table("Save the trace?", "Traces", 1, 0, &font, nullptr, nullptr);
    table.DoModal(nullptr);
    ClosingBox<CMultlangMessageBox> strings("Save the trace?", "Traces", 1, 0, &font, nullptr);
    strings.DoModal(nullptr);
    EXPECT_EQ(strings.height - table.height, 10);
}

// A table that is present but lacks the box's texts must behave like no table at all: the word
// falls back to English and the button is not left blank. Style 0 has a single button, at index 0.
TEST(TableMessageBox, GivenTableWithoutItsTextsGivesTheEnglishWords)
{
    CMultLang table;
    table.Initialize("DUVE", "ENGLISH", "1", 1, 0, "");
    ClosingBox<CMessageBox> box("Done", "Traces", 0, 0, nullptr, &table, nullptr);
    box.DoModal(nullptr);
    EXPECT_EQ(box.words[0], "OK");
}

} // namespace
