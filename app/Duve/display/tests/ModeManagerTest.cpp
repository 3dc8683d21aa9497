// The mode manager's arrangements: what each view state does to the graph's markers and event
// ticks, and which states the data view's copy follows.

#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/display/CMarkerManager.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/display/tests/FakeModeFrame.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/display/CXGraphItemTickMark.h"
#include "app/Duve/display/tests/GraphTestWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Every case builds a new window, frame, manager and view, so no arrangement carries over from the
// case before. The frame's two flags decide the event view's result: its marker mode becomes 4 in
// each of its cases, but markers and ticks can be used only with documents present and no
// acquisition running.
TEST(ModeManager, EachViewStateArrangesTheGraphsMarkersAndTicks)
{
    struct Case {
        const char* why;
        int state;
        bool documents;
        bool acquiring;
        int markerMode;
        bool markersShown;
        bool markerPicking;
        bool tickPicking;
        // The copy moves for states 1, 3 and 11 and stays at its starting 2 for 0, 5 and 7 to 10.
        // For state 2 both outcomes look the same.
        int viewCopy;
    };
    // The graph starts in marker mode 2 with its markers shown and pickable; the copy starts at 2.
    const Case cases[] = {
        {"event view with data", 2, true, false, 4, true, false, true, 2},
        {"event view in the template mode", 1, true, false, 4, true, false, true, 1},
        {"event view without data", 2, false, false, 4, false, false, false, 2},
        {"event view while an acquisition runs", 2, true, true, 4, false, false, false, 2},
        {"attenuation", 7, true, false, 2, true, true, false, 2},
        {"reflectance", 8, true, false, 7, true, true, false, 2},
        {"loss", 9, true, false, 3, true, true, false, 2},
        {"optical return loss takes attenuation's markers", 10, true, false, 2, true, true, false, 2},
        {"span keeps the marker mode", 5, true, false, 2, true, true, false, 2},
        {"acquisition page hides the markers", 3, true, false, 2, false, false, false, 3},
        {"trace information hides the markers", 11, true, false, 2, false, false, false, 11},
        {"a state the measure page sends for an unknown type changes nothing", 0, true, false, 2, true, true, true, 2},
    };
    for (const auto& c : cases) {
        GraphTestWindow window;
        // Gives the graph one tick, which starts out pickable, as the state 0 case shows. A false
        // in the tick column is therefore a change made by the mode manager.
        window.graph.AddEventMark(0, "1", 100, 4, 0);
        // Picking is turned on beforehand so that the states which end it can be told from those
        // which leave it alone.
        window.graph.EnableMarkerPicking(TRUE);
        FakeModeFrame frame;
        frame.documents = c.documents;
        frame.acquiring = c.acquiring;
        CModeManager modes;
        // The view is made through its runtime class, and the unique_ptr then owns it. It is
        // declared after the window, the frame and the manager, so it is destroyed before them.
        std::unique_ptr<CDataViewDuve> view(static_cast<CDataViewDuve*>(RUNTIME_CLASS(CDataViewDuve)->CreateObject()));
        modes.SetFrame(&frame);
        modes.SetGraphWnd(&window.graph);
        // This link is what lets SetCurrentMode reach the view, so it has to be made before the
        // state is set.
        view->SetModeManager(&modes);
        modes.SetCurrentMode(c.state);
        CMarkerManager* markers = window.graph.GetMarkerManager();
        EXPECT_EQ(modes.GetViewState(), c.state) << c.why;
        EXPECT_EQ(markers->GetMode(), c.markerMode) << c.why;
        // BOOL is an integer in which any non-zero value is true, so it is turned into a bool
        // before it is compared with one.
        EXPECT_EQ(markers->IsVisible() != FALSE, c.markersShown) << c.why;
        EXPECT_EQ(markers->IsSelectable() != FALSE, c.markerPicking) << c.why;
        // The span view rebuilds the ticks from the data view's trace: here none.
        CXGraphItemTickMark* tick = window.graph.FindEventMark(0, 0);
        // A missing tick counts as not pickable, which keeps the span case from reading through a
        // null pointer.
        EXPECT_EQ(tick && tick->IsSelectable(), c.tickPicking) << c.why;
        EXPECT_EQ(view->GetModeNumber(), c.viewCopy) << c.why;
    }
}

// A frame that writes down what the mode manager does to its side bar.
struct SideBarFrame : FakeModeFrame {
    // The number after the slash is the button's face. Button 2 with "Real Time", face 0, one line
    // and format 34 is noted as "text 2/0 Real Time 1 34".
    void SetSideButtonText(int button, const CString& text, int state, int lines, int format) override
    {
        calls.push_back("text " + std::to_string(button) + "/" + std::to_string(state) + " " + text.GetString() + " "
            + std::to_string(lines) + " " + std::to_string(format));
    }
    void EnableSideButton(int button, bool enable) override
    {
        calls.push_back((enable ? "enable " : "disable ") + std::to_string(button));
    }
    void ShowSideButton(int button, bool show) override
    {
        calls.push_back((show ? "show " : "hide ") + std::to_string(button));
    }
    void SetSideButtonMode(int button, int mode) override
    {
        calls.push_back("mode " + std::to_string(button) + " " + std::to_string(mode));
    }
    // All four overrides write to this one list, so the order between different kinds of call can
    // be checked as well as the order within a kind.
    std::vector<std::string> calls;
};

// The labels come from the string table, button by button, the first face before the second.
TEST(ModeManager, TheSideBarGetsItsLabelsAndStartingStatesInOrder)
{
    SideBarFrame frame;
    CModeManager modes;
    modes.SetFrame(&frame);
    // Buttons 2 and 10 are hidden first and still get their labels, so they are ready when they
    // are shown. Buttons 3, 5 and 6 get only one face. Buttons 4 and 7 carry the same text on both
    // faces and are the two that get a mode.
    modes.UpdateSideBar();
    const std::vector<std::string> expected = {"disable 2", "disable 4", "disable 6", "disable 7", "hide 2", "hide 10",
        "text 2/0 Real Time 1 34", "text 2/1 Stop Real Time 1 34", "text 3/0 Open 1 34", "text 4/0 Save 1 34",
        "text 4/1 Save 1 34", "text 5/0 Close 1 34", "text 6/0 Setup 1 34", "text 7/0 Print 1 34",
        "text 7/1 Print 1 34", "text 8/0 About 1 34", "text 8/1 Exit Help 1 34", "text 10/0 Start 1 18",
        "text 10/1 Stop 1 18", "mode 4 1", "mode 7 1"};
    // The lists are compared whole, so an extra, missing or moved call fails. Nothing is cleared
    // after SetFrame, so any call made there would count too.
    EXPECT_EQ(frame.calls, expected);
}

} // namespace
