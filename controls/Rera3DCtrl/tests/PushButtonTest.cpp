/*
 * Drives a hosted push button with window messages, queued taps and translated keys, then checks
 * its pixels and the order of its events. place creates the button in the container and fills
 * m_site and m_window; advise connects a sink that writes each event into m_events as text. A test
 * has to call advise before the input whose events it compares. Screenshots are compared with
 * earlier ones of the same button, which avoids fixing the exact look of the face.
 */
#include "controls/Rera3DCtrl/CPushButton.h"
#include "controls/Rera3DCtrl/Rera3DCtrl.h"

#include "controls/Rera3DCtrl/Rera3DCtrlDispids.h"
#include "controls/testing/ControlTesting.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/CStdPicture.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/VirtualKeys.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rera3d;

namespace {

using duve::testing::captureWindow;
using duve::testing::countColour;
using duve::testing::MemoryBag;

// A picture that cannot be drawn (a kind the button paints through the surface, whose drawing fails).
class BrokenPicture : public ObjectRoot, public DispatchImpl<IPictureDisp>, public IPicture {
public:
    using Interfaces = InterfaceList<IPictureDisp, Entry<IDispatch, IPictureDisp>, IPicture>;
    HRESULT get_Type(SHORT* pVal) override
    {
        *pVal = 4;
        return S_OK;
    }
    // Picture sizes are in hundredths of a millimetre: 423 is 4.23 mm, about 16 pixels at 96 dpi,
    // so the layout has a normal size to work with.
    HRESULT get_Width(LONG* pVal) override
    {
        *pVal = 423;
        return S_OK;
    }
    HRESULT get_Height(LONG* pVal) override
    {
        *pVal = 423;
        return S_OK;
    }
    // A null handle is returned with success, as the palette is, so that the failure under test
    // can come only from Render.
    HRESULT get_Handle(HANDLE* handle) override
    {
        *handle = nullptr;
        return S_OK;
    }
    HRESULT get_hPal(HPALETTE* palette) override
    {
        *palette = nullptr;
        return S_OK;
    }
    // This is the one method that fails, and its E_FAIL is the code the test expects back from the
    // property setter.
    HRESULT Render(HDC, LONG, LONG, LONG, LONG) override { return E_FAIL; }
};

// Gives each test a visible parent of 300 by 120 pixels, large enough to leave room beside the
// button for a second one or for a tap that misses.
class PushButton : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"Rera3DCtrl"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 300, 120, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // The button's top left corner is at (10, 10) of the parent. The name becomes the ambient
    // display name and so the first caption.
    ComPtr<_PushButton> place(const char16_t* name = u"Command1", int width = 72, int height = 23)
    {
        auto site = ComObject<CControlSite>::make();
        site->SetAmbientDisplayName(CString(std::u16string_view(name)));
        EXPECT_EQ(site->CreateControl(CLSID_PushButton, m_parent.m_hWnd, CRect(10, 10, 10 + width, 10 + height), 5,
                      true),
            S_OK);
        // m_site is a plain pointer and takes no reference; a further call to place replaces it
        // together with m_window.
        m_site = site.get();
        m_window = site->GetControlHwnd();
        return comQuery<_PushButton>(site->GetControlUnknown());
    }
    // The events go into one list, so a test can compare their order across kinds. Key and mouse
    // entries carry their first argument: the key code or the button, 1 for left and 2 for right.
    void advise(_PushButton* button)
    {
        m_sink = DispatchSink<__PushButton>::create();
        m_sink->on(rera3d::dispid::__PushButton::Click, [&](const EventArgs&) { m_events.push_back("Click"); });
        m_sink->on(rera3d::dispid::__PushButton::DblClick, [&](const EventArgs&) { m_events.push_back("DblClick"); });
        m_sink->on(rera3d::dispid::__PushButton::KeyDown,
            [&](const EventArgs& a) { m_events.push_back("KeyDown " + std::to_string(a.toLong(0))); });
        m_sink->on(rera3d::dispid::__PushButton::KeyUp,
            [&](const EventArgs& a) { m_events.push_back("KeyUp " + std::to_string(a.toLong(0))); });
        m_sink->on(rera3d::dispid::__PushButton::MouseDown,
            [&](const EventArgs& a) { m_events.push_back("MouseDown " + std::to_string(a.toLong(0))); });
        m_sink->on(rera3d::dispid::__PushButton::MouseUp,
            [&](const EventArgs& a) { m_events.push_back("MouseUp " + std::to_string(a.toLong(0))); });
        ComPtr<IConnectionPoint> point;
        ASSERT_EQ(comQuery<IConnectionPointContainer>(button)->FindConnectionPoint(IID___PushButton, &point), S_OK);
        ASSERT_EQ(point->Advise(static_cast<__PushButton*>(m_sink.get()), &m_cookie), S_OK);
    }
    // SendMessageW returns only after the window has handled the message, so a screenshot on the
    // next line shows its effect. The coordinates are relative to the button's window.
    void send(UINT message, WPARAM wParam, int x, int y) { ::SendMessageW(m_window, message, wParam, MAKELPARAM(x, y)); }

