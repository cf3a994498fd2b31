// The dialogs under a user's keyboard, with real key presses and clicks:
// Enter presses a dialog's default button wherever the focus is, unless
// the focused control uses Enter itself; a question an import asks is on
// top of its progress window; Create Storepoint's list looks disabled
// while it is; Scheduling Options shows its whole caption.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/shellhooks.h"
#include "calendar/calendar.h"
#include "dialogfixture.h"
#include "dialogs/addeditresource.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/columnsettings.h"
#include "dialogs/comparisonwnd.h"
#include "dialogs/cpmcheckersettings.h"
#include "dialogs/createstorepoint.h"
#include "dialogs/editfilterwnd.h"
#include "dialogs/exportdlg.h"
#include "dialogs/formatcolumns.h"
#include "dialogs/importfilterswnd.h"
#include "dialogs/importxerdlg.h"
#include "dialogs/newproject.h"
#include "dialogs/projectinfo.h"
#include "dialogs/wxexportui.h"
#include "dialogs/wximportui.h"
#include "dialogtesting.h"
#include "imex/exportengine.h"
#include "imex/importengine.h"
#include "layout/layoutdata.h"
#include "managementfixture.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "picture.h"
#include "project/projectdata.h"
#include "pickerinput.h"
#include "realinput.h"
#include "tempdir.h"
#include "testenv.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"

namespace dialogkeysinput {

using dialogtest::DialogShell;
using mgmt::Opened;

namespace {

using qvtest::focusOn;
using qvtest::CloseWhenDone;

// A point a little inside the left end of `window`, where a click puts
// the caret into a text field or a spin control's field.
wxPoint inside(const wxWindow& window)
{
    return wxPoint(std::min(8, window.GetClientSize().x / 2), window.GetClientSize().y / 2);
}

void clickInto(wxWindow& window)
{
    qvtest::clickAt(window, inside(window));
}

// Gives `window` the keyboard as the Tab key would, and waits until the
// toolkit really has it there.
// Replaces the text of the field that holds the focus.
void retype(const std::string& text)
{
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText(text);
}

// Enter, then whether it ended `dialog`'s modal loop. A dialog that stays
// is cancelled, so the test goes on.
bool enterCloses(wxDialog& dialog)
{
    qvtest::pressKey(WXK_RETURN);
    const bool closed = qvtest::waitUntil([&dialog] { return !dialog.IsModal(); }, 1500);
    if (!closed)
        dialog.EndModal(wxID_CANCEL);
    return closed;
}

void openMenu(wxWindow& frame, int id)
{
    dialogtest::sendMenu(frame, id);
    dialogtest::pump();
}

wxWindow& viewFrame(const Opened& o)
{
    return *o.view->getFrameWindow();
}

// Whether the window that really holds the keyboard focus is `window` or
// one of its children.
bool focusWithin(const wxWindow& window)
{
    for (const wxWindow* w = qvtest::realFocus(); w; w = w->GetParent())
        if (w == &window)
            return true;
    return false;
}

}  // namespace

TEST(EnterKey, PressesOkInNewProjectButMakesANewLineInItsDescription)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    qvtest::ModalScript script({[](wxDialog& dialog) {
        auto& form = dynamic_cast<NewProject&>(dialog);
        CloseWhenDone guard{form};
        ASSERT_TRUE(qvtest::waitForActive(form));
        // Enter in the multi-line description starts a new line.
        focusOn(*form.descriptionControl());
        qvtest::typeText("Bus");
        qvtest::pressKey(WXK_RETURN);
        qvtest::typeText("depot");
        EXPECT_TRUE(form.IsModal()) << "Enter in the description ended the dialog";
        focusOn(*form.titleControl());
        qvtest::typeText("Depot");
        qvtest::saveWindowPicture(form, "enter-newproject");
        EXPECT_TRUE(enterCloses(form)) << qvtest::describeFocus();
    }});
    openMenu(*shell.app().mainFrame(), wxID_NEW);
    EXPECT_EQ(script.shown(), 1u);
    ProjectDocument* document = shell.onlyDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->getProject()->title(), "Depot");
    EXPECT_EQ(document->getProject()->description(), "Bus\ndepot");
}

