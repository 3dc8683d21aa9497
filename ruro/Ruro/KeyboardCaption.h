#pragma once

#include "platform/framework/CString.h"

// The caption of a keyboard or keypad: the target's first title then its title, one trailing ":"
// dropped.
CString keyboardCaption(const char* firstTitle, const char* title);
