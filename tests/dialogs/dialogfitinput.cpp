// Dialogs that keep their fields whole under a user's keys: Add Resource's
// Name field keeps its width when "This name is already in use" appears
// beside it, and the Comparisons' Display Name fields show the whole name.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "dialogs/addeditresource.h"
#include "dialogs/comparisonwnd.h"
#include "dialogs/resourcelibrarydlg.h"
#include "managementfixture.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "modalscript.h"
#include "picture.h"
#include "pickerinput.h"
#include "project/projectdata.h"
#include "keysteps.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"

namespace dialogfitinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using namespace keysteps;

// Whether `inner` lies whole inside `outer`'s client area.
bool whollyInside(const wxWindow& inner, const wxWindow& outer)
{
    const wxRect area(outer.ClientToScreen(wxPoint(0, 0)), outer.GetClientSize());
    return area.Contains(wxRect(inner.ClientToScreen(wxPoint(0, 0)), inner.GetClientSize()));
}

// The width a text field needs to show `text` whole.
int widthFor(wxTextCtrl& field, const wxString& text)
{
    return field.GetSizeFromTextSize(field.GetTextExtent(text).x).x;
}

}  // namespace

// Library > Resource Library > Add: typing the name of the resource the
// library holds shows the message beside the Name field, which keeps the
// width it had, the message whole beside it; a free name again hides it.
TEST(DialogFit, AddResourceKeepsItsNameFieldBesideTheMessage)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    o.manager->resourceLibrary().addResource(std::make_shared<Resource>(
        "Crane", Resource::NonLabor, "hours", 1.0, schedule::Day, 8.0, 100.0, 0.0));
    runMenu(o, viewcmd::OpenResourceLibrary,
            {live([](wxDialog& d) {
                 auto& library = dynamic_cast<ResourceLibraryDialog&>(d);
                 ASSERT_TRUE(tabTo(*library.FindWindow(ResourceLibraryDialog::ID_ADD)));
                 qvtest::pressKey(WXK_SPACE);
                 EXPECT_TRUE(closesOnEscape(library));
             }),
             live([](wxDialog& d) {
                 auto& form = dynamic_cast<AddEditResourceDialog&>(d);
                 wxTextCtrl& name = *form.field(AddEditResourceDialog::ID_NAME);
                 ASSERT_TRUE(tabTo(name));
                 const int width = name.GetSize().x;
                 qvtest::typeText("Crane");
                 ASSERT_TRUE(qvtest::waitUntil([&] { return form.nameErrorShown(); }));
                 qvtest::waitForQuiet();
                 EXPECT_GE(name.GetSize().x, width);
                 EXPECT_GE(name.GetSize().x, widthFor(name, "Crane"));
                 wxWindow* message = nullptr;
                 for (wxWindow* child : form.GetChildren())
                     if (auto* text = dynamic_cast<wxStaticText*>(child);
                         text && text->GetLabel() == "This name is already in use")
                         message = text;
                 ASSERT_NE(message, nullptr);
                 EXPECT_TRUE(whollyInside(*message, form));
                 EXPECT_GE(message->GetSize().x, message->GetBestSize().x);
                 qvtest::saveWindowPicture(form, "add-resource-name-taken");
                 qvtest::typeText("s");
                 EXPECT_TRUE(qvtest::waitUntil([&] { return !form.nameErrorShown(); }));
                 EXPECT_GE(name.GetSize().x, width);
                 EXPECT_TRUE(closesOnEscape(form));
             })});
}

// Schedule > Compare Storepoints, the layout showing a storepoint with a
// long name: its row and the row of the storepoint added with the keys
// show their names whole in their Display Name fields.
TEST(DialogFit, ComparisonsShowTheWholeDisplayName)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    const wxString longName = "Update 2 - June, after the steel delivery was rescheduled";
    mgmt::addStorepoint(*o.document->getProject(), longName,
                        boost::posix_time::ptime(boost::gregorian::date(2024, 3, 1)));
    runMenu(o, viewcmd::CompareStorepoints, {live([&longName](wxDialog& d) {
        auto& window = dynamic_cast<ComparisonWnd&>(d);
        FieldListCtrl& list = *window.list();
        ASSERT_TRUE(tabTo(*window.storepointChoice()));
        qvtest::pressKey(WXK_DOWN);
        ASSERT_EQ(window.storepointChoice()->GetSelection(), 0);
        ASSERT_TRUE(tabTo(*window.button(10003)));
        qvtest::pressKey(WXK_SPACE);
        ASSERT_TRUE(qvtest::waitUntil([&] { return list.getRowCount() == 2; }));
        qvtest::waitForQuiet();
        for (unsigned row = 0; row < list.getRowCount(); ++row) {
            auto& name = dynamic_cast<wxTextCtrl&>(
                *list.getRow(list.getRowId(row)).getControl("Display Name"));
            SCOPED_TRACE(name.GetValue().ToStdString());
            EXPECT_GE(name.GetSize().x, widthFor(name, name.GetValue()));
            EXPECT_TRUE(whollyInside(name, window));
        }
        EXPECT_TRUE(std::any_of(window.workingList().begin(), window.workingList().end(),
                                [&](const Comparison& c) { return c.name() == longName; }));
        qvtest::saveWindowPicture(window, "comparisons-long-name");
        EXPECT_TRUE(closesOnEscape(window));
    })});
}

}  // namespace dialogfitinput
