// The export dialog's construction, pages and handlers; OK and the SDEF
// code mapping are in exportdlgoptions.cpp.
#include "dialogs/exportdlg.h"

#include <algorithm>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>

#include "app/quorviaapp.h"
#include "calendar/calendar.h"
#include "dialogs/dialogbanner.h"
#include "imex/exportengine.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "widgets/focusreturn.h"
#include "widgets/listkeys.h"

wxIMPLEMENT_DYNAMIC_CLASS(ExportDlg, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ExportDlg, wxDialog)
    EVT_CHOICE(ExportDlg::ID_FORMAT, ExportDlg::OnFormatChanged)
    EVT_CHECKBOX(ExportDlg::ID_EXPORT_TASKS, ExportDlg::OnExportTasks)
    EVT_CHECKBOX(ExportDlg::ID_BASE_CALENDAR_BOX, ExportDlg::OnBaseCalendar)
    EVT_CHECKLISTBOX(ExportDlg::ID_CALENDARS, ExportDlg::OnCalendarTicked)
    EVT_TEXT(ExportDlg::ID_SDEF_NAME, ExportDlg::OnSdefText)
    EVT_TEXT(ExportDlg::ID_SDEF_IDENTIFIER, ExportDlg::OnSdefText)
    EVT_TEXT(ExportDlg::ID_SDEF_CONTRACT, ExportDlg::OnSdefText)
    EVT_TEXT(ExportDlg::ID_SDEF_CONTRACTOR, ExportDlg::OnSdefText)
    EVT_CHOICE(ExportDlg::ID_MAPPING_ROLE, ExportDlg::OnMappingChoice)
    EVT_CHOICE(ExportDlg::ID_MAPPING_CODE, ExportDlg::OnMappingChoice)
    EVT_LIST_ITEM_SELECTED(ExportDlg::ID_MAPPING_LIST, ExportDlg::OnMappingSelection)
    EVT_LIST_ITEM_DESELECTED(ExportDlg::ID_MAPPING_LIST, ExportDlg::OnMappingSelection)
    EVT_BUTTON(ExportDlg::ID_MAPPING_ADD, ExportDlg::OnAddCodeMapping)
    EVT_BUTTON(ExportDlg::ID_MAPPING_REMOVE, ExportDlg::OnRemoveCodeMapping)
    EVT_BUTTON(wxID_HELP, ExportDlg::OnHelp)
    EVT_BUTTON(wxID_OK, ExportDlg::OnOK)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    constexpr int kExportHelpSection = 1034;
    // The width the note on what a format cannot carry wraps at.
    constexpr int kFormatNoteWidth = 560;
    // The SDEF fields' limits, by SdefField.
    constexpr int kSdefLimits[] = {48, 4, 6, 36};

    // What of a project the format's file cannot hold, as the user reads
    // it beside the options: told before the export, not found out after
    // the file is read back.
    wxString notCarriedBy(unsigned format)
    {
        switch (format) {
            case qrvexp::ExportCsv:
                return _("CSV has no place for calendars, the data date, activity codes, "
                         "resources and their assignments, notes or floats, and writes a hammock "
                         "or a flag as a task: read back, every activity follows the default "
                         "calendar, the import takes the data date its work left implies, and a "
                         "schedule run gives the floats.");
            case qrvexp::ExportMpx:
                return _("MPX has no place for an activity's own calendar or for the data date, "
                         "nor for activity codes, resources and their assignments or cost "
                         "accounts, and writes a hammock as a task and a flag as a milestone: in "
                         "the file every activity follows the base calendar, and the project "
                         "read back from it takes the data date its work left implies. Export to "
                         "Microsoft Project XML to keep activity calendars and the data date.");
            case qrvexp::ExportMsXml:
                return _("The Microsoft Project XML file holds no activity codes, resources and "
                         "their assignments or cost accounts, and writes a hammock as a task and "
                         "a flag as a milestone.");
            case qrvexp::ExportXer:
                return _("The XER file holds no resources and their assignments, costs, cost "
                         "accounts or notes, and the activity codes only as the WBS they group "
                         "the activities into, where \"Export current activity codes as WBS\" is "
                         "chosen; it writes a hammock or a flag as a task.");
            case qrvexp::ExportSdef:
                return _("SDEF has no place for notes, cost accounts, resources (only each "
                         "activity's quantity and cost) or activity codes not mapped below; it "
                         "holds a description to 30 characters and, without the compatibility "
                         "options, activity identifiers as their numbers and only Start No "
                         "Earlier and Finish No Later constraints.");
            // With no format chosen selectedFormat gives 0, and the empty text returned here makes
            // showFormatPages hide the note.
            default:
                return wxString();
        }
    }

    using Boxes = std::vector<std::pair<const char*, ImExOption>>;

    // Each entry gives a box and the option it stands for, in the order the grid is filled, row by
    // row. The labels stay untranslated here and go through wxGetTranslation when the page is
    // built, because these tables are filled at program start, before a language can be set. An
    // option also has to be among allSwitches, or transferOptions has no value to put into its
    // box.
    const Boxes kProjectBoxes = {
        {"Project ID", ImExOption::ProjectId},   {"Name", ImExOption::ProjectName},
        {"Company", ImExOption::Company},        {"Manager", ImExOption::Manager},
        {"Comments", ImExOption::Comments},      {"Base calendar", ImExOption::BaseCalendar},
        {"Start", ImExOption::ProjectStart},     {"Subject", ImExOption::Subject},
        {"Author", ImExOption::Author},          {"Category", ImExOption::Category},
        {"Keywords", ImExOption::Keywords},      {"Revision", ImExOption::Revision},
        {"Status date", ImExOption::StatusDate}, {"Creation date", ImExOption::CreationDate},
    };
    const Boxes kDefaultsBoxes = {
        {"Work unit", ImExOption::WorkUnit},
        {"Hours per day", ImExOption::HoursPerDay},
    };
    const Boxes kCurrencyBoxes = {
        {"Symbol", ImExOption::CurrencySymbol},
        {"Symbol position", ImExOption::CurrencySymbolPosition},
        {"Decimal digits", ImExOption::CurrencyDigits},
        {"Thousands separator", ImExOption::ThousandsSeparator},
        {"Decimal seperator", ImExOption::DecimalSeparator},
    };
    const Boxes kDateTimeBoxes = {
        {"Date order", ImExOption::DateOrder},
        {"Start of work week", ImExOption::WeekStart},
        {"24 hour clock", ImExOption::Clock24Hour},
        {"Start of fiscal year", ImExOption::FiscalYearStart},
        {"Fiscal year numbering", ImExOption::FiscalYearNumbering},
        {"Work day start time", ImExOption::WorkdayStartTime},
        {"Date separator", ImExOption::DateSeparator},
        {"Time separator", ImExOption::TimeSeparator},
        {"AM indicator", ImExOption::AmText},
        {"PM indicator", ImExOption::PmText},
        {"Date format", ImExOption::DateFormat},
        {"Bar date format", ImExOption::BarDateFormat},
    };

    // The index of a text is the index of its box in compatibility_, so the order matters.
    // createSdefPage runs over exactly five, and a text added here needs that loop to follow.
    const char* const kCompatibility[] = {
        "Allow holiday dates without year", "Allow alphanumeric calendar codes",
        "Allow alphanumeric activity ids",  "Allow negative relationship lag",
        "Allow extended constraint types",
    };

    // The toolkit's combo box greys its button out and refuses the keyboard
    // while it holds no item. The replacement base calendar is empty when
    // no calendar is ticked, which is exactly when OK sends the user to it,
    // so it is kept able to take the keyboard whatever it holds. The call
    // is looked up in the toolkit the program already runs on, which the
    // dialogs are not built against.
    void keepFocusableWhenEmpty(wxChoice * choice)
    {
#ifdef __WXGTK3__
        using SetButtonSensitivity = void (*)(void*, int);
        // Looked up once and kept. If the toolkit has no such function the pointer is null, and
        // the choice is left with its usual behaviour.
        static const auto setSensitivity = reinterpret_cast<SetButtonSensitivity>(
            dlsym(RTLD_DEFAULT, "gtk_combo_box_set_button_sensitivity"));
        constexpr int kAlwaysSensitive = 1;  // GTK_SENSITIVITY_ON
        if (setSensitivity && choice->GetHandle())
            setSensitivity(choice->GetHandle(), kAlwaysSensitive);
#else
        (void)choice;
#endif
    }

    // Halfway between two colours, each channel rounded down.
    wxColour between(const wxColour& a, const wxColour& b)
    {
        // Black on white, for example, gives 127 in each channel: (0 + 255) / 2.
        return wxColour((a.Red() + b.Red()) / 2, (a.Green() + b.Green()) / 2,
                        (a.Blue() + b.Blue()) / 2);
    }

}  // namespace

