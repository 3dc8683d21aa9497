#pragma once
// The main frame of the normal mode: what each button of the side bar does.

#include "app/Duve/mainwin/CMainWin.h"

class CMainWinEnhancedToolBar : public CMainWin {
    DECLARE_DYNCREATE(CMainWinEnhancedToolBar)

protected:
    void OnSideButton3() override { StartLiveAcquisition(); }
    void OnSideButton4() override { OpenFiles(); }
    void OnSideButton5() override { Save(false); }
    void OnSideButton6() override { CloseFiles(); }
    void OnSideButton7() override { EditSetups(); }
    void OnSideButton8() override { OnPrintButton(); }
    void OnSideButton9() override { ShowAbout(); }
    void OnSideButton10() override { ExitApplication(); }
    // Start: ends a live acquisition with a measurement, starts a measurement, or stops the one running.
    void OnSideButton11() override;
};
