/*
 * Implements the node part of the XML object model once for documents and elements, on top of
 * pugixml. Each member runs its body inside frame, which turns thrown errors into an HRESULT with
 * error information, so bodies report trouble by throwing. A member reaches its data through the
 * tree and node that the derived object supplies. Nodes passed in as objects are first resolved
 * against the same tree, and moves go through XmlTree, which can refuse them.
 */
#pragma once
// The node members shared by documents and elements, over the tree and node of the object.

#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/xml/XmlDom.h"
#include "platform/xml/XmlNodeAccess.h"

#include <memory>
#include <string>

// The object for a node of tree: an element object for elements, else none.
ComPtr<IXMLDOMNode> xmlNodeObject(const std::shared_ptr<XmlTree>& tree, pugi::xml_node node);
// The node of an object of this model that belongs to tree; empty for any other object.
pugi::xml_node xmlNodeOf(IUnknown* object, const XmlTree& tree);
// Throws a ComError, so it may be called only where a frame stands around it; the interface and
// description end up in the caller's error information.
[[noreturn]] void throwXmlError(REFIID iid, HRESULT code, const std::string& description);

// Derived is the final object class. It must offer xmlText, since get_xml calls it by a static
// cast and not through a virtual.
template <class I, class Derived>
class XmlNodeImpl : public DispatchImpl<I>, public IXmlNodeAccess {
public:
    HRESULT get_nodeName(BSTR* name) override
    {
        return frame([&] {
            // Clears the result before the work, so that a failure further down leaves null and
            // not a stale pointer for the caller to free.
            out(name);
            const auto text = std::string(node().type() == pugi::node_element ? node().name() : "#document");
            *name = Bstr::fromUtf8(text).detach();
        });
    }

    HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** outNewChild) override
    {
        return frame([&] {
            if (!newChild)
                throwXmlError(IID_IXMLDOMNode, E_INVALIDARG, "There is no node to append.");
            // A node of another tree comes back empty here, because pugixml cannot move nodes
            // between trees. A child already placed in this tree is moved, not copied.
            const auto child = xmlNodeOf(newChild, *tree());
            if (!child || !tree()->appendChild(node(), child))
                throwXmlError(IID_IXMLDOMNode, E_FAIL, "This node cannot be appended here.");
            if (outNewChild) {
                *outNewChild = newChild;
                // The caller receives the very object it passed in, with a reference of its own to
                // release.
                newChild->AddRef();
            }
        });
    }

    HRESULT removeChild(IXMLDOMNode* childNode, IXMLDOMNode** oldChild) override
    {
        return frame([&] {
            const auto child = childNode ? xmlNodeOf(childNode, *tree()) : pugi::xml_node();
            // Only direct children qualify. A grandchild is refused, and so is a node removed
            // before, whose parent is now the tree's holding element.
            if (!child || child.parent() != node())
                throwXmlError(IID_IXMLDOMNode, E_INVALIDARG, "The node is not a child of this node.");
            tree()->removeChild(child);
            if (oldChild) {
                *oldChild = childNode;
                childNode->AddRef();
            }
        });
    }

    HRESULT get_text(BSTR* text) override
    {
        return frame([&] {
            out(text);
            *text = Bstr::fromUtf8(xmlNodeText(node())).detach();
        });
    }

    HRESULT put_text(BSTR text) override
    {
        return frame([&] {
            if (node().type() != pugi::node_element)
                throwXmlError(IID_IXMLDOMNode, E_FAIL, "The document has no text of its own.");
            node().text().set(toUtf8(text).c_str());
        });
    }

    HRESULT get_xml(BSTR* xmlString) override
    {
        return frame([&] {
            out(xmlString);
            *xmlString = Bstr::fromUtf8(static_cast<const Derived*>(this)->xmlText()).detach();
        });
    }

    // A plain child name (or any XPath expression) relative to this node; S_FALSE and null
    // when nothing matches, as the model answers.
    HRESULT selectSingleNode(BSTR queryString, IXMLDOMNode** resultNode) override
    {
        return frame([&]() -> HRESULT {
            out(resultNode);
            // A match that is no element, such as the attribute found by "@a", gives no object and
            // so counts as no match.
            pugi::xml_node found;
            try {
                found = node().select_node(toUtf8(queryString).c_str()).node();
            } catch (const pugi::xpath_exception& error) {
                throwXmlError(IID_IXMLDOMNode, E_FAIL, std::string("The query is no valid expression: ") + error.what());
            }
            *resultNode = xmlNodeObject(tree(), found).detach();
            return *resultNode ? S_OK : S_FALSE;
        });
    }

protected:
    // Runs a body that returns nothing, which means S_OK, or an HRESULT of its own, for members
    // with a second success code such as S_FALSE.
    template <class Body>
    HRESULT frame(Body&& body)
    {
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
                std::forward<Body>(body)();
                return S_OK;
            } else {
                return std::forward<Body>(body)();
            }
        } catch (const ComError& error) {
            SetErrorInfo(0, error.errorInfo());
            return error.code();
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

    template <class T>
    static void out(T* pointer)
    {
        if (!pointer)
            throwXmlError(IID_IXMLDOMNode, E_POINTER, "A result pointer is null.");
        *pointer = {};
    }
};
