/*
 * Builds a window full of sample controls, paints a label for each, and can replay input and save
 * a screenshot. The control libraries are registered first, then the window is created and the add
 * methods put the controls in it through one shared helper. That helper records the labels for
 * painting and counts the controls that fail. A message the window posts to itself starts the
 * replay and, on its second arrival, the screenshot. The failure count finally decides the exit
 * code of the program.
 */
#include "tools/control-gallery/GalleryWindow.h"

#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/ReraBattery/ReraBattery.h"
#include "controls/ReraQvtStatusBar/ReraQvtStatusBar.h"
#include "controls/X3DExtras/X3DExtras.h"
#include "controls/XBoardCtrl/XBoardCtrl.h"
#include "controls/XMoreCtrl/XMoreCtrl.h"
#include "controls/ReraGlider/ReraGlider.h"
#include "platform/activex/CControlHost.h"
#include "platform/activex/OleObjects.h"
#include "platform/com/Bstr.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/Capture.h"

#include <QColor>
#include <QImage>

#include <dlfcn.h>

#include <cstdio>

namespace {

// Lies in the range Windows leaves to applications, so it cannot clash with a system message. It
// is posted by `Build` and once more after the input replay.
constexpr UINT WM_GALLERY_SHOT = WM_APP + 1;
// Outer size of the window, frame and title bar included; the client area is smaller.
constexpr int kWidth = 1440;
constexpr int kHeight = 1160;
// A label starts this far above its control, so a row needs 16 clear pixels over it: the battery
// at y = 28 has its label at y = 12.
constexpr int kLabelHeight = 16;

// The control libraries the gallery shows.
constexpr const char* kLibraries[] = {"libRera3DCtrl.so", "libReraBattery.so", "libReraGlider.so",
    "libReraQvtStatusBar.so", "libX3DExtras.so", "libXBoardCtrl.so", "libXMoreCtrl.so", "libOuterControls.so",
    "libReraTabCtrl.so", "libXStepList.so", "libReraButtonList.so", "libXFrameClamp.so", "libXHostBox.so",
    "libXWatchKit.so", "libXMagnifier.so", "libXYqNavBar.so",
    "libReraLaunchPad.so", "libXEdgeMenu.so", "libXInfoStrip.so", "libXRotary.so",
    "libXPathField.so", "libXSpinClock.so",
    "libXTrimmer.so", "libBranchPicker.so",
    "libScriptingRuntime.so", "libXDocList.so"};

// Loads one library and lets it register its classes. The handle is not closed, so the library's
// code stays loaded for the controls created from it later.
bool registerLibrary(const std::filesystem::path& path)
{
    // RTLD_NOW makes an unresolved function fail here, with a message, and not at its first call.
    // RTLD_LOCAL keeps the library's symbols out of the lookup for libraries loaded later, which
    // matters as they export the same entry name.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "control-gallery: %s\n", ::dlerror());
        return false;
    }
    auto entry = reinterpret_cast<HRESULT (*)()>(::dlsym(handle, "DllRegisterServer"));
    // A library without the entry point is treated like one whose registration failed: both are
    // reported and return false.
    HRESULT hr = entry ? entry() : E_FAIL;
    if (FAILED(hr))
        std::fprintf(stderr, "control-gallery: %s does not register (0x%08X)\n", path.c_str(), static_cast<unsigned>(hr));
    return SUCCEEDED(hr);
}

} // namespace

// Must run before `Build`, whose controls are created by their registered names. It stops at the
// first library that fails, and the program then ends without a window.
bool GalleryWindow::RegisterControls(const std::filesystem::path& folder)
{
    for (const char* library : kLibraries) {
        if (!registerLibrary(folder / library))
            return false;
    }
    return true;
}

