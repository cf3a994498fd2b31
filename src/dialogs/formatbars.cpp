#include "dialogs/formatbars.h"

#include <algorithm>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontdlg.h>
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <glog/logging.h>

#include "app/colorbutton.h"
#include "app/fontbutton.h"
#include "dialogs/formatpagekeys.h"
#include "layout/layoutdata.h"
#include "layout/layoutformat.h"
#include "view/projectview.h"
#include "widgets/spinfields.h"

wxIMPLEMENT_DYNAMIC_CLASS(FormatBars, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(FormatBars, wxPanel)
    EVT_GRID_CMD_SELECT_CELL(FormatBars::ID_BARS, FormatBars::onBarSelected)
    EVT_GRID_CMD_RANGE_SELECTED(FormatBars::ID_BARS, FormatBars::onRowsSelected)
    EVT_COMMAND_RANGE(FormatBars::ID_FIRST_PART, FormatBars::ID_FIRST_PART + 10,
                      wxEVT_BUTTON, FormatBars::onPartButton)
    EVT_CHOICE(FormatBars::ID_LABEL_FIELD, FormatBars::onLabelField)
    EVT_BUTTON(FormatBars::ID_LABEL_FONT, FormatBars::onLabelFont)
    EVT_CHECKBOX(FormatBars::ID_ENDPOINT_SHOW, FormatBars::onEndpointShow)
    EVT_SPINCTRL(FormatBars::ID_ENDPOINT_SIZE, FormatBars::onEndpointSpin)
    EVT_BUTTON(FormatBars::ID_ENDPOINT_COLOUR, FormatBars::onEndpointColour)
    EVT_CHOICE(FormatBars::ID_ENDPOINT_SHAPE, FormatBars::onEndpointShape)
    EVT_CHECKBOX(FormatBars::ID_CENTER_SHOW, FormatBars::onCenterShow)
    EVT_SPINCTRL(FormatBars::ID_CENTER_HEIGHT, FormatBars::onCenterHeight)
    EVT_BUTTON(FormatBars::ID_CENTER_COLOUR, FormatBars::onCenterColour)
    EVT_BUTTON(FormatBars::ID_RESET, FormatBars::onResetToDefaults)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    const char* const kFieldItems[] = {
        "None",
        "Activity ID",
        "Description",
        "Early Start",
        "Late Start",
        "Early Finish",
        "Late Finish",
        "Activity Type",
        "Budgeted Cost",
        "Cost To Date",
        "Calendar",
        "Cost Account",
        "Free Float",
        "Total Float",
        "Original Duration",
        "Remaining Duration",
        "Percent Complete",
    };

    const char* const kShapeItems[] = {"Square", "Circle", "Triangle", "Inverted Triangle"};

    // The least size of a part button: labels are wide, end symbols narrow,
    // and the three of the middle row share their cell 1 : 2 : 1. The
    // buttons grow with the page; their pictures follow their sizes.
    wxSize partMinSize(BarStylePart part)
    {
        switch (part) {
            case BarStylePart::LeftEndpoint:
            case BarStylePart::RightEndpoint:
                return wxSize(36, 28);
            case BarStylePart::CenterBar:
                return wxSize(72, 28);
            default:
                return wxSize(110, 28);
        }
    }

    // A part button is all picture: the toolkit draws no frame, padding or
    // hover shade around it, so that the pictures of the middle row join
    // into one bar. Only the keyboard focus is still marked.
    class PartButton : public wxBitmapButton {
    public:
        PartButton(wxWindow* parent, wxWindowID id, const wxSize& least)
            : wxBitmapButton(parent, id, wxBitmap(least), wxDefaultPosition, least,
                             wxBU_AUTODRAW | wxBU_EXACTFIT | wxBORDER_NONE)
        {
#ifdef __WXGTK3__
            GTKApplyCssStyle(
                "* { padding: 0; margin: 0; border-width: 0; min-width: 0;"
                " min-height: 0; box-shadow: none; background-image: none;"
                " background-color: white; }");
#endif
            // The picture never decides the size: the size decides the
            // picture.
            SetMinSize(least);
        }
    };

    bool isLabelPart(BarStylePart part)
    {
        switch (part) {
            case BarStylePart::None:
            case BarStylePart::LeftEndpoint:
            case BarStylePart::CenterBar:
            case BarStylePart::RightEndpoint:
                return false;
            default:
                return true;
        }
    }

    void showGroup(wxStaticBoxSizer * group, bool show)
    {
        group->GetStaticBox()->Show(show);
        group->ShowItems(show);
    }

    // Gives the focus to the first of `window`'s siblings after it (before
    // it), going round, that takes the focus from the keyboard.
    bool focusBeside(wxWindow & window, bool forward)
    {
        wxWindow* parent = window.GetParent();
        if (!parent)
            return false;
        std::vector<wxWindow*> siblings(parent->GetChildren().begin(), parent->GetChildren().end());
        if (!forward)
            std::reverse(siblings.begin(), siblings.end());
        const auto at = std::find(siblings.begin(), siblings.end(), &window);
        if (at == siblings.end())
            return false;
        const size_t from = static_cast<size_t>(at - siblings.begin());
        for (size_t i = 1; i < siblings.size(); ++i) {
            wxWindow* next = siblings[(from + i) % siblings.size()];
            if (!next->IsTopLevel() && next->CanAcceptFocusFromKeyboard()) {
                next->SetFocus();
                return true;
            }
        }
        return false;
    }

}  // namespace

