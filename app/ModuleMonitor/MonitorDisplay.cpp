/*
 * Fills the label table from the window's layout, keyed by name, and recolours labels as a group
 * by tag.
 */
#include "app/ModuleMonitor/MonitorDisplay.h"

MonitorDisplay::MonitorDisplay()
{
    for (const MonitorLabelDesign& design : monitorLabels())
        m_labels[design.name] = MonitorLabel {design.caption, design.tag};
}

void MonitorDisplay::SetLabelsColor(const std::string& tag, MonitorColour colour)
{
    for (auto& [name, label] : m_labels) {
        if (label.tag == tag)
            label.colour = colour;
    }
}
