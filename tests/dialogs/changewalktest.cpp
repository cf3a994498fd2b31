// Every window the project window's menus open, on the sample opened from
// its file. A window that changes the project is given a change and closed
// with Cancel, which leaves the project as its file would hold it, the
// history and the modified mark as they were; then it is given the change
// again and closed with the button that keeps it, after which the project
// window's title marks the project changed and File > Save is offered. A
// window that changes nothing of the project is closed with Cancel and
// marks nothing. Every window is looked at as it opens, on a project whose
// names are long: no text of it (but the cells of its lists, which may grow
// to show their columns) is wider than half the screen, and every picture
// button shows its whole picture.
//
// The menus and their windows are read from the running program: a window
// that turns up without a change known for it here fails the walk, so one
// added later is not passed by.
//
// A second walk takes the project through every command of the menus in
// turn and holds each change to the history: a step (or a manager's steps)
// that Undo and Redo take back and do again, file for file.
//
// In both walks an item opens the windows known for it, by their titles,
// and no other: an error box, a message or another window in place of its
// own fails the walk with its title and text.
#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <tinyxml.h>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "app/projectdocument.h"
#include "app/shellhooks.h"
#include "base/text.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "dialogfixture.h"
#include "dialogs/addeditresource.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/codelibrary.h"
#include "dialogs/comparisonwnd.h"
#include "dialogs/costaccountdlg.h"
#include "dialogs/filters.h"
#include "dialogs/formatbars.h"
#include "dialogs/formatcolumns.h"
#include "dialogs/formatnetworkdiagram.h"
#include "dialogs/formatorganization.h"
#include "dialogs/formatrows.h"
#include "dialogs/layoutmanager.h"
#include "dialogs/managestorepointsdlg.h"
#include "dialogs/optionswindow.h"
#include "dialogs/resourcelibrarydlg.h"
#include "dialogs/sortdialog.h"
#include "dialogs/wxexportui.h"
#include "formatfixture.h"
#include "imex/exportengine.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "organize/barorganization.h"
#include "model/storepoint.h"
#include "print/printcommands.h"
#include "project/projectdata.h"
#include "projectfile/projectserializer.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/treelistctrl.h"

