/*
 * Edits a trace's fibre values and event thresholds in six numeric fields plus a fibre type list.
 * Set-up finds the fibre code, reads limits, defaults and current values for that code and
 * wavelength, and loads them through one table of fields. The default button and the
 * index-by-distance dialog leave only the displayed texts changed; the trace gets the values in
 * OnOK, once the fields pass their checks. There the listed fibre type is also carried to the
 * traces of the current fibre, and a changed type or threshold flags that fibre and calls the
 * frame's callback.
 */
#include "app/Duve/dialogs/CEditTraceSettings.h"

#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/dialogs/CDlgIorSettings.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "app/Duve/dialogs/TraceFiberValues.h"
#include "files/TraceTranscoder/TraceTranscoder.h"

#include <cmath>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CEditTraceSettings, CQuestionDialog)
    ON_BN_CLICKED(IDC_SETTINGS_OK, OnOK)
    ON_BN_CLICKED(IDC_SETTINGS_DEFAULT, OnDefault)
    ON_BN_CLICKED(IDC_SETTINGS_CANCEL, OnCancel)
    ON_BN_CLICKED(IDC_SETTINGS_IOR_BY_DISTANCE, OnIorByDistance)
    ON_CBN_SELCHANGE(IDC_SETTINGS_FIBER_TYPE, OnFiberTypeChanged)
END_MESSAGE_MAP()

namespace {

// Thresholds no further apart than this count as unchanged and are not written again: 0.05 against
// 0.0500001 is left alone.
constexpr double kSameValue = 1e-6;

// Turns a COM getter with an out parameter into a plain value, so that getters can stand inside
// the field table; a failing HRESULT is thrown together with the object it came from.
template <class I>
double read(I* object, HRESULT (I::*get)(double*))
{
    double value = 0.0;
    throwIfFailed((object->*get)(&value), object);
    return value;
}

ComPtr<IEventDetectionThresholds> thresholdsOf(ITrace* trace) { return object_calls::Require<IEventDetectionThresholds>(trace); }

} // namespace

CEditTraceSettings::CEditTraceSettings(CWnd* parent, CTraceInfo* record, int useDefaultThresholds, Frame frame)
    : CQuestionDialog(IDD_TRACE_SETTINGS, parent), m_pRecord(record), m_bUseDefaultThresholds(useDefaultThresholds),
      m_frame(std::move(frame))
{
    m_spValues = object_calls::Create<IDuveValues>(CLSID_DuveValues);
    m_spThresholds = object_calls::Create<IEventDetectionThresholdsValues>(CLSID_DuveValues);
}

void CEditTraceSettings::show(CQvtNumericEdit& edit, int decimals, double value)
{
    CString text;
    text.Format("%0.*f", decimals, value);
    edit.SetWindowText(text);
}

// atof stops at the first character it cannot use, so an empty field reads as 0; OnOK therefore
// validates the texts before it relies on this.
double CEditTraceSettings::numberIn(CQvtNumericEdit& edit) const { return std::atof(edit.GetWindowText().GetString()); }

