#pragma once
// The device's registry, read from the desktop through the device agent. Keys are opened by
// path; the values are asked of the agent at each query, so they follow the device.
// Results are Win32 error codes, as on Windows: ERROR_FILE_NOT_FOUND for a key or value the
// device lacks, ERROR_MORE_DATA (with the size needed) for a buffer too small, ERROR_NOT_CONNECTED
// when no agent answers.

#include "platform/registry/Registry.h"

LONG CeRegOpenKeyEx(HKEY key, LPCOLESTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG CeRegQueryValueEx(HKEY key, LPCOLESTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize);
LONG CeRegCloseKey(HKEY key);
