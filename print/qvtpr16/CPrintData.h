#pragma once
// The exported print options: one settings record per instrument (DUVE 1, OSA 2, MultiTest 4,
// WLM 8), reached through accessors that take the instrument code. Any other code names no
// instrument: setters do nothing, getters give 0 (GetItemCount -1, texts empty).

#include "print/qvtpr16/Build.h"
#include "print/qvtpr16/CPrintSetupDuve.h"
#include "print/qvtpr16/CPrintSetupMultitest.h"
#include "print/qvtpr16/CPrintSetupOsaWlm.h"

#include "platform/framework/CObject.h"

namespace qvtp {

enum InstrumentCode : int { InstrumentDuve = 1, InstrumentOsa = 2, InstrumentMultiTest = 4, InstrumentWlm = 8 };

class CPrintData : public CObject {
public:
    CPrintData() = default;
#if QVTP_BUILD == 14
    // Build 14 takes the settings folder alone; the DUVE file is "PRNOTDR.CFG" in it.
    explicit CPrintData(const CString& folder) { SetPath(folder); }
    void SetPath(const CString& folder) { SetPath(folder, "PRNOTDR.CFG"); }
#else
    CPrintData(const CString& folder, const CString& name) { SetPath(folder, name); }
#endif

    void SetPath(const CString& folder, const CString& name);
    // A file that cannot be read (missing, another header, newer version, cut short) leaves its
    // record as it was; the others are still loaded.
    void LoadData();
    void SaveData();
    void InitWithDefault();

    void FlushList(int instrument);
    int GetItemCount(int instrument) const;
    void AddItemToPrint(int instrument, int item);
    // 0 for an index outside the list.
    int GetItemToPrint(int instrument, int index) const;

    void SetNbOfCopies(int instrument, int copies);
    int GetNbOfCopies(int instrument) const;
    void SetAddToTitle(int instrument, int code);
    int GetAddToTitle(int instrument) const;
    void SetZoomMarker(int instrument, int on);
    int GetZoomMarker(int instrument) const;
    void SetPrintABBA(int instrument, int on);
    int GetPrintABBA(int instrument) const;
    void SetFiberSpan(int instrument, int on);
    int GetFiberSpan(int instrument) const;
    void SetPrintLinearityTableErrorOnly(int instrument, int on);
    int GetPrintLinearityTableErrorOnly(int instrument) const;
    void SetAddWaveLengthToTitle(int instrument, int on);
    int GetAddWaveLengthToTitle(int instrument) const;
    void SetSignatureFile(int instrument, int use, const CString& path);
    void GetSignatureFile(int instrument, int& use, CString& path) const;
#if QVTP_BUILD != 14
    void SetPrintFooter(int on) { m_duve.m_bPrintFooter = on; }
    int GetPrintFooter() const { return m_duve.m_bPrintFooter; }
#endif

    CPrintSetupDuve& Duve() { return m_duve; }
    const CPrintSetupDuve& Duve() const { return m_duve; }

private:
    std::vector<int>* Content(int instrument);
    const std::vector<int>* Content(int instrument) const;
    int* Copies(int instrument);
    int* AddToTitle(int instrument);
    int* ZoomMarker(int instrument);

    CPrintSetupDuve m_duve;
    CPrintSetupOsa m_osa;
    CPrintSetupMultitest m_multitest;
    CPrintSetupWlm m_wlm;
};

} // namespace qvtp
