#include "model/TraceStore/TraceStoreModule.h"

namespace trace_store {

ServerModule& serverModule()
{
    static ServerModule module;
    return module;
}

const MessageTable& messageTable()
{
    static const MessageTable table{
        {static_cast<DWORD>(E_INVALID_STREAM_FORMAT), "The given stream format is invalid.%0"},
        {static_cast<DWORD>(E_INVALID_STREAM_VERSION), "The given stream version (%1!d!) is invalid.%0"},
    };
    return table;
}

} // namespace trace_store
