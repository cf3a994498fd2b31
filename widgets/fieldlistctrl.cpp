#include "widgets/fieldlistctrl.h"

#include <algorithm>
#include <stdexcept>

#include <gtk/gtk.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/gbsizer.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "widgets/focusreturn.h"
#include "widgets/leavingfields.h"
#include "widgets/windowfit.h"

wxDEFINE_EVENT(wxEVT_COMMAND_FIELDLIST_SELECTED, wxCommandEvent);

namespace {

constexpr int kGap = 5;
constexpr int kBorder = 3;
constexpr int kHeaderHeight = 20;

[[noreturn]] void fail(const char* what)
{
    throw std::runtime_error(what);
}

// The grid of the rows' controls, which keeps the column widths it last laid
// its cells out at: the sizer's own widths fall back to the columns' least
// widths whenever its least size is asked for (to widen the list, say),
// while the cells of growable columns stay wider. The header draws its
// titles over the cells, so it needs the widths the cells have.
class CellGrid : public wxGridBagSizer {
public:
    CellGrid() : wxGridBagSizer(kGap, kGap) {}

    void RepositionChildren(const wxSize& minSize) override
    {
        wxGridBagSizer::RepositionChildren(minSize);
        laidOut_ = GetColWidths();
    }

    const wxArrayInt& laidOutWidths() const { return laidOut_; }

private:
    wxArrayInt laidOut_;
};

}  // namespace

// ---- Header ------------------------------------------------------------

class FieldListCtrl::Header : public wxWindow {
public:
    explicit Header(FieldListCtrl& owner)
        : wxWindow(&owner, wxID_ANY, wxDefaultPosition, wxSize(-1, kHeaderHeight), wxBORDER_NONE,
                   "panel"),
          owner_(owner)
    {
        // Only the pointer reacts here: a focus stop would show nothing.
        SetCanFocus(false);
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetMinSize(wxSize(-1, kHeaderHeight));
        Bind(wxEVT_PAINT, &Header::onPaint, this);
        for (const wxEventTypeTag<wxMouseEvent>& type :
             {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
              wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK,
              wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL})
            Bind(type, &Header::onMouse, this);
    }

    bool AcceptsFocus() const override { return false; }

    int hotColumn() const { return hotColumn_; }
    int pressedColumn() const { return pressedColumn_; }

private:
    void onPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
        const wxSize client = GetClientSize();
        dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        int x = 1;
        const auto columns = owner_.getColumns();
        for (unsigned i = 0; i < columns.size(); ++i) {
            const int w = owner_.columnWidth(i);
            const int drawn = std::min(client.x - x, w);
            if (drawn > 0) {
                int flags = 0;
                if (int(i) == pressedColumn_)
                    flags = wxCONTROL_PRESSED;
                else if (int(i) == hotColumn_)
                    flags = wxCONTROL_CURRENT;
                wxRendererNative::Get().DrawHeaderButton(this, dc,
                                                         wxRect(x, 1, drawn, client.y - 1), flags);
                const wxSize text = dc.GetTextExtent(columns[i].title);
                dc.DrawText(columns[i].title, x + 5, (client.y - 1) / 2 + 1 - text.y / 2);
            }
            x += w;
        }
    }

    // The column under the pointer is hot, and pressed while the left
    // button is down; both go when the pointer leaves. Nothing else reacts:
    // a click neither sorts nor resizes.
    void onMouse(wxMouseEvent& event)
    {
        const int oldHot = hotColumn_;
        const int oldPressed = pressedColumn_;
        hotColumn_ = -1;
        pressedColumn_ = -1;
        if (!event.Leaving()) {
            const int mouseX = event.GetX();
            int x = 0;
            const unsigned count = unsigned(owner_.getColumns().size());
            for (unsigned i = 0; i < count; ++i) {
                const int w = owner_.columnWidth(i);
                if (x <= mouseX && mouseX < x + w) {
                    hotColumn_ = int(i);
                    pressedColumn_ = event.LeftIsDown() ? int(i) : -1;
                    break;
                }
                x += w;
            }
        }
        if (hotColumn_ != oldHot || pressedColumn_ != oldPressed)
            Refresh();
        event.Skip();
    }

    FieldListCtrl& owner_;
    int hotColumn_ = -1;
    int pressedColumn_ = -1;
};

