#pragma once
// What the persistence frame asks of the server whose classes it carries: the server's own
// stream error codes and texts, how an object named by a stream is created, and how far a list
// may grow. Each server keeps one instance for its whole life.

#include "platform/com/MessageTable.h"
#include "platform/com/Unknown.h"

namespace persistence {

struct ServerRules {
    // The server's message table: the texts of the codes below and of everything it raises.
    const MessageTable* messages = nullptr;
    // A stream that does not begin with the class's identifier, and a version it does not read.
    HRESULT invalidStreamFormat = E_FAIL;
    HRESULT invalidStreamVersion = E_FAIL;
    // A stream that ends inside the image.
    HRESULT truncatedStream = E_FAIL;
    // Creates an object by class for a stream, a fixed child or a conversion, asking for `iid`;
    // raises the creation's failure as a ComError.
    ComPtr<IUnknown> (*create)(REFCLSID clsid, REFIID iid) = nullptr;
    // The most entries a list holds; a stream or bag count beyond it is refused.
    ULONG maximumListCount = 0;
    // The deepest a stream may nest children in children: a crafted image must not exhaust the
    // stack, nor hold a lock per level without end.
    int maximumNesting = 0;
    // A child put given an object without the field's interface: refused with E_INVALIDARG, or
    // (false) it empties the field. A list's Add always refuses such an object.
    bool refusesForeignChildren = false;
    // A list's bag Save with an empty entry: the entry is left out (it loads back empty), or
    // (false) the Save fails with E_POINTER as the stream Save does.
    bool bagSkipsEmptyEntries = false;
};

} // namespace persistence
