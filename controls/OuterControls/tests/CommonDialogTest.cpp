#include "controls/OuterControls/CCommonDialog.h"
#include "controls/OuterControls/ServerClasses.h"

#include "platform/activex/RaiseError.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/server/ComApi.h"
#include "platform/controls/DialogApi.h"
#include "platform/controls/FileDialogApi.h"
#include "platform/framework/CString.h"
#include "platform/testing/BuiltServers.h"
#include "platform/win/ModalLoops.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The open-file step answered by the test: what it was asked, and the answer it gives.
class CommonDialog : public ::testing::Test {
protected:
    // Served from this program: the open step the test sets is this copy's.
    static void SetUpTestSuite()
    {
        ASSERT_EQ(server::registerInProcess(outercontrols::serverClasses(), outercontrols::serverTypeLib()), S_OK);
    }
    void SetUp() override
    {
        m_previous = CCommonDialog::SetOpenStep([this](const CCommonDialog::OpenRequest& request) {
            m_asked = request;
            return m_answer;
        });
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(u"MSComDlg.CommonDialog", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID__CommonDialog, m_dialog.putVoid()), S_OK);
    }
    void TearDown() override { CCommonDialog::SetOpenStep(m_previous); }

    std::string fileName() const
    {
        Bstr name;
        m_dialog->get_FileName(name.put());
        return name.utf8();
    }

    CCommonDialog::OpenStep m_previous;
    ComPtr<_CommonDialog> m_dialog;
    CCommonDialog::OpenRequest m_asked;
    std::optional<std::u16string> m_answer;
};

TEST_F(CommonDialog, ShowOpenAsksWithTitleAndFilterAndKeepsTheChoice)
{
    m_dialog->put_DialogTitle(Bstr(u"Select Picture").get());
    m_dialog->put_Filter(Bstr(u"Icon Files (*.ico)|*.ico|Any file (*.*)|*.*").get());
    m_dialog->put_FileName(Bstr(u"old.ico").get());
    m_answer = u"/pictures/new.ico";
    ASSERT_EQ(m_dialog->ShowOpen(), S_OK);
    EXPECT_EQ(m_asked.title, u"Select Picture");
    EXPECT_EQ(m_asked.filter, u"Icon Files (*.ico)|*.ico|Any file (*.*)|*.*");
    EXPECT_EQ(m_asked.fileName, u"old.ico");
    EXPECT_EQ(fileName(), "/pictures/new.ico");
}

TEST_F(CommonDialog, CancellingFailsOnlyWhenAskedToAndKeepsTheFileName)
{
    struct Case {
        const char* what;
        VARIANT_BOOL cancelError;
        HRESULT expected;
    };
    const Case cases[] = {
        {"cancelling reported as an error", VARIANT_TRUE, CCommonDialog::kCancel},
        {"cancelling passed over", VARIANT_FALSE, S_OK},
    };
    for (const auto& c : cases) {
        m_dialog->put_FileName(Bstr(u"kept.bmp").get());
        m_dialog->put_CancelError(c.cancelError);
        EXPECT_EQ(m_dialog->ShowOpen(), c.expected) << c.what;
        EXPECT_EQ(fileName(), "kept.bmp") << c.what;
    }
    m_dialog->put_CancelError(VARIANT_TRUE);
    m_dialog->ShowOpen();
    EXPECT_EQ(TakeErrorText().description, u"Cancel was selected.");
}

// The platform's open dialog the stand-in shows, answered from a timer inside its modal loop as a
// person would: typing a name and choosing Open, or choosing Cancel.
class CommonDialogWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"OuterControls"}); }

    static void answer(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        HWND dialog = ::GetActiveWindow();
        s_title = CString(std::u16string_view(windowText(dialog))).GetString();
        if (s_typed.empty()) {
            ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        ::SetDlgItemTextW(dialog, edt1, s_typed.c_str());
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    }
    static std::u16string windowText(HWND window)
    {
        WCHAR text[128] = {};
        ::GetWindowTextW(window, text, 128);
        return text;
    }

    static inline std::u16string s_typed;
    static inline std::string s_title;
    // The timer answers the dialogs.
    win::ExpectedModalLoops m_answered;
};

TEST_F(CommonDialogWindow, TheDialogTakesATypedNameOrACancel)
{
    CCommonDialog::SetOpenStep({});
    auto dialog = ComObject<CCommonDialog>::make();
    dialog->put_DialogTitle(Bstr(u"Select Picture").get());
    dialog->put_CancelError(VARIANT_TRUE);
    s_typed = u"/tmp/chosen.bmp";
    ::SetTimer(nullptr, 0, 10, &CommonDialogWindow::answer);
    ASSERT_EQ(dialog->ShowOpen(), S_OK);
    EXPECT_EQ(s_title, "Select Picture");
    Bstr name;
    dialog->get_FileName(name.put());
    EXPECT_EQ(name.utf8(), "/tmp/chosen.bmp");
    s_typed.clear();
    ::SetTimer(nullptr, 0, 10, &CommonDialogWindow::answer);
    EXPECT_EQ(dialog->ShowOpen(), CCommonDialog::kCancel);
}

} // namespace
