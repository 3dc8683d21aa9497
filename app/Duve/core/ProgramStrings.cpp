#include "app/Duve/core/ProgramStrings.h"

#include "platform/com/Bstr.h"
#include "platform/resources/ResourceApi.h"

std::string ProgramString(UINT id, const char* english)
{
    char16_t text[1024] = {};
    const int length = AfxLoadString(id, text, 1024);
    if (length <= 0)
        return english;
    return utf16ToUtf8(std::u16string_view(text, static_cast<std::size_t>(length)));
}