BOOL CEditTraceSettings::OnInitDialog()
{
    CQuestionDialog::OnInitDialog();
    struct Binding {
        CWnd& control;
        int id;
    };
    // The controls are attached by hand here, which must come before the first call on any of
    // them.
    for (const Binding& b : {Binding{m_fiberType, IDC_SETTINGS_FIBER_TYPE}, Binding{m_splice, IDC_SETTINGS_SPLICE},
             Binding{m_reflectance, IDC_SETTINGS_REFLECTANCE}, Binding{m_rbs, IDC_SETTINGS_RBS}, Binding{m_ior, IDC_SETTINGS_IOR},
             Binding{m_helix, IDC_SETTINGS_HELIX}, Binding{m_endOfFiber, IDC_SETTINGS_END_OF_FIBER}})
        b.control.SubclassDlgItem(b.id, this);
    // The positions matter: 0 stands for FiberC and 1 for FiberD in the selection below, in
    // listedFiberCode and in OnOK.
    m_fiberType.AddString("50 µm");
    m_fiberType.AddString("62.5 µm");

    ITrace* trace = m_pRecord ? m_pRecord->GetTrace() : nullptr;
    auto section = trace_fiber_values::FirstSection(trace);
    throwIfFailed(object_calls::Require<IAcquisitionSettings>(trace)->get_Wavelength(&m_dWavelength), trace);
    EFiberCode code = FiberB;
    // The section's own fibre code is preferred; a section without the newer interface falls back
    // to the code in the trace's module information.
    if (auto section2 = object_calls::Query<IPhysicalFiberSectionCharacteristics2>(section.get())) {
        throwIfFailed(section2->get_FiberCode(&code), section2.get());
    } else {
        ComPtr<IModuleInformation> module;
        throwIfFailed(trace->get_ModuleInformation(module.put()), trace);
        if (!module)
            throwIfFailed(E_POINTER);
        throwIfFailed(module->get_FiberCode(&code), module.get());
    }
    IDuveValues* values = m_spValues.get();
    IEventDetectionThresholdsValues* limits = m_spThresholds.get();
    auto thresholds = thresholdsOf(trace);

    struct Field {
        CQvtNumericEdit& edit;
        int integers, decimals, limit;
        double minimum, maximum, defaultValue, value;
    };
    const auto ior = trace_fiber_values::IorBounds(trace, values);
    double defaultIor = 0.0, rbsMin = 0.0, rbsMax = 0.0, rbsDefault = 0.0;
    // FiberD borrows the limits of FiberC, while its defaults are still asked for with its own
    // code.
    const EFiberCode rangeCode = code == FiberD ? FiberC : code;
    throwIfFailed(values->get_DefaultIor(m_dWavelength, code, &defaultIor), values);
    throwIfFailed(values->get_MinimumNormalizedRbs(m_dWavelength, rangeCode, &rbsMin), values);
    throwIfFailed(values->get_MaximumNormalizedRbs(m_dWavelength, rangeCode, &rbsMax), values);
    throwIfFailed(values->get_NormalizedRbs(m_dWavelength, code, &rbsDefault), values);
    const double defaultSplice = read(limits, &IEventDetectionThresholdsValues::get_DefaultSpliceLoss);
    const double defaultReflectance = read(limits, &IEventDetectionThresholdsValues::get_DefaultReflectance);
    // With this flag set the three thresholds start from their defaults, and the trace's own are
    // not read.
    const bool defaults = m_bUseDefaultThresholds != 0;
    const int loss = m_frame.lossDecimals;
    const int reflectance = m_frame.reflectanceDecimals;
    // Each row gives edit, integer digits, decimals, text length, minimum, maximum, default and
    // shown value. The length counts the point: with three loss decimals a splice loss takes 6
    // characters, as in 12.345, and reflectance has one more, which leaves room for a sign. The
    // row order is also the index order of m_initial.
    const Field fields[] = {
        {m_ior, 1, 6, 8, ior.minimum, ior.maximum, defaultIor,
            read(section.get(), &IPhysicalFiberSectionCharacteristics::get_Ior)},
        {m_rbs, 2, 2, 6, trace_fiber_values::RbsBound(rbsMin, true), trace_fiber_values::RbsBound(rbsMax, false),
            trace_fiber_values::RbsDefault(rbsDefault),
            read(section.get(), &IPhysicalFiberSectionCharacteristics::get_Rbs)},
        {m_helix, 2, 2, 6, read(values, &IDuveValues::get_MinimumHelixFactor), read(values, &IDuveValues::get_MaximumHelixFactor),
            read(values, &IDuveValues::get_DefaultHelixFactor),
            read(section.get(), &IPhysicalFiberSectionCharacteristics::get_HelixFactor)},
        {m_splice, 2, loss, loss + 3, read(limits, &IEventDetectionThresholdsValues::get_MinimumSpliceLoss),
            read(limits, &IEventDetectionThresholdsValues::get_MaximumSpliceLoss), defaultSplice,
            defaults ? defaultSplice : read(thresholds.get(), &IEventDetectionThresholds::get_SpliceLoss)},
        {m_reflectance, 2, reflectance, reflectance + 4, read(limits, &IEventDetectionThresholdsValues::get_MinimumReflectance),
            read(limits, &IEventDetectionThresholdsValues::get_MaximumReflectance), defaultReflectance,
            defaults ? defaultReflectance : read(thresholds.get(), &IEventDetectionThresholds::get_Reflectance)},
        {m_endOfFiber, 2, loss, 6, read(limits, &IEventDetectionThresholdsValues::get_MinimumEndOfFiber),
            read(limits, &IEventDetectionThresholdsValues::get_MaximumEndOfFiber), endOfFiberDefault(),
            defaults ? endOfFiberDefault() : read(thresholds.get(), &IEventDetectionThresholds::get_EndOfFiber)},
    };
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const Field& f = fields[i];
        f.edit.SetFormat(CNumericEdit::Decimal);
        f.edit.SetMaxInteger(f.integers);
        f.edit.SetMaxDecimal(f.decimals);
        f.edit.LimitText(f.limit);
        f.edit.SetMinValue(f.minimum);
        f.edit.SetMaxValue(f.maximum);
        f.edit.SetDefaultValue(f.defaultValue);
        show(f.edit, f.decimals, f.value);
        // Read back from the text rather than taken from f.value, so it carries the same rounding
        // as the field: 1.4683214 with six decimals is kept as 1.468321.
        m_initial[i] = numberIn(f.edit);
    }

    const bool singleMode = code == FiberB || code == FiberA;
    // A hidden list gets no selection, so GetCurSel gives -1: listedFiberCode then answers FiberB,
    // and OnOK leaves the fibre types alone.
    if (singleMode || trace_fiber_values::IsOlderModule(trace))
        m_fiberType.ShowWindow(SW_HIDE);
    else
        m_fiberType.SetCurSel(code == FiberC ? 0 : 1);

    // With the span end at sample 0 there is no length to work from, so the button is disabled.
    GetDlgItem(IDC_SETTINGS_IOR_BY_DISTANCE)->EnableWindow(trace_fiber_values::SpanEndSample(trace) != 0);

    // Without a current document no permission is asked and the controls keep their state.
    // Otherwise the ERBS bit alone governs the backscatter field, the three thresholds and the
    // default button; the index, the helix factor and the fibre type do not depend on it.
    CTraceStoreInfo* document = m_frame.dataManager ? m_frame.dataManager->GetCurrentDataInfo() : nullptr;
    if (document) {
        auto permission = object_calls::Create<IDuveTracePermission>(CLSID_DuveTracePermission);
        EDuveTracePermission granted = ENothing;
        auto dispatch = object_calls::Require<IDispatch>(trace);
        throwIfFailed(permission->CheckPermission(dispatch.get(), static_cast<ESaveFormat>(document->m_nFormat), &granted),
            permission.get());
        const BOOL enable = (granted & ERBS) != 0;
        for (const int id : {IDC_SETTINGS_RBS, IDC_SETTINGS_SPLICE, IDC_SETTINGS_REFLECTANCE, IDC_SETTINGS_END_OF_FIBER,
                 IDC_SETTINGS_DEFAULT})
            GetDlgItem(id)->EnableWindow(enable);
    }
    return TRUE;
}

