#pragma once
// The program's open and save browsers behind the file flows: each question opens the touch
// browser over the parent window.

class CWnd;

void InstallProgramBrowsers(CWnd* parent);
