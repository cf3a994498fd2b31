// Every import started from a project window ends with the keys on a
// visible, enabled control: in the new project's window when the import
// succeeds, back in the window it was started from when it fails or is
// cancelled. XER, MPX, MS Project XML, CSV, P3 and SureTrak, each through
// the Tools menu's item, its file chooser (the desktop's own) or its
// project chooser, its options and its messages answered with real keys
// under a window manager.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/wxnotifier.h"
#include "command/activityselection.h"
#include "base/notifier.h"
#include "dialogs/csvimportdlg.h"
#include "dialogs/dialoghooks.h"
#include "dialogs/importdlg.h"
#include "dialogs/importxerdlg.h"
#include "dialogs/p3importdialog.h"
#include "dialogs/wximportui.h"
#include "focusfixture.h"
#include "imex/importengine.h"
#include "p3files.h"
#include "pickerinput.h"
#include "picture.h"
#include "projectviewfixture.h"
#include "realinput.h"
#include "tempdir.h"
#include "testenv.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace importreturninput {

using pvtest::ViewShell;

namespace {

enum class Outcome { Cancel, Failure, Success };

const char* nameOf(Outcome outcome)
{
    switch (outcome) {
        case Outcome::Cancel:
            return "cancelled";
        case Outcome::Failure:
            return "failed";
        default:
            return "imported";
    }
}

// The program's dialogs and its imports, as its main installs them, on
// real project files.
ViewShell::Options programOptions()
{
    ViewShell::Options options = focustest::programOptions();
    const auto more = options.moreHooks;
    options.moreHooks = [more](ShellHooks& hooks) {
        more(hooks);
        hooks.importProject = [](ProjectDocument& document, int kind) {
            const qrvimp::ImportResult result = runImportWithDialogs(
                *document.getProject(), unsigned(kind), wxTheApp->GetTopWindow());
            return ImportOutcome{result.success, result.scheduleAfterImport};
        };
        hooks.importAvailable = [](int kind) { return qrvimp::hasImportEngine(unsigned(kind)); };
    };
    return options;
}

// Answers every modal window the import opens, by its kind, as a user
// does: the desktop's file chooser with the file's path typed after Ctrl+L
// and Enter (or Escape), the import's own dialogs with Enter (or Escape),
// the P3 chooser with its folder, a click on the project and Enter, and
// every message with Enter.
class Answers : public wxModalDialogHook {
public:
    // `path`: the file to choose; empty cancels at the first window.
    // `stop`: questions whether to go on are answered No.
    Answers(std::string path, bool stop) : path_(std::move(path)), stop_(stop) { Register(); }
    ~Answers() override { Unregister(); }

