#pragma once
// Binding a display name to the object that runs for it, wherever it runs: in this process's
// running-object table, else published by another process of the user (a DispatchProxy), else
// started here by its moniker.

#include "platform/remote/DispatchProxy.h"

#include <string>

namespace remote {

// The name the running-object table knows the object of a display name by.
HRESULT runningNameOf(LPCOLESTR displayName, std::u16string& runningName);

// MK_E_SYNTAX for a name no moniker takes; E_ACCESSDENIED when the socket folder or the
// publisher is not the user's own (the object is then not started here instead).
HRESULT BindRunningObject(LPCOLESTR displayName, REFIID riid, void** result, EventPoster poster = {});

} // namespace remote
