// TreeListCtrl: a tree whose rows have several columns, under a header of
// column titles.
//
// One column, the main column, shows the tree (expand buttons, connecting
// lines, an image and the label); every other column shows one more text and
// optionally an image per row. Rows are selected singly or, with
// wxTR_MULTIPLE, several at a time with Shift and Control; they are navigated
// with the arrow keys and by typing the start of a label; cells of editable
// columns are renamed in place. The header's columns can be clicked, resized
// by dragging their right border and fitted by double-clicking it.
//
// The name has no "wx" prefix on purpose: wxWidgets ships an unrelated
// wxTreeListCtrl (wx/treelist.h) and the two must never be confused.
//
// Using it:
//
//     auto* tree = new TreeListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
//                                   wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT);
//     tree->AddColumn("Code", 200, wxALIGN_LEFT, -1, true, true);  // editable
//     tree->AddColumn("Description", 300);
//     const wxTreeItemId root = tree->AddRoot("");
//     const wxTreeItemId row = tree->AppendItem(root, "AREA");
//     tree->SetItemText(row, 1, "Area of work");
//     tree->Bind(wxEVT_TREE_END_LABEL_EDIT, &Dialog::onRenamed, this);
//
// Items are wxTreeItemIds (null = no row). Operations given a null item do
// nothing and getters answer null, -1, false or empty. Changes of the tree
// only mark it for a new layout; the rows are laid out and repainted once at
// the next idle time.
//
// Events (wxTreeEvent, sent to this control with its id, the item named, and
// the current column as GetInt() unless said otherwise):
//   wxEVT_TREE_ITEM_EXPANDING / _COLLAPSING   vetoable, before the change
//   wxEVT_TREE_ITEM_EXPANDED / _COLLAPSED     after it
//   wxEVT_TREE_SEL_CHANGING                   vetoable; GetOldItem() = current row
//   wxEVT_TREE_SEL_CHANGED
//   wxEVT_TREE_DELETE_ITEM                    for every deleted row, children first
//   wxEVT_TREE_KEY_DOWN                       every character; handle it to eat the key
//   wxEVT_TREE_ITEM_ACTIVATED                 Enter or double click; unhandled, toggles
//   wxEVT_TREE_ITEM_RIGHT_CLICK / _MIDDLE_CLICK, wxEVT_TREE_ITEM_MENU
//   wxEVT_TREE_BEGIN_DRAG / _BEGIN_RDRAG / _END_DRAG
//   wxEVT_TREE_BEGIN_LABEL_EDIT               vetoable; GetInt() = the edited column
//   wxEVT_TREE_END_LABEL_EDIT                 GetLabel() = new text, GetInt() = column,
//                                             IsEditCancelled(); veto to keep the old
//                                             text, or change label or int to store
//                                             another text or in another column.
//                                             Calling EditLabel from this handler
//                                             reopens the editor once this one is gone.
// A veto (Veto()) counts whether or not the handler also skips the event.
// And wxListEvents for the header, with GetColumn() and GetPoint() (relative
// to the top of the rows):
//   wxEVT_LIST_COL_CLICK, wxEVT_LIST_COL_RIGHT_CLICK,
//   wxEVT_LIST_COL_BEGIN_DRAG, wxEVT_LIST_COL_DRAGGING, wxEVT_LIST_COL_END_DRAG
//
// Style bits: the tree styles wxTR_HAS_BUTTONS, wxTR_NO_LINES,
// wxTR_LINES_AT_ROOT, wxTR_TWIST_BUTTONS, wxTR_MULTIPLE,
// wxTR_HAS_VARIABLE_ROW_HEIGHT, wxTR_ROW_LINES, wxTR_HIDE_ROOT,
// wxTR_FULL_ROW_HIGHLIGHT, and TL_COLUMN_LINES, TL_VIRTUAL below. Which
// cells can be edited is set per column, not by wxTR_EDIT_LABELS.
#pragma once

#include <wx/control.h>
#include <wx/treebase.h>

#include "widgets/treelistcolumninfo.h"

class wxImageList;
class TreeListHeaderWindow;
class TreeListMainWindow;

// Style bits of the tree-list beside the toolkit's wxTR_ bits.
enum {
    TL_COLUMN_LINES = 0x1000,  // vertical lines between columns
    TL_VIRTUAL = 0x4000,       // row texts come from OnGetItemText
};

