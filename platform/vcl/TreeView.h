#pragma once
// Tree view with nodes that carry a data pointer, a text, a normal, a selected and a state picture, and a
// cut (greyed) look. Selection: one selected node (getSelected, the one OnChange reports) and, with
// MultiSelect, a list of selected nodes in the order they were selected. Setting the selection in code fires
// OnChange as a user's click does; so does deleting a selected node.
//
// TTreeView, TTreeNodes (the nodes of one tree) and TTreeNode belong together and live here.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Types.h"

#include <functional>
#include <memory>
#include <vector>

class QTreeWidgetItem;
class TTreeNodes;
class TTreeView;

namespace vcl::detail {
class TreeWidget;
}

// Created and deleted by the tree's TTreeNodes only (Add..., Delete).
class TTreeNode : public TObject {
public:
    TTreeNodes* getOwner() const { return owner_; }
    TTreeView* getTreeView() const;

    AnsiString getText() const { return text_; }
    void setText(const AnsiString& text);
    void* getData() const { return data_; }
    void setData(void* data) { data_ = data; }

    // Indexes into the tree's Images and StateImages; -1 shows none.
    int getImageIndex() const { return imageIndex_; }
    void setImageIndex(int index);
    // The picture while the node is selected.
    int getSelectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    int getStateIndex() const { return stateIndex_; }
    void setStateIndex(int index);
    // Drawn greyed: picture faded, text grey.
    bool getCut() const { return cut_; }
    void setCut(bool cut);

    TTreeNode* getParent() const { return parent_; }
    // Children.
    int getCount() const { return static_cast<int>(children_.size()); }
    TTreeNode* getItem(int index) const;
    bool getHasChildren() const { return !children_.empty(); }
    TTreeNode* getFirstChild() const { return children_.empty() ? nullptr : children_.front(); }
    TTreeNode* getLastChild() const { return children_.empty() ? nullptr : children_.back(); }
    TTreeNode* getNextSibling() const;
    TTreeNode* getPrevSibling() const;
    // The next node in tree order (children first), nullptr after the last.
    TTreeNode* getNext() const;
    // Number of ancestors: 0 for a top-level node.
    int getLevel() const;
    // Position among its siblings.
    int getIndex() const;
    // Position in tree order among all nodes.
    int getAbsoluteIndex() const;

    bool getExpanded() const;
    void setExpanded(bool expanded);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    void MakeVisible();

    // In the selection list. Setting it with MultiSelect adds or removes the node as a Ctrl-click would;
    // without, it makes the node the selected one (or clears the selection).
    bool getSelected() const;
    void setSelected(bool selected);
    // The tree's selected node is this one.
    bool getFocused() const;

    // Picture and text, in the tree's client pixels; the text alone when textOnly. Empty when not shown.
    TRect DisplayRect(bool textOnly) const;

    // Starts the user's renaming (asking OnEditing); false when refused or the tree is read-only.
    bool EditText();
    // Ends it: the text the user typed goes through OnEdited unless cancelled.
    void EndEdit(bool cancel);

    void Delete();
    void DeleteChildren();

private:
    friend class TTreeNodes;
    friend class TTreeView;
    friend class vcl::detail::TreeWidget;
    TTreeNode(TTreeNodes* owner, TTreeNode* parent);
    ~TTreeNode() override;
    std::vector<TTreeNode*>& siblings() const;
    void Redraw() const;

    TTreeNodes* owner_;
    TTreeNode* parent_;
    std::vector<TTreeNode*> children_;
    QTreeWidgetItem* item_ = nullptr;
    AnsiString text_;
    void* data_ = nullptr;
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
    int stateIndex_ = -1;
    bool cut_ = false;
    bool inSelection_ = false;
};

class TTreeNodes : public TObject {
public:
    ~TTreeNodes() override;
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;

    TTreeView* getOwner() const { return tree_; }

    // Every node of the tree, and the node at an index in tree order (nullptr out of range).
    int getCount() const { return count_; }
    TTreeNode* getItem(int index) const;
    TTreeNode* getFirstNode() const { return top_.empty() ? nullptr : top_.front(); }
    int getTopCount() const { return static_cast<int>(top_.size()); }

    // A node after the last sibling of sibling (a top-level node when sibling is nullptr).
    TTreeNode* Add(TTreeNode* sibling, const AnsiString& text);
    TTreeNode* AddObject(TTreeNode* sibling, const AnsiString& text, void* data);
    // A node after the last child of parent (a top-level node when parent is nullptr).
    TTreeNode* AddChild(TTreeNode* parent, const AnsiString& text);
    TTreeNode* AddChildObject(TTreeNode* parent, const AnsiString& text, void* data);
    // A node just before sibling (the last top-level node when sibling is nullptr).
    TTreeNode* Insert(TTreeNode* sibling, const AnsiString& text);
    TTreeNode* InsertObject(TTreeNode* sibling, const AnsiString& text, void* data);