// ---- Body --------------------------------------------------------------

class FieldListCtrl::Body : public wxScrolledWindow {
public:
    explicit Body(FieldListCtrl& owner)
        : wxScrolledWindow(&owner, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxVSCROLL | wxTAB_TRAVERSAL, "panel"),
          owner_(owner)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
        SetScrollRate(0, kGap);
        // Rows of texts alone do not make the body a stop of Tab: their
        // stop is the row stop (and a click still gives the body the keys).
        m_container.DisableSelfFocus();
        Bind(wxEVT_PAINT, &Body::onPaint, this);
        Bind(wxEVT_LEFT_DOWN, &Body::onLeftDown, this);
        Bind(wxEVT_MOUSEWHEEL, &FieldListCtrl::onWheel, &owner);
        Bind(wxEVT_KEY_DOWN, &FieldListCtrl::onRowKey, &owner);
        Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
            Refresh();
            event.Skip();
        });
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            // Tab goes into the rows' controls again.
            SetCanFocus(false);
            Refresh();
            event.Skip();
        });
    }

    // The keyboard to the body itself, not to one of the rows' controls,
    // which the panel would hand it to: an arrow key there would change a
    // value the user did not mean to touch.
    void takeFocus()
    {
        SetCanFocus(true);
        SetFocusIgnoringChildren();
    }

    // The height of one row with the gap below it: the scroll step, so
    // that the body scrolls by whole rows. 0 before the grid has measured a
    // row.
    int rowPitch() const
    {
        auto* grid = static_cast<wxGridBagSizer*>(GetSizer());
        const wxArrayInt heights = grid->GetRowHeights();
        return heights.empty() ? 0 : heights[0] + kGap;
    }

    // Top and height of grid row `index` in the body's scrolled (virtual)
    // coordinates; false when the grid has not measured it.
    bool rowSpan(unsigned index, int& top, int& height) const
    {
        auto* grid = static_cast<wxGridBagSizer*>(GetSizer());
        const wxArrayInt heights = grid->GetRowHeights();
        if (index >= heights.size())
            return false;
        // The grid fills the virtual area from its top; where the sizer last
        // put it is in window coordinates of the scroll position of that
        // moment, which may since have changed.
        top = 0;
        for (unsigned i = 0; i < index; ++i)
            top += heights[i] + kGap;
        height = heights[index] + kGap;
        top -= kGap / 2;
        return true;
    }

private:
    void onPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        DoPrepareDC(dc);
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX)));
        dc.Clear();
        if (!owner_.hasSelection())
            return;
        int top = 0, height = 0;
        if (!rowSpan(owner_.getRowIndex(owner_.getSelectedRowId()), top, height))
            return;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        const int width = std::max(GetVirtualSize().x, GetClientSize().x);
        dc.DrawRectangle(0, top, width, height);
        // The row that holds the keyboard shows it.
        if (owner_.rowKeysHeld())
            wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(0, top, width, height));
    }

    void onLeftDown(wxMouseEvent& event)
    {
        const wxPoint p = CalcUnscrolledPosition(event.GetPosition());
        for (unsigned i = 0; i < owner_.getRowCount(); ++i) {
            int top = 0, height = 0;
            if (rowSpan(i, top, height) && p.y >= top && p.y < top + height) {
                owner_.userSelect(int(i));
                takeFocus();
                break;
            }
        }
        event.Skip();
    }

    FieldListCtrl& owner_;
};

// ---- RowKeys -----------------------------------------------------------

// The keyboard's way to rows that hold nothing to focus (a row of static
// texts): a stop before the body, and so before the rows' controls, shown
// only while such a row exists. It lies under the body and is never seen:
// with the keyboard on it, the selected row shows a focus frame, and Up
// and Down choose the row.
class FieldListCtrl::RowKeys : public wxWindow {
public:
    explicit RowKeys(FieldListCtrl& owner)
        : wxWindow(&owner, wxID_ANY, wxPoint(1, 1), wxSize(1, 1), wxBORDER_NONE | wxWANTS_CHARS,
                   "rowKeys"),
          owner_(owner)
    {
        Bind(wxEVT_KEY_DOWN, &FieldListCtrl::onRowKey, &owner);
        Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
            // Arriving on a list with nothing selected chooses its first
            // row, as a list does; the focus its window gives it as it
            // opens or comes back chooses nothing.
            if (!owner_.hasSelection() && owner_.getRowCount() > 0 && focusMovedWithin(event, this))
                owner_.userSelect(0);
            owner_.body_->Refresh();
            event.Skip();
        });
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            owner_.body_->Refresh();
            event.Skip();
        });
        Hide();
    }

    bool AcceptsFocus() const override { return IsShown(); }
    bool AcceptsFocusFromKeyboard() const override { return IsShown() && IsEnabled(); }

