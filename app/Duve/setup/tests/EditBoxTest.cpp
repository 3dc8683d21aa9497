// The name a setup is saved under, asked for as a user meets it: Save tapped on the general page,
// the name box with its prompt and the name offered, a name typed, Save or Cancel tapped.

#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "platform/controls/DialogApi.h"
#include "platform/uitesting/RealInput.h"
#include "platform/uitesting/ShownBalloon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

using setup_testing::CallerRecords;
using setup_testing::ModalStep;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;
using setup_testing::TapControl;
using setup_testing::TypeText;
using setup_testing::WindowText;

namespace {

// Every character of the name field selected, so that typing replaces the name offered.
ModalStep SelectAll()
{
    return [](HWND dialog) { ::SendDlgItemMessageW(dialog, IDC_EDIT_BOX_TEXT, EM_SETSEL, 0, -1); };
}

class EditBox : public testing::Test {
protected:
    EditBox() : m_records(m_folder.folder()) { }
    void SetUp() override { m_opened = std::make_unique<OpenedSheet>(m_records, m_folder.folder()); }
    // Save tapped on the general page, then the steps inside the name box.
    void save(std::vector<ModalStep> steps)
    {
        setup_testing::tapIntoModal(m_opened->pageControl(IDC_SAVE_SETUP), std::move(steps));
    }
    std::filesystem::path setupFile(const std::string& name) const { return m_folder.path() / "Setup" / (name + ".stp"); }

    ScratchFolder m_folder;
    CallerRecords m_records;
    std::unique_ptr<OpenedSheet> m_opened;
};

TEST_F(EditBox, ShowsThePromptAndItsCaptionsAndSavesUnderTheNameTyped)
{
    std::string prompt, ok, cancel, offered;
    save({[&](HWND dialog) {
              prompt = WindowText(::GetDlgItem(dialog, IDC_EDIT_BOX_PROMPT));
              ok = WindowText(::GetDlgItem(dialog, IDOK));
              cancel = WindowText(::GetDlgItem(dialog, IDCANCEL));
              offered = WindowText(::GetDlgItem(dialog, IDC_EDIT_BOX_TEXT));
          },
        SelectAll(), TypeText(u"Site North"), TapControl(IDOK)});
    EXPECT_EQ(prompt, "Filename:");
    EXPECT_EQ(ok, "OK");
    EXPECT_EQ(cancel, "Cancel");
    EXPECT_EQ(offered, "") << "no saved setup selected yet";
    EXPECT_TRUE(std::filesystem::exists(setupFile("Site North")));
}

TEST_F(EditBox, CancelSavesNothing)
{
    save({SelectAll(), TypeText(u"Never"), TapControl(IDCANCEL)});
    EXPECT_FALSE(std::filesystem::exists(setupFile("Never")));
}

TEST_F(EditBox, ANameStopsAtTwentyFiveCharactersAndTheFieldSaysSo)
{
    std::optional<std::u16string> said;
    save({SelectAll(), TypeText(u"abcdefghijklmnopqrstuvwxyz0123"),
        [&](HWND dialog) { said = duve::testing::shownBalloonText(::GetDlgItem(dialog, IDC_EDIT_BOX_TEXT)); },
        TapControl(IDOK)});
    EXPECT_TRUE(std::filesystem::exists(setupFile("abcdefghijklmnopqrstuvwxy")));
    EXPECT_EQ(said, u"This field takes at most 25 characters.");
}

} // namespace
