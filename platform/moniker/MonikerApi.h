#pragma once
// The moniker service: parsing display names, binding them, and the process's running-object
// table. The platform's instrument moniker ("Rera.Instrument:") is the display name it knows.

#include "platform/moniker/MonikerInterfaces.h"

HRESULT CreateBindCtx(DWORD reserved, IBindCtx** bindContext);
// MK_E_SYNTAX, with eaten at the first character not understood, for a name no moniker takes.
HRESULT MkParseDisplayName(IBindCtx* bindContext, LPCOLESTR name, ULONG* eaten, IMoniker** moniker);
// Parses and binds a display name; bindOptions must be null.
HRESULT CoGetObject(LPCOLESTR name, void* bindOptions, REFIID riid, void** result);
HRESULT BindMoniker(IMoniker* moniker, DWORD options, REFIID riid, void** result);
HRESULT GetRunningObjectTable(DWORD reserved, IRunningObjectTable** table);
