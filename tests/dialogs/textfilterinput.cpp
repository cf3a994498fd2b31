// Text fields that take only some characters, under the user's keys: with
// the field's text selected whole, a character its filter refuses (a
// letter, a shifted sign) leaves the text and its selection as they were,
// rather than erasing the selection; a character it takes (a digit, a
// shifted '+') replaces the selection as typing does. The activity editor's
// Original Duration, and two of Add Resource's number fields. Alt and a
// letter in such a field is the mnemonic of its window's button or menu.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include "command/activityselection.h"
#include "dialogs/addeditresource.h"
#include "dialogs/resourcelibrarydlg.h"
#include "editor/activityeditlogic.h"
#include "editor/editactivity.h"
#include "keysteps.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "picture.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace textfilterinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using namespace keysteps;

::testing::AssertionResult shows(const wxTextCtrl& field, const wxString& text, long from, long to)
{
    long f = -1, t = -1;
    field.GetSelection(&f, &t);
    if (field.GetValue() == text && f == from && t == to)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\"" << field.GetValue() << "\" selected " << f << ".." << t << ", not \"" << text
           << "\" selected " << from << ".." << to;
}

// The table, on `field`, which holds the keys: each case selects the text
// whole (Ctrl+A), types, and looks at the text and its selection.
void typeOverSelection(wxTextCtrl& field, const std::string& picture)
{
    ASSERT_TRUE(keysOn(field));
    const struct {
        const char* typed;
        // The text after it, and its selection; refused ones keep it.
        bool refused;
        const char* replaced;
    } cases[] = {
        {"x", true, nullptr},
        {"Q", true, nullptr},
        {"%", true, nullptr},
        {" ", true, nullptr},
        {"7", false, "7"},
        // A shifted sign the filter takes.
        {"+", false, "+"},
        {"x", true, nullptr},
        {"12", false, "12"},
    };
    for (const auto& c : cases) {
        // (Text a case before erased is given back, for this case to tell.)
        if (field.GetValue().empty())
            qvtest::typeText("5");
        qvtest::pressKey('A', wxMOD_CONTROL);
        const wxString before = field.GetValue();
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\" over \"" +
                     std::string(before.utf8_str()) + "\"");
        ASSERT_TRUE(shows(field, before, 0, long(before.length())));
        qvtest::typeText(c.typed);
        EXPECT_TRUE(keysWithin(field)) << qvtest::describeFocus();
        if (c.refused) {
            EXPECT_TRUE(shows(field, before, 0, long(before.length())));
        } else {
            const wxString after = c.replaced;
            EXPECT_TRUE(shows(field, after, long(after.length()), long(after.length())));
        }
    }
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText("x");
    qvtest::saveWindowPicture(*wxGetTopLevelParent(&field), picture);
}

}  // namespace

// A100 shown in the editor; its Original Duration clicked and typed over.
TEST(TextFilter, TheEditorsOriginalDurationKeepsItsTextForARefusedKey)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    dialogtest::addTask(o, "A100", 5, "Pour slab");
    auto selection = o.view->getSelection();
    selection->clear();
    selection->select(o.manager->findActivity("A100"));
    selection->focus(o.manager->findActivity("A100"));
    o.view->updateViews(0x1800);
    dialogtest::pump();
    auto* editor = dynamic_cast<EditActivity*>(o.view->getEditor());
    ASSERT_NE(editor, nullptr);
    wxTextCtrl& duration = *editor->textControl(EditorText::OriginalDuration);
    ASSERT_TRUE(qvtest::waitUntil([&] { return duration.IsShownOnScreen(); }));
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&duration));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    ASSERT_FALSE(duration.GetValue().empty());
    qvtest::clickAt(duration, wxPoint(duration.GetSize().x / 2, duration.GetSize().y / 2));
    typeOverSelection(duration, "editor-duration-refused-letter");
    // The typing left aside: the activity is as it was.
    qvtest::pressKey(WXK_ESCAPE);
    dialogtest::pump();
}

