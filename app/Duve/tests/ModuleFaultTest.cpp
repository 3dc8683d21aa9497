// The instrument's Error event as Duve meets it, idle and while it measures: shown in the program's
// words (the module's offset error as the light in the fibre), the run ended, and the program closed
// when the instrument reports its module defective; light on the fibre at start leaves the program
// usable without the module.

#include "app/Duve/frame/CInstrumentOrcaEvents.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/tests/FrameTest.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "instrument/InstrumentOrca/InstrumentInterfacesDispids.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/testing/BuiltServers.h"
#include "platform/win/Capture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Expected both as a box and, in the start test, as the status bar's text, so the comparison is
// exact in both places.
constexpr const char* kLiveFiber =
    "Live fiber error. Refer to your instruction manual or contact Rera's Technical Support Group.";
constexpr const char* kApdError = "APD Error";
// Holds the wording of kApdError as its second line: a defective module gets the same error
// wrapped in the fatal text.
constexpr const char* kFatal = "Fatal Error: DUVE card/module\nAPD Error\n\nThis card/module should be returned to the "
                               "factory for inspection. Please contact Rera's Technical Support Group.";

// Stands before the bound instrument: reports the state the test sets and passes every other
// interface on, so that the frame measures with the module while the state is the test's.
class StatedInstrument final : public IInstrument {
public:
    // The count starts at 0, so the object must be put into a ComPtr before anything releases it;
    // a Release at 0 would wrap the unsigned count and never delete.
    explicit StatedInstrument(ComPtr<IInstrument> real) : m_real(std::move(real)) { }

    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        // IUnknown is answered here too, so that whoever asks for either interface stays with the
        // stated state.
        if (iid == IID_IUnknown || iid == IInstrument::iid) {
            AddRef();
            *out = static_cast<IInstrument*>(this);
            return S_OK;
        }
        // What comes back belongs to the real instrument and is counted there: IStatus, for
        // instance, tells the module's true acquisition state whatever m_state says.
        return m_real->QueryInterface(iid, out);
    }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override
    {
        // The new count is kept in a local because m_count is gone once the object has deleted
        // itself.
        const ULONG left = --m_count;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT get_InstrumentState(EInstrumentState* state) override
    {
        *state = m_state;
        return S_OK;
    }
    HRESULT get_InstrumentStateDescription(BSTR* text) override { return m_real->get_InstrumentStateDescription(text); }
    HRESULT RestoreDefaultConfig() override { return m_real->RestoreDefaultConfig(); }

    // Atomic, as the error is delivered on another thread than the one that sets the state. Until
    // a test sets it, the instrument reports itself ready.
    std::atomic<EInstrumentState> m_state{InstrumentReady};

private:
    ComPtr<IInstrument> m_real;
    std::atomic<ULONG> m_count{0};
};

// Derived from the frame to reach its m_spInstrument; the test's static_cast holds only for a
// frame created as this class.
class FrameOnStatedInstrument : public CMainWinEnhancedToolBar {
public:
    StatedInstrument* standBeforeInstrument()
    {
        // The wrapper takes its reference to the real instrument before the member is overwritten.
        // The pointer returned is not counted: it is valid only while the frame keeps the wrapper.
        auto* stated = new StatedInstrument(m_spInstrument);
        m_spInstrument = ComPtr<IInstrument>(stated);
        return stated;
    }
};

// The instrument's Error event as the instrument raises it: from its own thread, the arguments
// last first.
void fireError(CInstrumentOrcaEvents& sink, long code)
{
    // The join keeps the captured references alive and means Invoke has returned when fireError
    // does. The test's thread pumps no messages meanwhile, so whatever the frame queues is handled
    // in the waits that follow.
    std::thread([&sink, code] {
        std::vector<Variant> arguments{Variant(u"ModuleOrca::OnComError"), Variant(u"Rera.ModuleOrca.ModuleOrca.1"),
            Variant(std::int32_t(code)), Variant(u"The module failed."), Variant(u""), Variant(std::int32_t(0)),
            Variant(u"{00000000-0000-0000-0000-000000000000}")};
        // Plain copies of the VARIANT structures: the strings still belong to `arguments`, which
        // must outlive the Invoke. Reversed, the code, third of seven, stands at index 4.
        std::vector<VARIANT> reversed;
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
            reversed.push_back(*it->get());
        DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
        sink.Invoke(instrument_orca::dispid::_IInstrumentOrcaEvents::Error, IID_NULL, 0, DISPATCH_METHOD, &params,
            nullptr, nullptr, nullptr);
    }).join();
}

// `code` is unsigned because values such as 0xC0042002 do not fit a signed 32-bit number;
// fireError passes it on as the same bits, -1073471486.
struct ErrorCase {
    const char* name;
    EInstrumentState state;
    bool measuring;
    unsigned code;
    const char* box;
    bool closes;
};

// Found by GoogleTest through the argument's namespace; a failure then names the case instead of
// dumping the structure's bytes.
void PrintTo(const ErrorCase& c, std::ostream* out)
{
    *out << c.name;
}