namespace {

// One dialog reached from the project window's menu: what the user does
// in it before Enter (a click into a field and typing, or nothing), the
// steps of the dialogs it opens on the way, and what the project holds
// afterwards.
struct EnterCase {
    const char* name;
    int command;
    std::function<std::vector<qvtest::ModalScript::Step>(Opened&, bool& closed)> steps;
    std::function<void(Opened&)> check;
};

// A dialog's single step: `act` readies it, Enter must end it.
std::vector<qvtest::ModalScript::Step> single(const char* picture, bool& closed,
                                              std::function<void(wxDialog&)> act)
{
    return {[picture, &closed, act](wxDialog& dialog) {
        CloseWhenDone guard{dialog};
        ASSERT_TRUE(qvtest::waitForActive(dialog));
        act(dialog);
        qvtest::saveWindowPicture(dialog, picture);
        closed = enterCloses(dialog);
    }};
}

// The first window of type T in `window`'s tree.
template <class T>
T* findIn(wxWindow& window)
{
    if (auto* found = dynamic_cast<T*>(&window))
        return found;
    for (wxWindow* child : window.GetChildren())
        if (T* found = findIn<T>(*child))
            return found;
    return nullptr;
}

// The outer dialog opens the inner one with a click on the button that
// `opener` readies and answers, and is closed by a click on its OK button
// once the inner one is answered; the inner one is readied by `act` and
// must be ended by Enter.
std::vector<qvtest::ModalScript::Step> nested(std::function<wxWindow*(wxDialog&)> opener,
                                              const char* picture, bool& closed,
                                              std::function<void(wxDialog&)> act)
{
    auto outer = [opener](wxDialog& dialog) {
        CloseWhenDone guard{dialog};
        ASSERT_TRUE(qvtest::waitForActive(dialog));
        wxWindow* button = opener(dialog);
        ASSERT_NE(button, nullptr);
        qvtest::clickAt(*button, inside(*button));
        ASSERT_TRUE(qvtest::waitForActive(dialog));
        wxWindow* ok = dialog.FindWindow(wxID_OK);
        ASSERT_NE(ok, nullptr);
        qvtest::clickAt(*ok, inside(*ok));
        EXPECT_TRUE(qvtest::waitUntil([&dialog] { return !dialog.IsModal(); }))
            << "OK left the dialog open";
    };
    std::vector<qvtest::ModalScript::Step> steps = single(picture, closed, std::move(act));
    steps.insert(steps.begin(), outer);
    return steps;
}

std::function<wxWindow*(wxDialog&)> button(int id)
{
    return [id](wxDialog& dialog) { return dialog.FindWindow(id); };
}

}  // namespace

