#include "controls/X3DExtras/CaptionFitting.h"

std::u16string FitCaption(const std::u16string& caption, float limit,
    const std::function<double(const std::u16string&)>& measure)
{
    std::u16string fitted = caption;
    for (std::size_t cut = 0; cut < caption.size() && limit < measure(fitted);) {
        ++cut;
        fitted = caption.substr(0, caption.size() - cut) + u"...";
    }
    return fitted;
}
