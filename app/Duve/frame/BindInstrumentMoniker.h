#pragma once
// Binds the object a moniker text names, for an interface; a failure is raised as a COM error
// that reads: the object's own error when it set one, else the moniker text as source and the
// system's text for the code.

#include "platform/com/ComError.h"

#include <string_view>

HRESULT BindInstrumentMoniker(std::u16string_view displayName, void* bindOptions, REFIID iid, void** result);
