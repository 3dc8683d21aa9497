#pragma once
// "Subset Setup": whether the current cable's fibres are grouped in subsets (ribbons), and how
// the subsets are named and numbered. The record is written on OK only; its placeholder name
// becomes the word "Subset" at once.

#include "app/Duve/setup/CSetupNumbering.h"

class CSerializableSetupCableRibbon;

class CSetupRibbon : public CSetupNumbering {
public:
    CSetupRibbon(CWnd* parent, CSerializableSetupCableRibbon& ribbon);

    BOOL OnInitDialog() override;

protected:
    Numbering Read() const override;
    void Write(const Numbering& numbering) override;

    void OnUseSubset();
    void OnNoIncrement() { OnMode(0); }
    void OnIncrement() { OnMode(1); }
    void OnDecrement() { OnMode(2); }
    void OnContinuous() { OnSubsetFlag(0); }
    void OnBySubset() { OnSubsetFlag(1); }
    void OnSize(UINT id);
    void OnDigitsDown() { OnDigitsStep(-1); }
    void OnDigitsUp() { OnDigitsStep(1); }
    void OnOtherDown() { OnOtherStep(-1); }
    void OnOtherUp() { OnOtherStep(1); }

    DECLARE_MESSAGE_MAP()

private:
    CSerializableSetupCableRibbon& m_ribbon;
};
