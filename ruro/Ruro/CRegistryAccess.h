#pragma once
// Reads a registry text or number with a default, optionally writing the default back when the
// value is missing; callers create one on the stack for a call.

#include "platform/framework/CObject.h"
#include "platform/framework/CString.h"
#include "platform/registry/Registry.h"

class CRegistryAccess : public CObject {
public:
    // With create: the key is created when missing and a missing value is written with the
    // default; a key that can be neither opened nor created gives an empty text. Without create:
    // nothing is written and a missing key or value gives the default. A value that is not text
    // gives the default.
    CString GetStringFromRegistry(LPCSTR subKey, LPCSTR valueName, LPCSTR defaultText, HKEY root, bool create);
    // The read-only form the older print libraries call.
    CString GetStringFromRegistry(LPCSTR subKey, LPCSTR valueName, LPCSTR defaultText, HKEY root);
    // As above for a 4-byte number; a value of another type or size gives the default.
    long GetLongFromRegistry(LPCSTR subKey, LPCSTR valueName, long defaultValue, HKEY root, bool create);
    BOOL SetStringInRegistry(LPCSTR subKey, LPCSTR valueName, LPCSTR value, HKEY root);
    BOOL SetLongInRegistry(LPCSTR subKey, LPCSTR valueName, long value, HKEY root);
    void CreateRegistryKey(LPCSTR subKey);
    BOOL CheckForNameInKey(HKEY key, LPCSTR valueName);
};
