#include "app/Duve/setup/CPPNotepadFiberDuve.h"

#include "app/Duve/setup/NotepadResource.h"

namespace {

using NL = CDataNotepadDuve;
using NF = NotepadField;

constexpr NotepadField kFiberFields[] = {
    {IDC_NOTEPAD_CABLE_ID, NL::CableId, 24, "Cable ID", NF::Text, true},
    {IDC_NOTEPAD_LOCATION_A, NL::LocationA, 29, "Location A", NF::Text, true},
    {IDC_NOTEPAD_LOCATION_B, NL::LocationB, 29, "Location B", NF::Text, true},
    {IDC_NOTEPAD_SUBSET_ID, NL::SubsetId, 14, "Subset", NF::Text, true},
    {IDC_NOTEPAD_FIBER_ID, NL::FiberId, 14, "Fiber ID", NF::Text, true},
    {IDC_NOTEPAD_COLOR_ID, NL::ColorId, 30, "Color ID", NF::Text, true},
    {IDC_NOTEPAD_FILE_NAME, NL::FileName, 0, nullptr, NF::ReadOnly, false},
    {IDC_NOTEPAD_CABLE_MAKER, NL::CableMaker, 25, "Cable Mfr", NF::Text, true},
    {IDC_NOTEPAD_FIBER_TYPE, NL::FiberType, 14, "Type", NF::Text, true},
};

} // namespace

CPPNotepadFiberDuve::CPPNotepadFiberDuve(DWORD flags) : CNotepadPageDuve(IDD_NOTEPAD_FIBER, flags, kFiberFields) { }

BOOL CPPNotepadFiberDuve::OnInitDialog()
{
    CNotepadPageDuve::OnInitDialog();
    const bool readOnly = HasFlag(kReadOnly);
    for (const NotepadField& field : kFiberFields) {
        if (field.kind == NF::Text && readOnly)
            EnableLine(field.line, false);
    }
    // A fixed cable keeps its identity; the fibre within it may still be named.
    if (HasFlag(kFixedCable)) {
        for (const int line : {NL::CableId, NL::LocationA, NL::LocationB, NL::ColorId, NL::SubsetId, NL::FiberId})
            EnableLine(line, false);
        for (const int line : {NL::SubsetId, NL::FiberId})
            EnableLine(line, !readOnly);
    }
    return TRUE;
}
