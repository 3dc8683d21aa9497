/*
 * Shows one instrument's state in a small fixed window and keeps it current from the instrument's
 * events. Load creates the window, connects to the instrument and hands both to MonitorFunctions,
 * which changes m_display; showDisplay then brings the controls and the painting into line with
 * it. Events arrive through post, wait in m_events under a mutex and run one at a time from the
 * window's message loop. MonitorFunctions holds plain pointers to the display and the instrument's
 * interfaces, so release drops it before them.
 */
#include "app/ModuleMonitor/MainWindow.h"

#include "app/ModuleMonitor/MonitorResource.h"
#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CBitmap.h"
#include "platform/framework/CBrush.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CRect.h"
#include "platform/moniker/MonikerInterfaces.h"
#include "platform/remote/RemoteBinding.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace {

constexpr UINT IDC_ACTIVE_TRACE = 1001;
constexpr UINT IDC_ERROR_TEXT = 1002;
constexpr UINT IDC_ACKNOWLEDGE = 1003;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBorder = RGB(128, 128, 128);
constexpr COLORREF kTitleFill = RGB(153, 204, 255);
constexpr COLORREF kNameFill = RGB(192, 192, 192);
constexpr COLORREF kErrorFill = RGB(255, 128, 128);

constexpr int kMajor = 1;
constexpr int kMinor = 3;
constexpr int kRevision = 0;

// Load compares an error's source with this name to recognise a module that is in use elsewhere.
constexpr char kMeshSource[] = "Rera.MeshSrv.HaNetworkModel.1";

COLORREF fillOf(BoxFill fill)
{
    switch (fill) {
    case BoxFill::Title:
        return kTitleFill;
    case BoxFill::Name:
        return kNameFill;
    case BoxFill::Error:
        return kErrorFill;
    case BoxFill::None:
        break;
    }
    return kWhite;
}

// A failed call as the load's message shows it: the thread's error object when it has one.
MonitorError failure(HRESULT hr, const char* what)
{
    // GetErrorInfo hands over the thread's error object and clears it, so it can be read once per
    // failure. Without a description the text is made from the code or from the name of the call,
    // and without a source it is "MonitorOrca".
    ComPtr<IErrorInfo> info;
    Bstr description;
    Bstr source;
    if (GetErrorInfo(0, info.put()) == S_OK && info) {
        info->GetDescription(description.put());
        info->GetSource(source.put());
    }
    std::string text = description.utf8();
    if (text.empty())
        text = hr == MK_E_UNAVAILABLE ? "No instrument runs for this module." : std::string(what) + " failed.";
    return MonitorError(text, hr, source.length() ? source.utf8() : "MonitorOrca");
}

void check(HRESULT hr, const char* what)
{
    // Success codes other than S_OK pass as well; only failures become a MonitorError, which Load
    // catches and shows.
    if (FAILED(hr))
        throw failure(hr, what);
}

} // namespace

BEGIN_MESSAGE_MAP(CMainWindow, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(IDC_ACTIVE_TRACE, OnActiveTraceChanged)
    ON_BN_CLICKED(IDC_ACKNOWLEDGE, OnAcknowledge)
    ON_MESSAGE(WM_INSTRUMENT_EVENT, OnInstrumentEvent)
END_MESSAGE_MAP()

CRect CMainWindow::pixels(int left, int top, int width, int height) const
{
    // The far edges are converted from left + width and top + height, not from the sizes alone, so
    // boxes that touch in twips also touch in pixels. With 15 twips to a pixel, left 20 and width
    // 40 give 1 to 4, three pixels, where 40 / 15 alone would give two.
    return CRect(left / kTwipsPerPixel, top / kTwipsPerPixel, (left + width) / kTwipsPerPixel,
        (top + height) / kTwipsPerPixel);
}

int CMainWindow::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    // A negative height asks for the character height in pixels, without the internal leading.
    m_normalFont.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    m_boldFont.CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    m_statusFont.CreateFont(-19, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    const MonitorPlace trace = kActiveTracePlace;
    // A drop-down's height includes its opened list, hence six times the height of the closed
    // field.
    m_cboActiveTrace.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
        pixels(trace.left, trace.top, trace.width, trace.height * 6), this, IDC_ACTIVE_TRACE);
    const MonitorPlace error = kErrorTextPlace;
    m_txtAsyncError.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
        pixels(error.left, error.top, error.width, error.height), this, IDC_ERROR_TEXT);
    const MonitorPlace button = kAcknowledgePlace;
    m_cmdAcknowledge.Create("Acknowledge", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
        pixels(button.left, button.top, button.width, button.height), this, IDC_ACKNOWLEDGE);
    for (CWnd* control : {static_cast<CWnd*>(&m_cboActiveTrace), static_cast<CWnd*>(&m_txtAsyncError),
             static_cast<CWnd*>(&m_cmdAcknowledge)})
        control->SetFont(&m_normalFont);
    return 0;
}