TEST(EnterKey, PressesTheDefaultButtonOfEveryDialogWhereverTheFocusIs)
{
    QV_REQUIRE_REAL_INPUT();
    qvtest::TempDir folder;
    const wxString filtersFile = folder.at("filters.qvx");
    ASSERT_TRUE(mgmt::saveProject(filtersFile, [](ProjectData& other) {
        other.setFilters({ActivityFilter("Critical", true), ActivityFilter("Mine", false)});
    }));

    const EnterCase cases[] = {
        {"New storepoint, the list focused as it opens", viewcmd::CreateStorepoint,
         [](Opened&, bool& closed) {
             return single("enter-createstorepoint", closed, [](wxDialog& dialog) {
                 auto& create = dynamic_cast<CreateStorepoint&>(dialog);
                 EXPECT_TRUE(focusWithin(*create.list())) << qvtest::describeFocus();
             });
         },
         [](Opened& o) { EXPECT_EQ(o.project->storepointSet().size(), 2u); }},
        {"ZAV Ivizozi settings, a number typed", viewcmd::CheckerSettings,
         [](Opened&, bool& closed) {
             return single("enter-checkersettings", closed, [](wxDialog& dialog) {
                 auto& settings = dynamic_cast<CPMCheckerSettings&>(dialog);
                 focusOn(*settings.spin(CPMCheckerSettings::OpenStarts));
                 retype("7");
             });
         },
         [](Opened& o) { EXPECT_EQ(o.project->cpmParameters().openstart, 7); }},
        {"Project Info, the name typed", cmd::ProjectInfo,
         [](Opened&, bool& closed) {
             return single("enter-projectinfo", closed, [](wxDialog& dialog) {
                 auto& info = dynamic_cast<ProjectInfo&>(dialog);
                 focusOn(*info.nameControl());
                 retype("Harbour");
             });
         },
         [](Opened& o) { EXPECT_EQ(o.project->title(), "Harbour"); }},
        {"Calendar Creator, a calendar renamed", viewcmd::Calendars,
         [](Opened&, bool& closed) {
             return single("enter-calendarcreator", closed, [](wxDialog& dialog) {
                 auto& creator = dynamic_cast<CalendarCreator&>(dialog);
                 wxListCtrl& list = *creator.listControl();
                 wxRect row;
                 ASSERT_TRUE(list.GetItemRect(0, row));
                 qvtest::clickAt(list, wxPoint(row.x + row.width / 2, row.y + row.height / 2));
                 ASSERT_TRUE(qvtest::waitUntil([&] { return creator.nameControl()->IsEnabled(); }));
                 focusOn(*creator.nameControl());
                 retype("Site week");
             });
         },
         [](Opened& o) {
             const auto& calendars =
                 DialogShell::storepointOf(o.document).activityManager()->calendars();
             EXPECT_TRUE(std::any_of(calendars.begin(), calendars.end(),
                                     [](const auto& c) { return c->getName() == "Site week"; }));
         }},
        {"Comparisons, the key row's name typed", viewcmd::CompareStorepoints,
         [](Opened&, bool& closed) {
             return single("enter-comparisons", closed, [](wxDialog& dialog) {
                 auto& window = dynamic_cast<ComparisonWnd&>(dialog);
                 FieldListCtrl& list = *window.list();
                 wxWindow* name = list.getRow(list.getRowId(0)).getControl("Display Name");
                 ASSERT_NE(name, nullptr);
                 focusOn(*name);
                 retype("Key");
             });
         },
         [](Opened& o) {
             ASSERT_EQ(o.project->activeLayout()->comparisonCount(), 1u);
             EXPECT_EQ(o.project->activeLayout()->comparisons()[0].name(), "Key");
         }},
        {"Edit Resource from the resource library, a name typed", viewcmd::OpenResourceLibrary,
         [](Opened&, bool& closed) {
             return nested(button(10003), "enter-editresource", closed, [](wxDialog& dialog) {
                 auto& form = dynamic_cast<AddEditResourceDialog&>(dialog);
                 // The rest of a valid resource, then the name typed.
                 form.field(AddEditResourceDialog::ID_UNITS)->SetValue("lifts");
                 form.field(AddEditResourceDialog::ID_MAXIMUM)->SetValue("1");
                 form.field(AddEditResourceDialog::ID_HOURS)->SetValue("8");
                 form.field(AddEditResourceDialog::ID_RATE)->SetValue("100");
                 form.field(AddEditResourceDialog::ID_COST_PER_USE)->SetValue("0");
                 focusOn(*form.field(AddEditResourceDialog::ID_NAME));
                 qvtest::typeText("Crane");
             });
         },
         [](Opened& o) {
             EXPECT_TRUE(DialogShell::storepointOf(o.document)
                             .activityManager()
                             ->resourceLibrary()
                             .findResource("Crane"));
         }},
        {"the filter editor from Filters, a name typed", viewcmd::Filters,
         [](Opened&, bool& closed) {
             return nested(button(10011), "enter-editfilter", closed, [](wxDialog& dialog) {
                 auto& editor = dynamic_cast<EditFilterWnd&>(dialog);
                 focusOn(*editor.nameField());
                 retype("Late work");
             });
         },
         [](Opened& o) {
             const auto& filters = o.project->filters();
             EXPECT_TRUE(std::any_of(filters.begin(), filters.end(), [](const ActivityFilter& f) {
                 return f.getName() == "Late work";
             }));
         }},
        {"Import Filters from Filters, a filter clicked", viewcmd::Filters,
         [](Opened&, bool& closed) {
             return nested(button(10005), "enter-importfilters", closed, [](wxDialog& dialog) {
                 auto& import = dynamic_cast<ImportFiltersWnd&>(dialog);
                 wxWindow* open = import.FindWindow(10002);  // "Open..."
                 ASSERT_NE(open, nullptr);
                 clickInto(*open);
                 wxListBox& list = *import.list();
                 ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetCount() == 2; }));
                 wxPoint second(10, 0);
                 while (second.y < list.GetClientSize().y && list.HitTest(second) != 1)
                     ++second.y;
                 qvtest::clickAt(list, second + wxPoint(0, 4));
                 ASSERT_TRUE(list.IsSelected(1));
             });
         },
         [](Opened& o) {
             const auto& filters = o.project->filters();
             EXPECT_TRUE(std::any_of(filters.begin(), filters.end(), [](const ActivityFilter& f) {
                 return f.getName() == "Mine";
             }));
         }},
    };

    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.name);
        DialogShell shell;
        Opened o = mgmt::openProject(shell);
        mgmt::ChooseFile chooser(filtersFile);
        bool closed = false;
        qvtest::ModalScript script(c.steps(o, closed));
        openMenu(viewFrame(o), c.command);
        EXPECT_TRUE(closed) << "Enter did not end the dialog";
        EXPECT_EQ(script.unexpected(), 0u);
        c.check(o);
    }
}

