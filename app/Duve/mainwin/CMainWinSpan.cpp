// The span the acquisition setup gives a trace once its fibre end is known.

#include "app/Duve/core/CMeasurementHandler.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"

bool CMainWin::ComputeSpanLimits(double fiberEnd, double* start, double* end)
{
    const CSrzSetupAcquisition* span = m_pAcquisitionSetup.get();
    if (!span || (span->m_spanStart <= 0.0 && span->m_spanEnd <= 0.0))
        return false;
    CMeasurementHandler::ComputeSpanLimits(fiberEnd, span->m_spanStart, span->m_spanEnd,
        span->m_spanEndFromFiberEnd != 0, start, end);
    return true;
}
