/*
 * Exercises the array, list and map collections by changing them and comparing their contents with
 * a literal result. The two Joined overloads turn a string array or list into comma-separated
 * text, so one comparison covers order, count and values. Walks over lists and maps remove entries
 * as they go, which works because the position is advanced before the removal. The failure tests
 * arm AfxSetAllocFailureCountdown, expect a CMemoryException*, disarm the countdown and then check
 * that the collection is unchanged.
 */
#include "afx/afx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Makes a distinguishable pointer value out of a number. It is only stored and compared, so it
// need not point at anything.
void* P(UINT_PTR n) { return reinterpret_cast<void*>(n); }

// Empty elements show up as adjacent commas, so "d,,,g" has two of them between d and g.
template <class ARRAY>
std::string Joined(const ARRAY& a)
{
    std::string out;
    for (int i = 0; i < a.GetSize(); ++i)
        out += (i ? "," : "") + std::string(a[i]);
    return out;
}

std::string Joined(const CStringList& list)
{
    std::string out;
    // GetNext gives the element at pos and moves pos on; it becomes null after the tail, which
    // ends the loop.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out += (out.empty() ? "" : ",") + std::string(list.GetNext(pos));
    return out;
}

} // namespace

TEST(Arrays, GrowInsertAndRemove)
{
    CStringArray a;
    EXPECT_EQ(a.Add("b"), 0);
    a.Add("d");
    a.InsertAt(0, "a");
    // The third argument is a repeat count: a,b,d becomes a,b,c,c,d.
    a.InsertAt(2, "c", 2);
    EXPECT_EQ(Joined(a), "a,b,c,c,d");
    a.RemoveAt(2);
    // Index 6 is beyond the four elements left, so slots 4 and 5 are filled with empty strings and
    // the size becomes 7.
    a.SetAtGrow(6, "g");
    EXPECT_EQ(Joined(a), "a,b,c,d,,,g");
    EXPECT_EQ(a.GetUpperBound(), 6);
    a.RemoveAt(4, 2);
    a.RemoveAt(5, 9);  // out of range: ignored
    a[0] = "A";
    a.SetAt(1, "B");
    a.ElementAt(2) += "!";
    EXPECT_EQ(Joined(a), "A,B,c!,d,g");

    a.Add(a[0]);                 // an element of the array itself, while it grows
    // Element 4 is "g". The insertion shifts the elements, so the value must not be lost while its
    // own slot moves.
    a.InsertAt(1, a.GetAt(4));
    EXPECT_EQ(Joined(a), "A,g,B,c!,d,g,A");

    CStringArray b;
    b.Copy(a);
    // Gives the index of the first appended element, which is the old size 7. The source grows
    // along with the target, so the number of elements to copy has to be fixed beforehand.
    EXPECT_EQ(b.Append(b), 7);
    EXPECT_EQ(b.GetSize(), 14);
    // This form inserts a whole array: 14 + 7 = 21.
    b.InsertAt(0, &a);
    EXPECT_EQ(b.GetSize(), 21);
    a.SetSize(2);
    a.FreeExtra();
    EXPECT_EQ(Joined(a), "A,g");
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(Arrays, SetSizeFillsWithZeros)
{
    CDWordArray d;
    d.SetSize(3, 10);
    EXPECT_EQ(d.GetSize(), 3);
    EXPECT_EQ(d[0] + d[1] + d[2], 0u);
    d[1] = 5;
    // Shrinking and growing again must not bring back the 5 that was in slot 1, even if the memory
    // is reused.
    d.SetSize(1);
    d.SetSize(2);
    EXPECT_EQ(d[1], 0u);
    d.SetSize(-1);  // refused
    EXPECT_EQ(d.GetSize(), 2);

    CPtrArray p;
    // Inserting past the end pads with nulls: slots 0 and 1 are filled and the size becomes 3.
    p.InsertAt(2, P(9));
    ASSERT_EQ(p.GetSize(), 3);
    EXPECT_EQ(p[0], nullptr);
    EXPECT_EQ(p[2], P(9));
    EXPECT_TRUE(p.IsKindOf(RUNTIME_CLASS(CPtrArray)));
}

TEST(Arrays, FailedGrowthKeepsTheElements)
{
    // Each entry needs more memory than the array has. The lambdas capture nothing, so they
    // convert to plain function pointers.
    const struct {
        const char* what;
        void (*grow)(CDWordArray&);
    } cases[] = {
        {"Add", [](CDWordArray& a) { a.Add(3); }},
        {"InsertAt", [](CDWordArray& a) { a.InsertAt(0, 9, 3); }},
        {"SetAtGrow", [](CDWordArray& a) { a.SetAtGrow(10, 10); }},
        {"SetSize", [](CDWordArray& a) { a.SetSize(50); }},
        {"Append", [](CDWordArray& a) { a.Append(a); }},
        {"Copy", [](CDWordArray& a) { CDWordArray b; b.SetSize(5); a.Copy(b); }},
    };
    for (const auto& c : cases) {
        CDWordArray a;
        a.Add(1);
        a.Add(2);
        a.FreeExtra();  // no spare room: growing must allocate
        // 1 makes the next counted allocation fail, and 0 turns the failure off again, so it is
        // disarmed before anything else that may allocate.
        AfxSetAllocFailureCountdown(1);
        EXPECT_THROW(c.grow(a), CMemoryException*) << c.what;
        AfxSetAllocFailureCountdown(0);
        ASSERT_EQ(a.GetSize(), 2) << c.what;
        // Packs both elements into one number: 1 * 10 + 2 = 12.
        EXPECT_EQ(a[0] * 10 + a[1], 12u) << c.what;
    }

    // With room to spare the first allocation is a copy of a string element.
    CStringArray strings;
    // Shrinking from 10 to 2 keeps the larger block, so appending two elements needs no new one
    // and the failure hits the copying of a string instead.
    strings.SetSize(10);
    strings.SetSize(2);
    strings[0] = "one";
    strings[1] = "two";
    AfxSetAllocFailureCountdown(1);
    EXPECT_THROW(strings.Append(strings), CMemoryException*);
    AfxSetAllocFailureCountdown(0);
    EXPECT_EQ(Joined(strings), "one,two");
}

TEST(Lists, BuildAndNavigate)
{
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    // A position stays valid while neighbours are inserted or removed, so posC is used throughout
    // the test.
    POSITION posC = list.AddTail("c");
    list.InsertBefore(posC, "b2");
    list.InsertAfter(posC, "d");
    // A NULL position means the end for InsertAfter and the front for InsertBefore.
    list.InsertAfter(NULL, "e");
    list.InsertBefore(NULL, "_");
    EXPECT_EQ(Joined(list), "_,a,b,b2,c,d,e");
    EXPECT_EQ(list.GetCount(), 7);
    EXPECT_STREQ(list.GetHead(), "_");
    EXPECT_STREQ(list.GetTail(), "e");
    EXPECT_EQ(list.Find("c"), posC);
    // The search starts after the given position, so the match at posC itself is not found again.
    EXPECT_EQ(list.Find("c", posC), nullptr);
    EXPECT_EQ(list.Find("zz"), nullptr);
    EXPECT_EQ(list.FindIndex(4), posC);
    EXPECT_EQ(list.FindIndex(7), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    list.SetAt(posC, "C");

    std::string backwards;
    for (POSITION pos = list.GetTailPosition(); pos;)
        backwards += list.GetPrev(pos);
    // The elements come in reverse order but each keeps its own spelling, hence "b2" and not "2b".
    EXPECT_EQ(backwards, "edCb2ba_");

    EXPECT_STREQ(list.RemoveHead(), "_");
    EXPECT_STREQ(list.RemoveTail(), "e");
    CStringList other;
    other.AddTail("x");
    other.AddTail("y");
    // The added list keeps its own order at the head: x,y and not y,x.
    list.AddHead(&other);
    list.AddTail(&other);
    // Appending the list to itself must stop at the original tail, or it would chase its own new
    // nodes. Nine elements become eighteen.
    list.AddTail(&list);
    EXPECT_EQ(Joined(list), "x,y,a,b,b2,C,d,x,y,x,y,a,b,b2,C,d,x,y");
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(Lists, RemovingTheCurrentElementKeepsTheWalkGoing)
{
    // The cases remove every other element, all of them, just the head and just the tail. Each
    // kept item ends in a comma because the walk searches for the item with a comma added.
    const struct {
        const char* keep;  // which of 0..5 stay: the others are removed during the walk
        const char* expected;
    } cases[] = {
        {"0,2,4,", "0,2,4"}, {"", ""}, {"1,2,3,4,5,", "1,2,3,4,5"}, {"0,1,2,3,4,", "0,1,2,3,4"},
    };
    for (const auto& c : cases) {
        CStringList list;
        for (char ch = '0'; ch <= '5'; ++ch)
            list.AddTail(CString(ch));
        int nVisited = 0;
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            // GetNext moves pos past this node first, so removing it does not invalidate the
            // position the loop continues from.
            POSITION current = pos;
            const CString item = list.GetNext(pos);
            ++nVisited;
            if (!std::strstr(c.keep, item + ","))
                list.RemoveAt(current);
        }
        EXPECT_EQ(nVisited, 6) << c.keep;
        EXPECT_EQ(Joined(list), c.expected) << c.keep;
    }

    CPtrList pointers;
    for (UINT_PTR n = 1; n <= 4; ++n)
        pointers.AddTail(P(n));
    // The same rule walking backwards: GetPrev leaves the node before it is removed.
    for (POSITION pos = pointers.GetTailPosition(); pos;) {
        POSITION current = pos;
        pointers.GetPrev(pos);
        pointers.RemoveAt(current);
    }
    EXPECT_TRUE(pointers.IsEmpty());
}

TEST(Lists, FailedAddKeepsTheList)
{
    CObList list;
    // Serves only as some CObject to point at; the list stores the pointer and does not delete it.
    CObArray owner;
    list.AddTail(&owner);
    CObList other;
    other.AddTail(&owner);
    other.AddTail(&owner);
    const struct {
        const char* what;
        void (*add)(CObList&, CObList&);
    } cases[] = {
        {"AddTail", [](CObList& l, CObList&) { l.AddTail((CObject*)NULL); }},
        {"AddHead", [](CObList& l, CObList&) { l.AddHead((CObject*)NULL); }},
        {"InsertAfter", [](CObList& l, CObList&) { l.InsertAfter(l.GetHeadPosition(), NULL); }},
        {"AddTail list", [](CObList& l, CObList& o) { l.AddTail(&o); }},
        {"AddHead list", [](CObList& l, CObList& o) { l.AddHead(&o); }},
    };
    for (const auto& c : cases) {
        AfxSetAllocFailureCountdown(1);
        EXPECT_THROW(c.add(list, other), CMemoryException*) << c.what;
        AfxSetAllocFailureCountdown(0);
        EXPECT_EQ(list.GetCount(), 1) << c.what;
        EXPECT_EQ(list.GetHead(), &owner) << c.what;
        // With a single element head and tail must be the same node, so a half-linked one would
        // show here.
        EXPECT_EQ(list.GetHeadPosition(), list.GetTailPosition()) << c.what;
    }
}

namespace {

// Removes every n-th entry met while walking the map; gives the number of entries visited.
template <class MAP, class KEY, class VALUE>
int WalkRemovingEvery(MAP& map, int nEvery)
{
    int nVisited = 0;
    POSITION pos = map.GetStartPosition();
    while (pos) {
        KEY key;
        VALUE value;
        // Moves pos to the next entry before this one is removed, so the walk does not depend on
        // the removed entry.
        map.GetNextAssoc(pos, key, value);
        // Removes the first entry and then every nEvery-th: with 3 these are visits 0, 3, 6 and so
        // on.
        if (nVisited++ % nEvery == 0) {
            EXPECT_TRUE(map.RemoveKey(key));
        }
    }
    return nVisited;
}

} // namespace

TEST(Maps, LookupSetAndRemove)
{
    CMapStringToPtr names;
    names.SetAt("one", P(1));
    names["two"] = P(2);
    // Setting an existing key replaces its value, so the count stays at 2.
    names.SetAt("one", P(11));
    void* value = nullptr;
    EXPECT_TRUE(names.Lookup("one", value));
    EXPECT_EQ(value, P(11));
    EXPECT_FALSE(names.Lookup("three", value));
    EXPECT_EQ(names.GetCount(), 2);
    EXPECT_TRUE(names.RemoveKey("two"));
    EXPECT_FALSE(names.RemoveKey("two"));
    EXPECT_EQ(names.GetCount(), 1);

    CMapWordToPtr help(10);
    // 40 keys in 3 buckets force collisions, so lookups have to follow chains.
    help.InitHashTable(3);
    for (WORD id = 100; id < 140; ++id)
        help[id] = P(id);
    EXPECT_EQ(help.GetHashTableSize(), 3u);
    EXPECT_EQ(help.GetCount(), 40);
    EXPECT_TRUE(help.Lookup(139, value));
    EXPECT_EQ(value, P(139));
    help.InitHashTable(50);  // not empty: the size stays
    EXPECT_EQ(help.GetHashTableSize(), 3u);
    help.RemoveAll();
    EXPECT_TRUE(help.IsEmpty());
    EXPECT_FALSE(help.Lookup(100, value));

    CMapStringToString texts;
    texts["k"] = "v";
    CString text;
    EXPECT_TRUE(texts.Lookup("k", text));
    EXPECT_STREQ(text, "v");
    CMapPtrToWord ids;
    ids[P(5)] = 7;
    WORD id = 0;
    EXPECT_TRUE(ids.Lookup(P(5), id));
    EXPECT_EQ(id, 7);
}

TEST(Maps, RemovingTheReturnedEntryKeepsTheWalkGoing)
{
    for (int nEvery : {1, 2, 3}) {
        CMapPtrToPtr pointers;
        CMapWordToPtr words;
        CMapStringToPtr strings;
        CMapStringToOb objects;
        for (int i = 0; i < 60; ++i) {
            pointers[P(i * 16)] = P(i);
            words[(WORD)(i * 3)] = P(i);
            // One letter repeated 1 to 60 times gives 60 distinct keys.
            strings[CString('k', i + 1)] = P(i);
            objects[CString('o', i + 1)] = NULL;
        }
        // The number removed is 60 / nEvery rounded up, so 0, 30 and 40 entries remain for 1, 2
        // and 3.
        const int nLeft = 60 - (60 + nEvery - 1) / nEvery;
        // The extra parentheses keep the commas of the template arguments from splitting the
        // macro's arguments.
        EXPECT_EQ((WalkRemovingEvery<CMapPtrToPtr, void*, void*>(pointers, nEvery)), 60);
        EXPECT_EQ(pointers.GetCount(), nLeft);
        EXPECT_EQ((WalkRemovingEvery<CMapWordToPtr, WORD, void*>(words, nEvery)), 60);
        EXPECT_EQ(words.GetCount(), nLeft);
        EXPECT_EQ((WalkRemovingEvery<CMapStringToPtr, CString, void*>(strings, nEvery)), 60);
        EXPECT_EQ(strings.GetCount(), nLeft);
        EXPECT_EQ((WalkRemovingEvery<CMapStringToOb, CString, CObject*>(objects, nEvery)), 60);
        EXPECT_EQ(objects.GetCount(), nLeft);
        // What is left is still walked in full.
        EXPECT_EQ((WalkRemovingEvery<CMapPtrToPtr, void*, void*>(pointers, 1)), nLeft);
        EXPECT_TRUE(pointers.IsEmpty());
        EXPECT_EQ(pointers.GetStartPosition(), nullptr);
    }
}

TEST(Maps, FailedInsertKeepsTheMap)
{
    CMapStringToPtr map;
    AfxSetAllocFailureCountdown(1);  // the bucket table of the first insert
    EXPECT_THROW(map.SetAt("a", P(1)), CMemoryException*);
    AfxSetAllocFailureCountdown(0);
    EXPECT_TRUE(map.IsEmpty());
    map.SetAt("a", P(1));
    AfxSetAllocFailureCountdown(1);  // the entry of a later insert
    // operator[] creates the entry before the assignment happens. When that fails, no key "b" with
    // an empty value may remain.
    EXPECT_THROW(map["b"] = P(2), CMemoryException*);
    AfxSetAllocFailureCountdown(0);
    EXPECT_EQ(map.GetCount(), 1);
    void* value = nullptr;
    EXPECT_FALSE(map.Lookup("b", value));
    AfxSetAllocFailureCountdown(1);  // updating an existing key needs no memory
    map["a"] = P(3);
    AfxSetAllocFailureCountdown(0);
    EXPECT_TRUE(map.Lookup("a", value));
    EXPECT_EQ(value, P(3));
}
