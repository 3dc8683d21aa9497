#pragma once
// The notepad's "Fiber" page: the cable and fibre identification, the locations, the file name
// (shown only), the cable maker and the fibre type.

#include "app/Duve/setup/CNotepadPageDuve.h"

class CPPNotepadFiberDuve : public CNotepadPageDuve {
public:
    explicit CPPNotepadFiberDuve(DWORD flags);

protected:
    BOOL OnInitDialog() override;
};
