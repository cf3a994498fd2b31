// A project window under a user's hands: the program with its own dialogs,
// the main frame active, and a project reached as the user reaches one
// (the sample through File > Open, or File > New), painted on the screen.
#pragma once

#include <cstddef>
#include <memory>

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "projectviewfixture.h"

class ActivityFilter;
class ActivityManager;
class MainQuorviaFrame;
class MR_NetworkActivity;
class ProjectDocument;
class ProjectView;
class wxCommandProcessor;

namespace hands {

class ProjectHands : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The sample opened from its file through the document manager.
    void openSample();
    // A project file opened the same way.
    void openFile(const wxString& path);
    // A project of `activities` activities made by File > New.
    void newProject(int activities);

    ProjectView& view() { return *view_; }
    ActivityManager& schedule();
    wxCommandProcessor& history();
    // A menu command of the project window, as a click on its item sends it.
    void menu(int id);
    // Paints the windows on the screen and waits until the toolkit has
    // shown them, so that what a press finds is what the user sees.
    void showPainted();
    // Ctrl+D typed into the table: the network diagram.
    void toNetwork();
    // A filter applied as the Filters window's OK applies it; the project's
    // filter of that name for the second.
    void applyFilter(const ActivityFilter& filter);
    void applyFilter(const wxString& name);
    // The node of an activity as the last paint of the canvas drew it.
    const MR_NetworkActivity* node(const wxString& id);
    // A canvas point (chart coordinates) in the canvas's client coordinates.
    wxPoint onCanvas(double x, double y);

    std::unique_ptr<pvtest::ViewShell> shell_;
    MainQuorviaFrame* main_ = nullptr;
    ProjectDocument* document_ = nullptr;
    ProjectView* view_ = nullptr;

private:
    void takeView();
};

// The left button held from `from` to `to` (client points of `window`) in
// a few steps, then released there.
void dragAndRelease(wxWindow& window, const wxPoint& from, const wxPoint& to);

}  // namespace hands
