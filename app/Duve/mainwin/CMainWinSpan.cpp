// The span the acquisition setup gives a trace once its fibre end is known.

#include "app/Duve/core/CMeasurementHandler.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"

bool CMainWin::ComputeSpanLimits(double fiberEnd, double* start, double* end)
{
    return m_pAcquisitionSetup && CMeasurementHandler::SetupSpanLimits(*m_pAcquisitionSetup, fiberEnd, start, end);
}
