/*
 * Borrows a DC through GetDC, the whole screen's when no window is given.
 */
#include "platform/framework/CClientDC.h"

#include "platform/framework/CWnd.h"

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

// Detach empties the wrapper first, so the base destructor finds no handle.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