namespace {

// The file to write is asked in the desktop's own dialog: here the user
// leaves it unanswered, and the test notes that it was asked.
bool asked = false;

class NoFileChosen : public WxExportUi {
public:
    using WxExportUi::WxExportUi;
    std::optional<wxString> chooseSaveFile(const wxString&, const wxString&) override
    {
        asked = true;
        return std::nullopt;
    }
};

}  // namespace

TEST(EnterKey, PressesOkInExportOptionsAndInColumnSettings)
{
    QV_REQUIRE_REAL_INPUT();
    {
        DialogShell shell(dialogtest::kToday, [](ShellHooks& hooks) {
            hooks.exportAvailable = [](unsigned format) { return format == 4; };
            hooks.exportProject = [](ProjectDocument& document, unsigned format) {
                NoFileChosen ui(wxTheApp->GetTopWindow());
                return qrvexp::exportProject(*document.getProject(), format, ui);
            };
        });
        Opened o = mgmt::openProject(shell);
        bool closed = false;
        std::vector<qvtest::ModalScript::Step> steps =
            single("enter-exportoptions", closed, [](wxDialog& dialog) {
                // As it opens: the focus is on no button.
                EXPECT_EQ(dynamic_cast<wxButton*>(qvtest::realFocus()), nullptr)
                    << qvtest::describeFocus();
            });
        qvtest::ModalScript script(steps);
        openMenu(viewFrame(o), viewcmd::ExportCsv);
        EXPECT_TRUE(closed) << "Enter did not end Export Options";
        EXPECT_TRUE(asked) << "the export did not go on to ask for its file";
        ASSERT_EQ(script.shown(), 1u);
        EXPECT_EQ(script.titles()[0], "Export Options");
    }
    {
        DialogShell shell;
        Opened o = mgmt::openProject(shell);
        const double before = o.project->activeLayout()->tableManager().columns()[0].width;
        bool closed = false;
        // The Columns page of the Format window: the first column chosen,
        // then "Edit...".
        const auto editFirstColumn = [](wxDialog& window) -> wxWindow* {
            auto* page = findIn<FormatColumns>(window);
            if (!page)
                return nullptr;
            wxListCtrl& list = *page->columnList();
            wxRect row;
            if (!list.GetItemRect(0, row))
                return nullptr;
            qvtest::clickAt(list, wxPoint(row.x + row.width / 2, row.y + row.height / 2));
            return page->FindWindow(FormatColumns::ID_EDIT);
        };
        qvtest::ModalScript script(
            nested(editFirstColumn, "enter-columnsettings", closed, [](wxDialog& dialog) {
                auto& settings = dynamic_cast<ColumnSettings&>(dialog);
                focusOn(*settings.widthControl());
                retype("30");
            }));
        openMenu(viewFrame(o), cmd::FormatColumns);
        EXPECT_TRUE(closed) << "Enter did not end Column Settings";
        EXPECT_NE(before, 150);
        EXPECT_EQ(o.project->activeLayout()->tableManager().columns()[0].width, 150);
    }
}

