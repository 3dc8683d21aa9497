#pragma once
// The pick lists of the cable and job fields, each in a file of its own. The five job lists carry
// no header text and version 0.

#include "app/SetupModel/SetupTextList.h"

class CSerializableSetupCableMfr : public SetupTextList<CSerializableSetupCableMfr> {
public:
    CSerializableSetupCableMfr() : SetupTextList("File Header Setup CableMfr Rera", 1) { }
    const char* RecordName() const override { return "CSerializableSetupCableMfr"; }
};

class CSerializableSetupFiberType : public SetupTextList<CSerializableSetupFiberType> {
public:
    CSerializableSetupFiberType() : SetupTextList("File Header Setup FiberTyp Rera", 1) { }
    const char* RecordName() const override { return "CSerializableSetupFiberType"; }
};

class CSrzSetupCableJobContractor : public SetupTextList<CSrzSetupCableJobContractor> {
public:
    CSrzSetupCableJobContractor() : SetupTextList("", 0) { }
    const char* RecordName() const override { return "CSrzSetupCableJobContractor"; }
};

class CSrzSetupCableJobCustomer : public SetupTextList<CSrzSetupCableJobCustomer> {
public:
    CSrzSetupCableJobCustomer() : SetupTextList("", 0) { }
    const char* RecordName() const override { return "CSrzSetupCableJobCustomer"; }
};

class CSrzSetupCableJobJobID : public SetupTextList<CSrzSetupCableJobJobID> {
public:
    CSrzSetupCableJobJobID() : SetupTextList("", 0) { }
    const char* RecordName() const override { return "CSrzSetupCableJobJobID"; }
};

class CSrzSetupCableJobOperators : public SetupTextList<CSrzSetupCableJobOperators> {
public:
    CSrzSetupCableJobOperators() : SetupTextList("", 0) { }
    const char* RecordName() const override { return "CSrzSetupCableJobOperators"; }
};

class CSrzSetupCableJobReason : public SetupTextList<CSrzSetupCableJobReason> {
public:
    CSrzSetupCableJobReason() : SetupTextList("", 0) { }
    const char* RecordName() const override { return "CSrzSetupCableJobReason"; }
};
