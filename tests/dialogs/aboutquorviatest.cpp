// The About dialog from the main frame's Help menu: the picture, the
// version, and Close.
#include <gtest/gtest.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/mainquorviaframe.h"
#include "dialogfixture.h"
#include "dialogs/aboutquorvia.h"
#include "platform/version.h"

namespace aboutquorviatest {

using dialogtest::DialogShell;

// The script is set up before the menu command, because the dialog is modal and has to be answered
// while it runs. What it shows is copied into locals, as the checks come after it has closed.
TEST(AboutDialog, ShowsThePictureAndVersionAndCloses)
{
    DialogShell shell;
    wxString version;
    bool pictured = false;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        // The cast to a reference throws if the menu opened some other dialog.
        auto& about = dynamic_cast<AboutQuorvia&>(dialog);
        EXPECT_EQ(about.GetTitle(), "About Quorvia");
        version = about.versionLabel()->GetLabel();
        pictured = about.picture()->GetBitmap().IsOk();
        EXPECT_GT(qvtest::saveScreenshot(about, "about-dialog.png"), 8u);
        qvtest::pressButton(about, wxID_OK);
    }});
    dialogtest::sendMenu(*shell.app().mainFrame(), wxID_ABOUT);

    EXPECT_EQ(script.shown(), 1u);
    EXPECT_EQ(version, qrv::versionText());
    EXPECT_EQ(version, "1.0.0.0");
    EXPECT_TRUE(pictured);
    EXPECT_TRUE(shell.notifier.messages().empty());
    // Showing the dialog must not open a document.
    EXPECT_TRUE(shell.app().docManager()->GetDocumentsVector().empty());
}

}  // namespace aboutquorviatest
