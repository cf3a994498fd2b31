// The export dialog's OK: the refusals of empty required texts and of a
// missing base calendar, and the options record of each format; and the
// SDEF page's mapping of activity codes to coded fields.
#include <climits>
#include <set>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>

#include "base/notifier.h"
#include "base/text.h"
#include "dialogs/exportdlg.h"
#include "model/activitymanager.h"
#include "widgets/listkeys.h"

namespace {

using qrvexp::SdefExportOptions;

// An optional sign, then digits only, within 32 bits.
bool isWholeNumber(const wxString& text)
{
    // After the optional sign at least one digit must follow, so an empty text and a bare "+" or
    // "-" both fail.
    std::size_t i = 0;
    if (i < text.length() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i == text.length())
        return false;
    long long value = 0;
    for (; i < text.length(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        // The limit is tested after each digit, so a long run of digits is refused before the
        // 64-bit value can overflow: it never passes 2147483648 * 10 + 9.
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL)
            return false;
    }
    // The negative side reaches one further: "-2147483648" passes, "2147483648" does not. Reading
    // text[0] is valid because an empty text has already returned.
    return text[0] == '-' ? value <= 2147483648LL : value <= INT_MAX;
}

}  // namespace

// Shows why OK cannot go on and puts the focus on the field to correct. The result is false
// whatever happens; a null field skips the move and only shows the message.
bool ExportDlg::refuse(const wxString& message, wxWindow* field) const
{
    // The field first, on its page: the message box gives the keys back to
    // the control of the dialog that held them as it opened.
    if (field) {
        // FindPage knows only the notebook's direct children, so the climb stops at the ancestor
        // whose parent is the notebook. For a field outside the notebook it ends at the topmost
        // window, FindPage gives wxNOT_FOUND and the page shown stays.
        wxWindow* page = field;
        while (page->GetParent() && page->GetParent() != notebook_)
            page = page->GetParent();
        const int index = notebook_->FindPage(page);
        if (index != wxNOT_FOUND && index != notebook_->GetSelection())
            notebook_->SetSelection(std::size_t(index));
        field->SetFocus();
    }
    qrv::showMessage(message, _("Message"), wxOK | wxCENTRE);
    return false;
}

bool ExportDlg::needsNewBaseCalendar() const
{
    // A missing check box counts like an unticked one: the base calendar is then not kept, and the
    // choice below decides.
    const wxCheckBox* keepBase = switchBox(ImExOption::BaseCalendar);
    if (keepBase && keepBase->GetValue())
        return false;
    // Choosing the calendar that is already the default is no replacement. With nothing chosen the
    // empty name differs from any non-empty default, which is how fillCalendars comes to ask for a
    // choice.
    return getNewBaseCalendar() != defaultCalendarName();
}

wxString ExportDlg::getNewBaseCalendar() const
{
    return newBase_ ? newBase_->GetStringSelection() : wxString();
}

// The texts are tested in turn and the first empty one ends the attempt, so the user sees one
// message at a time. A null result tells OnOK to leave the dialog open.
std::unique_ptr<qrvexp::ExportOptions> ExportDlg::xerOptions() const
{
    if (xerName_->GetValue().empty()) {
        refuse(_("XER export requires that a Project Name is specified"), xerName_);
        return nullptr;
    }
    if (xerWbs_->GetValue().empty()) {
        refuse(_("XER export requires that a WBS short name is specified"), xerWbs_);
        return nullptr;
    }
    auto options = std::make_unique<qrvexp::XerExportOptions>();
    options->projectName = xerName_->GetValue();
    options->wbsShortName = xerWbs_->GetValue();
    options->codesAsWbs = xerCodes_->GetValue();
    return options;
}