private:
    FieldListCtrl& owner_;
};

// ---- Row ---------------------------------------------------------------

FieldListCtrl::Row::Row(FieldListCtrl& owner, const wxString& id) : owner_(owner), id_(id)
{
}

FieldListCtrl::Row::~Row()
{
    for (auto& [column, control] : controls_) {
        if (owner_.grid_)
            owner_.grid_->Detach(control);
        owner_.leftOut_.erase(control);
        control->Destroy();
    }
}

bool FieldListCtrl::Row::setControl(const wxString& columnId, wxWindow* control)
{
    if (!control)
        return false;
    // The old control goes without a placeholder taking its place.
    bool replaced = false;
    if (const auto found = controls_.find(columnId); found != controls_.end()) {
        owner_.grid_->Detach(found->second);
        owner_.leftOut_.erase(found->second);
        found->second->Destroy();
        controls_.erase(found);
        replaced = true;
    }
    controls_[columnId] = control;
    if (control->GetParent() != owner_.body_)
        control->Reparent(owner_.body_);
    watch(*control);
    owner_.placeControl(id_, columnId, control);
    return replaced;
}

namespace {

// A choice's press goes to the toolkit's own button inside it, which tells
// wx nothing (neither the press nor the focus it takes): its list shown is
// the press, and chooses the row that holds it.
void onChoicePopup(GtkWidget* box, GParamSpec*, gpointer data)
{
    gboolean shown = FALSE;
    g_object_get(box, "popup-shown", &shown, nullptr);
    auto* control = static_cast<wxWindow*>(data);
    if (!shown)
        return;
    for (wxWindow* w = control->GetParent(); w && !w->IsTopLevel(); w = w->GetParent())
        if (auto* list = dynamic_cast<FieldListCtrl*>(w)) {
            if (const int row = list->rowHolding(control); row >= 0)
                list->userSelect(row);
            return;
        }
}

}  // namespace

void FieldListCtrl::Row::watch(wxWindow& control)
{
    // A control that takes the focus while scrolled out of sight comes into
    // it. The toolkit reports the focus of some controls (a choice) to
    // nobody; the release of the Tab that brought it there reaches it all
    // the same.
    control.Bind(wxEVT_SET_FOCUS, &Row::onControlFocus, this);
    control.Bind(wxEVT_KEY_UP, &Row::onControlKeyUp, this);
    watchPresses(control);
}

void FieldListCtrl::Row::watchPresses(wxWindow& part)
{
    // Every part of a control made of several (a lock beside its amount) is
    // pressed on its own: mouse events do not travel to the control around
    // it.
    part.Bind(wxEVT_LEFT_DOWN, &Row::onControlLeftDown, this);
    if (part.m_widget && GTK_IS_COMBO_BOX(part.m_widget))
        g_signal_connect(part.m_widget, "notify::popup-shown", G_CALLBACK(onChoicePopup), &part);
    // The wheel over a row scrolls the list; a choice or a spin control
    // would otherwise take it to change its value, unseen.
    part.Bind(wxEVT_MOUSEWHEEL, &FieldListCtrl::onWheel, &owner_);
    for (wxWindow* child : part.GetChildren())
        watchPresses(*child);
}

wxWindow* FieldListCtrl::Row::getControl(const wxString& columnId) const
{
    const auto found = controls_.find(columnId);
    return found == controls_.end() ? nullptr : found->second;
}

bool FieldListCtrl::Row::removeControl(const wxString& columnId)
{
    const auto found = controls_.find(columnId);
    if (found == controls_.end())
        return false;
    wxWindow* control = found->second;
    controls_.erase(found);
    owner_.grid_->Detach(control);
    owner_.leftOut_.erase(control);
    control->Destroy();
    if (!owner_.destroying_ && !owner_.rows_.empty() && owner_.rows_.front().get() == this)
        owner_.padFirstRow();
    if (!owner_.destroying_)
        owner_.updateRowKeys();
    return true;
}

