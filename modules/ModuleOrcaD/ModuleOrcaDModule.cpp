#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"

#include "modules/ModuleOrcaD/CalibrationClasses.h"

namespace module_orcad {

ServerModule& serverModule()
{
    static ServerModule module;
    return module;
}

const MessageTable& messageTable()
{
    static const MessageTable table{
        {static_cast<DWORD>(kInvalidStreamFormat), "The given stream format is invalid.%0"},
        {static_cast<DWORD>(kInvalidStreamVersion), "The given stream version (%1!d!) is invalid.%0"},
    };
    return table;
}

const persistence::ServerRules& calibrationRules()
{
    // A list holds no more entries than the engine's lists, whose count is 8 bits wide; the
    // deepest tree nests a gain mode nine objects below the root.
    static const persistence::ServerRules rules{
        .messages = &messageTable(),
        .invalidStreamFormat = kInvalidStreamFormat,
        .invalidStreamVersion = kInvalidStreamVersion,
        .create = &CreateInstanceWithErrorInfo,
        .maximumListCount = 255,
        .maximumNesting = 16,
        .refusesForeignChildren = true,
        .bagSkipsEmptyEntries = false,
    };
    return rules;
}

} // namespace module_orcad
