/*
 * Drives the profile property page through a property frame and compares what the page shows with
 * what the profile control holds. SetUp puts a profile control and three batteries on a form;
 * openPage builds the frame, and the helpers send window messages to the page's fields. Two steps
 * must be kept apart: the page's own Apply button changes its working copies, while ApplyNow on
 * the frame writes them to the control. So rows and tick work on the page, and stored reads the
 * control. Message boxes go to a hook, so no test waits for an answer.
 */
#include "controls/XPresetSheet/XCtrlsProfiles.h"
#include "controls/XPresetSheet/XCtrlsProfilesPP.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CPropertyFrame.h"
#include "platform/com/Bstr.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/DialogApi.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace xpresetsheet;

struct ShownMessage {
    std::u16string text;
    std::u16string caption;
};

// recordMessage has no access to the fixture, so its messages go into this static list, which
// SetUp empties.
std::vector<ShownMessage>& shownMessages()
{
    static std::vector<ShownMessage> messages;
    return messages;
}

int recordMessage(HWND, std::u16string_view text, std::u16string_view caption, UINT)
{
    shownMessages().push_back({std::u16string(text), std::u16string(caption)});
    return IDOK;
}

class ProfilePage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XPresetSheet", "ReraBattery", "OuterControls"}); }
    void SetUp() override
    {
        shownMessages().clear();
        m_previousHook = SetMessageBoxHook(recordMessage);
        ASSERT_TRUE(m_form.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
        HRESULT hr = E_FAIL;
        HWND window = CControlHost::CreateControl("XPresetSheet.XCtrlsProfiles", &m_form, CRect(10, 10, 60, 60), 9,
            nullptr, nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        m_control = comQuery<_XCtrlsProfiles>(CControlHost::GetControlUnknown(window));
        // The gap between 0 and 2 shows whether a key holds the index or the position: the second
        // Led must be stored as Led|2, not Led|1.
        addBattery("Led", 0);
        addBattery("Led", 2);
        addBattery("Gauge", -1);
    }
    // The frame goes before the form it was opened over, if a test opened one at all. The hook is
    // put back last, so a message raised while the windows close is still recorded.
    void TearDown() override
    {
        if (m_frame.m_hWnd)
            m_frame.DestroyWindow();
        m_form.DestroyWindow();
        SetMessageBoxHook(m_previousHook);
    }
    void addBattery(LPCTSTR name, SHORT index)
    {
        static UINT id = 20;
        // Reads id before the next statement raises it: the first battery gets 20 % 8 = 4, so y =
        // 200, and window id 21. The remainder keeps y between 80 and 290 although the static id
        // grows from test to test.
        const int y = 80 + 30 * static_cast<int>(id % 8);
        HWND window = CControlHost::CreateControl("prjReraBattery.ReraBattery", &m_form, CRect(100, y, 300, y + 22), ++id);
        ASSERT_TRUE(window);
        CControlHost::GetSite(window)->SetExtenderName(name, index);
    }
    void openPage()
    {
        CAUUID pages;
        ASSERT_EQ(comQuery<ISpecifyPropertyPages>(m_control.get())->GetPages(&pages), S_OK);
        ASSERT_EQ(pages.cElems, 1u);
        EXPECT_EQ(pages.pElems[0], CLSID_XCtrlsProfilesPP);
        IUnknown* objects[] = {m_control.get()};
        HRESULT hr = m_frame.Create(m_form.m_hWnd, "Profiles", objects, std::span(pages.pElems, pages.cElems), false);
        // GetPages hands the array to the caller, who must free it. That comes before the check of
        // hr, because a failed ASSERT_EQ returns at once.
        CoTaskMemFree(pages.pElems);
        ASSERT_EQ(hr, S_OK);
        m_page = static_cast<XCtrlsProfilesPP*>(static_cast<COlePropertyPage*>(m_frame.GetPage(0)));
    }
    // GetDlgItem looks at direct children only, and the fields sit one level further down, on the
    // page's window. The frame's children are therefore tried in turn; null means none has the id.
    HWND field(UINT id)
    {
        for (HWND child = ::GetWindow(m_frame.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (HWND found = ::GetDlgItem(child, static_cast<int>(id)))
                return found;
        }
        return nullptr;
    }
    void command(UINT id, WORD code) { ::SendMessageW(::GetParent(field(id)), WM_COMMAND, MAKEWPARAM(id, code), 0); }
    void typeName(const char16_t* text)
    {
        ::SetWindowTextW(field(XCtrlsProfilesPP::kProfileName), text);
        command(XCtrlsProfilesPP::kProfileName, EN_CHANGE);
    }
    std::u16string nameField()
    {
        WCHAR text[64] = {};
        ::GetWindowTextW(field(XCtrlsProfilesPP::kProfileName), text, 64);
        return text;
    }
    std::u16string selectedEntry()
    {
        HWND combo = field(XCtrlsProfilesPP::kProfiles);
        const auto index = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
        if (index < 0)
            return u"<none>";
        WCHAR text[64] = {};
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    // CB_SETCURSEL doesn't notify the parent, so CBN_SELCHANGE is sent by hand. A search from -1
    // covers the whole list, and an entry that isn't found gives -1 again, which clears the
    // selection.
    void choose(const char16_t* entry)
    {
        HWND combo = field(XCtrlsProfilesPP::kProfiles);
        const auto index = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
        ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        command(XCtrlsProfilesPP::kProfiles, CBN_SELCHANGE);
    }
    // The rows as "key:type", a tick after the checked ones.
    std::vector<std::string> rows()
    {
        _ListView* list = m_page->ItemsList();
        LONG count = 0;
        list->get_RowCount(&count);
        std::vector<std::string> result;
        for (LONG i = 1; i <= count; ++i) {
            Bstr key;
            Bstr type;
            VARIANT_BOOL checked = VARIANT_FALSE;
            list->get_RowKey(i, key.put());
            list->get_RowSubItem(i, type.put());
            list->get_RowChecked(i, &checked);
            result.push_back(key.utf8() + ":" + type.utf8() + (checked ? " ticked" : ""));
        }
        return result;
    }
    // Rows count from 1, as in rows, so tick(2) checks the second Led.
    void tick(LONG row) { m_page->ItemsList()->put_RowChecked(row, VARIANT_TRUE); }
    // Each profile of the control as "name=member keys".
    std::vector<std::string> stored()
    {
        ComPtr<_Profiles> profiles;
        m_control->get_Profiles(profiles.put());
        LONG count = 0;
        profiles->get_Count(&count);
        std::vector<std::string> result;
        for (LONG i = 1; i <= count; ++i) {
            VARIANT position;
            VariantInit(&position);
            position.vt = VT_I4;
            position.lVal = i;
            ComPtr<IDispatch> item;
            profiles->get_Item(position, &item);
            // The cast needs the server's own object, not a proxy. The reference from comQuery
            // ends here; item keeps the object alive.
            auto* profile = static_cast<CProfile*>(comQuery<_CProfile>(item.get()).get());
            std::string text = utf16ToUtf8(profile->Name()) + "=";
            for (LONG m = 0; m < profile->Members().Count(); ++m)
                text += (m ? "," : "") + utf16ToUtf8(profile->Members().KeyAt(static_cast<size_t>(m)));
            result.push_back(text);
        }
        return result;
    }
    // The entry is chosen first because Apply acts on the selected one. The profile then exists in
    // the page's copies until the frame applies it.
    void newProfile(const char16_t* name, std::initializer_list<LONG> ticked)
    {
        choose(u" New Profile");
        typeName(name);
        for (LONG row : ticked)
            tick(row);
        command(XCtrlsProfilesPP::kApply, BN_CLICKED);
    }

    CWnd m_form;
    ComPtr<_XCtrlsProfiles> m_control;
    CPropertyFrame m_frame;
    XCtrlsProfilesPP* m_page = nullptr;
    MessageBoxHook m_previousHook = nullptr;
};

TEST_F(ProfilePage, AControlWithoutProfilesOpensOnANewProfileWithEveryOtherControlListed)
{
    openPage();
    EXPECT_EQ(selectedEntry(), u" New Profile");
    EXPECT_EQ(nameField(), u"");
    EXPECT_FALSE(::IsWindowEnabled(field(XCtrlsProfilesPP::kDelete)));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Led (0):ReraBattery", "Led (2):ReraBattery", "Gauge:ReraBattery"}))
        << "the profile control itself stays out";
}

TEST_F(ProfilePage, ANewProfileKeepsItsTypedNameAndReachesTheControlOnlyWhenApplied)
{
    openPage();
    // Blanks alone don't make a name, but the leading space of the next one is kept, even in the
    // stored name.
    typeName(u"   ");
    EXPECT_FALSE(::IsWindowEnabled(field(XCtrlsProfilesPP::kApply)));
    typeName(u" Fast");
    EXPECT_TRUE(::IsWindowEnabled(field(XCtrlsProfilesPP::kApply)));
    tick(2);
    tick(3);
    command(XCtrlsProfilesPP::kApply, BN_CLICKED);
    EXPECT_EQ(selectedEntry(), u" Fast");
    EXPECT_TRUE(::IsWindowEnabled(field(XCtrlsProfilesPP::kDelete)));
    EXPECT_TRUE(stored().empty()) << "nothing before the frame applies";
    ASSERT_TRUE(m_frame.IsApplyEnabled());
    ASSERT_EQ(m_frame.ApplyNow(), S_OK);
    // Row 2 shows as Led (2) but is stored under the key Led|2; Gauge has no index and keeps its
    // bare name.
    EXPECT_EQ(stored(), (std::vector<std::string>{" Fast=Led|2,Gauge"}));

    // A new page must read the profile back from the control, not from the first page's copies.
    m_frame.DestroyWindow();
    openPage();
    EXPECT_EQ(selectedEntry(), u" New Profile") << "the second entry: \" Fast\" sorts before it";
    choose(u" Fast");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Led (0):ReraBattery", "Led (2):ReraBattery ticked", "Gauge:ReraBattery ticked"}));
}

TEST_F(ProfilePage, RenamingOntoATakenNameShowsTheMessageAndChangesNothing)
{
    openPage();
    newProfile(u"Alpha", {1});
    newProfile(u"Beta", {2});
    choose(u"Alpha");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Led (0):ReraBattery ticked", "Led (2):ReraBattery", "Gauge:ReraBattery"}));
    // The second name differs from the selected profile's own only in case. It is refused too: the
    // check makes no exception for the profile being renamed.
    for (const char16_t* name : {u"Beta", u"ALPHA"}) {
        typeName(name);
        command(XCtrlsProfilesPP::kApply, BN_CLICKED);
        ASSERT_FALSE(shownMessages().empty()) << utf16ToUtf8(name);
        EXPECT_EQ(shownMessages().back().text,
            u"Can't rename a profile!\r\nA profile with '" + std::u16string(name) + u"' name already exists.");
        EXPECT_EQ(shownMessages().back().caption, u"Add New Profile Error");
    }
    newProfile(u"beta", {});
    // A refused creation lacks the rename line; it is the third message after two refused renames.
    EXPECT_EQ(shownMessages().back().text, u"A profile with 'beta' name already exists.");
    EXPECT_EQ(shownMessages().size(), 3u);
    ASSERT_EQ(m_frame.ApplyNow(), S_OK);
    EXPECT_EQ(stored(), (std::vector<std::string>{"Alpha=Led|0", "Beta=Led|2"}));
}

TEST_F(ProfilePage, RenamingAndDeletingWorkOnTheCopyUntilApplied)
{
    openPage();
    newProfile(u"Alpha", {1});
    newProfile(u"Beta", {3});
    ASSERT_EQ(m_frame.ApplyNow(), S_OK);
    choose(u"Alpha");
    typeName(u"Gamma");
    command(XCtrlsProfilesPP::kApply, BN_CLICKED);
    EXPECT_EQ(selectedEntry(), u"Gamma");
    choose(u"Beta");
    command(XCtrlsProfilesPP::kDelete, BN_CLICKED);
    EXPECT_EQ(selectedEntry(), u"<none>");
    EXPECT_EQ(stored(), (std::vector<std::string>{"Alpha=Led|0", "Beta=Gauge"}));
    ASSERT_EQ(m_frame.ApplyNow(), S_OK);
    EXPECT_EQ(stored(), (std::vector<std::string>{"Gamma=Led|0"}));
}

TEST_F(ProfilePage, EachHeaderClickTurnsTheSortOrderRound)
{
    openPage();
    auto* list = m_page->ItemsList();
    // The press and release go to the control's inner window, which holds the header: x = 20 falls
    // in the first column and y = 6 in the header row.
    auto clickHeader = [&](int x) {
        HWND control = ::GetDlgItem(::GetParent(field(XCtrlsProfilesPP::kApply)), static_cast<int>(XCtrlsProfilesPP::kItems));
        HWND inner = ::GetWindow(control, GW_CHILD);
        ::SendMessageW(inner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 6));
        ::SendMessageW(inner, WM_LBUTTONUP, 0, MAKELPARAM(x, 6));
    };
    clickHeader(20);
    SHORT order = -1;
    list->get_SortOrder(&order);
    EXPECT_EQ(order, 1);
    // Order 1 is descending: Led (2), Led (0), Gauge. The next click gives the ascending order.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Led (2):ReraBattery", "Led (0):ReraBattery", "Gauge:ReraBattery"}));
    clickHeader(20);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Gauge:ReraBattery", "Led (0):ReraBattery", "Led (2):ReraBattery"}));
}

} // namespace
