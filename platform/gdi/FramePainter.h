#pragma once
// WM_NCPAINT's default: the classic frame of a pop-up window whose frame this layer draws (the
// window layer's WindowFrame gives its sizes): a raised dialog frame or a thin border, and the
// caption with the window's text and its close box, blue while the window is active.

#include "platform/win/WinTypes.h"

void paintWindowFrame(HWND hwnd);
