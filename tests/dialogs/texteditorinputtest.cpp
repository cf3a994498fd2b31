// The network's texts and node dates under the user's mouse and keys, on
// the sample opened from its file: the text colour is chosen with the
// colour button beside "Font..." (the desktop's font dialog has no
// colours) in the floating Text Editor and in the node date options; after
// the Text Editor's Delete the keys stay in the editor, where Ctrl+Z brings
// the text back; a double click on a text gives the keys to the editor.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/colordlg.h>
#include <wx/textctrl.h>

#include "app/colorbutton.h"
#include "app/commandids.h"
#include "app/fontbutton.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "chart/networkregions.h"
#include "command/activityselection.h"
#include "dialogfixture.h"
#include "dialogs/loosetextedit.h"
#include "dialogs/nodedateoptionsdlg.h"
#include "layout/layoutdata.h"
#include "layout/nodedateoptions.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "mousefixture.h"
#include "pickerinput.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace texteditorinputtest {

using dialogtest::DialogShell;

namespace {

const wxColour kChosen(200, 30, 40);

wxPoint middle(const wxWindow& window)
{
    return wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2);
}

// A click on a widget of the toolkit's own dialogs, which have no wx
// window: the pointer goes to its middle on the screen, once the dialog
// stands where it ends; no hover is waited for.
void clickWidget(GtkWidget* widget)
{
    qvtest::clickWidget(widget, 0);
}

// Answers the desktop's colour dialog with `colour`: the dialog is given it
// as the user picks it, and its Select button is clicked.
qvtest::ModalScript::Step chooseColour(const wxColour& colour, bool* answered)
{
    return [colour, answered](wxDialog& dialog) {
        ASSERT_NE(dynamic_cast<wxColourDialog*>(&dialog), nullptr) << dialog.GetTitle();
        GtkWidget* window = dialog.m_widget;
        ASSERT_TRUE(qvtest::waitUntil([&] {
            return gtk_widget_get_mapped(window) && gtk_window_is_active(GTK_WINDOW(window));
        })) << "the colour dialog did not come up";
        qvtest::waitForQuiet();
        const GdkRGBA rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
        // The toolkit's colour selection dialog, as wx shows it.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        ASSERT_TRUE(GTK_IS_COLOR_SELECTION_DIALOG(window)) << G_OBJECT_TYPE_NAME(window);
        GtkWidget* selection =
            gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(window));
        gtk_color_selection_set_current_rgba(GTK_COLOR_SELECTION(selection), &rgba);
        G_GNUC_END_IGNORE_DEPRECATIONS
        GtkWidget* select = gtk_dialog_get_widget_for_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
        ASSERT_NE(select, nullptr);
        clickWidget(select);
        *answered = qvtest::waitUntil([&] { return !dialog.IsModal(); });
        EXPECT_TRUE(*answered) << "Select did not close the colour dialog";
    };
}

class NetworkInput : public ::testing::Test {
protected:
    NetworkInput() : shell(dialogtest::kToday, dialogtest::realFiles)
    {
        document = shell.openSample();
        view = DialogShell::viewOf(document);
        if (!view)
            return;
        dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::ShowNetwork);
        dialogtest::pump();
        canvas = view->getVisualWindow();
    }

    void SetUp() override
    {
        ASSERT_NE(view, nullptr) << "the sample did not open";
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(qvtest::waitForActive(*shell.app().mainFrame()));
    }

    LayoutData& layout() { return *document->getProject()->activeLayout(); }

    // A point of the canvas where nothing is drawn, well inside it.
    wxPoint emptyPoint()
    {
        pvtest::paint(*canvas);
        const wxSize size = canvas->GetClientSize();
        for (int y = size.y - 60; y > 40; y -= 20)
            for (int x = size.x - 160; x > 40; x -= 20) {
                bool clear = true;
                for (int dy = -40; dy <= 40 && clear; dy += 10)
                    for (int dx = -80; dx <= 80 && clear; dx += 10) {
                        const wxPoint at = canvas->toLogical(x + dx, y + dy);
                        clear = canvas->regions().findAll(at.x, at.y).empty();
                    }
                if (clear)
                    return wxPoint(x, y);
            }
        ADD_FAILURE() << "no empty place on the canvas";
        return wxPoint(size.x / 2, size.y / 2);
    }

    // The editor of the floating Text Editor.
    LooseTextEdit* editor()
    {
        for (wxWindow* top : wxTopLevelWindows)
            if (LooseTextEdit* found = find(top))
                return found;
        return nullptr;
    }

    // Draws a text with the Draw Text tool, clicking where nothing is: the
    // Text Editor opens on it.
    int drawText()
    {
        dialogtest::sendMenu(*view->getFrameWindow(), cmd::ToolDrawText);
        dialogtest::pump();
        const int before = view->selectedLooseText();
        qvtest::clickAt(*canvas, emptyPoint());
        EXPECT_TRUE(qvtest::waitUntil([&] {
            return view->selectedLooseText() != before && view->selectedLooseText() != -1;
        })) << "the click drew no text";
        LooseTextEdit* pane = editor();
        EXPECT_NE(pane, nullptr);
        if (pane)
            EXPECT_TRUE(qvtest::waitUntil([&] {
                return pane->IsShownOnScreen() && pane->textControl()->IsEnabled();
            })) << "the Text Editor did not open on the text";
        return view->selectedLooseText();
    }

    DialogShell shell;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
    ProjectViewVisualWindow* canvas = nullptr;

