// The trace settings dialog and the group index by distance dialog on a measured trace, given
// input by touch: limits by module, what OK writes and evaluates, refusals, the defaults, and the
// group index probe leaving the section as it found it.

#include "DialogTestSupport.h"
#include "ModalScript.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "platform/com/Bstr.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/dialogs/CEditTraceSettings.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "app/Duve/dialogs/TraceFiberValues.h"
#include "platform/uitesting/RealInput.h"
#include "ruro/Ruro/CNumericEdit.h"

#include "platform/server/ComApi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace dialogs_test;

// Reads the leading number and ignores what follows it. Text without a number gives 0.
double numberOf(const std::string& text) { return std::atof(text.c_str()); }

struct Bounds {
    double minimum = 0.0, maximum = 0.0;
};
// Gives the limits the edit enforces, which it hands out as text. FromHandlePermanent finds only a
// window already attached to an object, so a missing control or one of another class gives 0 for
// both limits.
Bounds boundsOf(HWND dialog, int id)
{
    auto* edit = dynamic_cast<CNumericEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, id)));
    if (!edit)
        return {};
    CString minimum, maximum;
    edit->GetMinValue(minimum);
    edit->GetMaxValue(maximum);
    return {std::atof(minimum.GetString()), std::atof(maximum.GetString())};
}

class TraceSettings : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerServers(); }

    // One fibre of three traces, the second current, of a module with this model number and
    // fibre code.
    void open(LONG modelNumber, EFiberCode code)
    {
        // The fixture keeps no pointer to the document; from here on the tests reach it through
        // m_data.
        m_data.AddDocument(measuredDocument({1310, 1550, 1625}).get(), "link.trc");
        CFiberInfo* fiber = m_data.GetCurrentFiberInfo();
        for (int i = 0; i < fiber->GetTraceCount(); ++i) {
            ITrace* trace = fiber->GetTraceInfo(i)->GetTrace();
            ComPtr<IModuleInformation> module;
            trace->get_ModuleInformation(module.put());
            auto orca = query<IModuleOrcaInformation>(module.get());
            orca->put_ModelNumber(modelNumber);
            // A trace of our own modules: every setting may change.
            orca->put_ModelName(Bstr(u"FTB-7000"));
            query<IPhysicalFiberSectionCharacteristics2>(section(trace).get())->put_FiberCode(code);
        }
        // The second trace, 1550 nm, becomes the current one, and trace() and ior() then refer to
        // it.
        fiber->SetCurrentTrace(1);
    }
    static ComPtr<IPhysicalFiberSectionCharacteristics> section(ITrace* trace) { return trace_fiber_values::FirstSection(trace); }
    // Looked up anew on each call, so it stays right when a loop replaces the document. A pointer
    // taken from it must not be used after DeleteDocument.
    ITrace* trace() { return m_data.GetCurrentTraceInfo()->GetTrace(); }
    // Reads the first fibre section itself, not the dialog's field, so it tells what was really
    // written.
    double ior() { double v = 0; section(trace())->get_Ior(&v); return v; }
    // The getter is passed as a pointer to member, so one helper serves each threshold. The
    // temporary interface pointer lives until the end of the full expression, long enough for the
    // call.
    double threshold(HRESULT (IEventDetectionThresholds::*get)(double*))
    {
        double v = 0;
        (query<IEventDetectionThresholds>(trace()).get()->*get)(&v);
        return v;
    }

    // The frame is built from the fixture's members at each call, so m_multimode must be set
    // beforehand. With useDefaults at 1 the dialog opens with the default thresholds instead of
    // the trace's own. Evaluated fibres and questions are only recorded, and they add up over
    // several runs within one test.
    INT_PTR run(std::vector<Step> steps, int useDefaults = 0)
    {
        CEditTraceSettings::Frame frame;
        frame.dataManager = &m_data;
        frame.distanceUnit = &m_unit;
        frame.multimodeFiberCodes = m_multimode;
        frame.showFiberPassFail = [this](CFiberInfo* fiber) { evaluated.push_back(fiber); };
        CEditTraceSettings dialog(nullptr, m_data.GetCurrentTraceInfo(), useDefaults, frame);
        dialog.SetQuestion([this](const CString& text, const CString& caption, UINT) {
            questions.push_back(text.GetString());
            captions.push_back(caption.GetString());
            return answer;
        });
        const INT_PTR result = runModal(dialog, std::move(steps));
        // The dialog is local to this call, so its initial values are copied out for the test to
        // check.
        initial = dialog.GetInitialValues();
        return result;
    }
    // Appends the second script to the first; steps run in that order.
    static std::vector<Step> then(std::vector<Step> first, std::vector<Step> second)
    {
        for (Step& step : second)
            first.push_back(std::move(step));
        return first;
    }

    CTraceStoreManager m_data;
    CDistanceUnit m_unit{"Kilometer"};
    bool m_multimode = false;
    std::vector<CFiberInfo*> evaluated;
    std::vector<std::string> questions, captions;
    int answer = IDYES;
    std::array<double, 6> initial{};
};

