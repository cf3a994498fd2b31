// The composite: lays out the header over the rows' window and forwards
// every operation to one of them.
#include "widgets/treelistctrl.h"

#include <algorithm>

#include <wx/listbase.h>
#include <wx/renderer.h>

#include "widgets/treelisteditor.h"
#include "widgets/treelistheaderwindow.h"
#include "widgets/treelistmainwindow.h"
#include "widgets/treelistnode.h"

// An object made by class name comes from the default constructor and has neither header nor rows:
// Create must run before the column and row calls, which use header_ and main_ without a check.
wxIMPLEMENT_DYNAMIC_CLASS(TreeListCtrl, wxControl);

namespace {

// The getters below test the result for null themselves; the operations hand it on to main_ as it
// is, null included.
TreeListNode* nodeOf(const wxTreeItemId& item)
{
    return TreeListNode::of(item);
}

}  // namespace

// The result of Create is dropped here. After a failure main_ and header_ are still null, so a
// caller who must know uses the default constructor and calls Create.
TreeListCtrl::TreeListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style, const wxValidator& validator, const wxString& name)
{
    Create(parent, id, pos, size, style, validator, name);
}

TreeListCtrl::~TreeListCtrl()
{
    // The rows go while this is still a tree-list, so their delete events
    // reach handlers bound to it.
    delete main_;
    // header_ needs no delete: it is a child window and goes with the base class.
    main_ = nullptr;
}

bool TreeListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                          long style, const wxValidator& validator, const wxString& name)
{
    // The scroll bits are kept from the outer control because the rows' window does the scrolling;
    // with them here a second pair of scrollbars could appear around the header too.
    if (!wxControl::Create(parent, id, pos, size, style & ~(wxHSCROLL | wxVSCROLL), validator,
                           name))
        return false;
    // The border bits are taken out so that the border is drawn once, around header and rows
    // together. wxWANTS_CHARS makes keys such as Enter and the arrows arrive at the rows instead
    // of being used for dialog navigation.
    main_ = new TreeListMainWindow(this, -1, wxPoint(0, 0), size,
                                   (style & ~wxBORDER_MASK) | wxWANTS_CHARS, validator,
                                   "wxtreelistmainwindow");
    // The rows' window has to exist first, since the header is given it on construction; SetHeader
    // then closes the link in the other direction.
    header_ = new TreeListHeaderWindow(this, main_);
    main_->SetHeader(header_);
    // Without this the toolkit would focus the control's own window, where
    // no key is handled, and the arrow keys would move the focus away.
    SetCanFocus(false);
    Bind(wxEVT_SIZE, &TreeListCtrl::OnSize, this);
    // This also does the first layout: headerHeight_ starts at 0 and the computed height is at
    // least 2, so the two differ.
    UpdateHeaderHeight();
    return true;
}

void TreeListCtrl::UpdateHeaderHeight()
{
    // Four fifths of the native button height, cut to whole pixels, plus 2: a native height of 24
    // gives 19.2, cut to 19, and so 21.
    const int h = 2 + int(wxRendererNative::Get().GetHeaderButtonHeight(header_) * 0.8);
    // An unchanged height leaves the layout as it is, so a caller who needs one regardless has to
    // call DoHeaderLayout.
    if (h != headerHeight_) {
        headerHeight_ = h;
        DoHeaderLayout();
    }
}

void TreeListCtrl::DoHeaderLayout()
{
    // Being public, this can be called before Create has made the two windows; it then does
    // nothing.
    if (!header_ || !main_)
        return;
    const wxSize client = GetClientSize();
    const int width = std::max(0, client.x);
    header_->SetSize(0, 0, width, headerHeight_, wxSIZE_USE_EXISTING);
    // The rows get what the header leaves. The lower bound matters because wxSIZE_USE_EXISTING
    // reads -1 as "keep the present size": a client height of 20 under a header of 21 would give
    // just that, and becomes 0 instead.
    main_->SetSize(0, headerHeight_, width, std::max(0, client.y - headerHeight_),
                   wxSIZE_USE_EXISTING);
}