std::unique_ptr<qrvexp::ExportOptions> ExportDlg::sdefOptions() const
{
    // The order here is the order of the complaints: with both the name and the contract number
    // empty, only the name is reported. The messages are stored untranslated and go through
    // wxGetTranslation when one is shown.
    const struct {
        SdefField field;
        const char* message;
    } required[] = {
        {SdefIdentifier, "SDEF export requires that a Project Identifier is specified"},
        {SdefName, "SDEF export requires that a Project Name is specified"},
        {SdefContractor, "SDEF export requires that a Contractor Name is specified"},
        {SdefContract, "SDEF export requires that a Contract Number is specified"},
    };
    for (const auto& r : required)
        if (sdefTexts_[r.field]->GetValue().empty()) {
            refuse(wxGetTranslation(r.message), sdefTexts_[r.field]);
            return nullptr;
        }
    auto options = std::make_unique<SdefExportOptions>();
    options->projectIdentifier = qrv::toUtf8(sdefTexts_[SdefIdentifier]->GetValue());
    options->projectName = qrv::toUtf8(sdefTexts_[SdefName]->GetValue());
    options->contractorName = qrv::toUtf8(sdefTexts_[SdefContractor]->GetValue());
    options->contractNumber = qrv::toUtf8(sdefTexts_[SdefContract]->GetValue());
    // The check boxes are read by position, so the order in which compatibility_ is filled must
    // match these five lines.
    options->allowHolidayDatesWithoutYear = compatibility_[0]->GetValue();
    options->allowAlphaCalendarCodes = compatibility_[1]->GetValue();
    options->allowAlphaActivityIds = compatibility_[2]->GetValue();
    options->allowNegativeRelationshipLag = compatibility_[3]->GetValue();
    options->allowExtendedConstraintTypes = compatibility_[4]->GetValue();
    options->codeMapping = codeMappings_;
    return options;
}