namespace changewalktest {

namespace {

using Step = qvtest::ModalScript::Step;

// Items the walk does not choose, and why.
const struct {
    int id;
    const char* why;
} kNotChosen[] = {
    {wxID_EXIT, "quits the program"},
    {wxID_CLOSE, "closes the project"},
    {wxID_NEW, "makes another project"},
    {wxID_OPEN, "opens the desktop's file chooser"},
    {wxID_SAVE, "writes the file"},
    {wxID_SAVEAS, "opens the desktop's file chooser"},
    {viewcmd::Print, "prints to the printer"},
    {viewcmd::Help, "opens the manual"},
    {viewcmd::CheckForUpdates, "opens the desktop's web browser"},
    {viewcmd::Website, "opens the desktop's web browser"},
    {viewcmd::ForceCrash, "ends the program"},
    {viewcmd::InsertImage, "opens the desktop's file chooser"},
    // An import opens the desktop's file chooser and makes a project of
    // its own.
    {viewcmd::ImportXer, "imports"},
    {viewcmd::ImportP3, "imports"},
    {viewcmd::ImportSuretrak, "imports"},
    {viewcmd::ImportMsXml, "imports"},
    {viewcmd::ImportMpx, "imports"},
    {viewcmd::ImportCsv, "imports"},
    {viewcmd::ExportRelationships, "opens the desktop's file chooser"},
};

bool notChosen(int id)
{
    return std::any_of(std::begin(kNotChosen), std::end(kNotChosen),
                       [id](const auto& item) { return item.id == id; });
}

template <class T>
void collect(wxWindow& window, std::vector<T*>& found)
{
    for (wxWindow* child : window.GetChildren()) {
        if (auto* t = dynamic_cast<T*>(child))
            found.push_back(t);
        collect(*child, found);
    }
}

// The Format window's page shown, as the page's own class.
template <class Page>
Page& formatPage(wxDialog& dialog)
{
    auto& window = dynamic_cast<OptionsWindow&>(dialog);
    auto* page = dynamic_cast<Page*>(window.notebook()->GetCurrentPage());
    if (!page)
        throw std::runtime_error("the Format window opened on another page");
    return *page;
}

// The change many windows take: their first check box turned over, as a
// click turns it.
void turnFirstCheckBox(wxWindow& window)
{
    std::vector<wxCheckBox*> boxes;
    collect(window, boxes);
    for (wxCheckBox* box : boxes) {
        if (!box->IsShown() || !box->IsEnabled())
            continue;
        formattest::check(*box, !box->GetValue());
        return;
    }
    ADD_FAILURE() << "no check box to turn over in " << window.GetLabel();
}

// A number one step from where it stands, as the spin control's arrow sets
// it.
void stepFirstSpin(wxWindow& window)
{
    std::vector<wxSpinCtrl*> spins;
    collect(window, spins);
    for (wxSpinCtrl* spin : spins) {
        if (!spin->IsShown() || !spin->IsEnabled())
            continue;
        const int value = spin->GetValue();
        formattest::spin(*spin, value < spin->GetMax() ? value + 1 : value - 1);
        return;
    }
    ADD_FAILURE() << "no number to step in " << window.GetLabel();
}

// Another item of the choice than the one chosen.
void chooseAnother(wxChoice& choice)
{
    ASSERT_GT(choice.GetCount(), 1u);
    const int other = choice.GetSelection() == 0 ? 1 : 0;
    formattest::choose(choice, choice.GetString(unsigned(other)));
}

// A text field's text grown by a word, as typing it would.
void addToText(wxTextCtrl* field, const char* word = " more")
{
    ASSERT_NE(field, nullptr);
    field->ChangeValue(field->GetValue() + word);
    wxCommandEvent event(wxEVT_TEXT, field->GetId());
    event.SetEventObject(field);
    event.SetString(field->GetValue());
    field->GetEventHandler()->ProcessEvent(event);
}

wxTextCtrl* firstTextField(wxWindow& window)
{
    std::vector<wxTextCtrl*> fields;
    collect(window, fields);
    for (wxTextCtrl* field : fields)
        if (field->IsShownOnScreen() && field->IsEditable() && field->IsEnabled())
            return field;
    return nullptr;
}

// Presses the dialog's button `id` as a click does: the windows it opens
// are answered by the steps that follow.
void press(wxDialog& dialog, int id)
{
    qvtest::pressButton(dialog, id);
}

enum class Kind {
    // Changes the project on its OK; Cancel keeps it as it was.
    Changes,
    // Changes the project at once (a manager): its closing button keeps
    // what was done, and it has no Cancel.
    AtOnce,
    // Changes nothing of the project.
    Nothing,
};

struct Known {
    int id;
    Kind kind;
    // Makes the change inside the window (Changes, AtOnce).
    std::function<void(wxDialog&)> change;
    // Answers the windows the change opens, in order.
    std::vector<Step> nested;
    // Why a window changes nothing of the project.
    const char* why = nullptr;
    // The button that keeps the change.
    int keep = wxID_OK;
};

std::vector<Known> knownWindows()
{
    const auto checkBox = [](wxDialog& d) { turnFirstCheckBox(d); };
    std::vector<Known> known = {
        {viewcmd::ProjectInfo, Kind::Changes, [](wxDialog& d) { addToText(firstTextField(d)); }},
        {viewcmd::PageSetup,
         Kind::Nothing,
         {},
         {},
         "the paper is the window's print setting, not the project's"},
        {viewcmd::PageLayout, Kind::Changes, [](wxDialog& d) { stepFirstSpin(d); }},
        {viewcmd::FormatTimescale, Kind::Changes, checkBox},
        {viewcmd::FormatColumns, Kind::Changes,
         [](wxDialog& d) { chooseAnother(*formatPage<FormatColumns>(d).horizontalChoice()); }},
        {viewcmd::FormatBars, Kind::Changes,
         [](wxDialog& d) {
             FormatBars& page = formatPage<FormatBars>(d);
             page.selectRow(0);
             qvtest::pressButton(
                 page, FormatBars::ID_FIRST_PART + static_cast<int>(BarStylePart::CenterBar) - 1);
             ASSERT_TRUE(page.isCenterGroupShown());
             stepFirstSpin(*page.centerHeightControl()->GetParent());
         }},
        {viewcmd::FormatNetwork, Kind::Changes,
         [](wxDialog& d) { stepFirstSpin(formatPage<FormatNetworkDiagram>(d)); }},
        {viewcmd::FormatSightlines, Kind::Changes, checkBox},
        {viewcmd::FormatOrganization, Kind::Changes,
         [](wxDialog& d) {
             FormatOrganization& page = formatPage<FormatOrganization>(d);
             ASSERT_GT(page.rowCount(), 0u);
             formattest::check(*page.row(0).shown, !page.row(0).shown->GetValue());
         }},
        {viewcmd::FormatRows, Kind::Changes,
         [](wxDialog& d) {
             FormatRows& page = formatPage<FormatRows>(d);
             formattest::pick(page.automaticButton()->GetValue() ? *page.customButton()
                                                                 : *page.automaticButton());
         }},
        {viewcmd::FormatDates, Kind::Changes, checkBox},
        {viewcmd::FormatCritical, Kind::Changes, checkBox},
        {viewcmd::Filters, Kind::Changes,
         [](wxDialog& d) {
             auto& filters = dynamic_cast<Filters&>(d);
             filters.availableList()->SetSelection(0);
             wxCommandEvent add;
             filters.onAdd(add);
         }},
        {viewcmd::ManageLayouts,
         Kind::AtOnce,
         [](wxDialog& d) { press(d, dynamic_cast<LayoutManager&>(d).createButton()->GetId()); },
         {[](wxDialog& create) { press(create, wxID_OK); }}},
        {viewcmd::EditorOptions, Kind::Nothing, {}, {}, "the editor's rows are the program's"},
        {viewcmd::FindActivity, Kind::Nothing, {}, {}, "finds an activity"},
        {viewcmd::Reports, Kind::Nothing, {}, {}, "writes reports"},
        {wxID_ABOUT, Kind::Nothing, {}, {}, "tells the version"},
        {viewcmd::ManageStorepoints,
         Kind::AtOnce,
         [](wxDialog& d) {
             press(d, dynamic_cast<ManageStorepointsDlg&>(d).createButton()->GetId());
         },
         {[](wxDialog& create) { press(create, wxID_OK); }}},
        {viewcmd::CreateStorepoint, Kind::Changes, [](wxDialog&) {}},
    };
    known.push_back({viewcmd::Sort, Kind::Changes, [](wxDialog& d) {
                         wxRadioBox& box = *dynamic_cast<SortDialog&>(d).sortByBox();
                         const int other = box.GetSelection() == 0 ? 1 : 0;
                         box.SetSelection(other);
                         wxCommandEvent event(wxEVT_RADIOBOX, box.GetId());
                         event.SetEventObject(&box);
                         event.SetInt(other);
                         box.GetEventHandler()->ProcessEvent(event);
                     }});
    known.push_back({viewcmd::CheckerSettings,
                     Kind::Changes,
                     [](wxDialog& d) { stepFirstSpin(d); },
                     {},
                     nullptr,
                     wxID_SAVE});
    known.push_back({viewcmd::SchedulingOptions, Kind::Changes, checkBox});
    // Beginning an update, and updating on schedule, are themselves the
    // change.
    for (int id : {viewcmd::BeginUpdate, viewcmd::UpdateOnSchedule})
        known.push_back({id, Kind::Changes, [](wxDialog&) {}});
    known.push_back({viewcmd::CompareStorepoints, Kind::Changes, [](wxDialog& d) {
                         FieldListCtrl& list = *dynamic_cast<ComparisonWnd&>(d).list();
                         addToText(dynamic_cast<wxTextCtrl*>(
                             list.getRow(list.getRowId(0)).getControl("Display Name")));
                     }});
    known.push_back({viewcmd::CodeLibrary, Kind::Changes, [](wxDialog& d) {
                         dynamic_cast<CodeLibrary&>(d).tree()->UnselectAll();
                         press(d, CodeLibrary::ID_ADD_CODE);
                     }});
    known.push_back({viewcmd::Calendars, Kind::Changes, [](wxDialog& d) {
                         auto& calendars = dynamic_cast<CalendarCreator&>(d);
                         press(d, CalendarCreator::ID_ADD);
                         // Its proposed name taken as it stands.
                         if (calendars.listControl()->GetEditControl())
                             calendars.listControl()->EndEditLabel(false);
                     }});
    known.push_back({viewcmd::CostAccounts,
                     Kind::Changes,
                     [](wxDialog& d) {
                         auto& accounts = dynamic_cast<CostAccountDialog&>(d);
                         accounts.tree()->SelectItem(accounts.itemOf(0));
                         accounts.updateButtons();
                         press(d, CostAccountDialog::ID_ADD_CHILD);
                     },
                     {[](wxDialog& prompt) {
                         dynamic_cast<wxTextEntryDialog&>(prompt).SetValue("Crane hire");
                         prompt.EndModal(wxID_OK);
                     }}});
    known.push_back({viewcmd::OpenResourceLibrary,
                     Kind::Changes,
                     [](wxDialog& d) { press(d, ResourceLibraryDialog::ID_ADD); },
                     {[](wxDialog& d) {
                         auto& form = dynamic_cast<AddEditResourceDialog&>(d);
                         form.field(AddEditResourceDialog::ID_NAME)->SetValue("Tower crane");
                         form.field(AddEditResourceDialog::ID_MAXIMUM)->SetValue("1");
                         ASSERT_TRUE(form.isValid());
                         press(form, wxID_OK);
                     }}});
    for (int format : {viewcmd::ExportSdef, viewcmd::ExportXer, viewcmd::ExportMsXml,
                       viewcmd::ExportMpx, viewcmd::ExportCsv, viewcmd::ExportRelationships})
        known.push_back({format, Kind::Nothing, {}, {}, "writes a file of another format"});
    return known;
}

// The project as its file would hold it.
std::string asFiled(ProjectData& project)
{
    TiXmlElement root("project");
    ProjectSerializer(project).writeProject(root);
    TiXmlPrinter printer;
    root.Accept(&printer);
    return printer.CStr();
}

// Picture buttons whose picture the toolkit cannot show whole: given less
// room than the picture and the button's own frame need.
std::vector<std::string> cutPictures(wxWindow& window)
{
    std::vector<wxBitmapButton*> buttons;
    collect(window, buttons);
    std::vector<std::string> cut;
    for (wxBitmapButton* button : buttons) {
        if (!button->IsShownOnScreen())
            continue;
        GtkWidget* widget = button->GetHandle();
        GtkRequisition least;
        gtk_widget_get_preferred_size(widget, &least, nullptr);
        const int width = gtk_widget_get_allocated_width(widget);
        const int height = gtk_widget_get_allocated_height(widget);
        if (width < least.width || height < least.height)
            cut.push_back(qrv::toUtf8(button->GetToolTipText().empty() ? button->GetName()
                                                                       : button->GetToolTipText()) +
                          ": " + std::to_string(width) + "x" + std::to_string(height) + " for " +
                          std::to_string(least.width) + "x" + std::to_string(least.height));
    }
    return cut;
}

struct Item {
    std::string path;
    int id;
    // Its label ends in "...": it opens a window.
    bool opensWindow;
};

void collectItems(wxMenu& menu, const std::string& prefix, std::vector<Item>& items)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const std::string path = prefix + " > " + qrv::toUtf8(item->GetItemLabelText());
        if (wxMenu* sub = item->GetSubMenu())
            collectItems(*sub, path, items);
        else
            items.push_back({path, item->GetId(), item->GetItemLabelText().EndsWith("...")});
    }
}

