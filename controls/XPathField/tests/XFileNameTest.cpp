/*
 * Drives the built control through its registered server, as a container would: it is hosted in a
 * real window, typed into with simulated input and watched through its event interface. Each test
 * hosts a field, acts on it by keyboard or property, and reads the result back through the
 * properties. The message queue must be pumped between input steps, since focus changes and
 * characters take effect only when their messages are handled.
 */
#include "controls/XPathField/XPathField.h"
#include "controls/XPathField/XPathFieldDispids.h"

#include "controls/testing/ControlTesting.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace xpathfield;
using duve::testing::MemoryBag;

// Global because the hook is a lambda without captures and cannot reach the fixture.
int g_beeps = 0;

class FileNameField : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XPathField"}); }
    void SetUp() override
    {
        g_beeps = 0;
        m_previousBeep = SetMessageBeepHook([](UINT) { ++g_beeps; });
        // The parent is visible so that its children can take focus and input. The second edit box
        // gives the focus somewhere to go when the field is left.
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr, nullptr));
        ASSERT_TRUE(m_other.CreateEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, CRect(10, 60, 100, 80), &m_parent, 2));
    }
    void TearDown() override
    {
        // The sink's handler writes to this fixture, so the connection is cut before the windows
        // go. A test that never connected has no connection point here.
        if (m_point)
            m_point->Unadvise(m_cookie);
        m_parent.DestroyWindow();
        SetMessageBeepHook(m_previousBeep);
    }

    // Creates the control by its program name, loading it from the bag if one is given, and
    // subscribes to ChangeOnLostFocus alone; Change and the mouse events are not recorded. Returns
    // null when no control could be made.
    ComPtr<_XFileName> host(IPropertyBag* bag = nullptr)
    {
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl("XPathField.XFileName", &m_parent, CRect(10, 10, 311, 31), 1, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        auto field = m_window ? comQuery<_XFileName>(CControlHost::GetControlUnknown(m_window)) : nullptr;
        if (!field)
            return nullptr;
        auto sink = DispatchSink<__XFileName>::create();
        sink->on(dispid::__XFileName::ChangeOnLostFocus, [this](const EventArgs&) { m_events.push_back("ChangeOnLostFocus"); });
        m_sink = sink;
        EXPECT_EQ(comQuery<IConnectionPointContainer>(field.get())->FindConnectionPoint(IID___XFileName, &m_point), S_OK);
        EXPECT_EQ(m_point->Advise(static_cast<__XFileName*>(sink.get()), &m_cookie), S_OK);
        return field;
    }
    std::u16string fileName(_XFileName* field)
    {
        Bstr text;
        field->get_FileName(text.put());
        return std::u16string(text.view());
    }
    // Into the field as a user types, then away to the other box.
    void typeAndLeave(std::u16string_view text)
    {
        ::SetFocus(m_window);
        // Lets the field pass the focus on to its inner box before the first character is sent.
        duve::testing::pumpQueued();
        duve::testing::typeText(text);
        duve::testing::pumpQueued();
        // The tap moves the focus to the other box, and that loss of focus is what completes the
        // name.
        duve::testing::tap(m_other.m_hWnd);
        duve::testing::pumpQueued();
    }

    CWnd m_parent;
    CWnd m_other;
    HWND m_window = nullptr;
    ComPtr<DispatchSink<__XFileName>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    std::vector<std::string> m_events;
    MessageBeepHook m_previousBeep = nullptr;
};

TEST_F(FileNameField, TypedNamesGetTheDefaultExtensionWhenTheFieldIsLeft)
{
    auto field = host();
    ASSERT_TRUE(field);
    typeAndLeave(u"report");
    EXPECT_EQ(fileName(field.get()), u"report.QMX");
    EXPECT_EQ(m_events, std::vector<std::string>{"ChangeOnLostFocus"});
    m_events.clear();
    // Empties the field so that the second name does not depend on what the first left behind.
    field->put_FileName(Bstr(u"").get());
    typeAndLeave(u"report.qmx");
    EXPECT_EQ(fileName(field.get()), u"report.qmx");
    EXPECT_TRUE(m_events.empty()) << "a name with the extension stays";
}

