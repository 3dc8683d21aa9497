// An event changed on the measured screen and saved: the file read back holds the event where the
// user put it.

#include "EditRoadSupport.h"

#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace edit_road;

struct SavedEvent {
    double position = 0.0;
    bool changed = false;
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
            VARIANT_BOOL changed = VARIANT_FALSE;
            if (SUCCEEDED(event->QueryInterface(IEventState::iid, state.putVoid())) && state)
                state->get_EventChanged(&changed);
            saved.changed = changed != VARIANT_FALSE;
            result.back().push_back(saved);
        }
    }
    return result;
}

class EditSaveRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterServers(); }
};

// The third event's panel opened from the table, marker A dragged along the trace, OK pressed,
// then Save on the side bar and Yes to writing over the file saved after the measurement. In the
// file, the changed trace has its third event, marked changed, where A was dragged (some 700 m
// further) and none left where it was; its other events and the other trace are as measured.
TEST_F(EditSaveRoad, SaveWritesTheChangedEvent)
{
    constexpr double kLeastMove = 300.0; // m; 16 columns of a 25 km span
    constexpr double kSamePlace = 10.0;
    const std::string name = SavedFileName();
    std::vector<std::vector<SavedEvent>> traces;
    RunMeasured("event-saved",
        At("click", kThirdEventRow) + " wait " + At("click", kChange) + " wait " + DragMarkerA() + At("click", kPanelOk)
            + " wait " + At("click", kSave) + " wait control:" + std::to_string(kYesControl) + " wait",
        [&](const std::filesystem::path& data) { traces = savedEvents(data / name); });
    ASSERT_EQ(traces.size(), 2u);
    const auto isChanged = [](const std::vector<SavedEvent>& trace) {
        return std::any_of(trace.begin(), trace.end(), [](const SavedEvent& e) { return e.changed; });
    };
    ASSERT_NE(isChanged(traces[0]), isChanged(traces[1])) << "one trace holds the change";
    const auto& changed = isChanged(traces[0]) ? traces[0] : traces[1];
    const auto& measured = isChanged(traces[0]) ? traces[1] : traces[0];
    ASSERT_EQ(changed.size(), measured.size());
    ASSERT_GT(changed.size(), 2u);
    for (std::size_t i = 0; i < changed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changed[i].changed, i == 2);
        if (i == 2)
            EXPECT_GT(changed[i].position - measured[i].position, kLeastMove) << "where A was dragged";
        else
            EXPECT_NEAR(changed[i].position, measured[i].position, kSamePlace);
    }
}

} // namespace