bool enabled(wxFrame& frame, int id)
{
    wxUpdateUIEvent event(id);
    event.SetEventObject(&frame);
    frame.GetEventHandler()->ProcessEvent(event);
    if (event.GetSetEnabled())
        return event.GetEnabled();
    wxMenuItem* item = frame.GetMenuBar()->FindItem(id);
    return item && item->IsEnabled();
}

// The windows each menu item opens, by their titles, in turn: its dialogs
// (the one it opens, then those its change opens), then the program's
// messages, then the windows it leaves open beside the project window. An
// item not named here opens none.
struct Opens {
    int id;
    std::vector<std::string> windows;
};
const std::vector<Opens>& kOpens()
{
    static const std::vector<Opens> opens = {
        {viewcmd::ProjectInfo, {"Project Info"}},
        {viewcmd::PageSetup, {"Page Setup"}},
        {viewcmd::PrintPreview, {"Print Preview"}},
        {viewcmd::PageLayout, {"Page Layout"}},
        {viewcmd::Paste, {"Paste"}},
        // Its question, answered Yes.
        {viewcmd::Delete, {"Delete"}},
        {viewcmd::FindActivity, {"Find Activity"}},
        {viewcmd::FindReplace, {"Find/Replace"}},
        // Its question, answered by its default button.
        {viewcmd::Renumber, {"Renumber Activities?"}},
        {viewcmd::ManageLayouts, {"Manage Layouts", "Create Layout"}},
        {viewcmd::EditorOptions, {"Activity Editor Options"}},
        {viewcmd::FormatTimescale, {"Format"}},
        {viewcmd::FormatColumns, {"Format"}},
        {viewcmd::FormatBars, {"Format"}},
        {viewcmd::FormatNetwork, {"Format"}},
        {viewcmd::FormatSightlines, {"Format"}},
        {viewcmd::FormatOrganization, {"Format"}},
        {viewcmd::FormatRows, {"Format"}},
        {viewcmd::FormatDates, {"Format"}},
        {viewcmd::FormatCritical, {"Format"}},
        // The sample's first finding: 65% of it is critical.
        {viewcmd::RunChecker, {"ZAV Ivizozi: Percent Critical High"}},
        {viewcmd::CheckerSettings, {"ZAV Ivizozi Settings"}},
        // The sample holds no explanation: the message says so.
        {viewcmd::ReviewExplanations, {"Review Explanations"}},
        {viewcmd::Filters, {"Filters"}},
        {viewcmd::ExportSdef, {"Export Options"}},
        {viewcmd::ExportXer, {"Export Options"}},
        {viewcmd::ExportMsXml, {"Export Options"}},
        {viewcmd::ExportMpx, {"Export Options"}},
        {viewcmd::ExportCsv, {"Export Options"}},
        {viewcmd::Reports, {"Reports"}},
        {viewcmd::Sort, {"Sort Schedule"}},
        {viewcmd::SchedulingOptions, {"Scheduling Options"}},
        {viewcmd::CreateStorepoint, {"Create Storepoint"}},
        {viewcmd::ManageStorepoints, {"Manage Storepoints", "Create Storepoint"}},
        {viewcmd::CompareStorepoints, {"Comparisons"}},
        {viewcmd::CodeLibrary, {"Code Library"}},
        {viewcmd::Calendars, {"Calendar Creator"}},
        {viewcmd::CostAccounts, {"Cost Accounts", "New Cost Account"}},
        {viewcmd::OpenResourceLibrary, {"Resource Library", "Add Resource"}},
        {wxID_ABOUT, {"About Quorvia"}},
        {viewcmd::UpdateOnSchedule, {"Update on Schedule"}},
        {viewcmd::BeginUpdate, {"Update"}},
    };
    return opens;
}