namespace {

// The picture kept of `window` read back.
wxImage pictureOf(wxWindow& window, const std::string& name)
{
    qvtest::saveWindowPicture(window, name);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return wxImage(wxString::FromUTF8(qvtest::artifactDir() + "/" + name + ".png"),
                   wxBITMAP_TYPE_PNG);
}

// Pixels within `tolerance` of `colour` in each channel.
int pixelsLike(const wxImage& image, const wxColour& colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
                std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
                std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance)
                ++count;
    return count;
}

}  // namespace

TEST(CreateStorepoint, TheListLooksDisabledWhileABlankStorepointIsChosen)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    const wxColour selection = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour black(0, 0, 0);
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& create = dynamic_cast<CreateStorepoint&>(dialog);
        CloseWhenDone guard{create};
        ASSERT_TRUE(qvtest::waitForActive(create));
        // The rows' window of the list, without its header: the taller of
        // its two parts.
        wxWindow* rowsWindow = nullptr;
        for (wxWindow* child : create.list()->GetChildren())
            if (!rowsWindow || child->GetSize().y > rowsWindow->GetSize().y)
                rowsWindow = child;
        ASSERT_NE(rowsWindow, nullptr);
        wxWindow& rows = *rowsWindow;
        const long offered = create.list()->GetFirstSelected();
        ASSERT_GE(offered, 0);
        // Enabled, the offered storepoint's row is chosen: the selection
        // colour and black (or white) text show.
        const wxImage enabled = pictureOf(rows, "createstorepoint-clone");
        EXPECT_GT(pixelsLike(enabled, selection, 10), 100);

        qvtest::clickAt(*create.blankButton(), inside(*create.blankButton()));
        ASSERT_TRUE(qvtest::waitUntil([&] { return !create.list()->IsEnabled(); }));
        const wxImage disabled = pictureOf(rows, "createstorepoint-blank-list");
        qvtest::saveWindowPicture(create, "createstorepoint-blank");
        EXPECT_EQ(pixelsLike(disabled, selection, 40), 0) << "a row still looks chosen";
        EXPECT_EQ(pixelsLike(disabled, black, 60), 0) << "the text is still black";
        EXPECT_TRUE(create.createButton()->IsEnabled());

        // Cloning again: the row is chosen as before.
        qvtest::clickAt(*create.cloneButton(), inside(*create.cloneButton()));
        ASSERT_TRUE(qvtest::waitUntil([&] { return create.list()->IsEnabled(); }));
        EXPECT_EQ(create.list()->GetFirstSelected(), offered);
        EXPECT_TRUE(create.createButton()->IsEnabled());
        EXPECT_GT(pixelsLike(pictureOf(rows, "createstorepoint-clone-again"), selection, 10), 100);
        create.EndModal(wxID_CANCEL);
    }});
    openMenu(viewFrame(o), viewcmd::CreateStorepoint);
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_EQ(o.project->storepointSet().size(), 1u);
}

