/*
 * Hands a call straight on to its listeners, within the caller's own call: redraw, size, bounding
 * and visibility go to the one bar and are dropped while none is set, while auto-fit and scale
 * ratios go to the attached panels. It keeps plain pointers, so a listener has to take itself off
 * before it is destroyed.
 */
#include "controls/XInfoStrip/CEvents.h"

#include <algorithm>

namespace xinfostrip {

void CEvents::Attach(PanelListener* panel) { m_panels.push_back(panel); }

void CEvents::Detach(PanelListener* panel) { std::erase(m_panels, panel); }

void CEvents::FirePanelDirty(const std::u16string& key, const std::u16string& propertyName)
{
    if (m_bar)
        m_bar->OnPanelDirty(key, propertyName);
}

void CEvents::FirePanelSetSize(const std::u16string& key)
{
    if (m_bar)
        m_bar->OnPanelSetSize(key);
}

void CEvents::FirePanelSetBound(const std::u16string& key, bool boundValue)
{
    if (m_bar)
        m_bar->OnPanelSetBound(key, boundValue);
}

// A snapshot, so that a listener that goes during the call does not disturb the walk.
void CEvents::FirePanelSetAutoFit(const std::u16string& key, bool autoFitValue)
{
    const std::vector<PanelListener*> panels = m_panels;
    for (PanelListener* panel : panels) {
        // The copy may still name a panel detached by an earlier listener, so the live list
        // decides before the pointer is used.
        if (std::ranges::find(m_panels, panel) != m_panels.end())
            panel->OnPanelSetAutoFit(key, autoFitValue);
    }
}

void CEvents::FireSetScaleMode(float scaleRatioX, float scaleRatioY)
{
    const std::vector<PanelListener*> panels = m_panels;
    for (PanelListener* panel : panels) {
        if (std::ranges::find(m_panels, panel) != m_panels.end())
            panel->OnSetScaleMode(scaleRatioX, scaleRatioY);
    }
}

void CEvents::FireVisible(const std::u16string& key, bool visible)
{
    if (m_bar)
        m_bar->OnVisible(key, visible);
}

} // namespace xinfostrip