// The event is not skipped, so the search for further handlers of it ends here.
void TreeListCtrl::OnSize(wxSizeEvent&)
{
    DoHeaderLayout();
    if (header_)
        header_->Refresh();
}

wxSize TreeListCtrl::DoGetBestSize() const
{
    // Fixed, whatever the rows and columns hold: a sizer gives the control more room through its
    // proportion, wxEXPAND or a minimum size, not because the content grew.
    return wxSize(200, 200);
}

// ---------------------------------------------------------------------------
// Window

bool TreeListCtrl::SetBackgroundColour(const wxColour& colour)
{
    // The colour goes to the rows alone; the header and the control's own window keep theirs.
    // Before Create there are no rows, and the answer is false.
    if (!main_)
        return false;
    const bool result = main_->SetBackgroundColour(colour);
    main_->Refresh();
    return result;
}

bool TreeListCtrl::SetForegroundColour(const wxColour& colour)
{
    if (!main_)
        return false;
    const bool result = main_->SetForegroundColour(colour);
    main_->Refresh();
    return result;
}

bool TreeListCtrl::SetFont(const wxFont& font)
{
    // The header comes first because its height may change with the font, which moves the top of
    // the rows. The value returned is that of the rows' window; the header's is dropped.
    if (header_) {
        header_->SetFont(font);
        UpdateHeaderHeight();
        header_->Refresh();
    }
    return main_ ? main_->SetFont(font) : false;
}

void TreeListCtrl::SetFocus()
{
    if (main_)
        main_->SetFocus();
}

bool TreeListCtrl::AcceptsFocusRecursively() const
{
    return main_ && main_->AcceptsFocus();
}

bool TreeListCtrl::AcceptsFocusFromKeyboard() const
{
    return main_ && main_->AcceptsFocusFromKeyboard();
}

void TreeListCtrl::Refresh(bool erase, const wxRect* rect)
{
    if (main_)
        main_->Refresh(erase, rect);
    if (header_)
        header_->Refresh(erase, rect);
}

// A bit counts as set when either window has it. The scroll bits, for example, were kept from the
// control in Create and are found through the rows.
long TreeListCtrl::GetWindowStyleFlag() const
{
    long style = wxControl::GetWindowStyleFlag();
    if (main_)
        style |= main_->GetWindowStyleFlag();
    return style;
}

void TreeListCtrl::SetWindowStyleFlag(long style)
{
    // Both windows get the style: a bit cleared in one of them alone would still be reported by
    // GetWindowStyleFlag, which joins the two.
    if (main_)
        main_->SetWindowStyleFlag(style);
    wxControl::SetWindowStyleFlag(style);
}

// ---------------------------------------------------------------------------
// Columns

void TreeListCtrl::AddColumn(const wxString& text, int width, int alignment, int image, bool shown,
                             bool editable)
{
    AddColumn(TreeListColumnInfo(text, width, alignment, image, shown, editable));
}

void TreeListCtrl::AddColumn(const TreeListColumnInfo& info)
{
    // The new column goes in last. Unlike the insert, remove and change calls below, which repaint
    // the header, this one lays out both windows again.
    header_->AddColumn(info);
    DoHeaderLayout();
}

void TreeListCtrl::InsertColumn(int before, const TreeListColumnInfo& info)
{
    header_->InsertColumn(before, info);
    header_->Refresh();
}

void TreeListCtrl::RemoveColumn(int column)
{
    header_->RemoveColumn(column);
    header_->Refresh();
}

void TreeListCtrl::SetColumn(int column, const TreeListColumnInfo& info)
{
    header_->SetColumn(column, info);
    header_->Refresh();
}

const TreeListColumnInfo& TreeListCtrl::GetColumn(int column) const
{
    return header_->GetColumn(column);
}

int TreeListCtrl::GetColumnCount() const
{
    return header_->GetColumnCount();
}

