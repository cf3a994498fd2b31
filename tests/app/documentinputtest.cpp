// The document's Save As and Close as a user reaches them in a project
// window: File > Save As with the desktop's own file dialog, the name typed
// there, and Ctrl+W while the ZAV Ivizozi runs, with its warning answered
// from the keyboard. Real input under a window manager; the files are real
// and read back.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/msgdlg.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/wxnotifier.h"
#include "base/notifier.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "picture.h"
#include "project/projectdata.h"
#include "projectviewfixture.h"
#include "realinput.h"
#include "screenpicture.h"
#include "tempdir.h"
#include "testenv.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "withdialogs.h"

namespace documentinputtest {

using pvtest::ViewShell;

namespace {

ViewShell::Options programOptions()
{
    ViewShell::Options options = pvtest::withDialogs();
    options.projectFiles = true;
    return options;
}

// The GTK widget that holds the keyboard in a top-level window of the
// toolkit (a native dialog has no wx windows inside it).
GtkWidget* gtkFocusOf(wxWindow& top)
{
    return gtk_window_get_focus(GTK_WINDOW(top.GetHandle()));
}

wxString gtkTitleOf(wxWindow& top)
{
    const char* title = gtk_window_get_title(GTK_WINDOW(top.GetHandle()));
    return title ? wxString::FromUTF8(title) : wxString();
}

bool isActive(wxWindow& top)
{
    return gtk_window_is_active(GTK_WINDOW(top.GetHandle()));
}

// Where the keys are once a dialog has gone: on a control of the project
// window that is shown and enabled.
::testing::AssertionResult keysOnAVisibleControl()
{
    wxWindow* focus = qvtest::realFocus();
    if (!focus)
        return ::testing::AssertionFailure()
               << "nothing holds the keys: " << qvtest::describeFocus();
    if (!focus->IsShownOnScreen() || !focus->IsEnabled())
        return ::testing::AssertionFailure()
               << "the keys are on a hidden or disabled window: " << qvtest::describeFocus();
    return ::testing::AssertionSuccess();
}

class DocumentInput : public ::testing::Test {
protected:
    DocumentInput() : shell(programOptions()) {}

    void SetUp() override
    {
        QV_REQUIRE_REAL_INPUT();
        main = shell.app().mainFrame();
        ASSERT_NE(main, nullptr);
        shell.putStartPageAside();
        ASSERT_TRUE(qvtest::waitForActive(*main));
    }

    // The sample, copied into the test's folder and opened from there as
    // File > Open opens it.
    void openCopyOfSample()
    {
        const std::string copy = folder.path() + "/riverside-clinic.qvx";
        std::filesystem::copy_file(QV_SAMPLES_DIR "/riverside-clinic.qvx", copy);
        document = shell.open(copy);
        ASSERT_NE(document, nullptr);
        view = ViewShell::viewOf(document);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(qvtest::waitForActive(*main));
        qvtest::waitForQuiet();
    }

    // A menu command of the project window, as a click on its item sends it.
    void menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(view->getFrameWindow());
        view->getFrameWindow()->GetEventHandler()->ProcessEvent(event);
        qvtest::waitForQuiet();
    }

    std::size_t openDocuments() { return shell.app().docManager()->GetDocumentsVector().size(); }

    ViewShell shell;
    qvtest::TempDir folder;
    MainQuorviaFrame* main = nullptr;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
};

}  // namespace

