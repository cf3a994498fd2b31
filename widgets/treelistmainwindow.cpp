// The rows' window: the tree of rows and the operations on it (inserting,
// deleting, properties, order, expansion, search and sort). Layout and
// painting are in treelistlayout.cpp, selection, keys and mouse in
// treelistinput.cpp, in-place editing in treelisteditor.cpp.
#include "widgets/treelistmainwindow.h"

#include <algorithm>

#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/dcclient.h>

#include "widgets/treelistctrl.h"
#include "widgets/treelisteditor.h"
#include "widgets/treelistheaderwindow.h"
#include "widgets/treelistnode.h"

namespace {

// The window whose children are being sorted: the comparison reads it, and a
// second sort started meanwhile (from a comparison) is ignored.
TreeListMainWindow* sortingWindow = nullptr;

// A 1-pixel dotted grey pen for the tree lines. (A stipple would give the
// exact every-other-pixel look, but GTK 3 has no stippled pens.)
wxPen makeDottedPen()
{
    wxPen pen(wxColour(128, 128, 128), 1, wxPENSTYLE_USER_DASH);
    // The array is static because wxPen keeps the pointer passed to SetDashes and does not copy
    // the dashes, so they must outlive the pen returned here.
    static const wxDash dashes[] = {1, 1};
    pen.SetDashes(2, dashes);
    return pen;
}

wxFont boldOf(const wxFont& font)
{
    return wxFont(font.GetPointSize(), font.GetFamily(), font.GetStyle(), wxFONTWEIGHT_BOLD,
                  font.GetUnderlined(), font.GetFaceName(), wxFONTENCODING_DEFAULT);
}

}  // namespace

// The base window is built in two steps: default construction first, then Create in the body.
// Fonts, pens and brushes are made before the handlers are bound, so a handler finds them ready.
TreeListMainWindow::TreeListMainWindow(TreeListCtrl* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style, const wxValidator& validator,
                                       const wxString& name)
    : owner_(parent), searchTimer_(this)
{
    // Both scroll styles are added whatever the caller passes; SetWindowStyleFlag adds them again
    // when the style changes later.
    wxScrolledCanvas::Create(parent, id, pos, size, style | wxHSCROLL | wxVSCROLL, name);
#if wxUSE_VALIDATORS
    SetValidator(validator);
#else
    (void)validator;
#endif
    // Painting covers the whole window through a back buffer; the system
    // never erases it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    normalFont_ = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    boldFont_ = boldOf(normalFont_);
    dottedPen_ = makeDottedPen();
    highlightBrush_ = wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    unfocusedHighlightBrush_ = wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    renameTimer_ = new TreeListRenameTimer(this);

    Bind(wxEVT_PAINT, &TreeListMainWindow::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    // wxWidgets asserts when capture is lost and nobody handles this event, so an empty handler is
    // needed even though there is nothing to do.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    Bind(wxEVT_CHAR, &TreeListMainWindow::OnChar, this);
    for (const auto& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
          wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION,
          wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL})
        Bind(type, &TreeListMainWindow::OnMouse, this);
    Bind(wxEVT_SET_FOCUS, &TreeListMainWindow::OnSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, &TreeListMainWindow::OnKillFocus, this);
    Bind(wxEVT_IDLE, &TreeListMainWindow::OnIdle, this);
}

// The order matters: timers stop first so they cannot fire into a half-destroyed window, then
// owned image lists and the editor go, and the rows last. Deleting the rows still sends delete
// events through owner_.
TreeListMainWindow::~TreeListMainWindow()
{
    searchTimer_.Stop();
    renameTimer_->Stop();
    delete renameTimer_;
    renameTimer_ = nullptr;
    // Lists passed with owned set to false belong to the caller and are left alone here.
    if (ownsNormalImages_)
        delete normalImages_;
    if (ownsStateImages_)
        delete stateImages_;
    if (ownsButtonImages_)
        delete buttonImages_;
    normalImages_ = stateImages_ = buttonImages_ = nullptr;
    // An editor still open goes with the window: nothing is sent or stored.
    if (editControl_) {
        EditTextCtrl* editor = editControl_;
        // The member is cleared before DeleteRoot runs, since ForgetNode calls Finish on an editor
        // it still finds there.
        editControl_ = nullptr;
        editor->Detach();
        delete editor;
    }
    DeleteRoot();
}

int TreeListMainWindow::ColumnCount() const
{
    // Without a header the count is 0, and AddRoot then refuses to make a root.
    return header_ ? header_->GetColumnCount() : 0;
}

