#pragma once
// The fibre sections of an analysed event table checked against a simulated link's truth, for
// the analysis tests and for those of the modules and the instrument that analyse what they measure.

#include "analysis/EventSolver/EventSolver.h"
#include "platform/com/Unknown.h"
#include "platform/simulation/GroundTruth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace event_solver_test {

// dB: a section a few metres long is held to its loss, not to an attenuation it cannot show.
inline constexpr double kShortSectionLoss = 0.02;

// A fibre section of an event table, and whether it lies beyond the fibre end.
struct TableSection {
    double position = 0.0; // m
    double length = 0.0;   // m
    double loss = 0.0;     // dB
    bool beyondEnd = false;
};

// The table's sections in order; a table must end in an event.
inline std::vector<TableSection> tableSections(IEventCollection* table)
{
    std::vector<TableSection> sections;
    LONG count = 0;
    table->get_Count(&count);
    bool beyondEnd = false;
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IEvent> item;
        table->get_Item(i, item.put());
        if (auto event = comQuery<IPhysicalEvent>(item.get())) {
            LONG status = 0;
            event->get_Status(&status);
            beyondEnd = beyondEnd || (status & EndOfFiber) != 0;
            continue;
        }
        TableSection section;
        section.beyondEnd = beyondEnd;
        item->get_Position(&section.position);
        item->get_Length(&section.length);
        comQuery<IFiberSection>(item.get())->get_Loss(&section.loss);
        sections.push_back(section);
    }
    // A section closes the table only where no event follows it.
    if (count > 0) {
        ComPtr<IEvent> last;
        table->get_Item(count - 1, last.put());
        EXPECT_TRUE(comQuery<IPhysicalEvent>(last.get())) << "the table ends in a section";
    }
    return sections;
}

// Every section on the fibre has the attenuation of the link's section it lies in, within the
// tolerance (dB/km), or a short one its loss within kShortSectionLoss; beyond the fibre end no section carries a loss, and none follows the last event.
inline void expectSectionsOfTheLink(const std::vector<TableSection>& sections, const simulation::GroundTruth& truth,
    double tolerance)
{
    for (const auto& s : sections) {
        if (s.beyondEnd) {
            EXPECT_TRUE(std::isnan(s.loss)) << "a section of " << s.loss << " dB beyond the fibre end at " << s.position
                                            << " m";
            continue;
        }
        const double middle = s.position + s.length / 2.0;
        for (const auto& t : truth.sections) {
            if (middle < t.startPosition || middle >= t.endPosition)
                continue;
            const double attenuation = s.loss / s.length * 1000.0;
            const double expected = t.attenuation * s.length / 1000.0;
            EXPECT_TRUE(std::fabs(attenuation - t.attenuation) <= tolerance ||
                std::fabs(s.loss - expected) <= kShortSectionLoss)
                << "section of " << s.length << " m at " << s.position << " m: " << s.loss << " dB, "
                << attenuation << " dB/km for " << t.attenuation;
        }
    }
}

// dB: about twice what the receiver's slow tail still adds to the level 10 m after a -45 dB
// connector at 30 ns, where a second one 20 m on is measured.
inline constexpr double kClosePairTolerance = 0.1;

// An event of a table by its cursor A (samples) and its loss (dB).
struct TableLoss {
    double cursorA = 0.0;
    double loss = 0.0;
};

// What the table loses across two true events close together: the losses of the events it holds
// within `tolerance` samples of them and of the sections from the first of those to the second
// (metresPerSample turns the sections' positions into samples). NaN unless it holds two there.
inline double tableLossAcross(const std::vector<TableLoss>& events, const std::vector<TableSection>& sections,
    const simulation::TrueEvent& first, const simulation::TrueEvent& second, double tolerance, double metresPerSample)
{
    std::vector<TableLoss> found;
    for (const auto& e : events)
        if (e.cursorA >= first.index - tolerance && e.cursorA <= second.index + tolerance)
            found.push_back(e);
    if (found.size() != 2)
        return std::nan("");
    double loss = found[0].loss + found[1].loss;
    for (const auto& s : sections) {
        const double at = s.position / metresPerSample;
        if (at > found[0].cursorA - 0.5 && at < found[1].cursorA - 0.5)
            loss += s.loss;
    }
    return loss;
}

// What the link loses across the two true events: theirs and the fibre's between them.
inline double linkLossAcross(const simulation::GroundTruth& truth, const simulation::TrueEvent& first,
    const simulation::TrueEvent& second)
{
    double loss = first.loss + second.loss;
    for (const auto& t : truth.sections)
        if (t.startPosition >= first.position && t.endPosition <= second.position)
            loss += t.loss;
    return loss;
}

} // namespace event_solver_test
