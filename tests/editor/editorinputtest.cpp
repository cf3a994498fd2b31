// The activity editor of the shipped sample, opened from its file as the
// user opens it, under real input: the keyboard focus after Escape, typed
// dates, the date pickers' calendars and fields wide enough for their
// values.
#include <string>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/combo.h>
#include <wx/datectrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "editor/datefield.h"
#include "editor/editactivity.h"
#include "editorfixture.h"
#include "sampleeditor.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "picture.h"
#include "pickerinput.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"

namespace editorinputtest {

namespace {

using qvtest::focusOn;
using qvtest::typeIntoPicker;
using qvtest::popUp;

class EditorInput : public edtest::SampleEditor {};


// The picker's text as it writes `day`; the picker keeps showing `day`.
wxString pickerText(wxDatePickerCtrl& picker, const wxDateTime& day)
{
    picker.SetValue(day);
    return textFieldOf(picker)->GetValue();
}

// Whether the toolkit's entry shows all of its text: the text's ink is not
// wider than the part of the entry that shows text.
bool showsWhole(wxTextCtrl& text)
{
    GtkEntry* entry = GTK_ENTRY(text.m_widget);
    int textWidth = 0;
    pango_layout_get_pixel_size(gtk_entry_get_layout(entry), &textWidth, nullptr);
    GdkRectangle area{};
    gtk_entry_get_text_area(entry, &area);
    return textWidth <= area.width;
}

}  // namespace

// Escape after typing drops the typing and hands the keyboard to the
// table, as it does from the table's other panels: the next key must not
// go on into the field.
TEST_F(EditorInput, EscapeDropsTheTypingAndGivesTheTableTheKeyboard)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1010");
    wxTextCtrl& description = field(EditorText::Description);
    const wxString stored = description.GetValue();
    focusOn(description);
    ASSERT_EQ(qvtest::realFocus(), &description) << qvtest::describeFocus();
    qvtest::typeText("xyz");
    ASSERT_NE(description.GetValue(), stored);

    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_EQ(description.GetValue(), stored);
    EXPECT_EQ(qvtest::realFocus(), o.view->getTable()) << qvtest::describeFocus();
    EXPECT_EQ(wxWindow::FindFocus(), o.view->getTable());
    EXPECT_EQ(activity("A1010").getDescription(), stored);
}

// While the Start picker's calendar is up, the arrows move the day (a week
// up and down), Escape closes the calendar alone and Return closes it; the
// edit stays in the editor until it is applied.
TEST_F(EditorInput, TheStartCalendarTakesTheArrowsAndEscape)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1210");
    wxDatePickerCtrl& start = *o.editor->startPicker();
    const wxDateTime first = start.GetValue();
    const wxString duration = field(EditorText::OriginalDuration).GetValue();
    auto daysOn = [&](int days) { return first + wxDateSpan::Days(days); };
    ASSERT_TRUE(popUp(start));
    qvtest::pressKey(WXK_RIGHT);
    EXPECT_TRUE(start.GetValue().IsSameDate(daysOn(1))) << start.GetValue().FormatISODate();
    qvtest::pressKey(WXK_DOWN);
    qvtest::pressKey(WXK_DOWN);
    qvtest::pressKey(WXK_LEFT);
    EXPECT_TRUE(start.GetValue().IsSameDate(daysOn(14))) << start.GetValue().FormatISODate();
    // The editor follows the picker: the start moved on, the finish stayed.
    EXPECT_NE(field(EditorText::OriginalDuration).GetValue(), duration);
    qvtest::saveWindowPicture(*o.view->getFrameWindow(), "editor-start-calendar.png");

    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !popupShown(start); }));
    // The editor keeps its edit: Escape was the calendar's.
    EXPECT_TRUE(start.GetValue().IsSameDate(daysOn(14)));
    EXPECT_TRUE(o.editor->enterButton()->IsEnabled());
    EXPECT_EQ(field(EditorText::Id).GetValue(), "A1210");

    ASSERT_TRUE(popUp(start));
    qvtest::pressKey(WXK_UP);
    qvtest::pressKey(WXK_RETURN);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !popupShown(start); }));
    EXPECT_TRUE(start.GetValue().IsSameDate(daysOn(7)));
}

// A date is typed through years a schedule cannot hold ("06/02/2" is in
// the year 2): the field shows red meanwhile and nothing is computed or
// refused until the date is whole. A date left outside the years when the
// typing is over is refused, and the field gets its date back.
TEST_F(EditorInput, ATypedStartPassesThroughYearsNoScheduleHolds)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1210");
    wxDatePickerCtrl& start = *o.editor->startPicker();
    const wxDateTime first = start.GetValue();
    const wxString whole = pickerText(start, wxDateTime(9, wxDateTime::Jun, 2025));
    ASSERT_TRUE(whole.EndsWith("2025")) << whole;
    start.SetValue(first);
    const std::string typed = whole.ToStdString();
    wxStaticText& label = *o.editor->label(EditorLabel::Start);

    typeIntoPicker(start, typed.substr(0, typed.size() - 3));
    EXPECT_EQ(textFieldOf(start)->GetValue(), whole.Left(whole.size() - 3));
    EXPECT_EQ(label.GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_FALSE(o.editor->enterButton()->IsEnabled());
    EXPECT_TRUE(shell.notifier.messages().empty());
    qvtest::typeText(typed.substr(typed.size() - 3));
    EXPECT_TRUE(start.GetValue().IsSameDate(wxDateTime(9, wxDateTime::Jun, 2025)));
    EXPECT_NE(label.GetForegroundColour(), wxColour(255, 0, 0));
    const wxString duration = field(EditorText::OriginalDuration).GetValue();
    EXPECT_TRUE(shell.notifier.messages().empty());

    // Left in the year 2: refused once the focus leaves the field.
    typeIntoPicker(start, typed.substr(0, typed.size() - 3));
    focusOn(field(EditorText::Description));
    ASSERT_TRUE(qvtest::waitUntil([&] { return !shell.notifier.messages().empty(); }));
    EXPECT_EQ(shell.notifier.messages()[0].caption, "Activity Editor");
    EXPECT_NE(shell.notifier.messages()[0].message.find("lies outside the years 1401 to 9998"),
              std::string::npos);
    EXPECT_TRUE(start.GetValue().IsSameDate(wxDateTime(9, wxDateTime::Jun, 2025)))
        << start.GetValue().FormatISODate();
    EXPECT_NE(label.GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(field(EditorText::OriginalDuration).GetValue(), duration);
}

// Percent Complete, Budget and Billed show their values whole.
TEST_F(EditorInput, TheNumberFieldsShowTheirValuesWhole)
{
    QV_REQUIRE_REAL_INPUT();
    showAndChoose("A1210");
    field(EditorText::Percent).ChangeValue("100.00");
    qvtest::waitForQuiet();
    for (EditorText which : {EditorText::Percent, EditorText::Budget, EditorText::Billed,
                             EditorText::OriginalDuration, EditorText::Remaining}) {
        wxTextCtrl& text = field(which);
        SCOPED_TRACE(text.GetValue().ToStdString());
        EXPECT_TRUE(showsWhole(text)) << text.GetSize().x << " pixels";
    }
    EXPECT_EQ(field(EditorText::Budget).GetValue(), "236000.00");
    qvtest::saveWindowPicture(*o.editor, "editor-number-fields.png");
}

}  // namespace editorinputtest
