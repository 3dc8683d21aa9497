#include "app/Duve/core/CTraceInfo.h"

void CTraceInfo::CopyViewState(const CTraceInfo& other)
{
    m_view = other.m_view;
    m_bFlag = other.m_bFlag;
    m_nEventTableSelectedItemIndex = other.m_nEventTableSelectedItemIndex;
    m_nZoomOnEvent = other.m_nZoomOnEvent;
}

void CTraceInfo::SetViewState(const ViewState& source, const CDistanceUnit*, bool keep)
{
    // The values travel in metres; the unit only matters for what the graph shows.
    constexpr double kUnsetView = -9999999.0;
    const bool unset = source.values[4] == kUnsetView || source.values[4] == -1.0;
    if (unset && !keep) {
        m_view = ViewState();
        return;
    }
    m_view = source;
}
