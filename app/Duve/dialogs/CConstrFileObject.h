#pragma once
// One file saved while the reference is being built: its folder and its name.

#include "platform/framework/CString.h"

class CConstrFileObject {
public:
    // Any length is kept: a file of a long path must still be analysed again.
    bool SetName(const CString& name)
    {
        m_strName = name;
        return true;
    }
    bool SetPath(const CString& path)
    {
        m_strPath = path;
        return true;
    }
    CString GetName() const { return m_strName; }
    CString GetPath() const { return m_strPath; }
    CString GetFullPath() const { return m_strPath + m_strName; }

private:
    CString m_strName = "%";
    CString m_strPath = "%";
};
