#pragma once
// The gallery's window: rows of hosted controls with a label each, and the screenshot it writes
// once everything is painted (after the scripted input, if any).

#include "platform/activex/EventConnection.h"
#include "platform/com/Interfaces.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/DemoScroll.h"
#include "platform/win/DemoOptions.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class GalleryWindow : public CWnd {
public:
    // A control the gallery placed: its class, the label written above it (empty for the second
    // and later of a row) and its window.
    struct Placed {
        std::string progId;
        std::string label;
        HWND window;
    };

    explicit GalleryWindow(DemoOptions options) : m_options(std::move(options)) { }

    // Registers the control libraries of the folder (the program's); false, naming the library on
    // stderr, when one does not load or register.
    static bool RegisterControls(const std::filesystem::path& folder);
    // The window and every control; false when the window cannot be made. Controls that cannot be
    // created are named on stderr and left out.
    bool Build();
    int Failures() const { return m_failures; }
    const std::vector<Placed>& Controls() const { return m_placed; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    struct Label {
        int x;
        int y;
        std::string text;
    };

    IUnknown* place(LPCTSTR progId, const RECT& rect, const char* label);
    void addBatteries();
    void addGliders();
    void addButtons();
    void addPanels();
    void addHeaders();
    void addStatusBar();
    // Colour tabs, up-down lists and the stand-ins for other makers' controls, in a bottom row.
    void addTabsAndLists();
    // The navigation and container controls, in a column at the right.
    void addNavigationControls();
    // The panel status bars, under the up-down lists.
    void addInfoStrips();
    // The value entry and selection controls, in a row under everything.
    void addSelectors();
    void paintLabels();
    void takeScreenshot();

    DemoOptions m_options;
    DemoScroll m_scroll;
    bool m_inputReplayed = false;
    std::vector<Label> m_labels;
    std::vector<Placed> m_placed;
    UINT m_nextId = 100;
    int m_failures = 0;
    ComPtr<IUnknown> m_stripSink;
    EventConnection m_stripEvents;
};
