/*
 * Edits a layout's table columns and header looks on a private copy, working_, taken in Create and
 * handed over in apply, so the layout's own table is not touched while the page is used. Handlers
 * follow one path: change working_, rebuild the list if the columns changed, resize the preview's
 * scroll range if widths or the number of columns changed, then repaint the preview. Painting also
 * fills regions_, which the preview's mouse handler searches to find the heading under the
 * pointer. The chosen column is remembered in current_ by value rather than by row, so it survives
 * rebuilding and reordering; Column() stands for no choice.
 */
#include "dialogs/formatcolumns.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/fontpicker.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/colorbutton.h"
#include "chart/schedulevisualizer.h"
#include "chart/tableregions.h"
#include "dialogs/addcolumn.h"
#include "dialogs/columnsettings.h"
#include "dialogs/fontdescriptionpicker.h"
#include "dialogs/formatpagekeys.h"
#include "dialogs/previewbitmap.h"
#include "layout/layoutdata.h"
#include "layout/layoutformat.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"
#include "widgets/leavingfields.h"
#include "widgets/listkeys.h"

wxIMPLEMENT_DYNAMIC_CLASS(FormatColumns, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(FormatColumns, wxPanel)
    EVT_LIST_ITEM_SELECTED(FormatColumns::ID_COLUMNS, FormatColumns::onColumnSelected)
    EVT_LIST_ITEM_DESELECTED(FormatColumns::ID_COLUMNS, FormatColumns::onColumnDeselected)
    EVT_BUTTON(FormatColumns::ID_ADD, FormatColumns::onAdd)
    EVT_BUTTON(FormatColumns::ID_REMOVE, FormatColumns::onRemove)
    EVT_BUTTON(FormatColumns::ID_EDIT, FormatColumns::onEdit)
    EVT_BUTTON(FormatColumns::ID_MOVE_UP, FormatColumns::onMoveUp)
    EVT_BUTTON(FormatColumns::ID_MOVE_DOWN, FormatColumns::onMoveDown)
    EVT_FONTPICKER_CHANGED(FormatColumns::ID_FONT, FormatColumns::onFont)
    EVT_BUTTON(FormatColumns::ID_FOREGROUND, FormatColumns::onForeground)
    EVT_BUTTON(FormatColumns::ID_BACKGROUND, FormatColumns::onBackground)
    EVT_CHOICE(FormatColumns::ID_HORIZONTAL, FormatColumns::onHorizontal)
    EVT_CHOICE(FormatColumns::ID_VERTICAL, FormatColumns::onVertical)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    // Kinds 0 to 19 and 21 to 27; "Cost To Complete" (20) is not offered.
    bool offeredKind(int kind)
    {
        return (kind >= 0 && kind <= 27 && kind != 20);
    }

    // Gives a pointer into the table's own list, so it holds only until the columns are changed;
    // callers that go on to move columns copy what they need first. The index is optional, and
    // stays as it was when the column is not found.
    const ViewableColumn* findIn(const TableManager& table, const Column& column, size_t* index)
    {
        const auto& columns = table.columns();
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].column == column) {
                if (index)
                    *index = i;
                return &columns[i];
            }
        }
        return nullptr;
    }

}  // namespace

// Needed by wxWidgets' dynamic class creation. A page made this way has no controls until Create
// is called.
FormatColumns::FormatColumns() = default;

FormatColumns::FormatColumns(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
{
    Create(view, parent, id, pos, size, style);
}

FormatColumns::~FormatColumns() = default;

// The order matters: the working copy and the offered names come first, then the controls, and
// only then the calls that load values into those controls. False means the panel itself could not
// be made, and no control exists then.
bool FormatColumns::Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style)
{
    view_ = view;
    // Command events of the page's controls stop at this panel, even those a handler skips,
    // instead of climbing on to the window around it.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // Escape and Enter still reach the Format window from every control.
    passWindowKeysOn(*this);
    // Without a view or an active layout the page still opens, on the table working_ holds from
    // its construction; apply then writes nothing.
    if (const LayoutData* layout = view_ ? view_->activeLayout() : nullptr)
        working_ = layout->tableManager();
    current_ = Column();
    fillOffered();
    createControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    fillHeaderOptions();
    updatePreviewExtent();
    repaintPreview();
    refreshColumnList();
    return true;
}

