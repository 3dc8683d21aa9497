// The tolerance dialog: metres with a kilometre display, feet otherwise, the digits the maximum
// allows, and what reaches the analysis after OK, Default and Cancel, given by touch.

#include "DialogTestSupport.h"
#include "ModalScript.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/dialogs/CEditTolerance.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace dialogs_test;

// The analysis as the dialog meets it: three tolerances in metres.
class StandInAnalysis : public ObjectRoot, public IBidirectionalAnalysis {
public:
    static constexpr bool kKeepsServerLoaded = false;
    using Interfaces = InterfaceList<IBidirectionalAnalysis>;

    // From here to GetMatchRatio the calls only answer E_NOTIMPL and leave their output arguments
    // untouched. The dialog has to manage with the tolerance calls alone.
    HRESULT get_TraceAB(ITrace**) override { return E_NOTIMPL; }
    HRESULT put_TraceAB(ITrace*) override { return E_NOTIMPL; }
    HRESULT get_TraceBA(ITrace**) override { return E_NOTIMPL; }
    HRESULT put_TraceBA(ITrace*) override { return E_NOTIMPL; }
    HRESULT ValidateTraces() override { return E_NOTIMPL; }
    HRESULT Analyse() override { return E_NOTIMPL; }
    HRESULT get_BidirectionalEventTable(IBidirectionalEventCollection**) override { return E_NOTIMPL; }
    HRESULT GetMatchRatio(LONG, LONG, LONG*, LONG*) override { return E_NOTIMPL; }
    // The comma expression stores the value first and then yields S_OK as the result.
    HRESULT get_Tolerance(double* value) override { return *value = tolerance, S_OK; }
    // Takes any value without comparing it with the maximum, so a limit seen in a test comes from
    // the dialog.
    HRESULT put_Tolerance(double value) override { return tolerance = value, S_OK; }
    HRESULT get_DefaultTolerance(double* value) override { return *value = defaultTolerance, S_OK; }
    HRESULT get_MaximumTolerance(double* value) override { return *value = maximum, S_OK; }

    double tolerance = 0.0;
    double defaultTolerance = 0.0;
    double maximum = 0.0;
};

// The analysis outlives each dialog run, so a test sets its tolerances before run() and reads
// afterwards what the dialog stored. The recorded questions and the answer start anew with each
// test.
class ToleranceDialog : public ::testing::Test {
protected:
    ToleranceDialog() { m_analysis = ComObject<StandInAnalysis>::make(); }

    // The texts the dialog shows once open, read by a step of the script.
    struct Shown {
        std::string defaultText, tolerance, unit, pulse;
        LRESULT limit = 0;
    };
    // The step keeps a reference to the structure, which must therefore live until run() has
    // returned.
    static Step read(Shown& shown)
    {
        return [&shown](HWND dialog) {
            shown.defaultText = controlText(dialog, IDC_TOLERANCE_DEFAULT_TEXT);
            shown.tolerance = controlText(dialog, IDC_TOLERANCE);
            shown.unit = controlText(dialog, IDC_TOLERANCE_UNIT);
            shown.pulse = controlText(dialog, IDC_TOLERANCE_PULSE);
            shown.limit = ::SendMessageW(::GetDlgItem(dialog, IDC_TOLERANCE), EM_GETLIMITTEXT, 0, 0);
        };
    }
    // The unit and the dialog live only for this call; runModal returns before either is
    // destroyed. The question callback stands in for the message box: it records the text and
    // gives the answer that is set at that moment.
    INT_PTR run(const char* unitSystem, std::vector<Step> steps)
    {
        CDistanceUnit unit(unitSystem);
        CEditTolerance dialog(nullptr, m_analysis.get(), "1 µs", &unit);
        dialog.SetQuestion([this](const CString& text, const CString&, UINT) {
            questions.push_back(text.GetString());
            return answer;
        });
        return runModal(dialog, std::move(steps));
    }

    // Points to the concrete class, not the interface, so that tests can reach the three tolerance
    // fields.
    ComPtr<ComObject<StandInAnalysis>> m_analysis;
    std::vector<std::string> questions;
    int answer = IDYES;
};

