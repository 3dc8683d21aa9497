#pragma once
// The framework's installation in a library: made and installed when the library loads, deleted
// when it unloads. It handles the faults of the thread that loaded the library.
//
// Departures: the fault handler is put back at unload, since a handler left pointing into an
// unloaded library would fault in turn; the allocation-failure handler is not installed, because
// the new-handler of this platform is the whole process's, not the library's, and would turn every
// failed allocation of the host into a CNewAllocException its handlers do not expect; and the
// terminate handler stays the run-time's, which already ends the process by abort, after naming
// the exception.

#include <cstddef>
#include <mutex>

namespace ReraError {

class CErrorManager {
public:
    static CErrorManager& GetInstance();
    static void DeleteInstance();

    bool Installed() const { return m_Installed; }

private:
    CErrorManager() = default;
    ~CErrorManager();
    void Install();

    std::mutex m_Lock;
    bool m_Installed = false;
};

// The allocation-failure handler: a request of 0 or 1 byte fails in the ordinary way (0 is
// returned and nothing is thrown); any larger one throws a CNewAllocException.
int OnAllocationFailure(std::size_t size);

} // namespace ReraError