// Serves TEST_P and TEST_F alike; GetParam may be called only in the parameterised test.
class ModuleFault : public frame_testing::FrameTest, public testing::WithParamInterface<ErrorCase> {
protected:
    static void SetUpTestSuite()
    {
        registerMeasuringServers();
        // The status bar that says what became of the module.
        duve::testing::registerBuiltServers({"ReraQvtStatusBar", "Rera3DCtrl", "ReraBattery", "PowerStatus"});
    }

    // To be called before the frame is created, with the description written before the platform
    // is configured from it.
    void startOn(const char* platform)
    {
        writePlatform(platform);
        modulebus::SimulatedPlatform::instance().configureFromEnvironment();
    }
    // Needs a frame that still holds an instrument, as the pointer is not checked. An instrument
    // without IStatus counts as Idle.
    EAcquisitionState acquisitionState()
    {
        ComPtr<instrument_orca::IStatus> status;
        EAcquisitionState state = Idle;
        if (SUCCEEDED(m_frame->GetInstrument()->QueryInterface(instrument_orca::IStatus::iid, status.putVoid())))
            status->get_AcquisitionState(&state);
        return state;
    }
    // Searches every box shown so far, not just the last, and wants the whole text equal; a box
    // that came before the call counts as well.
    bool boxSaid(const std::string& text)
    {
        return frame_testing::pumpUntil([&] {
            for (const auto& box : m_boxes) {
                if (box == text)
                    return true;
            }
            return false;
        });
    }
};

TEST_P(ModuleFault, AnInstrumentErrorIsToldEndsTheRunAndClosesOnADefectiveModule)
{
    const ErrorCase& c = GetParam();
    startOn("module slot=1\n");
    // Created by hand instead of with showFrame, because the frame has to be of the derived class.
    ASSERT_TRUE(createFrame<FrameOnStatedInstrument>());
    m_frame->ActivateFrame(SW_SHOW);
    ASSERT_NO_FATAL_FAILURE(awaitStart());
    // Only after the start has been waited for, so that the wrapper has the bound instrument to
    // pass calls on to.
    StatedInstrument* instrument = static_cast<FrameOnStatedInstrument*>(m_frame)->standBeforeInstrument();
    if (c.measuring) {
        tapSideButton(side_bar::kStart);
        // Past the first-connector check, whose process leaves the instrument's errors aside.
        ASSERT_TRUE(frame_testing::pumpUntil([this] { return acquisitionState() == Duve; }));
    }
    // Set before the error is fired, since the state decides what the same code leads to:
    // 0xC0042002 gives kApdError while initialising, kFatal when defective.
    instrument->m_state = c.state;
    fireError(*m_frame->GetInstrumentEvents(), static_cast<long>(c.code));
    EXPECT_TRUE(boxSaid(c.box)) << (m_boxes.empty() ? std::string("no box") : m_boxes.back());
    // The closing cases end here: the window is gone, so the frame pointer is cleared and the
    // checks on a living frame below are skipped.
    if (c.closes) {
        EXPECT_TRUE(frame_testing::pumpUntil([this] { return !::IsWindow(m_window); })) << "the program closes";
        m_frame = nullptr;
        return;
    }
    // Both are waited for, as the frame's run and the module's acquisition are separate states.
    EXPECT_TRUE(frame_testing::pumpUntil([this] { return !m_frame->IsMeasuring() && instrumentIdle(); }))
        << "the run ends, and the module's acquisition with it";
    EXPECT_TRUE(::IsWindow(m_window));
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(States, ModuleFault,
    testing::Values(ErrorCase{"InitialisingIdle", InstrumentInitializeInProgress, false, 0xC0042000, kLiveFiber, false},
        ErrorCase{"InitialisingMeasuring", InstrumentInitializeInProgress, true, 0xC0042002, kApdError, false},
        ErrorCase{"DefectiveIdle", InstrumentDefective, false, 0xC0042002, kFatal, true},
        ErrorCase{"DefectiveMeasuring", InstrumentDefective, true, 0xC0042002, kFatal, true}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(ModuleFault, LightOnTheFibreAtStartIsToldAndTheProgramStaysUsableWithoutTheModule)
{
    startOn("module slot=1 faults=light\n");
    ASSERT_NO_FATAL_FAILURE(showFrame());
    EXPECT_TRUE(boxSaid(kLiveFiber));
    // Waited for rather than checked at once, since the box can be seen before the frame has
    // dropped its instrument.
    ASSERT_TRUE(frame_testing::pumpUntil([this] { return !m_frame->GetInstrument(); })) << "the module is let go";
    EXPECT_EQ(m_frame->GetStatusText().str(), kLiveFiber);
    EXPECT_EQ(m_frame->GetMainView()->GetTitle().str(), "To view an acquisition, press Open.");
    // What the help text says can be done: Open brings its browser.
    queueDialogTaps({{IDCANCEL}});
    // The Cancel is queued before this tap so that it is ready when the browser comes up; m_taps
    // running empty shows that it was used.
    tapSideButton(side_bar::kOpen);
    ASSERT_TRUE(frame_testing::pumpUntil([this] { return m_taps.empty(); }));
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_EQ(m_dialogs[0], "Open");
}

} // namespace