// Returns whether the instrument's state interface was obtained. A failure on the way is shown in
// a message box, and one that comes after that point still leaves the result true.
bool CMainWindow::Load(const MonitorCommandLine& commandLine)
{
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // The size given here is provisional; showDisplay fits the frame to the display's client
    // height.
    if (!Create(nullptr, "Monitor Orca", style, CRect(0, 0, kClientWidth / kTwipsPerPixel, 8850 / kTwipsPerPixel)))
        return false;
    // The immediate UpdateWindow lets a change show while a longer step is still running and the
    // message loop is not being served.
    m_display.repaint = [this] {
        showDisplay();
        UpdateWindow();
    };
    try {
        // An identifier of 0 means no platform manager, so registration is skipped. It needs the
        // window's handle and therefore comes after Create.
        if (commandLine.runAppId != 0)
            check(m_oAppStub.connect(commandLine.runAppId, LONG(reinterpret_cast<std::intptr_t>(m_hWnd))),
                "RegisterApplication");
        m_display.SetClientHeight(kNormalClientHeight);
        m_display.acknowledgeEnabled = false;
        m_display.label("lblVersion").caption = "Version: " + std::string(" ") + std::to_string(kMajor) + "."
            + std::to_string(kMinor) + ".0." + std::to_string(kRevision);
        // The empty display appears before the connection is tried, so the window is already drawn
        // up if that takes time or fails.
        showDisplay();
        ConnectInstrument(commandLine.url);
        ComPtr<IInstrument> state;
        check(m_oInstrumentOrca->QueryInterface(IInstrument::iid, state.putVoid()), "QueryInterface IInstrument");
        m_oInstrumentState = state;
        // Both interfaces go in as plain pointers; the members keep the references for as long as
        // m_functions exists.
        m_functions = std::make_unique<MonitorFunctions>(m_display, m_oInstrumentOrca.get(), m_oInstrumentState.get());
        m_functions->wait = [](int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); };
        connectMonitorReactions(*m_sink, *m_functions, [this] { showDisplay(); });
        // The events only tell of later changes, so the state the instrument is in now is asked
        // for and shown once. A state other than the three named ones, uninitialized included,
        // gets its description.
        EInstrumentState instrumentState = InstrumentUninitialized;
        check(m_oInstrumentState->get_InstrumentState(&instrumentState), "InstrumentState");
        if (instrumentState == InstrumentInitializeInProgress)
            m_functions->ShowInitializing();
        else if (instrumentState == InstrumentReady)
            m_functions->ShowAll();
        else if (instrumentState == InstrumentBusy)
            m_functions->ShowBusyState();
        else
            m_functions->ShowStateDescription();
    } catch (const MonitorError& error) {
        // Only a general failure reported by this source is reworded; other errors show their own
        // text, number and source.
        const bool elsewhere = error.source == kMeshSource && error.number == E_FAIL;
        const std::string text = elsewhere
            ? std::string("This module is already used by another application. Close the other application and try again.")
            : std::string(error.what()) + "\n\nNumber: " + std::to_string(error.number) + "\nSource: " + error.source;
        MessageBoxA(m_hWnd, text.c_str(), "Monitor Orca", MB_OK);
    }
    showDisplay();
    return m_oInstrumentState != nullptr;
}

void CMainWindow::ConnectInstrument(const std::string& url)
{
    const std::u16string moniker = utf8ToUtf16("RERA.Instrument:addr(" + url + "!Rera.InstrumentOrca.InstrumentOrca)");
    ComPtr<IDispatch> instrument;
    // The callback passes each delivery to post, so the events are handled in the window's message
    // loop and not where they arrive.
    check(remote::BindRunningObject(moniker.c_str(), IID_IDispatch, instrument.putVoid(),
              [this](std::function<void()> delivery) { post(std::move(delivery)); }),
        "Binding the instrument");
    m_sink = MonitorEventSink::create();
    ComPtr<IConnectionPointContainer> container;
    check(instrument->QueryInterface(IConnectionPointContainer::iid, container.putVoid()), "QueryInterface");
    check(container->FindConnectionPoint(instrument_orca::_IInstrumentOrcaEvents::iid, m_eventPoint.put()),
        "FindConnectionPoint");
    // The cookie is what release needs to end this subscription. The members are set as soon as
    // each step succeeds, so release can undo a connection that failed half-way.
    check(m_eventPoint->Advise(static_cast<IDispatch*>(m_sink.get()), &m_eventCookie), "Advise");
    m_oInstrumentOrca = instrument;
    ComPtr<IPlatformSetupObject2> setup2;
    ComPtr<IPlatformSetupObject> setup;
    check(instrument->QueryInterface(IPlatformSetupObject2::iid, setup2.putVoid()), "QueryInterface IPlatformSetupObject2");
    check(instrument->QueryInterface(IPlatformSetupObject::iid, setup.putVoid()), "QueryInterface IPlatformSetupObject");
    Bstr text;
    LONG a = 0;
    LONG b = 0;
    check(setup->get_Description(text.put()), "Description");
    check(setup2->get_ModelNumber(&a), "ModelNumber");
    check(setup2->get_Identifier(&b), "Identifier");
    // A description "X" with model number 12 and identifier 3 gives the caption "RERA X [12-3]".
    m_display.caption = "RERA " + text.utf8() + " [" + std::to_string(a) + "-" + std::to_string(b) + "]";
}

