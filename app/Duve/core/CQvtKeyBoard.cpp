/*
 * The entry field's EN_MAXTEXT leads to CQvtAlphaNumEdit::SayFull, which reads the limit from the
 * field.
 */
#include "app/Duve/core/CQvtKeyBoard.h"

#include "app/Duve/core/CQvtAlphaNumEdit.h"

BEGIN_MESSAGE_MAP(CQvtKeyBoard, CKeyBoard)
    ON_EN_MAXTEXT(kEntryId, OnEntryFull)
END_MESSAGE_MAP()

void CQvtKeyBoard::OnEntryFull()
{
    CQvtAlphaNumEdit::SayFull(entry());
}
