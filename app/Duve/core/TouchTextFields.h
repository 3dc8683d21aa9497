#pragma once
// A dialog's text fields made the program's touch edits, as every text field of its dialogs is:
// a touch opens the on-screen keyboard, titled with the field's label (the static text just before
// it in the dialog), with the dialog's caption where it has none, or with a title of its own.

#include "app/Duve/core/CQvtAlphaNumEdit.h"

#include <initializer_list>
#include <memory>
#include <vector>

class TouchTextFields {
public:
    struct Field {
        int id;
        // Null: the label's text.
        const char* title = nullptr;
    };

    // Each field of the dialog made a touch edit; a field already subclassed is left as it is.
    void Attach(CWnd& dialog, std::initializer_list<Field> fields);

private:
    std::vector<std::unique_ptr<CQvtAlphaNumEdit>> m_edits;
};