// The window comes first because the controls are its children. False means only that the window
// itself could not be created; controls that fail are counted and show up in the exit code.
bool GalleryWindow::Build()
{
    if (!CreateEx(0, AfxRegisterWndClass(0), "Control gallery", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, kWidth,
            kHeight, nullptr, nullptr))
        return false;
    addBatteries();
    addGliders();
    addButtons();
    addPanels();
    addHeaders();
    addStatusBar();
    addTabsAndLists();
    addNavigationControls();
    addInfoStrips();
    addSelectors();
    m_scroll.fitToScreen(m_hWnd);
    // The labels came with the controls, after the first paint.
    Invalidate();
    // Posted, not called, so the first step of the screenshot waits until the message loop in
    // `main` is running.
    PostMessage(WM_GALLERY_SHOT);
    return true;
}

// Creates a control at a place given in the unscrolled layout. The label is stored before the
// result is checked, so a failed control still shows its name over an empty spot. Only controls
// that were created enter `m_placed`, so an index into it need not match one into `m_labels`. On
// failure it returns null, which callers handle by testing the queried interface.
IUnknown* GalleryWindow::place(LPCTSTR progId, const RECT& rect, const char* label)
{
    HRESULT hr = E_FAIL;
    // The id counter advances even if creation fails, so no id is given out twice.
    HWND window = CControlHost::CreateControl(progId, this, rect, m_nextId++, nullptr, nullptr, &hr);
    m_labels.push_back({rect.left, rect.top - kLabelHeight, label});
    if (!window) {
        std::fprintf(stderr, "control-gallery: %s cannot be created (0x%08X)\n", progId, static_cast<unsigned>(hr));
        ++m_failures;
        return nullptr;
    }
    m_placed.push_back({progId, label, window});
    return CControlHost::GetControlUnknown(window);
}

void GalleryWindow::addBatteries()
{
    struct Row {
        const char* label;
        LONG value;
        bool plugged;
        bool enabled;
    };
    const Row rows[] = {{"Battery 0%", 0, false, true}, {"Battery 5%", 5, false, true},
        {"Battery 35%", 35, false, true}, {"Battery 41%", 41, false, true}, {"Battery 100%", 100, false, true},
        {"Battery plugged, 75%", 75, true, true}, {"Battery disabled, 60%", 60, false, false}};
    // Seven rows at a step of 48 start at 28 to 316, and the last ends at 338. The labels of the
    // buttons, at 370 - 16 = 354, stay clear of it.
    int y = 28;
    for (const auto& row : rows) {
        auto battery = comQuery<_ReraBattery>(place("prjReraBattery.ReraBattery", CRect(12, y, 212, y + 22), row.label));
        if (battery) {
            battery->put_BorderSunken(VARIANT_TRUE);
            battery->put_Value(row.value);
            battery->put_Plugged(row.plugged ? VARIANT_TRUE : VARIANT_FALSE);
            battery->put_Enabled(row.enabled ? VARIANT_TRUE : VARIANT_FALSE);
        }
        y += 48;
    }
}

void GalleryWindow::addGliders()
{
    struct Column {
        const char* label;
        LONG value;
        bool enabled;
    };
    const Column columns[] = {{"Glider 0", 0, true}, {"Glider 50", 50, true}, {"Glider 100", 100, true},
        {"Glider disabled", 30, false}};
    // Columns start at 260, 352, 444 and 536. The step is taken whether or not the glider was
    // created, so a failure doesn't shift the others.
    int x = 260;
    for (const auto& column : columns) {
        auto glider = comQuery<_Glider>(place("ReraGlider.Glider", CRect(x, 28, x + 43, 328), column.label));
        if (glider) {
            glider->put_Value(column.value);
            glider->put_Enabled(column.enabled ? VARIANT_TRUE : VARIANT_FALSE);
        }
        x += 92;
    }
}

