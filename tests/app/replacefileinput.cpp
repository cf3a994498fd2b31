// Every save that completes a typed name asks before it replaces a file:
// File > Save As, each File > Export format, the report's Save to File and
// Debug > Save Formatted XML, reached from the project window's menus. The
// name "dock" is typed into the desktop's own file chooser where "dock" plus
// the command's extension exists; the question comes, No leaves the file as
// it was and brings the chooser back with the name, Yes writes it. Real keys
// under a window manager; the files are real and read back.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "dialogs/exportdlg.h"
#include "dialogs/reportsdlg.h"
#include "dialogs/wxexportui.h"
#include "modalscript.h"
#include "pickerinput.h"
#include "picture.h"
#include "projectviewfixture.h"
#include "realinput.h"
#include "screenpicture.h"
#include "tempdir.h"
#include "testenv.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "withdialogs.h"

namespace replacefileinput {

using pvtest::ViewShell;
using Step = qvtest::ModalScript::Step;

namespace {

// The program's dialogs and its exports, as its main installs them, on
// real project files.
ViewShell::Options programOptions()
{
    ViewShell::Options options = pvtest::withDialogs();
    const auto dialogs = options.moreHooks;
    options.moreHooks = [dialogs](ShellHooks& hooks) {
        dialogs(hooks);
        hooks.exportProject = [](ProjectDocument& document, unsigned format) {
            return runExportWithDialogs(document, format, wxTheApp->GetTopWindow());
        };
        hooks.exportAvailable = [](unsigned) { return true; };
    };
    options.projectFiles = true;
    return options;
}

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::set<std::string> filesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

GtkWidget* gtkFocusOf(wxWindow& top)
{
    return gtk_window_get_focus(GTK_WINDOW(top.GetHandle()));
}

// A question answered from the keyboard. The window manager now and then
// leaves a box opened over a modal dialog without the keyboard; the toolkit
// gives the keys to the modal box all the same.
Step answerFromKeyboard(std::function<void(wxDialog&)> step)
{
    return [step](wxDialog& box) {
        const qvtest::CloseWhenDone close{box};
        GtkWidget* window = GTK_WIDGET(box.GetHandle());
        EXPECT_TRUE(qvtest::waitUntil([window] { return gtk_widget_get_mapped(window); }))
            << "the question is not on the screen";
        // Not checked: the keys reach the modal box whether the window
        // manager made it active or not (above); what the step's key does is
        // the step's check.
        (void)qvtest::waitUntil([window] { return gtk_window_is_active(GTK_WINDOW(window)); },
                                2000);
        qvtest::waitForQuiet();
        step(box);
    };
}

// The name typed in the desktop's chooser.
wxString chooserName(wxDialog& chooser)
{
    gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(chooser.GetHandle()));
    const wxString text = name ? wxString::FromUTF8(name) : wxString();
    g_free(name);
    return text;
}

// Whether the chooser's name field holds `text` and nothing more. The
// field may select only part of the name as it takes the keys (the name
// without its extension) a moment after Ctrl+A; then the text typed
// replaces that part, and Enter would accept a name the test never typed:
// an existing file's, about which the chooser asks its own question, a
// window of the toolkit's the script cannot answer.
bool nameFieldHolds(wxDialog& chooser, const std::string& text)
{
    return qvtest::waitUntil(
        [&] {
            GtkWidget* field = gtkFocusOf(chooser);
            return field && GTK_IS_ENTRY(field) && text == gtk_entry_get_text(GTK_ENTRY(field));
        },
        2000);
}

// `text` typed over the whole of the chooser's name field, once more if the
// field took only part of it; false, the chooser cancelled and the test
// failed, if the field still holds anything else: Enter is never pressed
// on a name the test did not type.
bool typeWholeName(wxDialog& chooser, const std::string& text)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText(text);
        if (nameFieldHolds(chooser, text))
            return true;
    }
    GtkWidget* field = gtkFocusOf(chooser);
    ADD_FAILURE() << "the chooser's name field holds \""
                  << (field && GTK_IS_ENTRY(field) ? gtk_entry_get_text(GTK_ENTRY(field)) : "")
                  << "\" where \"" << text << "\" was typed";
    qvtest::endDialog(chooser, wxID_CANCEL);
    return false;
}

struct Command {
    const char* name;
    // The menu command of the project window.
    int menu;
    // The extension the command gives a name typed without one.
    const char* extension;
    // The chooser's title, which the question takes as its caption.
    const char* title;
    // Answers the dialog the command shows before its chooser: the export's
    // options, the Reports dialog (which runs `inner`, the chooser and its
    // questions, from its Save to File). None for Save As and the
    // relationships.
    std::function<void(wxDialog&)> before;
};

