#pragma once
// "Fiber Setup": how the fibres of the current cable are named and numbered. The record is
// written on OK only; its placeholder name becomes the word "Fiber" at once.

#include "app/Duve/setup/CSetupNumbering.h"

class CSerializableSetupCableFiber;

class CSetupFiber : public CSetupNumbering {
public:
    // `option` non-zero: the fibres are always numbered ("No Incremention" is off).
    CSetupFiber(CWnd* parent, CSerializableSetupCableFiber& fiber, int option);

    BOOL OnInitDialog() override;

protected:
    Numbering Read() const override;
    void Write(const Numbering& numbering) override;
    int StartMode(int mode) const override { return m_option != 0 && mode == 0 ? 1 : mode; }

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
    CSerializableSetupCableFiber& m_fiber;
    int m_option;
};
