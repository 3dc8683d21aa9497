/*
 * Copies the DUVE settings of a CPrintData into a PrintOptions that no longer depends on it,
 * converting CString to std::string and narrowing paper size and orientation to short.
 */
#include "print/qvtpr16/PrintOptions.h"

namespace qvtp {

PrintOptions PrintOptions::Of(const CPrintData& data, const std::string& outputFile)
{
    PrintOptions options;
    const auto& duve = data.Duve();
    options.m_target.m_printerName = duve.m_strPrinterName.GetString();
    options.m_target.m_paperSize = static_cast<short>(duve.m_nPaperSize);
    options.m_target.m_orientation = static_cast<short>(duve.m_nOrientation);
    options.m_target.m_pageStyle = duve.m_nPrintMode;
    options.m_target.m_outputFile = outputFile;
    options.m_copies = data.GetNbOfCopies(InstrumentDuve);
#if QVTP_BUILD == 14
    // No footer option: the record's value, which it keeps at its default.
    options.m_printFooter = data.Duve().m_bPrintFooter;
#else
    // Other builds ask the accessor for the footer switch and do not read the record's field
    // directly.
    options.m_printFooter = data.GetPrintFooter();
#endif
    options.m_coverPage = duve.m_bCoverPage;
    options.m_tracesPerSheet = duve.m_nTracesPerSheet;
    options.m_multiTraceSection = duve.m_nMultiTraceInfo;
    CString signature;
    // The call fills both the switch and the name; the name needs a local CString because the
    // options hold a std::string.
    data.GetSignatureFile(InstrumentDuve, options.m_useSignature, signature);
    options.m_signatureFile = signature.GetString();
    // The order of the items is kept.
    for (int i = 0; i < data.GetItemCount(InstrumentDuve); ++i)
        options.m_duveContent.push_back(data.GetItemToPrint(InstrumentDuve, i));
    return options;
}

} // namespace qvtp