bool TreeListMainWindow::HasButtons() const
{
    return buttonImages_ || HasFlag(wxTR_HAS_BUTTONS) || HasFlag(wxTR_TWIST_BUTTONS);
}

// ---------------------------------------------------------------------------
// Columns, images, metrics

void TreeListMainWindow::SetMainColumn(int column)
{
    // An index outside the present columns is ignored and the old main column stays.
    if (column >= 0 && column < ColumnCount())
        mainColumn_ = column;
}

namespace {

void replaceList(wxImageList*& list, bool& owns, wxImageList* replacement, bool owned)
{
    // Setting the same list again must not delete it; then just the ownership flag changes.
    if (owns && list != replacement)
        delete list;
    list = replacement;
    owns = owned;
}

}  // namespace

void TreeListMainWindow::SetImageList(wxImageList* list, bool owned)
{
    replaceList(normalImages_, ownsNormalImages_, list, owned);
    dirty_ = true;
    ComputeLineHeight();
}

void TreeListMainWindow::SetStateImageList(wxImageList* list, bool owned)
{
    replaceList(stateImages_, ownsStateImages_, list, owned);
}

void TreeListMainWindow::SetButtonsImageList(wxImageList* list, bool owned)
{
    replaceList(buttonImages_, ownsButtonImages_, list, owned);
    dirty_ = true;
    ComputeLineHeight();
}

void TreeListMainWindow::SetIndent(unsigned int indent)
{
    // The indent is held between 16 and 65535, the upper limit being what an unsigned short can
    // hold: 5 becomes 16, and 70000 becomes 65535.
    indent_ = static_cast<unsigned short>(std::max(16u, std::min(indent, 0xFFFFu)));
    dirty_ = true;
}

void TreeListMainWindow::SetLineSpacing(unsigned int spacing)
{
    // The cap comes before the cast; without it 70000 would wrap round to 4464.
    lineSpacing_ = static_cast<unsigned short>(std::min(spacing, 0xFFFFu));
    dirty_ = true;
    ComputeLineHeight();
}

bool TreeListMainWindow::SetFont(const wxFont& font)
{
    // An invalid font changes nothing. A valid one also replaces the bold variant, so plain and
    // bold rows keep the same face and size.
    if (!font.IsOk())
        return false;
    wxScrolledCanvas::SetFont(font);
    normalFont_ = font;
    boldFont_ = boldOf(font);
    ComputeLineHeight();
    dirty_ = true;
    return true;
}

void TreeListMainWindow::SetWindowStyleFlag(long style)
{
    // XOR leaves the bits that differ between the old and new style, so the selection is dropped
    // only when wxTR_MULTIPLE is switched on or off. This happens while the old style is still in
    // force.
    if ((style ^ GetWindowStyleFlag()) & wxTR_MULTIPLE)
        UnselectAll();
    wxScrolledCanvas::SetWindowStyleFlag(style | wxHSCROLL | wxVSCROLL);
    dirty_ = true;
}

// ---------------------------------------------------------------------------
// Rows

wxTreeItemId TreeListMainWindow::AddRoot(const wxString& text, int image, int selectedImage,
                                         wxTreeItemData* data)
{
    // There is one root at most, and it needs a column to stand in. On refusal the id returned is
    // invalid and data is not attached to anything.
    if (root_ || ColumnCount() == 0)
        return wxTreeItemId();
    dirty_ = true;
    // The main column may lie past the columns left after a removal.
    std::vector<wxString> texts(std::max(ColumnCount(), mainColumn_ + 1));
    // The vector is sized to make this index valid: with 2 columns left and main column 3 it has
    // max(2, 4) = 4 entries.
    texts[mainColumn_] = text;
    root_ = new TreeListNode(this, nullptr, std::move(texts), image, selectedImage, data);
    if (HasFlag(wxTR_HIDE_ROOT)) {
        // The hidden root shows its children as the top rows.
        root_->SetFlag(TreeListNode::HasPlus, true);
        root_->SetFlag(TreeListNode::Collapsed, false);
        current_ = nullptr;
    }
    return root_->id();
}

