// The collections: typed and string arrays, the object list walked by position, and maps.

#include "platform/framework/CMap.h"
#include "platform/framework/CObList.h"
#include "platform/framework/CStringArray.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

namespace {

TEST(Collections, ArraysGrowInsertAndRemoveAndRefuseIndexesOutside)
{
    CArray<int, int> numbers;
    numbers.Add(10);
    numbers.Add(30);
    numbers.InsertAt(1, 20);
    // Growing from 3 elements to reach index 5 fills 3 and 4 with zeros: 10, 20, 30, 0, 0, 60.
    // RemoveAt(3, 2) takes those two out again, which brings 60 down to index 3.
    numbers.SetAtGrow(5, 60);
    EXPECT_EQ(numbers.GetSize(), 6);
    EXPECT_EQ(numbers[1], 20);
    EXPECT_EQ(numbers[4], 0) << "grown elements are value-initialised";
    numbers.RemoveAt(3, 2);
    EXPECT_EQ(numbers.GetUpperBound(), 3);
    EXPECT_EQ(numbers[3], 60);
    EXPECT_THROW(numbers.GetAt(4), std::out_of_range);
    // Two elements remain from index 2, so removing five is refused, not cut short.
    EXPECT_THROW(numbers.RemoveAt(2, 5), std::out_of_range);
    EXPECT_THROW(numbers[-1], std::out_of_range);

    CStringArray names;
    names.Add("fibre");
    names.Add("splice");
    CStringArray copy;
    copy.Copy(names);
    copy.Append(names);
    EXPECT_EQ(copy.GetSize(), 4);
    EXPECT_EQ(copy[3], "splice");
}

class CCounted : public CObject {
public:
    explicit CCounted(int value) : m_value(value) { }
    int m_value;
};

// GetNext returns the object at position and moves position on, to null after the last, so the
// loop needs no step. The cast holds only for lists filled with CCounted objects.
std::vector<int> valuesOf(CObList& list)
{
    std::vector<int> values;
    for (POSITION position = list.GetHeadPosition(); position;)
        values.push_back(static_cast<CCounted*>(list.GetNext(position))->m_value);
    return values;
}

TEST(Collections, TheObjectListKeepsOrderAndNeverDeletesItsObjects)
{
    // The objects are on the stack: a list that deleted its elements, on RemoveAt, RemoveHead or
    // its own end, would free memory that never came from new.
    CCounted one(1), two(2), three(3), four(4);
    {
        CObList list;
        list.AddTail(&two);
        list.AddHead(&one);
        auto last = list.AddTail(&four);
        list.InsertBefore(last, &three);
        EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 2, 3, 4}));
        auto found = list.Find(&three);
        ASSERT_NE(found, nullptr);
        list.RemoveAt(found);
        EXPECT_EQ(list.Find(&three), nullptr);
        // 1, 2, 4 are left after the removal, so index 2 is the last one.
        EXPECT_EQ(static_cast<CCounted*>(list.GetAt(list.FindIndex(2)))->m_value, 4);
        EXPECT_EQ(static_cast<CCounted*>(list.RemoveHead())->m_value, 1);
        std::vector<int> backwards;
        for (POSITION position = list.GetTailPosition(); position;)
            backwards.push_back(static_cast<CCounted*>(list.GetPrev(position))->m_value);
        EXPECT_EQ(backwards, (std::vector<int>{4, 2}));
        EXPECT_EQ(list.GetCount(), 2);
    }
    EXPECT_EQ(four.m_value, 4) << "the objects outlive the list";
    CObList empty;
    EXPECT_THROW(empty.RemoveHead(), std::out_of_range);
}

TEST(Collections, MapsLookUpReplaceRemoveAndWalkEveryPair)
{
    CMap<UINT, UINT, CString, LPCTSTR> names(10);
    // The table size is set while the map is empty; MFC's CMap does not allow it to change once
    // pairs are stored.
    names.InitHashTable(17);
    names.SetAt(1310, "O-band");
    names[1550] = "C-band";
    names.SetAt(1310, "1310 nm");
    CString found;
    EXPECT_TRUE(names.Lookup(1310, found));
    EXPECT_EQ(found, "1310 nm");
    EXPECT_FALSE(names.Lookup(1625, found));
    EXPECT_TRUE(names.RemoveKey(1550));
    EXPECT_FALSE(names.RemoveKey(1550));
    names[1625] = "L-band";
    // A hash map walks its pairs in no promised order; the std::map sorts them by key, so the
    // comparison does not depend on it.
    std::map<UINT, CString> walked;
    for (POSITION position = names.GetStartPosition(); position;) {
        UINT key = 0;
        CString value;
        names.GetNextAssoc(position, key, value);
        walked[key] = value;
    }
    EXPECT_EQ(walked, (std::map<UINT, CString>{{1310, "1310 nm"}, {1625, "L-band"}}));
    CMapWordToPtr frames;
    int frame = 0;
    frames.SetAt(7, &frame);
    void* pointer = nullptr;
    EXPECT_TRUE(frames.Lookup(7, pointer));
    EXPECT_EQ(pointer, &frame);
}

} // namespace
