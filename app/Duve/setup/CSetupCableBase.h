#pragma once
// The "Cable" page without its file-name part: the identification texts of the current cable of
// the working cable list, and read only, how its fibres and subsets are named and coloured.

#include "app/Duve/core/TouchTextFields.h"
#include "app/Duve/setup/CSetupColor.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/CableTexts.h"

class CSerializableMultipleSetupCable;
class CSerializableSetup;
class CSerializableSetupCable;

class CSetupCableBase : public CSetupPage {
public:
    // The longest entries the pick lists take for the maker and the fibre type.
    static constexpr int kLongestCableMfr = 24;
    static constexpr int kLongestFiberType = 14;

    CSetupCableBase(UINT templateId, CPropertySheetSetup* sheet);

    CString PageName() const override { return "Cable"; }
    BOOL OnInitDialog() override;
    void ReloadFromRecord() override;
    void CommitToRecord() override;
    BOOL OnKillActive() override;
    // The texts of the five edits into the cable's identification.
    void StoreToCable(CSerializableSetupCable& cable);
    // The current cable; null without a cable list.
    CSerializableSetupCable* CurrentCable();
    // The locations hold no character a file name cannot; asks the user to mend them otherwise.
    virtual bool CheckEntries();
    // Where the colour dialog imports from and exports to; the file browsers when not given.
    void SetColorFileChoices(CSetupColor::FileChoice importFrom, CSetupColor::FileChoice exportTo)
    {
        m_importChoice = std::move(importFrom);
        m_exportChoice = std::move(exportTo);
    }

protected:
    virtual void UpdateFileNamePreview() { }
    void InitControls();
    CString text(int id) const;
    const cable_texts::Words& words() const { return m_words; }
    void OnSwapLocations();
    void OnDefaultCable();
    void OnLocationChanged();
    void OnPickLocationA();
    void OnPickLocationB();
    void OnFiber();
    void OnRibbon();
    void OnColor();
    void OnPickCableMfr();
    void OnPickFiberType();

    CSerializableMultipleSetupCable* cableList() const;

    DECLARE_MESSAGE_MAP()

private:
    void pickLocation(int edit);
    void pickFromList(CSerializableSetup* list, UINT title, int edit, int longest);
    void showFiber(CSerializableSetupCable& cable);
    void showSubset(CSerializableSetupCable& cable);

    cable_texts::Words m_words;
    TouchTextFields m_touchFields;
    // The sheets' pages give the fibre dialog no option.
    int m_fiberOption = 0;
    CSetupColor::FileChoice m_importChoice;
    CSetupColor::FileChoice m_exportChoice;
};
