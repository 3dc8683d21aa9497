#pragma once
// Event-table display options and the span delimitation used by the results.

#include "app/SetupModel/COTDRSerialize.h"

#include <array>

class CSerializableSetupEventTable : public SetupRecord<CSerializableSetupEventTable> {
public:
    static constexpr WORD kVersion = 2;
    enum Field {
        ShowFiberSections,
        ShowMergedEvents,
        InsertEventComments,
        FourthDisplayOption,
        ShowInjectionLevel,
        SpanStartMemory,
        IncludeSpanStartLoss,
        SpanEndMemory,
        IncludeSpanEndLoss,
        FieldCount
    };

    CSerializableSetupEventTable();

    const char* RecordName() const override { return "CSerializableSetupEventTable"; }
    void VisitFields(FieldVisitor& fields) override;

    virtual void Set(Field field, LONG value) { m_values[field] = value; }
    virtual LONG Get(Field field) const { return m_values[field]; }

private:
    std::array<LONG, FieldCount> m_values{1, 1, 1, 1, 1, 0, 0, 0, 0};
};

// Automatic and template operation keep every option but the injection level as it is.
class CAutoSrzSetupEventTable : public CSerializableSetupEventTable {
public:
    void Set(Field field, LONG value) override
    {
        if (field == ShowInjectionLevel)
            CSerializableSetupEventTable::Set(field, value);
    }
};

class CTemplateSrzSetupEventTable : public CAutoSrzSetupEventTable {
public:
    LONG Get(Field field) const override
    {
        if (field == SpanStartMemory || field == SpanEndMemory)
            return 1;
        return CAutoSrzSetupEventTable::Get(field);
    }
};
