/*
 * Hands out an image's position, key and picture, each through a helper that fills the caller's
 * pointer.
 */
#include "controls/OuterControls/CListImage.h"

#include "platform/activex/PropertyOut.h"

HRESULT CListImage::get_Index(SHORT* pVal) { return valueOut(m_index, pVal); }

HRESULT CListImage::get_Key(BSTR* pVal) { return textOut(m_key, pVal); }

HRESULT CListImage::get_Picture(IPictureDisp** pVal) { return objectOut(m_picture, pVal); }
