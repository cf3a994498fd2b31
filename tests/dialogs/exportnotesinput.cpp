// Export Options as the user opens it from the project window's Tools >
// Export items, under real keys: the window says what the chosen format's
// file cannot carry, whole and in sight, for every format; the note
// follows the format the user picks with the keys; Escape leaves nothing
// exported and the keys back in the project window.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "app/projectdocument.h"
#include "app/shellhooks.h"
#include "dialogfixture.h"
#include "dialogs/exportdlg.h"
#include "dialogs/wxexportui.h"
#include "imex/exportengine.h"
#include "managementfixture.h"
#include "picture.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace exportnotesinput {

namespace {

using qvtest::CloseWhenDone;

// A word each note must hold, what the format leaves out.
struct Note {
    int command;
    // Must equal the entry in the dialog's format list letter for letter, since it is compared
    // with the selected string and searched for there; it also goes into the saved picture's name.
    const char* format;
    // Phrases sought in the note with its wrapping undone. The first one also tells the key-driven
    // part that the note has changed, so it has to be wording that no other format's note
    // contains.
    std::vector<const char*> says;
};

const std::vector<Note>& notes()
{
    // Built on the first call and kept for the whole run, so the returned reference stays good.
    // The order here is also the order in which the formats are picked with the keys.
    static const std::vector<Note> all = {
        {viewcmd::ExportCsv,
         "Comma Separated Values",
         {"CSV has no place for calendars, the data date, activity codes, resources",
          "writes a hammock or a flag as a task"}},
        {viewcmd::ExportMpx,
         "MPX",
         {"MPX has no place for an activity's own calendar or for the data date",
          "activity codes, resources and their assignments", "writes a hammock as a task"}},
        {viewcmd::ExportMsXml,
         "Microsoft Project XML",
         {"holds no activity codes, resources and their assignments",
          "writes a hammock as a task"}},
        {viewcmd::ExportXer,
         "Proprietary Exchange Format (XER)",
         {"holds no resources and their assignments", "activity codes only as the WBS",
          "writes a hammock or a flag as a task"}},
        {viewcmd::ExportSdef,
         "Standard Data Exchange Format (SDEF)",
         {"SDEF has no place for notes, cost accounts, resources"}},
    };
    return all;
}

// The note's text as one line, its wrapping undone.
wxString noteText(ExportDlg& d)
{
    wxString text = d.formatNote()->GetLabel();
    // A phrase may be split by a line break: "activity\ncodes" becomes "activity codes" and can
    // then be found.
    text.Replace("\n", " ");
    return text;
}

// Whether the note is shown whole: on the screen, inside the window's
// client area, and as tall as its wrapped lines.
::testing::AssertionResult shownWhole(ExportDlg& d)
{
    wxStaticText& note = *d.formatNote();
    if (!note.IsShownOnScreen())
        return ::testing::AssertionFailure() << "the note is not on the screen";
    // wxWidgets answers from its own show flags; GTK is asked as well whether the widget is really
    // mapped.
    GtkWidget* widget = note.GetHandle();
    if (!gtk_widget_get_mapped(widget))
        return ::testing::AssertionFailure() << "the note's widget is not mapped";
    // Going through screen coordinates gives the place in the dialog's client area even if the
    // note sits inside some other panel.
    const wxRect inWindow(d.ScreenToClient(note.GetScreenPosition()), note.GetSize());
    const wxRect client(wxPoint(0, 0), d.GetClientSize());
    if (!client.Contains(inWindow))
        return ::testing::AssertionFailure() << "the note is cut by the window's edge";
    // A note squeezed by the layout still lies inside the window but loses its last lines: 36 high
    // where its text needs 54 fails here.
    if (note.GetSize().y < note.GetBestSize().y)
        return ::testing::AssertionFailure()
               << "the note is " << note.GetSize().y << " high, its lines "
               << note.GetBestSize().y;
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(ExportNotes, EachFormatSaysWhatItCannotCarryAsTheUserOpensIt)
{
    QV_REQUIRE_REAL_INPUT();
    // Counts the exports that went through, over both halves of the test; the hook below holds it
    // by reference.
    int exported = 0;
    dialogtest::DialogShell shell(dialogtest::kToday, [&exported](ShellHooks& hooks) {
        hooks.exportAvailable = [](unsigned format) { return qrvexp::hasExportEngine(format); };
        hooks.exportProject = [&exported](ProjectDocument& document, unsigned format) {
            WxExportUi ui(wxTheApp->GetTopWindow());
            const bool done = qrvexp::exportProject(*document.getProject(), format, ui);
            exported += done ? 1 : 0;
            return done;
        };
    });
    mgmt::Opened o = mgmt::openProject(shell);
    wxWindow& frame = *o.view->getFrameWindow();

    for (const Note& note : notes()) {
        SCOPED_TRACE(note.format);
        // A failed ASSERT inside the handler returns from the handler alone, so the test body
        // needs this flag to know that its checks were reached.
        bool seen = false;
        // Set up before the menu command is sent, because the dialog is modal and has to be
        // answered while it is open.
        qvtest::ModalScript script({[&](wxDialog& dialog) {
            CloseWhenDone guard{dialog};
            auto& d = dynamic_cast<ExportDlg&>(dialog);
            ASSERT_TRUE(qvtest::waitForActive(d));
            qvtest::waitForQuiet();
            EXPECT_EQ(d.formatChoice()->GetStringSelection(), note.format);
            // The layout may need a moment to settle, so the check is repeated. The message is
            // built only on failure and runs it once more for the reason.
            ASSERT_TRUE(qvtest::waitUntil([&] { return bool(shownWhole(d)); }))
                << shownWhole(d);
            for (const char* words : note.says)
                EXPECT_NE(noteText(d).Find(words), wxNOT_FOUND)
                    << "\"" << words << "\" not in: " << noteText(d);
            qvtest::saveWindowPicture(d, std::string("export-note-") + note.format);
            seen = true;
            qvtest::pressKey(WXK_ESCAPE);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); })) << "Escape did not end it";
        }});
        dialogtest::sendMenu(frame, note.command);
        dialogtest::pump();
        EXPECT_TRUE(seen);
        ASSERT_EQ(script.titles().size(), 1u);
        EXPECT_EQ(script.titles()[0], "Export Options");
        EXPECT_EQ(script.unexpected(), 0u);
    }
    EXPECT_EQ(exported, 0) << "Escape exported";

    // The note follows the format the user picks with the keys, and the
    // window keeps its size.
    bool picked = false;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        CloseWhenDone guard{dialog};
        auto& d = dynamic_cast<ExportDlg&>(dialog);
        ASSERT_TRUE(qvtest::waitForActive(d));
        // Taken before any format is picked, so every note is compared with the window as it
        // opened.
        const wxSize size = d.GetSize();
        wxChoice& format = *d.formatChoice();
        format.SetFocus();
        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &format; }))
            << qvtest::describeFocus();
        for (const Note& note : notes()) {
            SCOPED_TRACE(note.format);
            const int wanted = format.FindString(note.format);
            ASSERT_NE(wanted, wxNOT_FOUND);
            // One key press moves one row: from row 1 to row 3 takes two presses of Down, and none
            // if the format is already selected.
            while (format.GetSelection() != wanted) {
                const int was = format.GetSelection();
                qvtest::pressKey(was < wanted ? WXK_DOWN : WXK_UP);
                // Without this wait the next round could read the old row and press once too
                // often.
                ASSERT_TRUE(qvtest::waitUntil([&] { return format.GetSelection() != was; }))
                    << "the keys do not move the choice";
            }
            EXPECT_TRUE(qvtest::waitUntil([&] {
                return noteText(d).Find(note.says.front()) != wxNOT_FOUND;
            })) << noteText(d);
            EXPECT_TRUE(shownWhole(d));
            EXPECT_EQ(d.GetSize(), size);
            // The next format's key presses need the keyboard still on the choice.
            EXPECT_EQ(qvtest::realFocus(), &format) << qvtest::describeFocus();
        }
        picked = true;
        qvtest::pressKey(WXK_ESCAPE);
        EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
    }});
    dialogtest::sendMenu(frame, viewcmd::ExportMpx);
    dialogtest::pump();
    EXPECT_TRUE(picked);
    EXPECT_EQ(exported, 0);
    // The keys are back in the project window.
    EXPECT_TRUE(qvtest::waitUntil([&] {
        // Any control in the project window will do, so top-level windows are compared; there may
        // be no focus at all for a moment.
        wxWindow* focus = qvtest::realFocus();
        return focus && wxGetTopLevelParent(focus) == wxGetTopLevelParent(&frame);
    })) << qvtest::describeFocus();
}

}  // namespace exportnotesinput
