#pragma once
// What the fibre and subset numbering dialogs share: a name, a start number with its digits, and
// how the number advances (not at all, up or down; through the cable or within subsets of 4, 8,
// 12, 24 or another size). The derived dialog maps its own control ids to these handlers and
// moves its record in and out of `Numbering`.

#include "app/Duve/core/TouchTextFields.h"
#include "platform/framework/CDialog.h"

#include <cstdlib>
#include <functional>

class CSetupNumbering : public CDialog {
public:
    using Warning = std::function<void(const CString& text)>;

    // The controls of one template; the four fixed sizes have consecutive ids from `size4`.
    struct Controls {
        int nameLabel, name, start, digitsLabel, digitsDown, digits, digitsUp;
        int noIncrement, increment, decrement, incrementGroup, continuous, bySubset, subsetGroup;
        int size4, sizeOther, otherDown, other, otherUp;
    };
    struct Numbering {
        CString name;
        LONG start = 1;
        LONG digits = 4;
        int mode = 0; // 0 none, 1 up, 2 down
        int bySubset = 0;
        int choice = 0; // 0 to 3 the fixed sizes, 4 another
        LONG size = 12;
    };
    static constexpr int kLongestName = 10;

    void SetWarning(Warning warning) { m_warning = std::move(warning); }
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    CSetupNumbering(UINT templateId, CWnd* parent, const Controls& controls);

    virtual Numbering Read() const = 0;
    virtual void Write(const Numbering& numbering) = 0;
    // The mode the dialog starts in; the fibre dialog's option may force numbering on.
    virtual int StartMode(int mode) const { return mode; }
    // Runs the handlers of the checked radios, as the user's choices would.
    void RunCheckedHandlers();
    void EnableNumbering(bool on);
    bool checked(int id) const;
    void enable(int id, bool on);

    void OnMode(int mode);
    void OnSubsetFlag(int bySubset);
    void OnSizeChoice(int choice);
    void OnDigitsStep(int delta);
    void OnOtherStep(int delta);
    void OnNameLeft();
    void OnStartLeft();
    void OnStartChanged() { refreshLabels(); }
    void OnDigitsLeft();
    void OnDigitsChanged() { refreshEnables(); }
    void OnOtherLeft();

    const Controls& m_ids;

private:
    LONG largest() const;
    CString padded(LONG value) const;
    CString text(int id) const;
    LONG number(int id) const { return static_cast<LONG>(std::atol(text(id).GetString())); }
    void applyDigits();
    void setDigitsRange(LONG lowest, LONG highest);
    void setDigits(LONG digits);
    void resetStart();
    void refreshLabels();
    void refreshEnables();

    Numbering m_state;
    TouchTextFields m_touchFields;
    LONG m_lowestDigits = 1;
    LONG m_highestDigits = 4;
    CString m_continuous;
    CString m_bySubset;
    Warning m_warning;
};
