// The four-button box: its buttons, their words and places, the focus, and the answers given by
// taps and keys.

#include "app/Duve/files/CMultlangMessageBox4.h"

#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

using duve::testing::pressKey;
using duve::testing::tap;

constexpr UINT kStep = WM_APP + 11;
constexpr UINT kCheckClosed = WM_APP + 12;

// Records the box once it is up, then, once it is shown, runs the step that answers it; a box the
// step leaves open is closed when everything the step queued is handled, and says so.
class ScriptedBox : public CMultlangMessageBox4 {
public:
    using CMultlangMessageBox4::CMultlangMessageBox4;
    // Its step answers its modal loop.
    win::ExpectedModalLoops m_answered;

    BOOL OnInitDialog() override
    {
        const BOOL result = CMultlangMessageBox4::OnInitDialog();
        if (width)
            SetWindowPos(nullptr, 0, 0, width, 300, SWP_NOMOVE | SWP_NOZORDER);
        for (int i = 0; i < 4; ++i) {
            CWnd* item = GetDlgItem(kIds[static_cast<std::size_t>(i)]);
            words[static_cast<std::size_t>(i)] = item ? item->GetWindowText().str() : "";
            if (item) {
                CRect rect;
                item->GetWindowRect(&rect);
                ScreenToClient(&rect);
                places[static_cast<std::size_t>(i)] = rect;
                if (::GetFocus() == item->GetSafeHwnd())
                    focused = i + 1;
            }
        }
        ::PostMessageW(GetSafeHwnd(), kStep, 0, 0);
        return result;
    }
    LRESULT OnStep(WPARAM, LPARAM)
    {
        if (step)
            step(*this);
        ::PostMessageW(GetSafeHwnd(), kCheckClosed, 0, 0);
        return 0;
    }
    LRESULT OnCheckClosed(WPARAM, LPARAM)
    {
        if (::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0 && ++m_waits < 1000) {
            ::PostMessageW(GetSafeHwnd(), kCheckClosed, 0, 0);
            return 0;
        }
        stayedOpen = true;
        EndDialog(IDABORT);
        return 0;
    }

    static constexpr std::array<int, 4> kIds = { 1001, 1002, 1003, kFourthButtonId };
    int width = 0;
    std::function<void(ScriptedBox&)> step;
    std::array<std::string, 4> words;
    std::array<CRect, 4> places;
    int focused = 0;
    bool stayedOpen = false;

private:
    int m_waits = 0;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScriptedBox, CMultlangMessageBox4)
    ON_MESSAGE(kStep, OnStep)
    ON_MESSAGE(kCheckClosed, OnCheckClosed)
END_MESSAGE_MAP()

void tapButton(ScriptedBox& box, int id)
{
    tap(box.GetDlgItem(id)->GetSafeHwnd());
}

TEST(MessageBox4, FourButtonsShareTheWidthInEqualSlots)
{
    ScriptedBox box("Save the changes?", nullptr, 6, 0, nullptr, nullptr);
    box.width = 500;
    box.step = [](ScriptedBox& b) { tapButton(b, 1001); };
    EXPECT_EQ(box.DoModal(nullptr), IDOK);
    EXPECT_FALSE(box.stayedOpen);
    EXPECT_EQ(box.words, (std::array<std::string, 4> { "Yes", "Yes to all", "No", "Cancel" }));
    const std::array<int, 4> left = { 17, 132, 247, 362 };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(box.places[i].left, left[i]) << i;
        EXPECT_EQ(box.places[i].Width(), 110) << i;
        EXPECT_EQ(box.places[i].Height(), 35) << i;
    }
    EXPECT_EQ(box.focused, 1) << "Yes has the focus";
    EXPECT_EQ(box.Answer(), IDYES);
}

TEST(MessageBox4, EachButtonAndEscapeGiveTheirAnswers)
{
    const struct {
        int button; // 0: Escape
        int answer;
    } cases[] = { { 1002, CMultlangMessageBox4::kYesToAll }, { 1003, IDNO }, { 1005, IDCANCEL }, { 0, IDCANCEL } };
    for (const auto& c : cases) {
        ScriptedBox box("Save the changes?", nullptr, 6, 0, nullptr, nullptr);
        box.step = [&](ScriptedBox& b) {
            if (c.button)
                tapButton(b, c.button);
            else
                pressKey(VK_ESCAPE);
        };
        EXPECT_EQ(box.DoModal(nullptr), IDOK);
        EXPECT_FALSE(box.stayedOpen) << c.button;
        EXPECT_EQ(box.Answer(), c.answer) << c.button;
    }
}

TEST(MessageBox4, TheFourthDefaultStartsOnCancel)
{
    ScriptedBox box("Save the changes?", nullptr, 6 | MB_DEFBUTTON4, 0, nullptr, nullptr);
    box.step = [](ScriptedBox&) { pressKey(VK_RETURN); };
    box.DoModal(nullptr);
    EXPECT_FALSE(box.stayedOpen);
    EXPECT_EQ(box.focused, 4);
    EXPECT_EQ(box.Answer(), IDCANCEL) << "Enter on Cancel";
}

TEST(MessageBox4, AnotherButtonSetIsTheBaseBox)
{
    ScriptedBox box("Save the changes?", nullptr, MB_YESNOCANCEL, 0, nullptr, nullptr);
    box.step = [](ScriptedBox& b) { tapButton(b, 1002); };
    EXPECT_EQ(box.DoModal(nullptr), IDNO);
    EXPECT_EQ(box.words, (std::array<std::string, 4> { "Yes", "No", "Cancel", "" }));
}

} // namespace
