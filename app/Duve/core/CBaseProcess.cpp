#include "app/Duve/core/CBaseProcess.h"

#include "app/Duve/core/ProcessMessages.h"

int CBaseProcess::RunNextStep()
{
    ++m_nStep;
    if (m_nStep < 0 || static_cast<std::size_t>(m_nStep) >= m_steps.size())
        return 0;
    // The step may rebuild nothing but the index; a copy keeps it alive while it runs.
    const Step step = m_steps[static_cast<std::size_t>(m_nStep)];
    step();
    return 1;
}

int CBaseProcess::StartFirstStep()
{
    m_nStep = 0;
    if (m_steps.empty())
        return 0;
    const Step step = m_steps.front();
    step();
    return 1;
}

void CBaseProcess::PostNextStep()
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(process_messages::kStep, 0, 0);
}
