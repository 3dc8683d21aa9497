#include "platform/framework/CPalette.h"

int CPalette::GetEntryCount() const
{
    WORD entries = 0;
    return GetObject(sizeof entries, &entries) ? entries : 0;
}
