#pragma once
// Writes what a window (with its children and scroll bars) shows to a PNG file: how tests and reviewers look at
// the program. The file appears whole or not at all.

#include "platform/win/WinTypes.h"

#include <string>

// Paints what is due first. Returns false, with the last error set, when the handle is not a
// window or the file cannot be written.
bool captureWindowToPng(HWND hwnd, const std::string& path);
