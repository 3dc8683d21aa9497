#pragma once
// One header cell of Duve's grid: a disabled graphic button that shows a caption and a bitmap.

#include "ruro/Ruro/CButtonGraph.h"

class CXQvtHeaderData : public CButtonGraph {
public:
    CString m_strText;
    CBitmap* m_pBitmap = nullptr;
};