namespace {

// The file dialog is the desktop's own; the test names the file instead.
// The other dialogs are the program's, over its main frame.
class ChosenFileUi : public WxImportUi {
public:
    ChosenFileUi(wxString path, wxWindow* parent) : WxImportUi(parent), path_(std::move(path)) {}
    std::optional<wxString> chooseOpenFile(const wxString&, const wxString&) override
    {
        return path_;
    }

private:
    wxString path_;
};

wxTopLevelWindow* progressWindow()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (w->GetLabel() == "Importing XER")
            return dynamic_cast<wxTopLevelWindow*>(w);
    return nullptr;
}

bool progressShown()
{
    wxTopLevelWindow* progress = progressWindow();
    return progress && progress->IsShownOnScreen();
}

// The first lines of the sample XER file, in a file of their own.
wxString sampleCut(const qvtest::TempDir& folder, std::size_t from, std::size_t lines)
{
    wxFFile in(wxString::FromUTF8(qvtest::dataDir() + "/imex/riverside.xer"), "rb");
    wxString all;
    in.ReadAll(&all, wxConvISO8859_1);
    wxArrayString rows = wxSplit(all, '\n', '\0');
    const wxString path = folder.at("cut.xer");
    wxFFile out(path, "wb");
    for (std::size_t i = from; i < std::min<std::size_t>(rows.size(), from + lines); ++i)
        out.Write(rows[i] + "\n", wxConvISO8859_1);
    return path;
}

}  // namespace

TEST(ImportQuestions, TheXerQuestionOpensAboveTheProgressAndTakesTheClicks)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    ProjectData project;
    project.createStorepoint("Storepoint 1", false);
    ChosenFileUi ui(qvtest::dataDir() + "/imex/riverside.xer", shell.app().mainFrame());
    bool asked = false;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& question = dynamic_cast<ImportXerDlg&>(dialog);
        CloseWhenDone guard{question};
        asked = true;
        // The question is the active window before the user clicks it: on a
        // busy machine another window (the start page) can still hold the
        // keys for a while after the question is mapped.
        ASSERT_TRUE(qvtest::waitUntil([&] { return question.IsShownOnScreen(); }));
        ASSERT_TRUE(qvtest::waitForActive(question)) << qvtest::describeFocus();
        wxTopLevelWindow* progress = progressWindow();
        ASSERT_NE(progress, nullptr);
        dialogtest::click(question.byCodesButton());
        wxCheckListBox& list = *question.codeTypeList();
        // A row of the code list where the progress window stands (or
        // stood).
        wxRect covered = progress->GetScreenRect().Intersect(list.GetScreenRect());
        ASSERT_FALSE(covered.IsEmpty()) << "the windows do not overlap: nothing to prove";
        wxPoint at;
        int row = wxNOT_FOUND;
        for (int y = covered.GetTop(); y <= covered.GetBottom() && row == wxNOT_FOUND; y += 2) {
            at = list.ScreenToClient(wxPoint(covered.x + covered.width / 2, y));
            // Inside the list's border, where a press reaches its rows.
            if (at.y >= 3)
                row = list.HitTest(at);
        }
        ASSERT_NE(row, wxNOT_FOUND) << "no row of the list lies under the progress window";
        qvtest::clickAt(list, at);
        EXPECT_EQ(list.GetSelection(), row) << "the click did not reach the question";
        EXPECT_TRUE(focusWithin(question)) << qvtest::describeFocus();
        qvtest::saveWindowPicture(question, "xer-question");
        question.EndModal(wxID_CANCEL);
    }});
    EXPECT_FALSE(qrvimp::importNewProject(project, qrvimp::ImportXer, ui).success);
    EXPECT_TRUE(asked);
}

