// The storepoint a command belongs to. The view can show another storepoint
// by the time a command is undone or redone, and another storepoint may
// hold activities with the same identifiers: a command that looked its
// schedule up through the view would change activities it neither added
// nor recorded. So every command binds, when it is made, to the storepoint
// the view shows then, and works on that one ever after.
#pragma once

#include <memory>

#include <wx/string.h>
#include <boost/uuid/uuid.hpp>

class ActivityManager;
class ActivitySelection;
class CommandView;
class Storepoint;

class StorepointBinding {
public:
    // Bound to the storepoint `view` shows now; unbound without a view or
    // a shown storepoint.
    explicit StorepointBinding(const CommandView* view);

    // The bound storepoint's schedule while the project holds it (or an
    // exact copy of it, which an abandoned update puts in its place). When
    // it has left the project the user is told that nothing was changed,
    // and the answer is null; an unbound command answers null silently.
    ActivityManager* schedule(const CommandView* view) const;
    // The bound storepoint itself (or its exact copy), found as schedule()
    // finds it; null, with the same message, when it has gone.
    std::shared_ptr<Storepoint> storepoint(const CommandView* view) const;

    // The view's selection when it is over `schedule`, otherwise null: the
    // selection of another storepoint is not the command's to change.
    static ActivitySelection* selectionOver(const CommandView* view,
                                            const ActivityManager& schedule);

private:
    std::weak_ptr<Storepoint> storepoint_;
    boost::uuids::uuid identifier_{};
    wxString name_;
};