FormatBars::FormatBars() = default;

FormatBars::FormatBars(ProjectView* view, wxWindow* parent, wxWindowID id, const wxString&,
                       const wxPoint& pos, const wxSize& size, long style)
{
    Create(view, parent, id, pos, size, style);
}

bool FormatBars::Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                        const wxSize& size, long)
{
    view_ = view;
    if (const LayoutData* layout = view_ ? view_->activeLayout() : nullptr)
        styles_ = layout->bars().values();
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    // A page of a notebook: the frame styles a dialog would take do not
    // apply.
    if (!wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL, "panel"))
        return false;
    // Escape and Enter still reach the Format window from every control.
    passWindowKeysOn(*this);
    createControls();
    fillBarList();
    // Until a style is chosen there is nothing to configure.
    showAppearance(false);
    GetSizer()->SetSizeHints(this);
    renderPartButtons();
    return true;
}

void FormatBars::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* available = new wxStaticBoxSizer(wxVERTICAL, this, _("Available bars"));
    top->Add(available, 1, wxEXPAND | wxALL, 5);
    grid_ = new wxGrid(available->GetStaticBox(), ID_BARS, wxDefaultPosition, wxSize(450, 150));
    grid_->CreateGrid(0, 3);
    grid_->SetMinSize(wxSize(450, 150));
    grid_->SetRowLabelSize(0);
    grid_->SetColLabelSize(25);
    grid_->SetDefaultRowSize(25);
    grid_->SetSelectionMode(wxGrid::wxGridSelectRows);
    grid_->EnableEditing(false);
    // Rows are chosen whole and never edited: Tab leaves the list rather
    // than walking its cells, and Enter is the window's.
    grid_->Bind(wxEVT_KEY_DOWN, &FormatBars::onListKey, this);
    enterPressesDefault(*grid_);
    available->Add(grid_, 1, wxEXPAND | wxALL, 5);

    appearanceBox_ = new wxStaticBoxSizer(wxVERTICAL, this, _("Configure Bar Appearance"));
    top->Add(appearanceBox_, 1, wxEXPAND | wxALL, 5);
    wxWindow* box = appearanceBox_->GetStaticBox();
    appearance_ = new wxPanel(box, ID_APPEARANCE, wxDefaultPosition, wxDefaultSize,
                              wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    appearance_->SetBackgroundColour(*wxWHITE);
    appearanceBox_->Add(appearance_, 0, wxEXPAND | wxALL, 5);
    auto* cells = new wxFlexGridSizer(3, 3, 0, 0);
    for (int i = 0; i < 3; ++i) {
        cells->AddGrowableRow(i);
        cells->AddGrowableCol(i);
    }
    appearance_->SetSizer(cells);
    for (int p = 1; p <= kBarStylePartCount; ++p) {
        const auto part = static_cast<BarStylePart>(p);
        auto* button = new PartButton(appearance_, ID_FIRST_PART + p - 1, partMinSize(part));
        button->SetBackgroundColour(*wxWHITE);
        button->SetToolTip("Click to modify");
        // A page laid out anew draws its part pictures at their new sizes.
        button->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            renderPartButtonsLater();
        });
        parts_[p - 1] = button;
    }
    const auto add = [&](BarStylePart part) {
        cells->Add(partButton(part), 1, wxEXPAND | wxALL, 1);
    };
    add(BarStylePart::TopLeftText);
    add(BarStylePart::TopCenterText);
    add(BarStylePart::TopRightText);
    add(BarStylePart::MiddleLeftText);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(partButton(BarStylePart::LeftEndpoint), 1, wxEXPAND | wxTOP | wxBOTTOM, 1);
    middle->Add(partButton(BarStylePart::CenterBar), 2, wxEXPAND | wxTOP | wxBOTTOM, 1);
    middle->Add(partButton(BarStylePart::RightEndpoint), 1, wxEXPAND | wxTOP | wxBOTTOM, 1);
    cells->Add(middle, 1, wxEXPAND);
    add(BarStylePart::MiddleRightText);
    add(BarStylePart::BottomLeftText);
    add(BarStylePart::BottomCenterText);
    add(BarStylePart::BottomRightText);
    // At least 100 by 100, and whatever the part buttons ask for beyond
    // that: a fixed size would squeeze the lowest row of buttons.
    wxSize least = appearance_->GetBestSize();
    least.IncTo(wxSize(100, 100));
    appearance_->SetMinSize(least);

    const auto row = [](wxStaticBoxSizer* group) {
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        group->Add(sizer, 0, wxALL, 0);
        return sizer;
    };
    const auto label = [](wxSizer* sizer, wxWindow* parent, const wxString& text) {
        sizer->Add(new wxStaticText(parent, wxID_STATIC, text), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                   5);
    };

    textGroup_ = new wxStaticBoxSizer(wxVERTICAL, box, _("Configure Text"));
    appearanceBox_->Add(textGroup_, 0, wxEXPAND | wxALL, 5);
    {
        wxWindow* parent = textGroup_->GetStaticBox();
        wxSizer* line = row(textGroup_);
        label(line, parent, _("Text"));
        wxArrayString fields;
        for (const char* item : kFieldItems)
            fields.Add(wxGetTranslation(item));
        labelField_ =
            new wxChoice(parent, ID_LABEL_FIELD, wxDefaultPosition, wxDefaultSize, fields);
        line->Add(labelField_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        label(line, parent, _("Font"));
        labelFace_ = new wxTextCtrl(parent, ID_LABEL_FACE, wxEmptyString, wxDefaultPosition,
                                    wxSize(140, -1), wxTE_READONLY);
        line->Add(labelFace_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        labelFont_ = new FontButton(parent, ID_LABEL_FONT, _("Font..."));
        line->Add(labelFont_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    endpointGroup_ = new wxStaticBoxSizer(wxVERTICAL, box, _("Configure Endpoint"));
    appearanceBox_->Add(endpointGroup_, 0, wxEXPAND | wxALL, 5);
    {
        wxWindow* parent = endpointGroup_->GetStaticBox();
        wxSizer* line = row(endpointGroup_);
        endpointShow_ = new wxCheckBox(parent, ID_ENDPOINT_SHOW, _("Show"));
        line->Add(endpointShow_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        label(line, parent, _("Size"));
        endpointSize_ = new wxSpinCtrl(parent, ID_ENDPOINT_SIZE, "0", wxDefaultPosition,
                                       wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 0);
        watchTypedChanges(*endpointSize_);
        line->Add(endpointSize_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        label(line, parent, _("Color"));
        endpointColour_ = new ColorButton(parent, ID_ENDPOINT_COLOUR, *wxWHITE, wxDefaultPosition,
                                          wxSize(40, 22));
        line->Add(endpointColour_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        label(line, parent, _("Shape"));
        wxArrayString shapes;
        for (const char* item : kShapeItems)
            shapes.Add(wxGetTranslation(item));
        endpointShape_ =
            new wxChoice(parent, ID_ENDPOINT_SHAPE, wxDefaultPosition, wxDefaultSize, shapes);
        line->Add(endpointShape_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    centerGroup_ = new wxStaticBoxSizer(wxVERTICAL, box, _("Configure Center Bar"));
    appearanceBox_->Add(centerGroup_, 0, wxEXPAND | wxALL, 5);
    {
        wxWindow* parent = centerGroup_->GetStaticBox();
        wxSizer* line = row(centerGroup_);
        centerShow_ = new wxCheckBox(parent, ID_CENTER_SHOW, _("Show"));
        line->Add(centerShow_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        label(line, parent, _("Height"));
        centerHeight_ = new wxSpinCtrl(parent, ID_CENTER_HEIGHT, "0", wxDefaultPosition,
                                       wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 0);
        line->Add(centerHeight_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        label(line, parent, _("Color"));
        centerColour_ =
            new ColorButton(parent, ID_CENTER_COLOUR, *wxWHITE, wxDefaultPosition, wxSize(40, 22));
        line->Add(centerColour_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    top->Add(bottom, 0, wxEXPAND | wxALL, 5);
    bottom->AddStretchSpacer();
    bottom->Add(new wxButton(this, ID_RESET, _("Reset to defaults")), 0, wxALL, 0);
}

wxBitmapButton* FormatBars::partButton(BarStylePart part) const
{
    const int p = static_cast<int>(part);
    return p >= 1 && p <= kBarStylePartCount ? parts_[p - 1] : nullptr;
}

const BarDrawingInfo* FormatBars::currentStyle() const
{
    return current_ >= 0 && current_ < int(styles_.size()) ? &styles_[current_] : nullptr;
}

const BarDrawingInfo* FormatBars::findStyle(const wxString& name) const
{
    for (const BarDrawingInfo& style : styles_)
        if (style.name == name)
            return &style;
    return nullptr;
}

void FormatBars::fillBarList()
{
    filling_ = true;
    grid_->BeginBatch();
    grid_->ClearSelection();
    if (grid_->GetNumberRows() > 0)
        grid_->DeleteRows(0, grid_->GetNumberRows());
    grid_->SetColLabelValue(0, "Bar Name");
    grid_->SetColLabelValue(1, "Description");
    grid_->SetColLabelValue(2, "Appearance");
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    grid_->SetLabelFont(font);
    grid_->SetDefaultCellFont(font);
    ScheduleVisualizer* visualizer = view_ ? view_->getVisualizer() : nullptr;
    for (const BarDrawingInfo& style : styles_) {
        const int row = grid_->GetNumberRows();
        grid_->AppendRows(1);
        grid_->SetCellValue(row, 0, style.name);
        grid_->SetCellValue(row, 1, style.description);
        grid_->SetCellRenderer(row, 2,
                               new GridCellBarRenderer(visualizer, [this](const wxString& name) {
                                   return findStyle(name);
                               }));
        for (int col = 0; col < 3; ++col)
            grid_->SetReadOnly(row, col);
    }
    grid_->AutoSizeColumns(true);
    // The list is at least as wide as its columns beside its scroll bar, so
    // that the Appearance column shows whole.
    int columns = 0;
    for (int col = 0; col < grid_->GetNumberCols(); ++col)
        columns += grid_->GetColSize(col);
    const int least = columns + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, grid_) + 4;
    if (least > grid_->GetMinSize().x)
        grid_->SetMinSize(wxSize(least, grid_->GetMinSize().y));
    grid_->EndBatch();
    filling_ = false;
}

void FormatBars::selectRow(int row)
{
    grid_->SetGridCursor(row, 0);
    grid_->SelectRow(row);
}

void FormatBars::onBarSelected(wxGridEvent& event)
{
    event.Skip();
    if (!event.Selecting())
        return;
    chooseRow(event.GetRow());
    // The arrow keys move the grid's cursor alone: the row whose style is
    // now shown is marked chosen, as a click marks it.
    const int row = event.GetRow();
    if (!filling_ && row >= 0 && row < grid_->GetNumberRows() && !grid_->IsInSelection(row, 0))
        grid_->SelectRow(row);
}

void FormatBars::onRowsSelected(wxGridRangeSelectEvent& event)
{
    // A click on the row the grid's cursor already stands on selects the
    // row without moving the cursor.
    event.Skip();
    if (event.Selecting())
        chooseRow(event.GetTopRow());
}

void FormatBars::chooseRow(int row)
{
    // The grid moves its cursor to a new first row by itself while it is
    // filled: that is no choice of the user's.
    if (filling_)
        return;
    if (firstSelection_) {
        showAppearance(true);
        firstSelection_ = false;
    }
    if (row >= 0 && row < grid_->GetNumberRows()) {
        const wxString name = grid_->GetCellValue(row, 0);
        current_ = -1;
        if (!name.empty()) {
            for (size_t i = 0; i < styles_.size(); ++i) {
                if (styles_[i].name == name) {
                    current_ = static_cast<int>(i);
                    break;
                }
            }
            if (current_ < 0)
                LOG(ERROR) << "Could not find bar selected in format bars";
        }
        loadPart();
    }
    Refresh();
}

void FormatBars::onListKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // The grid opens with its cursor ringing the first style and no style
    // chosen: the first Up or Down chooses the ringed row, where the grid
    // would move on to the row after it.
    if ((key == WXK_UP || key == WXK_DOWN || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_DOWN) &&
        !event.HasAnyModifiers() && !grid_->IsSelection() && grid_->GetNumberRows() > 0) {
        selectRow(std::max(grid_->GetGridCursorRow(), 0));
        return;
    }
    // Up on the first style and Down on the last have nowhere to go: the
    // grid would clear the chosen row and leave none chosen.
    const int cursor = grid_->GetGridCursorRow();
    if (((key == WXK_UP || key == WXK_NUMPAD_UP) && cursor == 0) ||
        ((key == WXK_DOWN || key == WXK_NUMPAD_DOWN) && cursor == grid_->GetNumberRows() - 1)) {
        if (!event.HasAnyModifiers())
            return;
    }
    if (key != WXK_TAB || event.AltDown()) {
        event.Skip();
        return;
    }
    const bool forward = !event.ShiftDown();
    // Ctrl+Tab leaves the Format window's notebook, as it does from every
    // other control of the page: to the control beside the notebook.
    if (event.ControlDown()) {
        wxWindow* book = nullptr;
        for (wxWindow* outer = GetParent(); outer && !outer->IsTopLevel();
             outer = outer->GetParent())
            if (dynamic_cast<wxBookCtrlBase*>(outer))
                book = outer;
        if (book && focusBeside(*book, forward))
            return;
    }
    // The toolkit moves the focus one control at a time from where it is,
    // and the list's own parts (its cells, the list itself) count as
    // controls to it.
    const auto inList = [this](const wxWindow* window) {
        for (; window; window = window->GetParent())
            if (window == grid_)
                return true;
        return false;
    };
    for (int step = 0; step < 8 && inList(FindFocus()); ++step)
        grid_->Navigate(forward ? wxNavigationKeyEvent::IsForward
                                : wxNavigationKeyEvent::IsBackward);
}

void FormatBars::onPartButton(wxCommandEvent& event)
{
    part_ = static_cast<BarStylePart>(event.GetId() - ID_FIRST_PART + 1);
    loadPart();
}

void FormatBars::showAppearance(bool show)
{
    appearanceBox_->GetStaticBox()->Show(show);
    appearanceBox_->ShowItems(show);
    if (show)
        showPartGroup();
    else
        Layout();
}

void FormatBars::showPartGroup()
{
    const bool label = isLabelPart(part_);
    const bool endpoint =
        part_ == BarStylePart::LeftEndpoint || part_ == BarStylePart::RightEndpoint;
    const bool centre = part_ == BarStylePart::CenterBar;
    showGroup(textGroup_, label);
    showGroup(endpointGroup_, endpoint);
    showGroup(centerGroup_, centre);
    Layout();
    Refresh();
    renewTabOrder(*this);
}

bool FormatBars::isAppearanceShown() const
{
    return appearanceBox_->GetStaticBox()->IsShown() && appearance_->IsShown();
}

bool FormatBars::isTextGroupShown() const
{
    return textGroup_->GetStaticBox()->IsShown();
}

bool FormatBars::isEndpointGroupShown() const
{
    return endpointGroup_->GetStaticBox()->IsShown();
}

bool FormatBars::isCenterGroupShown() const
{
    return centerGroup_->GetStaticBox()->IsShown();
}

BarEndpointInfo* FormatBars::currentEndpoint()
{
    if (current_ < 0)
        return nullptr;
    if (part_ == BarStylePart::LeftEndpoint)
        return &styles_[current_].leftEndpoint;
    if (part_ == BarStylePart::RightEndpoint)
        return &styles_[current_].rightEndpoint;
    return nullptr;
}

void FormatBars::loadPart()
{
    loading_ = true;
    if (const BarDrawingInfo* style = currentStyle()) {
        const BarTextInfo* label = labelOf(*style, part_);
        const BarTextInfo shown = label ? *label : BarTextInfo();
        labelField_->SetSelection(static_cast<int>(shown.field));
        const wxFont font = makeWxFont(shown.font);
        labelFace_->SetFont(font);
        labelFace_->SetValue(shown.font.face);

        const BarEndpointInfo endpoint = part_ == BarStylePart::LeftEndpoint ? style->leftEndpoint
                                         : part_ == BarStylePart::RightEndpoint
                                             ? style->rightEndpoint
                                             : BarEndpointInfo();
        const bool on = endpoint.fillKind != BarFillKind::None;
        endpointShow_->SetValue(on);
        const int shape = static_cast<int>(endpoint.shape);
        endpointShape_->SetSelection(shape >= 0 && shape <= 3 ? shape : 2);
        endpointSize_->SetValue(on ? endpoint.width : 0);
        if (endpoint.fillKind == BarFillKind::Vector && endpoint.body &&
            endpoint.body->colour.IsOk())
            endpointColour_->setColour(endpoint.body->colour);

        centerShow_->SetValue(style->bar.shape != BarShape::None);
        centerHeight_->SetValue(style->bar.height);
        if (style->bar.body)
            centerColour_->setColour(style->bar.body->colour);
    }
    loading_ = false;
    if (!firstSelection_)
        showPartGroup();
    refreshPreviews();
}

void FormatBars::refreshPreviews()
{
    renderPartButtons();
    grid_->ForceRefresh();
}

void FormatBars::renderPartButtons()
{
    ScheduleVisualizer* visualizer = view_ ? view_->getVisualizer() : nullptr;
    // Measured every time: the buttons grow and shrink with the page.
    const std::array<wxSize, kBarStylePartCount> sizes = measurePartButtons();
    const int leftWidth = sizes[static_cast<int>(BarStylePart::LeftEndpoint) - 1].x;
    for (int p = 1; p <= kBarStylePartCount; ++p) {
        const auto part = static_cast<BarStylePart>(p);
        partButton(part)->SetBitmapLabel(renderPartPreview(visualizer, currentStyle(), part,
                                                           sizes[p - 1], leftWidth, part == part_));
    }
}

std::array<wxSize, kBarStylePartCount> FormatBars::measurePartButtons() const
{
    // The whole client area: the buttons draw no frame of their own, so a
    // picture any smaller would leave a white seam between the three
    // pictures of the middle row, which make one bar.
    std::array<wxSize, kBarStylePartCount> sizes;
    for (int p = 1; p <= kBarStylePartCount; ++p)
        sizes[p - 1] = partButton(static_cast<BarStylePart>(p))->GetClientSize();
    return sizes;
}

void FormatBars::renderPartButtonsLater()
{
    // One rendering for all the buttons a layout resizes at once.
    if (renderPending_)
        return;
    renderPending_ = true;
    CallAfter([this] {
        renderPending_ = false;
        renderPartButtons();
    });
}

void FormatBars::onLabelField(wxCommandEvent&)
{
    if (loading_ || current_ < 0)
        return;
    if (BarTextInfo* label = labelOf(styles_[current_], part_))
        label->setField(static_cast<BarLabelField>(labelField_->GetSelection()));
    loadPart();
}

void FormatBars::onLabelFont(wxCommandEvent&)
{
    if (current_ < 0)
        return;
    BarTextInfo* label = labelOf(styles_[current_], part_);
    if (!label)
        return;
    wxFontData data;
    data.SetInitialFont(makeWxFont(label->font));
    data.EnableEffects(false);
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() == wxID_OK)
        label->setFont(describeFont(dialog.GetFontData().GetChosenFont()));
    loadPart();
}

void FormatBars::storeEndpoint(BarEndpointInfo& endpoint)
{
    // An end switched on for the first time gets an outline and a body to
    // draw with.
    if (!endpoint.outline)
        endpoint.setOutline(PenDescription{*wxBLACK, 1, DrawStyle::Solid});
    if (!endpoint.body)
        endpoint.setBody(BrushDescription{endpointColour_->getColour(), DrawStyle::Solid});
}

void FormatBars::onEndpointShow(wxCommandEvent&)
{
    BarEndpointInfo* endpoint = loading_ ? nullptr : currentEndpoint();
    if (!endpoint)
        return;
    endpoint->setFillKind(endpointShow_->GetValue() ? BarFillKind::Vector : BarFillKind::None);
    storeEndpoint(*endpoint);
    loadPart();
}

void FormatBars::onEndpointSpin(wxSpinEvent&)
{
    BarEndpointInfo* endpoint = loading_ ? nullptr : currentEndpoint();
    if (!endpoint)
        return;
    // A typed 0 changes nothing: only the arrows take an end down to no
    // size at all. The field then shows the size the end keeps, so that
    // what it shows and where its arrows go from is what is stored.
    const bool typed = changeIsTyped(*endpointSize_);
    const int size = endpointSize_->GetValue();
    if (typed && size <= 0) {
        loadPart();
        return;
    }
    endpoint->setSize(wxSize(size, size));
    storeEndpoint(*endpoint);
    loadPart();
}

void FormatBars::onEndpointColour(wxCommandEvent&)
{
    const bool chosen = endpointColour_->chooseColour();
    BarEndpointInfo* endpoint = currentEndpoint();
    if (!endpoint)
        return;
    if (chosen)
        endpoint->setBody(BrushDescription{endpointColour_->getColour(), DrawStyle::Solid});
    storeEndpoint(*endpoint);
    loadPart();
}

void FormatBars::onEndpointShape(wxCommandEvent&)
{
    BarEndpointInfo* endpoint = loading_ ? nullptr : currentEndpoint();
    if (!endpoint)
        return;
    const wxString text = endpointShape_->GetStringSelection();
    for (int shape = 0; shape < 4; ++shape)
        if (text == wxGetTranslation(kShapeItems[shape]))
            endpoint->setShape(static_cast<EndpointShape>(shape));
    storeEndpoint(*endpoint);
    loadPart();
}

void FormatBars::onCenterShow(wxCommandEvent&)
{
    if (loading_ || current_ < 0 || part_ != BarStylePart::CenterBar)
        return;
    styles_[current_].bar.setShape(centerShow_->GetValue() ? BarShape::Rectangle : BarShape::None);
    loadPart();
}

void FormatBars::onCenterHeight(wxSpinEvent&)
{
    if (loading_ || current_ < 0 || part_ != BarStylePart::CenterBar)
        return;
    styles_[current_].bar.setHeight(centerHeight_->GetValue());
    loadPart();
}

void FormatBars::onCenterColour(wxCommandEvent&)
{
    if (!centerColour_->chooseColour())
        return;
    if (current_ < 0 || part_ != BarStylePart::CenterBar)
        return;
    styles_[current_].bar.setBody(BrushDescription{centerColour_->getColour(), DrawStyle::Solid});
    loadPart();
}

void FormatBars::onResetToDefaults(wxCommandEvent&)
{
    LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    if (!layout)
        return;
    styles_ = layout->resetBarValues();
    reset_ = true;
    current_ = -1;
    fillBarList();
    refreshPreviews();
}

void FormatBars::apply(LayoutFormat& format)
{
    if (!view_ || !view_->activeLayout())
        return;
    format.bars = styles_;
    // After a reset the layout takes styles of its own: the ones it may
    // share with a layout it was cloned from keep their looks.
    format.freshBars = reset_;
}
