// A stop during a repeated sequence asks whether to go on with the next operation instead.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CSequenceManager.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "platform/controls/DialogApi.h"

namespace {

constexpr int kAboutButton = 8;
constexpr int kSourceView = 4;

} // namespace

bool CMainWin::IsRepeatingSequence() const
{
    return m_pSwitchSetup && m_pSwitchSetup->GetSwitchControl() != 1 && m_pSwitchSetup->GetRepetition() != 0
        && m_nAcquisitionKind != kSourceView;
}

// A close stops for good: it asks nothing it would not wait for (the shell's close would stay
// behind the question until someone answered it).
bool CMainWin::ContinueWithNextOperation()
{
    if (!IsRepeatingSequence() || m_bClosing)
        return false;
    DiscardEmptyTrace();
    m_bContinueQuestionOpen = true;
    const int answer = MessageBox(LoadText(IDS_CONTINUE_QUESTION), LoadText(IDS_NEXT_OPERATION), MB_YESNO);
    // A live fibre found while the box was open makes the stop final whatever the answer.
    const bool goOn = m_bContinueQuestionOpen && answer == IDYES && !m_bClosing;
    m_bContinueQuestionOpen = false;
    if (!goOn)
        return false;
    endStopHold();
    EnableButton(kAboutButton, FALSE);
    m_bStopRequested = false;
    setStartButton(true);
    m_pSequenceManager->Resume();
    return true;
}

void CMainWin::DiscardEmptyTrace()
{
    CTraceInfo* record = m_pDataManager->GetCurrentTraceInfo();
    if (!record) {
        // A stop before the first wavelength began leaves the run's document without a fibre:
        // nothing to show, and nothing a file or the working context could hold.
        const CTraceStoreInfo* document = m_pDataManager->GetCurrentDataInfo();
        if (document && document->GetFiberCount() == 0)
            m_pDataManager->DeleteCurrentDocument();
        return;
    }
    LONG samples = 0;
    auto pulse = object_calls::Query<ISinglePulseTrace>(record->GetTrace());
    if (pulse)
        throwIfFailed(pulse->get_NumberOfSamples(&samples), pulse.get());
    if (pulse && samples > 0)
        return;
    m_pDataManager->RemoveCurrentTrace(true);
    const CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo();
    if (!fiber || fiber->GetTraceCount() == 0)
        m_pDataManager->DeleteCurrentDocument();
}
