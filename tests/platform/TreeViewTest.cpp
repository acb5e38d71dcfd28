/*
 * Exercises the tree view through a small fixed tree: node order, selection by code and by mouse,
 * deletion, pictures and renaming. Each test builds its own Tree, whose handlers turn events into
 * strings, so that a single comparison checks both which events came and in what order. Tests that
 * click or look at pixels call Show() first, because a node needs a visible row for that. Some
 * tests clear the events gathered during set-up or replace a handler with their own.
 */
#include "platform/vcl/TreeView.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingInput.h"
#include "tests/platform/BitmapFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vcl::testing::MouseClick;

namespace {

// A file-like tree: two top nodes with three and two children, the first child with a grandchild.
struct Tree {
    // Members are initialised in the order they are declared, so the owner must come before the
    // view and each parent node before its children. The handlers hold this, so a Tree has to stay
    // where it was made.
    TComponent owner{nullptr};
    TTreeView* view = new TTreeView(&owner);
    TTreeNode* fileA = view->getItems()->Add(nullptr, "A");
    TTreeNode* a0 = view->getItems()->AddChild(fileA, "a0");
    TTreeNode* a1 = view->getItems()->AddChild(fileA, "a1");
    TTreeNode* a2 = view->getItems()->AddChild(fileA, "a2");
    // The first argument of Add is a sibling, so "B" becomes a top node next to "A". AddChild
    // takes the parent instead.
    TTreeNode* fileB = view->getItems()->Add(fileA, "B");
    TTreeNode* b0 = view->getItems()->AddChild(fileB, "b0");
    TTreeNode* b1 = view->getItems()->AddChild(fileB, "b1");
    TTreeNode* cycle = view->getItems()->AddChild(a0, "c");
    std::vector<std::string> events;

    Tree() {
        view->OnChange = [this](TObject* sender, TTreeNode* node) {
            EXPECT_EQ(sender, view);
            // A null node means that nothing is selected any more, and is recorded as "-".
            events.push_back("change " + std::string(node ? node->getText().c_str() : "-"));
        };
        view->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int, int) {
            events.push_back(b == mbRight ? "down right" : "down");
        };
        view->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("up"); };
    }

    void Show() {
        // Children of a collapsed node have no row on screen, so Click() could not find them.
        view->FullExpand();
        vcl::testing::ShowAlone(view, 200, 300);
    }
    void Click(TTreeNode* node, TShiftState shift = TShiftState(), TMouseButton button = mbLeft) {
        // Passing true asks for the rectangle of the text alone, and the click goes 2 pixels
        // inside it, clear of the space beside the text. The assertion leaves only this helper:
        // the calling test goes on after a failure.
        const TRect r = node->DisplayRect(true);
        ASSERT_GT(r.Width(), 0) << node->getText().c_str() << " is not shown";
        MouseClick(view, button, shift, r.Left + 2, (r.Top + r.Bottom) / 2);
    }
    std::vector<TTreeNode*> Selection() const {
        std::vector<TTreeNode*> list;
        for (int i = 0; i < view->getSelectionCount(); ++i)
            list.push_back(view->getSelections(i));
        return list;
    }
};

} // namespace

