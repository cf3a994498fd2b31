// The Paste dialog: its defaults and the enabling of its fields, the answers
// it gives, and the view's Paste going through it: one undoable paste on OK,
// nothing on Cancel.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "calendar/calendar.h"
#include "command/activitybundle.h"
#include "command/simpleactivitydataobject.h"
#include "dialogs/pastedialog.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "relationfixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace pastedialogtest {

using relationtest::RelationFixture;

namespace {

// Both the reading in enabled() and the rows of the case table fill this by position, so a
// reordered or inserted member silently changes what each true or false means.
struct Enabled {
    bool prefix;     // the prefix/suffix choice and text
    bool increment;  // the ID text and the increment
    bool add;        // the Add To ID value
};

// Reduces five controls to three flags. Where two controls share a flag, the first one is
// reported, and that is only sound because the expectations below check that its partner agrees.
Enabled enabled(PasteDialog& d)
{
    EXPECT_EQ(d.prefixChoice()->IsEnabled(), d.prefixText()->IsEnabled());
    EXPECT_EQ(d.incrementIdText()->IsEnabled(), d.incrementSpin()->IsEnabled());
    return {d.prefixChoice()->IsEnabled(), d.incrementIdText()->IsEnabled(),
            d.addValueSpin()->IsEnabled()};
}

// Stands in for the user's click. SetValue only changes the button and sends no event, so the
// event is built and handed to the button's handler here. ProcessEvent runs before this returns,
// so the caller can check the fields at once. A window that is no radio button makes the reference
// cast throw.
void click(wxWindow& button)
{
    auto& radio = dynamic_cast<wxRadioButton&>(button);
    radio.SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio.GetId());
    event.SetEventObject(&radio);
    event.SetInt(1);
    radio.GetEventHandler()->ProcessEvent(event);
}

// The boxes that must be both ticked and enabled on a newly built dialog. A box added to the
// dialog is not covered until it is listed here.
const int kBoxes[] = {PasteDialog::ID_APPLY_CODES,      PasteDialog::ID_COPY_RELATIONSHIPS,
                      PasteDialog::ID_COPY_CALENDARS,   PasteDialog::ID_MERGE_CALENDARS,
                      PasteDialog::ID_COPY_ASSIGNMENTS, PasteDialog::ID_MERGE_RESOURCES};

}  // namespace

// Works on a dialog that is never shown. It checks the state left by the constructor first and
// then clicks through the modes in turn, so each mode is also reached from another one and must
// switch off the fields of the mode before it.
TEST(PasteDialog, OpensOnAutoNumberAndEnablesTheChosenModesFields)
{
    dialogtest::DialogShell shell;
    PasteDialog d(nullptr);
    EXPECT_EQ(d.GetTitle(), "Paste");
    EXPECT_TRUE(d.modeButton(PasteOptions::AutoNumber)->GetValue());
    for (int id : kBoxes) {
        EXPECT_TRUE(d.checkBox(id)->GetValue()) << id;
        EXPECT_TRUE(d.checkBox(id)->IsEnabled()) << id;
    }
    EXPECT_EQ(d.prefixChoice()->GetStringSelection(), "Prefix:");
    EXPECT_EQ(d.incrementSpin()->GetValue(), 10);
    EXPECT_EQ(d.addValueSpin()->GetValue(), 10);

    struct Case {
        PasteOptions::Behaviour mode;
        Enabled expected;
    };
    // At most one group of fields is on per mode. AutoNumber and Merge take no input, so their
    // rows are all false.
    const Case cases[] = {
        {PasteOptions::AutoNumber, {false, false, false}},
        {PasteOptions::PrefixSuffix, {true, false, false}},
        {PasteOptions::AutoIncrement, {false, true, false}},
        {PasteOptions::AddToId, {false, false, true}},
        {PasteOptions::Merge, {false, false, false}},
    };
    // Read before the first click: the constructor itself must have disabled the fields, without
    // help from the click handler.
    const Enabled opened = enabled(d);
    EXPECT_FALSE(opened.prefix || opened.increment || opened.add);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        click(*d.modeButton(c.mode));
        const Enabled now = enabled(d);
        EXPECT_EQ(now.prefix, c.expected.prefix);
        EXPECT_EQ(now.increment, c.expected.increment);
        EXPECT_EQ(now.add, c.expected.add);
        // The buttons exclude each other without a toolkit group.
        for (int other = 0; other < 5; ++other)
            EXPECT_EQ(d.modeButton(PasteOptions::Behaviour(other))->GetValue(), other == c.mode);
        EXPECT_EQ(d.options().behaviour, c.mode);
    }

    // Text typed for one mode stays but is not read for another.
    click(*d.modeButton(PasteOptions::PrefixSuffix));
    // The text goes in while its mode is chosen. Going back to AutoNumber then leaves "X" in the
    // disabled box, while options() gives an empty text.
    d.prefixText()->SetValue("X");
    click(*d.modeButton(PasteOptions::AutoNumber));
    EXPECT_FALSE(d.prefixText()->IsEnabled());
    EXPECT_EQ(d.prefixText()->GetValue(), "X");
    EXPECT_EQ(d.options().text, "");

    // The resource merge follows its copy box; the calendar merge stays.
    dialogtest::clickCheckBox(*d.checkBox(PasteDialog::ID_COPY_ASSIGNMENTS), false);
    EXPECT_FALSE(d.checkBox(PasteDialog::ID_MERGE_RESOURCES)->IsEnabled());
    dialogtest::clickCheckBox(*d.checkBox(PasteDialog::ID_COPY_ASSIGNMENTS), true);
    EXPECT_TRUE(d.checkBox(PasteDialog::ID_MERGE_RESOURCES)->IsEnabled());
    dialogtest::clickCheckBox(*d.checkBox(PasteDialog::ID_COPY_CALENDARS), false);
    EXPECT_TRUE(d.checkBox(PasteDialog::ID_MERGE_CALENDARS)->IsEnabled());
}

