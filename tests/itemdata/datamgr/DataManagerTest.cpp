// The modified state and the string setter every data manager shares.
#include "itemdata/DataManager.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A bare manager, as a page's own manager over a copy of a record would be.
struct Manager : CDataManager {
    using CDataManager::StatusFlags;
};

TEST(DataManager, ModificationClimbsToTheRootOnly)
{
    Manager root, middle, leaf;
    middle.SetParent(&root);
    leaf.SetParent(&middle);

    leaf.SetModified(TRUE);

    EXPECT_FALSE(leaf.IsModified());
    EXPECT_FALSE(middle.IsModified());
    EXPECT_TRUE(root.IsModified());

    // Clearing a child leaves the root's state alone; clearing the root ends it.
    leaf.SetModified(FALSE);
    EXPECT_TRUE(root.IsModified());
    root.SetModified(FALSE);
    EXPECT_FALSE(root.IsModified());
}

TEST(DataManager, UnlinkedManagerKeepsItsOwnBit)
{
    Manager root, unlinked;
    unlinked.SetModified(TRUE);
    EXPECT_TRUE(unlinked.IsModified());
    EXPECT_FALSE(root.IsModified());
}

TEST(DataManager, NeverBecomesItsOwnParent)
{
    Manager root, child;
    child.SetParent(&root);
    child.SetParent(&child);
    child.SetModified(TRUE);
    EXPECT_FALSE(child.IsModified());
    EXPECT_TRUE(root.IsModified());
}

// Records each child's report, so a test sees when a parent is told.
struct Watcher : CDataManager {
    int reports = 0;
    void StatusChanged(CDataManager*) override { ++reports; }
};

TEST(DataManager, ParentIsToldWhenAChildsOtherBitsChange)
{
    Watcher parent;
    Manager child;
    child.SetParent(&parent);

    child.StatusFlags(0x1);   // only the modified bit: handed on, nothing else changed
    EXPECT_EQ(parent.reports, 0);
    EXPECT_TRUE(parent.IsModified());
    child.StatusFlags(0x3);   // another bit comes with it
    EXPECT_EQ(parent.reports, 1);
    child.StatusFlags(0x0);   // a clear always reports
    EXPECT_EQ(parent.reports, 2);
}

TEST(DataManager, CopyToMemberStoresWithinTheFieldSize)
{
    struct Case {
        const char* text;
        int size;
        const char* stored;   // NULL: the field is left as it was
        BOOL result;
        BOOL modified;
    };
    const Case kCases[] = {
        {"abcdef", 4, "abc", TRUE, TRUE},
        {"abc", 4, "abc", TRUE, TRUE},
        {"abc", 9, "abc", TRUE, TRUE},
        {nullptr, 9, "", TRUE, TRUE},
        {"", 9, "", TRUE, TRUE},
        {"x", 1, "", TRUE, TRUE},
        {"abc", 0, nullptr, FALSE, FALSE},
        {nullptr, 0, nullptr, FALSE, FALSE},
        {"abc", -5, nullptr, FALSE, FALSE},
    };
    for (const Case& c : kCases) {
        Manager mgr;
        char field[10];
        std::memset(field, '#', sizeof field);
        EXPECT_EQ(mgr.CopyToMember(field, c.text, c.size), c.result) << c.text << " " << c.size;
        EXPECT_EQ(mgr.IsModified(), c.modified) << c.text << " " << c.size;
        if (c.stored != nullptr) {
            EXPECT_STREQ(field, c.stored) << c.text << " " << c.size;
            // Nothing behind the terminator is touched.
            const size_t end = std::strlen(c.stored) + 1;
            EXPECT_EQ(std::memchr(field + end, '\0', sizeof field - end), nullptr) << c.text;
        } else {
            EXPECT_EQ(std::memchr(field, '\0', sizeof field), nullptr) << c.text << " " << c.size;
        }
    }
}

TEST(DataManager, CopyToMemberRefusesANullField)
{
    Manager mgr;
    EXPECT_FALSE(mgr.CopyToMember(nullptr, "abc", 4));
    EXPECT_FALSE(mgr.IsModified());
}

TEST(DataManager, IsOneOf)
{
    const BYTE set[] = {0, 2, 7};
    EXPECT_TRUE(IsOneOf(7, set, 3));
    EXPECT_FALSE(IsOneOf(7, set, 2));
    EXPECT_FALSE(IsOneOf(1, set, 3));
    EXPECT_FALSE(IsOneOf(0, nullptr, 3));
    EXPECT_FALSE(IsOneOf(0, set, 0));
    EXPECT_FALSE(IsOneOf(0, set, -1));
}

} // namespace