// Serves as the key of names_ and as the text of the list's first column, so both must get it from
// here. An activity code adds its own name to tell codes apart: a code "Area" reads as the kind's
// name followed by " (Area)".
wxString FormatColumns::displayName(const Column& column)
{
    if (column.kind == ColumnKind::ActivityCode)
        return columnKindName(column.kind) + " (" + column.extra + ")";
    return columnKindName(column.kind);
}

// Builds the two lookups the dialogs need: names_ from shown name to column, columns_ the other
// way round. Should two columns have the same shown name, the later one replaces the earlier in
// names_.
void FormatColumns::fillOffered()
{
    const auto offer = [this](const Column& column) { names_[displayName(column)] = column; };
    for (int kind = 0; kind <= 27; ++kind)
        if (offeredKind(kind))
            offer(Column(static_cast<ColumnKind>(kind)));
    const LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    // Activity codes belong to the project's data, so they can be offered only when the layout is
    // tied to a store point that has an activity manager.
    if (layout && layout->storepoint() && layout->storepoint()->activityManager())
        for (const auto& code : layout->storepoint()->activityManager()->activityCodes())
            offer(Column(ColumnKind::ActivityCode, code->getName()));
    offer(Column(ColumnKind::Blank));
    // Filled from the finished names_, so a column listed in columns_ can also be found again by
    // its name, which onAdd relies on.
    for (const auto& [name, column] : names_)
        columns_[column] = name;
}

