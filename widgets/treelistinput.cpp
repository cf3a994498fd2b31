// The rows' window: selection, keys (navigation, commands, type-ahead) and
// the mouse (clicks, the second click that renames, dragging).
#include <cstdlib>

#include "widgets/treelistctrl.h"
#include "widgets/treelisteditor.h"
#include "widgets/treelistheaderwindow.h"
#include "widgets/treelistmainwindow.h"
#include "widgets/treelistnode.h"

// ---------------------------------------------------------------------------
// Selection

bool TreeListMainWindow::SelectItem(TreeListNode* item, TreeListNode* last, bool unselectOthers)
{
    // One event object serves both notices: it is sent first as a question, then retyped once the
    // selection has changed. A veto returns false before any row is touched, and OnMouse then
    // leaves current_ alone too.
    wxTreeEvent event(wxEVT_TREE_SEL_CHANGING, owner_->GetId());
    event.SetItem(wxTreeItemId(item));
    event.SetOldItem(wxTreeItemId(current_));
    event.SetInt(currentColumn_);
    SendTreeEvent(wxEVT_TREE_SEL_CHANGING, item, &event);
    if (!event.IsAllowed())
        return false;

    // Remembers that UnselectAll has run, so the branches below don't walk the whole tree a second
    // time.
    bool allUnselected = false;
    if (unselectOthers) {
        if (HasFlag(wxTR_MULTIPLE)) {
            UnselectAll();
            allUnselected = true;
        } else {
            Unselect();
        }
    }
    // With a second row given, the range between the two replaces the old selection, whatever
    // unselectOthers says. SelectDownTo and SelectAfterTo work downwards, so the upper row must
    // come first; the rows' y decides that, which is why the layout has to be fresh before they
    // are compared. With the anchor on the fifth row and the item on the second, the range runs
    // from the second to the fifth.
    if (last && item && item != last) {
        if (!allUnselected)
            UnselectAll();
        LayoutIfDirty();
        if (last->y < item->y) {
            if (!SelectDownTo(last, item))
                SelectAfterTo(last, item);
        } else {
            if (!SelectDownTo(item, last))
                SelectAfterTo(item, last);
        }
    } else if (item) {
        // Alone it ends selected (in single selection a row selected with
        // Space can outlast Unselect); otherwise it toggles.
        item->SetFlag(TreeListNode::Selected, unselectOthers || !item->IsSelected());
        RefreshRow(item);
        if (unselectOthers)
            selected_ = item->IsSelected() ? item : nullptr;
    } else if (!allUnselected) {
        // Without an item, as after a click on empty space, the selection is cleared even if
        // unselectOthers is false.
        UnselectAll();
    }

    event.SetEventType(wxEVT_TREE_SEL_CHANGED);
    SendTreeEvent(wxEVT_TREE_SEL_CHANGED, item, &event);
    return true;
}

// Selects the node and then the rows open beneath it, in the order they are shown, and stops at
// `last`. True means `last` was reached; false tells the caller to go on with the rows after this
// branch. Children of a closed node are passed over.
bool TreeListMainWindow::SelectDownTo(TreeListNode* node, TreeListNode* last)
{
    node->SetFlag(TreeListNode::Selected, true);
    RefreshRow(node);
    if (node == last)
        return true;
    if (!node->IsExpanded())
        return false;
    for (TreeListNode* child : node->children)
        if (SelectDownTo(child, last))
            return true;
    return false;
}

// Continues a range once the node's own branch is done: first its later siblings, then those of
// its parent, and so on upwards. If A is open with A1 and A2 and is followed by B, a range from A1
// to B takes A2 here, climbs to A and ends at B.
bool TreeListMainWindow::SelectAfterTo(TreeListNode* node, TreeListNode* last)
{
    TreeListNode* child = node;
    for (TreeListNode* p = node->parent; p; child = p, p = p->parent) {
        // A hidden root counts as open whatever its own state, because its children are laid out
        // and drawn regardless.
        const bool hiddenRoot = p == root_ && HasFlag(wxTR_HIDE_ROOT);
        if ((p->HasChildren() && p->IsExpanded()) || hiddenRoot) {
            const int at = child->IndexInParent();
            for (size_t i = size_t(at) + 1; i < p->children.size(); ++i)
                if (SelectDownTo(p->children[i], last))
                    return true;
        }
    }
    return SelectDownTo(child, last);
}

// Clears just the row in selected_, without a walk. Rows toggled on with Space or Ctrl are not
// recorded there, so multiple selection needs UnselectAll instead.
void TreeListMainWindow::Unselect()
{
    if (!selected_)
        return;
    selected_->SetFlag(TreeListNode::Selected, false);
    RefreshRow(selected_);
    selected_ = nullptr;
}

