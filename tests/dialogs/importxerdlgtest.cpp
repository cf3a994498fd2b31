/*
 * Checks the XER import dialog in two ways. The first two tests build it directly and read its
 * buttons, list and ticks without waiting for an answer. The last goes through
 * `WxImportUi::chooseXerOrganization`, where a handler given to `whenShown` beforehand works the
 * dialog, and the returned optional carries the user's answer. The handler has to be registered
 * before each such call, since the call returns only after the dialog has been answered.
 */
#include <gtest/gtest.h>

#include <wx/app.h>

#include "dialogs/importxerdlg.h"
#include "dialogs/wximportui.h"
#include "dialogtesting.h"

namespace importxerdlgtest {

using qrvimp::XerOrganization;

namespace {

// More than four types, so that a new dialog has both ticked and unticked rows. The order matters:
// the tests tick by index, where 0 is Phase, 1 is Area and 5 is Cost Code.
const std::vector<wxString> kSixTypes = {"Phase", "Area",  "Responsibility",
                                         "Crew",  "Spare", "Cost Code"};

std::unique_ptr<ImportXerDlg> makeDialog(const std::vector<wxString>& types)
{
    return std::make_unique<ImportXerDlg>(types, nullptr, 10000, "Import XER", wxDefaultPosition,
                                          wxSize(400, 300));
}

TEST(ImportXerDlg, StartsOrganisedByWbsWithFourTypesTicked)
{
    auto dialog = makeDialog(kSixTypes);
    EXPECT_EQ(dialog->GetTitle(), "Import XER");
    EXPECT_TRUE(dialog->organizeByWbs());
    EXPECT_FALSE(dialog->organizeByCodes());
    EXPECT_EQ(dialog->byWbsButton()->GetLabel(), "Organize by WBS");
    EXPECT_EQ(dialog->byCodesButton()->GetLabel(), "Organize by these Activity Codes");
    wxCheckListBox* list = dialog->codeTypeList();
    EXPECT_FALSE(list->IsEnabled());
    ASSERT_EQ(list->GetCount(), 6u);
    // The ticks are reported even while the list is disabled and WBS is chosen, so a non-empty
    // result does not mean that codes were asked for.
    EXPECT_EQ(dialog->getSelectedCodes(),
              (std::vector<wxString>{"Phase", "Area", "Responsibility", "Crew"}));
    auto* import = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
    auto* cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
    // A missing button, or a control of another type, gives null here and ends the test before the
    // labels are read.
    ASSERT_TRUE(import && cancel);
    EXPECT_EQ(import->GetLabel(), "&Import");
    EXPECT_EQ(cancel->GetLabel(), "&Cancel");

    dialog->Show();
    EXPECT_GT(dialogtest::savePicture(*dialog, "import-xer-dialog.png"), 2u);

    // Fewer than four types: all are ticked.
    auto few = makeDialog({"Phase", "Area"});
    EXPECT_EQ(few->getSelectedCodes(), (std::vector<wxString>{"Phase", "Area"}));
}

TEST(ImportXerDlg, TheListFollowsTheChoiceAndKeepsItsTicks)
{
    auto dialog = makeDialog(kSixTypes);
    dialogtest::click(dialog->byCodesButton());
    EXPECT_TRUE(dialog->organizeByCodes());
    EXPECT_TRUE(dialog->codeTypeList()->IsEnabled());
    dialog->codeTypeList()->Check(1, false);
    dialog->codeTypeList()->Check(5, true);

    dialogtest::click(dialog->byWbsButton());
    EXPECT_TRUE(dialog->organizeByWbs());
    EXPECT_FALSE(dialog->codeTypeList()->IsEnabled());
    // Rows 0 to 3 start ticked; unticking 1 and ticking 5 leaves 0, 2, 3 and 5, reported in list
    // order.
    EXPECT_EQ(dialog->getSelectedCodes(),
              (std::vector<wxString>{"Phase", "Responsibility", "Crew", "Cost Code"}));
}

TEST(ImportXerDlg, ImportAndCancelAnswerTheImport)
{
    WxImportUi ui(nullptr);

    // Import, organised by the codes left ticked.
    dialogtest::whenShown<ImportXerDlg>([](ImportXerDlg& d) {
        dialogtest::click(d.byCodesButton());
        d.codeTypeList()->Check(0, false);
        dialogtest::click(dynamic_cast<wxButton*>(d.FindWindow(wxID_OK)));
    });
    std::optional<qrvimp::XerChoice> choice = ui.chooseXerOrganization(kSixTypes);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->organization, XerOrganization::ByActivityCodes);
    EXPECT_EQ(choice->codeTypes, (std::vector<wxString>{"Area", "Responsibility", "Crew"}));

    // Import without touching anything: by WBS.
    dialogtest::whenShown<ImportXerDlg>(
        [](ImportXerDlg& d) { dialogtest::click(dynamic_cast<wxButton*>(d.FindWindow(wxID_OK))); });
    choice = ui.chooseXerOrganization(kSixTypes);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->organization, XerOrganization::ByWbs);

    // A file without code types, organised by codes: an empty list.
    dialogtest::whenShown<ImportXerDlg>([](ImportXerDlg& d) {
        EXPECT_EQ(d.codeTypeList()->GetCount(), 0u);
        dialogtest::click(d.byCodesButton());
        dialogtest::click(dynamic_cast<wxButton*>(d.FindWindow(wxID_OK)));
    });
    choice = ui.chooseXerOrganization({});
    // Choosing no types still counts as an answer: the optional is filled and its list is empty,
    // unlike Cancel below, which gives an empty optional.
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->organization, XerOrganization::ByActivityCodes);
    EXPECT_TRUE(choice->codeTypes.empty());

    dialogtest::whenShown<ImportXerDlg>([](ImportXerDlg& d) {
        dialogtest::click(dynamic_cast<wxButton*>(d.FindWindow(wxID_CANCEL)));
    });
    EXPECT_FALSE(ui.chooseXerOrganization(kSixTypes));
}

}  // namespace

}  // namespace importxerdlgtest