// Export Options answered with OK; the formats that need names get them.
void acceptExportOptions(wxDialog& dialog)
{
    auto& options = dynamic_cast<ExportDlg&>(dialog);
    options.xerWbsShortName()->ChangeValue("DOCK");
    options.sdefText(ExportDlg::SdefIdentifier)->ChangeValue("DK");
    options.sdefText(ExportDlg::SdefContract)->ChangeValue("C1");
    options.sdefText(ExportDlg::SdefContractor)->ChangeValue("Harbour Works");
    qvtest::pressButton(options, wxID_OK);
    EXPECT_FALSE(options.IsModal()) << "Export Options refused OK";
    if (options.IsModal())
        options.EndModal(wxID_CANCEL);
}

class ReplaceFileInput : public ::testing::Test {
protected:
    ReplaceFileInput() : shell(programOptions()) {}

    void SetUp() override
    {
        QV_REQUIRE_REAL_INPUT();
        // One report, in the reports folder of the program's installation.
        const std::string reports = shell.app().getInstallationPath().ToStdString() + "/reports";
        std::filesystem::create_directories(reports);
        std::filesystem::copy_file(QV_REPORTS_DIR "/activity-list.tpl",
                                   reports + "/activity-list.tpl",
                                   std::filesystem::copy_options::overwrite_existing);

        const std::string copy = folder.path() + "/riverside-clinic.qvx";
        std::filesystem::copy_file(QV_SAMPLES_DIR "/riverside-clinic.qvx", copy);
        document = shell.open(copy);
        ASSERT_NE(document, nullptr);
        view = ViewShell::viewOf(document);
        ASSERT_NE(view, nullptr);
        std::filesystem::create_directories(targets());
    }

    std::string targets() const { return folder.path() + "/targets"; }

    void menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(view->getFrameWindow());
        view->getFrameWindow()->GetEventHandler()->ProcessEvent(event);
    }

    ViewShell shell;
    qvtest::TempDir folder;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
};

// The Reports dialog: the activity list chosen, Save to File pressed with
// the keys; the dialog closes once `done` answers true (the chooser and its
// questions are over).
std::function<void(wxDialog&)> saveFromReports(const std::function<bool()>& done)
{
    return qvtest::live([done](wxDialog& dialog) {
        auto& reports = dynamic_cast<ReportsDlg&>(dialog);
        auto* list = dynamic_cast<wxListBox*>(reports.FindWindow(ReportsDlg::ID_TEMPLATES));
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->GetCount(), 1u);
        list->SetFocus();
        qvtest::pressKey(WXK_HOME);
        ASSERT_TRUE(qvtest::waitUntil([&] { return list->GetSelection() == 0; }));
        wxWindow* save = reports.FindWindow(ReportsDlg::ID_SAVE);
        save->SetFocus();
        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == save; }))
            << qvtest::describeFocus();
        qvtest::pressKey(WXK_SPACE);
        EXPECT_TRUE(qvtest::waitUntil(done, 60000)) << "the save did not end";
        reports.EndModal(wxID_CANCEL);
    });
}

}  // namespace