    std::vector<wxString> messages;
    int windows = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        // The desktop's chooser is announced twice, as a file dialog and
        // then as the dialog it also is.
        if (dialog == last_)
            return wxID_NONE;
        last_ = dialog;
        ++windows;
        wxWeakRef<wxDialog> target(dialog);
        wxTheApp->CallAfter([this, target] {
            if (target)
                answer(*target);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    void answer(wxDialog& dialog)
    {
        const qvtest::CloseWhenDone close{dialog};
        GtkWidget* window = GTK_WIDGET(dialog.GetHandle());
        EXPECT_TRUE(qvtest::waitUntil([window] { return gtk_widget_get_mapped(window); }))
            << dialog.GetTitle();
        // The window manager now and then leaves a window opened over a
        // modal one without the keyboard; the toolkit gives the keys to the
        // modal window all the same: not checked.
        (void)qvtest::waitUntil([window] { return gtk_window_is_active(GTK_WINDOW(window)); },
                                3000);
        qvtest::waitForQuiet();
        if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog)) {
            messages.push_back(box->GetMessage());
            // A question whether to go on is answered No where the import
            // is to fail.
            const bool question = (box->GetMessageDialogStyle() & wxYES_NO) != 0;
            qvtest::pressKey(question && stop_ ? WXK_ESCAPE : WXK_RETURN);
        } else if (dynamic_cast<wxFileDialog*>(&dialog)) {
            if (path_.empty()) {
                qvtest::pressKey(WXK_ESCAPE);
            } else {
                qvtest::pressKey('L', wxMOD_CONTROL);
                qvtest::waitForQuiet();
                qvtest::pressKey('A', wxMOD_CONTROL);
                qvtest::typeText(path_);
                EXPECT_TRUE(qvtest::waitUntil(
                    [&] { return qvtest::chooserTakesEnter(GTK_WIDGET(dialog.GetHandle())); }));
                qvtest::pressKey(WXK_RETURN);
            }
        } else if (auto* p3 = dynamic_cast<p3ImportDialog*>(&dialog)) {
            if (path_.empty()) {
                qvtest::pressKey(WXK_ESCAPE);
            } else {
                // The folder put into its field (typed, it would be listed
                // at every key), the project clicked.
                p3->directoryControl()->SetValue(path_);
                wxListCtrl& projects = *p3->projectList();
                EXPECT_TRUE(qvtest::waitUntil([&] { return projects.GetItemCount() > 0; }))
                    << "no project listed in " << path_;
                wxRect row;
                if (projects.GetItemCount() > 0 && projects.GetItemRect(0, row))
                    qvtest::clickAt(projects, wxPoint(row.x + 10, row.y + row.height / 2));
                EXPECT_TRUE(
                    qvtest::waitUntil([&] { return p3->FindWindow(wxID_OK)->IsEnabled(); }));
                qvtest::pressKey(WXK_RETURN);
            }
        } else if (auto* csv = dynamic_cast<CsvImportDlg*>(&dialog)) {
            // The file's third field is the original duration, chosen with
            // the arrows below "< Not Assigned >"; Enter imports.
            wxChoice& duration = *csv->fieldChoice(2);
            duration.SetFocus();
            EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &duration; }))
                << qvtest::describeFocus();
            for (int field = 0; field < 3; ++field)
                qvtest::pressKey(WXK_DOWN);
            EXPECT_EQ(duration.GetSelection(), 3);
            qvtest::pressKey(WXK_RETURN);
        } else {
            // The import's options: Enter imports.
            qvtest::pressKey(WXK_RETURN);
        }
        EXPECT_TRUE(qvtest::waitUntil([&] { return !dialog.IsModal(); }, 10000))
            << "\"" << dialog.GetTitle() << "\" stayed open";
    }

    std::string path_;
    bool stop_;
    wxDialog* last_ = nullptr;
};

struct Import {
    const char* name;
    int menu;
    // The file or folder to import for each outcome but Cancel.
    std::function<std::string(Outcome, const qvtest::TempDir&)> file;
};

