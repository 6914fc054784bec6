// Lists, the ownership tree and watches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/core/XClass.h"
#include "ui/core/ZList.h"

namespace ui {
namespace {

// Add returns the new index and grows Capacity by exactly one per Add. Delete lowers Count but
// keeps Capacity, so the next Add reuses the same Items buffer.
TEST(ZListTest, GrowsByOneAndKeepsCapacityOnDelete) {
    ZList list;
    EXPECT_EQ(list.Add(&list), 0);
    EXPECT_EQ(list.Capacity, 1);
    EXPECT_EQ(list.Add(nullptr), 1);
    EXPECT_EQ(list.Capacity, 2);
    list.Delete(1);
    EXPECT_EQ(list.Count, 1);
    EXPECT_EQ(list.Capacity, 2);
    void** before = list.Items;
    EXPECT_EQ(list.Add(nullptr), 1);
    EXPECT_EQ(list.Items, before) << "the room left by Delete is reused";
}

// An index below 0 or at Count or above makes Get return null and Put and Delete do nothing. A
// null entry is a real item that IndexOf finds. Delete(0) shifts the rest down, so the null moves
// to index 0 and b to index 1.
TEST(ZListTest, OutOfRangeAndNullEntries) {
    ZList list;
    int a = 0, b = 0, c = 0;
    list.Add(&a);
    list.Add(nullptr);
    list.Add(&b);
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(list.Get(3), nullptr);
    list.Put(3, &c);
    list.Put(-1, &c);
    EXPECT_EQ(list.IndexOf(&c), -1);
    EXPECT_EQ(list.IndexOf(nullptr), 1);
    list.Delete(3);
    EXPECT_EQ(list.Count, 3);
    list.SetCapacity(0);
    EXPECT_EQ(list.Capacity, 3) << "capacity never drops below the count";
    list.Delete(0);
    EXPECT_EQ(list.Get(0), nullptr);
    EXPECT_EQ(list.Get(1), &b);
    list.Clear();
    EXPECT_EQ(list.Items, nullptr);
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(list.Capacity, 0);
}

// Records the order of destruction and what its owner still listed at that moment.
std::vector<std::string> destroyed;

// Logs its name at destruction, with its owner's ChildCount in brackets, before the base Destroy
// runs.
class Node : public XClass {
public:
    std::string Name;
    void Destroy() override {
        std::string entry = Name;
        if (Owner != nullptr) entry += "(" + std::to_string(Owner->ChildCount()) + ")";
        destroyed.push_back(entry);
        XClass::Destroy();
    }
};

Node* MakeNode(XClass* owner, const char* name) {
    auto* n = New<Node>(owner);
    n->Name = name;
    return n;
}

// The owner goes first, then its children from last to first, each child's own children right
// after it. c(3) still sees three siblings, b(2) sees two, b1(1) sees one under b, and a(1) is the
// last left.
TEST(OwnershipTest, OwnerFreesChildrenLastFirstAndDeepestFirst) {
    destroyed.clear();
    Node* root = MakeNode(nullptr, "root");
    MakeNode(root, "a");
    Node* b = MakeNode(root, "b");
    MakeNode(b, "b1");
    MakeNode(root, "c");
    root->Free();
    // Each child is already gone from its owner's list when the next one goes.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"root", "c(3)", "b(2)", "b1(1)", "a(1)"}));
}

// Freeing the middle child closes the gap: a and c move to indices 0 and 1, and index 2 returns
// null.
TEST(OwnershipTest, FreeingAChildKeepsTheOthersInOrder) {
    destroyed.clear();
    Node* root = MakeNode(nullptr, "root");
    Node* a = MakeNode(root, "a");
    Node* b = MakeNode(root, "b");
    Node* c = MakeNode(root, "c");
    b->Free();
    ASSERT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->Child(0), a);
    EXPECT_EQ(root->Child(1), c);
    EXPECT_EQ(root->Child(2), nullptr);
    EXPECT_EQ(c->Owner, root);
    root->Free();
}

// A watch reads null once its object is freed, even when the object goes as the child of a freed
// owner.
TEST(OwnershipTest, WatchesTurnNullWhenTheObjectIsFreed) {
    Node* root = MakeNode(nullptr, "root");
    Node* child = MakeNode(root, "child");
    ZWatch onChild(child);
    {
        ZWatch early(child);  // a watch that ends first unlinks itself cleanly
        EXPECT_TRUE(early.Alive());
    }
    ZWatch onRoot(root);
    EXPECT_TRUE(onChild.Alive());
    root->Free();
    EXPECT_FALSE(onChild.Alive());
    EXPECT_FALSE(onRoot.Alive());
    EXPECT_EQ(onChild.Get(), nullptr);
}

}  // namespace
}  // namespace ui