void TreeListCtrl::SetColumnText(int column, const wxString& text)
{
    header_->SetColumnText(column, text);
    header_->Refresh();
}

wxString TreeListCtrl::GetColumnText(int column) const
{
    return header_->GetColumnText(column);
}

void TreeListCtrl::SetColumnWidth(int column, int width)
{
    header_->SetColumnWidth(column, width);
    header_->Refresh();
}

int TreeListCtrl::GetColumnWidth(int column) const
{
    return header_->GetColumnWidth(column);
}

void TreeListCtrl::SetColumnAlignment(int column, int alignment)
{
    // Without this check the default description that GetColumn answers for a column out of range
    // would be altered and written back as if it were a real column.
    if (column < 0 || column >= GetColumnCount())
        return;
    // The change is made on a copy and handed back whole through SetColumn, so the column's other
    // properties stay as they were. The setter returns the copy itself, which is why it can stand
    // as the argument. The image, shown and editable setters below work the same way.
    TreeListColumnInfo info = header_->GetColumn(column);
    header_->SetColumn(column, info.SetAlignment(alignment));
    header_->Refresh();
}

int TreeListCtrl::GetColumnAlignment(int column) const
{
    return header_->GetColumnAlignment(column);
}

void TreeListCtrl::SetColumnImage(int column, int image)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    TreeListColumnInfo info = header_->GetColumn(column);
    header_->SetColumn(column, info.SetImage(image));
    header_->Refresh();
}

int TreeListCtrl::GetColumnImage(int column) const
{
    return header_->GetColumnImage(column);
}

// A request to hide the main column is not refused but stored as shown. With main column 0, (0,
// false) stores true, while (1, false) stores false.
void TreeListCtrl::SetColumnShown(int column, bool shown)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    TreeListColumnInfo info = header_->GetColumn(column);
    // The tree always has its column.
    header_->SetColumn(column, info.SetShown(column == GetMainColumn() || shown));
    header_->Refresh();
}

bool TreeListCtrl::IsColumnShown(int column) const
{
    return header_->IsColumnShown(column);
}

// No repaint is asked for, unlike in the setters above: the flag decides about renaming cells, not
// about the look of the title.
void TreeListCtrl::SetColumnEditable(int column, bool editable)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    TreeListColumnInfo info = header_->GetColumn(column);
    header_->SetColumn(column, info.SetEditable(editable));
}

bool TreeListCtrl::IsColumnEditable(int column) const
{
    return header_->IsColumnEditable(column);
}

void TreeListCtrl::SetMainColumn(int column)
{
    // The rows' window keeps this number, not the header. The calls without a column argument,
    // such as the short GetItemText and EditLabel, look it up each time, so they follow the change
    // at once.
    main_->SetMainColumn(column);
}

int TreeListCtrl::GetMainColumn() const
{
    return main_->GetMainColumn();
}

// ---------------------------------------------------------------------------
// Images and metrics

void TreeListCtrl::SetImageList(wxImageList* imageList)
{
    // The flag tells main_ whether the list is its own to delete: false here and in the other Set
    // calls, where the caller must keep the list alive while it is in use; true in the Assign
    // calls, after which the caller must not delete it.
    main_->SetImageList(imageList, false);
}

void TreeListCtrl::SetStateImageList(wxImageList* imageList)
{
    main_->SetStateImageList(imageList, false);
}

void TreeListCtrl::SetButtonsImageList(wxImageList* imageList)
{
    main_->SetButtonsImageList(imageList, false);
}

void TreeListCtrl::AssignImageList(wxImageList* imageList)
{
    main_->SetImageList(imageList, true);
}

void TreeListCtrl::AssignStateImageList(wxImageList* imageList)
{
    main_->SetStateImageList(imageList, true);
}

void TreeListCtrl::AssignButtonsImageList(wxImageList* imageList)
{
    main_->SetButtonsImageList(imageList, true);
}

wxImageList* TreeListCtrl::GetImageList() const
{
    return main_->GetImageList();
}

