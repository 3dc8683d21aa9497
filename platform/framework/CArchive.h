#pragma once
// A buffered binary stream over a CFile, in the MFC layout: integers little-endian at their own
// width, float and double in IEEE form, texts as a length prefix and the characters without a
// terminator. A read past the end of the data throws CArchiveException(endOfFile).
//
// Texts: a string whose characters all exist in the Windows-1252 code page is written as those
// single bytes, as the original's single-byte build wrote it; any other string takes MFC's wide
// form (the marker 0xFF 0xFFFE, the length in UTF-16 units, the UTF-16 text), which MFC reads too.

#include "platform/framework/CArchiveException.h"
#include "platform/framework/CFile.h"

#include <vector>

class CDocument;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    // A storing archive not closed writes what it holds unless an exception is on its way out.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return (m_mode & load) != 0; }
    bool IsStoring() const { return !IsLoading(); }
    CFile* GetFile() const { return m_file; }

    // The bytes read; fewer than asked at the end of the data (no exception).
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    void Flush();
    void Close();
    void Abort();

    // Text lines: WriteString writes the text as it is; ReadString reads up to a line feed,
    // dropping it and a carriage return before it, and is false at the end of the data.
    void WriteString(LPCTSTR text);
    bool ReadString(CString& line);

    // MFC's string length prefix, and whether it carried the wide marker.
    void WriteStringLength(std::size_t length, bool wide);
    std::size_t ReadStringLength(bool& wide);

    CArchive& operator<<(BYTE value) { return put(value); }
    CArchive& operator<<(char value) { return put(static_cast<BYTE>(value)); }
    CArchive& operator<<(bool value) { return put(static_cast<BYTE>(value ? 1 : 0)); }
    CArchive& operator<<(WORD value) { return put(value); }
    CArchive& operator<<(SHORT value) { return put(value); }
    CArchive& operator<<(UINT value) { return put(value); }
    CArchive& operator<<(int value) { return put(value); }
    CArchive& operator<<(LONGLONG value) { return put(value); }
    CArchive& operator<<(ULONGLONG value) { return put(value); }
    CArchive& operator<<(float value) { return put(value); }
    CArchive& operator<<(double value) { return put(value); }
    CArchive& operator<<(const CString& text);
    CArchive& operator<<(LPCTSTR text) { return *this << CString(text); }

    CArchive& operator>>(BYTE& value) { return get(value); }
    CArchive& operator>>(char& value);
    CArchive& operator>>(bool& value);
    CArchive& operator>>(WORD& value) { return get(value); }
    CArchive& operator>>(SHORT& value) { return get(value); }
    CArchive& operator>>(UINT& value) { return get(value); }
    CArchive& operator>>(int& value) { return get(value); }
    CArchive& operator>>(LONGLONG& value) { return get(value); }
    CArchive& operator>>(ULONGLONG& value) { return get(value); }
    CArchive& operator>>(float& value) { return get(value); }
    CArchive& operator>>(double& value) { return get(value); }
    CArchive& operator>>(CString& text);

    CDocument* m_pDocument = nullptr;

private:
    template <class T>
    CArchive& put(T value)
    {
        // The host is little-endian (checked where resources are read), as the files are.
        Write(&value, sizeof value);
        return *this;
    }
    template <class T>
    CArchive& get(T& value)
    {
        readExactly(&value, sizeof value);
        return *this;
    }
    void readExactly(void* buffer, UINT count);
    bool fill();
    void requireLoading() const;
    void requireStoring() const;

    CFile* m_file;
    UINT m_mode;
    std::vector<BYTE> m_buffer;
    std::size_t m_position = 0;
    std::size_t m_end = 0;
    int m_uncaughtAtStart = 0;
    bool m_closed = false;
};