std::vector<std::string> windowsOf(int id)
{
    for (const Opens& o : kOpens())
        if (o.id == id)
            return o.windows;
    return {};
}

std::string listed(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& text : texts)
        out += (out.empty() ? "" : ", ") + text;
    return "[" + out + "]";
}

// The top-level windows shown now.
std::set<wxWindow*> shownWindows()
{
    std::set<wxWindow*> shown;
    for (wxWindow* top : wxTopLevelWindows)
        if (top->IsShown())
            shown.insert(top);
    return shown;
}

class ChangeWalk : public ::testing::Test {
protected:
    ChangeWalk()
        : shell(dialogtest::kToday, [](ShellHooks& hooks) {
              dialogtest::realFiles(hooks);
              installPrintHooks(hooks);
              hooks.exportProject = [](ProjectDocument& document, unsigned format) {
                  return runExportWithDialogs(document, format, wxTheApp->GetTopWindow());
              };
              hooks.exportAvailable = [](unsigned format) {
                  return qrvexp::hasExportEngine(format);
              };
          })
    {
    }

    void SetUp() override
    {
        const wxString path = folder.at("riverside-clinic.qvx");
        ASSERT_TRUE(wxCopyFile(QV_SAMPLES_DIR "/riverside-clinic.qvx", path));
        document = wxDynamicCast(shell.app().docManager()->CreateDocument(path, wxDOC_SILENT),
                                 ProjectDocument);
        dialogtest::pump();
        ASSERT_NE(document, nullptr);
        view = dialogtest::DialogShell::viewOf(document);
        ASSERT_NE(view, nullptr);
        frame = dynamic_cast<wxFrame*>(view->getFrameWindow());
        ASSERT_TRUE(frame && frame->GetMenuBar());
        // Names as long as a user may give them.
        ProjectData& project = *view->project();
        const wxString longWords =
            "Riverside Community Clinic extension, east wing, second phase: foundations, frame, "
            "envelope, services and fit-out, with the car park and the landscaping";
        project.setTitle(longWords);
        project.shownStorepoint()->setName(longWords + " (storepoint)");
        view->updateViews(UpdateMask::RowsChanged);
        dialogtest::pump();
    }

