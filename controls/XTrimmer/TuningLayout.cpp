#include "controls/XTrimmer/TuningLayout.h"

#include "platform/vbrt/Rounding.h"

#include <algorithm>
#include <cmath>

namespace xtrimmer {

TuningLayout ArrangeTuning(int height, int width, const TuningMeasures& m)
{
    TuningLayout layout;
    const double band = std::round((m.titlePoints + 8 + m.titleMarginTop + m.titleMarginBottom) * 10000) / 10000;
    layout.titleBand = static_cast<int>(vb::RoundHalfEven(band * m.twipsPerPixelY + 90 * m.titlePoints / 8.25));
    const int smallest = layout.titleBand + m.buttonSize + 90 + m.buttonSize + 90;
    layout.height = std::max(height, smallest);
    layout.width = std::max(width, smallest);
    layout.edit.top = layout.height - 90 - m.editHeight;
    layout.edit.height = m.editHeight;
    layout.label.top = layout.edit.top - 15 - m.labelHeight;
    layout.label.height = m.labelHeight;
    layout.add = {layout.width - 90 - m.buttonSize, layout.height - 90 - m.buttonSize, m.buttonSize, m.buttonSize};
    layout.list.top = layout.titleBand;
    layout.list.height = layout.label.top - 60 - layout.titleBand;
    layout.remove = {layout.add.left, layout.list.top + layout.list.height - m.buttonSize, m.buttonSize, m.buttonSize};
    const int inner = layout.add.left - 180;
    layout.label.left = 120;
    layout.label.width = inner;
    layout.edit.left = 90;
    layout.edit.width = inner;
    layout.list.left = 120;
    layout.list.width = inner;
    layout.valueColumnWidth = static_cast<int>(inner - (m.scrollBarWidth + 7 * m.twipsPerPixelX));
    return layout;
}

} // namespace xtrimmer