wxString FieldListCtrl::Row::findColumn(const wxWindow* control) const
{
    for (const auto& [column, held] : controls_)
        if (held == control)
            return column;
    return wxString();
}

void FieldListCtrl::Row::colour(const wxColour& foreground, const wxColour& background)
{
    for (auto& [column, control] : controls_) {
        const bool tinted = dynamic_cast<wxBitmapButton*>(control) ||
                            dynamic_cast<wxStaticText*>(control) ||
                            dynamic_cast<wxCheckBox*>(control);
        if (!tinted)
            continue;
        control->SetForegroundColour(foreground);
        control->SetBackgroundColour(background);
        control->Refresh();
    }
}

void FieldListCtrl::Row::highlight()
{
    colour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT),
           wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
}

void FieldListCtrl::Row::unhighlight()
{
    colour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT),
           wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
}

void FieldListCtrl::Row::updateHighlight()
{
    if (owner_.hasSelection() && owner_.selectedRowId_ == id_)
        highlight();
    else
        unhighlight();
}

void FieldListCtrl::Row::onControlFocus(wxFocusEvent& event)
{
    owner_.showRow(owner_.getRowIndex(id_));
    // Only the user chooses a row: the focus a dialog gives its first
    // control as it opens, or gets back from a dialog it opened, does not.
    if (focusMovedWithin(event, dynamic_cast<wxWindow*>(event.GetEventObject())))
        owner_.selectFromKeyboard(id_);
    event.Skip();
}

void FieldListCtrl::Row::onControlKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_TAB) {
        owner_.showRow(owner_.getRowIndex(id_));
        owner_.selectFromKeyboard(id_);
    }
    event.Skip();
}

// Every click tells the owner, also on the row already selected: a dialog
// may have changed its own state since the last one.
void FieldListCtrl::Row::onControlLeftDown(wxMouseEvent& event)
{
    // A control that takes no keys at a click (a label) would leave them on
    // the window the user left, where the next Delete or Ctrl+A would act on
    // something else: the rows take them, as at a click on the row's blank
    // part. Asked before the row is chosen, which may build its controls
    // anew.
    const auto* pressed = dynamic_cast<wxWindow*>(event.GetEventObject());
    const bool rowsTakeKeys = !pressed || !pressed->IsEnabled() || !pressed->AcceptsFocus();
    FieldListCtrl& owner = owner_;
    owner.userSelect(int(owner.getRowIndex(id_)));
    if (rowsTakeKeys && owner.body_->IsShownOnScreen())
        owner.focusRows();
    event.Skip();
}

// ---- FieldListCtrl -----------------------------------------------------

FieldListCtrl::FieldListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    header_ = new Header(*this);
    rowKeys_ = new RowKeys(*this);
    body_ = new Body(*this);
    // A press on a row's band, its label or a control of it that takes no
    // typing chooses the row: in a dialog with text refused, it is held as
    // a control that acts is. (A press on the titles does nothing.)
    holdPressesOn(*body_);
    grid_ = new CellGrid;
    grid_->SetFlexibleDirection(wxHORIZONTAL);
    body_->SetSizer(grid_);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(header_, 0, wxEXPAND | wxALL, 1);
    sizer->Add(body_, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    if (size != wxDefaultSize)
        body_->SetMinSize(size);
    Bind(wxEVT_PAINT, &FieldListCtrl::onPaint, this);
    Bind(wxEVT_SIZE, &FieldListCtrl::onSize, this);
    // A window that opens with the keys on a row's control chooses no row:
    // the first Up or Down chooses that row, where the toolkit would move
    // the keys on to the next row and choose it.
    chooseRingedRowFirst(*this);
}

FieldListCtrl::~FieldListCtrl()
{
    destroying_ = true;
    rows_.clear();
}

bool FieldListCtrl::setColumns(const std::vector<ColumnDefinition>& columns)
{
    columns_ = columns;
    header_->Refresh();
    return true;
}

wxString FieldListCtrl::getColumnId(unsigned index) const
{
    if (index >= columns_.size())
        fail("index requested higher than highest index");
    return columns_[index].id;
}