// FindItem modes: one way of stepping, or-ed with the ways of matching.
enum {
    TLFIND_FULL_TREE = 0x0,  // next row in tree order
    TLFIND_EXPANDED = 0x1,   // next row, not entering collapsed rows
    TLFIND_VISIBLE = 0x2,    // next row visible in the window
    TLFIND_LEVEL = 0x4,      // next sibling
    TLFIND_PARTIAL = 0x10,   // the row's text starts with the text looked for
    TLFIND_NOCASE = 0x20,    // letters compared without case
};

// Hit-test flag beside the toolkit's wxTREE_HITTEST_ ones: the point is on a
// cell of a column other than the main column.
enum { TL_HITTEST_ONCOLUMN = 0x2000 };

class TreeListCtrl : public wxControl {
public:
    TreeListCtrl() = default;
    TreeListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE,
                 const wxValidator& validator = wxDefaultValidator,
                 const wxString& name = "treelistctrl");
    ~TreeListCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = "treelistctrl");

    TreeListHeaderWindow* GetHeaderWindow() const { return header_; }
    TreeListMainWindow* GetMainWindow() const { return main_; }

    // --- columns -------------------------------------------------------
    void AddColumn(const wxString& text, int width = 100, int alignment = wxALIGN_LEFT,
                   int image = -1, bool shown = true, bool editable = false);
    void AddColumn(const TreeListColumnInfo& info);
    // Only before an existing column (0 <= before < count).
    void InsertColumn(int before, const TreeListColumnInfo& info);
    void RemoveColumn(int column);
    void SetColumn(int column, const TreeListColumnInfo& info);
    // A default description for a column out of range.
    const TreeListColumnInfo& GetColumn(int column) const;
    int GetColumnCount() const;

    void SetColumnText(int column, const wxString& text);
    wxString GetColumnText(int column) const;
    void SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    void SetColumnAlignment(int column, int alignment);
    int GetColumnAlignment(int column) const;
    void SetColumnImage(int column, int image);
    int GetColumnImage(int column) const;
    // The main column always stays shown.
    void SetColumnShown(int column, bool shown = true);
    bool IsColumnShown(int column) const;
    void SetColumnEditable(int column, bool editable = true);
    bool IsColumnEditable(int column) const;

    // The column that shows the tree; out of range is ignored.
    void SetMainColumn(int column);
    int GetMainColumn() const;

    // --- images ----------------------------------------------------------
    // Set* lists stay the caller's; Assign* lists are deleted with the control.
    void SetImageList(wxImageList* imageList);
    void SetStateImageList(wxImageList* imageList);
    void SetButtonsImageList(wxImageList* imageList);
    void AssignImageList(wxImageList* imageList);
    void AssignStateImageList(wxImageList* imageList);
    void AssignButtonsImageList(wxImageList* imageList);
    wxImageList* GetImageList() const;
    wxImageList* GetStateImageList() const;
    wxImageList* GetButtonsImageList() const;

    // --- metrics ---------------------------------------------------------
    // Pixels per level, at least 16.
    void SetIndent(unsigned int indent);
    unsigned int GetIndent() const;
    // Extra pixels between rows.
    void SetLineSpacing(unsigned int spacing);
    unsigned int GetLineSpacing() const;

    // --- rows --------------------------------------------------------------
    // Refused (null result) when a root exists or when there is no column.
    wxTreeItemId AddRoot(const wxString& text, int image = -1, int selectedImage = -1,
                         wxTreeItemData* data = nullptr);
    wxTreeItemId AppendItem(const wxTreeItemId& parent, const wxString& text, int image = -1,
                            int selectedImage = -1, wxTreeItemData* data = nullptr);
    wxTreeItemId PrependItem(const wxTreeItemId& parent, const wxString& text, int image = -1,
                             int selectedImage = -1, wxTreeItemData* data = nullptr);
    // After the child `previous`; first when `previous` is not a child of `parent`.
    wxTreeItemId InsertItem(const wxTreeItemId& parent, const wxTreeItemId& previous,
                            const wxString& text, int image = -1, int selectedImage = -1,
                            wxTreeItemData* data = nullptr);
    // At `index` among the children; beyond their number no row is made
    // (null result) and `data` is deleted.
    wxTreeItemId InsertItem(const wxTreeItemId& parent, size_t index, const wxString& text,
                            int image = -1, int selectedImage = -1, wxTreeItemData* data = nullptr);

    // The root cannot be deleted with Delete; use DeleteRoot.
    void Delete(const wxTreeItemId& item);
    void DeleteChildren(const wxTreeItemId& item);
    void DeleteRoot();
    void CollapseAndReset(const wxTreeItemId& item);

    // --- row properties ------------------------------------------------------
    wxString GetItemText(const wxTreeItemId& item) const;  // main column
    wxString GetItemText(const wxTreeItemId& item, int column) const;
    void SetItemText(const wxTreeItemId& item, const wxString& text);  // main column
    void SetItemText(const wxTreeItemId& item, int column, const wxString& text);

    // Main column: the image of the state `which`; other columns: their image.
    int GetItemImage(const wxTreeItemId& item, int column,
                     wxTreeItemIcon which = wxTreeItemIcon_Normal) const;
    void SetItemImage(const wxTreeItemId& item, int image,
                      wxTreeItemIcon which = wxTreeItemIcon_Normal);
    void SetItemImage(const wxTreeItemId& item, int column, int image,
                      wxTreeItemIcon which = wxTreeItemIcon_Normal);

    // Setting neither deletes the previous data nor tells the new data its id.
    wxTreeItemData* GetItemData(const wxTreeItemId& item) const;
    void SetItemData(const wxTreeItemId& item, wxTreeItemData* data);

    // A row that has children shows an expand button even while it has none.
    void SetItemHasChildren(const wxTreeItemId& item, bool has = true);
    bool ItemHasChildren(const wxTreeItemId& item) const;

    void SetItemBold(const wxTreeItemId& item, bool bold = true);
    bool IsBold(const wxTreeItemId& item) const;
    void SetItemTextColour(const wxTreeItemId& item, const wxColour& colour);
    void SetItemBackgroundColour(const wxTreeItemId& item, const wxColour& colour);
    void SetItemFont(const wxTreeItemId& item, const wxFont& font);
    wxColour GetItemTextColour(const wxTreeItemId& item) const;
    wxColour GetItemBackgroundColour(const wxTreeItemId& item) const;
    wxFont GetItemFont(const wxTreeItemId& item) const;

    // --- state ---------------------------------------------------------------
    bool IsExpanded(const wxTreeItemId& item) const;
    bool IsSelected(const wxTreeItemId& item) const;
    size_t GetChildrenCount(const wxTreeItemId& item, bool recursively = true) const;
    // Every row below the root; the root is not counted.
    size_t GetCount() const;

    // --- navigation ------------------------------------------------------------
    wxTreeItemId GetRootItem() const;
    // The row of the last single selection.
    wxTreeItemId GetSelection() const;
    wxTreeItemId GetItemParent(const wxTreeItemId& item) const;
    // The cookie is the index of the child returned.
    wxTreeItemId GetFirstChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const;
    wxTreeItemId GetNextChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const;
    wxTreeItemId GetPrevChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const;
    wxTreeItemId GetLastChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const;
    wxTreeItemId GetNextSibling(const wxTreeItemId& item) const;
    wxTreeItemId GetPrevSibling(const wxTreeItemId& item) const;
    // Whole-tree order, and the order that does not enter collapsed rows.
    wxTreeItemId GetNext(const wxTreeItemId& item) const;
    wxTreeItemId GetPrev(const wxTreeItemId& item) const;
    wxTreeItemId GetNextExpanded(const wxTreeItemId& item) const;
    wxTreeItemId GetPrevExpanded(const wxTreeItemId& item) const;
    wxTreeItemId GetFirstExpandedItem() const;
    // Rows within the window; fullRow: only the vertical position counts.
    wxTreeItemId GetFirstVisibleItem(bool fullRow = false) const;
    wxTreeItemId GetNextVisible(const wxTreeItemId& item, bool fullRow = false) const;
    wxTreeItemId GetPrevVisible(const wxTreeItemId& item, bool fullRow = false) const;
    bool IsVisible(const wxTreeItemId& item, bool fullRow = false) const;

    // --- expansion ---------------------------------------------------------------
    void Expand(const wxTreeItemId& item);
    void Collapse(const wxTreeItemId& item);
    void Toggle(const wxTreeItemId& item);
    void ExpandAll(const wxTreeItemId& item);
    // From now on Enter, or a double click, on a row with children opens or
    // closes it and goes no further: for a tree that is edited rather than
    // chosen from, where a dialog's default button must not take Enter from
    // a branch. On a row without children the activation stays unhandled.
    void KeepActivationOfBranches();
    // Makes `item` the row the keys go on from (the focus outline) without
    // choosing it: the first Up or Down then chooses it.
    void RingItem(const wxTreeItemId& item);

    // --- selection ---------------------------------------------------------------
    // Toggles `item`'s selection, or selects the range from `last` to `item`;
    // false when a handler vetoed the change. A row selected alone also
    // becomes the current row, where the arrow keys go on from.
    bool SelectItem(const wxTreeItemId& item, const wxTreeItemId& last = wxTreeItemId(),
                    bool unselectOthers = true);
    void SelectAll();
    void Unselect();
    void UnselectAll();
    // Every selected row in tree order, also below collapsed rows.
    size_t GetSelections(wxArrayTreeItemIds& selections) const;

    // --- view ----------------------------------------------------------------------
    // Expands the ancestors and scrolls the row into the window.
    void EnsureVisible(const wxTreeItemId& item);
    void ScrollTo(const wxTreeItemId& item);
    // The row's label area in the rows' window, in its client coordinates.
    bool GetBoundingRect(const wxTreeItemId& item, wxRect& rect, bool textOnly = false) const;
    // `point` in this control's client coordinates; flags are wxTREE_HITTEST_*
    // and TL_HITTEST_ONCOLUMN; column -1 when none.
    wxTreeItemId HitTest(const wxPoint& point, int& flags, int& column);

    // --- editing -------------------------------------------------------------------
    // Opens the in-place editor over the cell (main column in the first form).
    void EditLabel(const wxTreeItemId& item);
    void EditLabel(const wxTreeItemId& item, int column);
    // The same with `text` in the editor instead of the cell's text: what
    // the user typed there before, to be mended. The cell's own text stays
    // the one an unchanged edit ends with, so Escape keeps it.
    void EditLabel(const wxTreeItemId& item, int column, const wxString& text);
    // Closes an editor that is open, as Enter does (or as Escape does when
    // `cancelled`, which also drops an editor an end-edit handler asked to
    // open again); false when none is open or to open.
    bool EndEditLabel(bool cancelled = false);
    // Whether an editor is open, or is to open again once the one closing
    // has gone (a name refused, to be mended).
    bool IsEditing() const;

    // --- search and order -----------------------------------------------------------
    // The next row after `item` (null: from the top) whose main-column text
    // matches, wrapping around to stop before `item`; mode is TLFIND_*.
    wxTreeItemId FindItem(const wxTreeItemId& item, const wxString& text, int mode = 0);
    // Orders the children by OnCompareItems; one sort at a time per process.
    void SortChildren(const wxTreeItemId& item);

    void SetDragItem(const wxTreeItemId& item = wxTreeItemId());

    // --- to override -----------------------------------------------------------------
    // Row texts in TL_VIRTUAL style; gets the row's data.
    virtual wxString OnGetItemText(wxTreeItemData* data, long column) const;
    // Negative, zero or positive; by default the main-column texts compared
    // character by character.
    virtual int OnCompareItems(const wxTreeItemId& item1, const wxTreeItemId& item2);

    // --- window ------------------------------------------------------------------------
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;
    bool SetFont(const wxFont& font) override;
    void SetFocus() override;
    // The keyboard focus belongs on the rows' window: the control itself is
    // no focus stop, but Tab and a dialog's first focus reach it through
    // the rows.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusRecursively() const override;
    bool AcceptsFocusFromKeyboard() const override;
    void Refresh(bool erase = true, const wxRect* rect = nullptr) override;
    long GetWindowStyleFlag() const override;
    void SetWindowStyleFlag(long style) override;

    // Lays out the header and the rows' window; called on size changes.
    void DoHeaderLayout();

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnSize(wxSizeEvent& event);
    void UpdateHeaderHeight();

    TreeListHeaderWindow* header_ = nullptr;
    TreeListMainWindow* main_ = nullptr;
    int headerHeight_ = 0;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(TreeListCtrl);
};
