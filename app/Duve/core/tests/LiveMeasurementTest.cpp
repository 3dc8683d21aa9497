// A measurement as the main program makes it: the instrument of the simulated platform bound by
// moniker, its events relayed to the window thread and on to the process that built its steps
// last, an expert process at both of the module's wavelengths run by the sequence manager, and the
// measurement handler taking each final trace into the data manager and analysing it.

#include "ProcessTestWindows.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CEventSinkTarget.h"
#include "app/Duve/core/CMeasurementHandler.h"
#include "app/Duve/core/CProcessDuveExpert.h"
#include "app/Duve/core/CSequenceManager.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "app/SetupModel/FiberDefaults.h"
#include "instrument/InstrumentOrca/InstrumentInterfacesDispids.h"
#include "instrument/InstrumentOrca/tests/InstrumentTestSupport.h"
#include "platform/com/SafeArrayValue.h"

#include <deque>
#include <mutex>

namespace instrument_orca::testing {
namespace {

using namespace duve_core_testing;
namespace events = dispid::_IInstrumentOrcaEvents;

// The instrument's events, taken on whatever thread the instrument tells them and run on the
// window thread against the sink's target.
class EventRelay : public CWnd, public CEventSinkTarget {
public:
    // Lies in the range Windows reserves for an application's own messages, so it cannot collide
    // with a system message.
    static constexpr UINT kRelay = WM_APP + 41;

    // The window belongs to the thread that constructs the relay, and posted messages are
    // delivered there. It must therefore be created on the thread that later pumps messages. It is
    // never shown and serves only as an address for posting.
    EventRelay() : m_sink(DispatchSink<_IInstrumentOrcaEvents>::create())
    {
        CreateEx(0, nullptr, "relay", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
        relay(events::AcquisitionStarted, [](CAcquisitionEventReceiver& t, const EventArgs&) { t.OnAcquisitionStarted(0, 0); });
        relay(events::AcquisitionIsReady, [](CAcquisitionEventReceiver& t, const EventArgs&) { t.OnAcquisitionIsReady(0, 0); });
        relay(events::AcquisitionCompleted, [](CAcquisitionEventReceiver& t, const EventArgs&) { t.OnAcquisitionCompleted(0, 0); });
        relay(events::AutoSettingsWorkingAt, [](CAcquisitionEventReceiver& t, const EventArgs& a) { t.OnAutoSettingsWorkingAt(a.toDouble(0), a.toDouble(1)); });
        relay(events::AutoSettingsCompleted, [](CAcquisitionEventReceiver& t, const EventArgs& a) {
            // The third value arrives as a long and is widened, because the receiver takes
            // doubles.
            t.OnAutoSettingsCompleted(a.toDouble(0), a.toDouble(1), static_cast<double>(a.toLong(2)));
        });
        relay(events::AutoSettingsAborted, [](CAcquisitionEventReceiver& t, const EventArgs&) { t.OnAutoSettingsAborted(0, 0); });
        relay(events::LiveFiberDetected, [](CAcquisitionEventReceiver& t, const EventArgs&) { t.OnLiveFiberDetected(0, 0); });
        // Errors skip the queue and are stored directly on the thread that raises them, so they
        // are kept even if the window thread is not pumping.
        m_sink->on(events::Error, [this](const EventArgs& args) {
            std::lock_guard lock(m_mutex);
            m_errors.push_back(args.toBstr(3).utf8());
        });
    }
    ~EventRelay() override
    {
        if (GetSafeHwnd())
            DestroyWindow();
    }

    // Borrowed: the relay keeps its own reference, and a connection point takes another when it is
    // advised.
    IDispatch* sink() { return m_sink.get(); }
    void SetTarget(CAcquisitionEventReceiver* target) override { m_target = target; }
    CAcquisitionEventReceiver* GetTarget() const override { return m_target; }
    // Returns a copy made under the lock, since another thread may be adding an error at the same
    // time.
    std::vector<std::string> errors()
    {
        std::lock_guard lock(m_mutex);
        return m_errors;
    }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message != kRelay)
            return CWnd::OnWndMsg(message, wParam, lParam, result);
        // The entry is taken out under the lock but run after its release. A delivery may make the
        // instrument raise another event on this very thread, and locking the mutex a second time
        // would then hang.
        std::function<void()> delivery;
        {
            std::lock_guard lock(m_mutex);
            // Each message stands for one queued entry, so the queue is not empty here. Taking
            // from the front keeps the order in which events arrived.
            delivery = std::move(m_queue.front());
            m_queue.pop_front();
        }
        delivery();
        *result = 0;
        return TRUE;
    }

private:
    using Forward = void (*)(CAcquisitionEventReceiver&, const EventArgs&);
    // Registers a handler that copies the arguments, queues the call and posts a message to wake
    // the window thread.
    void relay(DISPID dispid, Forward forward)
    {
        m_sink->on(dispid, [this, forward](const EventArgs& args) {
            // The arguments live only for the call: what the forward needs is taken now.
            std::vector<VARIANT> copies = copiesOf(args);
            {
                // The entry must be in the queue before the message is posted, or the window
                // thread could find the queue empty. The inner block also releases the lock before
                // posting.
                std::lock_guard lock(m_mutex);
                // The vector copies VARIANTs bit by bit as the closure moves about, so only one
                // copy may release their contents. This holds because a delivery is run once and
                // then discarded.
                m_queue.push_back([this, forward, copies]() mutable {
                    DISPPARAMS params{copies.data(), nullptr, static_cast<UINT>(copies.size()), 0};
                    // The target is looked up on delivery, not when the event was raised, so the
                    // event goes to whoever is registered by then. Without a target the event is
                    // dropped, but its arguments are still released below.
                    if (m_target)
                        forward(*m_target, EventArgs(params));
                    for (VARIANT& v : copies)
                        VariantClear(&v);
                });
            }
            ::PostMessage(GetSafeHwnd(), kRelay, 0, 0);
        });
    }
    // Copies into reversed places so that a new EventArgs over the result reads the declared order
    // again. Of three arguments, number 0 goes to place 2.
    static std::vector<VARIANT> copiesOf(const EventArgs& args)
    {
        // DISPPARAMS hold the arguments last first; EventArgs indexes them in declared order.
        std::vector<VARIANT> copies(args.count());
        for (UINT i = 0; i < args.count(); ++i) {
            // VariantCopy first clears its destination, so that has to be a valid empty VARIANT.
            // The copy owns its own strings and references, which lets it outlive the event call.
            VariantInit(&copies[args.count() - 1 - i]);
            VariantCopy(&copies[args.count() - 1 - i], &args[i]);
        }
        return copies;
    }