wxTreeItemId TreeListMainWindow::InsertAt(TreeListNode* parent, long index, const wxString& text,
                                          int image, int selectedImage, wxTreeItemData* data)
{
    if (!parent)
        return wxTreeItemId();
    const size_t count = parent->children.size();
    // The cast keeps the comparison signed. Against an unsigned count, -1 would turn into a huge
    // number and be refused instead of meaning the end.
    if (index > long(count))
        return wxTreeItemId();  // nowhere to put it: nothing is made
    dirty_ = true;
    std::vector<wxString> texts(std::max(ColumnCount(), mainColumn_ + 1));
    texts[mainColumn_] = text;
    auto* node = new TreeListNode(this, parent, std::move(texts), image, selectedImage, data);
    // With 3 children, index 1 inserts before the second child, while -1 and 3 both append.
    const size_t at = index < 0 ? count : size_t(index);
    parent->children.insert(parent->children.begin() + at, node);
    return node->id();
}

// Clears the window's pointers to a row about to be deleted. It must run while the row is still in
// its parent's list, because the next current row is found from its position there.
void TreeListMainWindow::ForgetNode(TreeListNode* node)
{
    dirty_ = true;
    // An open editor is finished whichever row is being deleted, and before the pointers below are
    // cleared.
    if (editControl_)
        editControl_->Finish(true);
    if (node == dragNode_) {
        // Deleting the dragged row ends the drag. The mouse is released only if this window holds
        // it, as wxWidgets asserts on a release without capture.
        dragStarted_ = dragging_ = false;
        dragNode_ = nullptr;
        if (HasCapture())
            ReleaseMouse();
    }
    if (node == current_) {
        TreeListNode* parent = node->parent;
        TreeListNode* next = nullptr;
        if (parent) {
            // The next sibling becomes current. Of A, B and C, deleting B makes C current, while
            // deleting C, or the root, leaves no current row.
            const int at = node->IndexInParent();
            if (at >= 0 && size_t(at) + 1 < parent->children.size())
                next = parent->children[at + 1];
        }
        current_ = next;
    }
    if (node == anchor_)
        anchor_ = nullptr;
    if (node == finishingNode_)
        finishingNode_ = nullptr;
    if (node == reopenNode_)
        reopenNode_ = nullptr;
    if (node == pendingNode_)
        pendingNode_ = nullptr;
    if (node == editNode_)
        editNode_ = nullptr;
    if (node == selected_) {
        // This comes after current_ has been replaced, so the selection moves to a surviving row,
        // or to none if current_ is null. selected_ no longer points at the dying row when
        // SelectItem runs.
        selected_ = current_;
        SelectItem(current_, nullptr, true);
    }
}

// Deletes the rows below node, last child first, but not node itself: the caller takes it out of
// its parent's list and frees it. Handlers get the delete events of the children before that of
// their parent.
void TreeListMainWindow::DeleteSubtree(TreeListNode* node)
{
    ForgetNode(node);
    while (!node->children.empty()) {
        TreeListNode* child = node->children.back();
        DeleteSubtree(child);
        // The handlers of the events above may have changed the children.
        auto& siblings = node->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
        delete child;
    }
    // The row is still allocated and its children are gone when handlers see this event.
    SendTreeEvent(wxEVT_TREE_DELETE_ITEM, node);
}

// The root is refused here and goes through DeleteRoot, which also resets root_.
void TreeListMainWindow::Delete(TreeListNode* node)
{
    if (!node || node == root_)
        return;
    DeleteSubtree(node);
    if (TreeListNode* parent = node->parent) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
    }
    delete node;
}

// Empties node but keeps it. The list is read afresh on each turn because delete handlers can
// change it.
void TreeListMainWindow::DeleteChildren(TreeListNode* node)
{
    if (!node)
        return;
    dirty_ = true;
    while (!node->children.empty()) {
        TreeListNode* child = node->children.back();
        DeleteSubtree(child);
        auto& siblings = node->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
        delete child;
    }
}

void TreeListMainWindow::DeleteRoot()
{
    if (!root_)
        return;
    dirty_ = true;
    // With these cleared first, ForgetNode does not pass the current row and selection from one
    // dying row to the next.
    current_ = anchor_ = selected_ = nullptr;
    DeleteChildren(root_);
    SendTreeEvent(wxEVT_TREE_DELETE_ITEM, root_);
    TreeListNode* root = root_;
    // root_ is cleared before the root is freed, so code reached from here on sees an empty tree.
    root_ = nullptr;
    ForgetNode(root);
    // Cleared a second time because handlers of the delete events ran in between and may have set
    // them again.
    current_ = anchor_ = selected_ = nullptr;
    delete root;
}