wxImageList* TreeListCtrl::GetStateImageList() const
{
    return main_->GetStateImageList();
}

wxImageList* TreeListCtrl::GetButtonsImageList() const
{
    return main_->GetButtonsImageList();
}

void TreeListCtrl::SetIndent(unsigned int indent)
{
    main_->SetIndent(indent);
}

unsigned int TreeListCtrl::GetIndent() const
{
    return main_->GetIndent();
}

void TreeListCtrl::SetLineSpacing(unsigned int spacing)
{
    main_->SetLineSpacing(spacing);
}

unsigned int TreeListCtrl::GetLineSpacing() const
{
    return main_->GetLineSpacing();
}

// ---------------------------------------------------------------------------
// Rows

wxTreeItemId TreeListCtrl::AddRoot(const wxString& text, int image, int selectedImage,
                                   wxTreeItemData* data)
{
    return main_->AddRoot(text, image, selectedImage, data);
}

wxTreeItemId TreeListCtrl::AppendItem(const wxTreeItemId& parent, const wxString& text, int image,
                                      int selectedImage, wxTreeItemData* data)
{
    // Position -1 stands for the end of the children, 0 for the front.
    return main_->InsertAt(nodeOf(parent), -1, text, image, selectedImage, data);
}

wxTreeItemId TreeListCtrl::PrependItem(const wxTreeItemId& parent, const wxString& text, int image,
                                       int selectedImage, wxTreeItemData* data)
{
    return main_->InsertAt(nodeOf(parent), 0, text, image, selectedImage, data);
}

wxTreeItemId TreeListCtrl::InsertItem(const wxTreeItemId& parent, const wxTreeItemId& previous,
                                      const wxString& text, int image, int selectedImage,
                                      wxTreeItemData* data)
{
    TreeListNode* p = nodeOf(parent);
    if (!p)
        return wxTreeItemId();
    const TreeListNode* prev = nodeOf(previous);
    // IndexInParent counts within the row's own parent, so it is of use only if that parent is p.
    // A previous child at index 2 puts the new row at 3; a null or foreign one gives -1 and so
    // position 0, never the -1 that would append.
    const int at = prev && prev->parent == p ? prev->IndexInParent() : -1;
    return main_->InsertAt(p, at + 1, text, image, selectedImage, data);
}

wxTreeItemId TreeListCtrl::InsertItem(const wxTreeItemId& parent, size_t index,
                                      const wxString& text, int image, int selectedImage,
                                      wxTreeItemData* data)
{
    TreeListNode* p = nodeOf(parent);
    // An index equal to the number of children is allowed and appends: with three children 0 to 3
    // are accepted and 4 is refused. A negative number turned into size_t is huge and is refused
    // as well.
    if (!p || index > p->children.size()) {
        // Nowhere to put it: no row is made, and the data handed over goes.
        delete data;
        return wxTreeItemId();
    }
    return main_->InsertAt(p, long(index), text, image, selectedImage, data);
}

void TreeListCtrl::Delete(const wxTreeItemId& item)
{
    main_->Delete(nodeOf(item));
}

void TreeListCtrl::DeleteChildren(const wxTreeItemId& item)
{
    main_->DeleteChildren(nodeOf(item));
}

void TreeListCtrl::DeleteRoot()
{
    main_->DeleteRoot();
}

void TreeListCtrl::CollapseAndReset(const wxTreeItemId& item)
{
    main_->CollapseAndReset(nodeOf(item));
}

// ---------------------------------------------------------------------------
// Row properties

wxString TreeListCtrl::GetItemText(const wxTreeItemId& item) const
{
    return GetItemText(item, GetMainColumn());
}

wxString TreeListCtrl::GetItemText(const wxTreeItemId& item, int column) const
{
    const TreeListNode* node = nodeOf(item);
    return node ? node->GetText(column) : wxString();
}

void TreeListCtrl::SetItemText(const wxTreeItemId& item, const wxString& text)
{
    SetItemText(item, GetMainColumn(), text);
}

