#pragma once
// The frame's walks over a record's table of fields: read, write and reset.

#include "app/SetupModel/FieldVisitor.h"
#include "app/SetupModel/RecordIo.h"

class ReadVisitor : public FieldVisitor {
public:
    explicit ReadVisitor(RecordReader& in) : m_in(in) { }

    void int8(const char*, BYTE& value, BYTE) override { value = m_in.u8(); }
    void int16(const char*, SHORT& value, SHORT) override { value = m_in.i16(); }
    void int32(const char*, LONG& value, LONG) override { value = m_in.i32(); }
    void choice16(const char*, LONG& value, LONG, LONG last) override;
    void flag32(const char*, BYTE& value, BYTE) override { value = m_in.i32() != 0 ? 1 : 0; }
    void real(const char*, double& value, double) override { value = m_in.f64(); }
    void text(const char*, CString& value, const char*) override { value = m_in.text(); }
    void nested(const char* name, COTDRSerialize& part) override;
    void count(const char*, LONG& value, LONG most, std::size_t entryBytes) override
    {
        value = m_in.count(entryBytes, most);
    }

protected:
    LONG beginList(const char*, LONG size, LONG most, std::size_t entryBytes) override
    {
        // The entries of a count read before them.
        if (entryBytes == 0)
            return size;
        return m_in.count(entryBytes, most);
    }

private:
    RecordReader& m_in;
};

class WriteVisitor : public FieldVisitor {
public:
    explicit WriteVisitor(RecordWriter& out) : m_out(out) { }

    void int8(const char*, BYTE& value, BYTE) override { m_out.u8(value); }
    void int16(const char*, SHORT& value, SHORT) override { m_out.i16(value); }
    void int32(const char*, LONG& value, LONG) override { m_out.i32(value); }
    void choice16(const char*, LONG& value, LONG, LONG last) override;
    void flag32(const char*, BYTE& value, BYTE) override { m_out.i32(value != 0 ? 1 : 0); }
    void real(const char*, double& value, double) override { m_out.f64(value); }
    void text(const char*, CString& value, const char*) override { m_out.text(value); }
    void nested(const char* name, COTDRSerialize& part) override;
    void count(const char*, LONG& value, LONG, std::size_t) override { m_out.i32(value); }

protected:
    LONG beginList(const char*, LONG size, LONG, std::size_t entryBytes) override
    {
        if (entryBytes != 0)
            m_out.i32(size);
        return size;
    }

private:
    RecordWriter& m_out;
};

class DefaultsVisitor : public FieldVisitor {
public:
    void int8(const char*, BYTE& value, BYTE byDefault) override { value = byDefault; }
    void int16(const char*, SHORT& value, SHORT byDefault) override { value = byDefault; }
    void int32(const char*, LONG& value, LONG byDefault) override { value = byDefault; }
    void choice16(const char*, LONG& value, LONG byDefault, LONG) override { value = byDefault; }
    void flag32(const char*, BYTE& value, BYTE byDefault) override { value = byDefault; }
    void real(const char*, double& value, double byDefault) override { value = byDefault; }
    void text(const char*, CString& value, const char* byDefault) override { value = byDefault; }
    void nested(const char* name, COTDRSerialize& part) override;
    void count(const char*, LONG& value, LONG, std::size_t) override { value = 0; }

protected:
    LONG beginList(const char*, LONG size, LONG, std::size_t entryBytes) override { return entryBytes == 0 ? size : 0; }
};