TEST(TreeView, NodesKnowTheirPlaceLevelAndData) {
    Tree t;
    int payload = 0;
    t.cycle->setData(&payload);

    TTreeNodes* items = t.view->getItems();
    EXPECT_EQ(items->getCount(), 8);
    // Absolute order is depth first: "c" was added last but comes third, right behind its parent
    // "a0".
    const char* order[] = {"A", "a0", "c", "a1", "a2", "B", "b0", "b1"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(items->getItem(i)->getText(), order[i]) << i;
        EXPECT_EQ(items->getItem(i)->getAbsoluteIndex(), i);
    }
    // The index one past the end gives a null pointer and no exception.
    EXPECT_EQ(items->getItem(8), nullptr);
    EXPECT_EQ(t.cycle->getLevel(), 2);
    EXPECT_EQ(t.cycle->getParent()->getParent(), t.fileA);
    EXPECT_EQ(t.fileB->getLevel(), 0);
    EXPECT_EQ(t.fileA->getCount(), 3);
    EXPECT_EQ(t.fileA->getItem(2), t.a2);
    EXPECT_EQ(t.a2->getIndex(), 2);
    EXPECT_EQ(t.a1->getPrevSibling(), t.a0);
    EXPECT_EQ(t.a2->getNextSibling(), nullptr);
    EXPECT_EQ(t.cycle->getData(), &payload);
    EXPECT_EQ(t.fileA->getImageIndex(), -1);
    EXPECT_EQ(t.fileA->getStateIndex(), -1);

    // Insert puts the new node in front of the given one, so "first" becomes the first node of the
    // whole tree.
    TTreeNode* first = items->Insert(t.fileA, "first");
    EXPECT_EQ(items->getFirstNode(), first);
    // With false only this node opens, and a0 below it stays closed.
    t.fileA->Expand(false);
    EXPECT_TRUE(t.fileA->getExpanded());
    EXPECT_FALSE(t.a0->getExpanded());
    t.fileA->Collapse(true);
    EXPECT_FALSE(t.fileA->getExpanded());
}

TEST(TreeView, SelectionSetInCodeFiresOnChangeOncePerChange) {
    Tree t;
    t.view->setSelected(t.a1);
    t.view->setSelected(t.a1);
    t.b0->setSelected(true);
    t.view->setSelected(nullptr);
    // Four calls give three events: selecting a1 again changes nothing. Selecting through the node
    // or through the view is reported in the same way.
    EXPECT_EQ(t.events, (std::vector<std::string>{"change a1", "change b0", "change -"}));
    EXPECT_EQ(t.view->getSelected(), nullptr);
    EXPECT_EQ(t.view->getSelectionCount(), 0);
}

TEST(TreeView, ClickSelectsBeforeOnMouseDownAndRightClickLeavesTheSelection) {
    Tree t;
    t.Show();
    // A position that no click in the view can give, so a handler that was not called would show
    // up in the GetNodeAt check.
    TPoint popupAt(-9, -9);
    t.view->OnContextPopup = [&](TObject*, TPoint p, bool&) {
        t.events.push_back("popup");
        popupAt = p;
    };
    t.Click(t.a1);
    t.Click(t.b0, TShiftState(), mbRight);
    // There is no "change b0": the right click leaves a1 selected. The popup comes after the
    // button is up, so its handler has to find the node from the position it is given.
    EXPECT_EQ(t.events, (std::vector<std::string>{"change a1", "down", "up", "down right", "up", "popup"}));
    EXPECT_EQ(t.view->getSelected(), t.a1);
    EXPECT_EQ(t.view->GetNodeAt(popupAt.X, popupAt.Y), t.b0);
    EXPECT_EQ(t.view->GetNodeAt(190, 5), nullptr) << "right of the text is empty space";
}

TEST(TreeView, MultiSelectAddsAndRemovesSiblingsOnly) {
    Tree t;
    t.view->setMultiSelect(true);
    t.view->setMultiSelectStyle(TMultiSelectStyle() << msControlSelect << msShiftSelect << msSiblingOnly);
    t.Show();
    const TShiftState ctrl = TShiftState() << ssCtrl;
    const TShiftState shift = TShiftState() << ssShift;

    t.Click(t.a0);
    t.Click(t.a2, ctrl);
    EXPECT_EQ(t.Selection(), (std::vector<TTreeNode*>{t.a0, t.a2}));
    // With several nodes selected, getSelected() gives the one clicked last.
    EXPECT_EQ(t.view->getSelected(), t.a2);

    t.events.clear();
    t.Click(t.b0, ctrl); // another file's child: refused
    EXPECT_EQ(t.Selection(), (std::vector<TTreeNode*>{t.a0, t.a2}));
    // The refused click still reports the mouse button, but no change of selection.
    EXPECT_EQ(t.events, (std::vector<std::string>{"down", "up"}));

    t.Click(t.a2, ctrl); // a second Ctrl-click takes it out
    EXPECT_EQ(t.Selection(), (std::vector<TTreeNode*>{t.a0}));
    EXPECT_EQ(t.view->getSelected(), t.a0);
    EXPECT_FALSE(t.a2->getSelected());

    t.Click(t.a2, shift); // the siblings from the selected node on
    // The range starts at a0, the node still selected, and takes in a1 between the two ends.
    EXPECT_EQ(t.Selection(), (std::vector<TTreeNode*>{t.a0, t.a1, t.a2}));

    t.Click(t.b1); // a plain click starts over
    EXPECT_EQ(t.Selection(), (std::vector<TTreeNode*>{t.b1}));

    t.view->setMultiSelect(false);
    t.view->Select(t.b0, ctrl); // without MultiSelect the keys are ignored
    EXPECT_EQ(t.Selection(), (std::vector<TTreeNode*>{t.b0}));
}

