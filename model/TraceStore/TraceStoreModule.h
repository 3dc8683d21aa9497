#pragma once
// The TraceStore server: its object counter, its message table and its own status codes.

#include "platform/com/MessageTable.h"
#include "platform/com/ServerModule.h"

inline constexpr HRESULT E_INVALID_STREAM_FORMAT = hresultOf(0xC0040400);
inline constexpr HRESULT E_INVALID_STREAM_VERSION = hresultOf(0xC0040401);

namespace trace_store {

ServerModule& serverModule();
const MessageTable& messageTable();

} // namespace trace_store
