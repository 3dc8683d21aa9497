// The control gallery's window on a real display, in this process, given real input from outside
// (xdotool): its controls found by their class among the windows it holds, their values read
// through their interfaces.

#include "tools/control-gallery/GalleryWindow.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/LateBound.h"
#include "platform/com/TaskMemory.h"
#include "platform/com/VariantValue.h"
#include "platform/server/ComApi.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/TestPaths.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/HookApi.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace display = duve::testing::display;

// The left-button releases this thread has taken from its queue.
int g_releases = 0;

LRESULT countReleases(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0 && reinterpret_cast<const MSG*>(lParam)->message == WM_LBUTTONUP)
        ++g_releases;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The classes of the push-like controls: a press and a release on the same one acts.
const std::set<std::string> kPushLike = {"Rera3DCtrlprj.PushButton", "Threed.SSCommand", "Threed.SSRibbon",
    "ReraTabCtrl.ColorTab", "X3DExtras.PushSidePict"};

// The class of the control a window hosts, empty when it hosts none.
std::string classOf(HWND window)
{
    IUnknown* object = CControlHost::GetControlUnknown(window);
    ComPtr<IPersist> persist;
    CLSID clsid{};
    LPOLESTR name = nullptr;
    if (!object || FAILED(object->QueryInterface(IPersist::iid, persist.putVoid())) || FAILED(persist->GetClassID(&clsid))
        || FAILED(ProgIDFromCLSID(clsid, &name)))
        return {};
    const std::string progId = utf16ToUtf8(name);
    CoTaskMemFree(name);
    return progId;
}

// The windows of the tree under `window`, parents first.
void collect(HWND window, std::vector<HWND>& windows)
{
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        windows.push_back(child);
        collect(child, windows);
    }
}

Variant propertyOf(HWND control, const char16_t* name)
{
    Variant value;
    ComPtr<IDispatch> object;
    if (IUnknown* unknown = CControlHost::GetControlUnknown(control))
        unknown->QueryInterface(IID_IDispatch, object.putVoid());
    if (object)
        late_bound::Get(object.get(), name, value.put());
    return value;
}

bool isOn(HWND toggle)
{
    return propertyOf(toggle, u"Value").boolValue();
}

SHORT tickPosition(HWND knob)
{
    const Variant value = propertyOf(knob, u"TickPosition");
    return value.vt() == VT_I2 ? value.get()->iVal : SHORT(-1);
}

class GalleryOnDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GalleryWindow::RegisterControls(duve::testing::binDir())); }
    void SetUp() override
    {
        m_gallery = std::make_unique<GalleryWindow>(DemoOptions{});
        ASSERT_TRUE(m_gallery->Build());
        ASSERT_TRUE(display::shown(m_gallery->m_hWnd));
    }
    void TearDown() override
    {
        if (m_gallery && m_gallery->m_hWnd)
            m_gallery->DestroyWindow();
        duve::testing::pumpQueued();
    }

    // The window of the placed control of the class and label.
    HWND placed(const std::string& progId, const std::string& label) const
    {
        for (const auto& control : m_gallery->Controls()) {
            if (control.progId == progId && control.label == label)
                return control.window;
        }
        return nullptr;
    }
    // Every visible, enabled window of the gallery that hosts a control of one of the classes.
    std::vector<HWND> shownOfClass(const std::set<std::string>& classes) const
    {
        std::vector<HWND> windows;
        collect(m_gallery->m_hWnd, windows);
        std::erase_if(windows, [&](HWND window) {
            return !::IsWindowVisible(window) || !::IsWindowEnabled(window) || !classes.count(classOf(window));
        });
        return windows;
    }
    static bool becomes(const std::function<bool()>& condition)
    {
        return duve::testing::pumpUntil(condition, duve::testing::kHangLimit);
    }

    std::unique_ptr<GalleryWindow> m_gallery;
};

// A quick tap on each push-like control, then a tap on the toggle "Hold", which must flip: a
// capture the quick tap left behind would take the tap on Hold.
TEST_F(GalleryOnDisplay, AfterAQuickTapOnEachPushLikeControlTheNextTapActs)
{
    const HWND hold = placed("Rera3DCtrlprj.ToggleButton", "Toggle, down");
    ASSERT_TRUE(hold);
    const std::vector<HWND> targets = shownOfClass(kPushLike);
    ASSERT_GE(targets.size(), 16u) << "the gallery's buttons, tabs, ribbons and the composite controls' parts";
    const HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, &countReleases, nullptr, ::GetCurrentThreadId());
    ASSERT_TRUE(hook);
    for (const HWND target : targets) {
        const bool before = isOn(hold);
        const int releases = g_releases;
        ASSERT_TRUE(display::tap(target));
        // The quick tap is in once its release is; Hold's tap comes after it, as a user's would.
        ASSERT_TRUE(becomes([&] { return g_releases > releases; })) << "the tap on a " << classOf(target);
        ASSERT_TRUE(display::tap(hold));
        ASSERT_TRUE(becomes([&] { return isOn(hold) != before; }))
            << "the tap on Hold after a quick tap on a " << classOf(target) << " did not act";
    }
    ::UnhookWindowsHookEx(hook);
}

// The first knob: a tap on its face steps it and gives it the keyboard, then the Right key and
// the wheel each way turn it.
TEST_F(GalleryOnDisplay, TheKnobTurnsByATapAKeyAndTheWheel)
{
    const HWND knob = placed("XRotary.XSelKnob", "Knob, eight wavelengths, one unavailable");
    ASSERT_TRUE(knob);
    RECT client{};
    ::GetClientRect(knob, &client);
    const POINT face{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    const struct {
        const char* input;
        std::function<bool()> give;
    } steps[] = {
        {"a tap on the face", [&] { return display::tap(knob, face); }},
        {"the Right key", [&] { return display::keys(knob, {"Right"}); }},
        {"the wheel towards the user", [&] { return display::wheel(knob, face, true); }},
        {"the wheel away from the user", [&] { return display::wheel(knob, face, false); }},
    };
    for (const auto& step : steps) {
        const SHORT before = tickPosition(knob);
        ASSERT_TRUE(step.give()) << step.input;
        EXPECT_TRUE(becomes([&] { return tickPosition(knob) != before; })) << step.input << " did not turn the knob";
    }
}

} // namespace
