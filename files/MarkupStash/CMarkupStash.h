#pragma once

#include "files/HiveFile/PropertyBag2.h"
#include "files/MarkupStash/MarkupBag.h"
#include "files/MarkupStash/MarkupStash.h"
#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/ServerModule.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/xml/XmlTree.h"

#include <memory>

inline constexpr char16_t kMarkupStashProgId[] = u"Rera.MarkupStash.MarkupStash.1";

struct MarkupStashModule {
    static ServerModule& serverModule();
};

// Properties as XML elements under an element of a document (or the document itself). The
// document and the element are objects of the platform's XML object model; the bag works on
// their pugixml tree.
class CMarkupStash : public ObjectRoot,
                     public DispatchImpl<IMarkupStash>,
                     public IPropertyBag,
                     public IPropertyBag2,
                     public SupportsErrorInfo<IMarkupStash, IPropertyBag, IPropertyBag2>,
                     public ReportsErrors<CMarkupStash>,
                     public MarkupStashModule {
public:
    using Interfaces = InterfaceList<IMarkupStash, Entry<IDispatch, IMarkupStash>, IPropertyBag, IPropertyBag2, ISupportErrorInfo>;

    CMarkupStash() = default;
    // A bag that writes below element of document (the document itself when element is empty).
    CMarkupStash(std::shared_ptr<XmlTree> document, pugi::xml_node element)
        : m_document(std::move(document)), m_element(element), m_elementTree(element ? m_document : nullptr) { }

    static const ErrorSource& errorSource();

    HRESULT get_Document(IXMLDOMDocument** pVal) override;
    // Objects of the platform's object model only; an element of another document than the
    // bag's makes the bag's reads and writes fail.
    HRESULT put_Document(IXMLDOMDocument* newVal) override;
    HRESULT get_Element(IXMLDOMElement** pVal) override;
    HRESULT put_Element(IXMLDOMElement* newVal) override;

    HRESULT SaveToFile(IDispatch* Object, BSTR FileName, BSTR RootName) override;
    HRESULT LoadFromFile(BSTR FileName, IDispatch** Ret) override;

    HRESULT Read(LPCOLESTR propertyName, VARIANT* var, IErrorLog* errorLog) override;
    HRESULT Write(LPCOLESTR propertyName, VARIANT* var) override;

    HRESULT Read(ULONG count, PROPBAG2* properties, IErrorLog* errorLog, VARIANT* values, HRESULT* results) override;
    HRESULT Write(ULONG count, PROPBAG2* properties, VARIANT* values) override;
    HRESULT CountProperties(ULONG*) override { return E_NOTIMPL; }
    HRESULT GetPropertyInfo(ULONG, ULONG, PROPBAG2*, ULONG*) override { return E_NOTIMPL; }
    HRESULT LoadObject(LPCOLESTR, DWORD, IUnknown*, IErrorLog*) override { return E_NOTIMPL; }

private:
    template <class Body>
    HRESULT frame(REFIID iid, Body&& body)
    {
        return methodFrame(this, iid, std::forward<Body>(body));
    }

    MarkupBag bag() const;
    ComPtr<IPropertyBag> subBag(pugi::xml_node element) const;
    void readProperty(LPCOLESTR name, VARIANT& value, IErrorLog* errorLog);
    void readObject(const MarkupItem& item, VARIANT& value, IErrorLog* errorLog);
    void writeProperty(LPCOLESTR name, const VARIANT& value);
    void writeObject(const std::string& name, VARTYPE vt, IUnknown* object);
    void readRecord(const MarkupItem& item, VARIANT& value, IErrorLog* errorLog);
    void writeRecord(const std::string& name, const VARIANT& value);

    std::shared_ptr<XmlTree> m_document;
    pugi::xml_node m_element;
    // The element's tree, checked against the document's when the bag is used.
    std::shared_ptr<XmlTree> m_elementTree;
};
