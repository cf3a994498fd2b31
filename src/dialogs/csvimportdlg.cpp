/*
 * Lets the user match the fields of a CSV file to schedule properties and set the import options,
 * which the caller then reads through the getters. The first record of the file is split under the
 * chosen delimiter, and its fields become the choices offered for each property. assignments_
 * keeps the user's picks as field numbers counted from 1, with 0 for none, and outlives each
 * rebuilding of the rows. Changing the delimiter reads the file again, while toggling the headers
 * only renames the choices. The import itself does not happen here: onImport just checks that
 * something is assigned.
 */
#include "dialogs/csvimportdlg.h"

#include <filesystem>
#include <fstream>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "app/quorviaapp.h"
#include "base/legacytext.h"
#include "base/notifier.h"
#include "imex/csvfields.h"
#include "imex/csvrecords.h"
#include "widgets/fieldlistctrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(CsvImportDlg, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CsvImportDlg, wxDialog)
    EVT_CHECKBOX(CsvImportDlg::ID_HEADERS, CsvImportDlg::onHeadersToggled)
    EVT_SPINCTRL(CsvImportDlg::ID_BEGIN_LINE, CsvImportDlg::onBeginLineChanged)
    EVT_SPINCTRL(CsvImportDlg::ID_DAYS_PER_WEEK, CsvImportDlg::onWorkdaysPerWeekChanged)
    EVT_SPINCTRL(CsvImportDlg::ID_DAYS_PER_YEAR, CsvImportDlg::onWorkdaysPerYearChanged)
    EVT_BUTTON(wxID_OK, CsvImportDlg::onImport)
    EVT_BUTTON(wxID_HELP, CsvImportDlg::onHelp)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    // The manual's section on the CSV import.
    constexpr int kHelpSection = 1033;
    // The field list's columns, titled by their ids.
    const char* const kAssignedType = "Assigned Type";
    const char* const kCsvField = "CSV Field";

}  // namespace

// The position in this list is the row number on screen, and onFieldChosen uses it to get from a
// control back to its property. The names are stored untranslated and translated as the rows are
// built.
const std::vector<std::pair<qrvimp::csv_column, const char*>>& CsvImportDlg::targets()
{
    static const std::vector<std::pair<qrvimp::csv_column, const char*>> kTargets = {
        {qrvimp::CsvActivityId, "Activity ID"},
        {qrvimp::CsvDescription, "Description"},
        {qrvimp::CsvOriginalDuration, "Original Duration"},
        {qrvimp::CsvRemainingDuration, "Remaining Duration"},
        {qrvimp::CsvStartType, "Start Type"},
        {qrvimp::CsvStartDate, "Start Date"},
        {qrvimp::CsvFinishType, "Finish Type"},
        {qrvimp::CsvFinishDate, "Finish Date"},
        {qrvimp::CsvConstraintType, "Constraint Type"},
        {qrvimp::CsvConstraintDate, "Constraint Date"},
        {qrvimp::CsvMilestone, "Milestone"},
        {qrvimp::CsvBudgetedCost, "Budgeted Cost"},
        {qrvimp::CsvPredecessors, "Predecessors"},
        {qrvimp::CsvSuccessors, "Successors"},
    };
    return kTargets;
}

CsvImportDlg::CsvImportDlg() = default;

CsvImportDlg::CsvImportDlg(const wxString& path, wxWindow* parent, wxWindowID id,
                           const wxString& caption, const wxPoint& pos, const wxSize& size,
                           long style)
{
    Create(path, parent, id, caption, pos, size, style);
}

