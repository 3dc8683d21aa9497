/*
 * Hosts the sample gauge in a plain window and in a dialog, and drives it as a container would.
 * The suite registers the class first, so that CreateControl can find it by ProgID or class id.
 * Tests then reach the control through its window: by dispatch, by events, by persistence, and by
 * captured pixels that show what was drawn. Destroying the parent window ends the hosted controls.
 */
#include "CSampleGauge.h"
#include "MemoryPropertyBag.h"
#include "SampleIds.h"

#include "platform/activex/CControlHost.h"
#include "platform/com/ClassFactory.h"
#include "platform/controls/DialogApi.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/framework/CDialog.h"
#include "platform/gdi/GdiApi.h"
#include "platform/server/ComApi.h"
#include "platform/server/Registration.h"
#include "platform/win/Capture.h"
#include "platform/win/ModalLoops.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

const server::ClassEntry kClasses[] = {{CLSID_SampleGauge, "Duve.SampleGauge.1", "Duve.SampleGauge",
    "Sample gauge", "Apartment", true, &ClassFactory<CSampleGauge>::getClassObject}};

// COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are moved one
// by one. qRgb also sets full opacity, as a captured pixel has.
QRgb rgbOf(COLORREF colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// The image is read from the file before the function returns, and the temporary directory is then
// removed with it. A failed capture gives a null image, which callers test with isNull.
QImage capture(HWND hwnd)
{
    QTemporaryDir dir;
    auto path = dir.filePath("shot.png").toStdString();
    if (!captureWindowToPng(hwnd, path))
        return {};
    return QImage(QString::fromStdString(path));
}

// Sets the property as a script would, by name through IDispatch, and passes on the first failure.
// For a property put the new value must be a named argument with the id DISPID_PROPERTYPUT.
HRESULT putLevel(IDispatch* control, LONG level)
{
    // GetIDsOfNames takes pointers to writable characters, so the name is a local array and not a
    // literal.
    OLECHAR name[] = u"Level";
    LPOLESTR names[] = {name};
    DISPID dispid = DISPID_UNKNOWN;
    HRESULT hr = control->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid);
    if (FAILED(hr))
        return hr;
    VARIANT argument{};
    argument.vt = VT_I4;
    argument.lVal = level;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&argument, &named, 1, 1};
    return control->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
}

LONG levelOf(IUnknown* control)
{
    // A level is never negative, so -1 shows that get_Level wrote nothing.
    LONG level = -1;
    comQuery<ISampleGauge>(control)->get_Level(&level);
    return level;
}

class ControlHost : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(server::registerServer(kClasses, server::modulePathOf(&kClasses)), S_OK);
        ComPtr<IClassFactory> factory;
        ASSERT_EQ(ClassFactory<CSampleGauge>::getClassObject(IID_IClassFactory, factory.putVoid()), S_OK);
        ASSERT_EQ(CoRegisterClassObject(CLSID_SampleGauge, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &s_cookie),
            S_OK);
    }
    // The registration stays: test programs run side by side against one registry.
    static void TearDownTestSuite() { CoRevokeClassObject(s_cookie); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    static inline DWORD s_cookie = 0;
    CWnd m_parent;
};

TEST_F(ControlHost, AControlByProgIdTakesPropertiesThroughDispatchAndRaisesEvents)
{
    HRESULT hr = E_FAIL;
    HWND window = CControlHost::CreateControl("Duve.SampleGauge", &m_parent, CRect(10, 10, 210, 40), 77, nullptr,
        nullptr, &hr);
    ASSERT_EQ(hr, S_OK);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(::GetDlgItem(m_parent.m_hWnd, 77), window);
    IUnknown* control = CControlHost::GetControlUnknown(window);
    ASSERT_NE(control, nullptr);
    // The member starts at 0, so 25 shows that creating the control ran DoPropExchange with its
    // defaults.
    EXPECT_EQ(levelOf(control), 25) << "a new control takes its defaults";

    std::vector<LONG> events;
    auto sink = DispatchSink<_ISampleGaugeEvents>::create();
    // The lambda holds a reference to the local vector, so the sink must be disconnected before
    // the test ends; Unadvise at the end does that.
    sink->on(1, [&](const EventArgs& args) { events.push_back(args.toLong(0)); });
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(comQuery<IConnectionPointContainer>(control)->FindConnectionPoint(IID__ISampleGaugeEvents, &point), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<_ISampleGaugeEvents*>(sink.get()), &cookie), S_OK);

    auto dispatch = comQuery<IDispatch>(control);
    EXPECT_EQ(putLevel(dispatch, 60), S_OK);
    EXPECT_TRUE(FAILED(putLevel(dispatch, 150))) << "out of range";
    EXPECT_EQ(levelOf(control), 60);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 5));
    EXPECT_EQ(levelOf(control), 25) << "a click a quarter along";
    // The refused 150 raised no event. The click at x 50 of 200 pixels set 25 through put_Level,
    // so it raised one just like the put of 60.
    EXPECT_EQ(events, (std::vector<LONG>{60, 25}));

    EXPECT_EQ(putLevel(dispatch, 50), S_OK);
    QImage shot = capture(m_parent.m_hWnd);
    ASSERT_FALSE(shot.isNull());
    // At level 50 the bar covers 100 of 200 pixels, from x 10 to x 110 in the container. The pixel
    // at 100 is therefore inside the bar, and the one at 160 lies on the background.
    EXPECT_EQ(shot.pixel(10 + 90, 25), rgbOf(kGaugeBar)) << "the bar, half the control's width";
    EXPECT_EQ(shot.pixel(10 + 150, 25), rgbOf(GetSysColor(COLOR_BTNFACE))) << "the container's ambient colour";

    CControlHost::GetSite(window)->SetAmbientBackColor(RGB(255, 255, 0));
    EXPECT_EQ(capture(m_parent.m_hWnd).pixel(10 + 150, 25), qRgb(255, 255, 0)) << "an ambient change repaints";
    point->Unadvise(cookie);
}