// Goes into closed branches as well, so a row that was selected before its parent was closed
// doesn't stay selected out of sight. selected_ is dropped together with its row's flag.
void TreeListMainWindow::UnselectAllBelow(TreeListNode* node)
{
    if (node->IsSelected()) {
        node->SetFlag(TreeListNode::Selected, false);
        RefreshRow(node);
        if (node == selected_)
            selected_ = nullptr;
    }
    for (TreeListNode* child : node->children)
        UnselectAllBelow(child);
}

void TreeListMainWindow::UnselectAll()
{
    if (root_)
        UnselectAllBelow(root_);
}

void TreeListMainWindow::SelectAll()
{
    if (!HasFlag(wxTR_MULTIPLE) || !root_)
        return;
    // One pair of events, naming the root and column -1, stands for the whole change; the single
    // rows send none. A veto leaves everything as it was.
    wxTreeEvent event(wxEVT_TREE_SEL_CHANGING, owner_->GetId());
    event.SetOldItem(wxTreeItemId(current_));
    event.SetInt(-1);
    SendTreeEvent(wxEVT_TREE_SEL_CHANGING, root_, &event);
    if (!event.IsAllowed())
        return;
    if (!root_->children.empty()) {
        TreeListNode* first = root_->children.front();
        TreeListNode* last = root_->children.back();
        if (!SelectDownTo(first, last))
            SelectAfterTo(first, last);
    }
    event.SetEventType(wxEVT_TREE_SEL_CHANGED);
    SendTreeEvent(wxEVT_TREE_SEL_CHANGED, root_, &event);
}

size_t TreeListMainWindow::GetSelections(wxArrayTreeItemIds& selections) const
{
    selections.Empty();
    for (TreeListNode* n = root_; n; n = Next(n, true))
        if (n->IsSelected())
            selections.Add(n->id());
    return selections.GetCount();
}

// ---------------------------------------------------------------------------
// Keys

void TreeListMainWindow::MoveTo(TreeListNode* node, const wxKeyEvent& event)
{
    // Callers may pass null for "no such row", for instance above the first sibling; the keys then
    // stay where they are.
    if (!node)
        return;
    // Ctrl moves the current row without touching the selection. Shift extends from anchor_, in
    // multiple selection only. SelectItem has to run before current_ changes, since it reports
    // current_ as the old item. Its answer is not used: a veto keeps the selection but the current
    // row moves all the same.
    if (!event.ControlDown()) {
        const bool extend = event.ShiftDown() && HasFlag(wxTR_MULTIPLE);
        SelectItem(node, anchor_, !extend);
    }
    EnsureVisible(node);
    TreeListNode* previous = current_;
    current_ = node;
    RefreshRow(previous);
    RefreshRow(current_);
}

bool TreeListMainWindow::IncrementalSearch(wxChar ch)
{
    // Letters typed within 500 ms of each other build one prefix, as each key starts the timer
    // anew. Once it has run out, the next letter begins a new search.
    if (!searchTimer_.IsRunning())
        searchText_.clear();
    searchText_ += ch;
    searchTimer_.StartOnce(500);
    const int mode = TLFIND_EXPANDED | TLFIND_PARTIAL | TLFIND_NOCASE;
    for (;;) {
        // A longer prefix that the current row still matches keeps it there.
        if (searchText_.length() > 1 && current_ &&
            current_->GetText(mainColumn_).Left(searchText_.length()).CmpNoCase(searchText_) == 0)
            return false;
        // If nothing matches, the last letter is dropped and the shorter prefix tried. Typing
        // "abx" while on "Abbey" finds no such row, falls back to "ab", which the current row
        // matches, and stays there. The loop ends at the latest when a single letter finds
        // nothing.
        if (TreeListNode* found = FindItem(current_, searchText_, mode)) {
            // A default key event has neither Ctrl nor Shift, so MoveTo selects the found row
            // alone of the modifiers held while typing.
            wxKeyEvent plain;
            MoveTo(found, plain);
            return true;
        }
        if (searchText_.length() < 2)
            return false;
        searchText_.RemoveLast();
    }
}

// The two quick tests settle the usual case. The walk is still needed, because a row toggled on
// with Space or Ctrl sets neither selected_ nor, after a further move, the current row.
bool TreeListMainWindow::NothingChosen() const
{
    if (selected_ || (current_ && current_->IsSelected()))
        return false;
    for (TreeListNode* n = root_; n; n = Next(n, true))
        if (n->IsSelected())
            return false;
    return true;
}

