#pragma once
// A caption cut from the right, one character at a time with "..." after it, until its measured
// width is within the limit (or only "..." is left); a caption that fits stays whole.

#include <functional>
#include <string>

std::u16string FitCaption(const std::u16string& caption, float limit,
    const std::function<double(const std::u16string&)>& measure);