    // The window as it opens: no wider than the screen's room would make
    // it, every picture button whole.
    void lookAt(wxDialog& dialog, const std::string& path)
    {
        dialogtest::pump();
        const wxRect area = wxDisplay(wxDisplay::GetFromWindow(&dialog) == wxNOT_FOUND
                                          ? 0u
                                          : unsigned(wxDisplay::GetFromWindow(&dialog)))
                                .GetClientArea();
        // A list may grow to show its columns whole, a text must not: one
        // line of a long name widens nothing past half the screen.
        std::vector<wxStaticText*> texts;
        collect(dialog, texts);
        for (wxStaticText* text : texts) {
            bool inList = false;
            for (wxWindow* w = text; w && w != &dialog && !inList; w = w->GetParent())
                inList = dynamic_cast<FieldListCtrl*>(w) != nullptr;
            if (!inList && text->IsShown())
                EXPECT_LT(text->GetSize().x, area.width / 2)
                    << path << ": \"" << dialog.GetTitle() << "\" shows \""
                    << qrv::toUtf8(text->GetLabel().Left(40)) << "...\" as wide as "
                    << text->GetSize().x << " of " << area.width;
        }
        for (const std::string& cut : cutPictures(dialog))
            ADD_FAILURE() << path << ": \"" << dialog.GetTitle() << "\" cuts a picture, " << cut;
    }

    // Closes the windows an item left open (a preview, a find window).
    void closeOthers(const std::set<wxWindow*>& before)
    {
        for (wxWindow* top : shownWindows())
            if (!before.count(top))
                top->Close(true);
        dialogtest::pump();
    }