    ComPtr<DispatchSink<_IInstrumentOrcaEvents>> m_sink;
    CAcquisitionEventReceiver* m_target = nullptr;
    // Guards the queue and the error list, which are written on the instrument's threads.
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
    std::vector<std::string> m_errors;
};

// The main window as far as a measurement needs it.
class Frame : public CMeasurementFrame, public CProcessDuveExpertReceiver {
public:
    // Keeps only a reference to the data manager, which therefore has to outlive the frame.
    Frame(IUnknown* instrument, CTraceStoreManager& data)
        : m_instrument(instrument), m_data(data), m_container("", nullptr)
    {
        m_handler.SetFrame(this);
    }

    ComPtr<IUnknown> GetInstrument() override { return m_instrument; }
    CTraceStoreManager& GetDataManager() override { return m_data; }
    int GetApplicationMode() override { return 1; }
    int GetModeVariant() override { return 1; }
    int GetAcquisitionKind() override { return 1; }
    const CDistanceUnit& GetDistanceUnit() override { return m_unit; }
    CSrzSetupAcquisition& GetAcquisitionSetup() override { return m_setup; }
    CSrzSetupAcquisitionSpecific& GetAcquisitionSpecific() override { return m_specific; }
    CAcquisitionSettingsContainer& GetSetupList() override { return m_container; }
    CAcquisitionSettings* GetCurrentSettings() override { return nullptr; }
    // Joined with the mode title below, this is the software version that the test later expects
    // in every trace.
    CString GetProgramFileVersion() override { return "1.2.3.4"; }
    CString GetModeTitle() override { return "DUVE Expert"; }
    CString LoadText(UINT) override { return CString(); }
    void SendStatusToShell(const CString&) override { }
    void SetStatusBarText(const CString& text) override { statusTexts.push_back(text.str()); }
    void ClearStatusPane1() override { }
    // Collected rather than shown, so the test can check at the end that nothing failed.
    void ShowComError(const ComError& error) override { errors.push_back(error.what()); }
    void DocumentMeasurement(double wavelength) override { documented.push_back(wavelength); }
    void ShowTraceAndFiber(CTraceInfo*, bool, CFiberInfo*) override { ++shown; }
    void RefreshAfterIntermediateTrace() override { }
    void ShowAcquisitionSlot(int) override { }
    void SetTraceFlagCopy(BYTE) override { }
    void OnInstrumentReady() override { }
    void OnSlotSettingsChanged(int) override { }
    int GetCurrentSlot() override { return 0; }

