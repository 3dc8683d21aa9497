#include "services/BayScout/CErrorManager.h"

#include "services/BayScout/CNewAllocException.h"
#include "services/BayScout/ExceptionLog.h"
#include "services/BayScout/StructuredExceptions.h"

#include <system_error>

namespace ReraError {
namespace {

CErrorManager* g_manager = nullptr;
std::mutex g_managerLock;

} // namespace

CErrorManager& CErrorManager::GetInstance()
{
    std::lock_guard lock(g_managerLock);
    if (!g_manager) {
        g_manager = new CErrorManager;
        g_manager->Install();
    }
    return *g_manager;
}

void CErrorManager::DeleteInstance()
{
    std::lock_guard lock(g_managerLock);
    delete g_manager;
    g_manager = nullptr;
}

CErrorManager::~CErrorManager()
{
    removeFaultTranslator();
}

void CErrorManager::Install()
{
    std::lock_guard lock(m_Lock);
    // A failure here is reported as the run-time's unexpected function would have reported it.
    try {
        if (!installFaultTranslator())
            throw std::system_error(errno, std::system_category(), "the fault handler cannot be installed");
        m_Installed = true;
    } catch (...) {
        try {
            OnUnexpected();
        } catch (...) {
        }
    }
}

int OnAllocationFailure(std::size_t size)
{
    if (size <= 1)
        return 0;
    throw CNewAllocException();
}

} // namespace ReraError
