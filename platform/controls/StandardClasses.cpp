/*
 * Ties each standard control's window class name to the C++ class that handles its messages, and
 * registers them all along with the dialog class. A static object does this while the program
 * starts, so these controls can be created without an explicit call. The InitCommonControls
 * functions run the same registration again, which is harmless because classes already present are
 * skipped.
 */
#include "platform/controls/ControlsApi.h"

#include "platform/controls/Animation.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/DialogWindow.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListView.h"
#include "platform/controls/ProgressBar.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Static.h"
#include "platform/controls/StatusBar.h"
#include "platform/controls/TabControl.h"
#include "platform/controls/ToolTip.h"
#include "platform/controls/Toolbar.h"
#include "platform/controls/Trackbar.h"
#include "platform/controls/TreeView.h"
#include "platform/controls/UpDown.h"

namespace {

struct ClassEntry {
    LPCWSTR name;
    WNDPROC proc;
    UINT style;
};

// A class that is already registered counts as success and keeps its own procedure and style.
bool registerIfMissing(const ClassEntry& entry)
{
    WNDCLASSEXW existing;
    if (GetClassInfoExW(nullptr, entry.name, &existing))
        return true;
    return ControlWindow::registerClass(entry.name, entry.proc, entry.style) != 0;
}

// CS_DBLCLKS decides whether a class gets double-click messages at all; Static needs it for
// STN_DBLCLK, and ScrollBar handles them as presses. "ComboLBox" is a second name for the list box
// procedure, with CS_SAVEBITS in place of CS_PARENTDC.
const ClassEntry kClasses[] = {
    {WC_BUTTONW, &ControlWindow::procedure<Button>, CS_DBLCLKS | CS_PARENTDC},
    {WC_EDITW, &ControlWindow::procedure<Edit>, CS_DBLCLKS | CS_PARENTDC},
    {WC_STATICW, &ControlWindow::procedure<Static>, CS_DBLCLKS | CS_PARENTDC},
    {WC_LISTBOXW, &ControlWindow::procedure<ListBox>, CS_DBLCLKS | CS_PARENTDC},
    {u"ComboLBox", &ControlWindow::procedure<ListBox>, CS_DBLCLKS | CS_SAVEBITS},
    {WC_COMBOBOXW, &ControlWindow::procedure<ComboBox>, CS_DBLCLKS | CS_PARENTDC},
    {WC_SCROLLBARW, &ControlWindow::procedure<ScrollBar>, CS_DBLCLKS | CS_PARENTDC},
    {TRACKBAR_CLASSW, &ControlWindow::procedure<Trackbar>, 0},
    {WC_TABCONTROLW, &ControlWindow::procedure<TabControl>, CS_DBLCLKS},
    {WC_LISTVIEWW, &ControlWindow::procedure<ListView>, CS_DBLCLKS},
    {WC_TREEVIEWW, &ControlWindow::procedure<TreeView>, CS_DBLCLKS},
    {PROGRESS_CLASSW, &ControlWindow::procedure<ProgressBar>, 0},
    {STATUSCLASSNAMEW, &ControlWindow::procedure<StatusBar>, CS_DBLCLKS},
    {UPDOWN_CLASSW, &ControlWindow::procedure<UpDown>, 0},
    {ANIMATE_CLASSW, &ControlWindow::procedure<Animation>, 0},
    {TOOLTIPS_CLASSW, &ControlWindow::procedure<ToolTip>, CS_SAVEBITS},
    {TOOLBARCLASSNAMEW, &ControlWindow::procedure<Toolbar>, CS_DBLCLKS},
};

struct Registrar {
    Registrar() { registerStandardClasses(); }
};
// Must stay below kClasses: objects in one source file are initialized in order, and the
// constructor walks that table.
const Registrar g_registrar;

} // namespace

bool registerStandardClasses()
{
    bool ok = DialogWindow::registerClass();
    for (const auto& entry : kClasses)
        ok = registerIfMissing(entry) && ok;
    return ok;
}

// Only the structure's size is checked. Whichever classes it asks for, the full set is registered.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    return registerStandardClasses() ? TRUE : FALSE;
}

void InitCommonControls()
{
    registerStandardClasses();
}
