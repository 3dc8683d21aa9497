/*
 * Chooses the start button's action by testing for a live acquisition first, then for idleness,
 * and otherwise requesting a stop.
 */
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"

IMPLEMENT_DYNCREATE(CMainWinEnhancedToolBar, CMainWin)

void CMainWinEnhancedToolBar::OnSideButton11()
{
    if (m_bRealTimeRunning) {
        MeasureAfterLiveAcquisition();
        return;
    }
    if (m_bIdle) {
        m_bStartedFromSideBar = true;
        setStartButton(true);
        BeginMeasurement();
        return;
    }
    RequestMeasurementStop();
}
