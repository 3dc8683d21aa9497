// The editing dialogs of Duve over a measured trace, for a person to look at.
//
//   display-dialogs-gallery [DIALOG]                              shows DIALOG (Settings, Ior,
//                                                                 Tolerance, NewEvents,
//                                                                 SelectChannel, LowInjection,
//                                                                 LowInjectionInfo, Wavelength,
//                                                                 EventType, ReflectiveType,
//                                                                 Comment, SpanPosition,
//                                                                 TemplateTrace, MeasurementMethod,
//                                                                 Resolution, RetestChannels,
//                                                                 CloseFiles or TimedNotice)
//                                                                 until closed
//   display-dialogs-gallery [DIALOG] --screenshot out.png --exit  headless: writes the PNG and ends
//   --input "control:2660 key:Tab ..."                            replays clicks and keys first
//
// The trace is the converter's demonstration trace of the 25 km link, analysed; the data-model,
// analysis and converter servers of the build are registered first.

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/dialogs/CChooseLambdaDlg.h"
#include "app/Duve/dialogs/CDialUpdSpanPosSetup.h"
#include "app/Duve/dialogs/CDialogEnterComment.h"
#include "app/Duve/dialogs/CDialogLowInjInfo.h"
#include "app/Duve/dialogs/CDialogLowInjWarning.h"
#include "app/Duve/dialogs/CDialogSelectChannel.h"
#include "app/Duve/dialogs/CDialogWave.h"
#include "app/Duve/dialogs/CDlgCancelAnalyse.h"
#include "app/Duve/dialogs/CDlgCloseFiles.h"
#include "app/Duve/dialogs/CDlgRetestChannels.h"
#include "app/Duve/dialogs/CDlgEventType.h"
#include "app/Duve/dialogs/CDlgIorSettings.h"
#include "app/Duve/dialogs/CEditTolerance.h"
#include "app/Duve/dialogs/CEditTraceSettings.h"
#include "app/Duve/dialogs/CNewEventDetected.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "app/Duve/setup/CDlgMeasurementMethod.h"
#include "app/Duve/setup/CDlgSetResolution.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/Duve/dialogs/MeasurementDialogsResource.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSrzRetestChannels.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/framework/DemoRun.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestPaths.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/KeyboardType.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using object_calls::Create;

// Tolerances as a bidirectional analysis of a 1 µs pulse gives them.
class PictureTolerances : public ObjectRoot, public IBidirectionalAnalysis {
public:
    static constexpr bool kKeepsServerLoaded = false;
    using Interfaces = InterfaceList<IBidirectionalAnalysis>;

    // The trace and analysis members answer E_NOTIMPL: this object holds no traces and can only be
    // asked for its tolerances. Code handed this object must not count on an event table or a
    // match ratio.
    HRESULT get_TraceAB(ITrace**) override { return E_NOTIMPL; }
    HRESULT put_TraceAB(ITrace*) override { return E_NOTIMPL; }
    HRESULT get_TraceBA(ITrace**) override { return E_NOTIMPL; }
    HRESULT put_TraceBA(ITrace*) override { return E_NOTIMPL; }
    HRESULT ValidateTraces() override { return E_NOTIMPL; }
    HRESULT Analyse() override { return E_NOTIMPL; }
    HRESULT get_BidirectionalEventTable(IBidirectionalEventCollection**) override { return E_NOTIMPL; }
    HRESULT GetMatchRatio(LONG, LONG, LONG*, LONG*) override { return E_NOTIMPL; }
    // The comma expression stores the number first and then yields S_OK as the result. The pointer
    // is written without a test, so the caller must pass a valid one; the same holds for the two
    // getters below.
    HRESULT get_Tolerance(double* value) override { return *value = 12.0, S_OK; }
    // Accepts a new value and drops it: after put_Tolerance(20.0), get_Tolerance still gives 12.0.
    HRESULT put_Tolerance(double) override { return S_OK; }
    // The default of 8.0 differs from the current 12.0, and both lie below the maximum of 999.0,
    // so the three numbers can be told apart in the dialog.
    HRESULT get_DefaultTolerance(double* value) override { return *value = 8.0, S_OK; }
    HRESULT get_MaximumTolerance(double* value) override { return *value = 999.0, S_OK; }
};