TEST(ImportQuestions, TheReportOfACutFileIsNotCoveredByAStoppedProgress)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    ProjectData project;
    project.createStorepoint("Storepoint 1", false);
    qvtest::TempDir folder;
    // Cut after the activities: no relationships, so the progress stops
    // short of its end; the activities' problems are reported.
    ChosenFileUi ui(sampleCut(folder, 0, 28), shell.app().mainFrame());

    struct Watching : qrv::Notifier {
        int messageBox(const wxString&, const wxString& caption, long style) override
        {
            captions.push_back(caption);
            progressWhileReporting = progressWhileReporting || progressShown();
            return qrv::defaultAnswer(style);
        }
        std::vector<wxString> captions;
        bool progressWhileReporting = false;
    } watching;
    qrv::ScopedNotifier scoped(watching);
    qvtest::ModalScript script({[](wxDialog& dialog) { qvtest::pressButton(dialog, wxID_OK); }});
    qrvimp::importNewProject(project, qrvimp::ImportXer, ui);
    ASSERT_EQ(watching.captions, std::vector<wxString>{"XER Import"});
    EXPECT_FALSE(watching.progressWhileReporting);
}

TEST(SchedulingOptions, IsWideEnoughForTheTitleBarToShowItsWholeCaption)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    int width = 0;
    int needed = 0;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        CloseWhenDone guard{dialog};
        ASSERT_TRUE(qvtest::waitForActive(dialog));
        // The window manager writes the caption in bold between the
        // window's icon on the left and its three buttons on the right,
        // each about 16 pixels wide with a few pixels around it.
        wxFont bold = dialog.GetFont();
        bold.MakeBold();
        int captionWidth = 0;
        int captionHeight = 0;
        dialog.GetTextExtent(dialog.GetTitle(), &captionWidth, &captionHeight, nullptr, nullptr,
                             &bold);
        needed = captionWidth + 4 * 22;
        width = dialog.GetSize().x;
        qvtest::saveWindowPicture(dialog, "schedulingoptions");
    }});
    openMenu(viewFrame(o), viewcmd::SchedulingOptions);
    ASSERT_EQ(script.shown(), 1u);
    EXPECT_EQ(script.titles()[0], "Scheduling Options");
    EXPECT_GE(width, needed);
}

// The window manager, not the program, hands the keyboard back to a dialog
// once a dialog opened from it closes; until it has, the keyboard is on no
// window of the program and a key pressed then is lost. A busy machine's
// window manager answers late (here it is held while the inner dialog
// closes, and let go a moment after the key is asked for): the test's
// Escape waits for the keyboard and closes the outer dialog.
TEST(NestedDialogKeys, EscapeAsTheInnerDialogClosesReachesTheOuterOne)
{
    QV_REQUIRE_REAL_INPUT();
    std::unique_ptr<qvtest::WindowManagerHold> hold;
    wxTimer letGo;
    letGo.Bind(wxEVT_TIMER, [&hold](wxTimerEvent&) { hold.reset(); });
    bool held = false;
    qvtest::ModalScript script(
        {[&](wxDialog& outer) {
             CloseWhenDone guard{outer};
             ASSERT_TRUE(qvtest::waitForActive(outer));
             wxDialog inner(&outer, wxID_ANY, "Inner", wxDefaultPosition, wxSize(240, 120));
             new wxButton(&inner, wxID_CANCEL, "Cancel");
             inner.ShowModal();
             letGo.StartOnce(500);
             qvtest::pressKey(WXK_ESCAPE);
             EXPECT_TRUE(qvtest::waitUntil([&outer] { return !outer.IsModal(); }))
                 << "the Escape was lost; " << qvtest::describeFocus();
         },
         [&](wxDialog& inner) {
             ASSERT_TRUE(qvtest::waitForActive(inner));
             // The pointer on the bare desktop, where a key it took would go
             // to no window either.
             qvtest::movePointer(wxPoint(5, wxGetDisplaySize().y - 5));
             hold = std::make_unique<qvtest::WindowManagerHold>();
             held = hold->held();
             inner.EndModal(wxID_CANCEL);
         }});
    wxDialog outer(nullptr, wxID_ANY, "Outer", wxDefaultPosition, wxSize(400, 300));
    new wxButton(&outer, wxID_CANCEL, "Cancel", wxPoint(20, 20));
    EXPECT_EQ(outer.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(held) << "the window manager could not be held";
    EXPECT_EQ(script.shown(), 2u);
}

}  // namespace dialogkeysinput