    // Chooses the item with its window answered by `first` and then by
    // `nested`; the number of windows that showed. The windows it opened
    // are those it is known to open, by their titles, then the program's
    // questions `asked`: a message, an error box or another window where
    // the item's own should be fails the walk with its title and text, as
    // the steps would answer it as they answer the item's window.
    std::size_t choose(const Item& item, const Step& first, const std::vector<Step>& nested,
                       const std::vector<std::string>& asked = {})
    {
        std::vector<Step> steps{first};
        steps.insert(steps.end(), nested.begin(), nested.end());
        std::vector<std::string> met;
        for (Step& step : steps)
            step = [&met, step](wxDialog& d) {
                met.push_back(qvtest::describeDialog(d).substr(0, 300));
                step(d);
            };
        const std::set<wxWindow*> before = shownWindows();
        shell.notifier.clear();
        qvtest::ModalScript script(steps);
        dialogtest::sendMenu(*frame, item.id);
        dialogtest::pump();
        std::vector<std::string> opened;
        for (const wxString& title : script.titles())
            opened.push_back(qrv::toUtf8(title));
        for (const auto& message : shell.notifier.messages()) {
            opened.push_back(qrv::toUtf8(message.caption));
            met.push_back(("the message \"" + qrv::toUtf8(message.caption) + "\" saying \"" +
                           qrv::toUtf8(message.message) + "\"")
                              .substr(0, 300));
        }
        for (wxWindow* top : shownWindows())
            if (!before.count(top)) {
                opened.push_back(qrv::toUtf8(top->GetLabel()));
                met.push_back("the window \"" + qrv::toUtf8(top->GetLabel()) + "\" left open");
            }
        closeOthers(before);
        EXPECT_EQ(script.unexpected(), 0u) << item.path;
        std::vector<std::string> expected = windowsOf(item.id);
        expected.insert(expected.end(), asked.begin(), asked.end());
        if (opened != expected)
            ADD_FAILURE() << item.path << " opened " << listed(opened) << " where it opens "
                          << listed(expected) << ": " << listed(met);
        // The program's questions and errors come through its notifier: a
        // message box of the desktop's own is one nobody meant.
        for (const std::string& box : script.messageBoxes())
            ADD_FAILURE() << item.path << " showed a message box: " << box;
        return script.shown();
    }

    void walk(const Item& item, const Known* known);

    qvtest::TempDir folder;
    dialogtest::DialogShell shell;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
    wxFrame* frame = nullptr;
};

void ChangeWalk::walk(const Item& item, const Known* known)
{
    SCOPED_TRACE(item.path);
    ProjectData& project = *view->project();
    wxCommandProcessor& history = *document->GetCommandProcessor();
    document->Modify(false);
    document->SetDocumentSaved(true);
    const std::string filed = asFiled(project);
    const std::size_t steps = history.GetCommands().GetCount();

    if (!known || known->kind == Kind::Nothing) {
        bool chooser = false;
        std::string title;
        const std::size_t shown = choose(item,
                                         [&](wxDialog& d) {
                                             title = qrv::toUtf8(d.GetTitle());
                                             chooser = dynamic_cast<wxFileDialog*>(&d) != nullptr;
                                             if (!chooser)
                                                 lookAt(d, item.path);
                                             d.EndModal(wxID_CANCEL);
                                         },
                                         {});
        if (!known && shown > 0 && !chooser)
            ADD_FAILURE() << item.path << " opens \"" << title
                          << "\", and the walk knows no change to make in it";
        if (known) {
            EXPECT_FALSE(document->IsModified()) << known->why;
            EXPECT_TRUE(asFiled(project) == filed) << known->why;
        }
        return;
    }

    if (known->kind == Kind::Changes) {
        const std::size_t shown = choose(
            item,
            [&](wxDialog& d) {
                lookAt(d, item.path);
                known->change(d);
                press(d, wxID_CANCEL);
                if (d.IsModal())
                    d.EndModal(wxID_CANCEL);
            },
            known->nested);
        ASSERT_EQ(shown, 1u + known->nested.size()) << "no window";
        EXPECT_FALSE(document->IsModified()) << "Cancel";
        EXPECT_TRUE(asFiled(project) == filed) << "Cancel";
        EXPECT_EQ(history.GetCommands().GetCount(), steps) << "Cancel";
    }

    const std::size_t shown = choose(
        item,
        [&](wxDialog& d) {
            if (known->kind == Kind::AtOnce)
                lookAt(d, item.path);
            known->change(d);
            // Managers name their closing button Close; it ends the dialog
            // as OK does.
            press(d, known->keep);
            if (d.IsModal())
                ADD_FAILURE() << "\"" << d.GetTitle() << "\" stayed open after OK";
        },
        known->nested);
    ASSERT_EQ(shown, 1u + known->nested.size());
    EXPECT_TRUE(asFiled(project) != filed) << "nothing changed";
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(dialogtest::showsChanged(*view)) << qrv::toUtf8(frame->GetLabel());
    EXPECT_TRUE(dialogtest::saveOffered(*view));
}

}  // namespace