// One dialog passes through three modes, because options() fills the same members from different
// controls. The text is "X" from the prefix box and then "A100" from the ID box; the number is 25
// from the increment and then 1000 from the Add To ID value.
TEST(PasteDialog, AnswersWhatTheControlsShow)
{
    dialogtest::DialogShell shell;
    PasteDialog d(nullptr);
    // Shown without a modal loop, so the test goes on driving the controls itself and can take the
    // picture.
    d.Show();
    click(*d.modeButton(PasteOptions::PrefixSuffix));
    // Entry 1 is the suffix: the dialog opens on "Prefix:", and with this entry the answer's
    // prefix flag is false.
    d.prefixChoice()->SetSelection(1);
    d.prefixText()->SetValue("X");
    dialogtest::clickCheckBox(*d.checkBox(PasteDialog::ID_COPY_RELATIONSHIPS), false);
    dialogtest::clickCheckBox(*d.checkBox(PasteDialog::ID_MERGE_CALENDARS), false);
    EXPECT_GT(dialogtest::screenshot(d, "paste-dialog.png"), 4u);
    PasteOptions options = d.options();
    EXPECT_EQ(options.behaviour, PasteOptions::PrefixSuffix);
    EXPECT_FALSE(options.prefix);
    EXPECT_EQ(options.text, "X");
    EXPECT_TRUE(options.applyActivityCodes);
    EXPECT_FALSE(options.copyRelationships);
    EXPECT_TRUE(options.copyCalendars);
    EXPECT_FALSE(options.mergeCalendars);
    EXPECT_TRUE(options.copyResourceAssignments);
    EXPECT_TRUE(options.mergeResources);

    click(*d.modeButton(PasteOptions::AutoIncrement));
    d.incrementIdText()->SetValue("A100");
    d.incrementSpin()->SetValue(25);
    // The options are a copy taken at the moment of the call, so they are read again after every
    // change to the controls.
    options = d.options();
    EXPECT_EQ(options.behaviour, PasteOptions::AutoIncrement);
    EXPECT_EQ(options.text, "A100");
    EXPECT_EQ(options.number, 25u);

    click(*d.modeButton(PasteOptions::AddToId));
    d.addValueSpin()->SetValue(1000);
    options = d.options();
    EXPECT_EQ(options.behaviour, PasteOptions::AddToId);
    EXPECT_EQ(options.number, 1000u);
    d.Hide();
}

namespace {

// Runs the view's own Paste command on a project from the fixture. A test calls copy() first and
// then paste() with the step that answers the dialog.
class PasteTest : public ::testing::Test, protected RelationFixture {
protected:
    // Puts the activities on the clipboard as Copy does.
    void copy(const std::vector<const Activity*>& activities, const NetworkLineMap& lines = {})
    {
        // The locker holds the clipboard open until the end of this function, and data can be
        // added only while it is open. A failed assertion here leaves copy() but not the calling
        // test.
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        wxTheClipboard->Clear();
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->AddData(
            new SimpleActivityDataObject(bundleActivities(*o.manager, activities, lines)));
    }

    static void pressOk(wxDialog& d) { dialogtest::pressAndClose(d, wxID_OK); }

    // The script must exist before the menu command is sent, because the command opens a modal
    // dialog and comes back only once that has closed. The step therefore has to close the dialog
    // itself. Afterwards exactly one dialog must have been shown, and none that the script did not
    // expect.
    void paste(qvtest::ModalScript::Step step)
    {
        qvtest::ModalScript script({std::move(step)});
        dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::Paste);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_EQ(script.unexpected(), 0u);
    }
};

}  // namespace