std::string writeFile(const qvtest::TempDir& dir, const std::string& name,
                      const std::string& bytes)
{
    const std::string path = dir.path() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string copyData(const qvtest::TempDir& dir, const std::string& name)
{
    const std::string path = dir.path() + "/" + name;
    std::filesystem::copy_file(qvtest::dataDir() + "/imex/" + name, path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

// A P3 project of one activity in a folder of its own; planned by the hour,
// which the import refuses, when it is to fail.
std::string p3Folder(Outcome outcome, const qvtest::TempDir& dir)
{
    const std::string folder = dir.path() + (outcome == Outcome::Success ? "/p3good" : "/p3bad");
    std::filesystem::create_directories(folder);
    p3test::Project p;
    p.name = "DOCK";
    p.header.title = "Dock";
    if (outcome == Outcome::Failure)
        p.header.planningUnit = 3;
    p.calendars = {{1, "Standard"}};
    p.activities = {p3test::Activity{"A1"}};
    p.write(folder);
    return folder;
}

const Import kAllImports[] = {
    {"XER", viewcmd::ImportXer,
     [](Outcome o, const qvtest::TempDir& dir) {
         return o == Outcome::Success ? copyData(dir, "riverside.xer")
                                      : writeFile(dir, "broken.xer", "ERMHDR\tnot a table\n");
     }},
    {"MPX", viewcmd::ImportMpx,
     [](Outcome o, const qvtest::TempDir& dir) {
         return o == Outcome::Success ? copyData(dir, "annex.mpx")
                                      : writeFile(dir, "broken.mpx", "not an MPX file\n");
     }},
    {"MS Project XML", viewcmd::ImportMsXml,
     [](Outcome o, const qvtest::TempDir& dir) {
         return o == Outcome::Success ? copyData(dir, "annex.xml")
                                      : writeFile(dir, "broken.xml", "<Project><Tasks>");
     }},
    {"CSV", viewcmd::ImportCsv,
     [](Outcome o, const qvtest::TempDir& dir) {
         // A line of fields that are no values: the import asks whether
         // to go on, and the answer is No.
         return o == Outcome::Success
                    ? copyData(dir, "pumpstation.csv")
                    : writeFile(dir, "broken.csv",
                                "Activity ID,Description,Original Duration,Remaining Duration,"
                                "Percent Complete,Start Type,Start Date\n"
                                "A1,Pour,soon,later,lots,Early,13/45/2025\n");
     }},
    {"P3", viewcmd::ImportP3, p3Folder},
    {"SureTrak", viewcmd::ImportSuretrak, p3Folder},
};

class ImportReturnInput : public ::testing::Test {
protected:
    ImportReturnInput() : shell(programOptions()) {}

    void SetUp() override
    {
        QV_REQUIRE_REAL_INPUT();
        const std::string copy = folder.path() + "/riverside-clinic.qvx";
        std::filesystem::copy_file(QV_SAMPLES_DIR "/riverside-clinic.qvx", copy);
        document = shell.open(copy);
        ASSERT_NE(document, nullptr);
        view = ViewShell::viewOf(document);
        ASSERT_NE(view, nullptr);
    }

    void menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(view->getFrameWindow());
        view->getFrameWindow()->GetEventHandler()->ProcessEvent(event);
    }

    std::size_t openDocuments() { return shell.app().docManager()->GetDocumentsVector().size(); }

    ViewShell shell;
    qvtest::TempDir folder;
    p3test::StoreBackend records;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
};

}  // namespace

TEST_F(ImportReturnInput, EveryImportEndsWithTheKeysOnAVisibleControl)
{
    // The program's own message boxes, answered with real keys.
    WxNotifier boxes;
    const qrv::ScopedNotifier realBoxes(boxes);
    for (const Import& import : kAllImports) {
        for (const Outcome outcome : {Outcome::Cancel, Outcome::Failure, Outcome::Success}) {
            SCOPED_TRACE(std::string(import.name) + " " + nameOf(outcome));
            // The user works in the sample's table, then chooses the import
            // from the Tools menu.
            ListControlView& table = *view->getTable();
            view->getFrameWindow()->Raise();
            qvtest::clickAt(table, wxPoint(40, table.GetClientSize().y / 2));
            ASSERT_EQ(focustest::waitForKeys(*view, &table), std::string());
            const std::size_t before = openDocuments();

            const std::string path =
                outcome == Outcome::Cancel ? std::string() : import.file(outcome, folder);
            Answers answers(path, outcome == Outcome::Failure);
            menu(import.menu);
            qvtest::waitForQuiet();
            EXPECT_GE(answers.windows, 1);
            if (outcome == Outcome::Failure)
                EXPECT_FALSE(answers.messages.empty()) << "the failure said nothing";

            if (outcome == Outcome::Success) {
                ASSERT_EQ(openDocuments(), before + 1) << "no project imported";
                ProjectDocument* imported = dynamic_cast<ProjectDocument*>(
                    shell.app().docManager()->GetDocumentsVector().back());
                ProjectView* importedView = ViewShell::viewOf(imported);
                ASSERT_NE(importedView, nullptr);
                EXPECT_EQ(focustest::waitForKeys(*importedView), std::string());
                if (import.menu == viewcmd::ImportXer)
                    qvtest::saveWindowPicture(*shell.app().mainFrame(), "xer-imported-keys");
                importedView->GetDocument()->DeleteAllViews();
                pvtest::pump();
                // Back in the sample, as the window the user returns to.
                view->getFrameWindow()->Raise();
                EXPECT_EQ(openDocuments(), before);
            } else {
                EXPECT_EQ(openDocuments(), before) << "a project window stayed";
                // The keys back in the sample's window, on a control shown
                // and enabled.
                EXPECT_EQ(focustest::waitForKeys(*view), std::string());
                // And the next key works there: Down moves the table's row.
                if (focustest::keysProblem(*view).empty() && qvtest::realFocus() == &table) {
                    const auto focusedBefore = view->getSelection()->focusedActivity();
                    qvtest::pressKey(WXK_DOWN);
                    EXPECT_TRUE(qvtest::waitUntil(
                        [&] { return view->getSelection()->focusedActivity() != focusedBefore; }))
                        << "Down did nothing";
                }
            }
        }
    }
}

}  // namespace importreturninput
