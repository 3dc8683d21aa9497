#pragma once
// The log viewer's window: the lines in a list that follows the newest, and a status bar with the
// libraries that have announced themselves and the number of lines. It answers the copy-data
// messages of the libraries, which reach it from its window link's thread.

#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/CStatusBar.h"
#include "services/BayScout/EHLogSkeleton/LogFile.h"
#include "services/BayScout/LogWindowLink.h"

#include <atomic>
#include <string>

class CLogViewerFrame : public CFrameWnd {
public:
    static constexpr UINT WM_TAKE_SCREENSHOT = WM_APP + 1;
    // The oldest lines leave the list beyond this many; the log file keeps them all.
    static constexpr int kMaximumLines = 10000;

    // Registers the viewer's window class, creates the window and starts answering the libraries.
    bool CreateViewer(const std::string& logFile, std::string* reason);

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);
    LRESULT OnTakeScreenshot(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    std::int64_t deliver(const log_window::CopyData& message);
    void showLine(const std::string& line);
    void widenFor(const std::string& line);
    void showNewest();
    void updateStatus();

    CListBox m_lines;
    CStatusBar m_status;
    LogFile m_logFile;
    std::string m_logPath;
    log_window::WindowEndpoint m_endpoint;
    std::atomic<bool> m_closing{false};
    int m_openLibraries = 0;
};
