/*
 * Raises a failure again under a longer source: prefix "A:" on source "B:" gives "A:B:".
 */
#include "controls/common/ErrorSource.h"

#include "platform/activex/RaiseError.h"

#include <string>

HRESULT PrefixErrorSource(HRESULT hr, std::u16string_view prefix)
{
    if (SUCCEEDED(hr))
        return hr;
    ErrorText text = TakeErrorText();
    return RaiseError(hr, std::u16string(prefix) + text.source, text.description);
}
