#pragma once

#include "platform/com/MessageTable.h"
#include "platform/com/ServerModule.h"

// Counts the live objects and locks of the TraceTranscoder server and holds its message table.
struct TranscoderModule {
    static ServerModule& serverModule();
    static const MessageTable& messages();
};