// Library > Resource Library > Add...: Maximum (opening empty) and Rate
// (opening "0.00"), each reached with Tab.
TEST(TextFilter, AddResourceNumberFieldsKeepTheirTextForARefusedKey)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    bool checked = false;
    runMenu(o, viewcmd::OpenResourceLibrary,
            {live([](wxDialog& d) {
                 wxWindow& add = *d.FindWindow(ResourceLibraryDialog::ID_ADD);
                 ASSERT_TRUE(tabTo(add));
                 qvtest::pressKey(WXK_SPACE);
                 EXPECT_TRUE(closesOnEscape(d));
             }),
             live([&](wxDialog& d) {
                 auto& form = dynamic_cast<AddEditResourceDialog&>(d);
                 for (int id :
                      {AddEditResourceDialog::ID_MAXIMUM, AddEditResourceDialog::ID_HOURS,
                       AddEditResourceDialog::ID_RATE, AddEditResourceDialog::ID_COST_PER_USE}) {
                     SCOPED_TRACE(id);
                     wxTextCtrl& field = *form.field(id);
                     ASSERT_TRUE(tabTo(field));
                     // Maximum opens empty.
                     if (field.GetValue().empty())
                         qvtest::typeText("5");
                     typeOverSelection(field, "add-resource-refused-letter");
                 }
                 checked = true;
                 EXPECT_TRUE(closesOnEscape(d));
             })});
    EXPECT_TRUE(checked);
}

// Alt and a letter with the keys in a field that filters its characters:
// the mnemonic of the window's control, not a letter the field refuses
// with the bell. Add Resource's Maximum (its filter a validator's) and Alt+C
// close the form as Cancel; the editor's Original Duration and Alt+E open
// the project window's Edit menu.
TEST(TextFilter, AltAndALetterInAFilteredFieldIsAMnemonic)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    dialogtest::addTask(o, "A100", 5, "Pour slab");
    int ended = -1;
    runMenu(o, viewcmd::OpenResourceLibrary,
            {live([](wxDialog& d) {
                 wxWindow& add = *d.FindWindow(ResourceLibraryDialog::ID_ADD);
                 ASSERT_TRUE(tabTo(add));
                 qvtest::pressKey(WXK_SPACE);
                 EXPECT_TRUE(closesOnEscape(d));
             }),
             live([&](wxDialog& d) {
                 auto& form = dynamic_cast<AddEditResourceDialog&>(d);
                 wxTextCtrl& field = *form.field(AddEditResourceDialog::ID_MAXIMUM);
                 ASSERT_TRUE(tabTo(field));
                 qvtest::typeText("5");
                 qvtest::pressKey('C', wxMOD_ALT);
                 EXPECT_TRUE(qvtest::waitUntil([&] { return !form.IsModal(); }))
                     << "the form stayed open; " << qvtest::describeFocus();
                 ended = form.GetReturnCode();
             })});
    EXPECT_EQ(ended, wxID_CANCEL);

    auto selection = o.view->getSelection();
    selection->clear();
    selection->select(o.manager->findActivity("A100"));
    selection->focus(o.manager->findActivity("A100"));
    o.view->updateViews(0x1800);
    dialogtest::pump();
    auto* editor = dynamic_cast<EditActivity*>(o.view->getEditor());
    ASSERT_NE(editor, nullptr);
    wxTextCtrl& duration = *editor->textControl(EditorText::OriginalDuration);
    ASSERT_TRUE(qvtest::waitUntil([&] { return duration.IsShownOnScreen(); }));
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&duration));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    qvtest::clickAt(duration, wxPoint(duration.GetSize().x / 2, duration.GetSize().y / 2));
    ASSERT_TRUE(keysOn(duration));
    qvtest::pressKey('E', wxMOD_ALT);
    const auto menuOpen = [] {
        GtkWidget* grab = gtk_grab_get_current();
        return grab && GTK_IS_MENU(grab);
    };
    EXPECT_TRUE(qvtest::waitUntil(menuOpen)) << "no menu opened; " << qvtest::describeFocus();
    if (menuOpen())
        qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !menuOpen(); }));
    EXPECT_EQ(duration.GetValue(), "5");
    qvtest::pressKey(WXK_ESCAPE);
    dialogtest::pump();
}

}  // namespace textfilterinput