// True means the key has been used up and OnChar must stop. That holds even if a handler vetoed
// the selection; the row then doesn't become the current one. False means that something was
// chosen already or that there is no row to choose.
bool TreeListMainWindow::ChooseFirstKeyRow()
{
    if (!NothingChosen())
        return false;
    TreeListNode* row = current_ ? current_ : TopRow();
    if (!row)
        return false;
    if (SelectItem(row, nullptr, true)) {
        EnsureVisible(row);
        SetCurrent(row);
    }
    return true;
}

namespace {

// The keys the rows' window acts on; any other (Tab, Escape, the page
// keys, Delete) goes on its way.
bool isTreeKey(const wxKeyEvent& event)
{
    // OnChar asks here before its own switch, so a key given a case there must pass here too. The
    // signs '*', '+' and '-' are listed by name because the character test below would refuse them
    // while Ctrl or Alt is held.
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
        case WXK_SPACE:
        case '*':
        case WXK_MULTIPLY:
        case WXK_NUMPAD_MULTIPLY:
        case '+':
        case WXK_ADD:
        case WXK_NUMPAD_ADD:
        case '-':
        case WXK_SUBTRACT:
        case WXK_NUMPAD_SUBTRACT:
        case WXK_BACK:
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT:
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT:
        case WXK_UP:
        case WXK_NUMPAD_UP:
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
        case WXK_END:
        case WXK_NUMPAD_END:
            return true;
        default: {
            // A character starts the search by typing; Delete (127) is a
            // key, not a character to search for.
            const wxChar ch = event.GetUnicodeKey();
            return ch != WXK_NONE && ch >= 32 && ch != WXK_DELETE && !event.ControlDown() &&
                   !event.AltDown();
        }
    }
}

}  // namespace

// The steps depend on their order: the control's handlers may take the key, keys of no interest
// are passed on before they could choose a row, a first row is chosen if there is none, and only
// then is the anchor set and the key carried out.
void TreeListMainWindow::OnChar(wxKeyEvent& event)
{
    wxTreeEvent keyEvent(wxEVT_TREE_KEY_DOWN, owner_->GetId());
    keyEvent.SetKeyEvent(event);
    keyEvent.SetInt(currentColumn_);
    if (SendTreeEvent(wxEVT_TREE_KEY_DOWN, nullptr, &keyEvent))
        return;

    if (!isTreeKey(event)) {
        event.Skip();
        return;
    }
    // With no row chosen, the first key only chooses the row the keys are
    // on (the top row when none is): Enter opens or closes nothing, Home,
    // End and a letter move nowhere yet.
    if (ChooseFirstKeyRow())
        return;
    if (!current_) {
        // Something is chosen, but the keys were on no row: they go on from
        // the chosen row.
        current_ = selected_ ? selected_ : TopRow();
        if (!current_) {
            event.Skip();
            return;
        }
        RefreshRow(current_);
    }
    const int key = event.GetKeyCode();

    // The anchor is the fixed end of a Shift range. It is set to the row where Shift was first
    // used and kept until a key comes without Shift: from the third row, Shift+Down twice selects
    // rows 3 to 4, then 3 to 5.
    if (!HasFlag(wxTR_MULTIPLE) || !event.ShiftDown())
        anchor_ = nullptr;
    else if (!anchor_)
        anchor_ = current_;

    TreeListNode* node = current_;
    TreeListNode* parent = node->parent;
    const bool parentIsHiddenRoot = parent && parent == root_ && HasFlag(wxTR_HIDE_ROOT);
    auto previousSibling = [](TreeListNode* n) -> TreeListNode* {
        const int at = n->IndexInParent();
        return at > 0 ? n->parent->children[at - 1] : nullptr;
    };
    // A hidden root can't be the current row, so from a top-level row the move goes to the sibling
    // above. The first one has none, and MoveTo ignores the null.
    auto moveToParent = [&]() {
        if (!parent)
            return;
        if (parentIsHiddenRoot)
            MoveTo(previousSibling(node), event);
        else
            MoveTo(parent, event);
    };

    switch (key) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            // Opening or closing is the fallback for when ActivateCurrent returns false.
            if (!ActivateCurrent() && node->HasChildren())
                Toggle(node);
            break;
        case WXK_SPACE:
            // Toggles this row alone: no anchor is passed, and the other rows keep their state.
            SelectItem(node, nullptr, false);
            break;
        case '*':
        case WXK_MULTIPLY:
        case WXK_NUMPAD_MULTIPLY:
            if (node->HasChildren() && !node->IsExpanded())
                ExpandAll(node);
            else if (node->HasChildren())
                Collapse(node);
            break;
        case '+':
        case WXK_ADD:
        case WXK_NUMPAD_ADD:
            if (node->HasChildren() && !node->IsExpanded())
                Expand(node);
            break;
        case '-':
        case WXK_SUBTRACT:
        case WXK_NUMPAD_SUBTRACT:
            if (node->HasChildren() && node->IsExpanded())
                Collapse(node);
            break;
        case WXK_BACK:
            moveToParent();
            break;
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT:
            if (node->IsExpanded() && node->HasChildren())
                Collapse(node);
            else
                moveToParent();
            break;
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT:
            if (node->HasChildren() && !node->IsExpanded())
                Expand(node);
            else if (node->HasChildren() && !node->children.empty())
                MoveTo(node->children.front(), event);
            break;
        case WXK_UP:
        case WXK_NUMPAD_UP:
            // The row just above is the lowest one open beneath the previous sibling, so the loop
            // follows last children down. Without a previous sibling it is the parent, unless that
            // is the hidden root.
            if (TreeListNode* prev = previousSibling(node)) {
                while (prev->IsExpanded() && !prev->children.empty())
                    prev = prev->children.back();
                MoveTo(prev, event);
            } else if (parent && !parentIsHiddenRoot) {
                MoveTo(parent, event);
            }
            break;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            if (node->IsExpanded() && !node->children.empty()) {
                MoveTo(node->children.front(), event);
            } else {
                // Climbs to the nearest ancestor that has a later sibling. From the last child of
                // A this reaches B, the row after A; at the very last row the loop runs out and
                // nothing moves.
                for (TreeListNode* n = node; n && n->parent; n = n->parent) {
                    const int at = n->IndexInParent();
                    if (size_t(at) + 1 < n->parent->children.size()) {
                        MoveTo(n->parent->children[at + 1], event);
                        break;
                    }
                }
            }
            break;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            MoveTo(TopRow(), event);
            break;
        case WXK_END:
        case WXK_NUMPAD_END:
            if (root_ && !root_->children.empty())
                MoveTo(root_->children.back(), event);
            break;
        default:
            IncrementalSearch(event.GetUnicodeKey());
            event.Skip();
            break;
    }
}