EFiberCode CEditTraceSettings::listedFiberCode()
{
    switch (m_fiberType.GetCurSel()) {
    case 0:
        return FiberC;
    case 1:
        return FiberD;
    default:
        return FiberB;
    }
}

void CEditTraceSettings::OnDefault()
{
    if (Ask(CString(ProgramString(IDS_REVERT_TO_DEFAULT, "Do you want to revert all settings to default?")), "", MB_YESNO) !=
        IDYES)
        return;
    IDuveValues* values = m_spValues.get();
    // Uses the type selected in the list, not the code stored in the trace, so the defaults follow
    // a type that was just picked and is not yet written.
    const EFiberCode code = listedFiberCode();
    double ior = 0.0, rbs = 0.0;
    throwIfFailed(values->get_DefaultIor(m_dWavelength, code, &ior), values);
    throwIfFailed(values->get_NormalizedRbs(m_dWavelength, code, &rbs), values);
    show(m_ior, 6, ior);
    show(m_rbs, 2, rbs);
    show(m_helix, 2, read(values, &IDuveValues::get_DefaultHelixFactor));
    show(m_splice, m_frame.lossDecimals, read(m_spThresholds.get(), &IEventDetectionThresholdsValues::get_DefaultSpliceLoss));
    show(m_reflectance, m_frame.reflectanceDecimals,
        read(m_spThresholds.get(), &IEventDetectionThresholdsValues::get_DefaultReflectance));
    show(m_endOfFiber, m_frame.lossDecimals, endOfFiberDefault());
}

