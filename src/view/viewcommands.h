// The one place where the view's mouse actions and context menus make the
// undoable commands they submit to the document's command processor. Each
// function builds one command, submits it (the processor runs its Do and
// keeps it for undo) and answers whether it was done.
#pragma once

#include <vector>

class Activity;
class ProjectView;
class Relationship;

namespace viewcommands {

// One activity's values replaced by `after` ("Activity Change"); `before`
// is the activity as it is in the schedule now.
bool changeActivity(ProjectView& view, const Activity& before, const Activity& after);
// New relationships ("New Relationship(s)"); the model's refusals are
// explained to the user.
bool createRelationships(ProjectView& view, const std::vector<Relationship>& relationships);
// Relationships removed ("Delete Relationship(s)").
bool deleteRelationships(ProjectView& view, const std::vector<Relationship>& relationships);

}  // namespace viewcommands
