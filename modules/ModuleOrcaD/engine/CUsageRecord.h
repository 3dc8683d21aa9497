#pragma once
// One power consumer of the module as the platform's usage log knows it: opened while the block
// draws its currents (mA on the +3.3 V, +5 V, +12 V and -12 V lines), closed when it stops.

#include "modules/ModuleOrcaD/CSupplyCurrent.h"
#include "platform/com/Types.h"

namespace module_orcad {

class CUsageRecord {
public:
    void Set(USHORT moduleId, const CSupplyCurrent& supply);
    void SetModuleId(USHORT moduleId) { m_moduleId = moduleId; }
    void SetDisabled(bool disabled) { m_disabled = disabled; }
    bool IsOpen() const { return m_open; }
    // A refused record raises the platform's code.
    void Begin();
    void End();

private:
    void Call(bool open);

    bool m_open = false;
    USHORT m_moduleId = 0;
    USHORT m_currents[4]{};
    bool m_disabled = false;
};

} // namespace module_orcad
