#pragma once
// What the limiters of one thread share: the collection of their records and the window
// procedure that answers a subclassed form's sizing query from them.

#include "controls/XFrameClamp/XFrameClamp.h"
#include "platform/win/WinTypes.h"

#include <string>

namespace subclassing {

// The thread's records, made on first use and kept for the life of the thread.
_colSpecs* Specs();
// "k" and the decimal handle.
std::u16string KeyOf(HWND window);
// The record under a key; null when there is none.
ComPtr<_CSpec> Record(const std::u16string& key);
// Replaces the window procedure of the record's window by the limiter's, once: a record whose
// PrevHwnd is set is left alone.
void SubclassForm(_CSpec* record);
LRESULT LimiterWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace subclassing