// The name typed in Save As: without an extension it gets ".qvx", so Open
// and Recent Projects find it; with one of its own it is kept as typed.
TEST_F(DocumentInput, SaveAsGivesANameWithoutExtensionTheProjects)
{
    openCopyOfSample();
    struct Case {
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {"harbor", "harbor.qvx"},
        {"harbor.qvx", "harbor.qvx"},
        {"harbor.txt", "harbor.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::filesystem::remove(folder.path() + "/" + c.written);
        bool typed = false;
        bool typedIntoTheName = false;
        wxString title;
        std::string seen;
        // The desktop's file dialog passes the modal hook twice, as a file
        // dialog and then as a dialog: the second step is that second pass.
        qvtest::ModalScript script(
            {[&](wxDialog& dialog) {
                 title = gtkTitleOf(dialog);
                 // The desktop's dialog opens in the project's folder with the
                 // keyboard on the name, the old name in it.
                 const bool active = qvtest::waitUntil([&] { return isActive(dialog); }, 5000);
                 const bool onName =
                     qvtest::waitUntil([&] { return GTK_IS_ENTRY(gtkFocusOf(dialog)); }, 5000);
                 if (!active || !onName) {
                     GtkWidget* focus = gtkFocusOf(dialog);
                     seen = std::string("active ") + (active ? "yes" : "no") + ", keys on " +
                            (focus ? G_OBJECT_TYPE_NAME(focus) : "nothing");
                     typed = true;
                     dialog.EndModal(wxID_CANCEL);
                     return;
                 }
                 typedIntoTheName = true;
                 qvtest::pressKey('A', wxMOD_CONTROL);
                 qvtest::typeText(c.typed);
                 EXPECT_TRUE(qvtest::waitUntil(
                     [&] { return qvtest::chooserTakesEnter(GTK_WIDGET(dialog.GetHandle())); }));
                 qvtest::keepScreenPicture(std::string("save-as-") + c.typed + ".png");
                 typed = true;
                 qvtest::pressKey(WXK_RETURN);
             },
             [](wxDialog&) {}});
        // The user works in the table, then chooses File > Save As.
        ListControlView& table = *view->getTable();
        qvtest::clickAt(table, wxPoint(40, table.GetClientSize().y / 2));
        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &table; }))
            << qvtest::describeFocus();
        menu(wxID_SAVEAS);
        ASSERT_TRUE(qvtest::waitUntil([&] { return typed && !script.unexpected(); }, 10000))
            << "shown " << script.shown() << ", unexpected " << script.unexpected() << ": "
            << (script.titles().empty() ? wxString() : script.titles().front()) << " / "
            << (script.titles().size() > 1 ? script.titles()[1] : wxString()) << "; " << seen;
        ASSERT_TRUE(typedIntoTheName) << "the name field never had the keys: " << seen;
        EXPECT_EQ(title, "Save As");
        const std::string written = folder.path() + "/" + c.written;
        ASSERT_TRUE(qvtest::waitUntil([&] { return std::filesystem::exists(written); }, 5000))
            << written;
        if (std::string(c.typed) != c.written)
            EXPECT_FALSE(std::filesystem::exists(folder.path() + "/" + c.typed));
        EXPECT_EQ(document->GetFilename(), folder.at(c.written));
        EXPECT_FALSE(document->IsModified());
        // Back in the project window with the keys on one of its controls.
        ASSERT_TRUE(qvtest::waitUntil([&] { return isActive(*main); }, 5000));
        EXPECT_TRUE(qvtest::waitUntil([] { return bool(keysOnAVisibleControl()); }))
            << keysOnAVisibleControl().message();
    }
    // Only the project file is a recent project.
    wxFileHistory* recent = shell.app().docManager()->GetFileHistory();
    ASSERT_NE(recent, nullptr);
    ASSERT_GE(recent->GetCount(), 1u);
    EXPECT_EQ(recent->GetHistoryFile(0), folder.at("harbor.qvx"));
    for (std::size_t i = 0; i < recent->GetCount(); ++i)
        EXPECT_NE(recent->GetHistoryFile(i), folder.at("harbor.txt"));

    // The file reads back as the project it was saved from.
    ProjectDocument* reopened = shell.open(folder.at("harbor.qvx"));
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, document);
    EXPECT_EQ(reopened->getProject()->title(), "Riverside Clinic");
    EXPECT_EQ(ViewShell::scheduleOf(reopened).activityCount(),
              ViewShell::scheduleOf(document).activityCount());
}

// Ctrl+W while the ZAV Ivizozi runs asks first; Escape on the question
// keeps the project open (only Yes closes), and the next Ctrl+W asks again.
TEST_F(DocumentInput, EscapeOnTheCheckersCloseWarningKeepsTheProjectOpen)
{
    openCopyOfSample();
    menu(viewcmd::RunChecker);
    ASSERT_TRUE(view->isCheckingMode());
    // Nothing of the run is to be saved: the close asks only about the run.
    document->Modify(false);
    document->getProject()->activeLayout()->setModified(false);
    // The program's own message boxes from here on.
    WxNotifier boxes;
    qrv::ScopedNotifier realBoxes(boxes);

    const auto closeWith = [&](int key, const char* picture) {
        wxString message;
        bool answered = false;
        qvtest::ModalScript script({[&](wxDialog& box) {
            if (auto* m = dynamic_cast<wxMessageDialog*>(&box))
                message = m->GetMessage();
            EXPECT_TRUE(qvtest::waitUntil([&] { return isActive(box); }))
                << "the question never became the active window";
            qvtest::waitForQuiet();
            qvtest::keepScreenPicture(picture);
            qvtest::pressKey(key);
            answered = true;
        }});
        // The keys in the project window, on its table.
        ListControlView& table = *view->getTable();
        qvtest::clickAt(table, wxPoint(40, table.GetClientSize().y / 2));
        qvtest::pressKey('W', wxMOD_CONTROL);
        EXPECT_TRUE(qvtest::waitUntil([&] { return answered; }, 10000)) << "no question";
        EXPECT_TRUE(message.StartsWith("You are currently in CPM Checking mode.")) << message;
        EXPECT_EQ(script.shown(), 1u);
        qvtest::waitForQuiet();
    };

    closeWith(WXK_ESCAPE, "checker-close-warning.png");
    ASSERT_EQ(openDocuments(), 1u) << "Escape closed the project";
    EXPECT_TRUE(view->isCheckingMode());
    EXPECT_FALSE(document->closeConfirmed());
    ASSERT_TRUE(qvtest::waitUntil([&] { return isActive(*main); }, 5000));
    EXPECT_TRUE(qvtest::waitUntil([] { return bool(keysOnAVisibleControl()); }))
        << keysOnAVisibleControl().message();

    // Asked again; Return takes the default, Yes, and the project closes.
    closeWith(WXK_RETURN, "checker-close-warning-again.png");
    EXPECT_TRUE(qvtest::waitUntil([&] { return openDocuments() == 0; }, 5000));
}

}  // namespace documentinputtest