private:
    static LooseTextEdit* find(wxWindow* window)
    {
        if (auto* editor = dynamic_cast<LooseTextEdit*>(window))
            return editor;
        for (wxWindow* child : window->GetChildren())
            if (LooseTextEdit* found = find(child))
                return found;
        return nullptr;
    }
};

// Whether the keys really go to `window` or to a window inside it.
bool keysWithin(const wxWindow& window)
{
    for (const wxWindow* w = qvtest::realFocus(); w; w = w->GetParent())
        if (w == &window)
            return true;
    return false;
}

}  // namespace

// The colour button beside "Font..." in the Text Editor recolours the text
// at once: the layout's text, the editor's font summary.
TEST_F(NetworkInput, TheTextEditorsColourButtonColoursTheText)
{
    QV_REQUIRE_REAL_INPUT();
    const int text = drawText();
    ASSERT_NE(text, -1);
    LooseTextEdit& pane = *editor();
    ColorButton* colour = pane.fontButton()->colourButton();
    ASSERT_NE(colour, nullptr) << "no colour button beside \"Font...\"";
    EXPECT_TRUE(colour->IsShownOnScreen());
    ASSERT_NE(layout().looseText(text).colour(), kChosen);

    bool answered = false;
    qvtest::ModalScript script({chooseColour(kChosen, &answered)});
    qvtest::clickAt(*colour, middle(*colour));
    ASSERT_TRUE(qvtest::waitUntil([&] { return answered; }, 5000)) << "no colour dialog";
    EXPECT_EQ(script.unexpected(), 0u);
    EXPECT_TRUE(qvtest::waitUntil([&] { return layout().looseText(text).colour() == kChosen; }))
        << "the text kept its colour";
    EXPECT_EQ(colour->getColour().GetAsString(), kChosen.GetAsString());
    EXPECT_EQ(pane.summaryControl()->GetForegroundColour().GetAsString(), kChosen.GetAsString());
    qvtest::saveWindowPicture(pane, "text-editor-colour");

    // Accepted with Enter, the colour is one change the user can undo.
    qvtest::focusOn(*pane.textControl());
    qvtest::pressKey(WXK_RETURN);
    ASSERT_TRUE(qvtest::waitUntil([&] {
        return document->GetCommandProcessor()->GetCurrentCommand() &&
               document->GetCommandProcessor()->GetCurrentCommand()->GetName() == "Change text";
    }));
    EXPECT_TRUE(document->IsModified());
    document->GetCommandProcessor()->Undo();
    EXPECT_NE(layout().looseText(text).colour(), kChosen);
}

