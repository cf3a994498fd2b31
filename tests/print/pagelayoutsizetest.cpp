// The Page Layout dialog from File > Page Layout gives each of its spin
// controls at least the room the control asks for, so that its field and
// both of its buttons show.
#include <gtest/gtest.h>
#include <wx/spinctrl.h>

#include "app/projectdocument.h"
#include "app/shellhooks.h"
#include "dialogs/dialoghooks.h"
#include "dialogs/pagelayoutdlg.h"
#include "modalscript.h"
#include "print/printcommands.h"
#include "projectviewfixture.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace pagelayoutsizetest {

namespace {

// Installs the dialog and print hooks on top of the fixture's own, so the menu command reaches the
// program's dialog while new projects are still made by the fixture.
class PageLayoutShell : public pvtest::ViewShell {
public:
    PageLayoutShell()
        : ViewShell(Options{boost::gregorian::date(2024, 3, 4), false, [](ShellHooks& hooks) {
                                // The fixture's answer to New Project is saved before the
                                // program's hooks go in and put back last. In any other order
                                // newProject could end up asking through a dialog.
                                const auto askNewProject = hooks.askNewProject;
                                installDialogHooks(hooks);
                                installPrintHooks(hooks);
                                hooks.askNewProject = askNewProject;
                            }})
    {
    }
};

}  // namespace

TEST(PageLayoutDialogSizes, SpinControlsGetTheirWholeWidth)
{
    PageLayoutShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(2));
    // Cut controls are gathered here and reported after the dialog has closed, so one narrow
    // control does not keep the others from being measured or the screenshot from being taken.
    std::vector<std::pair<int, wxSize>> cut;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        pvtest::pump();
        for (int id : {PageLayout::ID_FIT, PageLayout::ID_SCALE, PageLayout::ID_BUFFER}) {
            auto* spin = dynamic_cast<wxSpinCtrl*>(dialog.FindWindow(id));
            ASSERT_NE(spin, nullptr) << id;
            const wxSize size = spin->GetSize();
            const wxSize best = spin->GetBestSize();
            if (size.x < best.x || size.y < best.y)
                cut.emplace_back(id, size);
        }
        qvtest::saveScreenshot(dialog, "page_layout_spins.png");
        qvtest::pressButton(dialog, wxID_CANCEL);
    }});
    wxCommandEvent open(wxEVT_MENU, viewcmd::PageLayout);
    view.ProcessEvent(open);
    pvtest::pump();
    // Without this check the test would pass when no dialog opened, since the list of cut controls
    // would then be empty too.
    ASSERT_EQ(script.shown(), 1u);
    for (const auto& [id, size] : cut)
        ADD_FAILURE() << "spin control " << id << " is cut to " << size.x << " by " << size.y;
}

}  // namespace pagelayoutsizetest
