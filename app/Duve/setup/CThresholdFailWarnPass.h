#pragma once
// The "Pass/Fail Automatic Link Evaluation" dialog: which wavelengths of a fibre or trace fail,
// warn or pass their acceptance thresholds, and per failing or warning wavelength a tab listing
// the values that exceed them. It only presents: the verdict comes from a result table built
// beforehand, read once by the constructor.

#include "app/Duve/results/CDuveResultItem.h"
#include "app/Duve/results/CXCustomSheet.h"
#include "model/TraceStore/TraceStore.h"

#include "platform/framework/CDialog.h"
#include "platform/framework/CFont.h"

#include <memory>
#include <vector>

class CDistanceUnit;
class CDuveResultTable;
class CSrzSetupGeneral;
class CThresholdFailWarnPassGrid;

class CThresholdFailWarnPass : public CDialog {
public:
    enum Status { Warning = 1, Fail = 2 };
    struct Row {
        int status = Fail;
        CString kind;
        CString event;
        CString measurement;
        CString threshold;
    };

    // Every trace of the collection under its index; the table's row i is trace i.
    CThresholdFailWarnPass(ITraceCollection* traces, const CDuveResultTable& table, const CDistanceUnit& unit,
        const CSrzSetupGeneral& general, bool showPass, CWnd* parent);
    // One trace, the table's row 0.
    CThresholdFailWarnPass(ITrace* trace, const CDuveResultTable& table, const CDistanceUnit& unit,
        const CSrzSetupGeneral& general, bool showPass, CWnd* parent);
    // Without rows: the caller adds them.
    CThresholdFailWarnPass(const CDistanceUnit& unit, const CSrzSetupGeneral& general, bool showPass, CWnd* parent);
    ~CThresholdFailWarnPass() override;

    // The dialog, modal, on a table of a fibre (its traces), a trace collection or a trace; nothing
    // for another subject.
    static void ShowFor(IUnknown* subject, const CDuveResultTable& table, const CDistanceUnit& unit,
        const CSrzSetupGeneral& general, CWnd* parent);

    // Wavelength of trace `index` in nm; an item of status 0 adds no row.
    void AddItem(int index, int wavelengthNm, const CDuveResultItem& item);
    void SetWavelength(int index, int wavelengthNm);
    // The row texts of an item, with the decimals of the general setup.
    static Row MakeRow(const CDuveResultItem& item, const CDistanceUnit& unit, const CSrzSetupGeneral& general);

    BOOL OnInitDialog() override;
    CXCustomSheet& GetSheet() { return m_sheet; }
    // The "Fail:", "Warning:" and "Pass:" wavelength lists as shown.
    CString FailList() const { return wavelengthList(Fail); }
    CString WarningList() const { return wavelengthList(Warning); }
    CString PassList() const;

protected:
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void addTrace(int index, ITrace* trace, const CDuveResultTable& table, int tableRow);
    CString wavelengthList(int status) const;
    bool anyRows() const;
    void fillPage(std::size_t index);
    void arrange();
    // The line of `label` hidden and everything below it moved up by `distance`.
    void hideLine(std::initializer_list<int> line, int distance, std::initializer_list<int> below);
    CFont* dialogFont();
    void setIcon(int id, LPCWSTR icon);
    void moveUp(int id, int distance);
    void shrinkBy(int distance);

    const CDistanceUnit& m_unit;
    const CSrzSetupGeneral& m_general;
    bool m_bShowPass;
    std::vector<int> m_wavelengths;
    std::vector<std::vector<Row>> m_rows;
    CFont m_font;
    CXCustomSheet m_sheet;
    std::vector<std::unique_ptr<CThresholdFailWarnPassGrid>> m_pages;
};