void CMainWindow::post(std::function<void()> delivery)
{
    {
        // The delivery has to be in the queue before the message is posted, or the window could
        // wake to an empty queue. The message carries no data; each one stands for one queued
        // delivery.
        std::lock_guard lock(m_eventMutex);
        m_events.push_back(std::move(delivery));
    }
    PostMessage(WM_INSTRUMENT_EVENT);
}

LRESULT CMainWindow::OnInstrumentEvent(WPARAM, LPARAM)
{
    std::function<void()> delivery;
    {
        std::lock_guard lock(m_eventMutex);
        // An empty queue is normal here: release may have cleared it while messages were still
        // under way.
        if (m_events.empty())
            return 0;
        // The delivery is moved out and the lock given up before it runs, so a delivery that leads
        // to another post does not block on the same mutex.
        delivery = std::move(m_events.front());
        m_events.pop_front();
    }
    // Without the functions object, before the connection is complete or after release, the
    // delivery is taken off the queue and dropped.
    if (m_functions)
        delivery();
    return 0;
}

void CMainWindow::OnActiveTraceChanged()
{
    const int position = m_cboActiveTrace.GetCurSel();
    // The choice is stored first; otherwise showDisplay would find the list differing from the
    // display and set it back to the former trace.
    m_display.selected = position;
    if (m_functions)
        m_functions->react([&] { m_functions->ActiveTraceSelected(position); });
    showDisplay();
}

void CMainWindow::OnAcknowledge()
{
    if (m_functions)
        m_functions->react([&] { m_functions->Acknowledge(); });
    showDisplay();
}

// Brings the window into line with m_display. Texts, list and size are written only where they
// differ, which avoids flicker and keeps the list and the error text's scroll position
// undisturbed; the painted part is redrawn as a whole.
void CMainWindow::showDisplay()
{
    if (!m_hWnd)
        return;
    if (m_display.clientHeight != m_shownHeight) {
        m_shownHeight = m_display.clientHeight;
        CRect window;
        CRect client;
        GetWindowRect(&window);
        GetClientRect(&client);
        // The difference between window and client size is the frame and caption, which are added
        // to the wanted client size.
        const int height = window.Height() - client.Height() + m_shownHeight / kTwipsPerPixel;
        const int width = window.Width() - client.Width() + kClientWidth / kTwipsPerPixel;
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    }
    if (GetWindowText() != CString(m_display.caption.c_str()))
        SetWindowText(m_display.caption.c_str());
    // Comparing the counts first makes each index in the loop valid for the control too.
    bool listChanged = m_cboActiveTrace.GetCount() != int(m_display.traces.size());
    for (int i = 0; !listChanged && i < int(m_display.traces.size()); ++i) {
        CString entry;
        m_cboActiveTrace.GetLBText(i, entry);
        listChanged = entry != CString(m_display.traces[std::size_t(i)].c_str());
    }
    if (listChanged) {
        m_cboActiveTrace.ResetContent();
        for (const std::string& name : m_display.traces)
            m_cboActiveTrace.AddString(name.c_str());
    }
    // Refilling the list clears its selection, so the selection is set after it. SetCurSel sends
    // no change notification, so this does not lead back into OnActiveTraceChanged.
    if (m_cboActiveTrace.GetCurSel() != m_display.selected)
        m_cboActiveTrace.SetCurSel(m_display.selected);
    if (m_txtAsyncError.GetWindowText() != CString(m_display.errorText.c_str()))
        m_txtAsyncError.SetWindowText(m_display.errorText.c_str());
    m_cmdAcknowledge.EnableWindow(m_display.acknowledgeEnabled);
    Invalidate();
    logChanges();
}