void GalleryWindow::addButtons()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 160));
    // One picture object serves both buttons that show a picture, so it is made once, outside the
    // loop.
    auto picture = PictureFromImage(image);
    struct Button {
        const char* label;
        const char* caption;
        bool withPicture;
        bool enabled;
        bool pressed;
    };
    const Button buttons[] = {{"Push button", "&Start", false, true, false},
        {"Two lines", "Save\r\nas", false, true, false}, {"Pressed", "&Stop", false, true, true},
        {"Picture", "Open", true, true, false}, {"Disabled", "&Print", true, false, false}};
    int x = 12;
    for (const auto& b : buttons) {
        // Buttons with a picture are 48 high instead of 30. They still end at 418, above the panel
        // labels at 434.
        const int height = b.withPicture ? 48 : 30;
        auto button = comQuery<rera3d::_PushButton>(
            place("Rera3DCtrlprj.PushButton", CRect(x, 370, x + 84, 370 + height), b.label));
        if (button) {
            Bstr caption = Bstr::fromUtf8(b.caption);
            button->put_Caption(caption.get());
            if (b.withPicture)
                button->putref_Picture(picture.get());
            button->put_Enabled(b.enabled ? VARIANT_TRUE : VARIANT_FALSE);
            // The pressed look comes from a mouse press that is sent with no release after it.
            // SendMessage returns only once the control has handled it, and the point (10, 10)
            // lies inside the 84 by 30 button.
            if (b.pressed) {
                HWND window = nullptr;
                if (auto control = comQuery<IHostedControl>(button.get()))
                    control->GetControlWindow(&window);
                ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
            }
        }
        x += 100;
    }
}

void GalleryWindow::addPanels()
{
    if (auto panel = comQuery<rera3d::_ReraPanel>(place("Rera3DCtrlprj.ReraPanel", CRect(12, 450, 153, 470), "Panel")))
        panel->put_Caption(Bstr::fromUtf8("Left aligned").get());
    if (auto panel = comQuery<rera3d::_ReraPanel>(
            place("Rera3DCtrlprj.ReraPanel", CRect(170, 450, 311, 470), "Panel, raised, centred"))) {
        // Each call switches a single edge flag on or off, so the three work together: both raised
        // edges on, the sunken outer edge off.
        panel->put_BorderStyle(rera3d::BDR_RAISEDINNER, VARIANT_TRUE);
        panel->put_BorderStyle(rera3d::BDR_SUNKENOUTER, VARIANT_FALSE);
        panel->put_BorderStyle(rera3d::BDR_RAISEDOUTER, VARIANT_TRUE);
        panel->put_Alignment(rera3d::AlignCenter);
        panel->put_Caption(Bstr::fromUtf8("Centred").get());
    }
    if (auto board = comQuery<_XPanel>(place("XBoardCtrl.XPanel", CRect(330, 450, 528, 500), "Board panel"))) {
        board->put_BorderStyle(XBS_EdgeRaised);
        // The user-defined alignments go with the left and top offsets of 5 set below.
        board->put_Alignment(XA_UserDefined);
        board->put_VerticalAlignment(XVA_UserDefined);
        board->put_UserDefLeft(5);
        board->put_UserDefTop(5);
        board->put_Caption(Bstr::fromUtf8("Zoom\r\nmode").get());
    }
    if (auto frame = comQuery<_XSeparatorFrame>(
            place("XMoreCtrl.XSeparatorFrame", CRect(12, 500, 311, 540), "Separator frame")))
        frame->put_Caption(Bstr::fromUtf8("&Link settings").get());
    if (auto separator = comQuery<_XSeparator>(
            place("XMoreCtrl.XSeparator", CRect(330, 520, 628, 540), "Separator with a three-state box"))) {
        separator->put_Caption(Bstr::fromUtf8("&Options").get());
        separator->put_Checkbox(VARIANT_TRUE);
        separator->put_Value(2);
    }
}