// Goes through main_ instead of writing to the node, as SetItemData does, because a changed text
// calls for a new layout and repaint.
void TreeListCtrl::SetItemText(const wxTreeItemId& item, int column, const wxString& text)
{
    main_->SetItemText(nodeOf(item), column, text);
}

int TreeListCtrl::GetItemImage(const wxTreeItemId& item, int column, wxTreeItemIcon which) const
{
    const TreeListNode* node = nodeOf(item);
    if (!node)
        return -1;
    // The state in `which` counts for the main column alone; another column has one image per row,
    // whatever the state.
    return column == GetMainColumn() ? node->GetImage(which) : node->GetColumnImage(column);
}

void TreeListCtrl::SetItemImage(const wxTreeItemId& item, int image, wxTreeItemIcon which)
{
    SetItemImage(item, GetMainColumn(), image, which);
}

void TreeListCtrl::SetItemImage(const wxTreeItemId& item, int column, int image,
                                wxTreeItemIcon which)
{
    main_->SetItemImage(nodeOf(item), column, image, which);
}

wxTreeItemData* TreeListCtrl::GetItemData(const wxTreeItemId& item) const
{
    const TreeListNode* node = nodeOf(item);
    return node ? node->data : nullptr;
}

void TreeListCtrl::SetItemData(const wxTreeItemId& item, wxTreeItemData* data)
{
    // Just the pointer is exchanged. To free the previous data, fetch it with GetItemData before
    // this call, since afterwards the row no longer leads to it.
    if (TreeListNode* node = nodeOf(item))
        node->data = data;
}

void TreeListCtrl::SetItemHasChildren(const wxTreeItemId& item, bool has)
{
    main_->SetItemHasChildren(nodeOf(item), has);
}

// True also for a row merely marked by SetItemHasChildren, so GetFirstChild can still answer null;
// GetChildrenCount tells how many children there really are.
bool TreeListCtrl::ItemHasChildren(const wxTreeItemId& item) const
{
    const TreeListNode* node = nodeOf(item);
    return node && node->HasChildren();
}

void TreeListCtrl::SetItemBold(const wxTreeItemId& item, bool bold)
{
    main_->SetItemBold(nodeOf(item), bold);
}

bool TreeListCtrl::IsBold(const wxTreeItemId& item) const
{
    const TreeListNode* node = nodeOf(item);
    return node && node->IsBold();
}

void TreeListCtrl::SetItemTextColour(const wxTreeItemId& item, const wxColour& colour)
{
    main_->SetItemTextColour(nodeOf(item), colour);
}

void TreeListCtrl::SetItemBackgroundColour(const wxTreeItemId& item, const wxColour& colour)
{
    main_->SetItemBackgroundColour(nodeOf(item), colour);
}

void TreeListCtrl::SetItemFont(const wxTreeItemId& item, const wxFont& font)
{
    main_->SetItemFont(nodeOf(item), font);
}

wxColour TreeListCtrl::GetItemTextColour(const wxTreeItemId& item) const
{
    TreeListNode* node = nodeOf(item);
    // The answer for a null item is the toolkit's null colour, so test it with IsOk() before
    // drawing with it.
    return node ? node->Attr().GetTextColour() : wxNullColour;
}

wxColour TreeListCtrl::GetItemBackgroundColour(const wxTreeItemId& item) const
{
    TreeListNode* node = nodeOf(item);
    return node ? node->Attr().GetBackgroundColour() : wxNullColour;
}

wxFont TreeListCtrl::GetItemFont(const wxTreeItemId& item) const
{
    TreeListNode* node = nodeOf(item);
    return node ? node->Attr().GetFont() : wxNullFont;
}

// ---------------------------------------------------------------------------
// State and navigation

bool TreeListCtrl::IsExpanded(const wxTreeItemId& item) const
{
    const TreeListNode* node = nodeOf(item);
    return node && node->IsExpanded();
}

bool TreeListCtrl::IsSelected(const wxTreeItemId& item) const
{
    const TreeListNode* node = nodeOf(item);
    return node && node->IsSelected();
}

