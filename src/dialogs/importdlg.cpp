/*
 * Builds the dialog that describes a project about to be imported and lets the user choose what to
 * take from it. Create makes the controls once and puts the starting switches into the check
 * boxes. loadProject then fills the banner, the task list and the notes from model_ and path_, so
 * it needs the controls in place. OK stores the boxes back into switches_ and ends the dialog; the
 * import itself does not happen here.
 */
#include "dialogs/importdlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>

#include "app/quorviaapp.h"
#include "convert/project.h"
#include "dialogs/dialogbanner.h"
#include "imex/importengine.h"
#include "widgets/listkeys.h"
#include "widgets/nofocuspanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(ImportDlg, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ImportDlg, wxDialog)
    EVT_BUTTON(wxID_OK, ImportDlg::onOk)
    EVT_BUTTON(wxID_HELP, ImportDlg::onHelp)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    constexpr int kImportHelpSection = 1033;

    // These texts are plain literals, built before any language is chosen. The note lambda in
    // CreateControls looks up their translation when the labels are made, so an edited text no
    // longer matches its old catalogue entry.
    const char* const kMpxIntroduction =
        "The MPX file format supports and does not support many features of the various Project "
        "Zezezozara software available. This missing functionality means that there could be "
        "data which is not available to import. Here is a list of some of the issues to consider "
        "when importing from an MPX project.";
    const char* const kXmlIntroduction =
        "The XML file format supports and does not support various features of the Project "
        "Zezezozara software available. This missing and extra functionality means that there "
        "could be data which is not available to import or data which is not supported by "
        "Quorvia Project Manager. Here is a list of some of the issues to consider when "
        "importing from a XML project.";
    const char* const kMpxNotes[] = {
        "Activity Code names are not stored in the MPX format.  You will need to rename codes "
        "manually if you wish to retain any code names you had.",
        "Only the first two levels of Activity Codes assigned to activities are stored.  You "
        "will need to reassign any codes more than two levels deep.",
        "The MPX format changes all Finish Milestones to tasks.  Quorvia Project Manager will "
        "attempt to detect which tasks should actually be Finish Milestones and change their "
        "type accordingly.  On rare occasions this can result in a task being incorrectly "
        "changed to a Finish Milestone.  Check all Finish Milestones after importing to make "
        "sure they are correct.",
        "The data date is not stored in the MPX format.  Quorvia Project Manager takes the "
        "project's start date as the data date, and schedules work under way from its own "
        "start and work not yet begun from the start date.  For a project updated since its "
        "start, set the data date in File > Project Info and Status on Current in Schedule > "
        "Scheduling Options before scheduling.",
    };
    const char* const kXmlNotes[] = {
        "Certain types of relationship lag are not supported while importing from XML.",
        "The WBS tree is not used when importing from XML. You can manually recreate the "
        "organizational structure by using Activity Codes.",
    };

}  // namespace

// For creation in two steps: until Create has run there are no controls, and nameLabel returns
// null.
ImportDlg::ImportDlg() = default;

ImportDlg::ImportDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

ImportDlg::~ImportDlg() = default;

bool ImportDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    // Fits the dialog to its contents and makes that its smallest size. Hidden labels take no room
    // in a sizer, so the fit is measured with the MPX notes showing and the XML ones hidden.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // The switches are set before they are shown, and both come after CreateControls, which binds
    // the check boxes that transferOptions fills.
    switches_ = qrvimp::allSwitches(true);
    transferOptions(true);
    return true;
}

void ImportDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    banner_ = std::make_unique<DialogBanner>(this, _("Project Name"), 400);
    top->Add(banner_->panel(), 0, wxGROW | wxALL, 5);
    wxPanel* body = banner_->body();
    // The label comes back through a reference to the member pointer, so loadProject can later
    // replace the "#" placeholder with the real count.
    const auto countRow = [body, this](wxStaticText*& number, const wxString& word) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        number = new wxStaticText(body, wxID_ANY, _("#"));
        number->SetFont(DialogBanner::font(10, true));
        auto* label = new wxStaticText(body, wxID_ANY, word);
        label->SetFont(DialogBanner::font(10, false));
        row->Add(number, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        row->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        banner_->rows()->Add(row, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    };
    countRow(taskCount_, _("tasks"));
    countRow(calendarCount_, _("calendars"));
    banner_->rows()->AddSpacer(5);

    notebook_ = new wxNotebook(this, ID_NOTEBOOK);
    top->Add(notebook_, 1, wxGROW | wxLEFT | wxRIGHT, 5);

    // Texts only: the page is no focus stop of its own.
    information_ = new NoFocusPanel(notebook_, wxID_ANY);
    auto* info = new wxBoxSizer(wxVERTICAL);
    information_->SetSizer(info);
    const auto note = [this](const char* text, int wrap) {
        auto* label = new wxStaticText(information_, wxID_ANY, wxGetTranslation(text));
        label->Wrap(wrap);
        return label;
    };
    // Each format's introduction, and under it, indented, its notes.
    const auto addNotes = [&](const char* introduction, const auto& notes,
                              std::vector<wxStaticText*>& labels) {
        // The introduction goes in first, so front() of either list is its introduction. With four
        // MPX notes and two XML notes the lists end up holding five and three labels.
        labels.push_back(note(introduction, 390));
        info->Add(labels.back(), 0, wxALL, 5);
        for (const char* text : notes) {
            // Wrapped narrower than the introduction to make up for the indent: 15 + 370 stays
            // within the introduction's 5 + 390.
            labels.push_back(note(text, 370));
            info->Add(labels.back(), 0, wxLEFT, 15);
            info->AddSpacer(5);
        }
    };
    addNotes(kMpxIntroduction, kMpxNotes, mpxNotes_);
    addNotes(kXmlIntroduction, kXmlNotes, xmlNotes_);
    notebook_->AddPage(information_, _("Information"));

    auto* tasksPage = new wxPanel(notebook_, wxID_ANY);
    auto* tasks = new wxBoxSizer(wxVERTICAL);
    tasksPage->SetSizer(tasks);
    auto* switchRow = new wxBoxSizer(wxHORIZONTAL);
    importTasks_ = new wxCheckBox(tasksPage, ID_IMPORT_TASKS, _("Import tasks"));
    relationships_ = new wxCheckBox(tasksPage, ID_RELATIONSHIPS, _("Task relationships"));
    switchRow->Add(importTasks_, 0, wxALL, 5);
    switchRow->Add(relationships_, 0, wxALL, 5);
    tasks->Add(switchRow, 0);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, tasksPage, _("Available tasks"));
    tasks_ = new wxListBox(group->GetStaticBox(), ID_TASK_LIST, wxDefaultPosition,
                           wxSize(wxDefaultCoord, 200), 0, nullptr, wxLB_SINGLE);
    keepCurrentRow(*tasks_);
    group->Add(tasks_, 1, wxGROW | wxALL, 5);
    tasks->Add(group, 1, wxGROW | wxALL, 5);
    notebook_->AddPage(tasksPage, _("Tasks"));
    // Ties each box to its import option; transferOptions moves values only for boxes bound here,
    // so a new switch needs a bind as well as a check box.
    boxes_.bind(ImExOption::Tasks, importTasks_);
    boxes_.bind(ImExOption::TaskRelationships, relationships_);

    // Not bound to an option: it starts ticked, and transferOptions neither sets nor stores it.
    schedule_ = new wxCheckBox(this, ID_SCHEDULE, _("Immediately schedule after importing"));
    schedule_->SetValue(true);
    top->Add(schedule_, 0, wxALL, 5);

    top->Add(new wxStaticLine(this, wxID_ANY), 0, wxGROW | wxLEFT | wxRIGHT, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->AddButton(new wxButton(this, wxID_HELP, _("&Help")));
    buttons->Realize();
    top->Add(buttons, 0, wxGROW | wxALL, 5);

    // Until loadProject knows the file's format, the MPX notes are the ones showing.
    for (wxStaticText* label : xmlNotes_)
        label->Hide();
}