TEST_F(ReplaceFileInput, ACompletedNameIsAskedAboutBeforeItReplacesAFile)
{
    const Command commands[] = {
        {"Save As", wxID_SAVEAS, "qvx", "Save As", {}},
        {"MPX", viewcmd::ExportMpx, "mpx", "Export MPX File...", acceptExportOptions},
        {"MS Project XML", viewcmd::ExportMsXml, "xml", "Export Microsoft Project XML File...",
         acceptExportOptions},
        {"CSV", viewcmd::ExportCsv, "csv", "Export CSV File...", acceptExportOptions},
        {"XER", viewcmd::ExportXer, "xer", "Export XER File...", acceptExportOptions},
        {"SDEF", viewcmd::ExportSdef, "txt", "Export SDEF File...", acceptExportOptions},
        {"relationships", viewcmd::ExportRelationships, "csv", "Export Relationships...", {}},
        {"report", viewcmd::Reports, "html", "Select location to save report to...", {}},
        {"formatted XML", viewcmd::SaveFormattedXml, "xml", "Choose XML File...", {}},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        const std::string typed = targets() + "/dock";
        const std::string target = typed + "." + c.extension;
        const std::string kept = std::string("the file that was there: ") + c.name + "\n";
        std::filesystem::remove_all(targets());
        std::filesystem::create_directories(targets());
        std::ofstream(target, std::ios::binary) << kept;
        const std::set<std::string> before = filesIn(targets());

        int choosers = 0;
        std::vector<wxString> questions;
        std::vector<wxString> captions;
        wxString nameOnReturn;
        std::string keptAfterNo;
        std::set<std::string> afterNo;

        // The location typed after Ctrl+L, then Enter.
        const Step typeName = qvtest::live([&](wxDialog& chooser) {
            ++choosers;
            qvtest::pressKey('L', wxMOD_CONTROL);
            qvtest::waitForQuiet();
            // Over the name the chooser offers (Save As offers the
            // project's own).
            if (!typeWholeName(chooser, typed))
                return;
            EXPECT_TRUE(qvtest::waitUntil(
                [&] { return qvtest::chooserTakesEnter(GTK_WIDGET(chooser.GetHandle())); }));
            qvtest::pressKey(WXK_RETURN);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !chooser.IsModal(); }, 5000))
                << "Enter did not accept the name";
        });
        // The chooser back after No, in the same folder with the name in it
        // (the chooser shows it with its files' extension); the name typed
        // once more without one.
        const Step typeNameAgain = qvtest::live([&](wxDialog& chooser) {
            ++choosers;
            EXPECT_TRUE(qvtest::waitUntil([&] { return GTK_IS_ENTRY(gtkFocusOf(chooser)); }))
                << "the name field does not hold the keys";
            nameOnReturn = chooserName(chooser);
            if (!typeWholeName(chooser, "dock"))
                return;
            EXPECT_TRUE(qvtest::waitUntil(
                [&] { return qvtest::chooserTakesEnter(GTK_WIDGET(chooser.GetHandle())); }));
            qvtest::pressKey(WXK_RETURN);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !chooser.IsModal(); }, 5000))
                << "Enter did not accept the name";
        });
        // The desktop's chooser is announced twice, as a file dialog and
        // then as the dialog it also is.
        const Step secondPass = [](wxDialog&) {};
        const auto answer = [&](int key, int modifiers, bool first) {
            return answerFromKeyboard([&, key, modifiers, first](wxDialog& box) {
                if (auto* message = dynamic_cast<wxMessageDialog*>(&box))
                    questions.push_back(message->GetMessage());
                captions.push_back(box.GetTitle());
                if (first && c.name == commands[0].name)
                    qvtest::keepScreenPicture("replace-question.png");
                const qvtest::Answered answered(box);
                qvtest::pressKey(key, modifiers);
                // The desktop's box is no modal loop of the framework's:
                // only its answer tells that the key reached it. One left
                // unanswered would hold every window under it for ever.
                if (!qvtest::waitUntil([&answered] { return answered(); }, 5000)) {
                    ADD_FAILURE() << "the key did not answer the question; "
                                  << qvtest::describeFocus();
                    qvtest::endDialog(box, wxID_CANCEL);
                }
                if (first) {
                    keptAfterNo = bytesOf(target);
                    afterNo = filesIn(targets());
                }
            });
        };
        std::vector<Step> steps = {typeName, secondPass,
                                   // Enter answers No, the default.
                                   answer(WXK_RETURN, 0, true),
                                   typeNameAgain, secondPass,
                                   // Alt+Y answers Yes.
                                   answer('Y', wxMOD_ALT, false)};
        if (c.menu == viewcmd::Reports)
            steps.insert(steps.begin(), saveFromReports([&] { return questions.size() >= 2; }));
        else if (c.before)
            steps.insert(steps.begin(), qvtest::live(c.before));
        qvtest::ModalScript script(steps);
        menu(c.menu);
        const bool done = qvtest::waitUntil([&] { return script.shown() >= steps.size(); }, 30000);
        qvtest::waitForQuiet();

        EXPECT_TRUE(done) << "shown " << script.shown() << " of " << steps.size();
        EXPECT_EQ(script.unexpected(), 0u);
        if (questions.empty()) {
            ADD_FAILURE() << "no question before " << target << " was replaced";
            continue;
        }
        EXPECT_NE(questions[0].Find("\"dock." + wxString(c.extension) + "\""), wxNOT_FOUND)
            << questions[0];
        EXPECT_EQ(captions[0], c.title);
        // No: the file byte for byte as it was, nothing else written, and
        // the chooser back with the name typed.
        EXPECT_EQ(keptAfterNo, kept);
        EXPECT_EQ(afterNo, before);
        EXPECT_EQ(choosers, 2);
        EXPECT_TRUE(nameOnReturn.StartsWith("dock")) << nameOnReturn;
        // Yes: the file written.
        EXPECT_EQ(questions.size(), 2u);
        EXPECT_TRUE(qvtest::waitUntil([&] { return bytesOf(target) != kept; }, 10000))
            << target << " was not written";
        EXPECT_FALSE(std::filesystem::exists(typed)) << "the name as typed was written";
        if (c.menu == wxID_SAVEAS)
            EXPECT_EQ(document->GetFilename(), wxString(target));
        if (c.menu == viewcmd::SaveFormattedXml)
            EXPECT_TRUE(bytesOf(target).rfind("<?xml", 0) == 0) << "a readable copy";
    }
}

}  // namespace replacefileinput
