#pragma once
// What the browsers do alike to their controls: an icon on a button, a path shortened into a field.

#include "platform/framework/CWnd.h"

namespace browser_controls {

void SetButtonIcon(CWnd& dialog, int id, UINT icon);
// The path shortened to `width` pixels in the field's font.
void ShowPath(CWnd& dialog, int id, const CString& path, int width);

} // namespace browser_controls
