/*
 * Holds one Row for each trace, with separate lists of failing and warning items and a threshold
 * snapshot for either level. The three constructors differ in where the traces come from: a fibre,
 * one trace or a bidirectional trace. The private Build and Add methods fill a Row passed by
 * reference, while callers see only counts and const item pointers.
 */
#pragma once
// The pass/fail verdict of a fibre's traces, a single trace or a bidirectional trace: per row
// (trace) the measurements that fail and those that only reach the warning level. Built whole
// by its constructor, read once, destroyed.

#include "app/Duve/results/CDuveResultItem.h"
#include "app/Duve/results/CThresholdSnapshot.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"

#include <memory>
#include <vector>

class CDistanceUnit;
class CEventRowFormatter;
class CSerializableSetupAcceptance;
class CSerializableSetupEventTable;
class CSrzSetupGeneral;

class CDuveResultTable {
public:
    CDuveResultTable(CSerializableSetupAcceptance* acceptance, CEventRowFormatter* formatter, IFiber* fiber,
        CSerializableSetupEventTable* eventTable, const CDistanceUnit* unit, CSrzSetupGeneral* general);
    CDuveResultTable(CSerializableSetupAcceptance* acceptance, CEventRowFormatter* formatter, ITrace* trace,
        CSerializableSetupEventTable* eventTable, const CDistanceUnit* unit, CSrzSetupGeneral* general);
    CDuveResultTable(CSerializableSetupAcceptance* acceptance, CEventRowFormatter* formatter,
        IBidirectionalTrace* trace, CSerializableSetupEventTable* eventTable, const CDistanceUnit* unit,
        CSrzSetupGeneral* general);
    // The rows own their items through unique_ptr and cannot be copied. Deleting the copy
    // operations also suppresses the implicit moves, so a table stays where it was built.
    CDuveResultTable(const CDuveResultTable&) = delete;
    CDuveResultTable& operator=(const CDuveResultTable&) = delete;

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // at() throws std::out_of_range for a row outside 0 to GetRowCount() - 1, so a table without
    // rows must not be asked for its counts.
    int GetFailCount(int row) const { return static_cast<int>(m_rows.at(row).fails.size()); }
    int GetWarningCount(int row) const { return static_cast<int>(m_rows.at(row).warnings.size()); }
    int GetItemCount(int row) const { return GetFailCount(row) + GetWarningCount(row); }
    const CDuveResultItem* GetFailItem(int row, int i) const;
    const CDuveResultItem* GetWarningItem(int row, int i) const;
    // The fail and warning items merged by event number, fails first at equal numbers.
    const CDuveResultItem* GetItemAt(int row, int n) const;
    static bool IsEventKind(int kind) { return kind >= 0 && kind <= 3; }
    // A return loss fails below its threshold, both at the ORL decimals.
    static bool OrlFails(double orl, double threshold, int decimals);

private:
    using ItemList = std::vector<std::unique_ptr<CDuveResultItem>>;
    // An item keeps its address when its list grows, because the list holds pointers. A Row does
    // not: growing m_rows may move it, so a Row reference must not be used across an insertion
    // there.
    struct Row {
        ItemList fails;
        ItemList warnings;
        CThresholdSnapshot failLevel;
        CThresholdSnapshot warningLevel;
    };

    void ReadSwitches();
    void BuildTraceRow(Row& row, ITrace* trace);
    void BuildBidirRow(Row& row, IBidirectionalTrace* trace);
    void TakeSnapshots(Row& row, int slot);
    void AddEventItems(Row& row, IEventCollection* table, int slot);
    void AddBidirEventItems(Row& row, IBidirectionalEventCollection* table, int slot);
    void AddSpanItems(Row& row, CThresholdSnapshot::Level level, double loss, double length);
    void AddOrlItem(Row& row, CThresholdSnapshot::Level level, ITrace* trace, double orl, int kind);
    static void Add(Row& row, int state, int eventNumber, const std::string& label, int kind, double value,
        double threshold);
    static void RemoveDuplicatedWarnings(Row& row);
    static bool HasSpanTests(const Row& row);
    ComPtr<IUnknown> NewTraceMeasurements(ITrace* trace) const;
    int LossDecimals() const;
    int DistanceDecimals() const;
    int OrlDecimals() const;

    // Plain pointers that the class declares no destructor to release; the objects behind them
    // have to live as long as the table uses them.
    CSerializableSetupAcceptance* m_pAcceptance;
    CEventRowFormatter* m_pFormatter;
    CSerializableSetupEventTable* m_pEventTable;
    const CDistanceUnit* m_pUnit;
    CSrzSetupGeneral* m_pGeneral;
    bool m_bShowFiberSections = false;
    bool m_bIncludeSpanStart = false;
    bool m_bIncludeSpanEnd = false;
    std::vector<Row> m_rows;
};
