// The rows' window of a TreeListCtrl: it holds the tree of rows, lays them
// out and draws them, handles mouse, keys and selection, and runs the
// in-place editor. Internal to the widgets library: callers use the
// control's operations, which forward here. Tests reach a few internals
// (the editor, the rename timer, the current row) through this header.
#pragma once

#include <optional>

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>
#include <wx/treebase.h>

class wxImageList;
class wxTextCtrl;
class EditTextCtrl;
class TreeListCtrl;
class TreeListHeaderWindow;
class TreeListRenameTimer;
struct TreeListNode;

class TreeListMainWindow : public wxScrolledCanvas {
public:
    TreeListMainWindow(TreeListCtrl* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style, const wxValidator& validator, const wxString& name);
    ~TreeListMainWindow() override;

    void SetHeader(TreeListHeaderWindow* header) { header_ = header; }
    TreeListHeaderWindow* Header() const { return header_; }
    TreeListCtrl* Owner() const { return owner_; }
    int ColumnCount() const;

    // --- columns and images ---
    void SetMainColumn(int column);
    int GetMainColumn() const { return mainColumn_; }
    void SetImageList(wxImageList* list, bool owned);
    void SetStateImageList(wxImageList* list, bool owned);
    void SetButtonsImageList(wxImageList* list, bool owned);
    wxImageList* GetImageList() const { return normalImages_; }
    wxImageList* GetStateImageList() const { return stateImages_; }
    wxImageList* GetButtonsImageList() const { return buttonImages_; }
    void SetIndent(unsigned int indent);
    unsigned int GetIndent() const { return indent_; }
    void SetLineSpacing(unsigned int spacing);
    unsigned int GetLineSpacing() const { return lineSpacing_; }

    // --- rows ---
    wxTreeItemId AddRoot(const wxString& text, int image, int selectedImage, wxTreeItemData* data);
    // index -1 appends; an index beyond the children creates nothing.
    wxTreeItemId InsertAt(TreeListNode* parent, long index, const wxString& text, int image,
                          int selectedImage, wxTreeItemData* data);
    void Delete(TreeListNode* node);
    void DeleteChildren(TreeListNode* node);
    void DeleteRoot();
    void CollapseAndReset(TreeListNode* node);
    TreeListNode* Root() const { return root_; }

    void SetItemText(TreeListNode* node, int column, const wxString& text);
    void SetItemImage(TreeListNode* node, int column, int image, int which);
    void SetItemHasChildren(TreeListNode* node, bool has);
    void SetItemBold(TreeListNode* node, bool bold);
    void SetItemTextColour(TreeListNode* node, const wxColour& colour);
    void SetItemBackgroundColour(TreeListNode* node, const wxColour& colour);
    void SetItemFont(TreeListNode* node, const wxFont& font);
    size_t GetCount() const;

    // --- tree order ---
    TreeListNode* Next(TreeListNode* node, bool fullTree) const;
    TreeListNode* Prev(TreeListNode* node, bool fullTree) const;
    TreeListNode* NextVisible(TreeListNode* node, bool fullRow) const;
    TreeListNode* PrevVisible(TreeListNode* node, bool fullRow) const;
    bool IsVisible(TreeListNode* node, bool fullRow) const;

    // --- expansion ---
    void Expand(TreeListNode* node);
    void Collapse(TreeListNode* node);
    void Toggle(TreeListNode* node);
    void ExpandAll(TreeListNode* node);

    // --- selection ---
    bool SelectItem(TreeListNode* item, TreeListNode* last, bool unselectOthers);
    void SelectAll();
    void Unselect();
    void UnselectAll();
    size_t GetSelections(wxArrayTreeItemIds& selections) const;
    TreeListNode* Selected() const { return selected_; }
    wxTreeItemId GetCurrentItem() const;
    // Makes `node` the keyboard's row (the focus outline), as a selection
    // the program makes does: the arrows go on from there.
    void SetCurrent(TreeListNode* node);
    // Sends wxEVT_TREE_ITEM_ACTIVATED for the current row, as Enter does;
    // true when a handler took it (false without a current row). With no
    // row chosen, Enter only chooses one (ChooseFirstKeyRow): true.
    bool ActivateCurrent();
    // Whether no row is selected.
    bool NothingChosen() const;
    // The first key on a tree with no row chosen: chooses the current row
    // (the top row when there is none) and answers true, the key used up;
    // false when a row is chosen, or there are no rows.
    bool ChooseFirstKeyRow();
    int GetCurrentColumn() const { return currentColumn_; }

    // --- view ---
    void EnsureVisible(TreeListNode* node);
    void ScrollTo(TreeListNode* node);
    bool GetBoundingRect(TreeListNode* node, wxRect& rect) const;
    // `point` in this window's client coordinates.
    TreeListNode* HitTest(const wxPoint& point, int& flags, int& column);
    void RefreshRow(TreeListNode* node);
    void RefreshSelected();

    // --- layout (treelistlayout.cpp) ---
    void ComputeLineHeight();
    void MeasureItem(TreeListNode* node, wxDC& dc);
    void ComputePositions();
    void UpdateScrollbars();
    int RowHeight(const TreeListNode* node) const;
    int LineHeight() const { return lineHeight_; }
    // Lays the rows out now when a change asked for it.
    void LayoutIfDirty();
    void MarkDirty() { dirty_ = true; }
    bool IsDirty() const { return dirty_; }
    // The widest cell of a column among `parent`'s shown descendants, at
    // most the client width (null parent: the whole tree).
    int BestColumnWidth(int column, TreeListNode* parent = nullptr);
    // Draws every row; the paint handler and screenshots share it.
    void DrawRows(wxDC& dc, const wxRegion* exposed);