TEST_F(TraceSettings, TheGroupIndexRangeAndTheFibreTypeChoiceFollowTheModule)
{
    struct Case {
        LONG model;
        EFiberCode code;
        double minimum, maximum;
        bool fibreTypeShown;
        int selected;
    };
    // Model 154 limits the index to 1.3 to 1.7, model 155 allows 1.0 to 2.0. With model 155 the
    // type list appears for FiberC, entry 0, and FiberD, entry 1, and stays hidden for the other
    // two codes.
    const Case cases[] = {
        {154, FiberC, 1.3, 1.7, false, -1},
        {155, FiberC, 1.0, 2.0, true, 0},
        {155, FiberD, 1.0, 2.0, true, 1},
        {155, FiberB, 1.0, 2.0, false, -1},
        {155, FiberA, 1.0, 2.0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("model " + std::to_string(c.model) + " fibre code " + std::to_string(c.code));
        // Each case needs a document of its own at index 0. On the first pass nothing is open yet,
        // so the store has to accept this call while empty.
        m_data.DeleteDocument(0);
        open(c.model, c.code);
        Bounds bounds;
        bool shown = false;
        // Differs from the -1 that CB_GETCURSEL gives without a selection, so a step that never
        // ran is noticed.
        int selected = -2;
        run({[&](HWND dialog) {
                 bounds = boundsOf(dialog, IDC_SETTINGS_IOR);
                 HWND list = ::GetDlgItem(dialog, IDC_SETTINGS_FIBER_TYPE);
                 // Visibility has to be read while the dialog is up, since a window counts as
                 // visible only if its parents are.
                 shown = ::IsWindowVisible(list);
                 selected = static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0));
             },
            tapControl(IDC_SETTINGS_CANCEL)});
        EXPECT_DOUBLE_EQ(bounds.minimum, c.minimum);
        EXPECT_DOUBLE_EQ(bounds.maximum, c.maximum);
        EXPECT_EQ(shown, c.fibreTypeShown);
        // The selection of a hidden list is not compared, so the -1 in those rows is never
        // checked.
        if (c.fibreTypeShown) {
            EXPECT_EQ(selected, c.selected);
        }
    }
}

TEST_F(TraceSettings, ANewGroupIndexIsWrittenWithoutEvaluationAndPositionsMoveByItsRatio)
{
    open(155, FiberB);
    const double before = ior();
    ComPtr<IEventCollection> table;
    trace()->get_EventTable(table.put());
    ComPtr<IPhysicalEvent> end;
    table->get_SpanEndEvent(end.put());
    double positionBefore = 0;
    // Taken before the dialog runs, as the position belongs to the old group index.
    query<IEvent>(end.get())->get_Position(&positionBefore);

    const INT_PTR result = run(then(typeOnKeypad(IDC_SETTINGS_IOR, "1.5"), {tapControl(IDC_SETTINGS_OK)}));
    EXPECT_EQ(result, IDOK);
    EXPECT_DOUBLE_EQ(ior(), 1.5);
    // The initial values keep the index from before the change, although OK has already written
    // 1.5 to the section.
    EXPECT_NEAR(initial[CEditTraceSettings::InitialIor], before, 1e-6);
    // Unlike a changed threshold, a changed index neither has the fibre evaluated nor sets its
    // flag.
    EXPECT_TRUE(evaluated.empty());
    EXPECT_EQ(m_data.GetCurrentFiberInfo()->GetFlag(), 0);

    // What the caller does with a changed index: the positions follow it.
    ComPtr<ITraceMeasurements3> measurements;
    ASSERT_EQ(createInstance(CLSID_TraceMeasurements, measurements), S_OK);
    measurements->put_Trace(trace());
    measurements->RecalculatePositions();
    double positionAfter = 0;
    query<IEvent>(end.get())->get_Position(&positionAfter);
    // The travel time of the light is fixed, so distance goes with the inverse of the index. From
    // 1.47 to 1.5, positions shrink to 0.98 of what they were.
    EXPECT_NEAR(positionAfter / positionBefore, before / 1.5, 1e-6);
}