void TreeListMainWindow::CollapseAndReset(TreeListNode* node)
{
    if (!node)
        return;
    // Collapsing comes first so its events are sent while the children still exist. The children
    // are deleted even if a handler vetoes the collapse.
    Collapse(node);
    DeleteChildren(node);
}

void TreeListMainWindow::SetItemText(TreeListNode* node, int column, const wxString& text)
{
    if (!node)
        return;
    node->SetText(column, text, ColumnCount());
    wxClientDC dc(this);
    MeasureItem(node, dc);
    RefreshRow(node);
}

void TreeListMainWindow::SetItemImage(TreeListNode* node, int column, int image, int which)
{
    if (!node)
        return;
    // The main column has four image slots, chosen by which from 0 to 3. Other columns have a
    // single image, and which is ignored for them.
    if (column == mainColumn_) {
        if (which < 0 || which > 3)
            return;
        node->images[which] = static_cast<short>(image);
    } else {
        node->SetColumnImage(column, image, ColumnCount());
    }
    wxClientDC dc(this);
    MeasureItem(node, dc);
    RefreshRow(node);
}

void TreeListMainWindow::SetItemHasChildren(TreeListNode* node, bool has)
{
    if (!node)
        return;
    // Only the flag changes; no child rows are added or removed.
    node->SetFlag(TreeListNode::HasPlus, has);
    RefreshRow(node);
}

void TreeListMainWindow::SetItemBold(TreeListNode* node, bool bold)
{
    // An unchanged state returns early and saves a repaint.
    if (!node || node->IsBold() == bold)
        return;
    node->SetFlag(TreeListNode::Bold, bold);
    RefreshRow(node);
}

void TreeListMainWindow::SetItemTextColour(TreeListNode* node, const wxColour& colour)
{
    if (!node)
        return;
    node->Attr().SetTextColour(colour);
    RefreshRow(node);
}

void TreeListMainWindow::SetItemBackgroundColour(TreeListNode* node, const wxColour& colour)
{
    if (!node)
        return;
    node->Attr().SetBackgroundColour(colour);
    RefreshRow(node);
}

void TreeListMainWindow::SetItemFont(TreeListNode* node, const wxFont& font)
{
    if (!node)
        return;
    node->Attr().SetFont(font);
    RefreshRow(node);
}

size_t TreeListMainWindow::GetCount() const
{
    return root_ ? root_->CountDescendants() : 0;
}

wxTreeItemId TreeListMainWindow::GetCurrentItem() const
{
    return wxTreeItemId(current_);
}

// Moves the current row without sending an event or touching the selection. Null is ignored, so
// this cannot be used to clear the current row.
void TreeListMainWindow::SetCurrent(TreeListNode* node)
{
    if (!node || node == current_)
        return;
    TreeListNode* previous = current_;
    current_ = node;
    RefreshRow(previous);
    RefreshRow(current_);
}

// Returns true when the call was used up, either by choosing a first row or because a handler
// processed the activation event.
bool TreeListMainWindow::ActivateCurrent()
{
    // Enter on a tree with no row chosen only chooses one, as any first key.
    if (ChooseFirstKeyRow())
        return true;
    if (!current_)
        return false;
    wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, owner_->GetId());
    activated.SetInt(currentColumn_);
    return SendTreeEvent(wxEVT_TREE_ITEM_ACTIVATED, current_, &activated);
}

// ---------------------------------------------------------------------------
// Tree order

TreeListNode* TreeListMainWindow::Next(TreeListNode* node, bool fullTree) const
{
    if (!node)
        return nullptr;
    // The walk is in display order, parent before children. Unless fullTree is set, children of a
    // collapsed row are stepped over.
    if (!node->children.empty() && (fullTree || node->IsExpanded()))
        return node->children.front();
    // Climbs until some ancestor has a later sibling. If the root holds A and B, and A holds a1
    // and a2, then a2 has none, so the loop moves up to A and returns B. From B it reaches the
    // root and the result is null.
    for (TreeListNode* n = node; n && n->parent; n = n->parent) {
        const auto& siblings = n->parent->children;
        const int at = n->IndexInParent();
        if (at >= 0 && size_t(at) + 1 < siblings.size())
            return siblings[at + 1];
    }
    return nullptr;
}