    // The expert process's owner: a trace record opened at the start of each acquisition, its
    // intermediate and final traces taken by the handler.
    int OnAcquisitionStarted(int, int) override
    {
        // Runs before any intermediate or final trace of the acquisition arrives, so the handler
        // finds a record to fill. A successful call may still yield no trace, in which case
        // nothing is added.
        auto results = object_calls::Require<IAcquisitionResults2>(m_instrument.get());
        ComPtr<ITrace> trace;
        throwIfFailed(results->get_TraceWithoutSummedAcquisitionsSamples(trace.put()), results.get());
        if (trace)
            m_data.AddTrace(trace.get());
        return 1;
    }
    int OnAcquisitionIsReady(int, int) override
    {
        m_handler.OnAcquisitionIsReady();
        return 1;
    }
    int OnAcquisitionCompleted(int, int) override
    {
        // The handler finishes first, so the status text built next describes the completed
        // measurement.
        m_handler.OnMeasurementCompleted();
        statusTexts.push_back(m_handler.BuildStatusText().str());
        return 1;
    }

    std::vector<std::string> statusTexts;
    std::vector<std::string> errors;
    std::vector<double> documented;
    int shown = 0;

private:
    ComPtr<IUnknown> m_instrument;
    CTraceStoreManager& m_data;
    CDistanceUnit m_unit;
    CSrzSetupAcquisition m_setup;
    CSrzSetupAcquisitionSpecific m_specific;
    CAcquisitionSettingsContainer m_container;
    // Declared last and so destroyed first, while the setup, the unit and the container it reaches
    // through the frame still exist.
    CMeasurementHandler m_handler;
};

// An array that cannot be read as doubles gives an empty list, which leaves the loops over it
// without a pass.
std::vector<double> listOf(SAFEARRAY* array)
{
    return SafeArrayValue(array).toVector<double>().value_or(std::vector<double>());
}

using ExpertMeasurement = InstrumentTest;

TEST_F(ExpertMeasurement, BothWavelengthsOfTheModuleAreMeasuredAnalysedAndKeptInOneFibre)
{
    ASSERT_TRUE(bind(u"Rera.Instrument:addr(0.0.0.1):no_hosted"));
    ASSERT_EQ(m_instrument->WaitForReady(60), S_OK);
    EventRelay relay;
    // The relay is connected before the sequence starts, so the first events are not missed. The
    // cookie identifies this connection when it is ended.
    auto container = comQuery<IConnectionPointContainer>(m_instrument.get());
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(_IInstrumentOrcaEvents::iid, point.put()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(relay.sink(), &cookie), S_OK);

    // Fixed settings for the default 25 km link: the shortest range beyond it, a 1 us pulse.
    auto config = comQuery<IAcquisitionConfig>(m_instrument.get());
    SAFEARRAY* wavelengths = nullptr;
    ASSERT_EQ(config->get_Wavelengths(&wavelengths), S_OK);
    auto* process = new CProcessDuveExpert;
    CMeasurementPlan& plan = process->m_plan;
    for (double wavelength : listOf(wavelengths)) {
        SAFEARRAY* ranges = nullptr;
        ASSERT_EQ(config->ValidRanges(wavelength, &ranges), S_OK);
        // 0 means that nothing has been chosen yet. From 20000, 80000 and 40000 the loop skips the
        // first, takes 80000 and then replaces it with the smaller 40000.
        double range = 0.0;
        for (double r : listOf(ranges))
            if (r >= 30000.0 && (range == 0.0 || r < range))
                range = r;
        SAFEARRAY* pulses = nullptr;
        ASSERT_EQ(config->ValidPulses(wavelength, range, &pulses), S_OK);
        // Starting from 0 the distance to 1e-6 is 1e-6, so the first pulse between 0 and 2e-6
        // replaces it, and after that only a closer one does. From 3e-7, 1e-6 and 2.5e-6 it picks
        // 1e-6.
        double pulse = 0.0;
        for (double p : listOf(pulses))
            if (std::abs(p - 1e-6) < std::abs(pulse - 1e-6))
                pulse = p;
        // Makes room first; the post-increment then gives the index of the new entry, 0 for the
        // first wavelength and 1 for the second.
        plan.Resize(plan.count + 1);
        const auto e = static_cast<std::size_t>(plan.count++);
        plan.wavelengths[e] = wavelength;
        plan.ranges[e] = range;
        plan.pulses[e] = pulse;
        plan.fiberCodes[e] = FiberA;
        plan.times[e] = 6;
    }
    // The loop over the traces at the end counts on exactly two entries.
    ASSERT_EQ(plan.count, 2);

    ReportWindow window;
    CSequenceManager sequences;
    ASSERT_TRUE(sequences.Create(nullptr, "seqManager", WS_CHILD, CRect(), &window, 0));
    CTraceStoreManager data;
    Frame frame(m_instrument.get(), data);
    sequences.SetErrorPresenter([&frame](const ComError& error) { frame.ShowComError(error); });
    // Instrument, event sink and owner are set before the process is handed over and started. The
    // test does not delete the process after handing it to the manager.
    process->m_spInstrument = m_instrument.get();
    process->m_pSink = &relay;
    process->m_pOwner = &frame;
    sequences.GetProcessManager().AddProcess(process, 0);
    sequences.Configure(nullptr, 1, 0);
    sequences.Start();
    // Waiting has to pump messages, because the relay's deliveries arrive as posted messages on
    // this thread. A plain sleep would let no event reach the process.
    ASSERT_TRUE(pumpUntil([&] { return window.count(process_messages::kRunOver) > 0; }, kMeasurementTimeout));
    EXPECT_EQ(window.count(process_messages::kProcessFailed), 0u);
    // The text after the check is evaluated only on failure, when the list has a first element.
    EXPECT_TRUE(frame.errors.empty()) << frame.errors.front();
    EXPECT_TRUE(relay.errors().empty()) << relay.errors().front();
    // The test never sets the target itself, so this shows that the process registered on the sink
    // it was given.
    EXPECT_EQ(relay.GetTarget(), process);

    // Two acquisitions but one fibre: the second trace must join the first rather than open a new
    // record.
    ASSERT_EQ(data.GetDataInfoCount(), 1);
    CFiberInfo* fiber = data.GetCurrentFiberInfo();
    ASSERT_NE(fiber, nullptr);
    ASSERT_EQ(fiber->GetTraceCount(), 2);
    // Compares values and order, so each wavelength was documented exactly once and in the order
    // of the plan.
    EXPECT_EQ(frame.documented, plan.wavelengths);
    for (int i = 0; i < 2; ++i) {
        ITrace* trace = fiber->GetTraceInfo(i)->GetTrace();
        ASSERT_NE(trace, nullptr);
        double wavelength = 0.0;
        comQuery<IAcquisitionSettings>(trace)->get_Wavelength(&wavelength);
        EXPECT_DOUBLE_EQ(wavelength, plan.wavelengths[static_cast<std::size_t>(i)]);
        ComPtr<IEventCollection> table;
        ASSERT_EQ(trace->get_EventTable(table.put()), S_OK);
        // No event table means that the trace was stored but not analysed.
        ASSERT_TRUE(table) << "trace " << i << " not analysed";
        ComPtr<IPhysicalEvent> end;
        table->get_FiberEndEvent(end.put());
        ASSERT_TRUE(end) << "trace " << i;
        double position = 0.0;
        end->get_Position(&position);
        // The fibre end may lie between 24 and 26 km.
        EXPECT_NEAR(position, 25000.0, 1000.0);
        ComPtr<ISoftwareContext> context;
        trace->get_SoftwareContext(context.put());
        ASSERT_TRUE(context);
        Bstr version;
        context->get_AcquisitionSoftwareVersion(version.put());
        // The mode title and the program version from the frame, joined by a space.
        EXPECT_EQ(version.utf8(), "DUVE Expert 1.2.3.4");
        ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
        trace->get_PhysicalFiberCharacteristics(sections.put());
        ComPtr<IPhysicalFiberSectionCharacteristics> section;
        sections->get_Item(0, section.put());
        double ior = 0.0;
        section->get_Ior(&ior);
        // The index in the trace must be the default for this wavelength and the fibre code
        // entered in the plan.
        EXPECT_DOUBLE_EQ(ior, DefaultGroupIndex(wavelength, FiberA));
    }
    // Ends the connection while the relay still exists, so the instrument no longer calls it once
    // the test is over.
    point->Unadvise(cookie);
}

} // namespace
} // namespace instrument_orca::testing