    // Removes the node and its children; the selection moves on as the tree shows it.
    void Delete(TTreeNode* node);
    void Clear();

    // Between them the tree is not repainted.
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TTreeView;
    friend class TTreeNode;
    explicit TTreeNodes(TTreeView* tree);
    TTreeNode* Create(TTreeNode* parent, int position, const AnsiString& text, void* data);
    void DeleteTree(TTreeNode* node);

    TTreeView* tree_;
    std::vector<TTreeNode*> top_;
    int count_ = 0;
    int updating_ = 0;
};

enum TMultiSelectStyleItem { msControlSelect, msShiftSelect, msVisibleOnly, msSiblingOnly };

class TMultiSelectStyle {
public:
    constexpr TMultiSelectStyle() = default;
    constexpr TMultiSelectStyle& operator<<(TMultiSelectStyleItem item) {
        bits_ |= 1u << item;
        return *this;
    }
    constexpr bool Contains(TMultiSelectStyleItem item) const { return (bits_ >> item) & 1u; }

private:
    unsigned bits_ = 0;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVEditingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
using TTVEditedEvent = std::function<void(TObject* Sender, TTreeNode* Node, AnsiString& S)>;

class TTreeView : public TWinControl {
public:
    explicit TTreeView(TComponent* owner);
    ~TTreeView() override;

    TTreeNodes* getItems() const { return items_.get(); }

    // The selected node, nullptr when none. Setting it makes it the only selected node.
    TTreeNode* getSelected() const { return selected_; }
    void setSelected(TTreeNode* node);
    // The selection list, oldest first.
    int getSelectionCount() const { return static_cast<int>(selection_.size()); }
    TTreeNode* getSelections(int index) const;
    // As a click with these keys held: Ctrl adds or removes the node, Shift selects the siblings from the
    // selected node to this one, nothing makes it the only selected node. Keys the tree's MultiSelect and
    // MultiSelectStyle do not allow are ignored; with msSiblingOnly a node that is no sibling of the
    // selection is refused.
    void Select(TTreeNode* node, TShiftState shift = TShiftState());
    void ClearSelection();

    bool getMultiSelect() const { return multiSelect_; }
    void setMultiSelect(bool multiSelect);
    TMultiSelectStyle getMultiSelectStyle() const { return multiSelectStyle_; }
    void setMultiSelectStyle(TMultiSelectStyle style) { multiSelectStyle_ = style; }

    TImageList* getImages() const { return images_; }
    void setImages(TImageList* images);
    TImageList* getStateImages() const { return stateImages_; }
    void setStateImages(TImageList* images);

    int getIndent() const;
    void setIndent(int pixels);
    bool getHideSelection() const { return hideSelection_; }
    // Ignored: the selection always stays visible.
    void setHideSelection(bool hide) { hideSelection_ = hide; }
    bool getReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    // A right click selects the node, as a left click does.
    bool getRightClickSelect() const { return rightClickSelect_; }
    void setRightClickSelect(bool select) { rightClickSelect_ = select; }
    bool getIsEditing() const;

    // The node whose picture or text is at (x, y) in client pixels, nullptr elsewhere.
    TTreeNode* GetNodeAt(int x, int y) const;
    void FullExpand();
    void FullCollapse();

    TTVChangedEvent OnChange;
    TTVEditingEvent OnEditing;
    TTVEditedEvent OnEdited;

protected:
    QWidget* mouseWidget() const override;

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    friend class vcl::detail::TreeWidget;

    void SetSelection(std::vector<TTreeNode*> list, TTreeNode* selected);
    void ShowSelection();
    // Takes the node and its children out of the selection before they go; true when it changed.
    bool NodeRemoving(TTreeNode* node);
    void Changed();
    void UserClick(TTreeNode* node, TMouseButton button, TShiftState shift);
    void UserMovedTo(TTreeNode* node);
    void ImagesChanged();

    vcl::detail::TreeWidget* tree_;
    std::unique_ptr<TTreeNodes> items_;
    TTreeNode* selected_ = nullptr;
    std::vector<TTreeNode*> selection_;
    bool selectionLost_ = false;
    bool multiSelect_ = false;
    TMultiSelectStyle multiSelectStyle_ = TMultiSelectStyle() << msControlSelect;
    TImageList* images_ = nullptr;
    TImageList* stateImages_ = nullptr;
    TChangeLink imagesLink_;
    TChangeLink stateImagesLink_;
    bool hideSelection_ = true;
    bool readOnly_ = false;
    bool rightClickSelect_ = false;
    bool destroying_ = false;
};
