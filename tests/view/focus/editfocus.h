// The sample opened from the command line, for the tests of where the keys
// go when an edit, a preview or a step of the history ends.
#pragma once

#include <gtk/gtk.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/menu.h>

#include "app/mainquorviaframe.h"
#include "focusfixture.h"
#include "model/activity.h"
#include "mousefixture.h"
#include "realinput.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"

namespace focustest {

class EditFocus : public FocusTest {
public:
    void SetUp() override
    {
        FocusTest::SetUp();
        if (HasFatalFailure())
            return;
        start({samplePath()});
        if (HasFatalFailure())
            return;
        view = activeView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(qvtest::waitForActive(*main));
    }

    void clickDescription(int row)
    {
        ListControlView& table = *view->getTable();
        qvtest::clickAt(table, pvtest::descriptionCellOf(table, rows(*view).at(row)->getId()));
    }

    // A command of `view`'s menu bar as a user chooses it: a click on the
    // menu's title, then on the item.
    void chooseFromMenuBar(ProjectView& on, int id)
    {
        wxMenu* owner = nullptr;
        wxMenuItem* item = on.menuBar()->FindItem(id, &owner);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(owner, nullptr);
        qvtest::clickWidget(owner->m_owner);
        GtkWidget* entry = item->GetMenuItem();
        ASSERT_TRUE(qvtest::waitUntil([&] { return gtk_widget_get_mapped(entry); }))
            << "the menu did not open";
        qvtest::clickWidget(entry);
        qvtest::waitForQuiet();
    }

    wxCommandProcessor& history() { return *view->GetDocument()->GetCommandProcessor(); }

    ProjectView* view = nullptr;
};

}  // namespace focustest