TEST_F(TraceSettings, AThresholdChangeMarksTheFibreAndHasItEvaluated)
{
    open(155, FiberB);
    const INT_PTR result = run(then(typeOnKeypad(IDC_SETTINGS_REFLECTANCE, "-60"), {tapControl(IDC_SETTINGS_OK)}));
    EXPECT_EQ(result, IDOK);
    EXPECT_DOUBLE_EQ(threshold(&IEventDetectionThresholds::get_Reflectance), -60.0);
    // Exactly one evaluation, and of the current fibre: a second call would make the vectors
    // differ.
    EXPECT_EQ(evaluated, std::vector<CFiberInfo*>{m_data.GetCurrentFiberInfo()});
    EXPECT_EQ(m_data.GetCurrentFiberInfo()->GetFlag(), 1);
}

TEST_F(TraceSettings, AnEndOfFibreThresholdNotAboveTheSpliceLossOneIsRefused)
{
    open(155, FiberB);
    const double splice = threshold(&IEventDetectionThresholds::get_SpliceLoss);
    // Equal values, 1 and 1, are enough for a refusal. The refused OK leaves the dialog open,
    // which is why the script goes on with Cancel.
    const INT_PTR result = run(then(then(typeOnKeypad(IDC_SETTINGS_SPLICE, "1"), typeOnKeypad(IDC_SETTINGS_END_OF_FIBER, "1")),
        {tapControl(IDC_SETTINGS_OK), tapControl(IDC_SETTINGS_CANCEL)}));
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(questions, std::vector<std::string>{"The End Of Fiber Threshold must be greater than Splice Loss Threshold."});
    EXPECT_EQ(captions, std::vector<std::string>{"Error"});
    // The check comes before any writing: the splice loss threshold, valid by itself, was not
    // stored either.
    EXPECT_EQ(threshold(&IEventDetectionThresholds::get_SpliceLoss), splice);
}

TEST_F(TraceSettings, DefaultThresholdsAreShownWhenAskedFor)
{
    for (const bool multimode : {false, true}) {
        SCOPED_TRACE(multimode ? "multimode instrument" : "single-mode instrument");
        m_data.DeleteDocument(0);
        open(155, FiberB);
        // A stored value unlike the default shows which of the two the dialog uses: 0.020 must
        // appear, not 0.400.
        query<IEventDetectionThresholds>(trace())->put_SpliceLoss(0.4);
        m_multimode = multimode;
        std::string splice, endOfFiber;
        run({[&](HWND dialog) {
                 splice = controlText(dialog, IDC_SETTINGS_SPLICE);
                 endOfFiber = controlText(dialog, IDC_SETTINGS_END_OF_FIBER);
             },
                tapControl(IDC_SETTINGS_CANCEL)},
            1);
        EXPECT_EQ(splice, "0.020");
        EXPECT_EQ(endOfFiber, multimode ? "3.000" : "5.000");
        // The initial values, too, hold the default that was shown, not the 0.4 stored in the
        // trace.
        EXPECT_DOUBLE_EQ(initial[CEditTraceSettings::InitialSpliceLoss], 0.02);
    }
}

TEST_F(TraceSettings, DefaultRevertsTheFieldsOnlyWhenConfirmed)
{
    for (const int confirm : {IDNO, IDYES}) {
        SCOPED_TRACE(confirm == IDYES ? "confirmed" : "refused");
        m_data.DeleteDocument(0);
        open(155, FiberB);
        answer = confirm;
        // The fixture keeps the questions of earlier runs, so without this the second pass would
        // find two.
        questions.clear();
        std::string helix, reflectance;
        run(then(typeOnKeypad(IDC_SETTINGS_HELIX, "2"),
            {tapControl(IDC_SETTINGS_DEFAULT),
                [&](HWND dialog) {
                    helix = controlText(dialog, IDC_SETTINGS_HELIX);
                    reflectance = controlText(dialog, IDC_SETTINGS_REFLECTANCE);
                },
                tapControl(IDC_SETTINGS_CANCEL)}));
        EXPECT_EQ(questions, std::vector<std::string>{"Do you want to revert all settings to default?"});
        // The typed 2 comes back as "2.00" because the field formats it with two decimals; after
        // the confirmed question it is back at "0.00".
        EXPECT_EQ(helix, confirm == IDYES ? "0.00" : "2.00");
        if (confirm == IDYES) {
            EXPECT_EQ(reflectance, "-72.0");
        }
    }
}