// Only informs: no field or trace is changed here. The wording depends on how many traces the
// current fibre holds; with two or more it adds that the type goes to all wavelengths, which OnOK
// carries out. No fibre or no list counts as 0.
void CEditTraceSettings::OnFiberTypeChanged()
{
    LONG traces = 0;
    CFiberInfo* fiber = m_frame.dataManager ? m_frame.dataManager->GetCurrentFiberInfo() : nullptr;
    if (fiber && fiber->GetFiber()) {
        ComPtr<ITraceCollection> list;
        throwIfFailed(fiber->GetFiber()->get_Traces(list.put()), fiber->GetFiber());
        if (list)
            throwIfFailed(list->get_Count(&traces), list.get());
    }
    const CString text = traces < 2
        ? CString(ProgramString(IDS_FIBER_TYPE_RECOMMENDATION,
              "Recommendation: Press 'Default' to retrieve the default fiber settings.  This will ensure that fiber "
              "settings match the new fiber type.\n"))
        : CString(ProgramString(IDS_FIBER_TYPE_ALL_WAVELENGTHS,
              "The selected fiber type will be applied to all wavelengths of this file.\nRecommendation: Press 'Default' "
              "to retrieve the default fiber settings.  This will ensure that fiber settings match the new fiber type.\n"));
    Ask(text, "", MB_OK | MB_ICONINFORMATION);
}

// Passes on the index shown, not the stored one, and takes the result back into the field only;
// the trace receives it in OnOK.
void CEditTraceSettings::OnIorByDistance()
{
    ITrace* trace = m_pRecord->GetTrace();
    // Owned by this dialog, so that it is the one on top and this one waits under it.
    CDlgIorSettings dialog(numberIn(m_ior), this, m_frame.distanceUnit, m_frame.distanceDecimals);
    auto section = trace_fiber_values::FirstSection(trace);
    double helix = 0.0;
    throwIfFailed(section->get_HelixFactor(&helix), section.get());
    // The distances are those of the helix factor shown, not yet written.
    throwIfFailed(section->put_HelixFactor(numberIn(m_helix)), section.get());
    // Restores the helix factor on every way out after the write, including Cancel and an
    // exception from the dialog. It is declared after the section pointer, so it runs while that
    // pointer is still held.
    struct HelixBack {
        IPhysicalFiberSectionCharacteristics* section;
        double helix;
        ~HelixBack() { section->put_HelixFactor(helix); }
    } back{section.get(), helix};
    dialog.SetTrace(trace);
    if (dialog.DoModal() == IDOK)
        show(m_ior, 6, dialog.GetResultIor());
}

