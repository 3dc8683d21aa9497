#pragma once
// The on-screen keyboard as the main program opens it: a text typed past its field's limit is
// cut there, and the keyboard's entry field says so as the program's own fields do.

#include "ruro/Ruro/CKeyBoard.h"

class CQvtKeyBoard : public CKeyBoard {
public:
    using CKeyBoard::CKeyBoard;

    void OnEntryFull();

    DECLARE_MESSAGE_MAP()
};
