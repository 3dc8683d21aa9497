#pragma once
// What the monitor window shows, apart from the window: every label's caption, colour and
// visibility, the trace list and its selection, the loaded path, the check picture, the error
// area and the client height. The window draws this; the display routines change it.

#include "app/ModuleMonitor/MonitorLayout.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A colour as 0x00BBGGRR.
using MonitorColour = std::uint32_t;
inline constexpr MonitorColour kBlack = 0;
inline constexpr MonitorColour kDarkRed = 192;
inline constexpr MonitorColour kDarkGreen = 32768;

// The check pictures: bitmap resources of the program.
inline constexpr int kRedCross = 101;
inline constexpr int kGreenTick = 102;

struct MonitorLabel {
    std::string caption;
    std::string tag;
    MonitorColour colour = kBlack;
    bool visible = true;
};

class MonitorDisplay {
public:
    MonitorDisplay();

    // Throws std::out_of_range for a name the window does not have.
    MonitorLabel& label(const std::string& name) { return m_labels.at(name); }
    const MonitorLabel& label(const std::string& name) const { return m_labels.at(name); }

    // Recolours every label whose tag is exactly the one given.
    void SetLabelsColor(const std::string& tag, MonitorColour colour);
    void SetClientHeight(int twips) { clientHeight = twips; }
    // Clears the path box and draws the text in it (empty: blank).
    void DrawPath(const std::string& text) { path = text; }
    // Puts the status line on screen before the routine goes on.
    void repaintNow() const
    {
        if (repaint)
            repaint();
    }

    std::string caption = "Monitor Orca";
    std::vector<std::string> traces;   // cboActiveTrace's entries
    int selected = -1;                 // its selected entry, -1 for none
    std::string path;                  // picPath
    int checkPicture = 0;              // imgCheckFirstConnector: 0, kRedCross or kGreenTick
    std::string errorText;             // txtAsyncError
    bool acknowledgeEnabled = true;    // cmdAcknowledge
    int clientHeight = 8850;           // the design height until the load sets it
    std::function<void()> repaint;

private:
    std::map<std::string, MonitorLabel> m_labels;
};
