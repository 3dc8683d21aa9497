// The channel choice before a measurement through the switch, given by touch: the big list's
// arrows move the choice, OK reports the chosen channel; with no channel OK cannot be pressed
// and no channel is reported.

#include "ModalScript.h"

#include "app/Duve/dialogs/CDialogSelectChannel.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

namespace {

using namespace dialogs_test;

// Fills the dialog with channels before it is shown, taps through it and asks for the selected
// channel after it has closed. The state of OK is captured by a step placed ahead of the row's own
// taps. A separate test reads the text of a list entry from the window itself.
Step tapListArrow(UINT arrow)
{
    return [arrow](HWND dialog) {
        duve::testing::tap(::GetDlgItem(::GetDlgItem(dialog, IDC_CHANNEL_LIST), static_cast<int>(arrow)));
    };
}

struct ChoiceCase {
    std::vector<unsigned> channels;
    std::vector<Step> taps;
    INT_PTR result;
    int channel;
    bool okEnabled;
};

// The parameter is an index into cases(), not the case itself.
class SelectChannel : public ::testing::TestWithParam<int> { };

std::vector<ChoiceCase> cases()
{
    // With channels 4, 7 and 9 the first is chosen at the start, so two taps on the down arrow go
    // from 4 over 7 to 9. Cancel changes the result code but still leaves 4 as the reported
    // channel.
    return {
        {{4, 7, 9}, {tapControl(IDOK)}, IDOK, 4, true},
        {{4, 7, 9}, {tapListArrow(CBigList::kDownButtonId), tapListArrow(CBigList::kDownButtonId), tapControl(IDOK)},
            IDOK, 9, true},
        {{4, 7, 9}, {tapControl(IDCANCEL)}, IDCANCEL, 4, true},
        // OK tapped while disabled does nothing; Cancel ends the dialog.
        {{}, {tapControl(IDOK), tapControl(IDCANCEL)}, IDCANCEL, CDialogSelectChannel::kNoChannel, false},
    };
}

TEST_P(SelectChannel, TheTappedChoiceIsReported)
{
    ChoiceCase given = cases()[static_cast<std::size_t>(GetParam())];
    CDialogSelectChannel dialog(nullptr);
    for (const unsigned channel : given.channels)
        dialog.AddChannel(channel);
    bool okEnabled = false;
    std::vector<Step> steps{[&okEnabled](HWND shown) { okEnabled = ::IsWindowEnabled(::GetDlgItem(shown, IDOK)); }};
    steps.insert(steps.end(), given.taps.begin(), given.taps.end());
    EXPECT_EQ(runModal(dialog, steps), given.result);
    EXPECT_EQ(okEnabled, given.okEnabled);
    EXPECT_EQ(dialog.GetSelectedChannel(), given.channel);
}

// Range leaves out its upper bound, so this runs rows 0 to 3; a new row in cases() needs a higher
// bound to be run.
INSTANTIATE_TEST_SUITE_P(Choices, SelectChannel, ::testing::Range(0, 4));

TEST(SelectChannelTexts, EachChannelReadsChannelAndItsNumber)
{
    CDialogSelectChannel dialog(nullptr);
    dialog.AddChannel(12);
    std::string first;
    runModal(dialog, {[&first](HWND shown) {
        HWND big = ::GetDlgItem(shown, IDC_CHANNEL_LIST);
        for (HWND child = ::GetWindow(big, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            // The inner list is recognised by its answer, not by an id: the one channel added
            // makes its item count 1.
            if (::SendMessageW(child, LB_GETCOUNT, 0, 0) == 1) {
                char16_t text[64] = {};
                ::SendMessageW(child, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
                // Copies unit by unit into narrow characters, which is enough for the plain ASCII
                // text expected here.
                first = std::string(text, text + std::char_traits<char16_t>::length(text));
            }
        }
    }, tapControl(IDOK)});
    EXPECT_EQ(first, "Channel 12");
}

} // namespace
