#include "print/qvtpr16/CSheetPressComp.h"

#include "print/qvtpr16/CL_GRAPHIC.h"
#include "print/qvtpr16/CPrint.h"

namespace qvtp {

// Half-size labels, as the page is half as wide.
void CSheetPressComp::BeginGraphFont(CL_GRAPHIC& graph)
{
    m_savedFontShift = graph.GetFontShift();
    graph.SetFontShift(1);
}

void CSheetPressComp::EndGraphFont(CL_GRAPHIC& graph) { graph.SetFontShift(m_savedFontShift); }

void CSheetPressComp::EnsureSpaceForGraph(int height)
{
    if (m_engine->GetSpaceLeft() < height)
        m_engine->NewPage();
}

} // namespace qvtp