TEST_F(TraceSettings, TheGroupIndexProbeLeavesTheSectionAsItWasWhenNotConfirmed)
{
    open(155, FiberB);
    const double before = ior();
    double duringProbe = 0;
    const INT_PTR result = run(then(typeOnKeypad(IDC_SETTINGS_IOR, "1.6"),
        {tapControl(IDC_SETTINGS_IOR_BY_DISTANCE),
            [&](HWND) {
                // The probe dialog is up: its Cancel.
                HWND probe = topWindow();
                // The settings field already says 1.6, but the section must still have the old
                // index while the second dialog is open.
                duringProbe = ior();
                duve::testing::tap(::GetDlgItem(probe, IDC_IOR_CANCEL));
            },
            tapControl(IDC_SETTINGS_CANCEL)}));
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_DOUBLE_EQ(duringProbe, before);
    EXPECT_DOUBLE_EQ(ior(), before);
}

TEST_F(TraceSettings, TheGroupIndexByDistanceGoesIntoTheField)
{
    open(155, FiberB);
    const double before = ior();
    ComPtr<ITraceMeasurements> measurements;
    // The test works out the span-end distance by itself, to have something independent to compare
    // with the dialog.
    ASSERT_EQ(createInstance(CLSID_TraceMeasurements, measurements), S_OK);
    measurements->put_Trace(trace());
    double spanEnd = 0;
    measurements->IndexToDistance(trace_fiber_values::SpanEndSample(trace()), &spanEnd);
    ASSERT_GT(spanEnd, 1000.0);
    // The span-end distance typed 1 % longer than shown: the index 1 % smaller.
    char longer[32];
    // The distance is in metres and the field in kilometres, hence the division. Four decimals
    // resolve 0.1 m, which is small against a span of more than 1000 m.
    std::snprintf(longer, sizeof longer, "%.4f", spanEnd * 1.01 / 1000.0);
    std::string distance, unit, iorShown;
    // The second step reads the distance and its unit before the keypad steps overwrite them. It
    // looks for the top window, as the distance dialog lies over the settings dialog.
    std::vector<Step> steps{tapControl(IDC_SETTINGS_IOR_BY_DISTANCE), [&](HWND) {
                                HWND probe = topWindow();
                                distance = controlText(probe, IDC_IOR_DISTANCE);
                                unit = controlText(probe, IDC_IOR_DISTANCE_UNIT);
                            }};
    steps = then(std::move(steps), typeOnKeypad(IDC_IOR_DISTANCE, longer));
    steps.push_back(tapControl(IDC_IOR_OK));
    // Read after the distance dialog's OK, once the new index has been passed to the settings
    // field.
    steps.push_back([&](HWND dialog) { iorShown = controlText(dialog, IDC_SETTINGS_IOR); });
    steps.push_back(tapControl(IDC_SETTINGS_CANCEL));
    EXPECT_EQ(run(std::move(steps)), IDCANCEL);
    EXPECT_EQ(unit, "km");
    EXPECT_NEAR(numberOf(distance), spanEnd / 1000.0, 1e-4);
    // Distance times index stays constant: a distance 1.01 times as long turns an index of 1.47
    // into about 1.4554. The margin leaves room for the digits lost in both fields.
    EXPECT_NEAR(numberOf(iorShown), before / 1.01, 2e-4);
    // The computed index went into the field only, and Cancel then dropped it, so the section is
    // unchanged.
    EXPECT_DOUBLE_EQ(ior(), before);
}

TEST(TraceSettingsValues, BackscatterBoundsStayInsideTheRangeAndTheDefaultRoundsHalfAway)
{
    // Values are brought to two decimals. The minimum is rounded up and the maximum down, so 0.123
    // gives 0.13 and 0.12, and -0.125 gives -0.12 and -0.13. The default goes to the nearest step,
    // with halves away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13. A value already on
    // a step, such as -81.5, stays as it is.
    const struct {
        double value;
        double minimum, maximum, defaultValue;
    } cases[] = {
        {0.123, 0.13, 0.12, 0.12},
        {0.987, 0.99, 0.98, 0.99},
        {-0.125, -0.12, -0.13, -0.13},
        {-81.5, -81.5, -81.5, -81.5},
        {0.125, 0.13, 0.12, 0.13},
    };
    for (const auto& c : cases) {
        // The flag selects the bound: true gives the minimum, rounded up, and false the maximum,
        // rounded down.
        EXPECT_DOUBLE_EQ(trace_fiber_values::RbsBound(c.value, true), c.minimum) << c.value;
        EXPECT_DOUBLE_EQ(trace_fiber_values::RbsBound(c.value, false), c.maximum) << c.value;
        EXPECT_DOUBLE_EQ(trace_fiber_values::RbsDefault(c.value), c.defaultValue) << c.value;
    }
}

} // namespace
