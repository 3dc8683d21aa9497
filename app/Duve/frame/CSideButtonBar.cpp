#include "app/Duve/frame/CSideButtonBar.h"

#include "platform/win/WinApi.h"

CWnd* CSideButtonBar::GetButton(int index)
{
    if (!valid(index) || !m_hWnd)
        return nullptr;
    return GetDlgItem(static_cast<int>(kFirstCommand) + index);
}

int CSideButtonBar::GetState(int index) const
{
    return valid(index) ? m_states[static_cast<std::size_t>(index)] : 0;
}

void CSideButtonBar::SetState(int index, int state)
{
    if (!valid(index))
        return;
    m_states[static_cast<std::size_t>(index)] = state ? 1 : 0;
    showFace(index);
}

void CSideButtonBar::SetButtonText(int index, const CString& text, int state)
{
    if (!valid(index))
        return;
    m_texts[static_cast<std::size_t>(index)][state ? 1 : 0] = text;
    showFace(index);
}

void CSideButtonBar::EnableButton(int index, BOOL enable)
{
    if (auto* button = GetButton(index))
        button->EnableWindow(enable);
}

void CSideButtonBar::ShowButton(int index, BOOL show)
{
    if (auto* button = GetButton(index))
        button->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CSideButtonBar::SetWidth(int width)
{
    m_sizeDefault.cx = width;
}

void CSideButtonBar::showFace(int index)
{
    auto* button = GetButton(index);
    if (!button)
        return;
    const auto i = static_cast<std::size_t>(index);
    const auto& text = m_texts[i][static_cast<std::size_t>(m_states[i])];
    // A face without its own text keeps the first face's; a button given no text keeps its caption.
    if (text.IsEmpty() && m_texts[i][0].IsEmpty())
        return;
    button->SetWindowText(text.IsEmpty() ? m_texts[i][0] : text);
}
