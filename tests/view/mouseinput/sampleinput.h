// The shipped sample opened from its file as the user opens it (through the
// document manager, its "Loading Project" progress included), in the
// program's own windows and panes, driven with real input.
#pragma once

#include <memory>

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "projectviewfixture.h"

class ActivityManager;
class ProjectDocument;
class ProjectView;
class wxWindow;

namespace mouseinput {

class SampleWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ProjectView& view() { return *view_; }
    ActivityManager& schedule();
    // Paints the windows on the screen and lets the toolkit show them, so
    // that the regions a press finds are those the user sees.
    void showPainted();
    // The client point of an activity's description cell in the table.
    wxPoint cellOf(const wxString& id);
    // Client points of a bar's start handle, finish handle and body on the
    // chart canvas.
    wxPoint startOf(const wxString& id);
    wxPoint finishOf(const wxString& id);
    wxPoint bodyOf(const wxString& id);
    std::size_t commandCount() const;

    std::unique_ptr<pvtest::ViewShell> shell_;
    ProjectDocument* document_ = nullptr;
    ProjectView* view_ = nullptr;
};

// The left button held from `from` in `window` to `to` (client points), in
// a few steps, as a hand drags.
void dragTo(wxWindow& window, const wxPoint& from, const wxPoint& to);
// The pointer moved on to `to` in a few steps with the button still held.
void moveOn(wxWindow& window, const wxPoint& from, const wxPoint& to);

}  // namespace mouseinput
