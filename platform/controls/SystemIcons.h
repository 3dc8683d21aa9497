#pragma once
// The five system icons (application, hand, question, exclamation, asterisk), drawn in the
// classic shapes and colours at any size.

#include <QImage>

class SystemIcons {
public:
    // Null for an ordinal that is not a system icon (32512 to 32516).
    static QImage draw(unsigned ordinal, int side);
};