size_t TreeListCtrl::GetChildrenCount(const wxTreeItemId& item, bool recursively) const
{
    const TreeListNode* node = nodeOf(item);
    if (!node)
        return 0;
    return recursively ? node->CountDescendants() : node->children.size();
}

size_t TreeListCtrl::GetCount() const
{
    return main_->GetCount();
}

wxTreeItemId TreeListCtrl::GetRootItem() const
{
    return wxTreeItemId(main_->Root());
}

wxTreeItemId TreeListCtrl::GetSelection() const
{
    return wxTreeItemId(main_->Selected());
}

wxTreeItemId TreeListCtrl::GetItemParent(const wxTreeItemId& item) const
{
    const TreeListNode* node = nodeOf(item);
    // The root has a null parent, which makes a null id, the same answer as for a null item. Under
    // wxTR_HIDE_ROOT the topmost rows still name the hidden root here.
    return node ? wxTreeItemId(node->parent) : wxTreeItemId();
}

namespace {

// The cookie is no pointer but a signed child index stored in one. Both ends are checked here, so
// the callers below may step to -1 or past the last child and simply get a null id.
wxTreeItemId childAt(const TreeListNode* node, wxTreeItemIdValue cookie)
{
    const auto index = reinterpret_cast<intptr_t>(cookie);
    if (!node || index < 0 || size_t(index) >= node->children.size())
        return wxTreeItemId();
    return wxTreeItemId(node->children[index]);
}

wxTreeItemIdValue cookieOf(intptr_t index)
{
    return reinterpret_cast<wxTreeItemIdValue>(index);
}

}  // namespace

// The cookie holds no parent, so the same item must be passed throughout a walk. The children must
// not change during it either: with A, B and C, deleting A after it was returned leaves C at index
// 1, and GetNextChild passes over B.
wxTreeItemId TreeListCtrl::GetFirstChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const
{
    cookie = cookieOf(0);
    return childAt(nodeOf(item), cookie);
}

wxTreeItemId TreeListCtrl::GetNextChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const
{
    // The cookie moves even when no child is there. After the last of three children it stands at
    // 3, and GetPrevChild then returns the child at 2, the last one again.
    cookie = cookieOf(reinterpret_cast<intptr_t>(cookie) + 1);
    return childAt(nodeOf(item), cookie);
}

wxTreeItemId TreeListCtrl::GetPrevChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const
{
    cookie = cookieOf(reinterpret_cast<intptr_t>(cookie) - 1);
    return childAt(nodeOf(item), cookie);
}

wxTreeItemId TreeListCtrl::GetLastChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const
{
    // The cookie is the index of the child returned, so GetPrevChild goes on
    // with the one before it.
    const TreeListNode* node = nodeOf(item);
    // The size is made signed before 1 is taken off, so a row without children gives -1, as a null
    // item does, and childAt answers null.
    cookie = cookieOf(node ? intptr_t(node->children.size()) - 1 : -1);
    return childAt(node, cookie);
}

wxTreeItemId TreeListCtrl::GetNextSibling(const wxTreeItemId& item) const
{
    const TreeListNode* node = nodeOf(item);
    // The root has no siblings, and no parent whose children could be looked up.
    if (!node || !node->parent)
        return wxTreeItemId();
    // No check for the last child is needed: index 2 of three children asks for 3, which childAt
    // answers with null. GetPrevSibling relies on the same for -1.
    return childAt(node->parent, cookieOf(node->IndexInParent() + 1));
}

wxTreeItemId TreeListCtrl::GetPrevSibling(const wxTreeItemId& item) const
{
    const TreeListNode* node = nodeOf(item);
    if (!node || !node->parent)
        return wxTreeItemId();
    return childAt(node->parent, cookieOf(node->IndexInParent() - 1));
}

wxTreeItemId TreeListCtrl::GetNext(const wxTreeItemId& item) const
{
    // The flag chooses the order: true also enters collapsed rows, false, as in the Expanded
    // variants, passes them by.
    return wxTreeItemId(main_->Next(nodeOf(item), true));
}

