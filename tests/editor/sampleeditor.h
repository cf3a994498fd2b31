// The fixture of the editor's real-input tests: the shipped sample opened
// from its file in a project window whose editor pane is made, and the
// steps that bring an activity into the editor.
#pragma once

#include <gtest/gtest.h>
#include <wx/string.h>
#include <wx/textctrl.h>

#include "app/mainquorviaframe.h"
#include "editor/editactivity.h"
#include "editorfixture.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "projectviewfixture.h"
#include "realinput.h"

namespace edtest {

class SampleEditor : public ::testing::Test {
protected:
    SampleEditor() : shell(pvtest::ViewShell::Options{boost::gregorian::date(2025, 5, 19), true, {}})
    {
        o = panesOf(shell.open(wxString::FromUTF8(samplePath())));
    }

    // The project window in front, showing `id` in the editor. (The
    // table's own clicks are another window's matter.)
    void showAndChoose(const wxString& id)
    {
        ASSERT_NE(o.editor, nullptr);
        MainQuorviaFrame* frame = shell.app().mainFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(qvtest::waitForActive(*frame));
        o.select({id});
        ASSERT_EQ(field(EditorText::Id).GetValue(), id);
    }

    wxTextCtrl& field(EditorText which) { return *o.editor->textControl(which); }
    const Activity& activity(const wxString& id)
    {
        return *pvtest::ViewShell::scheduleOf(o.document).findActivity(id);
    }

    EditorPanes panes;
    pvtest::ViewShell shell;
    Opened o;
};

}  // namespace edtest
