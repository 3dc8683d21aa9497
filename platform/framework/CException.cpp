/*
 * Copies an exception's message into a caller's buffer, cutting it to fit and ending it with a
 * NUL.
 */
#include "platform/framework/CException.h"

#include <algorithm>
#include <cstring>

bool CException::GetErrorMessage(LPTSTR buffer, UINT bufferMax, UINT* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    // A size of zero must leave here, or bufferMax - 1 would wrap.
    if (!buffer || bufferMax == 0)
        return false;
    auto count = std::min(static_cast<std::size_t>(m_message.GetLength()), static_cast<std::size_t>(bufferMax - 1));
    std::memcpy(buffer, m_message.GetString(), count);
    buffer[count] = '\0';
    return !m_message.IsEmpty();
}