unsigned FieldListCtrl::getColumnIndex(const wxString& columnId) const
{
    for (unsigned i = 0; i < columns_.size(); ++i)
        if (columns_[i].id == columnId)
            return i;
    fail("no column with the specified id exists");
}

const FieldListCtrl::ColumnDefinition& FieldListCtrl::getColumnDefinition(
    const wxString& columnId) const
{
    for (const ColumnDefinition& column : columns_)
        if (column.id == columnId)
            return column;
    fail("no column definition with the specified id");
}

FieldListCtrl::Row& FieldListCtrl::addRow()
{
    wxString id = wxString::Format("%u", nextRowNumber_);
    while (hasRow(id))
        id = wxString::Format("%u", ++nextRowNumber_);
    return addRow(id);
}

FieldListCtrl::Row& FieldListCtrl::addRow(const wxString& rowId)
{
    for (const auto& row : rows_)
        if (row->getId() == rowId)
            return *row;
    rows_.push_back(std::make_unique<Row>(*this, rowId));
    Row& row = *rows_.back();
    padFirstRow();
    relayout();
    return row;
}

bool FieldListCtrl::removeRow(const wxString& rowId)
{
    if (!hasRow(rowId))
        return false;
    const unsigned index = getRowIndex(rowId);
    keepKeysFrom(*rows_[index]);
    if (!noSelection_ && selectedRowId_ == rowId) {
        if (rows_.size() == 1) {
            noSelection_ = true;
            selectedRowId_.clear();
        } else {
            selectRow(rows_[index + 1 < rows_.size() ? index + 1 : index - 1]->getId());
        }
    }
    rows_.erase(rows_.begin() + index);
    if (index == 0)
        padFirstRow();
    // The rows below move up a grid row.
    for (unsigned i = index; i < rows_.size(); ++i)
        leaveOutNonControls(*rows_[i]);
    relayout();
    return true;
}

bool FieldListCtrl::removeSelectedRow()
{
    if (noSelection_)
        return false;
    return removeRow(selectedRowId_);
}

bool FieldListCtrl::moveRowUp(const wxString& rowId)
{
    if (!hasRow(rowId))
        return false;
    const unsigned index = getRowIndex(rowId);
    if (index == 0)
        return false;
    return swapRows(index, index - 1);
}

bool FieldListCtrl::moveRowDown(const wxString& rowId)
{
    if (!hasRow(rowId))
        return false;
    const unsigned index = getRowIndex(rowId);
    if (index + 1 >= rows_.size())
        return false;
    return swapRows(index, index + 1);
}

bool FieldListCtrl::swapRows(unsigned a, unsigned b)
{
    if (a == b)
        return false;
    Freeze();
    std::swap(rows_[a], rows_[b]);
    leaveOutNonControls(*rows_[a]);
    leaveOutNonControls(*rows_[b]);
    rows_[a]->updateHighlight();
    rows_[b]->updateHighlight();
    if (a == 0 || b == 0)
        padFirstRow();
    relayout();
    // The selected row is brought back into sight when the move took it
    // out of it.
    if (!noSelection_ && hasRow(selectedRowId_)) {
        const unsigned selected = getRowIndex(selectedRowId_);
        if (!rowInSight(selected))
            scrollToRow(selected);
    }
    Thaw();
    return true;
}

void FieldListCtrl::clear()
{
    for (const auto& row : rows_)
        keepKeysFrom(*row);
    Freeze();
    rows_.clear();
    noSelection_ = true;
    selectedRowId_.clear();
    relayout();
    Thaw();
}

bool FieldListCtrl::hasRow(const wxString& rowId) const
{
    for (const auto& row : rows_)
        if (row->getId() == rowId)
            return true;
    return false;
}

FieldListCtrl::Row& FieldListCtrl::getRow(const wxString& rowId) const
{
    for (const auto& row : rows_)
        if (row->getId() == rowId)
            return *row;
    fail("no row with the specified id exists");
}

wxString FieldListCtrl::getRowId(unsigned index) const
{
    if (index >= rows_.size())
        fail("index requested higher than highest index");
    return rows_[index]->getId();
}

unsigned FieldListCtrl::getRowIndex(const wxString& rowId) const
{
    for (unsigned i = 0; i < rows_.size(); ++i)
        if (rows_[i]->getId() == rowId)
            return i;
    fail("no row with the specified id exists");
}