// The checks come before the first write, so a refused entry leaves the trace untouched and the
// dialog open.
void CEditTraceSettings::OnOK()
{
    for (CQvtNumericEdit* edit : {&m_ior, &m_helix, &m_rbs, &m_splice, &m_reflectance, &m_endOfFiber}) {
        CString text = edit->GetWindowText();
        if (!edit->IsValidValue(text, TRUE)) {
            edit->SetFocus();
            return;
        }
    }
    const double splice = numberIn(m_splice);
    const double endOfFiber = numberIn(m_endOfFiber);
    // Equal values are refused too: 3.0 for both fails, while 0.05 for the splice loss and 3.0 for
    // the end of fibre pass.
    if (endOfFiber <= splice) {
        Ask(CString(ProgramString(IDS_FIBER_LIMIT_ERROR, "The End Of Fiber Threshold must be greater than Splice Loss Threshold.")),
            CString(ProgramString(IDS_ERROR_CAPTION, "Error")), MB_OK);
        m_endOfFiber.SetFocus();
        return;
    }
    ITrace* trace = m_pRecord->GetTrace();
    auto section = trace_fiber_values::FirstSection(trace);
    // These three are written without a comparison and do not set the changed flag below; only a
    // new fibre type or threshold does.
    throwIfFailed(section->put_Ior(numberIn(m_ior)), section.get());
    throwIfFailed(section->put_Rbs(numberIn(m_rbs)), section.get());
    throwIfFailed(section->put_HelixFactor(numberIn(m_helix)), section.get());

    bool changed = false;
    CFiberInfo* fiber = m_frame.dataManager ? m_frame.dataManager->GetCurrentFiberInfo() : nullptr;
    const int listed = m_fiberType.GetCurSel();
    if (fiber && fiber->GetFiber()) {
        ComPtr<ITraceCollection> list;
        throwIfFailed(fiber->GetFiber()->get_Traces(list.put()), fiber->GetFiber());
        LONG count = 0;
        if (list)
            throwIfFailed(list->get_Count(&count), list.get());
        // Goes through the whole fibre, not just the edited trace; a trace whose first section
        // lacks the newer interface is skipped.
        for (LONG i = 0; i < count; ++i) {
            ComPtr<ITrace> each;
            throwIfFailed(list->get_Item(i, each.put()), list.get());
            auto first = object_calls::Query<IPhysicalFiberSectionCharacteristics2>(trace_fiber_values::FirstSection(each.get()).get());
            if (!first)
                continue;
            EFiberCode code = FiberB;
            throwIfFailed(first->get_FiberCode(&code), first.get());
            // Only FiberC and FiberD are ever exchanged. With entry 1 listed, FiberC becomes
            // FiberD and FiberD stays; with -1 from a hidden list, or for any other code, nothing
            // changes.
            const EFiberCode wanted = code == FiberC && listed == 1 ? FiberD : code == FiberD && listed == 0 ? FiberC : code;
            if (wanted != code) {
                throwIfFailed(first->put_FiberCode(wanted), first.get());
                changed = true;
            }
        }
    }

    auto thresholds = thresholdsOf(trace);
    IEventDetectionThresholdsValues* limits = m_spThresholds.get();
    const double clamped = std::min(std::max(splice, read(limits, &IEventDetectionThresholdsValues::get_MinimumSpliceLoss)),
        read(limits, &IEventDetectionThresholdsValues::get_MaximumSpliceLoss));
    // Getter and setter are paired with the new value, so one loop can read what is stored,
    // compare it and write only what differs.
    struct Threshold {
        HRESULT (IEventDetectionThresholds::*get)(double*);
        HRESULT (IEventDetectionThresholds::*put)(double);
        double value;
    };
    for (const Threshold& t : {Threshold{&IEventDetectionThresholds::get_SpliceLoss, &IEventDetectionThresholds::put_SpliceLoss, clamped},
             Threshold{&IEventDetectionThresholds::get_Reflectance, &IEventDetectionThresholds::put_Reflectance, numberIn(m_reflectance)},
             Threshold{&IEventDetectionThresholds::get_EndOfFiber, &IEventDetectionThresholds::put_EndOfFiber, endOfFiber}}) {
        if (std::fabs(read(thresholds.get(), t.get) - t.value) > kSameValue) {
            throwIfFailed((thresholds.get()->*t.put)(t.value), thresholds.get());
            changed = true;
        }
    }
    // Needs both a change and a current fibre; without a fibre the thresholds have still been
    // written above. The flag is set before the callback, which therefore runs on a fibre already
    // marked.
    if (changed && fiber) {
        fiber->SetFlag(1);
        if (m_frame.showFiberPassFail)
            m_frame.showFiberPassFail(fiber);
    }
    EndDialog(IDOK);
}