wxTreeItemId TreeListCtrl::GetPrev(const wxTreeItemId& item) const
{
    return wxTreeItemId(main_->Prev(nodeOf(item), true));
}

wxTreeItemId TreeListCtrl::GetNextExpanded(const wxTreeItemId& item) const
{
    return wxTreeItemId(main_->Next(nodeOf(item), false));
}

wxTreeItemId TreeListCtrl::GetPrevExpanded(const wxTreeItemId& item) const
{
    return wxTreeItemId(main_->Prev(nodeOf(item), false));
}

wxTreeItemId TreeListCtrl::GetFirstExpandedItem() const
{
    return wxTreeItemId(main_->Next(main_->Root(), false));
}

wxTreeItemId TreeListCtrl::GetFirstVisibleItem(bool fullRow) const
{
    return wxTreeItemId(main_->NextVisible(main_->Root(), fullRow));
}

wxTreeItemId TreeListCtrl::GetNextVisible(const wxTreeItemId& item, bool fullRow) const
{
    return wxTreeItemId(main_->NextVisible(nodeOf(item), fullRow));
}

wxTreeItemId TreeListCtrl::GetPrevVisible(const wxTreeItemId& item, bool fullRow) const
{
    return wxTreeItemId(main_->PrevVisible(nodeOf(item), fullRow));
}

bool TreeListCtrl::IsVisible(const wxTreeItemId& item, bool fullRow) const
{
    return main_->IsVisible(nodeOf(item), fullRow);
}

// ---------------------------------------------------------------------------
// Expansion, selection, view

void TreeListCtrl::Expand(const wxTreeItemId& item)
{
    // No result tells whether a handler vetoed the change; ask IsExpanded afterwards. The same
    // goes for Collapse and Toggle.
    main_->Expand(nodeOf(item));
}

void TreeListCtrl::Collapse(const wxTreeItemId& item)
{
    main_->Collapse(nodeOf(item));
}

void TreeListCtrl::Toggle(const wxTreeItemId& item)
{
    main_->Toggle(nodeOf(item));
}

void TreeListCtrl::ExpandAll(const wxTreeItemId& item)
{
    main_->ExpandAll(nodeOf(item));
}

bool TreeListCtrl::SelectItem(const wxTreeItemId& item, const wxTreeItemId& last,
                              bool unselectOthers)
{
    TreeListNode* node = nodeOf(item);
    // The selection comes first, with its events, and the current row follows after it: a veto
    // leaves the current row where it was. So does a call that toggled the row off, as
    // IsSelected() is then false.
    if (!main_->SelectItem(node, nodeOf(last), unselectOthers))
        return false;
    // The row the program chose alone is where the keys go on from: the
    // arrows must not start from a row the user left before.
    if (node && !last.IsOk() && unselectOthers && node->IsSelected())
        main_->SetCurrent(node);
    return true;
}

void TreeListCtrl::RingItem(const wxTreeItemId& item)
{
    main_->SetCurrent(nodeOf(item));
}

void TreeListCtrl::KeepActivationOfBranches()
{
    // The toolkit tries the handler bound last first, so one bound after this call sees the
    // activation earlier and must skip it for the branch to toggle here.
    Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) {
        const wxTreeItemId item = event.GetItem();
        // Leaving out Skip() for a branch is essential: an activation left unhandled toggles the
        // row by itself, so the branch would open and close again at once.
        if (item.IsOk() && ItemHasChildren(item))
            Toggle(item);
        else
            event.Skip();
    });
}

void TreeListCtrl::SelectAll()
{
    main_->SelectAll();
}

void TreeListCtrl::Unselect()
{
    main_->Unselect();
}

void TreeListCtrl::UnselectAll()
{
    main_->UnselectAll();
}

size_t TreeListCtrl::GetSelections(wxArrayTreeItemIds& selections) const
{
    // This is the one to use with wxTR_MULTIPLE, where GetSelection names a single row at most.
    return main_->GetSelections(selections);
}