// The reverse of Next.
TreeListNode* TreeListMainWindow::Prev(TreeListNode* node, bool fullTree) const
{
    if (!node || !node->parent)
        return nullptr;
    const int at = node->IndexInParent();
    // A first child steps up to its parent, even when that is a root hidden by wxTR_HIDE_ROOT.
    if (at <= 0)
        return node->parent;
    TreeListNode* n = node->parent->children[at - 1];
    // Goes down to the last row shown under the previous sibling. If A holds a1 and a2, stepping
    // back from its next sibling B gives a2, or A itself when A is collapsed and fullTree is
    // false.
    while (!n->children.empty() && (fullTree || n->IsExpanded()))
        n = n->children.back();
    return n;
}

// ---------------------------------------------------------------------------
// Expansion

void TreeListMainWindow::Expand(TreeListNode* node)
{
    if (!node || !node->HasChildren() || node->IsExpanded())
        return;
    wxTreeEvent event(wxEVT_TREE_ITEM_EXPANDING, owner_->GetId());
    event.SetInt(currentColumn_);
    SendTreeEvent(wxEVT_TREE_ITEM_EXPANDING, node, &event);
    // Only a veto stops the expansion; whether a handler processed the event does not matter.
    if (!event.IsAllowed())
        return;
    node->SetFlag(TreeListNode::Collapsed, false);
    dirty_ = true;
    // The same event object is sent again, so its type must be changed by hand: SendTreeEvent uses
    // its type argument only for an event it makes itself.
    event.SetEventType(wxEVT_TREE_ITEM_EXPANDED);
    SendTreeEvent(wxEVT_TREE_ITEM_EXPANDED, node, &event);
}

void TreeListMainWindow::Collapse(TreeListNode* node)
{
    if (!node || !node->HasChildren() || !node->IsExpanded())
        return;
    wxTreeEvent event(wxEVT_TREE_ITEM_COLLAPSING, owner_->GetId());
    event.SetInt(currentColumn_);
    SendTreeEvent(wxEVT_TREE_ITEM_COLLAPSING, node, &event);
    // A veto leaves the row open, and no collapsed event follows.
    if (!event.IsAllowed())
        return;
    node->SetFlag(TreeListNode::Collapsed, true);
    dirty_ = true;
    event.SetEventType(wxEVT_TREE_ITEM_COLLAPSED);
    SendTreeEvent(wxEVT_TREE_ITEM_COLLAPSED, node, &event);
}

void TreeListMainWindow::Toggle(TreeListNode* node)
{
    if (!node)
        return;
    if (node->IsExpanded())
        Collapse(node);
    else
        Expand(node);
}

void TreeListMainWindow::ExpandAll(TreeListNode* node)
{
    if (!node)
        return;
    // Expanding comes before the children are copied, so rows that a handler adds during the
    // expanding event are visited too.
    Expand(node);
    // A vetoed expansion ends the descent here, while a row that was already open continues to its
    // children.
    if (!node->IsExpanded())
        return;
    // The handlers may change the children: walk a copy.
    const std::vector<TreeListNode*> children = node->children;
    for (TreeListNode* child : children)
        ExpandAll(child);
}

// ---------------------------------------------------------------------------
// Search and order

TreeListNode* TreeListMainWindow::TopRow() const
{
    if (!root_)
        return nullptr;
    // A hidden root is not a row the user sees, so its first child stands in for it, or null if it
    // has none.
    if (HasFlag(wxTR_HIDE_ROOT))
        return root_->children.empty() ? nullptr : root_->children.front();
    return root_;
}

namespace {

bool textMatches(const wxString& rowText, const wxString& text, int mode)
{
    // Partial mode compares the start of the row's text: searching "Rep" cuts "Report" to its
    // first 3 characters and matches. An empty search text therefore matches any row in this mode.
    // The two mode bits can be combined.
    wxString candidate = rowText;
    if (mode & TLFIND_PARTIAL)
        candidate = candidate.Left(text.length());
    if (mode & TLFIND_NOCASE)
        return candidate.CmpNoCase(text) == 0;
    return candidate == text;
}

}  // namespace

