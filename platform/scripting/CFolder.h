#pragma once
// A folder by its path as the caller gave it (trailing separators dropped, a root kept as "C:\").

#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/scripting/Scripting.h"
#include "platform/scripting/ScriptingModule.h"

#include <string>

namespace scripting {

class CFolder : public ObjectRoot,
                public DispatchImpl<IFolder>,
                public SupportsErrorInfo<IFolder>,
                public ReportsErrors<CFolder>,
                public ScriptingObject {
public:
    using Interfaces = InterfaceList<IFolder, Entry<IDispatch, IFolder>, ISupportErrorInfo>;

    static const ErrorSource& errorSource();
    // The folder of a path, or null when no folder is there.
    static ComPtr<IFolder> open(std::u16string_view path);

    explicit CFolder(std::u16string path) : m_path(std::move(path)) { }

    HRESULT get_Path(BSTR* pbstrPath) override;
    HRESULT get_Name(BSTR* pbstrName) override;
    HRESULT get_IsRootFolder(VARIANT_BOOL* pfRootFolder) override;
    HRESULT get_SubFolders(IFolderCollection** ppfolders) override;
    HRESULT get_ParentFolder(IFolder** ppfolder) override;

private:
    const std::u16string m_path;
};

// Whether a path names a folder (or, for the second, a file that is not a folder).
bool FolderIsThere(std::u16string_view path);
bool FileIsThere(std::u16string_view path);

} // namespace scripting