    // --- editing (treelisteditor.cpp) ---
    // With `text`, the editor starts with it instead of the cell's text.
    void EditLabel(TreeListNode* node, int column,
                   const std::optional<wxString>& text = std::nullopt);
    // Called by the editor as it closes; `cancelled` when the text is unchanged.
    void EditorFinished(EditTextCtrl* editor, TreeListNode* node, int column, const wxString& text,
                        bool cancelled);
    void RenameCurrent();
    wxTextCtrl* GetEditControl() const;
    // An editor asked for from an end-edit handler, to open once the closing
    // one has gone; dropping it leaves the row as it is.
    bool IsReopeningEdit() const { return reopenNode_ != nullptr; }
    void DropReopeningEdit();
    void OpenReopenedEdit();
    wxTimer& RenameTimer();

    // --- search and order ---
    TreeListNode* FindItem(TreeListNode* item, const wxString& text, int mode);
    void SortChildren(TreeListNode* node);

    void SetDragItem(TreeListNode* node);

    bool SendTreeEvent(wxEventType type, TreeListNode* node, wxTreeEvent* event = nullptr);

    // The normal and bold fonts follow the control's font.
    bool SetFont(const wxFont& font) override;
    void SetWindowStyleFlag(long style) override;
    bool HasButtons() const;
    // The titles follow horizontal scrolling.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;

private:
    friend class TreeListHeaderWindow;

    void DeleteSubtree(TreeListNode* node);
    void ForgetNode(TreeListNode* node);
    const wxFont& RowFont(const TreeListNode* node) const;
    void CalculateMetrics();
    int MainColumnOffset() const;
    int TreePartX(int level) const;
    int MainTextX(const TreeListNode* node, int rowX, int textWidth) const;
    void PlaceRows(TreeListNode* node, wxDC& dc, int level, int& y);
    void DrawLevel(TreeListNode* node, wxDC& dc, int level, int& y, int mainOffset,
                   const wxRegion* exposed);
    void DrawItem(TreeListNode* node, wxDC& dc);
    TreeListNode* HitTestRow(TreeListNode* node, const wxPoint& point, int& flags, int& column,
                             int level);
    int MeasureItemWidth(int column, TreeListNode* node, wxDC& dc);
    bool SelectDownTo(TreeListNode* node, TreeListNode* last);
    bool SelectAfterTo(TreeListNode* node, TreeListNode* last);
    void UnselectAllBelow(TreeListNode* node);
    void MoveTo(TreeListNode* node, const wxKeyEvent& event);
    bool IncrementalSearch(wxChar ch);
    TreeListNode* TopRow() const;

    void OnPaint(wxPaintEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnIdle(wxIdleEvent& event);

    TreeListCtrl* owner_;
    TreeListHeaderWindow* header_ = nullptr;
    int mainColumn_ = 0;
    wxFont normalFont_;
    wxFont boldFont_;
    TreeListNode* root_ = nullptr;
    TreeListNode* current_ = nullptr;
    TreeListNode* anchor_ = nullptr;
    TreeListNode* selected_ = nullptr;
    int currentColumn_ = -1;

    int buttonWidth_ = 0, buttonHeight_ = 0, buttonWidth2_ = 0, buttonHeight2_ = 0;
    int imageWidth_ = 0, imageHeight_ = 0, imageWidth2_ = 0, imageHeight2_ = 0;
    unsigned short indent_ = 16;
    int lineHeight_ = 10;
    unsigned short lineSpacing_ = 4;
    wxPen dottedPen_;
    wxBrush highlightBrush_;
    wxBrush unfocusedHighlightBrush_;
    bool hasFocus_ = false;
    bool dirty_ = false;

    wxImageList* normalImages_ = nullptr;
    wxImageList* stateImages_ = nullptr;
    wxImageList* buttonImages_ = nullptr;
    bool ownsNormalImages_ = false;
    bool ownsStateImages_ = false;
    bool ownsButtonImages_ = false;

    bool lastClickOnCurrent_ = false;
    bool dragStarted_ = false;
    bool dragging_ = false;
    wxPoint dragStart_;
    TreeListNode* dragNode_ = nullptr;
    int dragColumn_ = -1;

    // In-place editing: the open editor and its cell.
    EditTextCtrl* editControl_ = nullptr;
    TreeListNode* editNode_ = nullptr;
    int editColumn_ = -1;
    // While an editor's end event runs: its row (cleared if the row is
    // deleted meanwhile) and a reopening asked for by the handler.
    int finishingEdits_ = 0;
    TreeListNode* finishingNode_ = nullptr;
    TreeListNode* reopenNode_ = nullptr;
    int reopenColumn_ = -1;
    std::optional<wxString> reopenText_;
    bool reopenQueued_ = false;
    // The row EditLabel is about to open while it closes an older editor.
    TreeListNode* pendingNode_ = nullptr;

    TreeListRenameTimer* renameTimer_ = nullptr;
    wxTimer searchTimer_;
    wxString searchText_;
};