// Copies once and pastes three times from the same clipboard. The activity count goes from 3,
// unchanged by Cancel, to 5, and back to 3 with Undo, so the last paste starts from the same
// schedule as the first.
TEST_F(PasteTest, ThePasteFollowsTheDialogAsOneStep)
{
    const Activity* a = add("A10");
    const Activity* b = add("A20");
    add("A1010");
    copy({a, b});

    paste([](wxDialog& d) { dialogtest::pressAndClose(d, wxID_CANCEL); });
    EXPECT_EQ(o.manager->activityCount(), 3u);
    EXPECT_TRUE(history().empty());
    EXPECT_FALSE(o.document->IsModified());

    // Add To ID 1000: A10's A1010 is taken, so it counts on by the
    // schedule's step; A20's start A1020 is then given out, so A1030.
    paste([](wxDialog& dialog) {
        auto& d = dynamic_cast<PasteDialog&>(dialog);
        click(*d.modeButton(PasteOptions::AddToId));
        d.addValueSpin()->SetValue(1000);
        dialogtest::pressAndClose(d, wxID_OK);
    });
    EXPECT_EQ(o.manager->activityCount(), 5u);
    EXPECT_TRUE(o.manager->hasActivity("A1020"));
    EXPECT_TRUE(o.manager->hasActivity("A1030"));
    // Two pasted activities make one entry in the history, which is why the single Undo below
    // removes both.
    EXPECT_EQ(history(), std::vector<wxString>{"Paste Activities"});
    EXPECT_TRUE(o.document->IsModified());
    ASSERT_TRUE(o.document->GetCommandProcessor()->Undo());
    EXPECT_EQ(o.manager->activityCount(), 3u);

    // Prefix/Suffix with X as a suffix: AX10 and AX20.
    paste([](wxDialog& dialog) {
        auto& d = dynamic_cast<PasteDialog&>(dialog);
        click(*d.modeButton(PasteOptions::PrefixSuffix));
        // As a suffix the text goes behind the letters and before the digits, so A10 becomes AX10.
        d.prefixChoice()->SetSelection(1);
        d.prefixText()->SetValue("X");
        dialogtest::pressAndClose(d, wxID_OK);
    });
    EXPECT_TRUE(o.manager->hasActivity("AX10"));
    EXPECT_TRUE(o.manager->hasActivity("AX20"));
}

TEST_F(PasteTest, APastedCalendarStandsForAnIdenticalOneOnlyUnderTheSameName)
{
    // Night works like one of the schedule's calendars, but under its own
    // name: it comes from another project, so the target does not hold it.
    const auto standard = o.manager->calendars().front();
    // A copy keeps the working times, so after the new name is set the name is the only difference
    // a merge could notice.
    auto night = std::make_shared<schedule::Calendar>(*standard);
    night->setName("Night");
    ASSERT_TRUE(o.manager->addCalendar(night));
    Activity* a = add("A10");
    ASSERT_TRUE(o.manager->setActivityCalendar(a, night));
    // The copy has to come before the calendar is removed, since the bundle is made from the
    // schedule as it stands now.
    copy({a});
    ASSERT_TRUE(o.manager->removeCalendar(night));
    // Counted after Night has gone, so the paste must add exactly one and Undo must come back to
    // this number.
    const size_t calendars = o.manager->calendars().size();

    // Copy Calendars and Merge pasted Calendars are ticked by default.
    paste(pressOk);
    // The dialog's default numbering skips the existing A10 and gives A20.
    const Activity* pasted = o.manager->findActivity("A20");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(o.manager->calendarOf(pasted)->getName(), "Night");
    // Compares the pointers, not the contents: the two calendars work alike, yet must remain
    // separate objects.
    EXPECT_NE(o.manager->calendarOf(pasted), standard);
    EXPECT_EQ(o.manager->calendars().size(), calendars + 1);
    ASSERT_TRUE(o.document->GetCommandProcessor()->Undo());
    EXPECT_FALSE(o.manager->findCalendar("Night"));
    EXPECT_EQ(o.manager->calendars().size(), calendars);
}

TEST_F(PasteTest, SelectedActivitiesWithoutANetworkLineEachTakeOneBeforeThePaste)
{
    const Activity* a = add("A10");
    const Activity* b = add("A20");
    const Activity* c = add("A30");
    LayoutData& layout = *o.view->activeLayout();
    layout.removeNetworkLines({"A10", "A20", "A30"});
    layout.setNetworkLine("A10", 1);
    copy({a}, {{"A10", 1}});
    // A20 and A30 have no line: they take 2 and 3, so the pasted activity
    // goes on the line after them, 4.
    select({a, b, c});
    paste(pressOk);
    // A10 to A30 are in use, so the default numbering gives the pasted activity A40.
    ASSERT_TRUE(o.manager->hasActivity("A40"));
    EXPECT_EQ(layout.networkLines().at("A40"), 4);
    std::vector<int32_t> given = {layout.networkLines().at("A20"), layout.networkLines().at("A30")};
    std::sort(given.begin(), given.end());
    EXPECT_EQ(given, (std::vector<int32_t>{2, 3}));
    ASSERT_TRUE(o.document->GetCommandProcessor()->Undo());
    EXPECT_FALSE(layout.networkLineStore().has("A40"));
    layout.setModified(false);
}

}  // namespace pastedialogtest