TEST(TreeView, DeletingSelectedNodesMovesTheSelectionAndFiresOnChange) {
    Tree t;
    t.view->setSelected(t.a0);
    t.events.clear();
    t.a0->Delete(); // with its child
    EXPECT_EQ(t.view->getSelected(), t.a1) << "the next sibling takes over";
    // Deleting a0 takes its child "c" along, which leaves 6 of the 8 nodes.
    EXPECT_EQ(t.view->getItems()->getCount(), 6);
    t.a2->Delete(); // not selected: nothing to tell
    t.a1->Delete(); // last child: its parent
    EXPECT_EQ(t.view->getSelected(), t.fileA);
    t.fileB->Delete(); // last top node: the one before
    // A has been selected since a1 went, so removing B leaves the selection as it is and adds no
    // event.
    EXPECT_EQ(t.view->getSelected(), t.fileA);
    EXPECT_EQ(t.events, (std::vector<std::string>{"change a1", "change A"}));

    t.view->getItems()->Clear();
    EXPECT_EQ(t.events.back(), "change -");
    EXPECT_EQ(t.view->getItems()->getCount(), 0);
    EXPECT_EQ(t.view->getSelected(), nullptr);
}

// "Delete the last selected node, as often as there were selected nodes" must delete exactly those.
TEST(TreeView, DeletingFromAMultipleSelectionNeverPullsInAnUnselectedNeighbour) {
    Tree t;
    t.view->setMultiSelect(true);
    t.view->Select(t.a0);
    t.view->Select(t.a1, TShiftState() << ssCtrl);
    // The count has to be taken before the loop. Once both selected nodes are gone the selection
    // moves to a2 and the count is 1 again, so a loop running until nothing is selected would
    // delete a2 as well.
    const int count = t.view->getSelectionCount();
    for (int i = 0; i < count; ++i)
        t.view->getSelections(t.view->getSelectionCount() - 1)->Delete();
    ASSERT_EQ(t.fileA->getCount(), 1);
    EXPECT_EQ(t.fileA->getItem(0), t.a2);
    EXPECT_EQ(t.Selection(), (std::vector<TTreeNode*>{t.a2})) << "only once the selection is empty";
}

