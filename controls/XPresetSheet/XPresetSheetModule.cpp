/*
 * Keeps one counter object, which the first call creates.
 */
#include "controls/XPresetSheet/XPresetSheetModule.h"

namespace xpresetsheet {

ServerModule& XPresetSheetObject::serverModule()
{
    static ServerModule module;
    return module;
}

} // namespace xpresetsheet
