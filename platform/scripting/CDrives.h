#pragma once
// The drives of the drive table when the collection was made, in letter order; an item by its
// letter ("C", "c:" or "C:\").

#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/drives/DriveTable.h"
#include "platform/scripting/Scripting.h"
#include "platform/scripting/ScriptingModule.h"

#include <optional>
#include <vector>

namespace scripting {

class CDrives : public ObjectRoot,
                public DispatchImpl<IDriveCollection>,
                public SupportsErrorInfo<IDriveCollection>,
                public ReportsErrors<CDrives>,
                public ScriptingObject {
public:
    using Interfaces = InterfaceList<IDriveCollection, Entry<IDispatch, IDriveCollection>, ISupportErrorInfo>;

    static const ErrorSource& errorSource();

    explicit CDrives(std::vector<drives::DriveEntry> drives) : m_drives(std::move(drives)) { }

    HRESULT get_Item(VARIANT Key, IDrive** ppdrive) override;
    HRESULT get__NewEnum(IUnknown** ppenum) override;
    HRESULT get_Count(LONG* plCount) override;

private:
    const std::vector<drives::DriveEntry> m_drives;
};

// The letter of a drive's name ("C", "C:", "C:\"), or null when it is none of these.
std::optional<char16_t> LetterOfDriveName(std::u16string_view name);

} // namespace scripting