wxString FieldListCtrl::getSelectedRowId() const
{
    if (noSelection_)
        fail("no selected row");
    return selectedRowId_;
}

FieldListCtrl::Row& FieldListCtrl::getSelectedRow() const
{
    const wxString id = getSelectedRowId();
    for (const auto& row : rows_)
        if (row->getId() == id)
            return *row;
    fail("the row marked as selected doesn't exist");
}

bool FieldListCtrl::selectRow(const wxString& rowId)
{
    if (!hasRow(rowId))
        return false;
    Freeze();
    const wxString old = noSelection_ ? wxString() : selectedRowId_;
    noSelection_ = false;
    selectedRowId_ = rowId;
    if (!old.empty() && hasRow(old))
        getRow(old).updateHighlight();
    getRow(rowId).updateHighlight();
    // A row out of sight becomes the first row shown.
    const unsigned index = getRowIndex(rowId);
    if (!rowInSight(index))
        scrollToRow(index);
    Thaw();
    body_->Refresh();
    return true;
}

bool FieldListCtrl::deselect()
{
    if (noSelection_)
        return false;
    const wxString old = selectedRowId_;
    noSelection_ = true;
    selectedRowId_.clear();
    if (hasRow(old))
        getRow(old).updateHighlight();
    body_->Refresh();
    return true;
}

std::pair<wxString, wxString> FieldListCtrl::locateControl(const wxWindow* control) const
{
    for (const auto& row : rows_) {
        const wxString column = row->findColumn(control);
        if (!column.empty())
            return {row->getId(), column};
    }
    fail("could not locate control");
}

void FieldListCtrl::userSelect(int index)
{
    if (index < 0 || unsigned(index) >= rows_.size())
        return;
    selectRow(rows_[index]->getId());
    wxCommandEvent event(wxEVT_COMMAND_FIELDLIST_SELECTED, GetId());
    event.SetInt(index);
    ProcessWindowEvent(event);
}

int FieldListCtrl::chosenRow() const
{
    return noSelection_ || !hasRow(selectedRowId_) ? -1 : int(getRowIndex(selectedRowId_));
}

int FieldListCtrl::rowHolding(const wxWindow* window) const
{
    for (; window && window != this && !window->IsTopLevel(); window = window->GetParent())
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (!rows_[i]->findColumn(window).empty())
                return int(i);
    return -1;
}

void FieldListCtrl::selectFromKeyboard(const wxString& rowId)
{
    // Only a change is told: the toolkit reports the focus of some
    // controls twice.
    if (!hasRow(rowId) || (!noSelection_ && selectedRowId_ == rowId))
        return;
    userSelect(int(getRowIndex(rowId)));
}

void FieldListCtrl::onRowKey(wxKeyEvent& event)
{
    int step = 0;
    switch (event.GetKeyCode()) {
        case WXK_UP:
        case WXK_NUMPAD_UP:
            step = -1;
            break;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            step = 1;
            break;
        default:
            event.Skip();
            return;
    }
    if (rows_.empty() || event.HasAnyModifiers())
        return;
    // With no row chosen the keys ring the first row, and the first Up or
    // Down chooses it: Up would otherwise jump to the last row.
    if (noSelection_) {
        userSelect(0);
        return;
    }
    const int at = int(getRowIndex(selectedRowId_));
    const int next = std::clamp(at + step, 0, int(rows_.size()) - 1);
    if (next != at)
        userSelect(next);
}

void FieldListCtrl::focusRows()
{
    body_->takeFocus();
}

void FieldListCtrl::keepKeysFrom(const Row& row)
{
    // A destroyed control would take the keys with it, and leave them
    // nowhere: even Escape would be dead until Tab.
    for (const auto& [column, control] : row.getControls())
        if (holdsFocus(control) && body_->IsShownOnScreen()) {
            focusRows();
            return;
        }
}

bool FieldListCtrl::rowKeysHeld() const
{
    const wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == rowKeys_ || focus == body_);
}

wxWindow* FieldListCtrl::rowKeys() const
{
    return rowKeys_;
}

