/*
 * Declares a common settings record and two thin classes that differ from it only in the defaults
 * they hand to its constructor. The public fields are the options; the path is built from the
 * folder and the file name kept since construction.
 */
#pragma once
// The OSA and WLM print settings records: the same fields and body, each with its own header,
// version, defaults and file name.

#include "ruro/Ruro/CSerialize.h"

#include "platform/framework/CString.h"

#include <vector>

namespace qvtp {

class CPrintSetupOsaWlm : public CSerialize {
public:
    void SetDefaults();
    void SetFolder(const CString& folder) { m_strFolder = folder; }
    // The file names passed in start with a backslash, so the folder must not end in one.
    CString GetPath() const { return m_strFolder + m_fileName; }
    int LoadFile();
    int SaveFile();
    void Serialize(CArchive& archive) override;

    int m_nAddToTitle = 0;
    int m_bZoomMarkers = 0;
    int m_nCopies = 1;
    std::vector<int> m_aContent;
    CString m_strFolder;

protected:
    // The values are set by position in the derived constructors, so reordering these members
    // changes their meaning there. The two text pointers are kept, not copied, and must outlive
    // the record; string literals do.
    struct Defaults {
        const char* m_header;
        WORD m_major;
        const char* m_fileName;
        int m_addToTitle;
        int m_zoomMarkers;
        std::vector<int> m_content;
    };
    // Protected, so a record can be made only through a derived class that supplies its defaults.
    explicit CPrintSetupOsaWlm(Defaults defaults);

private:
    // Must stay declared before m_fileName, which is initialised from it.
    Defaults m_defaults;
    CString m_fileName;
};

class CPrintSetupOsa : public CPrintSetupOsaWlm {
public:
    CPrintSetupOsa();
    explicit CPrintSetupOsa(const CString& folder) : CPrintSetupOsa() { SetFolder(folder); }
};

class CPrintSetupWlm : public CPrintSetupOsaWlm {
public:
    CPrintSetupWlm();
    explicit CPrintSetupWlm(const CString& folder) : CPrintSetupWlm() { SetFolder(folder); }
};

} // namespace qvtp
