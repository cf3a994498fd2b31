// The view a project gets while no project view is installed: its window
// shows the project's title and nothing else, no pane is shown and the Edit
// tool is on.
#pragma once

#include "app/projectviewbase.h"

class BasicProjectView : public ProjectViewBase {
public:
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC*) override {}

    bool isPaneShown(const wxString&) const override { return false; }
    bool isResourceGraphShown() const override { return false; }
    bool isCheckingMode() const override { return false; }
    int currentTool() const override { return 0; }
    wxMenu* viewMenu() const override { return nullptr; }
    int layoutViewType() const override { return 0; }
    bool layoutShowsRelationships() const override { return true; }
    bool layoutShowsNonDrivingRelationships() const override { return true; }
    bool dropMouseAction() override { return false; }

private:
    wxDECLARE_DYNAMIC_CLASS(BasicProjectView);
};