// The node date options' colour button gives the node's date its colour.
TEST_F(NetworkInput, TheNodeDateColourButtonColoursTheDate)
{
    QV_REQUIRE_REAL_INPUT();
    NodeDateOptionsDialog::resetRemembered();
    ActivityManager& schedule = *DialogShell::storepointOf(document).activityManager();
    std::vector<const Activity*> activities;
    schedule.listActivities(activities, true);
    const Activity* node = nullptr;
    for (const Activity* a : activities)
        if (!node && layout().startNodeDateOptions(a) == NodeDateOptions::defaults())
            node = a;
    ASSERT_NE(node, nullptr) << "every node shows its start date";
    // The node's context menu chooses "Show Node Date...".
    view->setContextActivity(node);

    bool answered = false;
    bool accepted = false;
    qvtest::ModalScript script({
        qvtest::live([&](wxDialog& dialog) {
            auto& d = dynamic_cast<NodeDateOptionsDialog&>(dialog);
            ColorButton* colour = d.fontButton()->colourButton();
            ASSERT_NE(colour, nullptr) << "no colour button beside \"Font...\"";
            qvtest::clickAt(*colour, middle(*colour));
            ASSERT_TRUE(qvtest::waitUntil([&] { return answered; }, 5000)) << "no colour dialog";
            ASSERT_TRUE(qvtest::waitForActive(d));
            EXPECT_EQ(d.fontButton()->textColour.GetAsString(), kChosen.GetAsString());
            EXPECT_EQ(colour->getColour().GetAsString(), kChosen.GetAsString());
            qvtest::saveWindowPicture(d, "node-date-options-colour");
            wxWindow& ok = *d.FindWindow(wxID_OK);
            qvtest::clickAt(ok, middle(ok));
            accepted = qvtest::waitUntil([&] { return !d.IsModal(); });
        }),
        chooseColour(kChosen, &answered),
    });
    dialogtest::sendMenu(*canvas, viewcmd::StartNodeDate);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 2u);
    ASSERT_TRUE(accepted) << "OK did not close the dialog";
    const NodeDateOptions options = layout().startNodeDateOptions(node);
    EXPECT_TRUE(options.shown);
    EXPECT_EQ(options.foreground.GetAsString(), kChosen.GetAsString());
}

// After Delete in the floating Text Editor the keys stay in the editor: a
// visible, enabled control of it holds them, Ctrl+Z brings the text back
// into it, and Escape puts the editor away with the text kept.
TEST_F(NetworkInput, AfterDeleteTheKeysStayInTheTextEditor)
{
    QV_REQUIRE_REAL_INPUT();
    const int text = drawText();
    ASSERT_NE(text, -1);
    LooseTextEdit& pane = *editor();
    wxWindow& floating = *wxGetTopLevelParent(&pane);
    ASSERT_TRUE(qvtest::waitForActive(dynamic_cast<wxTopLevelWindow&>(floating)));
    qvtest::focusOn(*pane.textControl());
    qvtest::typeText("Gate");
    ASSERT_TRUE(qvtest::waitUntil([&] { return layout().looseText(text).text().Contains("Gate"); }));

    wxButton& remove = *pane.deleteButton();
    qvtest::clickAt(remove, middle(remove));
    ASSERT_TRUE(qvtest::waitUntil([&] { return !layout().hasLooseText(text); }))
        << "Delete did not delete the text";
    EXPECT_TRUE(qvtest::waitUntil([&] { return keysWithin(pane); })) << qvtest::describeFocus();
    wxWindow* focus = qvtest::realFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->IsShownOnScreen()) << qvtest::describeFocus();
    EXPECT_TRUE(focus->IsEnabled()) << qvtest::describeFocus();

    qvtest::pressKey('Z', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::waitUntil([&] { return layout().hasLooseText(text); }))
        << "Ctrl+Z did not bring the text back; " << qvtest::describeFocus();
    EXPECT_TRUE(qvtest::waitUntil([&] { return pane.textControl()->GetValue().Contains("Gate"); }));
    EXPECT_TRUE(pane.textControl()->IsEnabled());
    // The text is back, and so are the keys, to go on typing into it: not
    // on the font's summary, which takes no typing.
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == pane.textControl(); }))
        << qvtest::describeFocus();
    qvtest::pressKey(WXK_END, wxMOD_CONTROL);
    qvtest::typeText("s");
    EXPECT_TRUE(qvtest::waitUntil([&] {
        return layout().looseText(text).text().Contains("Gates");
    })) << "the typing did not reach the text";

    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !view->isPaneShown("loosetext"); }))
        << "Escape left the Text Editor open";
    EXPECT_TRUE(layout().looseText(text).text().Contains("Gate"));
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() != nullptr; }))
        << qvtest::describeFocus();
}

