#pragma once
// What a server library registers: a table of its classes and, optionally, its type library.
//
// For each class, under HKEY_CLASSES_ROOT:
//   <ProgID>                     = description, with "CLSID" = {clsid}
//   <VersionIndependentProgID>   = description, with "CLSID" = {clsid} and "CurVer" = <ProgID>
//   CLSID\{clsid}                = description, with "ProgID", "VersionIndependentProgID",
//                                  "InprocServer32" (= module path, value "ThreadingModel"),
//                                  "TypeLib" = {libid} and, for programmable classes, an empty
//                                  "Programmable" key.
// The type library: TypeLib\{libid}\<major.minor> = help string, with the module path under
// "0\linux" (Windows keeps it under "0\win32"; the language 0 stays).

#include "platform/com/Unknown.h"

#include <span>
#include <string>
#include <string_view>

namespace server {

struct ClassEntry {
    CLSID clsid;
    std::string_view progId;                   // "Rera.TraceStore.Fiber.1"; empty: none
    std::string_view versionIndependentProgId; // "Rera.TraceStore.Fiber"; empty: none
    std::string_view description;
    std::string_view threadingModel = "Both";
    bool programmable = false;
    // DllGetClassObject's answer for this class, e.g. ClassFactory<Fiber>::getClassObject.
    HRESULT (*getClassObject)(REFIID riid, void** ppv) = nullptr;
    // The ProgID keys' own spelling when it differs from the "ProgID" and "CurVer" values that
    // name them; keys ignore case, so both name the same class.
    std::string_view progIdKey = {};
    std::string_view versionIndependentProgIdKey = {};
};

struct TypeLibEntry {
    GUID libid;
    WORD major = 1;
    WORD minor = 0;
    std::string_view helpString;
};

// All keys are written in one registry transaction: on failure nothing of it remains.
HRESULT registerServer(std::span<const ClassEntry> classes, std::string_view modulePath,
    const TypeLibEntry* typeLib = nullptr);
// Removes the same keys; a ProgID key that now names another class is left alone.
HRESULT unregisterServer(std::span<const ClassEntry> classes, const TypeLibEntry* typeLib = nullptr);
HRESULT getClassObject(std::span<const ClassEntry> classes, REFCLSID clsid, REFIID riid, void** ppv);
// Serves every class of the table that has a class object from this process
// (CoRegisterClassObject), so that creation finds it without loading its library; stops at the
// first failure.
HRESULT serveClasses(std::span<const ClassEntry> classes, DWORD clsContext);
// A server linked into the program: its classes registered with the library (or program) that
// holds the table as their server, then served from this process.
HRESULT registerInProcess(std::span<const ClassEntry> classes, const TypeLibEntry* typeLib = nullptr);

// The path of the shared library (or program) that holds `address`.
std::string modulePathOf(const void* address);

} // namespace server