TEST_F(ChangeWalk, EveryMenuWindowThatChangesTheProjectMarksIt)
{
    std::vector<Item> items;
    wxMenuBar& bar = *frame->GetMenuBar();
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
        collectItems(*bar.GetMenu(i), qrv::toUtf8(wxStripMenuCodes(bar.GetMenuLabel(i))), items);
    const std::vector<Known> known = knownWindows();
    // The project window itself, with its docked panes.
    for (const std::string& cut : cutPictures(*wxGetTopLevelParent(frame)))
        ADD_FAILURE() << "the project window cuts a picture, " << cut;

    // Begin Update last: the update it begins takes Update on Schedule
    // away.
    std::stable_partition(items.begin(), items.end(),
                          [](const Item& item) { return item.id != viewcmd::BeginUpdate; });
    // The items that open a window: those whose label says so, and those
    // known to (Begin Update, Update on Schedule).
    for (const Item& item : items) {
        const auto found = std::find_if(known.begin(), known.end(),
                                        [&](const Known& k) { return k.id == item.id; });
        if ((!item.opensWindow && found == known.end()) || notChosen(item.id) ||
            !enabled(*frame, item.id))
            continue;
        walk(item, found == known.end() ? nullptr : &*found);
        if (HasFatalFailure())
            return;
    }
}

namespace {

// The menu items that set how the project is shown at the moment (the
// view's type and what it draws beside the activities) rather than what it
// holds: the layout keeps them for the next opening, but they are no steps
// of the history. Each is put back by choosing `back`.
struct ViewSetting {
    int id;
    int back;
    const char* why;
};
const ViewSetting kViewSettings[] = {
    {viewcmd::ShowNetwork, viewcmd::ShowBarChart, "the view's type"},
    {viewcmd::ShowBarChart, viewcmd::ShowBarChart, "the view's type"},
    {viewcmd::ShowRelationships, viewcmd::ShowRelationships, "what the chart draws"},
    {viewcmd::ShowNonDriving, viewcmd::ShowNonDriving, "what the chart draws"},
    {viewcmd::ResourceGraph, viewcmd::ResourceGraph, "a window of the view shown"},
};

const ViewSetting* viewSetting(int id)
{
    for (const ViewSetting& setting : kViewSettings)
        if (setting.id == id)
            return &setting;
    return nullptr;
}

// Answers to the program's questions an item asks (through the notifier),
// in order; the default button answers the others.
std::vector<int> answersFor(int id)
{
    if (id == viewcmd::Delete)
        return {wxYES};
    return {};
}

// The questions an item asks in this walk beyond those of its windows: the
// activities the Insert menu's commands made belong to the project's own
// account, the first (the sample's activities all have one below it), so
// a new account under it asks whether they go to the new one.
std::vector<std::string> questionsOf(int id)
{
    if (id == viewcmd::CostAccounts)
        return {"New Cost Account"};
    return {};
}

// Where two files part: the text around their first difference, or empty
// when they are equal.
std::string difference(const std::string& a, const std::string& b)
{
    if (a == b)
        return {};
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const std::size_t from = at > 120 ? at - 120 : 0;
    return "\n  expected ..." + a.substr(from, 240) + "\n  found    ..." + b.substr(from, 240);
}

// The steps of the history that are done: those up to the current one.
std::size_t doneSteps(wxCommandProcessor& history)
{
    const wxCommand* current = history.GetCurrentCommand();
    std::size_t done = 0;
    if (!current)
        return 0;
    for (auto node = history.GetCommands().GetFirst(); node; node = node->GetNext()) {
        ++done;
        if (node->GetData() == current)
            break;
    }
    return done;
}

}  // namespace

