#pragma once
// What the print page tests share: a page's controls looked at and tapped.

#include "platform/framework/CWnd.h"

namespace print_page_testing {

HWND Item(CWnd& page, int id);
bool Checked(CWnd& page, int id);
bool Enabled(CWnd& page, int id);
bool Visible(CWnd& page, int id);
// A tap on the control (on a check box's text), its messages handled.
void TapControl(CWnd& page, int id);

} // namespace print_page_testing