ExportDlg::ExportDlg() = default;

ExportDlg::ExportDlg(ProjectData* project, wxWindow* parent, unsigned formatMask, wxWindowID id,
                     const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    Create(project, parent, formatMask, id, caption, pos, size, style);
}

ExportDlg::~ExportDlg() = default;

// The order of the steps matters. project_ is set first because loadProject and schedule() read
// it; the controls come before the formats that fill them; showFormatPages has to map the options
// before transferOptions can reach their boxes; and the project's data goes in last. A failed
// window creation returns before any control exists.
bool ExportDlg::Create(ProjectData* project, wxWindow* parent, unsigned formatMask, wxWindowID id,
                       const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    project_ = project;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    // Sized and centred while the notebook is still empty. That works because CreateControls has
    // already given the notebook and the note smallest sizes with room for their largest contents.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);

    // The list is asked for twice: with mask 0 for the choice's items, and with the caller's mask
    // for the name to preselect. When several formats match the mask the first one wins; when none
    // does, nothing is selected and showFormatPages gets 0, which shows no page.
    wxArrayString names;
    qrvexp::exportFormatList(names, true, 0);
    format_->Append(names);
    if (!format_->IsEmpty()) {
        wxArrayString wanted;
        qrvexp::exportFormatList(wanted, true, formatMask);
        if (!wanted.IsEmpty())
            format_->SetStringSelection(wanted[0]);
    }
    showFormatPages(selectedFormat());

    // The counters are tinted halfway towards their background so that they read as hints beside
    // the fields. One next to a field that already has text is hidden; the others start out as
    // "required".
    for (int field = SdefName; field <= SdefContractor; ++field) {
        wxStaticText* counter = sdefCounters_[field];
        counter->SetForegroundColour(
            between(counter->GetForegroundColour(), counter->GetBackgroundColour()));
        if (!sdefTexts_[field]->IsEmpty())
            counter->Hide();
    }

    mappings_->AppendColumn(_("SDEF Code Field"));
    mappings_->AppendColumn(_("Activity Code"));
    mappings_->AppendColumn(_("Max Length"));
    mappings_->AppendColumn(_("Warnings"));
    refreshCodeMappings();
    sdefPage_->Layout();

    // The switches are copied into the boxes before loadProject, whose last step decides on the
    // base calendar warning from the "Base calendar" box. The warning is also brought up to date
    // here because loadProject returns early when there is no project.
    switches_ = qrvexp::allSwitches(true);
    transferOptions(true);
    updateBaseCalendarWarning();
    loadProject();
    return true;
}

void ExportDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // As wide as the import's banner: a long project name ends in an
    // ellipsis there instead of widening the dialog to the screen.
    banner_ = std::make_unique<DialogBanner>(this, wxEmptyString, 400);
    top->Add(banner_->panel(), 0, wxGROW | wxALL, 5);
    wxPanel* body = banner_->body();
    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    count_ = new wxStaticText(body, wxID_ANY, _("#"));
    count_->SetFont(DialogBanner::font(10, true));
    count_->SetBackgroundColour(*wxWHITE);
    auto* tasksWord = new wxStaticText(body, wxID_ANY, _("tasks"));
    tasksWord->SetFont(DialogBanner::font(10, false));
    countRow->Add(count_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    countRow->Add(tasksWord, 0, wxALIGN_CENTER_VERTICAL);
    banner_->rows()->Add(countRow, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* formatRow = new wxBoxSizer(wxHORIZONTAL);
    auto* ask = new wxStaticText(body, wxID_ANY, _("Please select output format"));
    ask->SetFont(DialogBanner::font(10, false));
    format_ = new wxChoice(body, ID_FORMAT);
    formatRow->Add(ask, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    formatRow->Add(format_, 1, wxALIGN_CENTER_VERTICAL);
    banner_->rows()->Add(formatRow, 0, wxGROW | wxALL, 5);

    auto* note = new wxStaticText(this, wxID_ANY,
                                  _("Most options will use the selected file format's defaults if "
                                    "you choose to not export them"));
    top->Add(note, 0, wxALL, 5);
    // Room for the longest note, so that the window keeps its size as the
    // format changes.
    formatNote_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
    // Every note is set and wrapped in turn just to measure it. IncTo keeps the larger width and
    // the larger height separately, so the room may join the width of one note with the height of
    // another. A format given a note in notCarriedBy has to be in this list too, or its note may
    // find too little room.
    wxSize noteRoom;
    for (unsigned format : {qrvexp::ExportCsv, qrvexp::ExportMpx, qrvexp::ExportMsXml,
                            qrvexp::ExportXer, qrvexp::ExportSdef}) {
        formatNote_->SetLabel(notCarriedBy(format));
        formatNote_->Wrap(kFormatNoteWidth);
        noteRoom.IncTo(formatNote_->GetBestSize());
    }
    formatNote_->SetMinSize(noteRoom);
    formatNote_->SetLabel(wxEmptyString);
    formatNote_->Hide();
    top->Add(formatNote_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);

    notebook_ = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    top->Add(notebook_, 1, wxGROW | wxLEFT | wxRIGHT, 5);
    // The pages are made once, as hidden children of the notebook, and are not added to it here.
    // showFormatPages puts in those the chosen format needs.
    tasksPage_ = createTasksPage();
    calendarsPage_ = createCalendarsPage();
    projectPage_ = createSwitchPage(kProjectBoxes, 2);
    defaultsPage_ = createSwitchPage(kDefaultsBoxes, 1);
    currencyPage_ = createSwitchPage(kCurrencyBoxes, 2);
    dateTimePage_ = createSwitchPage(kDateTimeBoxes, 2);
    xerPage_ = createXerPage();
    sdefPage_ = createSdefPage();
    // The "Base calendar" box keeps the warning of the Calendars page
    // current.
    for (const auto& [option, box] : pageBoxes_[projectPage_])
        if (option == ImExOption::BaseCalendar)
            box->SetId(ID_BASE_CALENDAR_BOX);
    // Room for the largest page, whichever format is chosen later.
    wxSize largest;
    // Hidden pages do not count towards the notebook's own best size, so each is measured by hand;
    // a new page must join this list. CalcSizeFromPage then adds the room the tabs and borders
    // take.
    for (wxWindow* page : {tasksPage_, calendarsPage_, projectPage_, defaultsPage_, currencyPage_,
                           dateTimePage_, xerPage_, sdefPage_})
        largest.IncTo(page->GetBestSize());
    notebook_->SetMinSize(notebook_->CalcSizeFromPage(largest));

    schedule_ = new wxCheckBox(this, wxID_ANY, _("Schedule before exporting"));
    schedule_->SetValue(true);
    top->Add(schedule_, 0, wxALL, 5);

    top->Add(new wxStaticLine(this, wxID_ANY), 0, wxGROW | wxLEFT | wxRIGHT, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_HELP, _("Help")), 0, wxALL, 5);
    buttons->AddStretchSpacer(1);
    buttons->AddSpacer(200);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
    top->Add(buttons, 0, wxGROW);
}

wxWindow* ExportDlg::createTasksPage()
{
    auto* page = new wxPanel(notebook_, wxID_ANY);
    page->Hide();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    auto* grid = new wxGridSizer(2);
    exportTasks_ = new wxCheckBox(page, ID_EXPORT_TASKS, _("Export tasks"));
    relationships_ = new wxCheckBox(page, ID_RELATIONSHIPS, _("Task relationships"));
    grid->Add(exportTasks_, 0, wxALL, 5);
    grid->Add(relationships_, 0, wxALL, 5);
    sizer->Add(grid, 0, wxGROW);
    // Registered like the boxes of the plain switch pages, so that showFormatPages maps these two
    // without a special case.
    pageBoxes_[page] = {{ImExOption::Tasks, exportTasks_},
                        {ImExOption::TaskRelationships, relationships_}};
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, _("Available tasks"));
    taskList_ = new wxListBox(group->GetStaticBox(), wxID_ANY, wxDefaultPosition,
                              wxSize(wxDefaultCoord, 120), 0, nullptr, wxLB_SINGLE);
    keepCurrentRow(*taskList_);
    group->Add(taskList_, 1, wxGROW | wxALL, 5);
    sizer->Add(group, 1, wxGROW | wxALL, 5);
    return page;
}