// The sample taken through every command of the menus, in turn (the
// update's commands last: Update on Schedule, Begin Update, End Update,
// then Begin Update and Cancel Update). Whatever changes the project is one
// step of its history or more (a manager's actions one each): Undo of
// those steps gives back the file as it was before the command, and Redo
// the file as it became. A command that changes the file without a step
// fails the walk, unless it only sets how the project is shown (then it is
// put back). At the end, every step undone gives back the file as it was
// opened, and every step done again the file as the last step left it.
TEST_F(ChangeWalk, EveryChangeIsAStepOfTheHistory)
{
    std::vector<Item> items;
    wxMenuBar& bar = *frame->GetMenuBar();
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
        collectItems(*bar.GetMenu(i), qrv::toUtf8(wxStripMenuCodes(bar.GetMenuLabel(i))), items);
    const std::vector<Known> known = knownWindows();
    const auto itemOf = [&](int id) {
        const auto found =
            std::find_if(items.begin(), items.end(), [id](const Item& i) { return i.id == id; });
        return found == items.end() ? Item{"(none)", id, false} : *found;
    };
    const std::set<int> update = {viewcmd::UpdateOnSchedule, viewcmd::BeginUpdate,
                                  viewcmd::EndUpdate, viewcmd::CancelUpdate};
    std::vector<Item> order;
    for (const Item& item : items)
        if (!update.count(item.id) && item.id != wxID_UNDO && item.id != wxID_REDO)
            order.push_back(item);
    for (int id : {viewcmd::UpdateOnSchedule, viewcmd::BeginUpdate, viewcmd::EndUpdate,
                   viewcmd::BeginUpdate, viewcmd::CancelUpdate})
        order.push_back(itemOf(id));

    ProjectData& project = *view->project();
    wxCommandProcessor& history = *document->GetCommandProcessor();
    // The network diagram gives every activity without a line the next one
    // as it is first drawn, and keeps it: the program's own placement, no
    // change of the user's. It is drawn once before the walk, so that what
    // the walk compares are the commands' own changes.
    dialogtest::sendMenu(*frame, viewcmd::ShowNetwork);
    dialogtest::pump();
    dialogtest::sendMenu(*frame, viewcmd::ShowBarChart);
    dialogtest::pump();
    history.ClearCommands();
    const std::string first = asFiled(project);
    std::string last = first;
    std::string beforeUpdate;
    std::set<int> stepped;
    for (const Item& item : order) {
        if (notChosen(item.id) || !enabled(*frame, item.id))
            continue;
        SCOPED_TRACE(item.path);
        // Two activities chosen, the first focused, for the commands on the
        // selection.
        if (const auto selection = view->getSelection()) {
            const std::vector<const Activity*> rows = project.barOrganization().getActivities();
            selection->clear();
            for (std::size_t i = 0; i < rows.size() && i < 2; ++i)
                selection->select(rows[i]);
            if (!rows.empty())
                selection->focus(rows.front());
        }
        const std::string before = asFiled(project);
        const std::size_t steps = doneSteps(history);
        if (item.id == viewcmd::BeginUpdate)
            beforeUpdate = before;
        const auto found = std::find_if(known.begin(), known.end(),
                                        [&](const Known& k) { return k.id == item.id; });
        shell.notifier.scriptAnswers(answersFor(item.id));
        if (found != known.end() && found->kind != Kind::Nothing) {
            choose(
                item,
                [&](wxDialog& d) {
                    found->change(d);
                    press(d, found->keep);
                },
                found->nested, questionsOf(item.id));
        } else {
            // A window of its own is left as it came (Cancel); the window a
            // command asks its details in (the Paste dialog) takes them as
            // they come (OK).
            const int answer = item.opensWindow ? wxID_CANCEL : wxID_OK;
            choose(item, [answer](wxDialog& d) { qvtest::endDialog(d, answer); }, {});
        }
        const std::string after = asFiled(project);
        const std::size_t now = doneSteps(history);

        if (item.id == viewcmd::CancelUpdate) {
            // The update's steps undone, as they were before it began.
            EXPECT_LT(now, steps);
            EXPECT_EQ(difference(beforeUpdate, after), "");
            while (history.CanRedo())
                ASSERT_TRUE(history.Redo());
            EXPECT_EQ(difference(before, asFiled(project)), "");
            continue;
        }
        if (after == before) {
            EXPECT_EQ(now, steps) << "a step that changed nothing";
            continue;
        }
        if (now == steps) {
            const auto* setting = viewSetting(item.id);
            if (!setting) {
                ADD_FAILURE() << item.path << " changed the project outside its history";
                continue;
            }
            shell.notifier.scriptAnswers({});
            dialogtest::sendMenu(*frame, setting->back);
            dialogtest::pump();
            EXPECT_EQ(difference(before, asFiled(project)), "") << setting->why << " put back";
            continue;
        }
        ASSERT_GT(now, steps);
        stepped.insert(item.id);
        for (std::size_t i = steps; i < now; ++i)
            ASSERT_TRUE(history.Undo());
        EXPECT_EQ(difference(before, asFiled(project)), "") << "undone";
        for (std::size_t i = steps; i < now; ++i)
            ASSERT_TRUE(history.Redo());
        EXPECT_EQ(difference(after, asFiled(project)), "") << "done again";
        last = after;
        if (HasFatalFailure())
            return;
    }
    // The walk went through the commands of every kind.
    for (int id : {viewcmd::ManageStorepoints, viewcmd::ManageLayouts, viewcmd::CreateStorepoint,
                   viewcmd::Filters, viewcmd::BeginUpdate, viewcmd::EndUpdate, viewcmd::Delete,
                   viewcmd::ScheduleNow})
        EXPECT_TRUE(stepped.count(id)) << itemOf(id).path << " made no step";

    while (history.CanUndo())
        ASSERT_TRUE(history.Undo());
    EXPECT_EQ(difference(first, asFiled(project)), "") << "every step undone";
    while (history.CanRedo())
        ASSERT_TRUE(history.Redo());
    EXPECT_EQ(difference(last, asFiled(project)), "") << "every step done again";
}

}  // namespace changewalktest