void FieldListCtrl::updateRowKeys()
{
    bool needed = false;
    for (const auto& row : rows_) {
        bool focusable = false;
        for (const auto& [column, control] : row->getControls())
            focusable = focusable || control->AcceptsFocusFromKeyboard();
        needed = needed || !focusable;
    }
    if (needed == rowKeys_->IsShown())
        return;
    if (!needed && rowKeys_->HasFocus())
        focusRows();
    rowKeys_->Show(needed);
    // Under the body, where it is never seen.
    rowKeys_->Lower();
    // The toolkit's Tab order was taken while the stop was shown or hidden
    // as it was: it is taken again.
    rowKeys_->MoveBeforeInTabOrder(body_);
}

int FieldListCtrl::columnWidth(unsigned index) const
{
    if (columns_.empty())
        return 0;
    wxArrayInt widths = static_cast<const CellGrid*>(grid_)->laidOutWidths();
    if (widths.empty())
        widths = grid_->GetColWidths();
    if (rows_.empty() || widths.empty())
        return body_->GetClientSize().x / int(columns_.size());
    if (index >= widths.size())
        return 0;
    // The first column's cell starts at the grid's left edge; the gap lies
    // to the right of each cell.
    return widths[index] + kGap;
}

bool FieldListCtrl::padFirstRow()
{
    if (rows_.empty())
        return false;
    Row& first = *rows_.front();
    bool added = false;
    for (const ColumnDefinition& column : columns_) {
        if (first.getControl(column.id))
            continue;
        const wxString label(' ', column.id.length() + 5);
        first.setControl(column.id, new wxStaticText(body_, wxID_ANY, label, wxDefaultPosition,
                                                     wxDefaultSize, 0, "staticText"));
        added = true;
    }
    if (added)
        first.updateHighlight();
    return added;
}

int FieldListCtrl::sizerFlags(const ColumnDefinition& column) const
{
    int flags = wxALL;
    if (column.hAlign == 3 || column.vAlign == 3)
        flags |= wxEXPAND;
    if (column.vAlign == 1)
        flags |= wxALIGN_CENTER_VERTICAL;
    else if (column.vAlign == 2)
        flags |= wxALIGN_BOTTOM;
    if (column.hAlign == 2)
        flags |= wxALIGN_RIGHT;
    else if (column.hAlign == 1)
        flags |= wxALIGN_CENTER_HORIZONTAL;
    // The sizer refuses alignment together with expansion.
    if (flags & wxEXPAND)
        flags &=
            ~(wxALIGN_CENTER_VERTICAL | wxALIGN_BOTTOM | wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL);
    return flags;
}

void FieldListCtrl::placeControl(const wxString& rowId, const wxString& columnId, wxWindow* control)
{
    const unsigned index = getRowIndex(rowId);
    const ColumnDefinition& column = columns_.at(getColumnIndex(columnId));
    if (column.width >= 0) {
        control->SetMinSize(wxSize(column.width, -1));
    } else if (column.width == -2) {
        // At least as wide as the title's text in the header's font.
        wxClientDC dc(this);
        dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        const int title = dc.GetTextExtent(column.title).x;
        if (control->GetBestSize().x < title)
            control->SetMinSize(wxSize(title, -1));
    }
    relayout();
    // A control given to the selected row shows that row.
    if (!noSelection_ && rowId == selectedRowId_)
        scrollToRow(index);
}

void FieldListCtrl::leaveOutNonControls(const Row& row)
{
    for (const auto& [columnId, window] : row.getControls())
        if (!dynamic_cast<wxControl*>(window))
            leftOut_.insert(window);
}

bool FieldListCtrl::rowInSight(unsigned index) const
{
    const int pitch = static_cast<Body*>(body_)->rowPitch();
    if (pitch <= 0)
        return true;
    const int first = body_->GetViewStart().y;
    const int shown = std::max(1, body_->GetClientSize().y / pitch);
    return int(index) >= first && int(index) < first + shown;
}

void FieldListCtrl::showRow(unsigned index)
{
    if (rowInSight(index))
        return;
    const int pitch = static_cast<Body*>(body_)->rowPitch();
    const int shown = std::max(1, body_->GetClientSize().y / std::max(1, pitch));
    // The least scrolling: a row above comes in at the top, a row below at
    // the bottom.
    const int first = body_->GetViewStart().y;
    body_->Scroll(-1, int(index) < first ? int(index) : int(index) - shown + 1);
    body_->Refresh();
}