wxWindow* ExportDlg::createCalendarsPage()
{
    auto* page = new wxPanel(notebook_, wxID_ANY);
    page->Hide();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(page, wxID_ANY, _("The project being exported specifies")), 0,
             wxALIGN_CENTER_VERTICAL);
    // The text is a placeholder until loadProject puts the default calendar's name there; without
    // a project it stays.
    defaultCalendar_ = new wxStaticText(page, wxID_ANY, _("<name>"));
    defaultCalendar_->SetFont(
        wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Lucida Sans"));
    row->Add(defaultCalendar_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    row->Add(new wxStaticText(page, wxID_ANY, _("as the base calendar")), 0,
             wxALIGN_CENTER_VERTICAL);
    defaultCalendarRow_ = row;
    sizer->Add(row, 0, wxALL, 5);
    sizer->Add(new wxStaticText(page, wxID_ANY, _("Check the Calendars you would like to export")),
               0, wxLEFT | wxRIGHT, 5);
    // A list with ticks is not a wxCheckBox, so it does not go into pageBoxes_; showFormatPages
    // maps it to its option separately.
    calendars_ =
        new wxCheckListBox(page, ID_CALENDARS, wxDefaultPosition, wxSize(wxDefaultCoord, 80));
    keepCurrentRow(*calendars_);
    sizer->Add(calendars_, 1, wxGROW | wxALL, 5);

    // The controls of the warning are children of the static box, not of the page. Hiding or
    // showing the box therefore takes all of them along, and updateBaseCalendarWarning needs to
    // touch nothing else.
    warning_ = new wxStaticBoxSizer(wxVERTICAL, page, wxEmptyString);
    auto* red = new wxStaticText(warning_->GetStaticBox(), wxID_ANY,
                                 _("You have selected to not export the projects's specified "
                                   "base calendar in the Project tab"));
    red->SetForegroundColour(*wxRED);
    warning_->Add(red, 0, wxALL, 5);
    auto* choose = new wxBoxSizer(wxHORIZONTAL);
    choose->Add(new wxStaticText(warning_->GetStaticBox(), wxID_ANY,
                                 _("Choose which calendar to export as the base calendar")),
                0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    newBase_ = new wxChoice(warning_->GetStaticBox(), ID_NEW_BASE_CALENDAR);
    keepFocusableWhenEmpty(newBase_);
    choose->Add(newBase_, 1, wxALIGN_CENTER_VERTICAL);
    warning_->Add(choose, 0, wxGROW | wxALL, 5);
    sizer->Add(warning_, 0, wxGROW | wxALL, 5);
    return page;
}

// Builds a page from one of the tables above and records each box under its page. showFormatPages
// reads that record to connect the options, so a further option needs only a line in its table and
// no code here.
wxWindow* ExportDlg::createSwitchPage(const Boxes& boxes, int columns)
{
    auto* page = new wxPanel(notebook_, wxID_ANY);
    page->Hide();
    auto* grid = new wxGridSizer(columns);
    page->SetSizer(grid);
    // A reference into the map, so the boxes added below are recorded for this page directly.
    auto& registered = pageBoxes_[page];
    for (const auto& [label, option] : boxes) {
        auto* box = new wxCheckBox(page, wxID_ANY, wxGetTranslation(label));
        grid->Add(box, 0, wxALL, 5);
        registered.emplace_back(option, box);
    }
    return page;
}

wxWindow* ExportDlg::createXerPage()
{
    auto* page = new wxPanel(notebook_, wxID_ANY);
    page->Hide();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    auto* grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(1);
    xerName_ = new wxTextCtrl(page, wxID_ANY);
    xerWbs_ = new wxTextCtrl(page, wxID_ANY);
    xerWbs_->SetMaxLength(20);
    grid->Add(new wxStaticText(page, wxID_ANY, _("Project name")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(xerName_, 1, wxGROW | wxALL, 5);
    grid->Add(new wxStaticText(page, wxID_ANY, _("WBS short name")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(xerWbs_, 1, wxGROW | wxALL, 5);
    sizer->Add(grid, 0, wxGROW);
    // wxRB_GROUP starts a new group, and the button made next joins it because it lacks the style.
    // Another radio button created between the two would become part of the same choice.
    xerCodes_ = new wxRadioButton(page, wxID_ANY, _("Export current activity codes as WBS"),
                                  wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    xerCodes_->SetToolTip(
        _("Use the current activity code assignments and ordering to generate a Work "
          "Breakdown Structure.  Unused code values are not included."));
    xerNone_ = new wxRadioButton(page, wxID_ANY, _("Export no WBS"));
    xerCodes_->SetValue(true);
    sizer->Add(xerCodes_, 0, wxALL, 5);
    sizer->Add(xerNone_, 0, wxALL, 5);
    return page;
}

wxWindow* ExportDlg::createSdefPage()
{
    auto* page = new wxPanel(notebook_, wxID_ANY);
    page->Hide();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);

    auto* grid = new wxGridBagSizer(2, 5);
    sdefRows_ = grid;
    // "at" is the cell of the label; the text goes one column to its right and "span" applies to
    // the text alone. The project name has its label in column 0 and its text over columns 1 to 3.
    // In the row below, the identifier's text takes column 1, the contract number's label column 2
    // and its text column 3, so both rows end at the same edge.
    const struct {
        SdefField field;
        const char* label;
        int id;
        wxGBPosition at;
        wxGBSpan span;
    } fields[] = {
        {SdefName, "Project name", ID_SDEF_NAME, {0, 0}, {1, 3}},
        {SdefIdentifier, "Project identifier", ID_SDEF_IDENTIFIER, {1, 0}, {1, 1}},
        {SdefContract, "Contract number", ID_SDEF_CONTRACT, {1, 2}, {1, 1}},
        {SdefContractor, "Contractor name", ID_SDEF_CONTRACTOR, {2, 0}, {1, 3}},
    };
    for (const auto& f : fields) {
        grid->Add(new wxStaticText(page, wxID_ANY, wxGetTranslation(f.label)), f.at, wxDefaultSpan,
                  wxALIGN_CENTER_VERTICAL | wxALL, 3);
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        sdefTexts_[f.field] = new wxTextCtrl(page, f.id);
        // Typing stops at the field's limit, the same number updateLengthCounter counts down from,
        // so the two cannot disagree.
        sdefTexts_[f.field]->SetMaxLength(kSdefLimits[f.field]);
        sdefCounters_[f.field] = new wxStaticText(page, wxID_ANY, _("required"));
        cell->Add(sdefTexts_[f.field], 1, wxALIGN_CENTER_VERTICAL);
        // Counter and text share one cell, so the text takes up the room when the counter is
        // hidden.
        cell->Add(sdefCounters_[f.field], 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
        grid->Add(cell, wxGBPosition(f.at.GetRow(), f.at.GetCol() + 1), f.span, wxGROW | wxALL, 3);
    }
    // Only the two columns that hold texts grow with the window; the label columns keep their
    // width.
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    sizer->Add(grid, 0, wxGROW | wxALL, 3);

    auto* mapping = new wxStaticBoxSizer(wxVERTICAL, page, _("Activity code mapping"));
    mappings_ = new wxListCtrl(mapping->GetStaticBox(), ID_MAPPING_LIST, wxDefaultPosition,
                               wxSize(wxDefaultCoord, 80), wxLC_REPORT | wxLC_SINGLE_SEL);
    mapping->Add(mappings_, 1, wxGROW | wxALL, 3);
    // The keys go on from the row chosen, or from the first row.
    keepCurrentRow(*mappings_);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    role_ = new wxChoice(mapping->GetStaticBox(), ID_MAPPING_ROLE);
    code_ = new wxChoice(mapping->GetStaticBox(), ID_MAPPING_CODE);
    add_ = new wxButton(mapping->GetStaticBox(), ID_MAPPING_ADD, _("Add"));
    remove_ = new wxButton(mapping->GetStaticBox(), ID_MAPPING_REMOVE, _("Remove"));
    row->Add(role_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    row->Add(code_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    row->Add(add_, 0, wxALIGN_CENTER_VERTICAL);
    row->AddStretchSpacer(1);
    row->Add(remove_, 0, wxALIGN_CENTER_VERTICAL);
    mapping->Add(row, 0, wxGROW | wxALL, 3);
    sizer->Add(mapping, 1, wxGROW | wxALL, 3);

    auto* compatibility = new wxStaticBoxSizer(wxVERTICAL, page, _("Compatibility"));
    auto* boxes = new wxGridSizer(2);
    // The compatibility options all start out ticked. They are not in pageBoxes_, so
    // transferOptions neither sets nor reads them.
    for (int i = 0; i < 5; ++i) {
        compatibility_[i] = new wxCheckBox(compatibility->GetStaticBox(), wxID_ANY,
                                           wxGetTranslation(kCompatibility[i]));
        compatibility_[i]->SetValue(true);
        boxes->Add(compatibility_[i], 0, wxALL, 2);
    }
    compatibility->Add(boxes, 0, wxGROW);
    sizer->Add(compatibility, 0, wxGROW | wxALL, 3);
    return page;
}

wxStaticText* ExportDlg::nameLabel() const
{
    // Null until Create has made the banner, as in a dialog made by the default constructor.
    return banner_ ? banner_->nameLabel() : nullptr;
}

// Searches all pages, including those not in the notebook for the present format, so finding a box
// does not mean the user can see it. Null for an option that has no box, such as Calendars, which
// a list stands for.
wxCheckBox* ExportDlg::switchBox(ImExOption option) const
{
    for (const auto& [page, boxes] : pageBoxes_)
        for (const auto& [o, box] : boxes)
            if (o == option)
                return box;
    return nullptr;
}

bool ExportDlg::baseCalendarWarningShown() const
{
    // Asks for the box's own shown state. It can be true while another page of the notebook is in
    // front, and it is false before the controls exist.
    return warning_ && warning_->GetStaticBox()->IsShown();
}

// Follows the project to its active layout, the layout's storepoint and that one's activity
// manager. Any step may be missing, and the result is then null, so callers have to check it.
ActivityManager* ExportDlg::schedule() const
{
    LayoutData* layout = project_ ? project_->activeLayout() : nullptr;
    Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    return storepoint ? storepoint->activityManager() : nullptr;
}

// Empty when there is no schedule or it has no default calendar. The calendars are compared by
// this name, so two that share a name cannot be told apart in this dialog.
wxString ExportDlg::defaultCalendarName() const
{
    ActivityManager* s = schedule();
    const auto calendar = s ? s->getDefaultCalendar() : nullptr;
    return calendar ? wxString::FromUTF8(calendar->getName()) : wxString();
}

// The format is recognised by the text of the choice, so these strings must equal the names
// exportFormatList gives, letter for letter. A name that matches none of them gives 0, and the
// dialog then shows no pages and no note.
unsigned ExportDlg::selectedFormat() const
{
    const wxString name = format_ ? format_->GetStringSelection() : wxString();
    if (name == "MPX")
        return qrvexp::ExportMpx;
    if (name == "Microsoft Project XML")
        return qrvexp::ExportMsXml;
    if (name == "Comma Separated Values")
        return qrvexp::ExportCsv;
    if (name == "Proprietary Exchange Format (XER)")
        return qrvexp::ExportXer;
    if (name == "Standard Data Exchange Format (SDEF)")
        return qrvexp::ExportSdef;
    return 0;
}

// Selecting by code sends no event, so the handler is called directly with one made up, and the
// pages follow as they do after the user's own choice. With 0, or a format that has no name, the
// selection stays and the pages are merely rebuilt.
void ExportDlg::selectFormat(unsigned format)
{
    wxArrayString wanted;
    qrvexp::exportFormatList(wanted, true, format);
    if (format != 0 && !wanted.IsEmpty())
        format_->SetStringSelection(wanted[0]);
    wxCommandEvent event(wxEVT_CHOICE, ID_FORMAT);
    event.SetEventObject(format_);
    OnFormatChanged(event);
}

void ExportDlg::mapOption(ImExOption option, const wxControl* control)
{
    // The two maps are each other's inverse and have to be filled and cleared together:
    // transferOptions goes from option to control when it writes and from control to option when
    // it reads.
    optionControls_[option] = control;
    controlOptions_[control] = option;
}

// Swaps the notebook's pages for those of the format and rebuilds the option maps to match. As the
// maps hold just the controls of the pages put in, transferOptions leaves the options of other
// formats alone. Callers have to run transferOptions afterwards to fill the boxes.
void ExportDlg::showFormatPages(unsigned format)
{
    optionControls_.clear();
    controlOptions_.clear();
    // The pages taken out and put back hand the keys to the first page's
    // first control: a user going through the formats with the arrow keys
    // would lose the choice after one press.
    const bool choosing = format_ && holdsFocus(format_);
    Freeze();
    // RemovePage takes a page out without destroying it, so the same windows can be put back
    // later. Each is hidden first, because it stays a child of the notebook. Index 0 is right
    // every time, as the pages behind move up.
    while (notebook_->GetPageCount() > 0) {
        notebook_->GetPage(0)->Hide();
        notebook_->RemovePage(0);
    }
    std::vector<std::pair<wxWindow*, wxString>> pages;
    switch (format) {
        // Both formats use the very same pages, so one set of boxes serves the two.
        case qrvexp::ExportMpx:
        case qrvexp::ExportMsXml:
            pages = {{tasksPage_, _("Tasks")},       {calendarsPage_, _("Calendars")},
                     {projectPage_, _("Project")},   {defaultsPage_, _("Defaults")},
                     {currencyPage_, _("Currency")}, {dateTimePage_, _("Date/Time")}};
            break;
        case qrvexp::ExportCsv:
            pages = {{tasksPage_, _("Tasks")}};
            break;
        case qrvexp::ExportXer:
            pages = {{xerPage_, _("XER")}};
            break;
        case qrvexp::ExportSdef:
            pages = {{sdefPage_, _("SDEF")}};
            break;
        default:
            break;
    }
    for (const auto& [page, title] : pages) {
        // A hidden page could not be selected.
        page->Show();
        notebook_->AddPage(page, title, false);
        // The XER and SDEF pages have no registered boxes; they are shown without adding anything
        // to the option maps.
        const auto boxes = pageBoxes_.find(page);
        if (boxes != pageBoxes_.end())
            for (const auto& [option, box] : boxes->second)
                mapOption(option, box);
        if (page == calendarsPage_)
            mapOption(ImExOption::Calendars, calendars_);
    }
    // ChangeSelection, unlike SetSelection, sends no page events, so nothing takes this for a move
    // by the user.
    if (notebook_->GetPageCount() > 0)
        notebook_->ChangeSelection(0);
    notebook_->Layout();
    if (formatNote_) {
        const wxString note = notCarriedBy(format);
        // Wrap puts line breaks into the label itself, so the text is set anew before each wrap.
        // An unknown format has an empty note, which is hidden and gives its place up.
        formatNote_->SetLabel(note);
        formatNote_->Wrap(kFormatNoteWidth);
        formatNote_->Show(!note.empty());
        Layout();
    }
    Thaw();
    if (choosing && !holdsFocus(format_))
        format_->SetFocus();
}

// Copies switches_ into the boxes on show, or the boxes back into switches_. Options without a
// control for the present format are left out both ways, so their switches keep the values they
// had.
void ExportDlg::transferOptions(bool toControls)
{
    if (toControls) {
        for (const auto& [option, on] : switches_) {
            const auto control = optionControls_.find(option);
            if (control == optionControls_.end())
                continue;
            // The map holds const pointers, hence the const_cast. The calendar list fails the
            // dynamic cast, being no check box, so what is ticked in it is never overwritten from
            // here.
            if (auto* box = dynamic_cast<wxCheckBox*>(const_cast<wxControl*>(control->second)))
                box->SetValue(on);
        }
        // The relationships follow the tasks they belong to.
        if (optionControls_.count(ImExOption::Tasks)) {
            // With tasks off, the relationships box is cleared and greyed whatever its own switch
            // says. With tasks on, it is enabled and keeps the value the loop has just given it.
            if (!exportTasks_->GetValue()) {
                relationships_->SetValue(false);
                relationships_->Enable(false);
            } else {
                relationships_->Enable(true);
            }
        }
        return;
    }
    // The calendar list is passed over here too, so the Calendars switch is not changed by reading
    // the controls.
    for (const auto& [control, option] : controlOptions_)
        if (auto* box = dynamic_cast<const wxCheckBox*>(control))
            switches_[option] = box->GetValue();
}

// The pages come first, because they rebuild the maps that both transferOptions and the warning
// look into; the warning comes after the options, since it depends on the "Base calendar" box.
void ExportDlg::OnFormatChanged(wxCommandEvent& event)
{
    showFormatPages(selectedFormat());
    transferOptions(true);
    updateBaseCalendarWarning();
    Layout();
    event.Skip();
}

// Unticking tasks remembers whether relationships were ticked before it clears and greys that box;
// ticking tasks again restores it. Relationships that were off thus stay off after tasks go off
// and on.
void ExportDlg::OnExportTasks(wxCommandEvent& event)
{
    if (event.IsChecked()) {
        relationships_->Enable(true);
        relationships_->SetValue(savedRelationships_);
    } else {
        savedRelationships_ = relationships_->GetValue();
        relationships_->SetValue(false);
        relationships_->Enable(false);
    }
    event.Skip();
}

void ExportDlg::OnBaseCalendar(wxCommandEvent& event)
{
    updateBaseCalendarWarning();
    event.Skip();
}

// While the "Base calendar" box is ticked, the project's default calendar cannot be left out:
// unticking it in the list leads to updateBaseCalendarWarning, which ticks it again at once.
void ExportDlg::OnCalendarTicked(wxCommandEvent& event)
{
    updateBaseCalendarWarning();
    event.Skip();
}

void ExportDlg::updateBaseCalendarWarning()
{
    // Formats without a Calendars page have no base calendar to settle, so nothing is touched for
    // them.
    if (!optionControls_.count(ImExOption::Calendars))
        return;
    const wxString base = defaultCalendarName();
    wxCheckBox* keepBase = switchBox(ImExOption::BaseCalendar);
    wxWindow* box = warning_->GetStaticBox();
    // The project's own base calendar is to be exported, so it must be among the ticked ones, and
    // no replacement is asked for. The search respects case; a name not in the list is passed
    // over.
    if (keepBase && keepBase->GetValue()) {
        const int item = calendars_->FindString(base, true);
        if (item != wxNOT_FOUND && !calendars_->IsChecked(unsigned(item))) {
            calendars_->Check(unsigned(item), true);
            Layout();
        }
        box->Hide();
        calendarsPage_->Layout();
        Layout();
        return;
    }
    box->Show();
    // The replacements are rebuilt from the ticked calendars at each call. The project's default
    // is preselected when ticked, otherwise the first one. With A, B and C in the list, C the
    // default and only A and B ticked, the choice offers A and B and selects A. With none ticked
    // it stays empty.
    newBase_->Clear();
    for (unsigned i = 0; i < calendars_->GetCount(); ++i)
        if (calendars_->IsChecked(i))
            newBase_->Append(calendars_->GetString(i));
    const int chosen = newBase_->FindString(base, true);
    if (chosen != wxNOT_FOUND)
        newBase_->SetSelection(chosen);
    else if (newBase_->GetCount() > 0)
        newBase_->SetSelection(0);
    calendarsPage_->Layout();
    Layout();
}

void ExportDlg::OnSdefText(wxCommandEvent& event)
{
    // The four fields share this handler, so the event's id decides whose counter is brought up to
    // date.
    for (int field = SdefName; field <= SdefContractor; ++field)
        if (event.GetId() == sdefTexts_[field]->GetId())
            updateLengthCounter(SdefField(field));
    event.Skip();
}

void ExportDlg::updateLengthCounter(SdefField field)
{
    wxTextCtrl* text = sdefTexts_[field];
    wxStaticText* counter = sdefCounters_[field];
    if (!text || !counter)
        return;
    const int limit = kSdefLimits[field];
    // The countdown appears once more than half the limit is used. With a limit of 48 it starts at
    // 25 characters, showing "23 left", and 24 still show nothing. With a limit of 4 it starts at
    // 3, showing "1 left". An empty field shows "required" instead.
    const int shownFrom = limit / 2 + 1;
    const int n = int(text->GetValue().length());
    if (n == 0) {
        counter->SetLabel(_("required"));
        counter->Show();
    } else if (n < shownFrom) {
        counter->Hide();
    } else {
        counter->SetLabel(wxString::Format(_("%d left"), limit - n));
        counter->Show();
    }
    // The counter has come, gone or changed its width, and the text beside it has to take up or
    // give back the room.
    if (sdefRows_)
        sdefRows_->Layout();
}

void ExportDlg::OnMappingChoice(wxCommandEvent& event)
{
    updateAddButton();
    event.Skip();
}

void ExportDlg::OnMappingSelection(wxListEvent& event)
{
    updateRemoveButton();
    event.Skip();
}

void ExportDlg::updateAddButton()
{
    // Add goes grey once its mapping is made, with both choices empty
    // again: the keys it held go to the role choice, where the next mapping
    // starts.
    enableKeepingFocus(add_,
                       code_->GetSelection() != wxNOT_FOUND && role_->GetSelection() != wxNOT_FOUND,
                       role_);
}

void ExportDlg::updateRemoveButton()
{
    // Remove goes grey with its row: the keys go to the rows left, or to
    // the role choice when none is left.
    enableKeepingFocus(remove_, mappings_->GetSelectedItemCount() > 0,
                       mappings_->GetItemCount() > 0 ? static_cast<wxWindow*>(mappings_) : role_);
    // Keys the list took from the button find a row to start from, as when
    // Tab brings them.
    if (holdsFocus(mappings_) && mappings_->GetItemCount() > 0 &&
        mappings_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) < 0)
        mappings_->SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
}

void ExportDlg::OnHelp(wxCommandEvent& event)
{
    // Without an application object there is no help to show, and the event is simply passed on.
    if (QuorviaApp* app = quorviaAppIfAny())
        app->showHelp(kExportHelpSection);
    event.Skip();
}

// Fills the dialog from the project. Without one the controls keep their starting state,
// placeholders included. A project without a schedule still gives its title and author, with a
// count of 0 and empty lists of calendars and tasks.
void ExportDlg::loadProject()
{
    if (!project_)
        return;
    const wxString title = project_->title();
    banner_->setNameOrNote(title, _("no project name specified"));
    // No counter belongs to this field, so the text goes in without an event.
    xerName_->ChangeValue(title);
    // Set as if typed, so that the counters follow.
    sdefTexts_[SdefName]->SetValue(title.Left(48));
    sdefTexts_[SdefContractor]->SetValue(project_->properties().author.Left(36));

    ActivityManager* s = schedule();
    count_->SetLabel(wxString::Format("%d", s ? int(s->activityCount()) : 0));
    banner_->relayout();

    calendars_->Clear();
    const wxString base = defaultCalendarName();
    if (s)
        for (const auto& calendar : s->calendars()) {
            if (!calendar)
                continue;
            const wxString name = wxString::FromUTF8(calendar->getName());
            // Inserted at the top, so the list runs in reverse of the schedule's order, and index
            // 0 below is the calendar just added. At the start only the project's default calendar
            // is ticked.
            calendars_->Insert(name, 0);
            if (name == base)
                calendars_->Check(0, true);
        }
    defaultCalendar_->SetLabel(base);
    // The name's width has changed, and the words after it have to move along.
    defaultCalendarRow_->Layout();

    taskList_->Clear();
    if (s) {
        std::vector<const Activity*> activities;
        // The list of tasks is for looking at: it shows what the project holds, and no handler
        // here acts on a selection in it.
        s->listActivities(activities, true);
        for (const Activity* a : activities)
            taskList_->Append(wxString::Format("%s - %s", a->getId(), a->getDescription()));
    }
    // Needed again although Create has already called it: the calendars are in the list only now,
    // and both the warning and the replacement choice depend on which are ticked.
    updateBaseCalendarWarning();
    Layout();
}
