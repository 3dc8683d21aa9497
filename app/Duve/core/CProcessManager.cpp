#include "app/Duve/core/CProcessManager.h"

#include "app/Duve/core/ProcessMessages.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CProcessManager, CWnd)
    ON_MESSAGE(process_messages::kStep, OnStep)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CProcessManager::~CProcessManager()
{
    RemoveAllProcesses();
    if (GetSafeHwnd())
        DestroyWindow();
}

void CProcessManager::destroy(CBaseProcess* process)
{
    if (process->GetSafeHwnd())
        process->DestroyWindow();
    delete process;
}

void CProcessManager::AddProcess(CBaseProcess* process, int append)
{
    if (append == 1) {
        m_processes.push_back(process);
        return;
    }
    if (append != 0) {
        // Handed over all the same: not listed, it would be lost.
        destroy(process);
        return;
    }
    RemoveAllProcesses();
    m_processes.push_back(process);
}

int CProcessManager::SelectFirstProcess()
{
    if (m_processes.empty())
        return 0;
    m_nCurrent = 0;
    m_pCurrent = m_processes.front();
    return 1;
}

int CProcessManager::SelectNextProcess()
{
    ++m_nCurrent;
    if (m_nCurrent < 0 || m_nCurrent >= GetProcessCount())
        return 0;
    m_pCurrent = m_processes[static_cast<std::size_t>(m_nCurrent)];
    return 1;
}

void CProcessManager::StartCurrentProcess()
{
    m_bStop = 0;
    if (!m_pCurrent)
        return;
    try {
        if (!m_pCurrent->GetSafeHwnd())
            m_pCurrent->Create(nullptr, "test2", WS_CHILD, CRect(), this, 0);
        m_pCurrent->BuildSteps();
        if (!m_pCurrent->StartFirstStep())
            tellParent(process_messages::kProcessDone);
    } catch (const ComError& error) {
        failed(error);
    }
}

void CProcessManager::Resume()
{
    m_bStop = 0;
    PostMessage(process_messages::kStep, 0, 0);
}

void CProcessManager::RemoveAllProcesses()
{
    for (CBaseProcess* process : m_processes)
        destroy(process);
    m_processes.clear();
    m_pCurrent = nullptr;
    m_nCurrent = 0;
}

LRESULT CProcessManager::OnStep(WPARAM, LPARAM)
{
    if (m_bStop || !m_pCurrent)
        return 0;
    try {
        if (!m_pCurrent->RunNextStep())
            tellParent(process_messages::kProcessDone);
    } catch (const ComError& error) {
        failed(error);
    }
    return 0;
}

void CProcessManager::OnDestroy()
{
    if (m_pCurrent && m_pCurrent->GetSafeHwnd())
        m_pCurrent->DestroyWindow();
    CWnd::OnDestroy();
}

void CProcessManager::tellParent(UINT message)
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(message, 0, 0);
}

void CProcessManager::failed(const ComError& error)
{
    if (m_showError)
        m_showError(error);
    tellParent(process_messages::kProcessFailed);
}
