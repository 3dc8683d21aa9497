#pragma once
// Binding a display name to the object that runs for it, wherever it runs: in this process's
// running-object table, else published by another process of the user (a DispatchProxy). It
// never starts one: a client that only watches must not take the object's module.

#include "platform/remote/DispatchProxy.h"

#include <string>

namespace remote {

// The name the running-object table knows the object of a display name by.
HRESULT runningNameOf(LPCOLESTR displayName, std::u16string& runningName);

// MK_E_SYNTAX for a name no moniker takes; MK_E_UNAVAILABLE when nothing runs for it;
// E_ACCESSDENIED when the socket folder or the publisher is not the user's own.
HRESULT BindRunningObject(LPCOLESTR displayName, REFIID riid, void** result, EventPoster poster = {});

} // namespace remote