// Reads the file into a document, enters that document into the data manager and runs the event
// analysis on its trace. Nothing is returned: callers reach the trace through the manager's
// current entry. A failing step throws, and main's catch turns a ComError into exit status 1.
void loadAnalysed(const std::filesystem::path& file, CTraceStoreManager& data)
{
    auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    ComPtr<ITraceStore> document;
    throwIfFailed(converter->LoadFromFile(Bstr::fromUtf8(file.string()).get(), document.put()), converter.get());
    // The entry is named by the file name without its folder. This has to come before the lines
    // below, which work on the manager's current entry and expect it to be the one added here.
    data.AddDocument(document.get(), file.filename().string().c_str());
    // AddDocument is given only a document and a name, so the format of the entry is set by hand.
    data.GetCurrentDataInfo()->m_nFormat = Bellcore;
    auto analysis = Create<IEventAnalysis>(CLSID_EventAnalysis);
    // The analysis gets the very trace the manager holds, and it must have it before Analyse is
    // called. No result is read back from the analysis object, which is let go when this function
    // ends.
    throwIfFailed(analysis->put_Trace(data.GetCurrentTraceInfo()->GetTrace()), analysis.get());
    throwIfFailed(analysis->Analyse(), analysis.get());
}


} // namespace

// Picks one dialog by name, fills it with sample data, creates its window and hands that window to
// the demo runner. The exit status is 1 when loading or creating fails, what printUsage returns
// for a bad command line, and otherwise the runner's own.
int main(int argc, char** argv)
{
    std::string problem;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), problem);
    // Options that could not be parsed also give "Settings" here, but the test below looks at them
    // first and ends in the usage text.
    const std::string which = options && !options->m_rest.empty() ? options->m_rest[0] : "Settings";
    // The order matters: options is tested before it is dereferenced. Two names, as in "Ior
    // Tolerance", make m_rest two long and lead to the usage text. The names must agree with the
    // chain of branches below: one accepted here without a branch of its own would show the
    // NewEvents dialog.
    if (!options || options->m_help || options->m_rest.size() > 1 || (which != "Settings" && which != "Ior" && which != "Tolerance" && which != "NewEvents" && which != "SelectChannel" && which != "LowInjection" && which != "LowInjectionInfo" && which != "Wavelength" && which != "EventType" && which != "ReflectiveType" && which != "Comment" && which != "SpanPosition" && which != "TemplateTrace" && which != "MeasurementMethod" && which != "Resolution" && which != "RetestChannels" && which != "CloseFiles" && which != "TimedNotice")) {
        return printUsage(options, problem, "usage: display-dialogs-gallery [Settings|Ior|Tolerance|NewEvents|SelectChannel|LowInjection|"
                                            "LowInjectionInfo|Wavelength|EventType|ReflectiveType|Comment|SpanPosition|TemplateTrace|"
                                            "MeasurementMethod|Resolution|RetestChannels|CloseFiles|TimedNotice] "
                                            "[--screenshot FILE.png] "
                                            "[--exit] [--input SCRIPT]");
    }
    // Has to run before the first Create, because loadAnalysed asks for its converter and its
    // analysis by class identifier.
    duve::testing::registerBuiltServers({"TraceStore", "HiveFile", "SorCodec", "TraceTranscoder", "LegacySolver",
        "EventSolver"});
    // The fields open the on-screen keyboard as Duve's frame opens it by default.
    const FixedKeyboardType keyboard(kQwertyKeyboard);
    // The trace is read from the source tree, not from beside the program, so the tree must be
    // present at run time.
    const auto file = duve::testing::sourceDir() / "files/TraceTranscoder/demo/span-25km.sor";
    // The dialogs are given addresses of these locals. They stand before the dialog pointer and
    // outside the try block, so that they outlive the dialog: locals are destroyed in reverse
    // order, the dialog first.
    CTraceStoreManager data;
    CDistanceUnit unit;
    const std::vector<double> wavelengths{1310.0, 1550.4, 1625.0};
    auto tolerances = ComObject<PictureTolerances>::make();
    CSrzSetupGeneral general;
    CSrzRetestChannels retestChoice;
    retestChoice.m_retestWarning = 0;
    CDataStorageDuve storage("");
    CSerializableMultipleSetupCable cables;
    std::unique_ptr<CDialog> dialog;
    // The value for the last branch, NewEvents, which sets no template itself. The other branches
    // replace it, and a new one must do so too.
    UINT templateId = IDD_NEW_EVENT_DETECTED;
    try {
        // Loaded whichever dialog was chosen, so a trace that cannot be read or analysed ends even
        // the dialogs that show nothing of it.
        loadAnalysed(file, data);
        ITrace* trace = data.GetCurrentTraceInfo()->GetTrace();
        if (which == "Settings") {
            CEditTraceSettings::Frame frame;
            frame.dataManager = &data;
            frame.distanceUnit = &unit;
            dialog = std::make_unique<CEditTraceSettings>(nullptr, data.GetCurrentTraceInfo(), 0, frame);
            templateId = IDD_TRACE_SETTINGS;
        } else if (which == "Ior") {
            // The index is taken from the first fibre section of the loaded trace, in three steps:
            // the collection, its item 0, the value. A failure at any of them leaves for the catch
            // below.
            double ior = 0.0;
            ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
            throwIfFailed(trace->get_PhysicalFiberCharacteristics(sections.put()), trace);
            ComPtr<IPhysicalFiberSectionCharacteristics> section;
            throwIfFailed(sections->get_Item(0, section.put()), sections.get());
            throwIfFailed(section->get_Ior(&ior), section.get());
            // Held under its own type until SetTrace has been called, then moved into the common
            // pointer. Other branches that need setters do the same.
            auto iorDialog = std::make_unique<CDlgIorSettings>(ior, nullptr, &unit);
            iorDialog->SetTrace(trace);
            dialog = std::move(iorDialog);
            templateId = IDD_IOR_BY_DISTANCE;
        } else if (which == "Tolerance") {
            dialog = std::make_unique<CEditTolerance>(nullptr, tolerances.get(), "1 µs", &unit);
            templateId = IDD_EDIT_TOLERANCE;
        } else if (which == "SelectChannel") {
            auto channels = std::make_unique<CDialogSelectChannel>(nullptr);
            // The numbers have gaps, 2, 5 and 6 being left out, so a channel's number differs from
            // its place in the list.
            for (unsigned channel : {1u, 3u, 4u, 7u})
                channels->AddChannel(channel);
            dialog = std::move(channels);
            templateId = IDD_SELECT_CHANNEL;
        } else if (which == "LowInjection") {
            dialog = std::make_unique<CDialogLowInjWarning>(nullptr);
            templateId = IDD_LOW_INJECTION_WARNING;
        } else if (which == "LowInjectionInfo") {
            dialog = std::make_unique<CDialogLowInjInfo>(nullptr);
            templateId = IDD_LOW_INJECTION_INFO;
        } else if (which == "Wavelength") {
            auto choice = std::make_unique<CChooseLambdaDlg>(nullptr);
            choice->SetWavelengths(&wavelengths);
            dialog = std::move(choice);
            templateId = IDD_CHOOSE_LAMBDA;
        } else if (which == "RetestChannels") {
            dialog = std::make_unique<CDlgRetestChannels>(&retestChoice, nullptr);
            templateId = IDD_RETEST_CHANNELS;
        } else if (which == "CloseFiles") {
            // The same trace again under the names of a day's work, and one not saved yet.
            for (const char* name : {"C:\\Data\\Route 7\\Feeder-12_F002.sor", "/home/duve/Data/Feeder-12_F003.trc", ""})
                data.AddDocument(data.GetDataInfo(0)->GetDocument(), name);
            // Built after the loop, when the manager holds four entries: the loaded file and three
            // more names for the same document.
            dialog = std::make_unique<CDlgCloseFiles>(&data, &storage, &cables, nullptr);
            templateId = IDD_CLOSE_FILES;
        } else if (which == "TimedNotice") {
            auto notice = std::make_unique<CDlgCancelAnalyse>(nullptr);
            notice->SetCaption("Template Trace : Info.");
            notice->SetFirstLine("/home/duve/Data/Route 7/Feeder-12/Feeder-12_F002_1550.sor (1550 nm) ");
            notice->SetSecondLine("OK, wavelength matches.");
            notice->SetButtonText("OK");
            dialog = std::move(notice);
            templateId = IDD_CANCEL_ANALYSE;
        } else if (which == "EventType" || which == "ReflectiveType") {
            // Both names share one class and one template; the second argument is true for
            // ReflectiveType and false for EventType.
            dialog = std::make_unique<CDlgEventType>(nullptr, which == "ReflectiveType");
            templateId = IDD_EVENT_TYPE;
        } else if (which == "Comment") {
            dialog = std::make_unique<CDialogEnterComment>(nullptr);
            templateId = IDD_ENTER_COMMENT;
        } else if (which == "SpanPosition") {
            auto span = std::make_unique<CDialUpdSpanPosSetup>(nullptr);
            span->m_strSpanStart = "0.0000 km";
            span->m_strSpanEnd = "24.9871 km";
            dialog = std::move(span);
            templateId = IDD_UPDATE_SPAN_POSITION;
        } else if (which == "TemplateTrace") {
            auto choice = std::make_unique<CDialogWave>(nullptr);
            for (const char* line : {"span-25km.sor (1550 nm)", "Unnamed (1310 nm/1550 nm)",
                     "/media/usb/measurements/2026/december/route-7-central-office-to-street-cabinet.trc (1310 nm/1550 nm/1625 nm)"})
                choice->AddItem(line);
            dialog = std::move(choice);
            templateId = IDD_CHOOSE_TEMPLATE_TRACE;
        } else if (which == "MeasurementMethod") {
            // Set before the dialog receives the address of the settings. The Resolution branch
            // uses the same object without this step.
            general.SetLossMethods(2);
            dialog = std::make_unique<CDlgMeasurementMethod>(&general, nullptr);
            templateId = IDD_MEASUREMENT_METHOD;
        } else if (which == "Resolution") {
            dialog = std::make_unique<CDlgSetResolution>(&general, nullptr);
            templateId = IDD_SET_RESOLUTION;
        } else {
            dialog = std::make_unique<CNewEventDetected>(std::vector<int>{1310, 1550, 1625}, std::vector<int>{0, 3, 1}, nullptr);
        }
        // The one place where a window is made, so everything the branches set is in place before
        // it exists. Create returns at once instead of running the dialog to its end as DoModal
        // would.
        if (!dialog->Create(templateId, nullptr)) {
            std::fprintf(stderr, "display-dialogs-gallery: cannot create the dialog\n");
            return 1;
        }
    } catch (const ComError& error) {
        std::fprintf(stderr, "display-dialogs-gallery: %s\n", error.what());
        return 1;
    }
    // Dereferencing options is fine here, since a failed parse has already returned with the usage
    // text.
    const int status = runDemoWindow(dialog->GetSafeHwnd(), *options, "display-dialogs-gallery");
    // A dialog that was closed during the run has no window any more. One still open is destroyed
    // here, while the dialog object and the data it points to are alive.
    if (dialog->GetSafeHwnd())
        dialog->DestroyWindow();
    return status;
}
