// The Timescale page and its tier panels: every change goes into the
// page's copy and shows in the preview at once; OK puts the copy into the
// layout as one undoable change and the view's own timescale follows;
// Cancel leaves the layout and the document as they were.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>

#include "app/colorbutton.h"
#include "app/projectdocument.h"
#include "dialogs/fontdescriptionpicker.h"
#include "dialogs/formattimescalesdlg.h"
#include "dialogs/optionswindow.h"
#include "dialogs/timescaletier.h"
#include "formatfixture.h"
#include "layout/layoutdata.h"
#include "view/listheaderwindow.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"

namespace timescalepagetest {

using formattest::FormatFixture;

namespace {

FormatTimescalesDlg& pageOf(OptionsWindow& window)
{
    return *dynamic_cast<FormatTimescalesDlg*>(window.page(OptionsWindow::Timescale));
}

class TimescalePage : public FormatFixture {};

}  // namespace

TEST_F(TimescalePage, TierPanelsEditTheCopyAndThePreviewShowsIt)
{
    const Timescale before = *layout().timescale();
    runFormat(OptionsWindow::Timescale, [&](OptionsWindow& window) {
        FormatTimescalesDlg& page = pageOf(window);
        ASSERT_EQ(page.tierBook()->GetPageCount(), 3u);
        EXPECT_EQ(page.tierBook()->GetPageText(0), "Tier 1");
        EXPECT_EQ(page.tierBook()->GetSelection(), 0);
        // A project in days: years, months, days.
        const char* units[] = {"Years", "Months", "Days"};
        for (int i = 0; i < 3; ++i) {
            TimescaleTier& tier = *page.tierPanel(i);
            EXPECT_EQ(tier.unitChoice()->GetCount(), 4u);
            EXPECT_EQ(tier.unitChoice()->GetStringSelection(), units[i]) << i;
            EXPECT_TRUE(tier.shownBox()->GetValue());
            EXPECT_EQ(tier.backgroundButton()->getColour(), wxColour(236, 236, 236));
            EXPECT_EQ(tier.fontPicker()->fontDescription(), before.tier(i).font);
        }
        // The preview draws all three tiers.
        const int tall = page.preview()->GetMinSize().GetHeight();
        EXPECT_GT(tall, 20);
        EXPECT_GT(qvtest::saveScreenshot(*page.preview(), "timescale-preview.png"), 4u);
        EXPECT_GT(
            FormatFixture::screenshot(window, OptionsWindow::Timescale, "format-timescale.png"),
            4u);

        TimescaleTier& middle = *page.tierPanel(1);
        formattest::choose(*middle.unitChoice(), "Weeks");
        EXPECT_EQ(page.working()->tier(1).unit, schedule::Week);
        EXPECT_EQ(page.preview()->timescale()->tier(1).unit, schedule::Week);
        formattest::pickFont(*middle.fontPicker(),
                             wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                                    false, "DejaVu Sans"));
        EXPECT_EQ(page.working()->tier(1).font.points, 12);
        // A taller font makes a taller preview.
        EXPECT_GT(page.preview()->GetMinSize().GetHeight(), tall);
        const int withFont = page.preview()->GetMinSize().GetHeight();
        formattest::check(*page.tierPanel(2)->shownBox(), false);
        EXPECT_FALSE(page.working()->tier(2).shown);
        EXPECT_LT(page.preview()->GetMinSize().GetHeight(), withFont);
        // The layout has not changed, nor has the document.
        EXPECT_EQ(*layout().timescale(), before);
        qvtest::pressButton(window, wxID_CANCEL);
    });
    EXPECT_EQ(*layout().timescale(), before);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(commandCount(), 0u);
}

TEST_F(TimescalePage, OkChangesTheViewsTimescaleAndUndoRestoresIt)
{
    const Timescale before = *layout().timescale();
    TimescaleWindow* strip = view->getTimescale();
    ASSERT_NE(strip, nullptr);
    const int height = strip->GetMinSize().GetHeight();
    const size_t shown =
        runFormat(OptionsWindow::Timescale,
                  [](OptionsWindow& window) {
                      FormatTimescalesDlg& page = pageOf(window);
                      formattest::check(*page.tierPanel(0)->shownBox(), false);
                      qvtest::pressButton(*page.tierPanel(2), TimescaleTier::ID_BACKGROUND);
                      EXPECT_EQ(page.working()->tier(2).backgroundColour, wxColour(250, 240, 230));
                      qvtest::pressButton(window, wxID_OK);
                  },
                  {[](wxDialog& dialog) {
                      formattest::chooseInNativeColourDialog(dialog, wxColour(250, 240, 230));
                  }});
    EXPECT_EQ(shown, 2u);
    EXPECT_FALSE(layout().timescale()->tier(0).shown);
    EXPECT_EQ(layout().timescale()->tier(2).backgroundColour, wxColour(250, 240, 230));
    EXPECT_EQ(commandCount(), 1u);
    EXPECT_TRUE(document->IsModified());
    // The view's strip was rebuilt from the new tiers: one tier less, and
    // the table's header beside it as high.
    EXPECT_LT(strip->GetMinSize().GetHeight(), height);
    EXPECT_EQ(view->getHeader()->GetMinSize().GetHeight(), strip->GetMinSize().GetHeight());

    undo();
    EXPECT_EQ(*layout().timescale(), before);
    EXPECT_EQ(strip->GetMinSize().GetHeight(), height);
    EXPECT_EQ(view->getHeader()->GetMinSize().GetHeight(), height);
}

TEST_F(TimescalePage, AUnitFinerThanADayIsKept)
{
    Timescale fine = *layout().timescale();
    fine.tier(2).unit = schedule::Hour;
    layout().setTimescale(fine);
    runFormat(OptionsWindow::Timescale, [](OptionsWindow& window) {
        FormatTimescalesDlg& page = pageOf(window);
        EXPECT_EQ(page.tierPanel(2)->unitChoice()->GetSelection(), wxNOT_FOUND);
        formattest::choose(*page.tierPanel(0)->unitChoice(), "Months");
        // The other panels show the copy again after every change.
        EXPECT_EQ(page.tierPanel(2)->unitChoice()->GetSelection(), wxNOT_FOUND);
        qvtest::pressButton(window, wxID_OK);
    });
    EXPECT_EQ(layout().timescale()->tier(0).unit, schedule::Month);
    EXPECT_EQ(layout().timescale()->tier(2).unit, schedule::Hour);
}

}  // namespace timescalepagetest
