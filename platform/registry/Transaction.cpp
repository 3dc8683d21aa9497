/*
 * Resolves a root to its hive, begins a transaction there and ends it at most once: in commit(),
 * or in the destructor, which passes false.
 */
#include "platform/registry/Transaction.h"

#include "platform/registry/RegistryStore.h"

namespace registry {

Transaction::Transaction(HKEY root)
{
    auto ref = RegistryStore::instance().resolve(root);
    if (!ref) {
        m_status = ERROR_INVALID_HANDLE;
        return;
    }
    m_hive = ref->hive;
    m_status = m_hive->beginTransaction();
    m_open = m_status == ERROR_SUCCESS;
}

Transaction::~Transaction()
{
    if (m_open)
        m_hive->endTransaction(false);
}

LONG Transaction::commit()
{
    if (!m_open)
        return m_status == ERROR_SUCCESS ? ERROR_INVALID_PARAMETER : m_status;
    // Cleared first, so the destructor does not end it again.
    m_open = false;
    return m_hive->endTransaction(true);
}

} // namespace registry