// ---------------------------------------------------------------------------
// Mouse

void TreeListMainWindow::OnMouse(wxMouseEvent& event)
{
    // The control's own handlers see every mouse event first.
    event.Skip(false);
    if (owner_->GetEventHandler()->ProcessEvent(event))
        return;
    // The control's handlers may have set the skip flag on this same event, so it is cleared again
    // before the rows act on it.
    event.Skip(false);
    if (!root_) {
        event.Skip();
        return;
    }
    if (event.LeftDown() || event.MiddleDown() || event.RightDown())
        SetFocus();

    // HitTestRow compares against stored row positions, which are stale until a pending layout has
    // run.
    LayoutIfDirty();
    const wxPoint position = event.GetPosition();
    int flags = 0, column = -1;
    TreeListNode* item = HitTestRow(root_, CalcUnscrolledPosition(position), flags, column, 0);
    // HitTestRow can set a column even when no row is hit, hence the explicit -1.
    currentColumn_ = item ? column : -1;
    const bool onButton = item && item->HasChildren() && (flags & wxTREE_HITTEST_ONITEMBUTTON);

    bool skip = true;
    bool mayClick = true;
    bool maySelect = !dragging_;
    bool mayDoubleClick = !dragging_;
    const bool dragMotion = event.Dragging();
    if (dragMotion)
        mayClick = maySelect = mayDoubleClick = false;
    if (onButton) {
        mayDoubleClick = false;
        if (event.LeftDown())
            maySelect = false;
    }
    const bool multiple = HasFlag(wxTR_MULTIPLE);

    if (mayClick) {
        // An unselected row is selected on the press, but a selected one only on the release. With
        // three rows selected, a press on one of them keeps all three for a drag; a release
        // without a drag then narrows the selection to that row.
        const bool releaseOnSelected =
            (event.LeftUp() || event.RightUp()) && item && item->IsSelected() && item != current_;
        const bool pressOnUnselected =
            (event.LeftDown() || event.RightDown()) && (!item || !item->IsSelected());
        if (onButton && event.LeftDown()) {
            skip = false;
            Toggle(item);
        } else if (maySelect && (releaseOnSelected || pressOnUnselected)) {
            skip = false;
            if (event.LeftDown() && event.ShiftDown() && multiple) {
                if (!anchor_)
                    anchor_ = current_;
            } else {
                anchor_ = nullptr;
            }
            const bool unselectOthers = !(multiple && (event.ShiftDown() || event.ControlDown()));
            if (SelectItem(item, anchor_, unselectOthers)) {
                EnsureVisible(item);
                TreeListNode* previous = current_;
                current_ = item;
                RefreshRow(previous);
            }
        } else if (event.LeftDown()) {
            // Reached when the press changed no selection. A press on the current, already
            // selected row prepares a rename, which the release below starts.
            lastClickOnCurrent_ = item && item == current_;
        }

        if (event.MiddleDown()) {
            skip = false;
            wxTreeEvent middle(wxEVT_TREE_ITEM_MIDDLE_CLICK, owner_->GetId());
            middle.SetInt(currentColumn_);
            SendTreeEvent(wxEVT_TREE_ITEM_MIDDLE_CLICK, item, &middle);
        } else if (event.RightDown()) {
            skip = false;
            wxTreeEvent right(wxEVT_TREE_ITEM_RIGHT_CLICK, owner_->GetId());
            right.SetInt(currentColumn_);
            SendTreeEvent(wxEVT_TREE_ITEM_RIGHT_CLICK, item, &right);
        } else if (event.RightUp()) {
            wxTreeEvent menu(wxEVT_TREE_ITEM_MENU, owner_->GetId());
            menu.SetPoint(position);
            menu.SetInt(currentColumn_);
            SendTreeEvent(wxEVT_TREE_ITEM_MENU, item, &menu);
        } else if (event.LeftUp() && lastClickOnCurrent_) {
            if (item && item == current_ && currentColumn_ != -1 &&
                header_->IsColumnEditable(currentColumn_) &&
                (flags & (wxTREE_HITTEST_ONITEMLABEL | TL_HITTEST_ONCOLUMN))) {
                // The delay leaves time for a second click: a double click stops the timer and
                // activates the row instead of renaming it.
                renameTimer_->StartOnce(250);
                skip = false;
            }
            lastClickOnCurrent_ = false;
        } else if (event.LeftDClick() && mayDoubleClick) {
            skip = false;
            renameTimer_->Stop();
            lastClickOnCurrent_ = false;
            if (SelectItem(item, nullptr, true)) {
                wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, owner_->GetId());
                activated.SetInt(currentColumn_);
                if (!SendTreeEvent(wxEVT_TREE_ITEM_ACTIVATED, item, &activated) && item &&
                    item->HasChildren())
                    Toggle(item);
            }
        }
    }

    const bool press = event.LeftDown() || event.MiddleDown() || event.RightDown();
    // A drag lasts as long as motion events with a button held arrive. A release ends it with an
    // END_DRAG event; another press ends it without one.
    if (dragging_) {
        if (press || !dragMotion) {
            dragStarted_ = dragging_ = false;
            if (HasCapture())
                ReleaseMouse();
            RefreshSelected();
            if (!press) {
                wxTreeEvent end(wxEVT_TREE_END_DRAG, owner_->GetId());
                end.SetPoint(position);
                end.SetInt(currentColumn_);
                SendTreeEvent(wxEVT_TREE_END_DRAG, item, &end);
            }
            return;
        }
    } else if (dragMotion) {
        // The first motion only notes the place, row and column. The drag begins once the pointer
        // is more than 3 pixels away in either direction: from x 100, 103 is not enough and 104
        // is. The event names the noted row, not the one now under the pointer.
        if (!dragStarted_) {
            dragStart_ = position;
            dragColumn_ = currentColumn_;
            dragNode_ = item;
            dragStarted_ = true;
            return;
        }
        if (std::abs(position.x - dragStart_.x) > 3 || std::abs(position.y - dragStart_.y) > 3) {
            dragging_ = true;
            // DrawItem gives selected rows their unfocused colours during a drag, so they are
            // redrawn when it starts and when it ends.
            RefreshSelected();
            if (!HasCapture())
                CaptureMouse();
            wxTreeEvent begin(event.LeftIsDown() ? wxEVT_TREE_BEGIN_DRAG : wxEVT_TREE_BEGIN_RDRAG,
                              owner_->GetId());
            begin.SetPoint(position);
            begin.SetInt(dragColumn_);
            begin.Veto();
            SendTreeEvent(begin.GetEventType(), dragNode_, &begin);
        }
    } else if (event.ButtonUp() || press) {
        // A press released without moving far starts no later drag.
        dragStarted_ = false;
    }
    event.Skip(skip);
}
