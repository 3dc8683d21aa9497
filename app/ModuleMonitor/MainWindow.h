#pragma once
// frmMain: the monitor's one window. Loading binds the instrument of the module at the URL
// address and connects the reactions to its events; the events arrive on the window's thread
// (posted through the window's queue) and run one at a time. The window draws its boxes and
// labels from the display state and holds the trace list, the error text and the acknowledge
// button as controls.

#include "app/ModuleMonitor/CommandLine.h"
#include "app/ModuleMonitor/MonitorEvents.h"
#include "app/ModuleMonitor/PlatformManagerLink.h"
#include "platform/framework/CButton.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CFrameWnd.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>

class CMainWindow : public CFrameWnd {
public:
    CMainWindow() = default;
    ~CMainWindow() override { release(); }

    // Creates the window hidden and runs the load sequence for a module address (isModuleAddress).
    // False when no instrument state was reached: the caller destroys the window.
    bool Load(const MonitorCommandLine& commandLine);

    // When set, each change of what the window shows is written to standard output.
    void setLog(bool log) { m_log = log; }
    const MonitorDisplay& display() const { return m_display; }

    static constexpr UINT WM_INSTRUMENT_EVENT = WM_APP + 1;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    void OnClose();
    void OnActiveTraceChanged();
    void OnAcknowledge();
    LRESULT OnInstrumentEvent(WPARAM, LPARAM);

private:
    void ConnectInstrument(const std::string& url);
    void post(std::function<void()> delivery);
    // Puts the display state on screen: controls, caption, client height, then a repaint.
    void showDisplay();
    void logChanges();
    void release();
    void drawLabel(CDC& dc, const MonitorLabelDesign& design);
    CRect pixels(int left, int top, int width, int height) const;

    MonitorDisplay m_display;
    std::unique_ptr<MonitorFunctions> m_functions;
    ComPtr<IDispatch> m_oInstrumentOrca;
    ComPtr<IInstrument> m_oInstrumentState;
    ComPtr<MonitorEventSink> m_sink;
    ComPtr<IConnectionPoint> m_eventPoint;
    DWORD m_eventCookie = 0;
    PlatformManagerLink m_oAppStub;

    CComboBox m_cboActiveTrace;
    CEdit m_txtAsyncError;
    CButton m_cmdAcknowledge;
    CFont m_normalFont;
    CFont m_boldFont;
    CFont m_statusFont;

    std::mutex m_eventMutex;
    std::deque<std::function<void()>> m_events;

    bool m_log = false;
    MonitorDisplay m_logged;
    int m_shownHeight = 0;

    DECLARE_MESSAGE_MAP()
};
