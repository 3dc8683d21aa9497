#pragma once
// Groups the calling thread's changes to one hive into a single atomic write: they all reach the
// file at commit(), or none of them when the transaction ends without it. While it is open,
// other threads and processes that use the hive wait, so keep it short.

#include "platform/registry/Registry.h"

namespace registry {

class Hive;

class Transaction {
public:
    // The hive of `root` (HKEY_CLASSES_ROOT is in HKEY_LOCAL_MACHINE's).
    explicit Transaction(HKEY root);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // ERROR_SUCCESS when the transaction could start.
    LONG status() const { return m_status; }
    LONG commit();

private:
    Hive* m_hive = nullptr;
    bool m_open = false;
    LONG m_status = ERROR_SUCCESS;
};

} // namespace registry