// Adds the header row and fills gaps in the rows above: the toggle stands to the right of the push
// buttons, which end at x = 496, and the side picture to the right of the board panel, which ends
// at 528.
void GalleryWindow::addHeaders()
{
    if (auto toggle = comQuery<rera3d::_ToggleButton>(
            place("Rera3DCtrlprj.ToggleButton", CRect(520, 370, 604, 400), "Toggle, down"))) {
        toggle->put_Caption(Bstr::fromUtf8("Hold").get());
        toggle->put_Value(VARIANT_TRUE);
    }
    if (auto side = comQuery<_PushSidePict>(
            place("X3DExtras.PushSidePict", CRect(534, 450, 632, 482), "Side picture, cut"))) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(QColor(0, 128, 0));
        side->putref_Icon(PictureFromImage(image).get());
        side->put_Caption(Bstr::fromUtf8("Open the trace file").get());
    }
    if (auto header = comQuery<rera3d::_HorzHeader>(
            place("Rera3DCtrlprj.HorzHeader", CRect(12, 556, 212, 576), "Header, blue"))) {
        header->put_Caption(Bstr::fromUtf8("Monitor").get());
        header->put_ForeColor(RGB(255, 255, 255));
    }
    if (auto header = comQuery<rera3d::_HorzHeader>(
            place("Rera3DCtrlprj.HorzHeader", CRect(230, 556, 430, 576), "Header, orange")))
        header->put_Color(rera3d::EFC_ORANGE);
    if (auto line = comQuery<rera3d::_SeparatorLine>(
            place("Rera3DCtrlprj.SeparatorLine", CRect(450, 560, 628, 562), "Separator line")))
        line->put_Orientation(rera3d::OrientHorizontal);
}

// The bar lies between the header row, which ends at 576, and the bottom row, whose labels start
// at 674.
void GalleryWindow::addStatusBar()
{
    auto bar = comQuery<_QvtStatusBar>(place("ReraQvtStatusBar.QvtStatusBar", CRect(0, 606, 624, 638), "Status bar"));
    if (!bar)
        return;
    bar->put_StatusText(Bstr::fromUtf8("Acquiring, 25 km").get());
    bar->put_LockoutModeText(Bstr::fromUtf8("Local").get());
    bar->put_BatteryValue(65);
}

void GalleryWindow::paintLabels()
{
    // Its constructor begins the paint and its destructor ends it, which marks the area as drawn;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect bounds;
    GetClientRect(&bounds);
    // The background has to be filled here, because the answer to WM_ERASEBKGND claims it is done
    // without drawing anything.
    FillSolidRect(dc.m_hDC, &bounds, GetSysColor(COLOR_BTNFACE));
    SetBkMode(dc.m_hDC, TRANSPARENT);
    SetTextColor(dc.m_hDC, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ old = SelectObject(dc.m_hDC, GetStockObject(DEFAULT_GUI_FONT));
    // Labels are stored in layout coordinates, so the scroll origin is subtracted: with the origin
    // at y = 100, a label stored at 674 is drawn at 574.
    const POINT origin = m_scroll.origin();
    for (const auto& label : m_labels)
        TextOutA(dc.m_hDC, label.x - origin.x, label.y - origin.y, label.text.c_str(),
            static_cast<int>(label.text.size()));
    // The earlier font goes back in before the device context is released at the end of the
    // method.
    SelectObject(dc.m_hDC, old);
}

// Runs twice. The first pass replays the input and posts the message again, so the second comes
// after what the replay had already put in the queue; that pass saves the picture. An empty path
// means no screenshot, yet the window can still close.
void GalleryWindow::takeScreenshot()
{
    // Input goes through the queue first; the screenshot follows what it changed.
    if (!m_inputReplayed) {
        m_inputReplayed = true;
        m_options.m_input.replay(m_hWnd);
        PostMessage(WM_GALLERY_SHOT);
        return;
    }
    const std::string& screenshot = m_options.m_screenshot;
    if (!screenshot.empty() && !captureWindowToPng(m_hWnd, screenshot)) {
        std::fprintf(stderr, "control-gallery: cannot write %s\n", screenshot.c_str());
        ++m_failures;
    }
    if (m_options.m_exitAfterScreenshot)
        DestroyWindow();
}

// The scroll helper sees each message first, and one it handles goes no further. Returning TRUE
// for the erase message avoids a flash of background before the paint fills it.
LRESULT GalleryWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_scroll.handle(message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_PAINT:
        paintLabels();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_GALLERY_SHOT:
        takeScreenshot();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// Ends the message loop once the window is gone. The code given here becomes the return value of
// `main`: 0 if nothing failed, and 1 for any number of failed controls or a screenshot that was
// not written.
void GalleryWindow::PostNcDestroy() { PostQuitMessage(m_failures == 0 ? 0 : 1); }
