#pragma once

#include "model/TraceStore/TraceStore.h"

namespace transcoder {

// Copies a fibre or a trace, with all it holds, through its stream persistence: the source is
// saved into memory without clearing its modified state and the destination loads the bytes.
// A null destination is created of the source's class; a given one must be of that class
// (E_UNEXPECTED otherwise). Failures are raised.
void CopyFiber(IFiber* source, ComPtr<IFiber>& destination, IUnknown* outer = nullptr, DWORD classContext = 0x17);
void CopyTrace(ITrace* source, ComPtr<ITrace>& destination, IUnknown* outer = nullptr, DWORD classContext = 0x17);

// A copy of a whole document, so that a save can write the copy and leave the caller's
// document modified until the file is written.
ComPtr<ITraceStore> CopyDocument(ITraceStore* source);

// Clears the modified state of a data object and of everything it holds; an object without
// IPersistStreamInit is left as it is. A failing save is raised.
void clearModified(IUnknown* object);

} // namespace transcoder