bool CsvImportDlg::Create(const wxString& path, wxWindow* parent, wxWindowID id,
                          const wxString& caption, const wxPoint& pos, const wxSize& size,
                          long style)
{
    path_ = path;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    // The controls come first, because the lines after this one set their values, bind them and
    // read the delimiter from them.
    createControls();

    // A file with column headers starts at its second line; the line the
    // user last gave stays 1 until they give another.
    beginLine_->SetValue(2);
    for (wxRadioButton* button : {comma_, tab_, space_})
        button->Bind(wxEVT_RADIOBUTTON, &CsvImportDlg::onDelimiterChanged, this);
    fillFieldRows();
    // Sized and placed once the rows are in: their choices set the width.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CsvImportDlg::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    // The field list: a row per property, its field chosen beside it,
    // under a header that stays while the rows scroll.
    fieldList_ = new FieldListCtrl(this, ID_FIELD_LIST, wxDefaultPosition, wxSize(250, 100));
    fieldList_->setColumns(
        {{kAssignedType, kAssignedType, false, 0, 1, -2}, {kCsvField, kCsvField, true, 3, 1, -2}});
    body->Add(fieldList_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    auto* groups = new wxBoxSizer(wxVERTICAL);
    body->Add(groups, 0, wxEXPAND);

    auto* options = new wxStaticBoxSizer(wxVERTICAL, this, _("Options"));
    groups->Add(options, 0, wxEXPAND | wxALL, 5);
    headers_ =
        new wxCheckBox(options->GetStaticBox(), ID_HEADERS, _("File includes column headers"));
    // Ticked at the start, which goes with the begin line of 2 that Create sets.
    headers_->SetValue(true);
    options->Add(headers_, 0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    options->Add(grid, 0, wxALL, 5);
    grid->Add(new wxStaticText(options->GetStaticBox(), wxID_STATIC, _("Begin at line")), 0,
              wxALIGN_CENTER_VERTICAL);
    beginLine_ = new wxSpinCtrl(options->GetStaticBox(), ID_BEGIN_LINE, wxEmptyString,
                                wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 100, 1);
    grid->Add(beginLine_);
    grid->Add(new wxStaticText(options->GetStaticBox(), wxID_STATIC, _("Text delimiter")), 0,
              wxALIGN_CENTER_VERTICAL);
    auto* delimiters = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(delimiters);
    // wxRB_GROUP opens a group that the next radio buttons join. The tab and space buttons must
    // therefore be created right after this one, without the flag, for the three to exclude each
    // other.
    comma_ = new wxRadioButton(options->GetStaticBox(), ID_COMMA, _("Comma (,)"), wxDefaultPosition,
                               wxDefaultSize, wxRB_GROUP);
    comma_->SetValue(true);
    tab_ = new wxRadioButton(options->GetStaticBox(), ID_TAB, _("Tab"));
    space_ = new wxRadioButton(options->GetStaticBox(), ID_SPACE, _("Space"));
    for (wxRadioButton* button : {comma_, tab_, space_})
        delimiters->Add(button, 0, wxRIGHT, 5);
    schedule_ = new wxCheckBox(options->GetStaticBox(), ID_SCHEDULE,
                               _("Schedule immediately after importing"));
    options->Add(schedule_, 0, wxALL, 5);

    auto* units = new wxStaticBoxSizer(wxVERTICAL, this, _("Unit Conversion"));
    groups->Add(units, 0, wxEXPAND | wxALL, 5);
    auto* unitGrid = new wxFlexGridSizer(2, 4, 8);
    units->Add(unitGrid, 0, wxALL, 5);
    // Adds one caption and spin control to the unit grid. The lower limit is 0 for each; the upper
    // limit and the first value come from the caller.
    const auto spin = [&](int id, const wxString& label, int most, int initial) {
        unitGrid->Add(new wxStaticText(units->GetStaticBox(), wxID_STATIC, label), 0,
                      wxALIGN_CENTER_VERTICAL);
        auto* control = new wxSpinCtrl(units->GetStaticBox(), id, wxEmptyString, wxDefaultPosition,
                                       wxDefaultSize, wxSP_ARROW_KEYS, 0, most, initial);
        unitGrid->Add(control);
        return control;
    };
    workdayHours_ = spin(ID_WORKDAY_HOURS, _("Workday hours"), 24, 8);
    daysPerWeek_ = spin(ID_DAYS_PER_WEEK, _("Workdays per week"), 7, 5);
    // 260 is 52 weeks of 5 days, the same figure onWorkdaysPerWeekChanged would work out for the 5
    // set above.
    daysPerYear_ = spin(ID_DAYS_PER_YEAR, _("Workdays per year"), 365, 260);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&Import")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->AddButton(new wxButton(this, wxID_HELP, _("&Help")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
}

// Works on a copy, so picks that do not fit the present delimiter are hidden, not lost. If a
// property is set to field 4 and a new delimiter yields a single field, the copy says 0; going
// back to the old delimiter brings the 4 back.
qrvimp::CsvMapping CsvImportDlg::getAssignments() const
{
    // An assignment to a field the line does not have would reach the
    // import as a field no line holds.
    qrvimp::CsvMapping shown = assignments_;
    for (auto& [target, field] : shown)
        if (field < 0 || field > fieldCount_)
            field = 0;
    return shown;
}

int CsvImportDlg::getFirstLineIndex() const
{
    const int line = beginLine_ ? beginLine_->GetValue() : 1;
    return line > 0 ? line - 1 : 0;
}

char CsvImportDlg::getDelimiter() const
{
    if (comma_ && comma_->GetValue())
        return ',';
    if (tab_ && tab_->GetValue())
        return '\t';
    if (space_ && space_->GetValue())
        return ' ';
    // Comma is also the answer before the radio buttons exist.
    return ',';
}

wxChoice* CsvImportDlg::fieldChoice(int row) const
{
    // Looks the control up by its id, kFirstChoice plus the row. The result is null if the list
    // has not been built, the row does not exist or the window found is not a choice.
    return fieldList_ ? dynamic_cast<wxChoice*>(fieldList_->body()->FindWindow(kFirstChoice + row))
                      : nullptr;
}

// On failure fields_ and fieldCount_ keep what they had. An empty file is not a failure: it gives
// true with a field count of 0.
bool CsvImportDlg::readFirstLine()
{
    const std::filesystem::path file(std::string(path_.fn_str()));
    std::error_code error;
    // The overload with an error code does not throw for a missing or unreadable file; the test
    // below turns the error into a false result.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // Binary mode keeps the line endings as they are in the file, leaving it to the record reader
    // to deal with them.
    std::ifstream in(file, std::ios::binary);
    // A file the import will refuse as too large offers no fields either.
    if (error || !in || size > qrvimp::kCsvMaxFileBytes)
        return false;
    // The first record as the import reads it: a quoted field may hold line
    // breaks, but a quote that never closes leaves its line a record of its
    // own.
    const char delimiter = getDelimiter();
    qrvimp::CsvRecordReader records(in, delimiter, 0, qrvimp::kCsvMaxRecordBytes);
    qrvimp::CsvRecord record;
    fields_ =
        records.next(record) ? qrvimp::splitCsvLine(record.text, delimiter) : qrvimp::CsvFields();
    fieldCount_ = int(fields_.size());
    return true;
}

// Rebuilds every row from the fields last read. A field count of 0 stands for "not read yet", so
// the file is opened on the first call and after a change of delimiter, while toggling the headers
// reuses fields_.
void CsvImportDlg::fillFieldRows()
{
    // A file that cannot be read leaves the rows as they are.
    if (fieldCount_ == 0 && !readFirstLine())
        return;

    // Holds back repainting while the rows are removed and added one by one; Thaw below ends it.
    fieldList_->Freeze();
    fieldList_->clear();

    wxArrayString items;
    // This entry takes index 0, so the index of each later one equals its field number and a
    // selection can be stored as it is. A first record "ID,Name" gives ID at 1 and Name at 2, or
    // Field 1 and Field 2 when the headers are off.
    items.Add("< Not Assigned >");
    for (int n = 1; n <= fieldCount_; ++n) {
        const auto found = fields_.find(n);
        if (headers_->GetValue() && found != fields_.end())
            items.Add(qrv::textFromFile(found->second));
        else
            items.Add(wxString::Format("Field %d", n));
    }

    wxWindow* rows = fieldList_->body();
    int row = 0;
    for (const auto& [target, name] : targets()) {
        FieldListCtrl::Row& line = fieldList_->addRow();
        line.setControl(kAssignedType, new wxStaticText(rows, wxID_STATIC, _(name)));
        auto* choice =
            new wxChoice(rows, kFirstChoice + row, wxDefaultPosition, wxDefaultSize, items);
        // A field the line lacks under this delimiter is shown not
        // assigned; the choice stays for a delimiter that finds it again.
        const int assigned = assignments_[target];
        // Setting the selection from code sends no choice event, so showing 0 for a field out of
        // range does not overwrite the stored number.
        choice->SetSelection(assigned > 0 && assigned <= fieldCount_ ? assigned : 0);
        // Bound control by control, since the choices are made anew at each rebuilding and the
        // event table has no entry for them.
        choice->Bind(wxEVT_CHOICE, &CsvImportDlg::onFieldChosen, this);
        line.setControl(kCsvField, choice);
        ++row;
    }
    fieldList_->Layout();
    fieldList_->Thaw();
    // The choices show the file's field names whole.
    fieldList_->widenToRows();
    fieldList_->Refresh();
}

void CsvImportDlg::onFieldChosen(wxCommandEvent& event)
{
    // The inverse of the id given in fillFieldRows: kFirstChoice + 2 leads to row 2, which is
    // Original Duration.
    const int row = event.GetId() - kFirstChoice;
    if (row >= 0 && row < int(targets().size()))
        assignments_[targets()[std::size_t(row)].first] = std::max(0, event.GetSelection());
    event.Skip();
}

void CsvImportDlg::onDelimiterChanged(wxCommandEvent& event)
{
    // Forgets the count so that fillFieldRows reads the file again, as another delimiter splits
    // the record differently. If that read fails, the count stays 0 and getAssignments reports no
    // property as assigned.
    fieldCount_ = 0;
    fillFieldRows();
    event.Skip();
}

void CsvImportDlg::onHeadersToggled(wxCommandEvent& event)
{
    // Without headers the line the user last gave returns; with headers the line is raised to at
    // least 2. A user who never touched it sees 2 become 1 and then 2 again, while one who entered
    // 5 keeps 5 both ways.
    if (!headers_->GetValue())
        beginLine_->SetValue(rememberedBeginLine_);
    else if (beginLine_->GetValue() < 2)
        beginLine_->SetValue(2);
    fillFieldRows();
    event.Skip();
}

void CsvImportDlg::onBeginLineChanged(wxSpinEvent& event)
{
    // Runs for changes made by the user. The values set from code raise no event, so the 2 forced
    // by the header box is not remembered as the user's own.
    rememberedBeginLine_ = beginLine_->GetValue();
    event.Skip();
}

void CsvImportDlg::onWorkdaysPerWeekChanged(wxSpinEvent& event)
{
    // Follows the week at 52 weeks a year, so 4 days give 208 and the largest entry, 7, gives 364,
    // within the control's limit of 365. Once the user has set the year, it is left alone.
    if (!yearSetByUser_)
        daysPerYear_->SetValue(52 * daysPerWeek_->GetValue());
    event.Skip();
}

void CsvImportDlg::onWorkdaysPerYearChanged(wxSpinEvent& event)
{
    // Nothing here clears this again, so a figure given by the user holds until the dialog is
    // gone, whatever happens to the week.
    yearSetByUser_ = true;
    event.Skip();
}

void CsvImportDlg::onImport(wxCommandEvent& event)
{
    // Refused here, while the choices are still on screen to be made: the
    // import would refuse them only after the dialog closed.
    const qrvimp::CsvMapping shown = getAssignments();
    // An empty mapping is not refused at this point and goes on to the import.
    if (!shown.empty() && !qrvimp::mapsAnyProperty(shown)) {
        // Moves the focus to the first row, where the user can start assigning fields once the
        // message is closed.
        if (wxChoice* first = fieldChoice(0))
            first->SetFocus();
        qrv::showMessage(wxGetTranslation(qrvimp::kCsvNothingAssigned), _("Import CSV"),
                         wxOK | wxICON_EXCLAMATION);
        // Returning without Skip keeps the event from wxDialog, so the dialog stays open.
        return;
    }
    // wxDialog's own handling of wxID_OK then closes the dialog and makes that id the result of
    // ShowModal.
    event.Skip();
}

void CsvImportDlg::onHelp(wxCommandEvent& event)
{
    if (QuorviaApp* app = quorviaAppIfAny())
        app->showHelp(kHelpSection);
    event.Skip();
}
