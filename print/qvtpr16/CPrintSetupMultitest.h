/*
 * Holds the MultiTest print options together with the folder of their settings file. A caller sets
 * the folder, loads, changes the public fields and saves; the path is put together anew at each
 * load or save.
 */
#pragma once
// The MultiTest print settings record and its file "PRNMULTI.CFG".

#include "ruro/Ruro/CSerialize.h"

#include "platform/framework/CString.h"

#include <vector>

namespace qvtp {

class CPrintSetupMultitest : public CSerialize {
public:
    CPrintSetupMultitest();
    // Delegates first, so the header and defaults are in place before the folder is set; nothing
    // is loaded yet.
    explicit CPrintSetupMultitest(const CString& folder) : CPrintSetupMultitest() { SetFolder(folder); }

    void SetDefaults();
    void SetFolder(const CString& folder) { m_strFolder = folder; }
    // The name brings its own backslash, so the folder is given without a trailing one.
    CString GetPath() const { return m_strFolder + "\\PRNMULTI.CFG"; }
    int LoadFile();
    int SaveFile();
    void Serialize(CArchive& archive) override;

    int m_nAddToTitle = 0;
    int m_nCopies = 1;
    // Section codes in printing order.
    std::vector<int> m_aContent;
    CString m_strFolder;
};

} // namespace qvtp