TEST_F(FileNameField, AnExtensionOfAnyLengthIsRecognised)
{
    auto field = host();
    field->put_DefaultExtension(Bstr(u"SORX").get());
    typeAndLeave(u"trace.sorx");
    EXPECT_EQ(fileName(field.get()), u"trace.sorx");
    // Types nothing: the field is only entered and left, so the completion runs a second time on a
    // finished name.
    typeAndLeave(u"");
    EXPECT_EQ(fileName(field.get()), u"trace.sorx") << "leaving again adds nothing";
    EXPECT_TRUE(m_events.empty());
}

TEST_F(FileNameField, CharactersNoFileNameHoldsAreRefusedWithABeep)
{
    auto field = host();
    field->put_AllowFullPath(VARIANT_FALSE);
    ::SetFocus(m_window);
    duve::testing::pumpQueued();
    // The colon, the backslash, the bar and the question mark are refused, one beep each, which
    // makes 4 and leaves "abcde".
    duve::testing::typeText(u"a:b\\c|d?e");
    duve::testing::pumpQueued();
    EXPECT_EQ(fileName(field.get()), u"abcde");
    EXPECT_EQ(g_beeps, 4);
    // The filter reads the setting for each character, so the change counts from the next key on,
    // and the text already there stays.
    field->put_AllowFullPath(VARIANT_TRUE);
    duve::testing::typeText(u":\\");
    duve::testing::pumpQueued();
    EXPECT_EQ(fileName(field.get()), u"abcde:\\");
}

TEST_F(FileNameField, TheHostsCheckFollowsTheFullPathSetting)
{
    auto field = host();
    // Set by property, so the backslash gets in whatever the typing filter would say.
    field->put_FileName(Bstr(u"data\\run").get());
    VARIANT_BOOL valid = VARIANT_FALSE;
    field->ValidateFileName(&valid);
    EXPECT_EQ(valid, VARIANT_TRUE);
    field->put_AllowFullPath(VARIANT_FALSE);
    field->ValidateFileName(&valid);
    EXPECT_EQ(valid, VARIANT_FALSE);
    EXPECT_EQ(fileName(field.get()), u"data\\run") << "the check changes nothing";
}

TEST_F(FileNameField, DisablingShowsTheButtonFaceAndEnablingTheColourLastSet)
{
    auto field = host();
    field->put_BackColor(0x00FFEEDD);
    field->put_Enabled(VARIANT_FALSE);
    // The getter reports the colour shown at the moment, so a disabled field answers with the
    // button face.
    ULONG colour = 0;
    field->get_BackColor(&colour);
    EXPECT_EQ(colour, 0x8000000FU);
    field->put_Enabled(VARIANT_TRUE);
    field->get_BackColor(&colour);
    EXPECT_EQ(colour, 0x00FFEEDDU);
}

TEST_F(FileNameField, StoredValuesComeBackAndDefaultsAreNotWritten)
{
    auto field = host();
    field->put_FileName(Bstr(u"C:\\data\\run.QMX").get());
    field->put_AllowFullPath(VARIANT_FALSE);
    auto bag = ComObject<MemoryBag>::make();
    // The last argument asks for all properties, yet those equal to their defaults are still left
    // out of the bag.
    ASSERT_EQ(comQuery<IPersistPropertyBag>(field.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(bag->m_values.count(u"FileName"), 1U);
    EXPECT_EQ(bag->m_values.count(u"AllowFullPath"), 1U);
    EXPECT_EQ(bag->m_values.count(u"DefaultExtension"), 0U);
    EXPECT_EQ(bag->m_values.count(u"BorderStyle"), 0U);
    // The first control's window goes with its parent, and the second is a new object, so its
    // values can come only from the bag.
    m_parent.DestroyWindow();
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr, nullptr));
    auto loaded = host(bag.get());
    EXPECT_EQ(fileName(loaded.get()), u"C:\\data\\run.QMX");
    // Starts as true, the default, so a setting that was not loaded would show.
    VARIANT_BOOL allow = VARIANT_TRUE;
    loaded->get_AllowFullPath(&allow);
    EXPECT_EQ(allow, VARIANT_FALSE);
}

} // namespace