void TreeListCtrl::EnsureVisible(const wxTreeItemId& item)
{
    main_->EnsureVisible(nodeOf(item));
}

void TreeListCtrl::ScrollTo(const wxTreeItemId& item)
{
    main_->ScrollTo(nodeOf(item));
}

bool TreeListCtrl::GetBoundingRect(const wxTreeItemId& item, wxRect& rect, bool) const
{
    return main_->GetBoundingRect(nodeOf(item), rect);
}

wxTreeItemId TreeListCtrl::HitTest(const wxPoint& point, int& flags, int& column)
{
    // The rows' window starts below the header, so the point is carried over through screen
    // coordinates: under a header of 21 pixels, (10, 30) becomes (10, 9), and a point on the
    // header gets a negative y. GetBoundingRect answers in the rows' coordinates already, so its
    // points must not be passed here unconverted.
    const wxPoint local = main_->ScreenToClient(ClientToScreen(point));
    return wxTreeItemId(main_->HitTest(local, flags, column));
}

void TreeListCtrl::EditLabel(const wxTreeItemId& item)
{
    EditLabel(item, GetMainColumn());
}

void TreeListCtrl::EditLabel(const wxTreeItemId& item, int column)
{
    main_->EditLabel(nodeOf(item), column);
}

void TreeListCtrl::EditLabel(const wxTreeItemId& item, int column, const wxString& text)
{
    main_->EditLabel(nodeOf(item), column, text);
}

bool TreeListCtrl::EndEditLabel(bool cancelled)
{
    // Read before the drop below, which would wipe out the answer: cancelling an editor that was
    // merely waiting to reopen also counts as having ended one.
    const bool reopening = main_->IsReopeningEdit();
    if (cancelled)
        main_->DropReopeningEdit();
    auto* editor = dynamic_cast<EditTextCtrl*>(main_->GetEditControl());
    // A finished editor may still exist for a while, and finishing it twice must not happen. When
    // not cancelled, a reopening asked for stays due, and the result is true for it.
    if (!editor || editor->IsFinished())
        return reopening;
    editor->Finish(cancelled);
    return true;
}

// Counting the pending reopening closes the gap between the old editor and the new one, in which a
// caller would otherwise take the edit for done.
bool TreeListCtrl::IsEditing() const
{
    const auto* editor = dynamic_cast<const EditTextCtrl*>(main_->GetEditControl());
    return (editor && !editor->IsFinished()) || main_->IsReopeningEdit();
}

// The mode joins one way of stepping with ways of matching: TLFIND_EXPANDED | TLFIND_PARTIAL |
// TLFIND_NOCASE is 0x31 and looks for the start of a text, in either case, without entering
// collapsed rows.
wxTreeItemId TreeListCtrl::FindItem(const wxTreeItemId& item, const wxString& text, int mode)
{
    return wxTreeItemId(main_->FindItem(nodeOf(item), text, mode));
}

void TreeListCtrl::SortChildren(const wxTreeItemId& item)
{
    // The order comes back from OnCompareItems of this control. As one sort can run at a time, an
    // override of it must not start another.
    main_->SortChildren(nodeOf(item));
}

void TreeListCtrl::SetDragItem(const wxTreeItemId& item)
{
    main_->SetDragItem(nodeOf(item));
}

// With TL_VIRTUAL and no override the cells stay blank.
wxString TreeListCtrl::OnGetItemText(wxTreeItemData*, long) const
{
    return wxString();
}

// Capitals come before small letters and digits are not read as numbers: "Zebra" sorts before
// "apple", and "a10" before "a9". The texts are those of the main column at the time of the sort,
// so choosing another main column does not reorder rows already sorted.
int TreeListCtrl::OnCompareItems(const wxTreeItemId& item1, const wxTreeItemId& item2)
{
    // Code point by code point, which orders as the UTF-8 bytes do.
    return GetItemText(item1).compare(GetItemText(item2));
}
