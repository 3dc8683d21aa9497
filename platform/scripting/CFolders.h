#pragma once
// The sub-folders of a folder as they were when the collection was made, ordered by name
// without regard to case. Names that start with a point (hidden on this system) are left out.

#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/scripting/Scripting.h"
#include "platform/scripting/ScriptingModule.h"

#include <string>
#include <vector>

namespace scripting {

class CFolders : public ObjectRoot,
                 public DispatchImpl<IFolderCollection>,
                 public SupportsErrorInfo<IFolderCollection>,
                 public ReportsErrors<CFolders>,
                 public ScriptingObject {
public:
    using Interfaces = InterfaceList<IFolderCollection, Entry<IDispatch, IFolderCollection>, ISupportErrorInfo>;

    static const ErrorSource& errorSource();
    // Null when the folder cannot be listed.
    static ComPtr<IFolderCollection> of(const std::u16string& folderPath);

    CFolders(std::u16string folderPath, std::vector<std::u16string> names)
        : m_folderPath(std::move(folderPath)), m_names(std::move(names))
    {
    }

    HRESULT get_Item(VARIANT Key, IFolder** ppfolder) override;
    HRESULT get__NewEnum(IUnknown** ppenum) override;
    HRESULT get_Count(LONG* plCount) override;

private:
    const std::u16string m_folderPath;
    const std::vector<std::u16string> m_names;
};

} // namespace scripting
