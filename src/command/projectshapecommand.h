// One action of the storepoint and layout windows as one undoable step: a
// storepoint made, deleted, renamed, shown or imported, the newest one
// followed, a layout made, deleted, renamed, made active or imported.
//
// The action itself runs inside the first Do, after the document's history
// has applied whatever the panes held typed, so it works on the project as
// that leaves it. Do takes the project's shape before and after it; Undo
// puts the shape before back, and Redo the shape after, with the very
// storepoints and layouts the action made or removed.
#pragma once

#include <functional>
#include <optional>

#include <wx/cmdproc.h>

#include "command/projectshape.h"

class CommandView;
class ProjectData;

class ProjectShapeCommand : public wxCommand {
public:
    // Makes the change on the project. A change that leaves the shape as
    // it was (refused, or of nothing) is no step: Do answers false.
    using Change = std::function<void(ProjectData&)>;

    // `refreshView` runs after every Do and Undo in place of the plain
    // update of the views: what a layout or storepoint switch asks of the
    // view beyond it (the time origin, the view type). May be empty.
    ProjectShapeCommand(CommandView* view, const wxString& name, Change change,
                        std::function<void()> refreshView = {});

    bool Do() override;
    bool Undo() override;

private:
    void refresh() const;

    CommandView* view_;
    Change change_;
    std::function<void()> refreshView_;
    std::optional<ProjectShape> before_;
    std::optional<ProjectShape> after_;
};