wxStaticText* ImportDlg::nameLabel() const
{
    return banner_ ? banner_->nameLabel() : nullptr;
}

bool ImportDlg::showsMpxNotes() const
{
    // IsShown reports the label's own flag, not whether it can be seen, so the answer holds while
    // the Tasks page is in front.
    return !mpxNotes_.empty() && mpxNotes_.front()->IsShown();
}

std::vector<wxString> ImportDlg::shownNotes() const
{
    std::vector<wxString> texts;
    for (const auto* notes : {&mpxNotes_, &xmlNotes_})
        for (const wxStaticText* label : *notes)
            if (label->IsShown()) {
                // Wrap broke the text by putting line feeds into the label; turning them into
                // spaces gives back running text.
                wxString text = label->GetLabelText();
                text.Replace("\n", " ");
                texts.push_back(text);
            }
    return texts;
}

bool ImportDlg::pathEndsWith(const wxString& ext) const
{
    // Compares the last three characters without the dot, and upper-cases only the path, so `ext`
    // must be given in capitals: "plan.xml" matches "XML". A path shorter than three characters
    // matches nothing.
    return path_.length() >= 3 && path_.Right(3).Upper() == ext;
}

void ImportDlg::loadProject()
{
    if (!model_)
        return;
    // The calendar names and the task list are emptied first, so loading again replaces the
    // earlier project's entries instead of adding to them.
    calendars_.clear();
    for (const auto& entry : model_->calendars)
        calendars_.push_back(wxString::FromUTF8(entry.first));

    const bool xml = pathEndsWith("XML");
    tasks_->Clear();
    for (const auto& [uid, task] : model_->tasks) {
        // Empty entries are passed over, and so is task 0 of an XML project: with uids 0, 1 and 2
        // the list starts at "1 - ". For other files task 0 is listed.
        if (!task || (xml && uid == 0))
            continue;
        tasks_->Append(wxString::Format("%d - %s", uid, wxString::FromUTF8(task->name)));
    }

    // The project's title comes first, and its name only stands in for an empty one. The ending is
    // cut from that name alone, in any case: "Plan.XML" becomes "Plan", while a title ending in
    // ".xml" stays whole.
    wxString name = wxString::FromUTF8(model_->info.title);
    if (name.empty()) {
        name = wxString::FromUTF8(model_->name);
        if (name.Lower().EndsWith(".xml"))
            name.RemoveLast(4);
    }
    banner_->setName(name);
    taskCount_->SetLabel(wxString::Format("%d", int(model_->tasks.size())));
    calendarCount_->SetLabel(wxString::Format("%d", int(model_->calendars.size())));

    const bool mpx = pathEndsWith("MPX");
    // One set of notes is always hidden while the other shows. A path that does not end in MPX,
    // even an empty one, gets the XML notes.
    for (wxStaticText* label : mpxNotes_)
        label->Show(mpx);
    for (wxStaticText* label : xmlNotes_)
        label->Show(!mpx);
    // New label texts and shown or hidden notes change the sizes needed, and the sizers do not
    // follow by themselves. The banner and the notes page are laid out before the dialog around
    // them.
    banner_->relayout();
    information_->Layout();
    Layout();
}

void ImportDlg::transferOptions(bool toControls)
{
    if (toControls)
        boxes_.load(switches_);
    else
        boxes_.store(switches_);
}

void ImportDlg::onOk(wxCommandEvent& event)
{
    // The boxes are read before the dialog ends, so switches_ holds the user's choice by the time
    // the caller sees wxID_OK. Cancel does not come through here and leaves switches_ as it was.
    transferOptions(false);
    EndDialog(wxID_OK);
    event.Skip(false);
}

void ImportDlg::onHelp(wxCommandEvent& event)
{
    if (QuorviaApp* app = quorviaAppIfAny())
        app->showHelp(kImportHelpSection);
    // The event goes on to further handlers whether or not there was an application object to show
    // the help.
    event.Skip();
}