TEST_F(ToleranceDialog, ShowsAndTakesWholeUnitsOfTheDisplaySystem)
{
    struct Case {
        const char* system;
        double defaultMetres, currentMetres, maximumMetres;
        const char* defaultText;
        const char* shownTolerance;
        const char* unit;
        LRESULT digits;
        const char* typed;
        double storedMetres;
    };
    // In feet the values are rounded for display: 2 m is 6.56 ft, shown as 7, and 10 m is 32.8 ft,
    // shown as 33. The digit limit follows the maximum in the displayed unit: 800 m takes three
    // digits in metres, but is about 2625 ft and takes four, while 200 m is about 656 ft and takes
    // three. Typing 100 ft stores 30.48 m.
    const Case cases[] = {
        {"Kilometer", 2, 2, 800, "2 m", "2", "m", 3, "25", 25.0},
        {"Kilometer", 2, 12, 1000, "2 m", "12", "m", 4, "1000", 1000.0},
        {"Kilofeet", 2, 10, 800, "7 ft", "33", "ft", 4, "100", 30.48},
        {"Miles", 2, 10, 200, "7 ft", "33", "ft", 3, "100", 30.48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " typed " + c.typed);
        m_analysis->defaultTolerance = c.defaultMetres;
        m_analysis->tolerance = c.currentMetres;
        m_analysis->maximum = c.maximumMetres;
        Shown shown;
        // Reading comes first, since the keypad steps replace the tolerance shown at opening.
        std::vector<Step> steps{read(shown)};
        for (Step& step : typeOnKeypad(IDC_TOLERANCE, c.typed))
            steps.push_back(std::move(step));
        steps.push_back(tapControl(IDC_TOLERANCE_OK));
        EXPECT_EQ(run(c.system, std::move(steps)), IDOK);
        EXPECT_EQ(shown.defaultText, c.defaultText);
        EXPECT_EQ(shown.tolerance, c.shownTolerance);
        EXPECT_EQ(shown.unit, c.unit);
        EXPECT_EQ(shown.pulse, "1 µs");
        EXPECT_EQ(shown.limit, c.digits);
        EXPECT_NEAR(m_analysis->tolerance, c.storedMetres, 1e-3);
    }
}

// Default changes only the field. The 3 is on show after the confirmed question, yet the analysis
// still holds 40 because nothing is stored before OK.
TEST_F(ToleranceDialog, DefaultShowsTheDefaultAndCancelKeepsThePreviousTolerance)
{
    m_analysis->defaultTolerance = 3;
    m_analysis->tolerance = 40;
    m_analysis->maximum = 800;
    std::string afterDefault;
    const INT_PTR result = run("Kilometer", {tapControl(IDC_TOLERANCE_DEFAULT),
                                                [&](HWND dialog) { afterDefault = controlText(dialog, IDC_TOLERANCE); },
                                                tapControl(IDC_TOLERANCE_CANCEL)});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(questions, std::vector<std::string>{"Do you want to set the tolerance to default?"});
    EXPECT_EQ(afterDefault, "3");
    EXPECT_EQ(m_analysis->tolerance, 40);
}

// After a refusal the field still has the 40 it opened with, and OK stores that. Had the default
// gone in regardless, the analysis would end with 3.
TEST_F(ToleranceDialog, RefusingTheDefaultKeepsTheTypedValue)
{
    m_analysis->defaultTolerance = 3;
    m_analysis->tolerance = 40;
    m_analysis->maximum = 800;
    answer = IDNO;
    const INT_PTR result = run("Kilometer", {tapControl(IDC_TOLERANCE_DEFAULT), tapControl(IDC_TOLERANCE_OK)});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_analysis->tolerance, 40);
}

// The conversions themselves must not round to whole feet. 2 m rounded to 7 ft would come back as
// 2.13 m, far outside the permitted millimetre.
TEST(ToleranceUnits, FeetGoBackToTheSameMetres)
{
    for (const char* system : {"Kilofeet", "Miles"}) {
        CDistanceUnit unit(system);
        for (const double metres : {2.0, 30.48, 304.8, 999.0})
            EXPECT_NEAR(CEditTolerance::ToMetres(CEditTolerance::ToToleranceUnit(metres, unit), unit), metres, 1e-3)
                << system << " " << metres;
    }
    // With a kilometre display the tolerance unit is already the metre, so the value passes
    // through unchanged and is compared exactly.
    CDistanceUnit km("Kilometer");
    EXPECT_EQ(CEditTolerance::ToToleranceUnit(25.0, km), 25.0);
    EXPECT_EQ(CEditTolerance::ToMetres(25.0, km), 25.0);
}

} // namespace
