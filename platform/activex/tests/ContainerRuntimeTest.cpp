// What a container adds to the controls it hosts: the extender, the tooltip, and property pages
// in a property frame.

#include "CSampleGauge.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/COlePropertyPage.h"
#include "platform/activex/CPropertyFrame.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/ControlToolTip.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/activex/SubclassManager.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/TaskMemory.h"
#include "platform/controls/ControlsApi.h"
#include "platform/server/ComApi.h"
#include "platform/server/Registration.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// CreateControl is given the version-independent ProgID, so this entry has to be in the registry
// before a test hosts a gauge.
const server::ClassEntry kGaugeClass[] = {{CLSID_SampleGauge, "Duve.SampleGauge.1", "Duve.SampleGauge",
    "Sample gauge", "Apartment", true, &ClassFactory<CSampleGauge>::getClassObject}};

// The page's class id has no registry entry here. It can be created only while SetUpTestSuite's
// class object registration is in force.
constexpr CLSID CLSID_LevelPage = makeGuid("{6B0E4C21-7D3A-4E58-9A1F-3C2D5E6F7B10}");
constexpr UINT kLevelField = 100;

// A page with one field for the gauge's level; a text that is not a number does not apply.
class CLevelPage : public COlePropertyPage {
public:
    CLevelPage() : COlePropertyPage(u"Level", SIZE{3000, 1500}) { }

    HWND field() const { return m_field; }

protected:
    void OnCreatePage() override
    {
        // For a child window the menu parameter carries the control id. The same id comes back in
        // the low word of WM_COMMAND's wParam, which is how OnPageMessage recognises the field.
        m_field = ::CreateWindowExW(0, WC_EDITW, u"", WS_CHILD | WS_VISIBLE, 10, 10, 80, 20, PageWindow().m_hWnd,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kLevelField)), nullptr, nullptr);
    }
    // Loads the field from the first selected control; with nothing selected it shows 0.
    // SetChanged(false) comes last because setting the text can itself raise EN_CHANGE, which
    // would mark a freshly loaded page as changed.
    void OnSelectionChanged() override
    {
        LONG level = 0;
        if (!SelectedControls().empty())
            comQuery<ISampleGauge>(SelectedControls().front().get())->get_Level(&level);
        ::SetWindowTextW(m_field, toText(level).c_str());
        SetChanged(false);
    }
    // The text is checked in full before the first put_Level, so a refused text leaves the
    // selected controls as they were. Only digits pass: "80" is applied as 80, while "-5", "1.5"
    // and an empty field give CTL_E_INVALIDPROPERTYVALUE.
    HRESULT OnApplyChanges() override
    {
        WCHAR text[32] = {};
        ::GetWindowTextW(m_field, text, 32);
        std::u16string value(text);
        if (value.empty() || value.find_first_not_of(u"0123456789") != std::u16string::npos)
            return CTL_E_INVALIDPROPERTYVALUE;
        // Narrowing each UTF-16 unit to char loses nothing here, since only the digits 0 to 9 got
        // past the check.
        LONG level = std::stol(std::string(value.begin(), value.end()));
        for (const auto& control : SelectedControls())
            comQuery<ISampleGauge>(control.get())->put_Level(level);
        return S_OK;
    }
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        // The high word must be EN_CHANGE as well, because an edit field reports focus and
        // scrolling through WM_COMMAND too, and those must not mark the page as changed.
        if (message != WM_COMMAND || LOWORD(wParam) != kLevelField || HIWORD(wParam) != EN_CHANGE)
            return false;
        SetChanged();
        result = 0;
        return true;
    }

private:
    static std::u16string toText(LONG value)
    {
        std::string digits = std::to_string(value);
        // Widening unit by unit is enough because to_string yields only ASCII digits and perhaps a
        // minus sign.
        return std::u16string(digits.begin(), digits.end());
    }

    HWND m_field = nullptr;
};

// The page made last, so that a test can reach its field behind the frame. It holds no reference,
// so it may be used only while the frame still keeps the page alive.
CLevelPage* s_lastPage = nullptr;

