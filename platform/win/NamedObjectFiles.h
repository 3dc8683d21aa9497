#pragma once
// The files behind a named object shared between processes: a presence file that every process
// holding the object keeps a shared lock on (so that a second copy of a program sees the first),
// and a lock file whose exclusive lock is a mutex's ownership. They live in a folder of the user's
// own ($XDG_RUNTIME_DIR, else /tmp/duve-objects-<uid>, mode 0700); a folder someone else owns or
// others can enter is refused, named on the standard error.

#include "platform/win/WinTypes.h"

#include <optional>
#include <memory>
#include <string>

class NamedObjectFiles {
public:
    ~NamedObjectFiles();
    NamedObjectFiles(const NamedObjectFiles&) = delete;
    NamedObjectFiles& operator=(const NamedObjectFiles&) = delete;

    // Opens the files of the name and joins its holders. `existed` tells whether another process
    // held it already. Null, with the last error set, when the folder or files cannot be used.
    static std::unique_ptr<NamedObjectFiles> open(const std::u16string& name, bool& existed);
    // Whether some process holds the name now (for OpenMutex).
    static bool isHeldElsewhere(const std::u16string& name);

    bool tryLock();
    void unlock();

private:
    NamedObjectFiles(int presence, int lock) : m_presence(presence), m_lock(lock) { }
    static std::optional<std::string> pathFor(const std::u16string& name, const char* suffix);

    int m_presence = -1;
    int m_lock = -1;
};