TEST(TreeView, DrawsStateAndNodePicturesSelectedPictureAndCutNodesFaded) {
    TempDir dir;
    Tree t;
    TImageList images(nullptr), states(nullptr);
    // Both lists get the same pictures: index 0 red, 1 blue and 2 lime. A's state picture is
    // therefore lime, its normal picture red and its selected picture blue.
    for (TColor c : {clRed, clBlue, clLime}) {
        TBitmap b;
        fixture::LoadSolid(b, dir, 16, 16, c);
        images.Add(&b, nullptr);
        states.Add(&b, nullptr);
    }
    t.view->setImages(&images);
    t.view->setStateImages(&states);
    t.fileA->setStateIndex(2);
    t.fileA->setImageIndex(0);
    t.fileA->setSelectedIndex(1);
    t.fileB->setImageIndex(0);
    t.fileB->setCut(true);
    t.Show();

    // Each call takes a new picture of the view, so it shows the state at that moment. The offset
    // dx counts from the left edge of the node's row.
    auto pixel = [&](TTreeNode* node, int dx) {
        TBitmap shot;
        vcl::testing::Capture(t.view, &shot);
        const TRect r = node->DisplayRect(false);
        return TCanvas(&shot).getPixel(r.Left + dx, (r.Top + r.Bottom) / 2);
    };
    int xs = -1; // where the state picture starts, found by its colour
    for (int dx = 0; dx < 8 && xs < 0; ++dx)
        if (pixel(t.fileA, dx) == clLime) xs = dx;
    ASSERT_GE(xs, 0) << "state picture not drawn";
    // The node's picture follows the state picture, which is 16 wide. 4 more pixels lead inside it
    // and away from its edge.
    EXPECT_EQ(pixel(t.fileA, xs + 16 + 4), clRed);
    t.view->setSelected(t.fileA);
    EXPECT_EQ(pixel(t.fileA, xs + 16 + 4), clBlue) << "selected picture";
    const TColor faded = pixel(t.fileB, xs + 16 + 4);
    EXPECT_NE(faded, clRed);
    // Pure red has no green, so a green byte above 0x40 can only have come from the background
    // mixed in.
    EXPECT_GT(faded & 0xFF00, 0x4000) << "red mixed with the light background";

    images.Delete(0); // the pictures move down; the node keeps index 0, now the blue one
    const TColor after = pixel(t.fileB, xs + 16 + 4);
    // The picture is still faded, so its exact colour is not checked, only that blue now outweighs
    // red.
    EXPECT_GT((after >> 16) & 0xFF, after & 0xFF) << std::hex << after;
}

TEST(TreeView, RenameAsksOnEditingAndHandsTheTextToOnEdited) {
    Tree t;
    t.Show();
    // Only nodes on level 1 may be renamed, which refuses A on level 0 and "c" on level 2.
    t.view->OnEditing = [&](TObject*, TTreeNode* node, bool& allow) { allow = node->getLevel() == 1; };
    t.view->OnEdited = [&](TObject*, TTreeNode* node, AnsiString& s) {
        // The node still has its old text here, while s holds the new one. What the handler leaves
        // in s is what gets stored, hence "new!".
        t.events.push_back("edited " + std::string(node->getText().c_str()) + " " + s.c_str());
        s = s + "!";
    };
    EXPECT_FALSE(t.fileA->EditText());
    EXPECT_FALSE(t.cycle->EditText());
    ASSERT_TRUE(t.a1->EditText());
    // Typing replaces the old text instead of adding to it: the result is "new", not "a1new".
    vcl::testing::TypeText(t.view, "new");
    t.a1->EndEdit(false);
    EXPECT_EQ(t.events.back(), "edited a1 new");
    EXPECT_EQ(t.a1->getText(), "new!");

    ASSERT_TRUE(t.a2->EditText());
    vcl::testing::TypeText(t.view, "lost");
    // True cancels the edit, so the typed text is dropped.
    t.a2->EndEdit(true);
    EXPECT_EQ(t.a2->getText(), "a2");
    t.view->setReadOnly(true);
    // a2 is on level 1 and OnEditing would allow it, so the refusal comes from ReadOnly.
    EXPECT_FALSE(t.a2->EditText());
}

TEST(TreeView, ExceptionInOnChangeIsShownAndTheSelectionStands) {
    Tree t;
    t.view->OnChange = [](TObject*, TTreeNode*) { throw Exception("broken handler"); };
    // The answer must be queued first, because the message box opens and closes within
    // setSelected.
    vcl::testing::Script(vcl::testing::Answer(IDOK));
    t.view->setSelected(t.b1);
    EXPECT_EQ(vcl::testing::LastShown().text, "broken handler");
    EXPECT_EQ(t.view->getSelected(), t.b1);
}

TEST(TreeView, ForgetsAnImageListDeletedBeforeIt) {
    Tree t;
    // The list has no owner, so the test can delete it while the view still refers to it. The view
    // must drop its pointer at that moment, or the painting below would use freed memory.
    auto* images = new TImageList(nullptr);
    t.view->setImages(images);
    delete images;
    EXPECT_EQ(t.view->getImages(), nullptr);
    t.Show(); // paints without the list
}
