/*
 * Checks how a binder ties check boxes to entries of a switch set. Loading fills the boxes from
 * the set, clicks change them, and storing writes the bound switches back while the others keep
 * their values. The tests also cover the one dependency between boxes: relationships can be ticked
 * only while tasks is, and its last state returns when tasks is ticked again.
 */
#include <gtest/gtest.h>

#include <wx/dialog.h>

#include "dialogs/switchcheckboxes.h"
#include "dialogtesting.h"

namespace switchcheckboxestest {

namespace {

struct Boxes {
    Boxes()
        : dialog(nullptr, wxID_ANY, "Switches"),
          tasks(new wxCheckBox(&dialog, wxID_ANY, "Export tasks")),
          relationships(new wxCheckBox(&dialog, wxID_ANY, "Task relationships")),
          company(new wxCheckBox(&dialog, wxID_ANY, "Company"))
    {
        binder.bind(ImExOption::Tasks, tasks);
        binder.bind(ImExOption::TaskRelationships, relationships);
        binder.bind(ImExOption::Company, company);
    }

    // Declared first because the boxes are created as its children; it owns them, so the raw
    // pointers below need no delete. The binder, declared last, is destroyed before the boxes it
    // refers to.
    wxDialog dialog;
    wxCheckBox* tasks;
    wxCheckBox* relationships;
    wxCheckBox* company;
    SwitchCheckBoxes binder;
};

TEST(SwitchCheckBoxes, BoxesShowAndStoreTheirSwitchesOnly)
{
    Boxes b;
    ImExSwitches switches = makeAllSwitches(true);
    switches[ImExOption::Company] = false;
    b.binder.load(switches);
    EXPECT_TRUE(b.tasks->GetValue());
    EXPECT_TRUE(b.relationships->GetValue());
    EXPECT_FALSE(b.company->GetValue());

    // Company was loaded off, so this click turns it on; the stored true can come only from the
    // box.
    dialogtest::click(b.company);
    switches[ImExOption::Keywords] = false;  // no box: left as it is
    b.binder.store(switches);
    EXPECT_EQ(switches.size(), 92u);
    EXPECT_TRUE(switches[ImExOption::Company]);
    EXPECT_FALSE(switches[ImExOption::Keywords]);
    EXPECT_EQ(b.binder.option(b.company), ImExOption::Company);
    EXPECT_EQ(b.binder.box(ImExOption::Tasks), b.tasks);
    EXPECT_EQ(b.binder.box(ImExOption::Author), nullptr);

    // A set without the switches shows them off.
    b.binder.load({});
    // The earlier click had left this box ticked, so loading the empty set must have cleared it.
    EXPECT_FALSE(b.company->GetValue());
}

TEST(SwitchCheckBoxes, RelationshipsNeedTasks)
{
    Boxes b;
    b.binder.load(makeAllSwitches(true));
    dialogtest::click(b.relationships);  // the user clears it...
    dialogtest::click(b.relationships);  // ...and ticks it again
    dialogtest::click(b.tasks);
    EXPECT_FALSE(b.relationships->GetValue());
    EXPECT_FALSE(b.relationships->IsEnabled());
    ImExSwitches stored;
    b.binder.store(stored);
    EXPECT_FALSE(stored[ImExOption::Tasks]);
    EXPECT_FALSE(stored[ImExOption::TaskRelationships]);

    dialogtest::click(b.tasks);
    EXPECT_TRUE(b.relationships->IsEnabled());
    EXPECT_TRUE(b.relationships->GetValue());

    // The remembered state is the user's: cleared stays cleared.
    dialogtest::click(b.relationships);
    // Tasks goes off, then on again.
    dialogtest::click(b.tasks);
    dialogtest::click(b.tasks);
    EXPECT_FALSE(b.relationships->GetValue());

    // Filled with tasks off: relationships wait disabled.
    ImExSwitches noTasks = makeAllSwitches(true);
    noTasks[ImExOption::Tasks] = false;
    b.binder.load(noTasks);
    EXPECT_FALSE(b.relationships->IsEnabled());
    // The loaded true was held back while tasks was off, and shows now.
    dialogtest::click(b.tasks);
    EXPECT_TRUE(b.relationships->GetValue());
}

}  // namespace

}  // namespace switchcheckboxestest
