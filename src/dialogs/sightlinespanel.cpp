/*
 * Shows the sight line settings of the active layout and writes them into a LayoutFormat on
 * request. The Row number ties everything together: it indexes the kRows table, the rows_ controls
 * and the touched flags, and fieldsOf maps it to the members of a SightLines record. Create builds
 * the controls and then fills them from the layout, keeping a copy in filled_. The handlers change
 * controls only; apply later combines the controls with filled_, so that stored values the
 * controls cannot represent survive.
 */
#include "dialogs/sightlinespanel.h"

#include <set>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/colorbutton.h"
#include "dialogs/formatpagekeys.h"
#include "layout/layoutdata.h"
#include "layout/layoutformat.h"
#include "layout/unitword.h"
#include "view/projectview.h"

wxIMPLEMENT_DYNAMIC_CLASS(SightlinesPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(SightlinesPanel, wxPanel)
    EVT_CHECKBOX(SightlinesPanel::ID_PROJECT_START, SightlinesPanel::onShown)
    EVT_CHECKBOX(SightlinesPanel::ID_PROJECT_FINISH, SightlinesPanel::onShown)
    EVT_CHECKBOX(SightlinesPanel::ID_DATA_DATE, SightlinesPanel::onShown)
    EVT_CHECKBOX(SightlinesPanel::ID_TODAY, SightlinesPanel::onShown)
    EVT_CHECKBOX(SightlinesPanel::ID_MAJOR, SightlinesPanel::onShown)
    EVT_CHECKBOX(SightlinesPanel::ID_MINOR, SightlinesPanel::onShown)
    EVT_BUTTON(SightlinesPanel::ID_PROJECT_START_COLOUR, SightlinesPanel::onColour)
    EVT_BUTTON(SightlinesPanel::ID_PROJECT_FINISH_COLOUR, SightlinesPanel::onColour)
    EVT_BUTTON(SightlinesPanel::ID_DATA_DATE_COLOUR, SightlinesPanel::onColour)
    EVT_BUTTON(SightlinesPanel::ID_TODAY_COLOUR, SightlinesPanel::onColour)
    EVT_BUTTON(SightlinesPanel::ID_MAJOR_COLOUR, SightlinesPanel::onColour)
    EVT_BUTTON(SightlinesPanel::ID_MINOR_COLOUR, SightlinesPanel::onColour)
    EVT_BUTTON(SightlinesPanel::ID_NONWORK_BACKGROUND, SightlinesPanel::onColour)
    EVT_BUTTON(SightlinesPanel::ID_NONWORK_BORDER, SightlinesPanel::onColour)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    // Upper end of the spin control's range; the lower end is 1.
    constexpr int kMaxSpread = 10000;

    // The fixed part of a row: its control ids and the values shown until fill finds a layout.
    struct RowSpec {
        const char* label;
        int check;
        int colour;
        int lineType;
        const char* initialType;
        // Zero can serve as the mark for "no spread" because the real control ids start far above
        // it.
        int spread;  // 0: a date line
        int unit;
        int initialSpread;
        const char* initialUnit;
    };

    // The order must follow the Row enum, since createControls reads kRows[r] and stores the
    // controls in rows_[r]. An entry out of place would put one line's label on another line's
    // settings.
    const RowSpec kRows[SightlinesPanel::kRowCount] = {
        {"Project Start", SightlinesPanel::ID_PROJECT_START,
         SightlinesPanel::ID_PROJECT_START_COLOUR, SightlinesPanel::ID_PROJECT_START_TYPE, "Dotted",
         0, 0, 0, nullptr},
        {"Project Finish", SightlinesPanel::ID_PROJECT_FINISH,
         SightlinesPanel::ID_PROJECT_FINISH_COLOUR, SightlinesPanel::ID_PROJECT_FINISH_TYPE,
         "Dotted", 0, 0, 0, nullptr},
        {"Data Date", SightlinesPanel::ID_DATA_DATE, SightlinesPanel::ID_DATA_DATE_COLOUR,
         SightlinesPanel::ID_DATA_DATE_TYPE, "Solid", 0, 0, 0, nullptr},
        {"Today", SightlinesPanel::ID_TODAY, SightlinesPanel::ID_TODAY_COLOUR,
         SightlinesPanel::ID_TODAY_TYPE, "Solid", 0, 0, 0, nullptr},
        {"Major Sightlines", SightlinesPanel::ID_MAJOR, SightlinesPanel::ID_MAJOR_COLOUR,
         SightlinesPanel::ID_MAJOR_TYPE, "Long Dash", SightlinesPanel::ID_MAJOR_SPREAD,
         SightlinesPanel::ID_MAJOR_UNIT, 1, "Months"},
        {"Minor Sightlines", SightlinesPanel::ID_MINOR, SightlinesPanel::ID_MINOR_COLOUR,
         SightlinesPanel::ID_MINOR_TYPE, "Short Dash", SightlinesPanel::ID_MINOR_SPREAD,
         SightlinesPanel::ID_MINOR_UNIT, 2, "Days"},
    };

    // The grid lines can be drawn in these units only.
    const char* const kUnitWords[] = {"Days", "Weeks", "Months", "Years"};

    // A name the choice does not list leaves it as it was.
    void selectText(wxChoice & choice, const wxString& text)
    {
        // The second argument makes the search case-sensitive, so "days" would not find "Days".
        const int index = choice.FindString(text, true);
        if (index != wxNOT_FOUND)
            choice.SetSelection(index);
    }

    // What the row shows and how it is drawn, one line of the record.
    struct LineFields {
        // Points into one particular record, unlike the member pointers below, which need a record
        // supplied at each call. The record passed to fieldsOf must therefore outlive this struct.
        bool* shown;
        wxColour (SightLines::*colour)() const;
        void (SightLines::*setColour)(const wxColour&);
        wxString (SightLines::*type)() const;
        void (SightLines::*setType)(const wxString&);
    };

    // Lets fill and apply treat the six rows in one loop, although SightLines has separately named
    // members for each. The record is taken as non-const because apply writes through the result.
    LineFields fieldsOf(SightLines & lines, SightlinesPanel::Row row)
    {
        switch (row) {
            case SightlinesPanel::ProjectStart:
                return {&lines.projectStartShown, &SightLines::projectStartLineColour,
                        &SightLines::setProjectStartLineColour, &SightLines::projectStartLineType,
                        &SightLines::setProjectStartLineType};
            case SightlinesPanel::ProjectFinish:
                return {&lines.projectFinishShown, &SightLines::projectFinishLineColour,
                        &SightLines::setProjectFinishLineColour, &SightLines::projectFinishLineType,
                        &SightLines::setProjectFinishLineType};
            case SightlinesPanel::DataDate:
                return {&lines.dataDateShown, &SightLines::dataDateLineColour,
                        &SightLines::setDataDateLineColour, &SightLines::dataDateLineType,
                        &SightLines::setDataDateLineType};
            case SightlinesPanel::Today:
                return {&lines.todayShown, &SightLines::todayLineColour,
                        &SightLines::setTodayLineColour, &SightLines::todayLineType,
                        &SightLines::setTodayLineType};
            case SightlinesPanel::Major:
                return {&lines.majorShown, &SightLines::majorColour, &SightLines::setMajorColour,
                        &SightLines::majorLineType, &SightLines::setMajorLineType};
            // Minor lands here, and so would a row added to the enum without a case of its own.
            default:
                return {&lines.minorShown, &SightLines::minorColour, &SightLines::setMinorColour,
                        &SightLines::minorLineType, &SightLines::setMinorLineType};
        }
    }

}  // namespace

