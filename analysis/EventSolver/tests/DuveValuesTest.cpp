// The default fibre values and threshold limits through DuveValues.

#include "SolverTestSupport.h"

#include <cmath>

namespace event_solver_test {
namespace {

// Creates the values object through COM and compares what its getters return with numbers written
// out by hand. Lookups that depend on wavelength and fibre code run from a table of cases through
// one dispatching reader, and the constant limits run through pointers to interface methods.
// Outputs are preset to a value other than the expected one, so a getter that writes nothing fails
// its check. The last test takes the late-bound route and must arrive at a number the direct route
// also gives.
enum class Member { DefaultIor, NormalizedRbs, MinimumRbs, MaximumRbs, DefaultAttenuation, MinimumAttenuation,
    MaximumAttenuation };

// The fibre code is kept as a plain LONG, so that cases can carry codes such as -1 and 6, which
// select no table.
struct TableCase {
    Member member;
    double wavelength; // m
    LONG code;
    double expected;
    const char* why;
};

// The interpolated and extrapolated expectations are spelled out as arithmetic. At 1.2e-6 the
// fraction is -0.05/0.06, about -0.833, times a step of -0.000051, which adds 0.0000425 to
// 1.467751 and gives about 1.4677935. At 1.5e-6 the weights 5/6 and 1/6 give about -81.3777.
const TableCase kTables[] = {
    {Member::DefaultIor, 1.31e-6, 0, 1.4677, "single-mode table entry, FiberB"},
    {Member::DefaultIor, 1.31e-6, 5, 1.4677, "FiberA uses the single-mode table"},
    {Member::DefaultIor, 1.31e-6, 1, 1.486, "above FiberC's last entry: the last value"},
    {Member::DefaultIor, 1.2e-6, 0, 1.467751 + (1.2e-6 - 1.25e-6) / (1.31e-6 - 1.25e-6) * (1.4677 - 1.467751),
        "extrapolated on the first two entries"},
    {Member::DefaultIor, 1.3e-6, 3, 1.487, "FiberD-F table"},
    {Member::NormalizedRbs, 1.5e-6, 0, -81.28 * 5.0 / 6.0 + -81.866 / 6.0, "interpolated, 5/6 on 1.49e-6"},
    {Member::DefaultAttenuation, 1.7e-6, 0, 0.00025, "beyond the table: the last entry"},
    {Member::MinimumAttenuation, 8.5e-7, 1, 0.0015, "FiberC minimum"},
    {Member::MaximumAttenuation, 8.5e-7, 4, 0.0045, "FiberD-F maximum"},
    {Member::DefaultIor, 1.55e-6, 6, 0.0, "an unknown code selects no table"},
    {Member::MinimumRbs, 1.55e-6, -1, -10.0, "no table: 0 - 10"},
    {Member::MaximumRbs, 1.55e-6, 6, 10.0, "no table: 0 + 10"},
};

double read(IDuveValues* values, const TableCase& c)
{
    // The getters' results are not looked at, so NaN stands in for a failure: it is near no
    // number, and EXPECT_NEAR rejects it. Starting from 0.0 would let the unknown-code case pass
    // with nothing written.
    double out = std::nan("");
    const auto code = static_cast<EFiberCode>(c.code);
    // A new Member needs a case here, otherwise its rows read back as NaN and fail.
    switch (c.member) {
    case Member::DefaultIor: values->get_DefaultIor(c.wavelength, code, &out); break;
    case Member::NormalizedRbs: values->get_NormalizedRbs(c.wavelength, code, &out); break;
    case Member::MinimumRbs: values->get_MinimumNormalizedRbs(c.wavelength, code, &out); break;
    case Member::MaximumRbs: values->get_MaximumNormalizedRbs(c.wavelength, code, &out); break;
    case Member::DefaultAttenuation: values->get_DefaultFiberAttenuation(c.wavelength, code, &out); break;
    case Member::MinimumAttenuation: values->get_MinimumFiberAttenuation(c.wavelength, code, &out); break;
    case Member::MaximumAttenuation: values->get_MaximumFiberAttenuation(c.wavelength, code, &out); break;
    }
    return out;
}

TEST(DuveValues, LooksTheTablesUpByWavelengthAndFibreCode)
{
    auto values = create<IDuveValues>(CLSID_DuveValues);
    for (const auto& c : kTables)
        EXPECT_NEAR(read(values.get(), c), c.expected, 1e-9) << c.why;
}

TEST(DuveValues, MinimumInjectionLevelTakesMetres)
{
    auto values = create<IDuveValues>(CLSID_DuveValues);
    double level = 0.0;
    ASSERT_EQ(values->get_MinimumInjectionLevel(-79.445, 1.31e-6, FiberB, 20.0, &level), S_OK);
    EXPECT_NEAR(level, 17.5, 1e-9);
}

// The limit getters share one signature, a single double output, which lets one loop call them all
// through a member pointer.
struct ConstantCase {
    HRESULT (IEventDetectionThresholdsValues::*member)(double*);
    double expected;
    const char* name;
};

const ConstantCase kThresholds[] = {
    {&IEventDetectionThresholdsValues::get_MinimumSpliceLoss, 0.01, "MinimumSpliceLoss"},
    {&IEventDetectionThresholdsValues::get_MaximumSpliceLoss, 5.0, "MaximumSpliceLoss"},
    {&IEventDetectionThresholdsValues::get_DefaultSpliceLoss, 0.02, "DefaultSpliceLoss"},
    {&IEventDetectionThresholdsValues::get_MinimumReflectance, -78.0, "MinimumReflectance"},
    {&IEventDetectionThresholdsValues::get_MaximumReflectance, -14.0, "MaximumReflectance"},
    {&IEventDetectionThresholdsValues::get_DefaultReflectance, -72.0, "DefaultReflectance"},
    {&IEventDetectionThresholdsValues::get_MinimumEndOfFiber, 1.0, "MinimumEndOfFiber"},
    {&IEventDetectionThresholdsValues::get_MaximumEndOfFiber, 25.0, "MaximumEndOfFiber"},
    {&IEventDetectionThresholdsValues::get_DefaultEndOfFiber, 5.0, "DefaultEndOfFiber"},
};

TEST(DuveValues, GivesTheDetectionThresholdLimits)
{
    // The same class id as in the other tests, asked for a different interface: one object serves
    // both.
    auto thresholds = create<IEventDetectionThresholdsValues>(CLSID_DuveValues);
    for (const auto& c : kThresholds) {
        double value = std::nan("");
        EXPECT_EQ((thresholds.get()->*c.member)(&value), S_OK) << c.name;
        // Compared exactly, since these are stored constants; the table lookups above need 1e-9
        // for the rounding of their interpolation.
        EXPECT_EQ(value, c.expected) << c.name;
    }
}

TEST(DuveValues, FibreLimitsAreConstants)
{
    auto values = create<IDuveValues>(CLSID_DuveValues);
    // The default helix factor is expected to be 0.0, so its variable alone starts at 1.0.
    double minimum = 0.0, maximum = 0.0, helixMax = 0.0, helixDefault = 1.0;
    values->get_MinimumIor(&minimum);
    values->get_MaximumIor(&maximum);
    values->get_MaximumHelixFactor(&helixMax);
    values->get_DefaultHelixFactor(&helixDefault);
    EXPECT_EQ(minimum, 1.0);
    EXPECT_EQ(maximum, 2.0);
    EXPECT_EQ(helixMax, 10.0);
    EXPECT_EQ(helixDefault, 0.0);
}

TEST(DuveValues, DualInterfaceReachesTheSameValues)
{
    auto dispatch = create<IDispatch>(CLSID_DuveValues);
    LPOLESTR name = const_cast<LPOLESTR>(u"DefaultIor");
    DISPID id = 0;
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
    VARIANT args[2];
    VariantInit(&args[0]);
    VariantInit(&args[1]);
    args[1].vt = VT_R8; // arguments travel in reverse
    args[1].dblVal = 1.31e-6;
    args[0].vt = VT_I4;
    args[0].lVal = FiberC;
    // Two positional arguments and no named ones; the getter's output parameter is not among them
    // but comes back in result.
    DISPPARAMS params{args, nullptr, 2, 0};
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, &result, nullptr, nullptr), S_OK);
    // The same number as the table case for code 1 at 1.31e-6.
    EXPECT_EQ(result.dblVal, 1.486);
}

} // namespace
} // namespace event_solver_test
