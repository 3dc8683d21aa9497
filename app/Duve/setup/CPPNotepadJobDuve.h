#pragma once
// The notepad's "Job" page: the job texts, and the test date and time and the measuring unit,
// which are shown only.

#include "app/Duve/setup/CNotepadPageDuve.h"

class CPPNotepadJobDuve : public CNotepadPageDuve {
public:
    explicit CPPNotepadJobDuve(DWORD flags);

protected:
    BOOL OnInitDialog() override;
};
