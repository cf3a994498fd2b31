// One row of a TreeListCtrl. Internal to the widgets library: callers see a
// row only as the wxTreeItemId that holds its address.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/itemattr.h>
#include <wx/string.h>
#include <wx/treebase.h>

class TreeListMainWindow;

struct TreeListNode {
    enum Flag : unsigned {
        Collapsed = 1,
        Selected = 2,
        HasPlus = 4,
        Bold = 8,
    };

    TreeListNode(TreeListMainWindow* owner, TreeListNode* parent, std::vector<wxString> texts,
                 int image, int selectedImage, wxTreeItemData* data);
    // Deletes the data and the attributes; the children are deleted by the
    // main window first, each with its event.
    ~TreeListNode();
    TreeListNode(const TreeListNode&) = delete;
    TreeListNode& operator=(const TreeListNode&) = delete;

    static TreeListNode* of(const wxTreeItemId& item)
    {
        return static_cast<TreeListNode*>(item.GetID());
    }
    wxTreeItemId id() { return wxTreeItemId(this); }

    bool HasChildren() const { return (flags & HasPlus) || !children.empty(); }
    bool IsExpanded() const { return !(flags & Collapsed); }
    bool IsSelected() const { return flags & Selected; }
    bool IsBold() const { return flags & Bold; }
    void SetFlag(Flag flag, bool on)
    {
        if (on)
            flags |= flag;
        else
            flags &= ~unsigned(flag);
    }

    // The text of a column: asked of the control in virtual style, empty
    // beyond the stored texts.
    wxString GetText(int column) const;
    // Ignored at or beyond `columnCount`; grows the texts up to it.
    void SetText(int column, const wxString& text, int columnCount);

    // The main column's image for the row's state, falling back to the normal one.
    int CurrentImage() const;
    int GetImage(int which) const { return which >= 0 && which < 4 ? images[which] : -1; }
    int GetColumnImage(int column) const;
    void SetColumnImage(int column, int image, int columnCount);

    // Created (and owned) on first use.
    wxItemAttr& Attr();

    // The number of ancestors.
    int Level() const;
    size_t CountDescendants() const;
    int IndexInParent() const;

    TreeListMainWindow* owner;
    std::vector<wxString> texts;
    wxTreeItemData* data;
    std::vector<TreeListNode*> children;
    TreeListNode* parent;
    std::unique_ptr<wxItemAttr> attr;
    short images[4];
    std::vector<short> columnImages;
    int x = 0;
    int y = 0;
    int textX = 0;
    int16_t width = 0;
    uint8_t height = 0;
    unsigned flags = Collapsed;
};
