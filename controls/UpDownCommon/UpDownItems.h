#pragma once
// The item list of the up-down lists and their step rule: items in the order of insertion, a
// current index (-1 for none), the first item matching a name without regard to case, and which
// way a step may go at the ends, with or without wrapping around.

#include "platform/activex/OleObjects.h"
#include "platform/com/Types.h"

#include <string>
#include <vector>

class UpDownItems {
public:
    // Index 0 steps to the previous item, index 1 to the next.
    static constexpr int kPrevious = 0;
    static constexpr int kNext = 1;

    SHORT Count() const { return static_cast<SHORT>(m_items.size()); }
    SHORT Current() const { return m_current; }
    // The item at the index; the empty text for -1. The range error for any other index outside.
    HRESULT Item(SHORT index, std::u16string& item) const;
    HRESULT SetItem(SHORT index, std::u16string item);
    // An empty item adds nothing; index -1 appends, 0 to Count inserts before that position.
    HRESULT Add(std::u16string item, SHORT index);
    // -1 to Count - 1.
    HRESULT SetCurrent(SHORT index);
    void Clear();
    // The first item equal to the name in capitals becomes current; without a match, a list
    // without a current item takes the first.
    void SelectByName(const std::u16string& name);
    std::u16string CurrentText() const;

    // Whether the step button of that index is enabled.
    bool CanStep(int button, bool loop) const;
    // The step itself (the caller checked CanStep).
    void Step(int button, bool loop);

private:
    std::vector<std::u16string> m_items;
    SHORT m_current = -1;
};

// The text that fits in maxWidth: the text itself, or as many leading characters as fit
// followed by "...", or "..." alone.
template <class Measure>
std::u16string FitValueText(const std::u16string& text, double maxWidth, Measure width)
{
    if (width(text) <= maxWidth)
        return text;
    for (std::size_t keep = text.size(); keep-- > 0;) {
        std::u16string cut = text.substr(0, keep) + u"...";
        if (width(cut) <= maxWidth || keep == 0)
            return cut;
    }
    return u"...";
}

// The step buttons' look for a button style: 0 arrows (Marlett 14 points, "6" down and "5" up),
// 1 signs (Arial 12 points bold, "-" and "+"); a null font and caption for any other style.
ComPtr<IFontDisp> StepButtonFont(long style);
const char16_t* StepButtonCaption(long style, int button);
// As designed, before a style is applied: Marlett 12 points.
ComPtr<IFontDisp> DesignedStepButtonFont();

// The step of a key of the list (up, right and page up the next item; down, left and page down
// the previous one); -1 for any other key.
int StepOfKey(unsigned key);

// The value text's left edge for the alignment (0 left, 1 right, 2 three pixels left of centre).
double ValueTextX(long alignment, double areaWidth, double textWidth);
