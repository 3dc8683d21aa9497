#pragma once
// The last fibre-identification entries kept between runs: a name, a number and an option word,
// in the settings file "ConfStorFiberId.sto". Each change is saved at once. The path is kept as
// the instrument writes it and mapped onto the file system at each load and save.

#include "platform/framework/CString.h"
#include "ruro/Ruro/CSerialize.h"

class CFiberIdStorage : public CSerialize {
public:
    static constexpr WORD kMajorVersion = 3;
    static constexpr const char* kFileName = "ConfStorFiberId.sto";
    static constexpr const char* kDefaultNumber = "0001";

    CFiberIdStorage();

    void SetDefaults();
    // Keeps the path for the saves; a missing or foreign file gives the defaults. Returns 1.
    int LoadFrom(const CString& path);
    void SaveName(const CString& name);
    void SaveNumber(const CString& number);
    void SaveOption(LONG option);

    const CString& GetName() const { return m_strName; }
    const CString& GetNumber() const { return m_strNumber; }
    LONG GetOption() const { return m_nOption; }

    void Serialize(CArchive& archive) override;

private:
    void save();

    CString m_strPath;
    CString m_strName;
    CString m_strNumber;
    LONG m_nOption = 0;
};
