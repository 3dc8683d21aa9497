#pragma once
// The processes of one sequence, run in order: a hidden child window of the sequence manager that
// receives the step messages and tells its parent when the current process is done or failed.

#include "app/Duve/core/CBaseProcess.h"
#include "app/Duve/core/ComErrorPresenter.h"

#include <cstddef>
#include <memory>
#include <vector>

class CProcessManager : public CWnd {
public:
    CProcessManager() = default;
    ~CProcessManager() override;

    // append 1: at the end; 0: every listed process is destroyed first. Takes the process over (and
    // destroys it for any other value).
    void AddProcess(CBaseProcess* process, int append);
    int SelectFirstProcess();
    int SelectNextProcess();
    void StartCurrentProcess();
    void Resume();
    void RequestStop() { m_bStop = 1; }
    void RemoveAllProcesses();

    CBaseProcess* GetCurrentProcess() const { return m_pCurrent; }
    int GetProcessCount() const { return static_cast<int>(m_processes.size()); }
    CBaseProcess* GetProcess(int index) const { return m_processes.at(static_cast<std::size_t>(index)); }
    bool IsLastProcessCurrent() const { return m_nCurrent + 1 >= GetProcessCount(); }
    int IsStopRequested() const { return m_bStop; }
    void SetErrorPresenter(ComErrorPresenter presenter) { m_showError = std::move(presenter); }

protected:
    LRESULT OnStep(WPARAM, LPARAM);
    void OnDestroy();

private:
    void tellParent(UINT message);
    void failed(const ComError& error);
    static void destroy(CBaseProcess* process);

    CBaseProcess* m_pCurrent = nullptr;
    std::vector<CBaseProcess*> m_processes;
    int m_nCurrent = 0;
    int m_bStop = 0;
    ComErrorPresenter m_showError;

    DECLARE_MESSAGE_MAP()
};