// Settles the base calendar and the set of calendars to export. False means that a choice is still
// needed and that the user has been told.
bool ExportDlg::fillCalendars(qrvexp::PrjconvExportOptions& options)
{
    const bool replace = needsNewBaseCalendar();
    if (replace && getNewBaseCalendar().empty() && optionControls_.count(ImExOption::Calendars)) {
        // The page is turned before the focus is set, since a control on a hidden page cannot
        // usefully hold the keys.
        notebook_->SetSelection(1);
        newBase_->SetFocus();
        qrv::showMessage(_("Please select a new base calendar to use for this project"),
                         _("Selection required"), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    std::set<wxString> names;
    for (unsigned i = 0; i < calendars_->GetCount(); ++i)
        if (calendars_->IsChecked(i))
            names.insert(calendars_->GetString(i));
    options.baseCalendar = replace ? getNewBaseCalendar() : defaultCalendarName();
    // The base calendar goes along even if it is not ticked. With "A" and "B" ticked and "Std" as
    // base the set is A, B, Std; were "Std" ticked as well, the set would still hold it once.
    names.insert(options.baseCalendar);
    options.calendarNames.clear();
    options.calendarNames.insert(names.begin(), names.end());
    return true;
}

void ExportDlg::OnOK(wxCommandEvent&)
{
    transferOptions(false);
    // Dropped first, so that a refusal by the XER or SDEF checks does not leave the options of an
    // earlier OK behind.
    exportOptions_.reset();
    const unsigned format = selectedFormat();
    std::unique_ptr<qrvexp::ExportOptions> made;
    switch (format) {
        case qrvexp::ExportMpx:
            made = std::make_unique<qrvexp::MpxExportOptions>();
            break;
        case qrvexp::ExportMsXml:
            made = std::make_unique<qrvexp::MsXmlExportOptions>();
            break;
        case qrvexp::ExportCsv: {
            auto csv = std::make_unique<qrvexp::CsvExportOptions>();
            csv->switches = switches_;
            made = std::move(csv);
            break;
        }
        case qrvexp::ExportXer:
            made = xerOptions();
            if (!made)
                return;
            break;
        case qrvexp::ExportSdef:
            made = sdefOptions();
            if (!made)
                return;
            break;
        // Any other format leaves made null. The dynamic_cast below then gives null too, the
        // calendar step is skipped, and the dialog closes with OK and no options record.
        default:
            break;
    }
    if (auto* prjconv = dynamic_cast<qrvexp::PrjconvExportOptions*>(made.get())) {
        prjconv->switches = switches_;
        if (!fillCalendars(*prjconv)) {
            // Kept until the next OK; the caller never takes it.
            exportOptions_ = std::move(made);
            return;
        }
    }
    exportOptions_ = std::move(made);
    EndDialog(wxID_OK);
}

// Rebuilds the list and both choices from codeMappings_, so it has to run after every change to
// that map. Without a schedule the code lists stay empty: mappings still show, but without
// warnings and with no codes to choose.
void ExportDlg::refreshCodeMappings()
{
    std::vector<wxString> names;
    ActivityManager::CodeValueLists values;
    if (ActivityManager* s = schedule())
        s->listActivityCodes(names, values);

    mappings_->Freeze();
    mappings_->DeleteAllItems();
    long row = 0;
    for (const auto& [role, code] : codeMappings_) {
        const int width = qrvexp::codeMappingWidth(role);
        bool truncated = false;
        bool nonNumeric = false;
        const auto list = values.find(code);
        if (list != values.end()) {
            for (const wxString& value : list->second) {
                if (int(value.length()) > width) {
                    truncated = true;
                    // For the other roles truncation is the only possible warning, so one long
                    // value settles it. WorkersPerDay goes on, because a later value may still be
                    // non-numeric.
                    if (role != SdefExportOptions::WorkersPerDay)
                        break;
                }
                if (role == SdefExportOptions::WorkersPerDay && !isWholeNumber(value))
                    nonNumeric = true;
            }
        }
        wxString warnings;
        if (truncated)
            warnings = _("Some values with be truncated");
        if (nonNumeric) {
            if (!warnings.empty())
                warnings += ", ";
            warnings += _("Non-numeric values will use 0");
        }
        const long item = mappings_->InsertItem(row++, qrvexp::codeMappingName(role));
        mappings_->SetItem(item, 1, code);
        mappings_->SetItem(item, 2, wxString::Format("%d", width));
        mappings_->SetItem(item, 3, warnings);
    }
    // The warnings too fit their heading: fitted to its rows alone, the
    // column of an empty list would show "Wa".
    for (int column = 0; column < 4; ++column)
        mappings_->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    mappings_->Thaw();

    role_->Clear();
    // Roles already mapped are not offered again, which keeps each role to one code.
    for (int role = 1; role <= 8; ++role) {
        const auto mapping = SdefExportOptions::CodeMapping(role);
        if (!codeMappings_.count(mapping))
            role_->Append(qrvexp::codeMappingName(mapping));
    }
    code_->Clear();
    for (const wxString& name : names)
        code_->Append(name);
    // Last, because the refills above have dropped the selections in the list and in both choices.
    updateAddButton();
    updateRemoveButton();
}

void ExportDlg::OnAddCodeMapping(wxCommandEvent& event)
{
    // Both selections are read before refreshCodeMappings, which clears the two choices.
    const auto role = qrvexp::codeMappingFromName(role_->GetStringSelection());
    const wxString code = code_->GetStringSelection();
    // emplace leaves an existing entry for the role as it is; to change the code of a role, its
    // mapping is removed first.
    codeMappings_.emplace(role, code);
    refreshCodeMappings();
    // The mapping made is chosen, so that Remove acts on it, and in sight.
    const wxString name = qrvexp::codeMappingName(role);
    for (long row = 0; row < mappings_->GetItemCount(); ++row)
        if (mappings_->GetItemText(row, 0) == name)
            chooseListRow(*mappings_, row);
    event.Skip();
}

void ExportDlg::OnRemoveCodeMapping(wxCommandEvent& event)
{
    const long row = mappings_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row >= 0) {
        // The row carries only the role's displayed name, so the key is found by turning that name
        // back into a role. Nothing is rebuilt if the map held no such key.
        const auto role = qrvexp::codeMappingFromName(mappings_->GetItemText(row, 0));
        if (codeMappings_.erase(role) > 0)
            refreshCodeMappings();
    }
    event.Skip();
}