void FieldListCtrl::scrollToRow(unsigned index)
{
    // One scroll unit is one row.
    if (static_cast<Body*>(body_)->rowPitch() <= 0)
        return;
    // A list not yet on the screen has no height to judge by: it opens at
    // its top, where its window shows it from, whichever row its dialog
    // chose while filling it.
    if (!body_->IsShownOnScreen())
        return;
    body_->Scroll(-1, int(index));
    body_->Refresh();
}

void FieldListCtrl::relayout()
{
    if (destroying_)
        return;
    grid_->Clear(false);
    for (unsigned c = 0; c < columns_.size(); ++c)
        if (grid_->IsColGrowable(c))
            grid_->RemoveGrowableCol(c);
    for (unsigned r = 0; r < rows_.size(); ++r)
        for (const auto& [columnId, control] : rows_[r]->getControls()) {
            if (leftOut_.count(control))
                continue;  // not a control, and its row has moved
            unsigned c = 0;
            for (; c < columns_.size() && columns_[c].id != columnId; ++c) {
            }
            if (c == columns_.size())
                continue;  // recorded under a column no definition has
            grid_->Add(control, wxGBPosition(int(r), int(c)), wxGBSpan(1, 1),
                       sizerFlags(columns_[c]), kBorder);
        }
    // Growable columns need cells; the padded first row gives every column
    // one.
    if (!rows_.empty()) {
        // The grid counts its columns only when it lays out; growable ones
        // are checked against that count.
        grid_->SetCols(int(columns_.size()));
        for (unsigned c = 0; c < columns_.size(); ++c)
            if (columns_[c].growable)
                grid_->AddGrowableCol(c, 0);
    }
    body_->FitInside();
    body_->Layout();
    // The grid has measured its rows: one scroll step is one row.
    if (const int pitch = static_cast<Body*>(body_)->rowPitch(); pitch > 0) {
        int unitX = 0, unitY = 0;
        body_->GetScrollPixelsPerUnit(&unitX, &unitY);
        if (unitY != pitch) {
            body_->SetScrollRate(0, pitch);
            body_->FitInside();
            body_->Layout();
        }
    }
    updateRowKeys();
    // Rows given to a list that had none bring their controls among the
    // stops of Tab.
    rejoinTabOrderToTop(body_);
    header_->Refresh();
    body_->Refresh();
    Refresh();
}

void FieldListCtrl::onPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVEBORDER), 1));
    const wxSize client = GetClientSize();
    dc.DrawRectangle(0, 0, client.x, client.y);
}

bool FieldListCtrl::widenToRows()
{
    Layout();
    const int frame = std::max(0, GetSize().x - body_->GetSize().x);
    const int width = body_->GetBestSize().x + frame +
                      std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, body_));
    if (width <= GetMinSize().x)
        return false;
    setLeastWidthWithinRoom(*this, width);
    if (wxWindow* top = wxGetTopLevelParent(this))
        growToFit(*top);
    return true;
}

void FieldListCtrl::onWheel(wxMouseEvent& event)
{
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
        event.Skip();
        return;
    }
    // Whole notches only: a fine-grained wheel adds up to one.
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    wheelRotation_ += event.GetWheelRotation();
    const int notches = wheelRotation_ / delta;
    wheelRotation_ -= notches * delta;
    if (notches == 0)
        return;
    const int pitch = static_cast<Body*>(body_)->rowPitch();
    const int page = pitch > 0 ? std::max(1, body_->GetClientSize().y / pitch) : 1;
    const int rows = notches * (event.IsPageScroll() ? page : event.GetLinesPerAction());
    // One scroll unit is one row; Scroll keeps within the rows there are.
    body_->Scroll(-1, std::max(0, body_->GetViewStart().y - rows));
}

void FieldListCtrl::onSize(wxSizeEvent& event)
{
    header_->Refresh();
    event.Skip();
}

wxScrolledWindow* FieldListCtrl::body() const
{
    return body_;
}

wxWindow* FieldListCtrl::header() const
{
    return header_;
}

int FieldListCtrl::hotColumn() const
{
    return header_->hotColumn();
}

int FieldListCtrl::pressedColumn() const
{
    return header_->pressedColumn();
}
