#pragma once
// Functions shared by the window layer's own sources; not for the layers above.

#include "platform/win/ShellApi.h"
#include "platform/win/WindowTable.h"

#include <string>

#include <vector>

class QPainter;
class QPoint;
class QRect;
class QRegion;

namespace win {

// Calls the window's current procedure on the calling thread; 0 when the window is gone.
LRESULT deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Posts the device's (or SendInput's) mouse or key message: dropped when retrieved if the window
// has been disabled since. False when the window is not one of this process.
bool postInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Drops the windows of a thread that has ended.
void forgetThreadWindows(DWORD thread);
// Presents the surfaces drawn by other threads since they were last shown (user-interface thread).
void presentPendingSurfaces();
// The user moved or resized a visible top-level window (screen coordinates).
void hostGeometryChanged(HWND hwnd, const QRect& geometry);
// The deepest visible, enabled window of a top-level window's tree under a point of the window
// (window coordinates: its frame's corner is 0,0); the window itself on its frame; null when it
// is disabled.
HWND hitTest(HWND topLevel, POINT windowPoint);
// The deepest window under a screen point in the order of this layer's top-level windows that the
// display shows (hitTest's); null when none lies there or the one in front is disabled.
HWND shownWindowAt(POINT screen);

// Looks the window up with the table locked; sets ERROR_INVALID_WINDOW_HANDLE when it is not one.
WindowObject* findWindow(HWND hwnd);
// The window's client origin in screen coordinates (table locked).
POINT screenOrigin(const WindowObject& window);
// The whole window, its frame included, in screen coordinates (table locked).
RECT screenRect(const WindowObject& window);
// The window and its ancestors are visible (table locked).
bool isVisible(const WindowObject& window);
// The window and its ancestors below the top-level window are visible (table locked).
bool isShownBelowRoot(const WindowObject& window);
// The top-level window a window belongs to (table locked).
WindowObject* rootOf(WindowObject& window);
// Adds an area (client coordinates, null for all) to a window's update region, and to its
// children's unless it clips them: then to the whole tree below, since its paint covers it,
// whatever the descendants clip (table locked). Collects the threads to wake.
void invalidateLocked(WindowObject& window, const QRegion* area, bool erase, bool allChildren,
                      std::vector<DWORD>& threads);
void wakeThreads(const std::vector<DWORD>& threads);
// The first visible window of the thread that needs painting, for the message loop.
HWND windowNeedingPaint(DWORD thread, HWND filter);
// Focus, activation and capture forget a window that is being destroyed.
void forgetInputState(HWND hwnd);
// Destroys the window's menu and system menu (with the window).
void forgetWindowMenus(HWND hwnd);
// False when the window's system menu has the command disabled or grayed.
bool isSystemCommandEnabled(HWND hwnd, UINT command);
// The HDROP of WM_DROPFILES for files dropped at a client point of the receiver.
HDROP makeDrop(const std::vector<std::u16string>& files, POINT point);
// Shows the current cursor on the Qt windows (user-interface thread).
void applyCursor();
// Makes, shows, hides or drops the Qt window of a top-level window to match its state
// (user-interface thread only; call with the table unlocked).
void syncHost(HWND hwnd);
// Runs the hook chain of a kind on the calling thread (its own hooks, then the process's); 0
// when none is installed, or when that kind is already running on the thread.
LRESULT callHooks(int kind, int code, WPARAM wParam, LPARAM lParam);
bool hasHooks(int kind);
// Inverts the pixels of the carets shown now in a top-level window's tree, painted at the offset
// from the surface's coordinates (call without the surface's mutex).
void drawCarets(HWND topLevel, QPainter& painter, QPoint offset);
// A window being destroyed takes its caret with it.
void forgetCaret(HWND hwnd);

} // namespace win
