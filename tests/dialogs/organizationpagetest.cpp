// The Organization page: one row per activity code in the schedule's
// order, options made for codes that had none, Up and Down reordering the
// codes themselves, the row controls and the network switches, all put in
// place by OK as one undoable change.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "app/colorbutton.h"
#include "app/fontbutton.h"
#include "app/projectdocument.h"
#include "dialogs/formatorganization.h"
#include "dialogs/optionswindow.h"
#include "formatfixture.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"

namespace organizationpagetest {

using formattest::FormatFixture;

namespace {

FormatOrganization& pageOf(OptionsWindow& window)
{
    return *dynamic_cast<FormatOrganization*>(window.page(OptionsWindow::Organization));
}

std::vector<wxString> codeNames(const std::vector<CodeOption>& options)
{
    std::vector<wxString> out;
    for (const CodeOption& option : options)
        out.push_back(option.codeName());
    return out;
}

class OrganizationPage : public FormatFixture {
protected:
    ActivityManager& schedule() const { return *layout().storepoint()->activityManager(); }
    std::vector<wxString> scheduleCodes() const
    {
        std::vector<wxString> names;
        schedule().listActivityCodeNames(names);
        return names;
    }
};

}  // namespace

TEST_F(OrganizationPage, OneRowPerCodeAndNewOptionsFromThePalette)
{
    // Two codes the layout has no option for yet, the sixth and seventh.
    schedule().addActivityCode("Zone");
    schedule().addActivityCode("Crew");
    ASSERT_EQ(scheduleCodes().size(), 6u);
    const std::vector<CodeOption> kept = layout().codeOptions();
    runFormat(OptionsWindow::Organization, [&](OptionsWindow& window) {
        FormatOrganization& page = pageOf(window);
        ASSERT_EQ(page.rowCount(), 6u);
        EXPECT_EQ(codeNames(page.options()), scheduleCodes());
        for (size_t i = 0; i < page.rowCount(); ++i)
            EXPECT_EQ(page.row(int(i)).code->GetLabel(), scheduleCodes()[i]);
        // The options the layout had are kept as they were.
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(page.options()[i], kept[i]) << i;
        // New ones: the palette by the code's place, Arial 10 bold, black.
        const CodeOption& zone = page.options()[4];
        const CodeOption& crew = page.options()[5];
        EXPECT_EQ(zone.colour(), codeOptionPalette()[4]);
        EXPECT_EQ(crew.colour(), codeOptionPalette()[0]);
        EXPECT_EQ(zone.font().face, "Arial");
        EXPECT_EQ(zone.font().points, 10);
        EXPECT_EQ(zone.font().weight, FontWeight::Bold);
        EXPECT_EQ(zone.fontColour(), *wxBLACK);
        EXPECT_TRUE(zone.isShown());
        EXPECT_TRUE(page.row(4).shown->GetValue());
        EXPECT_EQ(page.row(4).colour->getColour(), codeOptionPalette()[4]);
        EXPECT_EQ(page.labelsBox()->GetValue(), layout().networkLabelsVisible());
        EXPECT_GT(FormatFixture::screenshot(window, OptionsWindow::Organization,
                                            "format-organization.png"),
                  4u);
        qvtest::pressButton(window, wxID_OK);
    });
    // OK without any change still stores the options made for the codes.
    EXPECT_EQ(codeNames(layout().codeOptions()), scheduleCodes());
    EXPECT_TRUE(document->IsModified());
}

TEST_F(OrganizationPage, MovingACodeReordersTheScheduleAndUndoPutsItBack)
{
    const std::vector<wxString> before = scheduleCodes();
    ASSERT_GE(before.size(), 3u);
    // Up and Down need a row; at the top and the bottom they do nothing.
    runFormat(OptionsWindow::Organization, [](OptionsWindow& window) {
        FormatOrganization& page = pageOf(window);
        qvtest::pressButton(page, FormatOrganization::ID_UP);
        page.selectRow(0);
        qvtest::pressButton(page, FormatOrganization::ID_UP);
        page.selectRow(int(page.rowCount()) - 1);
        qvtest::pressButton(page, FormatOrganization::ID_DOWN);
        EXPECT_FALSE(page.orderChanged());
        qvtest::pressButton(window, wxID_CANCEL);
    });
    EXPECT_EQ(scheduleCodes(), before);

    runFormat(OptionsWindow::Organization, [&](OptionsWindow& window) {
        FormatOrganization& page = pageOf(window);
        page.selectRow(1);
        qvtest::pressButton(page, FormatOrganization::ID_UP);
        EXPECT_TRUE(page.orderChanged());
        EXPECT_EQ(page.selectedRow(), 0);
        EXPECT_EQ(page.row(0).code->GetLabel(), before[1]);
        // Cancelled: nothing moves.
        qvtest::pressButton(window, wxID_CANCEL);
    });
    EXPECT_EQ(scheduleCodes(), before);
    EXPECT_EQ(commandCount(), 0u);

    runFormat(OptionsWindow::Organization, [](OptionsWindow& window) {
        FormatOrganization& page = pageOf(window);
        page.selectRow(1);
        qvtest::pressButton(page, FormatOrganization::ID_UP);
        page.selectRow(1);
        qvtest::pressButton(page, FormatOrganization::ID_DOWN);
        qvtest::pressButton(window, wxID_OK);
    });
    std::vector<wxString> moved = before;
    std::swap(moved[0], moved[1]);
    std::swap(moved[1], moved[2]);
    EXPECT_EQ(scheduleCodes(), moved);
    EXPECT_EQ(codeNames(layout().codeOptions()), moved);
    // The codes keep their values under their new places.
    for (const wxString& name : before)
        EXPECT_FALSE(schedule().codeValues(name).empty()) << name;
    EXPECT_EQ(commandCount(), 1u);

    undo();
    EXPECT_EQ(scheduleCodes(), before);
    EXPECT_EQ(codeNames(layout().codeOptions()), before);
    redo();
    EXPECT_EQ(scheduleCodes(), moved);
}

TEST_F(OrganizationPage, RowControlsAndSwitchesEditTheOptions)
{
    const bool wasShown = layout().codeOptions()[0].isShown();
    const size_t shown =
        runFormat(OptionsWindow::Organization,
                  [&](OptionsWindow& window) {
                      FormatOrganization& page = pageOf(window);
                      EXPECT_EQ(page.row(0).shown->GetValue(), wasShown);
                      formattest::check(*page.row(0).shown, !wasShown);
                      qvtest::pressButton(page, page.row(1).colour->GetId());
                      qvtest::pressButton(page, page.row(2).font->GetId());
                      EXPECT_EQ(page.row(2).face->GetLabel(), "DejaVu Serif");
                      formattest::check(*page.outlinesBox(), !page.outlinesBox()->GetValue());
                      formattest::check(*page.labelsBox(), false);
                      qvtest::pressButton(window, wxID_OK);
                  },
                  {[](wxDialog& dialog) {
                       formattest::chooseInNativeColourDialog(dialog, wxColour(12, 34, 56));
                   },
                   [](wxDialog& dialog) {
                       formattest::chooseInNativeFontDialog(dialog, "DejaVu Serif Italic 9");
                   }});
    EXPECT_EQ(shown, 3u);
    const std::vector<CodeOption> options = layout().codeOptions();
    EXPECT_EQ(options[0].isShown(), !wasShown);
    EXPECT_EQ(options[1].colour(), wxColour(12, 34, 56));
    EXPECT_EQ(options[2].font().face, "DejaVu Serif");
    EXPECT_EQ(options[2].font().points, 9);
    EXPECT_EQ(options[2].font().style, FontStyle::Italic);
    // The derived forms follow the font.
    EXPECT_EQ(options[2].smallFont().points, 8);
    EXPECT_FALSE(layout().networkLabelsVisible());
    undo();
    EXPECT_EQ(layout().codeOptions()[0].isShown(), wasShown);
}

// The desktop's font chooser has no colours: the headings' text colour has
// a button of its own beside "Font...", and a font chosen afterwards keeps
// it.
TEST_F(OrganizationPage, TheFontColourIsChosenBesideTheFont)
{
    const wxColour red(255, 0, 0);
    ASSERT_NE(layout().codeOptions().at(1).fontColour(), red);
    const size_t shown = runFormat(
        OptionsWindow::Organization,
        [&](OptionsWindow& window) {
            FormatOrganization& page = pageOf(window);
            ColorButton* colour = page.row(1).fontColour;
            ASSERT_NE(colour, nullptr);
            EXPECT_EQ(colour->getColour(), layout().codeOptions().at(1).fontColour());
            qvtest::pressButton(page, colour->GetId());
            EXPECT_EQ(colour->getColour(), red);
            qvtest::pressButton(page, page.row(1).font->GetId());
            EXPECT_EQ(page.row(1).face->GetLabel(), "DejaVu Serif");
            // The new name shows whole.
            const wxSize text = page.row(1).face->GetTextExtent(page.row(1).face->GetLabel());
            EXPECT_GE(page.row(1).face->GetSize().x, text.x);
            EXPECT_GE(page.row(1).face->GetSize().y, text.y);
            EXPECT_GT(FormatFixture::screenshot(window, OptionsWindow::Organization,
                                                "format-organization-font-colour.png"),
                      4u);
            qvtest::pressButton(window, wxID_OK);
        },
        {[&](wxDialog& dialog) { formattest::chooseInNativeColourDialog(dialog, red); },
         [](wxDialog& dialog) {
             formattest::chooseInNativeFontDialog(dialog, "DejaVu Serif 12");
         }});
    EXPECT_EQ(shown, 3u);
    EXPECT_EQ(layout().codeOptions().at(1).fontColour(), red);
    EXPECT_EQ(layout().codeOptions().at(1).font().face, "DejaVu Serif");
    // The other rows keep theirs.
    EXPECT_EQ(layout().codeOptions().at(0).fontColour(), *wxBLACK);
}

TEST_F(OrganizationPage, TheCodeStripFollowsOkUndoAndRedo)
{
    const std::vector<CodeOption> options = layout().codeOptions();
    ASSERT_GE(options.size(), 2u);
    const wxString first = options[0].codeName();
    const wxString second = options[1].codeName();
    const bool firstShown = options[0].isShown();
    const bool secondShown = options[1].isShown();
    ASSERT_NE(stripBox(first), nullptr);
    ASSERT_EQ(stripBox(first)->GetValue(), firstShown);

    runFormat(OptionsWindow::Organization, [&](OptionsWindow& window) {
        formattest::check(*pageOf(window).row(0).shown, !firstShown);
        qvtest::pressButton(window, wxID_OK);
    });
    EXPECT_EQ(stripBox(first)->GetValue(), !firstShown);
    // The strip's tick of the second code, a step of its own, writes only
    // that code: the first stays as the OK left it.
    clickStripBox(second, !secondShown);
    EXPECT_EQ(layout().codeOptions()[0].isShown(), !firstShown);
    EXPECT_EQ(layout().codeOptions()[1].isShown(), !secondShown);

    // Undo takes back the strip's tick, then the OK's; each in the layout
    // and in the strip. Redo does them again.
    undo();
    EXPECT_EQ(layout().codeOptions()[0].isShown(), !firstShown);
    EXPECT_EQ(layout().codeOptions()[1].isShown(), secondShown);
    EXPECT_EQ(stripBox(second)->GetValue(), secondShown);
    undo();
    EXPECT_EQ(layout().codeOptions()[0].isShown(), firstShown);
    EXPECT_EQ(stripBox(first)->GetValue(), firstShown);
    EXPECT_EQ(stripBox(second)->GetValue(), secondShown);
    redo();
    redo();
    EXPECT_EQ(layout().codeOptions()[0].isShown(), !firstShown);
    EXPECT_EQ(stripBox(first)->GetValue(), !firstShown);
    EXPECT_EQ(layout().codeOptions()[1].isShown(), !secondShown);
    EXPECT_EQ(stripBox(second)->GetValue(), !secondShown);
}

}  // namespace organizationpagetest
