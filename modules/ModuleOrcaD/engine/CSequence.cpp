/*
 * Runs a measurement on its own thread: Start launches it, Abort sets flags that Run has to poll,
 * and Join or Finished serves to wait for the end.
 */
#include "modules/ModuleOrcaD/engine/CSequence.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include <system_error>

namespace module_orcad {

CSequence::~CSequence()
{
    Join();
}

void CSequence::Start()
{
    try {
        m_HandleThread = std::thread([this] {
            RunWorkerThread(m_queue, GetName(), [this] { Run(); });
            m_ended.set_value();
        });
    } catch (const std::system_error&) {
        ThrowSystemFailure("CreateThread(_Thread)");
    }
}

void CSequence::Abort(bool notify)
{
    // Stored before m_abort, so a thread that sees the abort also sees the notify choice that
    // belongs to it.
    m_notify = notify;
    m_abort = true;
}

void CSequence::Join()
{
    // A thread cannot join itself, so a call made from Run returns at once.
    if (m_HandleThread.joinable() && m_HandleThread.get_id() != std::this_thread::get_id())
        m_HandleThread.join();
}

std::shared_future<void> CSequence::Finished()
{
    if (!m_HandleThread.joinable()) {
        std::promise<void> never;
        never.set_value();
        return never.get_future().share();
    }
    return m_finished;
}

} // namespace module_orcad
