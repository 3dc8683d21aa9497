/*
 * Joins the two titles without a separator, a null one counting as empty: "A" and "B::" give
 * "AB:".
 */
#include "ruro/Ruro/KeyboardCaption.h"

#include <string>

CString keyboardCaption(const char* firstTitle, const char* title)
{
    std::string caption = std::string(firstTitle ? firstTitle : "") + (title ? title : "");
    if (!caption.empty() && caption.back() == ':')
        caption.pop_back();
    return CString(caption);
}
