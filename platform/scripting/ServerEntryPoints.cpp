// The server entry points of the scripting runtime: the file-system object under the ProgID its
// clients create it by.

#include "platform/com/ClassFactory.h"
#include "platform/scripting/CFileSystemObject.h"
#include "platform/server/ServerExports.h"

namespace {

using scripting::CFileSystemObject;

const server::ClassEntry kClasses[] = {
    {scripting::CLSID_FileSystemObject, "Scripting.FileSystemObject", "", "FileSystem Object", "Both", true,
        ClassFactory<CFileSystemObject>::getClassObject},
};

const server::TypeLibEntry kTypeLib{scripting::LIBID_Scripting, 1, 0, "Microsoft Scripting Runtime"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, scripting::ScriptingObject::serverModule())