SightlinesPanel::SightlinesPanel() = default;

SightlinesPanel::SightlinesPanel(ProjectView* view, wxWindow* parent, wxWindowID id,
                                 const wxPoint& pos, const wxSize& size, long style)
{
    Create(view, parent, id, pos, size, style);
}

bool SightlinesPanel::Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
{
    // Set before anything else because fill reads it. The remaining order matters too: the panel
    // must exist before it can be a parent, and fill dereferences the controls that createControls
    // makes.
    view_ = view;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // Escape and Enter still reach the Format window from every control.
    passWindowKeysOn(*this);
    createControls();
    fill();
    GetSizer()->Fit(this);
    return true;
}

void SightlinesPanel::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Sightlines"));
    top->Add(box, 0, wxEXPAND | wxALL, 5);
    // The controls are children of the static box, not of the panel. Their button and check box
    // events climb through the box to the panel's event table.
    wxWindow* parent = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    // Columns are check box, colour and settings; the settings column takes the spare width.
    grid->AddGrowableCol(2);
    box->Add(grid, 0, wxEXPAND | wxALL, 5);

    wxArrayString types;
    for (const wxString& type : sightLineTypes())
        types.Add(type);
    // The words go in untranslated, because apply hands the selected text to parseUnitWord.
    wxArrayString units;
    for (const char* unit : kUnitWords)
        units.Add(unit);

    for (int r = 0; r < kRowCount; ++r) {
        const RowSpec& spec = kRows[r];
        RowControls& row = rows_[r];
        row.shown = new wxCheckBox(parent, spec.check, wxGetTranslation(spec.label));
        grid->Add(row.shown, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row.colour =
            new ColorButton(parent, spec.colour, wxNullBitmap, wxDefaultPosition, wxSize(40, 22));
        grid->Add(row.colour, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* settings = new wxBoxSizer(wxHORIZONTAL);
        grid->Add(settings, 0, wxEXPAND);
        row.lineType = new wxChoice(parent, spec.lineType, wxDefaultPosition, wxDefaultSize, types);
        selectText(*row.lineType, spec.initialType);
        settings->Add(row.lineType, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // A choice event comes from the user's pick and not from SetSelection, so the selections
        // made here and in fill leave the flag false. The row number is captured by value, as the
        // loop variable is gone when the event arrives.
        row.lineType->Bind(wxEVT_CHOICE, [this, r](wxCommandEvent& event) {
            typeTouched_[r] = true;
            event.Skip();
        });
        // The four date lines end here, leaving every, spread and unit null in their rows; code
        // that walks the rows must allow for that.
        if (spec.spread == 0)
            continue;
        row.every = new wxStaticText(parent, wxID_STATIC, _("Every:"));
        settings->Add(row.every, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row.spread = new wxSpinCtrl(parent, spec.spread, wxString::Format("%d", spec.initialSpread),
                                    wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                                    kMaxSpread, spec.initialSpread);
        settings->Add(row.spread, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row.unit = new wxChoice(parent, spec.unit, wxDefaultPosition, wxDefaultSize, units);
        selectText(*row.unit, spec.initialUnit);
        settings->Add(row.unit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row.unit->Bind(wxEVT_CHOICE, [this, r](wxCommandEvent& event) {
            // Only the two grid rows get this far. Subtracting Major turns rows 4 and 5 into
            // indexes 0 and 1 of the two-element array.
            unitTouched_[r - Major] = true;
            event.Skip();
        });
    }

    auto* nonWork = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Non-work"));
    top->Add(nonWork, 0, wxEXPAND | wxALL, 5);
    wxWindow* nonWorkParent = nonWork->GetStaticBox();
    nonWork->Add(new wxStaticText(nonWorkParent, wxID_STATIC, _("Background")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    background_ = new ColorButton(nonWorkParent, ID_NONWORK_BACKGROUND, wxNullBitmap,
                                  wxDefaultPosition, wxSize(40, 22));
    nonWork->Add(background_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    nonWork->AddSpacer(5);
    nonWork->Add(new wxStaticText(nonWorkParent, wxID_STATIC, _("Border")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    border_ = new ColorButton(nonWorkParent, ID_NONWORK_BORDER, wxNullBitmap, wxDefaultPosition,
                              wxSize(40, 22));
    nonWork->Add(border_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Without a layout the controls keep the initial values from kRows, and filled_ stays
// default-constructed.
void SightlinesPanel::fill()
{
    LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    if (!layout)
        return;
    // A copy, so it goes on holding the values the page was opened with when the layout changes
    // afterwards.
    filled_ = layout->getSightlines();
    for (int r = 0; r < kRowCount; ++r) {
        const LineFields fields = fieldsOf(filled_, Row(r));
        RowControls& row = rows_[r];
        row.shown->SetValue(*fields.shown);
        row.colour->setColour((filled_.*fields.colour)());
        // A type missing from the list leaves the initial one selected, so the choice may differ
        // from filled_. That is why apply looks at typeTouched_ instead of comparing the two.
        selectText(*row.lineType, (filled_.*fields.type)());
        enableRow(Row(r));
    }
    rows_[Major].spread->SetValue(filled_.majorSpread);
    rows_[Minor].spread->SetValue(filled_.minorSpread);
    // Read back from the controls rather than taken from filled_, because the range starts at 1
    // and a stored 0 cannot be shown. Whatever number appears instead becomes the baseline that
    // apply compares with.
    filledSpread_ = {rows_[Major].spread->GetValue(), rows_[Minor].spread->GetValue()};
    // For a grid of hours the list has no match and the major row goes on showing "Months", while
    // filled_ still holds the hours.
    selectText(*rows_[Major].unit, wxString::FromUTF8(unitWordText(filled_.majorUnit)));
    selectText(*rows_[Minor].unit, wxString::FromUTF8(unitWordText(filled_.minorUnit)));
    background_->setColour(filled_.nonWorkBackgroundColour());
    border_->setColour(filled_.nonWorkBorderColour());
}

void SightlinesPanel::enableRow(Row r)
{
    // The check box is not among the windows below, so a row that is switched off can be switched
    // on again. Date rows have null entries, hence the test in the loop.
    const RowControls& row = rows_[r];
    const bool on = row.shown->GetValue();
    for (wxWindow* window :
         {static_cast<wxWindow*>(row.colour), static_cast<wxWindow*>(row.lineType),
          static_cast<wxWindow*>(row.every), static_cast<wxWindow*>(row.spread),
          static_cast<wxWindow*>(row.unit)})
        if (window)
            window->Enable(on);
}

void SightlinesPanel::onShown(wxCommandEvent& event)
{
    // One handler serves the six check boxes; the ids are distinct, so a single row matches.
    for (int r = 0; r < kRowCount; ++r)
        if (rows_[r].shown->GetId() == event.GetId())
            enableRow(Row(r));
}

void SightlinesPanel::onColour(wxCommandEvent& event)
{
    // The button itself keeps the chosen colour, and apply reads it from there. An event from an
    // object of another class is ignored.
    if (auto* button = dynamic_cast<ColorButton*>(event.GetEventObject()))
        button->chooseColour();
}

// Changes only the format passed in, not the layout. Without a view or an active layout the format
// is left as it came.
void SightlinesPanel::apply(LayoutFormat& format)
{
    if (!view_ || !view_->activeLayout())
        return;
    SightLines& lines = format.sightLines;
    for (int r = 0; r < kRowCount; ++r) {
        const LineFields fields = fieldsOf(lines, Row(r));
        // Same row, but in the record kept by fill: fields is for writing to the format, stored
        // for reading the old line type.
        const LineFields stored = fieldsOf(filled_, Row(r));
        const RowControls& row = rows_[r];
        *fields.shown = row.shown->GetValue();
        (lines.*fields.setColour)(row.colour->getColour());
        // A line type the choice does not list stays until the user picks
        // one.
        (lines.*fields.setType)(typeTouched_[r] ? row.lineType->GetStringSelection()
                                                : (filled_.*stored.type)());
    }
    // Spreads and units the controls cannot show (a spread of 0, a grid of
    // hours) stay until the user changes them.
    const auto spread = [this](Row r, int32_t stored) {
        // With a stored 0, an untouched control still shows its baseline and 0 is written back.
        // With 2 stored and shown, changing the control to 5 gives 5.
        const int shown = rows_[r].spread->GetValue();
        return shown != filledSpread_[r - Major] ? shown : stored;
    };
    const auto unit = [this](Row r, schedule::BaseUnit stored) {
        // The flag decides, not the selected word: the list may show "Months" over a stored unit
        // it does not offer. A choice with nothing selected also keeps the stored unit, so no
        // blank text is parsed.
        if (!unitTouched_[r - Major] || rows_[r].unit->GetSelection() == wxNOT_FOUND)
            return stored;
        return parseUnitWord(rows_[r].unit->GetStringSelection().utf8_string());
    };
    // The fallback values come from filled_, so an untouched control restores what the page was
    // filled with, whatever the format held on entry.
    lines.majorSpread = spread(Major, filled_.majorSpread);
    lines.minorSpread = spread(Minor, filled_.minorSpread);
    lines.majorUnit = unit(Major, filled_.majorUnit);
    lines.minorUnit = unit(Minor, filled_.minorUnit);
    lines.setNonWorkBackgroundColour(background_->getColour());
    lines.setNonWorkBorderColour(border_->getColour());
}
