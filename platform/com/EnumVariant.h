#pragma once
// IEnumVARIANT over a snapshot of values taken when it is made; clones share the snapshot.

#include "platform/com/ComObject.h"
#include "platform/com/Interfaces.h"

#include <memory>
#include <span>
#include <vector>

class EnumVariant : public ObjectRoot, public IEnumVARIANT {
public:
    using Interfaces = InterfaceList<IEnumVARIANT>;

    // Owns copies of the values; cleared when the last enumerator sharing it goes.
    class Snapshot {
    public:
        Snapshot() = default;
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;
        ~Snapshot();
        HRESULT assign(std::span<const VARIANT> values);
        const std::vector<VARIANT>& values() const { return m_values; }

    private:
        std::vector<VARIANT> m_values;
    };

    EnumVariant(std::shared_ptr<const Snapshot> snapshot, size_t position);

    HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumVARIANT** clone) override;

private:
    std::shared_ptr<const Snapshot> m_snapshot;
    size_t m_position = 0;
};

HRESULT createEnumVariant(std::span<const VARIANT> values, IEnumVARIANT** enumerator);
