/*
 * Keeps a list of texts with a current index and decides where a step from it leads, and supplies
 * the look of the step buttons and the place of the value text. Index errors are reported before
 * anything changes, so a failed call leaves the list and the current index as they were. CanStep
 * and Step share one rule for the ends: the control asks CanStep to enable its buttons, and Step
 * then moves the index.
 */
#include "controls/UpDownCommon/UpDownItems.h"

#include "platform/activex/ControlErrors.h"
#include "platform/activex/ScaleUnits.h"

#include <algorithm>

namespace {

std::u16string upper(std::u16string text)
{
    // Only a to z are changed, so accented letters match in the same case only.
    std::ranges::transform(text, text.begin(), [](char16_t c) {
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    });
    return text;
}

ComPtr<IFontDisp> fontOf(const char16_t* name, double points, bool bold)
{
    FONTDESC description;
    description.lpstrName = name;
    // The size is a currency value in ten-thousandths of a point: 14 points become 140000.
    description.cySize.int64 = static_cast<LONGLONG>(points * 10000);
    description.sWeight = bold ? 700 : 400;
    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, font.putVoid());
    return font;
}

} // namespace

ComPtr<IFontDisp> StepButtonFont(long style)
{
    if (style == 0)
        return fontOf(u"Marlett", 14, false);
    if (style == 1)
        return fontOf(u"Arial", 12, true);
    return nullptr;
}

const char16_t* StepButtonCaption(long style, int button)
{
    if (style == 0)
        return button == UpDownItems::kPrevious ? u"6" : u"5";
    if (style == 1)
        return button == UpDownItems::kPrevious ? u"-" : u"+";
    return nullptr;
}

ComPtr<IFontDisp> DesignedStepButtonFont() { return fontOf(u"Marlett", 12, false); }

HRESULT UpDownItems::Item(SHORT index, std::u16string& item) const
{
    // Having no current item is not an error, which lets CurrentText pass m_current straight
    // through and get an empty text.
    if (index == -1) {
        item.clear();
        return S_OK;
    }
    if (index < 0 || index >= Count())
        return CTL_E_INVALIDPROPERTYVALUE;
    item = m_items[static_cast<std::size_t>(index)];
    return S_OK;
}

HRESULT UpDownItems::SetItem(SHORT index, std::u16string item)
{
    // Unlike Item, -1 is refused here, since there is no entry to replace.
    if (index < 0 || index >= Count())
        return CTL_E_INVALIDPROPERTYVALUE;
    m_items[static_cast<std::size_t>(index)] = std::move(item);
    return S_OK;
}

// An insertion at or before the current item keeps the same item current.
HRESULT UpDownItems::Add(std::u16string item, SHORT index)
{
    // Checked before the empty text, so an empty item with a bad index still fails. An index equal
    // to Count is valid and inserts at the end.
    if (index != -1 && (index < 0 || index > Count()))
        return CTL_E_INVALIDPROPERTYVALUE;
    if (item.empty())
        return S_OK;
    if (index == -1) {
        m_items.push_back(std::move(item));
        return S_OK;
    }
    m_items.insert(m_items.begin() + index, std::move(item));
    // With item 1 current, inserting at 1 moves the index to 2, while inserting at 2 leaves it.
    // With none current, -1 is below any valid position and stays.
    if (m_current >= index)
        ++m_current;
    return S_OK;
}

HRESULT UpDownItems::SetCurrent(SHORT index)
{
    if (index < -1 || index >= Count())
        return CTL_E_INVALIDPROPERTYVALUE;
    m_current = index;
    return S_OK;
}

void UpDownItems::Clear()
{
    m_items.clear();
    // An old index would point past the end of the emptied list.
    m_current = -1;
}

void UpDownItems::SelectByName(const std::u16string& name)
{
    const std::u16string wanted = upper(name);
    auto match = std::ranges::find_if(m_items, [&](const std::u16string& item) { return upper(item) == wanted; });
    if (match != m_items.end())
        m_current = static_cast<SHORT>(match - m_items.begin());
    // Reached after a match too, but then m_current is no longer -1. An empty list stays at -1.
    if (m_current == -1 && !m_items.empty())
        m_current = 0;
}

std::u16string UpDownItems::CurrentText() const
{
    std::u16string text;
    Item(m_current, text);
    return text;
}

bool UpDownItems::CanStep(int button, bool loop) const
{
    const int n = Count();
    const int k = m_current;
    // Wrapping needs a second item, as a lone item would only step to itself. From -1 a step is
    // possible only this way.
    if (n > 1 && loop)
        return true;
    return button == kPrevious ? k > 0 : k >= 0 && k < n - 1;
}

void UpDownItems::Step(int button, bool loop)
{
    const int n = Count();
    const int k = m_current;
    if (button == kPrevious) {
        // From the first item or from none, the loop leads to the last item; without it the index
        // stays.
        if (k > 0)
            m_current = static_cast<SHORT>(k - 1);
        else if (loop)
            m_current = static_cast<SHORT>(n - 1);
        return;
    }
    // From none, -1 + 1 gives the first item, so no special case is needed.
    if (k < n - 1)
        m_current = static_cast<SHORT>(k + 1);
    else if (loop)
        m_current = 0;
}

int StepOfKey(unsigned key)
{
    switch (key) {
    case 38: // up
    case 39: // right
    case 33: // page up
        return UpDownItems::kNext;
    case 40: // down
    case 37: // left
    case 34: // page down
        return UpDownItems::kPrevious;
    default:
        // Callers test for a result of 0 or more, because 0 is itself a valid button.
        return -1;
    }
}

double ValueTextX(long alignment, double areaWidth, double textWidth)
{
    switch (alignment) {
    case 1:
        // A text of the full 90 pixels that DrawValue allows in a 96 pixel area starts at 96 - 90
        // - 3 = 3.
        return static_cast<double>(RoundHalfEven(areaWidth - textWidth - 3));
    case 2:
        return static_cast<double>(RoundHalfEven(areaWidth) / 2 - RoundHalfEven(textWidth) / 2 - 3);
    default:
        return 2;
    }
}