// The search begins after item and never tests item itself. With a null item it begins at the top
// row.
TreeListNode* TreeListMainWindow::FindItem(TreeListNode* item, const wxString& text, int mode)
{
    auto step = [&](TreeListNode* node) -> TreeListNode* {
        if (!node)
            return nullptr;
        // The modes are tried in this order, so TLFIND_LEVEL wins if several are set. It moves
        // through later siblings only and does not climb to the parent.
        if (mode & TLFIND_LEVEL) {
            if (!node->parent)
                return nullptr;
            const int at = node->IndexInParent();
            const auto& siblings = node->parent->children;
            return size_t(at) + 1 < siblings.size() ? siblings[at + 1] : nullptr;
        }
        if (mode & TLFIND_VISIBLE)
            return NextVisible(node, false);
        if (mode & TLFIND_EXPANDED)
            return Next(node, false);
        return Next(node, true);
    };
    // One pass over the rows: from the start to the end, then once from the
    // top. The start row may lie where the stepping never comes (below a
    // collapsed row, or at another level than the top rows), so coming
    // back to it cannot be the only way out.
    TreeListNode* candidate = step(item);
    bool wrapped = false;
    // Reached when item is null or is the last row in its walk. Counting this as the wrap keeps
    // the loop below from starting at the top again.
    if (!candidate) {
        candidate = TopRow();
        wrapped = true;
    }
    // With rows A, B and C and a search from B, C is tested first, then the walk wraps to A, and
    // coming back to B ends it with null.
    while (candidate) {
        if (candidate == item)
            return nullptr;  // back where the search started
        if (textMatches(candidate->GetText(mainColumn_), text, mode))
            return candidate;
        candidate = step(candidate);
        if (!candidate && item && !wrapped) {
            candidate = TopRow();
            wrapped = true;
        }
    }
    return nullptr;
}

namespace {

// A stable bottom-up merge sort whose loops are bounded by the array alone,
// so a comparison that contradicts itself cannot lead it astray.
template <typename Less>
void mergeSort(std::vector<TreeListNode*>& rows, Less less)
{
    const size_t n = rows.size();
    std::vector<TreeListNode*> merged(n);
    // The sorted runs double in length on each pass: for 5 rows the widths are 1, 2 and 4, and 8
    // ends the loop.
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            // Both bounds are clipped to n, so the last runs may be short or missing. With 5 rows
            // at width 4, the runs are rows 0 to 3 and row 4 alone.
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            // The right-hand row is taken only when it is strictly less, so equal rows keep their
            // order, which makes the sort stable.
            while (i < mid && j < hi)
                merged[k++] = less(rows[j], rows[i]) ? rows[j++] : rows[i++];
            while (i < mid)
                merged[k++] = rows[i++];
            while (j < hi)
                merged[k++] = rows[j++];
        }
        // The pass has filled all of merged, so it becomes the input of the next pass and the old
        // array becomes the scratch space.
        rows.swap(merged);
    }
}

}  // namespace

// Sorts the direct children only; deeper levels keep their order.
void TreeListMainWindow::SortChildren(TreeListNode* node)
{
    if (!node || node->children.size() < 2 || sortingWindow)
        return;
    sortingWindow = this;
    dirty_ = true;
    // The comparison sees the rows in place; the new order is stored after.
    std::vector<TreeListNode*> rows = node->children;
    // The lambda captures nothing and reaches the control through sortingWindow. A negative result
    // from OnCompareItems puts a before b.
    mergeSort(rows, [](TreeListNode* a, TreeListNode* b) {
        return sortingWindow->owner_->OnCompareItems(a->id(), b->id()) < 0;
    });
    // If the comparison changed the number of children, the sorted copy no longer fits the list
    // and is dropped.
    if (rows.size() == node->children.size())
        node->children = rows;
    // Must be reset on the way out, or later sorts in any of these windows would be ignored.
    sortingWindow = nullptr;
}

void TreeListMainWindow::SetDragItem(TreeListNode* node)
{
    // The old row is remembered so that both it and the new one are repainted.
    TreeListNode* previous = dragNode_;
    dragNode_ = node;
    RefreshRow(previous);
    RefreshRow(dragNode_);
}

// ---------------------------------------------------------------------------
// Events

bool TreeListMainWindow::SendTreeEvent(wxEventType type, TreeListNode* node, wxTreeEvent* event)
{
    // Used only when the caller passes no event. A caller that needs the answer, as Expand does
    // for the veto, passes its own and reads it afterwards.
    wxTreeEvent own(type, owner_->GetId());
    if (!event) {
        own.SetInt(currentColumn_);
        event = &own;
    }
    // Events carry the outer control as their source and go to its handler, so programs bind to
    // the control and not to this inner window.
    event->SetEventObject(owner_);
    event->SetId(owner_->GetId());
    if (node)
        event->SetItem(node->id());
    // ProcessEvent runs the handlers before it returns, so a row being deleted is still there
    // while they run. The result tells whether a handler processed the event.
    return owner_->GetEventHandler()->ProcessEvent(*event);
}