void FormatColumns::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* previewBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Preview"));
    top->Add(previewBox, 0, wxEXPAND | wxALL, 5);
    preview_ = new wxScrolledWindow(previewBox->GetStaticBox(), ID_PREVIEW, wxDefaultPosition,
                                    wxSize(-1, 60), wxHSCROLL | wxBORDER_NONE);
    previewBox->Add(preview_, 0, wxEXPAND | wxALL, 0);
    // As tall as the view's own header, which matches its timescale.
    int headerHeight = 40;
    // The fallback of 40 stays when there is no timescale or it has no minimum height yet.
    if (view_ && view_->getTimescale() && view_->getTimescale()->GetMinSize().GetHeight() > 0)
        headerHeight = view_->getTimescale()->GetMinSize().GetHeight();
    // Room for the horizontal scrollbar is added below the header, so the bar does not cover the
    // drawing. With a header of 40 and a scrollbar of 17 the minimum height is 40 + 17 + 4 = 61.
    preview_->SetMinSize(
        wxSize(1, headerHeight + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, preview_) + 4));
    // The paint handler covers the whole window, so the background is not erased first; erasing it
    // would flicker at each step of a drag.
    preview_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Paint and mouse events do not climb to the parent as command events do, so they are bound on
    // the preview itself instead of in the event table.
    preview_->Bind(wxEVT_PAINT, &FormatColumns::onPreviewPaint, this);
    preview_->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    preview_->Bind(wxEVT_LEFT_DOWN, &FormatColumns::onPreviewMouse, this);
    preview_->Bind(wxEVT_LEFT_UP, &FormatColumns::onPreviewMouse, this);
    preview_->Bind(wxEVT_MOTION, &FormatColumns::onPreviewMouse, this);
    // One scroll unit is one pixel, so GetViewStart gives pixels. renderPreview and onPreviewMouse
    // use its result without converting it; another rate would put both out of step with the
    // scrollbar.
    preview_->SetScrollRate(1, 0);
    // It answers the mouse alone: no stop for Tab, and a click leaves the
    // keyboard where it was.
    preview_->SetCanFocus(false);

    auto* configuration = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Column Configuration"));
    top->Add(configuration, 1, wxEXPAND | wxALL, 5);
    // Controls inside a static box sizer are made children of its box. Their command events still
    // climb through the box to this page's event table.
    wxWindow* configParent = configuration->GetStaticBox();
    // Single selection matches current_, which can hold just one column.
    list_ = new wxListCtrl(configParent, ID_COLUMNS, wxDefaultPosition, wxSize(-1, 150),
                           wxLC_REPORT | wxLC_SINGLE_SEL);
    list_->InsertColumn(0, _("Data"));
    list_->InsertColumn(1, _("Label"));
    // Enter means nothing to the list: it presses the window's OK.
    enterPressesDefault(*list_);
    // The keys go on from the row chosen, or from the first row.
    keepCurrentRow(*list_);
    configuration->Add(list_, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    configuration->Add(buttons, 0, wxALL, 5);
    const auto button = [&](int id, const wxString& label) {
        buttons->Add(new wxButton(configParent, id, label), 0, wxEXPAND | wxBOTTOM, 2);
    };
    button(ID_ADD, _("Add..."));
    button(ID_REMOVE, _("Remove"));
    buttons->AddSpacer(5);
    button(ID_EDIT, _("Edit..."));
    buttons->AddSpacer(5);
    button(ID_MOVE_UP, _("Move Up"));
    button(ID_MOVE_DOWN, _("Move Down"));

    auto* header = new wxStaticBoxSizer(wxVERTICAL, this, _("Header Options"));
    top->Add(header, 0, wxEXPAND | wxALL, 5);
    wxWindow* headerParent = header->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    header->Add(grid, 0, wxEXPAND | wxALL, 5);
    const auto label = [&](const wxString& text) {
        grid->Add(new wxStaticText(headerParent, wxID_STATIC, text), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    label(_("Font"));
    font_ = new FontDescriptionPicker(headerParent, ID_FONT);
    grid->Add(font_, 0, wxEXPAND | wxALL, 5);
    label(_("Foreground color"));
    foreground_ = new ColorButton(headerParent, ID_FOREGROUND, wxNullBitmap, wxDefaultPosition,
                                  wxSize(40, 22));
    grid->Add(foreground_, 0, wxALL, 5);
    label(_("Background Color"));
    background_ = new ColorButton(headerParent, ID_BACKGROUND, wxNullBitmap, wxDefaultPosition,
                                  wxSize(40, 22));
    grid->Add(background_, 0, wxALL, 5);
    // The order of these entries is fixed: fillHeaderOptions sets them by position, and the value
    // tables in onHorizontal and onVertical are read by the same positions.
    wxArrayString horizontal, vertical;
    for (const char* text : {"Left", "Center", "Right"})
        horizontal.Add(wxGetTranslation(text));
    for (const char* text : {"Top", "Center", "Bottom"})
        vertical.Add(wxGetTranslation(text));
    label(_("Horizontal Text Alignment"));
    horizontal_ =
        new wxChoice(headerParent, ID_HORIZONTAL, wxDefaultPosition, wxDefaultSize, horizontal);
    grid->Add(horizontal_, 0, wxALL, 5);
    label(_("Vertical Text Alignment"));
    vertical_ = new wxChoice(headerParent, ID_VERTICAL, wxDefaultPosition, wxDefaultSize, vertical);
    grid->Add(vertical_, 0, wxALL, 5);
}

// Loads the controls from working_ without changing it. An alignment that matches none of the
// cases shows as Center horizontally or Top vertically, but the stored value stays until the user
// picks another.
void FormatColumns::fillHeaderOptions()
{
    font_->setFontDescription(working_.font());
    foreground_->setColour(working_.fontColour());
    background_->setColour(working_.backgroundColour());
    switch (working_.horizontalAlignment()) {
        case TableManager::HLeft:
            horizontal_->SetSelection(0);
            break;
        case TableManager::HRight:
            horizontal_->SetSelection(2);
            break;
        default:
            horizontal_->SetSelection(1);
    }
    switch (working_.verticalAlignment()) {
        case TableManager::VCentre:
            vertical_->SetSelection(1);
            break;
        case TableManager::VBottom:
            vertical_->SetSelection(2);
            break;
        default:
            vertical_->SetSelection(0);
    }
}

// Rebuilds all rows from working_ and selects the row of current_ again, so a caller sets current_
// before calling. If no column matches, no row is selected.
void FormatColumns::refreshColumnList()
{
    // Clearing the rows and selecting one can send selection events. Without this flag
    // onColumnDeselected could empty current_ before its row is reached, and the choice would be
    // lost.
    refreshing_ = true;
    list_->Freeze();
    list_->DeleteAllItems();
    long row = 0;
    long chosen = -1;
    for (const ViewableColumn& column : working_.columns()) {
        const long item = list_->InsertItem(row, displayName(column.column));
        // A heading may hold line breaks, but a list row has one line: "Early\nStart" is listed as
        // "Early Start". The stored name keeps its break.
        wxString label = column.name;
        label.Replace("\n", " ");
        list_->SetItem(item, 1, label);
        if (column.column == current_) {
            list_->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            chosen = item;
        }
        ++row;
    }
    if (list_->GetItemCount() > 0) {
        list_->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
        list_->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
    }
    list_->Thaw();
    // The column just added or moved stays in sight.
    if (chosen >= 0)
        list_->EnsureVisible(chosen);
    refreshing_ = false;
}

// Must follow a change of the widths or of the number of columns, or the scrollbar would not match
// the drawing. The width also depends on how many code options the layout shows, counted as 0
// without a layout. The height of 0 leaves nothing to scroll vertically.
void FormatColumns::updatePreviewExtent()
{
    const std::size_t levels =
        view_ && view_->activeLayout() ? view_->activeLayout()->shownCodeOptions().size() : 0;
    preview_->SetVirtualSize(working_.totalWidth(levels), 0);
}

// Needed after column changes for more than the picture: the paint it asks for also rebuilds
// regions_, which mouse presses are checked against.
void FormatColumns::repaintPreview()
{
    preview_->Refresh(false);
}

// Draws the header at its full width, not just the part in sight, then cuts out what the scroll
// position shows. The regions therefore lie in unscrolled coordinates, and onPreviewMouse adds the
// scroll offset before searching them.
wxBitmap FormatColumns::renderPreview()
{
    // Each drawing enters its regions anew; without the reset, headings would still be found at
    // their former places.
    regions_.reset();
    const wxSize client = preview_->GetClientSize();
    const wxSize virtualSize = preview_->GetVirtualSize();
    const int width = std::max(client.x, virtualSize.x);
    ScheduleVisualizer* visualizer = view_ ? view_->getVisualizer() : nullptr;
    const wxBitmap whole = drawPreview(
        width, client.y, working_.backgroundColour(), visualizer, [&](cairo_t* context) {
            cairo_translate(context, 1, 1);
            // Passing working_ makes the drawing show the edits not yet applied, while the view's
            // visualizer supplies the drawing code.
            visualizer->renderListHeader(context, wxSize(client.x - 1, client.y - 1), regions_,
                                         working_);
        });
    regions_.sort();
    int x = 0, y = 0;
    preview_->GetViewStart(&x, &y);
    // The cut must lie inside the bitmap and be at least one pixel each way. With a client width
    // of 300, a drawing 500 wide and a scroll of 120, it takes the pixels from 120 up to 420.
    const wxRect visible(std::clamp(x, 0, std::max(0, whole.GetWidth() - 1)), 0,
                         std::max(1, std::min(client.x, whole.GetWidth() - x)),
                         std::max(1, std::min(client.y, whole.GetHeight())));
    return whole.GetSubBitmap(visible);
}

void FormatColumns::onPreviewPaint(wxPaintEvent&)
{
    // Made before the size check on purpose: a paint handler has to create its wxPaintDC even if
    // it draws nothing, or the system may go on asking for the repaint.
    wxPaintDC dc(preview_);
    const wxSize client = preview_->GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    dc.DrawBitmap(renderPreview(), 0, 0);
}

// Goes back from the row to its column through the shown name that refreshColumnList wrote in the
// first cell; the first column with that name is taken.
void FormatColumns::onColumnSelected(wxListEvent& event)
{
    if (refreshing_)
        return;
    const wxString name = list_->GetItemText(event.GetIndex(), 0);
    for (const ViewableColumn& column : working_.columns()) {
        if (displayName(column.column) == name) {
            current_ = column.column;
            return;
        }
    }
}

void FormatColumns::onColumnDeselected(wxListEvent&)
{
    if (refreshing_)
        return;
    current_ = Column();
}

void FormatColumns::onAdd(wxCommandEvent&)
{
    // Columns already in the table are left out, so the dialog offers only those that can still be
    // added.
    AddColumn::Candidates candidates = columns_;
    for (const ViewableColumn& shown : working_.columns())
        candidates.erase(shown.column);
    AddColumn dialog(candidates, this, ID_ADD_DIALOG, _("Add Column"), wxDefaultPosition,
                     wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const auto found = names_.find(dialog.selectedName());
    if (found == names_.end())
        return;
    const Column& column = found->second;
    // The heading of an activity code is the bare code name, "Area", without the kind that the
    // list shows around it. Other columns start with their shown name.
    const wxString label = column.kind == ColumnKind::ActivityCode ? column.extra : found->first;
    // After the current column; at the end when there is none.
    if (!working_.moveColumnAfter(ViewableColumn(column, label, 100), current_))
        return;
    // Set before the rebuild, so that the new column's row is selected and scrolled into sight,
    // and the next one added goes after it.
    current_ = column;
    refreshColumnList();
    updatePreviewExtent();
    repaintPreview();
}

void FormatColumns::onRemove(wxCommandEvent&)
{
    if (list_->GetSelectedItemCount() == 0)
        return;
    working_.removeColumn(current_);
    // The removed column must not stay current; the other buttons then do nothing until a row is
    // chosen again.
    current_ = Column();
    refreshColumnList();
    updatePreviewExtent();
    repaintPreview();
}

void FormatColumns::onEdit(wxCommandEvent&)
{
    if (list_->GetSelectedItemCount() == 0)
        return;
    const ViewableColumn* column = findIn(working_, current_, nullptr);
    if (!column)
        return;
    // A column the page does not offer (Cost To Complete, a code gone)
    // shows no official name.
    const auto official = columns_.find(current_);
    // The dialog counts widths in steps of 5: a stored 100 is shown as 20 and comes back as 20 * 5
    // = 100. Fractions of a step are cut, so 103 is also shown as 20, and OK stores 100.
    ColumnSettings dialog(official == columns_.end() ? wxString() : official->second, column->name,
                          static_cast<int>(std::trunc(column->width / 5)), this, ID_SETTINGS_DIALOG,
                          _("Column Settings"), wxDefaultPosition, wxSize(300, 200),
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (dialog.ShowModal() != wxID_OK)
        return;
    working_.setColumnName(current_, dialog.label());
    working_.setColumnWidth(current_, dialog.width() * 5);
    refreshColumnList();
    updatePreviewExtent();
    repaintPreview();
}

void FormatColumns::onMoveUp(wxCommandEvent&)
{
    size_t index = 0;
    const ViewableColumn* column = findIn(working_, current_, &index);
    if (!column || index == 0)
        return;
    // Copies: moving changes the list they point into.
    const ViewableColumn moving = *column;
    const Column before = working_.columns()[index - 1].column;
    // Puts the column in front of its predecessor: with A, B, C and B current, the result is B, A,
    // C. The choice stays with B because current_ names the column, not the row.
    working_.moveColumn(moving, before);
    refreshColumnList();
    repaintPreview();
}

void FormatColumns::onMoveDown(wxCommandEvent&)
{
    size_t index = 0;
    const ViewableColumn* column = findIn(working_, current_, &index);
    if (!column || index + 1 >= working_.columns().size())
        return;
    const ViewableColumn next = working_.columns()[index + 1];
    // Moves the following column in front of the current one, since moveColumn places a column
    // before another: with A, B, C and B current, C goes before B, giving A, C, B.
    working_.moveColumn(next, current_);
    refreshColumnList();
    repaintPreview();
}

void FormatColumns::onFont(wxFontPickerEvent&)
{
    working_.setFont(font_->fontDescription());
    repaintPreview();
}

void FormatColumns::onForeground(wxCommandEvent&)
{
    // The working colour changes only if the user confirmed a choice.
    if (foreground_->chooseColour())
        working_.setFontColour(foreground_->getColour());
    repaintPreview();
}

void FormatColumns::onBackground(wxCommandEvent&)
{
    if (background_->chooseColour())
        working_.setBackgroundColour(background_->getColour());
    repaintPreview();
}

void FormatColumns::onHorizontal(wxCommandEvent& event)
{
    static const int32_t values[] = {TableManager::HLeft, TableManager::HCentre,
                                     TableManager::HRight};
    const int selected = horizontal_->GetSelection();
    // With nothing selected the choice reports -1, which must not be used as an index.
    if (selected >= 0 && selected < 3)
        working_.setHorizontalAlignment(values[selected]);
    repaintPreview();
    event.Skip();
}

void FormatColumns::onVertical(wxCommandEvent& event)
{
    static const int32_t values[] = {TableManager::VTop, TableManager::VCentre,
                                     TableManager::VBottom};
    const int selected = vertical_->GetSelection();
    if (selected >= 0 && selected < 3)
        working_.setVerticalAlignment(values[selected]);
    repaintPreview();
    event.Skip();
}

// Handles press, motion and release alike. A press on a heading records the starting point and the
// column; on the grip it also records the width, and that recorded width is what makes the drag a
// resize rather than a move. Any event with the left button up ends the drag and clears its state.
void FormatColumns::onPreviewMouse(wxMouseEvent& event)
{
    event.Skip();
    int scrollX = 0, scrollY = 0;
    preview_->GetViewStart(&scrollX, &scrollY);
    // In the coordinates of the full drawing, where the regions were entered; a drag also stays
    // correct if the preview scrolls meanwhile.
    const double x = event.GetX() + scrollX;
    const double y = event.GetY();
    MouseRegion* region = regions_.find(x, y);
    auto* header = region && region->kind() == MouseRegion::ColumnHeader
                       ? static_cast<MR_CLCHeader*>(region)
                       : nullptr;

    // A press on a heading starts a change of the columns: a field of the
    // window holding text it refuses (on another page) refuses it first.
    if (header && event.LeftDown() && !fieldsLetGo(*preview_))
        header = nullptr;
    if (header && event.LeftDown()) {
        dragStartX_ = x;
        // Kept by value, as the region found here is discarded by the next repaint, which happens
        // during the drag itself.
        dragColumn_ = header->column();
        if (header->hitPart() == MR_CLCHeader::Grip)
            if (const ViewableColumn* column = findIn(working_, dragColumn_, nullptr))
                dragStartWidth_ = column->width;
    }
    if (!event.LeftIsDown()) {
        dragColumn_ = Column();
        dragStartX_ = -1;
        dragStartWidth_ = -1;
        resized_ = false;
        moved_ = false;
    }

    if (!region) {
        preview_->SetCursor(wxCursor(wxCURSOR_ARROW));
    } else if (header) {
        // Once a drag is under way its cursor stays: a resize that passes over a heading's body
        // does not turn into the hand, nor a move over a grip into the arrows.
        if (header->hitPart() == MR_CLCHeader::Grip && !moved_)
            preview_->SetCursor(wxCursor(wxCURSOR_SIZEWE));
        else if (header->hitPart() == MR_CLCHeader::Body && !resized_)
            preview_->SetCursor(wxCursor(wxCURSOR_HAND));
    }

    // A press without movement changes nothing, and neither does a motion whose press was not on a
    // heading, since no start was recorded.
    const bool dragging = dragStartX_ != -1 && dragColumn_ != Column() && x != dragStartX_;
    if (dragging && dragStartWidth_ != -1) {
        resized_ = true;
        // Measured from the width at the press, not from the last step, so cut fractions do not
        // add up. Started at 200 on a column 100 wide, a pointer at 230 gives 100 + 30 = 130, then
        // held between the two limits.
        double width = dragStartWidth_ + (x - dragStartX_);
        if (width <= kMinDragWidth)
            width = kMinDragWidth;
        else if (width > kMaxDragWidth)
            width = kMaxDragWidth;
        working_.setColumnWidth(dragColumn_, static_cast<int>(width));
        updatePreviewExtent();
        repaintPreview();
    } else if (dragging) {
        moved_ = true;
        size_t index = 0;
        const ViewableColumn* dragged = findIn(working_, dragColumn_, &index);
        if (!dragged)
            return;
        const auto& columns = working_.columns();
        // Left edges of the headings, one pixel apart: widths 100, 50 and 80 give 0, 101 and 152.
        std::vector<double> lefts(columns.size(), 0);
        for (size_t i = 1; i < columns.size(); ++i)
            lefts[i] = lefts[i - 1] + columns[i - 1].width + 1;
        bool changed = false;
        const ViewableColumn moving = *dragged;
        // The column changes places with a neighbour once the pointer passes that neighbour's
        // middle, one place per event. With those widths, the third column moves left when x falls
        // below 101 + 25 = 126, and the first moves right when x goes above 126.
        if (index > 0 && x < lefts[index - 1] + columns[index - 1].width / 2) {
            const Column before = columns[index - 1].column;
            changed = working_.moveColumn(moving, before);
        } else if (index + 1 < columns.size() &&
                   lefts[index + 1] + columns[index + 1].width / 2 < x) {
            const ViewableColumn next = columns[index + 1];
            changed = working_.moveColumn(next, dragColumn_);
        }
        if (changed) {
            refreshColumnList();
            repaintPreview();
        }
    }
}

// The one place where the edits leave the page: the whole table is replaced at once, header
// options included. Without an active layout the format is left alone.
void FormatColumns::apply(LayoutFormat& format)
{
    if (!view_ || !view_->activeLayout())
        return;
    format.table = working_;
}
