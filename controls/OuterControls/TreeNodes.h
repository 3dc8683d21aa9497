#pragma once
// The nodes of one tree view: the order they were added in (the collection's), the tree they make
// (each node's parent and children in display order), their keys (unique without regard to case),
// and the window that shows them, told of each change. Ids count from 1 and are never reused.

#include "platform/com/Types.h"
#include "platform/com/VariantValue.h"

#include <map>
#include <string>
#include <vector>

class TreeNodes {
public:
    // Where a node is added relative to another (or, without one, among the top-level nodes).
    enum Relationship : LONG { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

    static constexpr HRESULT kIndexOutOfBounds = hresultOf(0x800A8B10);
    static constexpr HRESULT kElementNotFound = hresultOf(0x800A8B11);
    static constexpr HRESULT kKeyNotUnique = hresultOf(0x800A8B12);
    static constexpr HRESULT kInvalidRelationship = hresultOf(0x800A8B14);

    struct Node {
        std::u16string key;
        std::u16string text;
        Variant image;
        Variant selectedImage;
        bool checked = false;
        bool expanded = false;
        bool sorted = false;
        ULONG parent = 0;
        std::vector<ULONG> children;
    };

    // The window's side: nodes appear, change, go, or a node's children are put in a new order.
    class Observer {
    public:
        virtual void nodeAdded(ULONG id) = 0;
        // Before the node and its descendants (listed, the node first) go.
        virtual void nodesRemoving(const std::vector<ULONG>& ids) = 0;
        virtual void nodeChanged(ULONG id) = 0;
        virtual void childrenReordered(ULONG parent) = 0;

    protected:
        ~Observer() = default;
    };

    void setObserver(Observer* observer) { m_observer = observer; }

    HRESULT add(ULONG relative, Relationship relationship, std::u16string key, std::u16string text, ULONG& id);
    // The node and all below it.
    void remove(ULONG id);
    void clear();

    Node* node(ULONG id);
    const std::vector<ULONG>& order() const { return m_order; }
    // A 1-based position in the order of adding, or a key: the node's id.
    HRESULT find(const VARIANT* indexOrKey, ULONG& id) const;
    // 1-based.
    LONG indexOf(ULONG id) const;
    // The parent's children, or the top-level nodes.
    const std::vector<ULONG>& siblingsOf(ULONG id) const;
    const std::vector<ULONG>& roots() const { return m_roots; }

    void changed(ULONG id);
    // Sorts the children by text without regard to case, keeping sorted ones so as they are added.
    void sortChildren(ULONG id);
    std::u16string fullPath(ULONG id, std::u16string_view separator) const;

    ULONG selected = 0;

private:
    std::vector<ULONG>& childrenOf(ULONG parent);
    void collect(ULONG id, std::vector<ULONG>& ids) const;
    static std::u16string folded(std::u16string_view key);

    std::map<ULONG, Node> m_nodes;
    std::vector<ULONG> m_order;
    std::vector<ULONG> m_roots;
    std::map<std::u16string, ULONG> m_keys;
    ULONG m_nextId = 1;
    Observer* m_observer = nullptr;
};
