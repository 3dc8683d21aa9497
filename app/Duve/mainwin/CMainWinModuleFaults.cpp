// The instrument's Error event at the main window: shown in the program's words, the running
// sequence ended, and the program closed when the module is left defective.

#include "app/Duve/core/CSequenceManager.h"
#include "app/Duve/frame/CMainApp.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/server/ObjectCalls.h"

int CMainWin::OnError(BSTR, BSTR source, long number, BSTR description, BSTR helpFile, long helpContext,
    BSTR interfaceText)
{
    const ComError error = InstrumentEventError(source, number, description, helpFile, helpContext, interfaceText);
    EInstrumentState state{};
    if (m_spInstrument)
        throwIfFailed(m_spInstrument->get_InstrumentState(&state), m_spInstrument.get());
    if (state != InstrumentDefective) {
        ::ShowComError(error);
        endRunAfterError();
        return 1;
    }
    // Light on the port is no fault of the module: the program stays for the files, without it.
    if (IsLiveFiberError(error)) {
        ::ShowComError(error);
        LoseInstrument(error);
        return 1;
    }
    ShowModuleFault(error);
    CMainApp::StartFailed();
    PostMessage(WM_CLOSE);
    return 1;
}

// A run the error broke off ends as a stop ends it, the module's acquisition and the sequence's
// repetitions with it; without a run the sequence's end is handled at once.
void CMainWin::endRunAfterError()
{
    if (m_bIdle) {
        OnSequenceFinished(0, 0);
        return;
    }
    m_bStopRequested = true;
    try {
        if (auto control = object_calls::Query<instrument_orca::IAcquisitionControl>(m_spInstrument.get()))
            throwIfFailed(control->Stop(), control.get());
    } catch (const ComError&) {
        // The module that reported the error may refuse the stop as well: the error is told.
    }
    m_pSequenceManager->Stop();
}

// The program works on without the module, saying on the status line why it has none.
void CMainWin::LoseInstrument(const ComError& error)
{
    CMainApp::StartFailed();
    if (!m_bIdle)
        endRunAfterError();
    ReleaseInstrument();
    SetHelpText();
    UpdateTitle();
    ApplyUserRights();
    ReportStatus(FormatComError(error, [this](unsigned id) { return std::string(LoadText(id).GetString()); }).c_str());
}
