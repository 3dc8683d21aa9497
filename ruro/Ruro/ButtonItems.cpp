#include "ruro/Ruro/ButtonItems.h"

#include "platform/controls/ImageApi.h"

CButtonBitmap::~CButtonBitmap()
{
    if (!m_bOwned)
        return;
    delete m_pBitmap;
    delete m_pDisabled;
}

CButtonIcon::~CButtonIcon()
{
    if (m_bOwned && m_hIcon)
        ::DestroyIcon(m_hIcon);
}