void CMainWindow::logChanges()
{
    if (!m_log)
        return;
    // Each part is printed only if it differs from m_logged, the state at the last logging, so an
    // unchanged display prints nothing.
    if (m_display.caption != m_logged.caption)
        std::printf("caption %s\n", m_display.caption.c_str());
    for (const MonitorLabelDesign& design : monitorLabels()) {
        const MonitorLabel& now = m_display.label(design.name);
        const MonitorLabel& before = m_logged.label(design.name);
        if (now.caption != before.caption || now.colour != before.colour || now.visible != before.visible)
            std::printf("label %s \"%s\" colour %u %s\n", design.name, now.caption.c_str(), unsigned(now.colour),
                now.visible ? "shown" : "hidden");
    }
    if (m_display.traces != m_logged.traces || m_display.selected != m_logged.selected) {
        std::printf("traces");
        for (const std::string& name : m_display.traces)
            std::printf(" %s", name.c_str());
        std::printf(" selected %d\n", m_display.selected);
    }
    if (m_display.errorText != m_logged.errorText)
        std::printf("error \"%s\"\n", m_display.errorText.c_str());
    // Output to a pipe is buffered in blocks; flushing lets a reading program see each change as
    // it happens.
    std::fflush(stdout);
    m_logged = m_display;
    // The copied callback refers to this window and has no use in a record kept only for
    // comparison.
    m_logged.repaint = nullptr;
}

void CMainWindow::drawLabel(CDC& dc, const MonitorLabelDesign& design)
{
    const MonitorLabel& label = m_display.label(design.name);
    if (!label.visible || label.caption.empty())
        return;
    CFont* font = design.font == LabelFont::Bold ? &m_boldFont : design.font == LabelFont::Status ? &m_statusFont : &m_normalFont;
    CFont* old = dc.SelectObject(font);
    dc.SetTextColor(label.colour);
    CRect place = pixels(design.left, design.top, design.width, design.height);
    // DT_NOPREFIX draws an ampersand in a caption as itself instead of underlining the next
    // letter.
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
    if (design.font == LabelFont::Status)
        format |= DT_CENTER;
    else if (std::string(design.name) == "lblVersion")
        format |= DT_RIGHT;
    dc.DrawText(CString(label.caption.c_str()), &place, format);
    dc.SelectObject(old);
}

void CMainWindow::OnPaint()
{
    // Paints from back to front: background, boxes with their borders, labels, path, picture. The
    // labels' transparent background lets the fill of the box beneath show through.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kWhite);
    CBrush border(kBorder);
    for (const MonitorBox& box : monitorBoxes()) {
        CRect place = pixels(box.left, box.top, box.width, box.height);
        if (box.fill != BoxFill::None)
            dc.FillSolidRect(&place, fillOf(box.fill));
        dc.FrameRect(&place, &border);
    }
    dc.SetBkMode(TRANSPARENT);
    for (const MonitorLabelDesign& design : monitorLabels())
        drawLabel(dc, design);
    // picPath: DrawPath's single line, centred vertically, shortened in its middle.
    CRect path = pixels(kPathPlace.left, kPathPlace.top, kPathPlace.width, kPathPlace.height);
    dc.FillSolidRect(&path, ::GetSysColor(COLOR_WINDOW));
    if (!m_display.path.empty()) {
        CFont* old = dc.SelectObject(&m_normalFont);
        dc.SetTextColor(kBlack);
        CRect text(path.left, path.top, path.right - 1, path.bottom - 1);
        dc.DrawText(CString(m_display.path.c_str()), &text, DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS);
        dc.SelectObject(old);
    }
    if (m_display.checkPicture) {
        CBitmap picture;
        // checkPicture is a bitmap's resource number, and 0 means no picture.
        if (picture.LoadBitmap(UINT(m_display.checkPicture))) {
            CDC memory;
            memory.CreateCompatibleDC(&dc);
            CBitmap* old = memory.SelectObject(&picture);
            CRect place = pixels(kCheckPicturePlace.left, kCheckPicturePlace.top, kCheckPicturePlace.width,
                kCheckPicturePlace.height);
            dc.BitBlt(place.left, place.top, 16, 16, &memory, 0, 0, SRCCOPY);
            // The bitmap must be out of the memory context before it is destroyed at the end of
            // this block.
            memory.SelectObject(old);
        }
    }
}

// Takes the connection down in reverse: first the functions that use the interfaces, then the
// subscription, and only then the instrument and the sink that received its events. The queue is
// cleared last, so deliveries that came in during these steps go too.
void CMainWindow::release()
{
    m_functions.reset();
    m_oInstrumentState = nullptr;
    if (m_eventPoint)
        m_eventPoint->Unadvise(m_eventCookie);
    m_eventPoint = nullptr;
    m_oInstrumentOrca = nullptr;
    m_sink = nullptr;
    m_oAppStub.disconnect();
    std::lock_guard lock(m_eventMutex);
    m_events.clear();
}

void CMainWindow::OnClose()
{
    // The connection ends while the window still exists, since post and the platform manager's
    // registration both use its handle.
    release();
    CFrameWnd::OnClose();
}
