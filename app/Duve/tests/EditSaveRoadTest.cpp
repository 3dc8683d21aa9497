// An event changed, inserted or deleted on the measured screen and saved: the file read back
// holds the edit, and no other change.

#include "EditRoadSupport.h"

#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace edit_road;

struct SavedEvent {
    double position = 0.0;
    bool changed = false;
    EEventType type = PositiveSplice;
    LONG status = 0;
};

// Each trace's physical events in a saved file, in table order.
std::vector<std::vector<SavedEvent>> savedEvents(const std::filesystem::path& file)
{
    std::vector<std::vector<SavedEvent>> result;
    for (const ComPtr<ITrace>& trace : SavedTraces(file)) {
        ComPtr<IEventCollection> table;
        LONG events = 0;
        result.emplace_back();
        if (!trace || FAILED(trace->get_EventTable(table.put())) || !table
            || FAILED(table->get_Count(&events)))
            continue;
        for (LONG i = 0; i < events; ++i) {
            ComPtr<IEvent> event;
            ComPtr<IPhysicalEvent> physical;
            ComPtr<IEventState> state;
            if (FAILED(table->get_Item(i, event.put())) || !event
                || FAILED(event->QueryInterface(IPhysicalEvent::iid, physical.putVoid())))
                continue;
            SavedEvent saved;
            physical->get_Position(&saved.position);
            physical->get_Type(&saved.type);
            physical->get_Status(&saved.status);
            VARIANT_BOOL changed = VARIANT_FALSE;
            if (SUCCEEDED(event->QueryInterface(IEventState::iid, state.putVoid())) && state)
                state->get_EventChanged(&changed);
            saved.changed = changed != VARIANT_FALSE;
            result.back().push_back(saved);
        }
    }
    return result;
}

// The event table's Delete button, below Insert....
const QPoint kDelete(617, 466);

bool isChangedEvent(const SavedEvent& event)
{
    return event.changed;
}

bool isReflectionAddedByUser(const SavedEvent& event)
{
    return event.type == Reflection && (event.status & AddedByUser) != 0;
}

struct EditCase {
    const char* name;
    std::string edit;
    bool eventAtA;       // an event where A was dragged, marked by `mark`
    bool (*mark)(const SavedEvent&);
    bool thirdEventStays;
};

void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.name;
}

const EditCase kEdits[] = {
    {"Change", At("click", kChange) + " wait " + DragMarkerA() + At("click", kPanelOk) + " wait", true, isChangedEvent,
        false},
    {"Insert",
        At("click", kInsert) + " wait " + DragMarkerA() + At("click", kTypeButton) + " wait control:1905 wait "
            + At("click", kPanelOk) + " wait",
        true, isReflectionAddedByUser, true},
    {"Delete", At("click", kDelete) + " wait " + kYes + " wait", false, nullptr, false},
};

std::string positions(const std::vector<SavedEvent>& trace)
{
    std::string text;
    for (const auto& event : trace)
        text += std::to_string(event.position) + " ";
    return text;
}

class EditSaveRoad : public ::testing::TestWithParam<EditCase> {
protected:
    static void SetUpTestSuite() { RegisterServers(); }
};

// The third event's row tapped, the edit made, then Save on the side bar and Yes to writing over
// the file saved after the measurement. In the file the edited trace differs from the other
// wavelength's only by the edit: an event where A was dragged (some 700 m past the third event,
// marked as the edit marks it) and the third event gone, as the case says.
TEST_P(EditSaveRoad, TheSavedFileHoldsTheEdit)
{
    constexpr double kLeastMove = 300.0; // m; 16 columns of a 25 km span
    constexpr double kSamePlace = 10.0;
    const EditCase& edit = GetParam();
    const std::string name = SavedFileName();
    std::vector<std::vector<SavedEvent>> traces;
    RunMeasured(std::string("saved-") + edit.name,
        At("click", kThirdEventRow) + " wait " + edit.edit + " " + At("click", kSave) + " wait " + kYes + " wait",
        [&](const std::filesystem::path& data) { traces = savedEvents(data / name); });
    ASSERT_EQ(traces.size(), 2u);
    // What one trace holds that the other does not, within the wavelengths' difference of place.
    struct Difference {
        std::vector<SavedEvent> added;
        std::vector<double> gone;
    };
    const auto compare = [&](const std::vector<SavedEvent>& edited, const std::vector<SavedEvent>& measured) {
        Difference d;
        std::vector<bool> matched(measured.size(), false);
        for (const auto& event : edited) {
            const auto at = std::find_if(measured.begin(), measured.end(), [&](const SavedEvent& m) {
                return !matched[&m - measured.data()] && std::fabs(m.position - event.position) < kSamePlace;
            });
            if (at == measured.end())
                d.added.push_back(event);
            else
                matched[at - measured.begin()] = true;
        }
        for (std::size_t i = 0; i < measured.size(); ++i)
            if (!matched[i])
                d.gone.push_back(measured[i].position);
        return d;
    };
    // The edited trace: the one that differs from the other by the edit, as the case says.
    const auto isEdit = [&](const Difference& d) {
        return d.added.size() == (edit.eventAtA ? 1u : 0u) && d.gone.size() == (edit.thirdEventStays ? 0u : 1u)
            && (!edit.eventAtA || edit.mark(d.added[0]));
    };
    const Difference differences[] = {compare(traces[0], traces[1]), compare(traces[1], traces[0])};
    ASSERT_NE(isEdit(differences[0]), isEdit(differences[1]))
        << "one trace holds the edit:\n" << positions(traces[0]) << "\n" << positions(traces[1]);
    const int e = isEdit(differences[0]) ? 0 : 1;
    const auto& edited = traces[e];
    const auto& measured = traces[1 - e];
    const Difference& difference = differences[e];
    ASSERT_GT(measured.size(), 3u);
    const double third = measured[2].position;
    if (edit.eventAtA) {
        EXPECT_GT(difference.added[0].position - third, kLeastMove) << "where A was dragged";
        EXPECT_LT(difference.added[0].position, measured[3].position);
    }
    EXPECT_EQ(std::count_if(edited.begin(), edited.end(), isChangedEvent), edit.mark == isChangedEvent ? 1 : 0)
        << "only a changed event is marked changed";
    if (!edit.thirdEventStays) {
        EXPECT_NEAR(difference.gone[0], third, kSamePlace);
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, EditSaveRoad, ::testing::ValuesIn(kEdits),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

} // namespace
