#pragma once
// What a frame needs to create its views: the view class and the document they show.

#include "platform/framework/CRuntimeClass.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

class CCreateContext {
public:
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