// A double click on a text with the Draw Text tool is a request to type
// into it: after Enter put the Text Editor away, a double click on the
// text opens it again with the keys in its text, so that the first letter
// typed goes into the text rather than to the chart.
TEST_F(NetworkInput, ADoubleClickOnATextGivesTheKeysToTheTextEditor)
{
    QV_REQUIRE_REAL_INPUT();
    const int text = drawText();
    ASSERT_NE(text, -1);
    LooseTextEdit& pane = *editor();
    ASSERT_TRUE(
        qvtest::waitForActive(dynamic_cast<wxTopLevelWindow&>(*wxGetTopLevelParent(&pane))));
    qvtest::focusOn(*pane.textControl());
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText("Gate");
    qvtest::pressKey(WXK_RETURN);
    ASSERT_TRUE(qvtest::waitUntil([&] { return !view->isPaneShown("loosetext"); }));
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == canvas; }))
        << qvtest::describeFocus();
    ASSERT_EQ(layout().looseText(text).text(), "Gate");

    // The middle of the text where the chart draws it.
    pvtest::paint(*canvas);
    wxPoint middle;
    for (const auto& region : canvas->regions().regions())
        if (region->kind() == MouseRegion::NetworkLooseText) {
            const auto& box = static_cast<const MR_NetworkLooseText&>(*region);
            if (box.looseTextId() == text && !box.flag())
                middle = canvas->toDevice(int(box.x() + box.width() / 2),
                                          int(box.y() + box.height() / 2));
        }
    ASSERT_NE(middle, wxPoint()) << "the text is not on the chart";
    // Two clicks at a hand's pace, which the toolkit takes as a double
    // click.
    qvtest::clickAt(*canvas, middle);
    qvtest::clickAt(*canvas, middle);
    ASSERT_TRUE(qvtest::waitUntil([&] { return view->isPaneShown("loosetext"); }))
        << "the double click did not open the Text Editor";
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == pane.textControl(); }))
        << qvtest::describeFocus();
    qvtest::saveWindowPicture(pane, "text-editor-after-double-click");
    qvtest::pressKey(WXK_END, wxMOD_CONTROL);
    qvtest::typeText("s");
    EXPECT_TRUE(qvtest::waitUntil([&] { return layout().looseText(text).text() == "Gates"; }))
        << "the letter typed went elsewhere: the text is \"" << layout().looseText(text).text()
        << "\"";
}

// Escape in the floating Text Editor puts it away and gives the keys to
// the chart, the network view's home: not to the first control of the
// main window (the Task Notes beside it), where the next letter would have
// gone into the chosen activity's notes.
TEST_F(NetworkInput, EscapeInTheFloatingTextEditorGivesTheKeysToTheChart)
{
    QV_REQUIRE_REAL_INPUT();
    dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::TaskNotes);
    dialogtest::pump();
    ASSERT_TRUE(view->isPaneShown("tasknotes"));
    // One activity chosen, with a click on its node: its notes are open.
    pvtest::paint(*canvas);
    const Activity* chosen = nullptr;
    wxPoint node;
    for (const auto& region : canvas->regions().regions()) {
        if (region->kind() != MouseRegion::NetworkActivity)
            continue;
        const auto& activity = static_cast<const MR_NetworkActivity&>(*region);
        const auto& body =
            static_cast<const MR_Rectangle&>(*activity.part(MR_NetworkActivity::Body));
        node =
            canvas->toDevice(int(body.x() + body.width() / 2), int(body.y() + body.height() / 2));
        if (wxRect(canvas->GetClientSize()).Contains(node)) {
            chosen = activity.activity();
            break;
        }
    }
    ASSERT_NE(chosen, nullptr) << "no node in sight";
    const wxString id = chosen->getId();
    qvtest::clickAt(*canvas, node);
    ASSERT_TRUE(qvtest::waitUntil([&] {
        return view->getSelection()->count() == 1 && view->getSelection()->focusedActivity() &&
               view->getSelection()->focusedActivity()->getId() == id;
    }));
    ActivityManager& schedule = *DialogShell::storepointOf(document).activityManager();
    const wxString notes = schedule.findActivity(id)->getNotes();

    const int text = drawText();
    ASSERT_NE(text, -1);
    LooseTextEdit& pane = *editor();
    ASSERT_TRUE(
        qvtest::waitForActive(dynamic_cast<wxTopLevelWindow&>(*wxGetTopLevelParent(&pane))));
    qvtest::focusOn(*pane.textControl());
    qvtest::typeText("Yard");
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !view->isPaneShown("loosetext"); }))
        << "Escape left the Text Editor open";
    EXPECT_TRUE(layout().looseText(text).text().Contains("Yard"));
    // Where the program believes them too: the main frame would have them
    // there, for the toolkit to pass on to its first control.
    EXPECT_TRUE(qvtest::waitUntil([&] {
        return qvtest::realFocus() == canvas && wxWindow::FindFocus() == canvas;
    })) << qvtest::describeFocus();
    // A letter goes to the chart (which starts editing the node's
    // description, put away again by Escape), not into the notes.
    qvtest::typeText("q");
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_EQ(schedule.findActivity(id)->getNotes(), notes);
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == canvas; }))
        << qvtest::describeFocus();
}

}  // namespace texteditorinputtest