    CWnd m_parent;
    CControlSite* m_site = nullptr;
    HWND m_window = nullptr;
    ComPtr<DispatchSink<__PushButton>> m_sink;
    DWORD m_cookie = 0;
    std::vector<std::string> m_events;
};

TEST_F(PushButton, ANewButtonIsCaptionedWithItsNameAndCreatedByProgIdToo)
{
    auto button = place(u"cmdStart");
    ASSERT_TRUE(button);
    Bstr caption;
    button->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "cmdStart");
    HRESULT hr = E_FAIL;
    // The second button starts at x 100, clear of the first, which ends at 82.
    HWND byProgId = CControlHost::CreateControl("Rera3DCtrlprj.PushButton", &m_parent, CRect(100, 10, 172, 33), 6,
        nullptr, nullptr, &hr);
    EXPECT_EQ(hr, S_OK);
    EXPECT_NE(byProgId, nullptr);
}

TEST_F(PushButton, DraggingOutAndBackTogglesTheFaceAndOnlyAReleaseInsideClicks)
{
    auto button = place();
    advise(button.get());
    // The raised and the pressed image are the two references for the rest of the test.
    QImage raised = captureWindow(m_window);
    send(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    QImage pressed = captureWindow(m_window);
    EXPECT_NE(pressed, raised);
    // A move that stays inside must leave the pressed face as it is.
    send(WM_MOUSEMOVE, MK_LBUTTON, 12, 10);
    EXPECT_EQ(captureWindow(m_window), pressed);
    // The button is 72 wide, so x 100 is outside although the mouse button is still held.
    send(WM_MOUSEMOVE, MK_LBUTTON, 100, 10);
    EXPECT_EQ(captureWindow(m_window), raised) << "dragged outside: raised";
    send(WM_MOUSEMOVE, MK_LBUTTON, 10, 10);
    EXPECT_EQ(captureWindow(m_window), pressed) << "back inside: pressed";
    // This release at x 200 ends the first press without a Click.
    send(WM_LBUTTONUP, 0, 200, 10);
    EXPECT_EQ(captureWindow(m_window), raised);
    send(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    // The last pixel is (71, 22), so (72, 23) lies just on the edge and still counts as inside. It
    // produces the only Click in the list.
    send(WM_LBUTTONUP, 0, 72, 23);
    send(WM_RBUTTONDOWN, MK_RBUTTON, 10, 10);
    EXPECT_EQ(captureWindow(m_window), raised) << "the right button presses nothing";
    send(WM_RBUTTONUP, 0, 10, 10);
    EXPECT_EQ(m_events, (std::vector<std::string>{"MouseDown 1", "MouseUp 1", "MouseDown 1", "MouseUp 1", "Click",
                            "MouseDown 2", "MouseUp 2"}))
        << "a release outside is no click, one on the edge is";
}

// A touch tap on a busy program: the release is queued before the press is handled.
TEST_F(PushButton, AQuickTapClicksOnceAndLeavesNoCaptureSoTheNextTapGoesElsewhere)
{
    auto button = place();
    advise(button.get());
    duve::testing::tap(m_window);
    duve::testing::pumpQueued();
    // A capture left behind would send the next tap to the button wherever it landed.
    EXPECT_EQ(::GetCapture(), nullptr) << "the release let the button go";
    // The button covers 10 to 82 across and 10 to 33 down in the parent, so (200, 80) misses it.
    duve::testing::tap(m_parent.m_hWnd, POINT{200, 80});
    duve::testing::pumpQueued();
    EXPECT_EQ(m_events, (std::vector<std::string>{"MouseDown 1", "MouseUp 1", "Click"}))
        << "the tap beside the button is not the button's";
}

TEST_F(PushButton, ADoubleClickClicksTwiceAndKeysClickAsButtonsDo)
{
    auto button = place();
    advise(button.get());
    send(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    send(WM_LBUTTONUP, 0, 10, 10);
    // The second press of a double click arrives as its own message. It adds no MouseDown and no
    // DblClick to the list, but its release gives MouseUp and Click again.
    send(WM_LBUTTONDBLCLK, MK_LBUTTON, 10, 10);
    send(WM_LBUTTONUP, 0, 10, 10);
    ::SendMessageW(m_window, WM_KEYDOWN, VK_RETURN, 0);
    ::SendMessageW(m_window, WM_KEYDOWN, VK_RETURN, 0x40000000);
    ::SendMessageW(m_window, WM_KEYDOWN, VK_SPACE, 0);
    ::SendMessageW(m_window, WM_KEYUP, VK_SPACE, 0);
    // Enter clicks on the way down, before its KeyDown, and the repeat marked by bit 30 clicks
    // again. Space only reports KeyDown when pressed and clicks on release, before its KeyUp.
    EXPECT_EQ(m_events, (std::vector<std::string>{"MouseDown 1", "MouseUp 1", "Click", "MouseUp 1", "Click", "Click",
                            "KeyDown 13", "Click", "KeyDown 13", "KeyDown 32", "Click", "KeyUp 32"}));
}

TEST_F(PushButton, AccessKeysAndTheDefaultAndCancelButtonsClick)
{
    auto button = place();
    advise(button.get());
    Bstr caption = Bstr::fromUtf8("Sa&ve");
    // The ampersand makes v the access key from here on.
    button->put_Caption(caption.get());
    MSG msg{};
    msg.message = WM_SYSCHAR;
    msg.wParam = 'V';
    // The caption holds a small v, so a capital V finds no match and the key is left to the
    // container.
    EXPECT_FALSE(CControlHost::PreTranslateKey(m_parent.m_hWnd, msg)) << "the key compares exactly";
    msg.wParam = 'v';
    EXPECT_TRUE(CControlHost::PreTranslateKey(m_parent.m_hWnd, msg));
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_FALSE(CControlHost::PreTranslateKey(m_parent.m_hWnd, msg)) << "not yet the default button";
    // The default role is kept by the site, not the button, so the test sets it there and repeats
    // the same Enter message.
    m_site->SetDefault(true);
    EXPECT_TRUE(CControlHost::PreTranslateKey(m_parent.m_hWnd, msg));
    msg.wParam = VK_ESCAPE;
    // Being the default button does not make it answer Escape; that needs the cancel role set
    // next.
    EXPECT_FALSE(CControlHost::PreTranslateKey(m_parent.m_hWnd, msg));
    m_site->SetCancel(true);
    EXPECT_TRUE(CControlHost::PreTranslateKey(m_parent.m_hWnd, msg));
    // One Click each came from v, Enter and Escape; the refused keys added none.
    EXPECT_EQ(m_events, (std::vector<std::string>{"Click", "Click", "Click"}));
    button->put_Enabled(VARIANT_FALSE);
    // The message is still the Escape that clicked just before, so only the disabling can explain
    // the refusal.
    EXPECT_FALSE(CControlHost::PreTranslateKey(m_parent.m_hWnd, msg)) << "a disabled button takes no keys";
}

TEST_F(PushButton, TheRaisedCaptionIsBlackAndThePressedOneInForeColor)
{
    auto button = place(u"Go", 80, 30);
    // Red appears nowhere else on the face, so counting it tells whether the caption uses
    // ForeColor.
    button->put_ForeColor(RGB(255, 0, 0));
    QImage raised = captureWindow(m_window);
    EXPECT_EQ(countColour(raised, qRgb(255, 0, 0)), 0);
    // The one pixel outline of an 80 by 30 face has 2 * (80 + 30) - 4 = 216 pixels. More than 220
    // black ones therefore cannot come from the outline alone.
    EXPECT_GT(countColour(raised, qRgb(0, 0, 0)), 2 * (80 + 30)) << "the outline and the caption";
    send(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    EXPECT_GT(countColour(captureWindow(m_window), qRgb(255, 0, 0)), 0);
    send(WM_LBUTTONUP, 0, 10, 10);
    QImage outline = captureWindow(m_window);
    EXPECT_EQ(outline.pixel(0, 0), qRgb(0, 0, 0));
    // (79, 29) is the opposite corner, so the outline reaches both ends of the diagonal.
    EXPECT_EQ(outline.pixel(79, 29), qRgb(0, 0, 0));
}

TEST_F(PushButton, DisablingAPressedFocusedButtonDrawsItRaisedWithoutFocus)
{
    // The empty name leaves the face without a caption, so the images differ only by the bevel and
    // the focus rectangle.
    auto button = place(u"", 80, 30);
    QImage plain = captureWindow(m_window);
    ::SetFocus(m_window);
    send(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    EXPECT_NE(captureWindow(m_window), plain);
    // Disabling comes while the mouse button is still down and no release is ever sent, so the
    // setter itself must drop the pressed state.
    button->put_Enabled(VARIANT_FALSE);
    EXPECT_EQ(captureWindow(m_window), plain) << "raised, no focus rectangle";
    EXPECT_FALSE(::IsWindowEnabled(m_window));
}

TEST_F(PushButton, AFailedDrawDoesNotStopTheNextOne)
{
    // With no caption and no picture, this image is the blank face that the final comparison
    // starts from.
    auto button = place(u"", 80, 30);
    QImage empty = captureWindow(m_window);
    auto broken = ComObject<BrokenPicture>::make();
    EXPECT_EQ(button->putref_Picture(broken.get()), E_FAIL) << "the drawing's failure reaches the caller";
    // Taking the broken picture away draws again at once, and S_OK shows that this draw succeeded.
    EXPECT_EQ(button->putref_Picture(nullptr), S_OK);
    Bstr caption = Bstr::fromUtf8("After");
    EXPECT_EQ(button->put_Caption(caption.get()), S_OK);
    // A draw skipped without an error would also return S_OK, so the pixels are compared as well.
    EXPECT_NE(captureWindow(m_window), empty) << "the caption is drawn: the busy flag was cleared";
}

TEST_F(PushButton, APictureSitsAboveTheCaptionAndTheBagKeepsEverything)
{
    auto button = place(u"Pic", 80, 60);
    QImage image(16, 16, QImage::Format_RGB32);
    // A solid colour lets one sampled pixel prove where the picture is.
    image.fill(qRgb(0, 0, 255));
    button->putref_Picture(PictureFromImage(image).get());
    QImage shot = captureWindow(m_window);
    // The picture starts at 80 / 2 - 8 - 1 = 31, and 8 more reaches its middle at column 39. Down
    // the face, 39 / 2 is 19 in whole numbers, so the sample is (39, 19).
    EXPECT_EQ(shot.pixel(80 / 2 - 8 - 1 + 8, 39 / 2 - 8 + 8), qRgb(0, 0, 255)) << "the picture's centre";
    Bstr caption = Bstr::fromUtf8("&Run\r\nnow");
    // This caption holds both an access key and a line break, two things that storing could lose.
    button->put_Caption(caption.get());
    auto bag = ComObject<MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(button.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    // BackColor was never changed, so it equals its default and is left out of the bag.
    EXPECT_EQ(bag->m_values.count(u"BackColor"), 0u);
    // The copy is also 80 by 60, which the comparison of the two images below depends on.
    HWND copyWindow = CControlHost::CreateControl("Rera3DCtrlprj.PushButton", &m_parent, CRect(100, 10, 180, 70), 7,
        bag.get());
    ASSERT_NE(copyWindow, nullptr);
    auto copy = comQuery<_PushButton>(CControlHost::GetControlUnknown(copyWindow));
    Bstr loaded;
    copy->get_Caption(loaded.put());
    // The ampersand and the CR LF come back unchanged, as stored text and not as the displayed
    // form.
    EXPECT_EQ(loaded.utf8(), "&Run\r\nnow");
    ComPtr<IPictureDisp> picture;
    copy->get_Picture(picture.put());
    EXPECT_TRUE(picture);
    EXPECT_EQ(captureWindow(copyWindow), captureWindow(m_window)) << "the copy draws the same face";
    MSG msg{};
    msg.message = WM_SYSCHAR;
    msg.wParam = 'R';
    std::vector<std::string> clicks;
    auto sink = DispatchSink<__PushButton>::create();
    // The copy gets a sink of its own, since the fixture's advise would record into m_events.
    sink->on(rera3d::dispid::__PushButton::Click, [&](const EventArgs&) { clicks.push_back("Click"); });
    ComPtr<IConnectionPoint> point;
    comQuery<IConnectionPointContainer>(copy.get())->FindConnectionPoint(IID___PushButton, &point);
    DWORD cookie = 0;
    point->Advise(static_cast<__PushButton*>(sink.get()), &cookie);
    ::ShowWindow(m_window, SW_HIDE);
    // Both buttons have R as their access key; the first was hidden so that the copy is the one to
    // answer.
    EXPECT_TRUE(CControlHost::PreTranslateKey(m_parent.m_hWnd, msg)) << "the access key read from the bag";
    EXPECT_EQ(clicks.size(), 1u);
    // The handler writes into the local clicks vector, so the connection is ended before that
    // vector goes out of scope.
    point->Unadvise(cookie);
}

} // namespace