TEST_F(ControlHost, PropertiesGoToAPropertyBagAndComeBackInANewControl)
{
    HWND first = CControlHost::CreateControl("Duve.SampleGauge", &m_parent, CRect(0, 0, 100, 20), 1);
    ASSERT_NE(first, nullptr);
    IUnknown* control = CControlHost::GetControlUnknown(first);
    comQuery<ISampleGauge>(control)->put_Level(70);
    Bstr caption = Bstr::fromUtf8("Attenuation");
    comQuery<ISampleGauge>(control)->put_Caption(caption.get());
    auto persist = comQuery<IPersistPropertyBag>(control);
    // IsDirty answers with S_OK for changed and S_FALSE for unchanged. Both are success codes, so
    // the exact value has to be compared.
    EXPECT_EQ(comQuery<IPersistStreamInit>(control)->IsDirty(), S_OK);

    auto bag = ComObject<MemoryPropertyBag>::make();
    // The first TRUE clears the modified state, which the next check relies on. The second asks
    // for every property to be saved, even one that equals its default.
    ASSERT_EQ(persist->Save(bag.get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(comQuery<IPersistStreamInit>(control)->IsDirty(), S_FALSE);
    ASSERT_EQ(bag->m_values.count(u"Level"), 1u);
    EXPECT_EQ(bag->m_values[u"Level"].vt, VT_I4);
    EXPECT_EQ(bag->m_values[u"Level"].lVal, 70);
    EXPECT_EQ(std::u16string(bag->m_values[u"Caption"].bstrVal), u"Attenuation");

    // The string is freed while the entry can still be reached, then the entry is removed so that
    // loading finds no Caption.
    VariantClear(&bag->m_values[u"Caption"]);
    bag->m_values.erase(u"Caption");
    // The same class is now named by its id in braces, and the bag supplies the properties the new
    // control starts with.
    HWND second = CControlHost::CreateControl("{6B0E4C21-7D3A-4E58-9A1F-3C2D5E6F7B03}", &m_parent,
        CRect(0, 30, 100, 50), 2, bag.get());
    ASSERT_NE(second, nullptr) << "by class id as well";
    IUnknown* copy = CControlHost::GetControlUnknown(second);
    EXPECT_EQ(levelOf(copy), 70);
    Bstr loaded;
    comQuery<ISampleGauge>(copy)->get_Caption(loaded.put());
    EXPECT_EQ(loaded.utf8(), "Gauge") << "a property missing from the bag takes its default";
}

TEST_F(ControlHost, AShortStreamFailsTheLoadAndKeepsTheProperties)
{
    HWND window = CControlHost::CreateControl("Duve.SampleGauge", &m_parent, CRect(0, 0, 100, 20), 1);
    ASSERT_NE(window, nullptr);
    IUnknown* control = CControlHost::GetControlUnknown(window);
    auto persist = comQuery<IPersistStreamInit>(control);
    comQuery<ISampleGauge>(control)->put_Level(90);
    ComPtr<IStream> stream = createMemoryStream();
    ASSERT_EQ(persist->Save(stream, TRUE), S_OK);
    auto bytes = MemoryStream::bytesOf(stream);
    ASSERT_TRUE(bytes);
    // Level takes 4 bytes, the length another 4, and the five UTF-16 units of "Gauge" take 10,
    // which makes 18.
    EXPECT_EQ(bytes->size(), 4u + 4u + 2u * 5u) << "Level, then Caption's length and units";

    // Moving the level away from 90 makes the load visible; otherwise a load that did nothing
    // would pass too.
    comQuery<ISampleGauge>(control)->put_Level(10);
    ComPtr<IStream> whole = createMemoryStream(*bytes);
    ASSERT_EQ(persist->Load(whole), S_OK);
    EXPECT_EQ(levelOf(control), 90);

    comQuery<ISampleGauge>(control)->put_Level(10);
    // Six bytes hold the whole Level but only half of Caption's length. The 90 can be read before
    // the failure, so the control must put its old 10 back or hold the new value until the load
    // has succeeded.
    ComPtr<IStream> truncated = createMemoryStream(std::span<const BYTE>(bytes->data(), 6));
    EXPECT_TRUE(FAILED(persist->Load(truncated)));
    EXPECT_EQ(levelOf(control), 10) << "nothing of a failed load remains";
}

TEST_F(ControlHost, AnUnknownProgIdCreatesNothing)
{
    // The result starts as S_OK, so the failure checked below must have been written by
    // CreateControl.
    HRESULT hr = S_OK;
    EXPECT_EQ(CControlHost::CreateControl("Duve.NoSuchControl", &m_parent, CRect(0, 0, 10, 10), 3, nullptr, nullptr, &hr),
        nullptr);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(::GetDlgItem(m_parent.m_hWnd, 3), nullptr);
}

TEST_F(ControlHost, DestroyingTheContainerReleasesTheControl)
{
    HWND window = CControlHost::CreateControl("Duve.SampleGauge", &m_parent, CRect(0, 0, 100, 20), 1);
    ASSERT_NE(window, nullptr);
    // The control goes with its parent. Its old handle must then lead to neither a control nor a
    // site, and asking for them has to give null.
    m_parent.DestroyWindow();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(CControlHost::GetControlUnknown(window), nullptr);
    EXPECT_EQ(CControlHost::GetSite(window), nullptr);
}

constexpr UINT WM_RUN_SCRIPT = WM_APP + 3;

class CGaugeDialog : public CDialog {
public:
    CGaugeDialog() : CDialog(IDD_GAUGE) { }
    // Its script ends it.
    win::ExpectedModalLoops m_answered;
    QImage m_shot;
    POINT m_clientOrigin{}; // where the client area starts in the shot, inside the caption and border
    LONG m_levelSeen = -1;

    // The script is posted and not called, so it runs from the dialog's message loop after
    // initialization is complete. The base class goes first, because it sets up the dialog that
    // the script looks into.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        PostMessage(WM_RUN_SCRIPT);
        return TRUE;
    }

protected:
    LRESULT OnRunScript(WPARAM, LPARAM)
    {
        // If the template produced no gauge, m_levelSeen stays at -1 and the test fails on that
        // value, while the dialog still closes.
        CWnd* gauge = GetDlgItem(IDC_GAUGE);
        IUnknown* control = gauge ? CControlHost::GetControlUnknown(gauge->m_hWnd) : nullptr;
        if (control && SUCCEEDED(putLevel(comQuery<IDispatch>(control), 100)))
            m_levelSeen = levelOf(control);
        // The shot is taken before EndDialog, while the window is still on the screen.
        m_shot = capture(m_hWnd);
        RECT window;
        ::GetWindowRect(m_hWnd, &window);
        ::ClientToScreen(m_hWnd, &m_clientOrigin);
        // ClientToScreen turned the client origin 0,0 into a screen position. Subtracting the
        // window's corner leaves the offset inside the shot, that is, the widths of the caption
        // and border.
        m_clientOrigin.x -= window.left;
        m_clientOrigin.y -= window.top;
        EndDialog(IDOK);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGaugeDialog, CDialog)
    ON_MESSAGE(WM_RUN_SCRIPT, OnRunScript)
END_MESSAGE_MAP()

TEST_F(ControlHost, ADialogTemplateHostsTheControlByProgId)
{
    // Must come before DoModal, since the dialog creates its controls from the template while it
    // opens.
    AfxEnableControlContainer();
    CGaugeDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_levelSeen, 100);
    ASSERT_FALSE(dialog.m_shot.isNull());
    // Searches a row and does not test one fixed pixel, because the gauge's place in the dialog
    // follows the template's units and not screen pixels.
    EXPECT_TRUE([&] {
        for (int x = dialog.m_clientOrigin.x; x < dialog.m_shot.width(); ++x) {
            if (dialog.m_shot.pixel(x, dialog.m_clientOrigin.y + 20) == rgbOf(kGaugeBar))
                return true;
        }
        return false;
    }()) << "the full bar across the row 20 pixels into the dialog's client area";
}

} // namespace
