#pragma once
// What the user sees of a box in front before answering it: whether it is the program's
// multilingual box, its text, its buttons' words and the fonts they are written in.

#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

struct ShownBox {
    bool multilingual = false;
    std::string text;
    std::vector<std::string> words;
    // The text's, then each button's.
    std::vector<HFONT> fonts;
    // The buttons' control ids, in the order of the words.
    std::vector<int> buttons;

    static ShownBox Read(HWND box);
};
