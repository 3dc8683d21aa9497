// The server entry points of XBaseKit and what it registers; the timer is the library's own.

#include "controls/XBaseKit/CConfirmNotSaved.h"
#include "controls/XBaseKit/CFileNameCollection.h"
#include "controls/XBaseKit/CHook.h"
#include "controls/XBaseKit/COpenSaveDlg.h"
#include "controls/XBaseKit/CPowerMessage.h"
#include "controls/XBaseKit/CSubclass.h"
#include "controls/XBaseKit/CTimer.h"
#include "controls/XBaseKit/CWindow.h"
#include "controls/XBaseKit/CXPopUp.h"
#include "controls/XBaseKit/TranslationItems.h"
#include "platform/com/ClassFactory.h"
#include "platform/server/ServerExports.h"

namespace {

const server::ClassEntry kClasses[] = {
    {CLSID_cSubclass, "XBaseKit.cSubclass", "", "cSubclass", "Apartment", true, ClassFactory<CSubclass>::getClassObject},
    {CLSID_cHook, "XBaseKit.cHook", "", "cHook", "Apartment", true, ClassFactory<CHook>::getClassObject},
    {CLSID_cWindow, "XBaseKit.cWindow", "", "cWindow", "Apartment", true, ClassFactory<CWindow>::getClassObject},
    {CLSID_cTimer, "XBaseKit.cTimer", "", "cTimer", "Apartment", true, nullptr},
    {CLSID_XPopUp, "XBaseKit.XPopUp", "", "XPopUp", "Apartment", true, ClassFactory<CXPopUp>::getClassObject},
    {CLSID_TranslationItem, "XBaseKit.TranslationItem", "", "TranslationItem", "Apartment", true,
        ClassFactory<CTranslationItem>::getClassObject},
    {CLSID_ITranslationItem, "XBaseKit.ITranslationItem", "", "ITranslationItem", "Apartment", true, nullptr},
    {CLSID_XTranslationCollection, "XBaseKit.XTranslationCollection", "", "XTranslationCollection", "Apartment", true,
        ClassFactory<CXTranslationCollection>::getClassObject},
    {CLSID_FileNameCollection, "XBaseKit.FileNameCollection", "", "FileNameCollection", "Apartment", true,
        ClassFactory<CFileNameCollection>::getClassObject},
    {CLSID_OpenSaveDlg, "XBaseKit.OpenSaveDlg", "", "OpenSaveDlg", "Apartment", true,
        ClassFactory<COpenSaveDlg>::getClassObject},
    {CLSID_ConfirmNotSaved, "XBaseKit.ConfirmNotSaved", "", "ConfirmNotSaved", "Apartment", true,
        ClassFactory<CConfirmNotSaved>::getClassObject},
    {CLSID_PowerMessage, "XBaseKit.PowerMessage", "", "PowerMessage", "Apartment", true,
        ClassFactory<CPowerMessage>::getClassObject},
};

const server::TypeLibEntry kTypeLib{LIBID_XBaseKit, 1, 0, "XBaseKit"};

} // namespace

DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, XBaseKitObject::serverModule())
