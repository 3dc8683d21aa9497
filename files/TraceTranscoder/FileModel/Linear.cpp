/*
 * Copies six view values between double fields and the file-access library, with no modified bits
 * and no error result.
 */
#include "files/TraceTranscoder/FileModel/Linear.h"

#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"

namespace transcoder {

void CLinear::Read(const TraceFileFunctions& l)
{
    m_LinearAttMax = l.data_GetLinearAttMax();
    m_LinearAttMin = l.data_GetLinearAttMin();
    m_LinearBoundary = l.data_GetLinearBoundary();
    m_LinearWndStart = l.data_GetLinearWndStart();
    m_LinearWndStep = l.data_GetLinearWndStep();
    m_LinearWndWidth = l.data_GetLinearWndWidth();
}

void CLinear::Write(const TraceFileFunctions& l) const
{
    // LibraryFloat narrows each double and clamps it first: 1e40 becomes the largest float, about
    // 3.4e38, where a plain cast would be undefined. NaN stays NaN.
    l.data_SetLinearAttMax(LibraryFloat(m_LinearAttMax));
    l.data_SetLinearAttMin(LibraryFloat(m_LinearAttMin));
    l.data_SetLinearBoundary(LibraryFloat(m_LinearBoundary));
    l.data_SetLinearWndStart(LibraryFloat(m_LinearWndStart));
    l.data_SetLinearWndStep(LibraryFloat(m_LinearWndStep));
    l.data_SetLinearWndWidth(LibraryFloat(m_LinearWndWidth));
}

} // namespace transcoder