// Hands out a new page for each request and notes it in s_lastPage, which is how the tests get
// hold of an object that the frame creates by class id.
class LevelPageFactory : public ObjectRoot, public IClassFactory {
public:
    using Interfaces = InterfaceList<IClassFactory>;
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
    {
        auto page = ComObject<CLevelPage>::make();
        // Aggregation is not supported, so an outer object fails the call in the same way as a
        // page that could not be made.
        if (outer || !page)
            return E_FAIL;
        s_lastPage = page.get();
        // The caller's reference comes from QueryInterface; the local one goes when the function
        // returns. If riid is not supported, no reference is left and s_lastPage points to a page
        // that is gone.
        return page->QueryInterface(riid, ppv);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

// Registers the gauge and the page once for the suite and gives each test a fresh container
// window. The container is a popup without a border at the screen's origin, so its client
// coordinates equal screen coordinates, which the tooltip test relies on.
class ContainerRuntime : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Writes the registry entries that turn the ProgID into a class id. The class objects
        // registered below then serve that id within this process.
        ASSERT_EQ(server::registerServer(kGaugeClass, server::modulePathOf(&kGaugeClass)), S_OK);
        ComPtr<IClassFactory> factory;
        ASSERT_EQ(ClassFactory<CSampleGauge>::getClassObject(IID_IClassFactory, factory.putVoid()), S_OK);
        // The cookie is the only handle to this registration, and TearDownTestSuite needs it to
        // revoke the class object.
        ASSERT_EQ(CoRegisterClassObject(CLSID_SampleGauge, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &s_gauge),
            S_OK);
        auto pages = ComObject<LevelPageFactory>::make();
        ASSERT_EQ(CoRegisterClassObject(CLSID_LevelPage, pages.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &s_page),
            S_OK);
    }
    static void TearDownTestSuite()
    {
        CoRevokeClassObject(s_gauge);
        CoRevokeClassObject(s_page);
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    // Destroying the container destroys its child windows too, so a test need not remove the
    // controls it hosted.
    void TearDown() override { m_parent.DestroyWindow(); }

    // A gauge hosted in the container under the name the container gives it; null when it
    // cannot be made.
    CControlSite* host(LPCTSTR name, const RECT& rect)
    {
        // A failed creation gives a null window, and GetSite is then not called. The name is set
        // afterwards on the site, since it belongs to the container and not to the gauge.
        HWND window = CControlHost::CreateControl("Duve.SampleGauge", &m_parent, rect, 0);
        CControlSite* site = window ? CControlHost::GetSite(window) : nullptr;
        if (site)
            site->SetExtenderName(name);
        return site;
    }

    static inline DWORD s_gauge = 0;
    static inline DWORD s_page = 0;
    CWnd m_parent;
};

// The extender takes and returns float while the conversion yields more precision. Narrowing the
// expected values in the same way lets the tests compare exactly: 10 pixels are 150 twips at 96
// pixels an inch.
float twipsX(int pixels) { return static_cast<float>(PixelsToTwips(pixels, Axis::Horizontal)); }
float twipsY(int pixels) { return static_cast<float>(PixelsToTwips(pixels, Axis::Vertical)); }

LONG siteLevel(CControlSite* site)
{
    // The gauge's level lies between 0 and 100, so -1 can only mean that get_Level did not write a
    // value.
    LONG level = -1;
    comQuery<ISampleGauge>(site->GetControlUnknown())->get_Level(&level);
    return level;
}

// ---------------------------------------------------------------- extender

TEST_F(ContainerRuntime, TheExtenderPlacesTheControlInTwipsAndKeepsWhatTheContainerAdds)
{
    // The rectangle is given by its corners in pixels, so the control is 100 wide and 30 high.
    // Those are the sizes expected from the extender below, once converted to twips.
    CControlSite* site = host("Gauge", CRect(10, 20, 110, 50));
    ASSERT_NE(site, nullptr);
    ComPtr<IControlExtender> extender = comQuery<IControlExtender>(static_cast<IControlSite*>(site));
    ASSERT_TRUE(extender);

    float value = 0;
    extender->get_Left(&value);
    EXPECT_EQ(value, twipsX(10));
    extender->get_Top(&value);
    EXPECT_EQ(value, twipsY(20));
    extender->get_Width(&value);
    EXPECT_EQ(value, twipsX(100));
    extender->get_Height(&value);
    EXPECT_EQ(value, twipsY(30));

    // Move takes a position and a size, not two corners: left 40 plus width 60 gives the right
    // edge 100, and top 50 plus height 70 gives the bottom edge 120.
    EXPECT_EQ(extender->Move(twipsX(40), twipsY(50), twipsX(60), twipsY(70)), S_OK);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points brings both
    // corners into the container's client area, where they can be compared with what Move was
    // given.
    CRect rect;
    ::GetWindowRect(site->GetControlHwnd(), &rect);
    ::MapWindowPoints(nullptr, m_parent.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect, CRect(40, 50, 100, 120));
    // Width 80 is set while left is still 40, then left moves to 5. The right edge must follow to
    // 5 + 80 = 85, and top and bottom stay at 50 and 120.
    extender->put_Width(twipsX(80));
    extender->put_Left(twipsX(5));
    ::GetWindowRect(site->GetControlHwnd(), &rect);
    ::MapWindowPoints(nullptr, m_parent.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect, CRect(5, 50, 85, 120)) << "a new left keeps the width";

    VARIANT_BOOL flag = VARIANT_FALSE;
    extender->put_Visible(VARIANT_FALSE);
    extender->get_Visible(&flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
    EXPECT_FALSE(::IsWindowVisible(site->GetControlHwnd()));
    // The gauge has no Enabled property of its own, so the effect has to show on its window.
    extender->put_Enabled(VARIANT_FALSE);
    EXPECT_FALSE(::IsWindowEnabled(site->GetControlHwnd())) << "a control without a stock Enabled";

    Bstr tip = Bstr::fromUtf8("Attenuation"), tag = Bstr::fromUtf8("t1");
    extender->put_ToolTipText(tip.get());
    extender->put_Tag(tag.get());
    extender->put_HelpContextID(4711);
    extender->put_WhatsThisHelpID(42);
    Bstr text;
    extender->get_ToolTipText(text.put());
    EXPECT_EQ(text.utf8(), "Attenuation");
    extender->get_Tag(text.put());
    EXPECT_EQ(text.utf8(), "t1");
    LONG id = 0;
    extender->get_WhatsThisHelpID(&id);
    EXPECT_EQ(id, 42);
    // The help context id is read back from the window itself, which shows that the extender
    // passed it on and did not merely remember it.
    EXPECT_EQ(CWnd::FromHandle(site->GetControlHwnd())->GetWindowContextHelpId(), 4711u);
    extender->get_Name(text.put());
    EXPECT_EQ(text.utf8(), "Gauge");
    SHORT index = 0;
    extender->get_Index(&index);
    // A control that was given a name but no index reports -1.
    EXPECT_EQ(index, -1);
    ComPtr<IDispatch> object;
    extender->get_Object(object.put());
    // COM guarantees a stable pointer per object only for IUnknown. Both sides are therefore
    // queried for it before they are compared; two other interface pointers could differ for the
    // same object.
    EXPECT_EQ(comQuery<IUnknown>(object.get()).get(), comQuery<IUnknown>(site->GetControlUnknown()).get());
}

// GW_CHILD returns the child at the top of the z-order, so it names the control in front. The two
// controls share one rectangle; 0 brings a control forward, 1 sends it back, and 2 is refused.
TEST_F(ContainerRuntime, ZOrderBringsAControlInFrontOrSendsItBehind)
{
    CControlSite* first = host("First", CRect(0, 0, 50, 20));
    CControlSite* second = host("Second", CRect(0, 0, 50, 20));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->ZOrder(1), S_OK);
    EXPECT_EQ(::GetWindow(m_parent.m_hWnd, GW_CHILD), second->GetControlHwnd());
    EXPECT_EQ(first->ZOrder(0), S_OK);
    EXPECT_EQ(::GetWindow(m_parent.m_hWnd, GW_CHILD), first->GetControlHwnd());
    EXPECT_EQ(first->ZOrder(2), E_INVALIDARG);
}

// ---------------------------------------------------------------- tooltip

TEST_F(ContainerRuntime, TheTooltipShowsWhileTheMouseRestsOnTheControl)
{
    CControlSite* tipped = host("Tipped", CRect(10, 10, 110, 40));
    CControlSite* plain = host("Plain", CRect(10, 100, 110, 130));
    ASSERT_TRUE(tipped && plain);
    Bstr tip = Bstr::fromUtf8("Loss in dB");
    tipped->put_ToolTipText(tip.get());
    // Plays a resting mouse without waiting: it places the cursor, lets the control see a mouse
    // move, then sends the check timer's message directly. The x and y are screen coordinates and
    // must lie inside the control, since the check is expected to go by the cursor's position.
    auto hover = [](HWND control, int x, int y) {
        ::SetCursorPos(x, y);
        ::SendMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        ::SendMessageW(ControlToolTip::Window(), WM_TIMER, ControlToolTip::kCheckTimer, 0);
    };

    hover(tipped->GetControlHwnd(), 20, 20);
    EXPECT_TRUE(ControlToolTip::IsShown());
    EXPECT_EQ(ControlToolTip::ShownText(), u"Loss in dB");

    ::SetCursorPos(300, 250);
    ::SendMessageW(ControlToolTip::Window(), WM_TIMER, ControlToolTip::kCheckTimer, 0);
    // The point 300,250 is inside the container but outside both controls, so the next timer check
    // has to hide the tip.
    EXPECT_FALSE(ControlToolTip::IsShown()) << "the mouse left the control";

    hover(plain->GetControlHwnd(), 20, 110);
    EXPECT_FALSE(ControlToolTip::IsShown()) << "no text, no tooltip";

    // The tip is brought up again first, as the click needs a visible one to hide.
    hover(tipped->GetControlHwnd(), 20, 20);
    ASSERT_TRUE(ControlToolTip::IsShown());
    ::SendMessageW(tipped->GetControlHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(ControlToolTip::IsShown()) << "a click hides it";
}

// ---------------------------------------------------------------- property pages

TEST_F(ContainerRuntime, APropertyPageAppliesItsChangesThroughTheFrame)
{
    CControlSite* site = host("Gauge", CRect(0, 0, 100, 20));
    ASSERT_NE(site, nullptr);
    comQuery<ISampleGauge>(site->GetControlUnknown())->put_Level(30);
    // The gauge names no property pages of its own, so the frame below is given the page's class
    // id explicitly. The array belongs to the caller, and CoTaskMemFree accepts a null pointer
    // when it is empty.
    CAUUID none;
    comQuery<ISpecifyPropertyPages>(site->GetControlUnknown())->GetPages(&none);
    EXPECT_EQ(none.cElems, 0u);
    CoTaskMemFree(none.pElems);

    CPropertyFrame frame;
    IUnknown* objects[] = {site->GetControlUnknown()};
    const CLSID pages[] = {CLSID_LevelPage};
    ASSERT_EQ(frame.Create(m_parent.m_hWnd, "Gauge Properties", objects, pages), S_OK);
    // Create made the page through LevelPageFactory, which left the pointer here. It stays usable
    // while the frame is alive.
    CLevelPage* page = s_lastPage;
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(frame.GetPageCount(), 1);
    WCHAR text[16] = {};
    ::GetWindowTextW(page->field(), text, 16);
    EXPECT_EQ(std::u16string(text), u"30") << "the page loads the selected control";
    EXPECT_FALSE(frame.IsApplyEnabled());

    // Puts a text into the field and sends the notice an edit field gives its parent after a
    // change. Sending it by hand runs OnPageMessage whether or not setting the text raised one
    // already.
    auto edit = [&](const char16_t* value) {
        ::SetWindowTextW(page->field(), value);
        ::SendMessageW(::GetParent(page->field()), WM_COMMAND, MAKEWPARAM(kLevelField, EN_CHANGE),
            reinterpret_cast<LPARAM>(page->field()));
    };
    edit(u"abc");
    EXPECT_TRUE(frame.IsApplyEnabled());
    EXPECT_EQ(frame.ApplyNow(), CTL_E_INVALIDPROPERTYVALUE);
    EXPECT_TRUE(frame.IsApplyEnabled()) << "a failed apply keeps the change";
    // OnApplyChanges returns before its first put_Level, so the level set at the start is still
    // there.
    EXPECT_EQ(siteLevel(site), 30);

    edit(u"80");
    EXPECT_EQ(frame.ApplyNow(), S_OK);
    EXPECT_EQ(siteLevel(site), 80);
    EXPECT_FALSE(frame.IsApplyEnabled());
}

// The class id differs from the page's in its last byte and has no class object, so the page
// cannot be created. The frame must then leave no window behind. An empty page list is a different
// case, a wrong argument.
TEST_F(ContainerRuntime, AFrameWithAPageThatCannotBeMadeFails)
{
    CPropertyFrame frame;
    const CLSID pages[] = {makeGuid("{6B0E4C21-7D3A-4E58-9A1F-3C2D5E6F7BFF}")};
    EXPECT_TRUE(FAILED(frame.Create(m_parent.m_hWnd, "None", {}, pages)));
    EXPECT_EQ(frame.m_hWnd, nullptr);
    EXPECT_EQ(frame.Create(m_parent.m_hWnd, "None", {}, {}), E_INVALIDARG);
}

// ---------------------------------------------------------------- subclassing

std::vector<std::string> g_calls;

// Answers the test message with 1 while the sink answers with 2, so the result of SendMessage
// tells whose answer was used and g_calls tells the order.
class RecordingWindow : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 1) {
            g_calls.push_back("window");
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Its response can be changed while it is attached. WindowProc logs the call and offers 2 as the
// result, which counts only when the sink consumes the message.
class RecordingSink : public ObjectRoot, public ISubclass {
public:
    using Interfaces = InterfaceList<ISubclass>;
    HRESULT get_MsgResponse(EMsgResponse* response) override
    {
        *response = m_response;
        return S_OK;
    }
    HRESULT put_MsgResponse(EMsgResponse response) override
    {
        m_response = response;
        return S_OK;
    }
    HRESULT WindowProc(HWND, UINT, WPARAM, LPARAM, LRESULT* result) override
    {
        g_calls.push_back("sink");
        *result = 2;
        return S_OK;
    }
    EMsgResponse m_response = emrPreprocess;
};

TEST(SubclassManager, ASinkSeesItsMessageBeforeAfterOrInsteadOfTheWindow)
{
    RecordingWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "subclassed", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    auto sink = ComObject<RecordingSink>::make();
    struct Case {
        const char* name;
        EMsgResponse response;
        std::vector<std::string> calls;
        LRESULT result;
    };
    // The window's 1 is the result whenever the window runs, even if the sink runs after it. The
    // sink's 2 comes through only in the consuming case, where the window is not called.
    const Case cases[] = {
        {"sink first", emrPreprocess, {"sink", "window"}, 1},
        {"window first", emrPostProcess, {"window", "sink"}, 1},
        {"sink only", emrConsume, {"sink"}, 2},
    };
    // Attached once for all three cases. As the response changes between sends, it has to be taken
    // from the sink for each message and not just when it is attached.
    ASSERT_EQ(SubclassManager::AttachMessage(sink.get(), window.m_hWnd, WM_USER + 1), S_OK);
    for (const auto& c : cases) {
        g_calls.clear();
        sink->put_MsgResponse(c.response);
        EXPECT_EQ(::SendMessageW(window.m_hWnd, WM_USER + 1, 0, 0), c.result) << c.name;
        EXPECT_EQ(g_calls, c.calls) << c.name;
    }
    g_calls.clear();
    ::SendMessageW(window.m_hWnd, WM_USER + 2, 0, 0);
    EXPECT_TRUE(g_calls.empty()) << "other messages pass by";
    // An attachment is identified by sink, window and message together, so detaching passes the
    // same three values. As this was the window's last sink, the window is no longer subclassed.
    ASSERT_EQ(SubclassManager::DetachMessage(sink.get(), window.m_hWnd, WM_USER + 1), S_OK);
    EXPECT_FALSE(SubclassManager::IsSubclassed(window.m_hWnd));
    ::SendMessageW(window.m_hWnd, WM_USER + 1, 0, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"window"})) << "detached: the window alone";
    EXPECT_EQ(SubclassManager::AttachMessage(nullptr, window.m_hWnd, WM_USER + 1), E_INVALIDARG);
    ASSERT_EQ(SubclassManager::AttachMessage(sink.get(), window.m_hWnd, WM_USER + 1), S_OK);
    // The handle is copied first because the window object is not expected to keep it once the
    // window is destroyed.
    HWND hwnd = window.m_hWnd;
    window.DestroyWindow();
    EXPECT_FALSE(SubclassManager::IsSubclassed(hwnd)) << "a destroyed window is forgotten";
}

} // namespace
