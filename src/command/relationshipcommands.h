// The undoable changes of a schedule's logic: adding, removing and changing
// relationships. Each keeps its relationships by identifier and finds them
// again at every Do and Undo in the storepoint it was made in.
#pragma once

#include <utility>
#include <vector>

#include <wx/cmdproc.h>

#include "command/indirectrelationship.h"
#include "command/storepointbinding.h"

class CommandView;

// Adds relationships after checking each against the kinds of its two
// activities. Do drops the records it could not add, so after the first Do
// the command holds exactly what it put into the schedule; a Do that adds
// nothing is refused and the command is not kept.
class RelationshipCreateCommand : public wxCommand {
public:
    // Without a view the command copies nothing and is never ready. With
    // `showMessages` the model's refusals are explained to the user as well
    // as logged; the kind checks are always explained.
    RelationshipCreateCommand(const std::vector<Relationship>& relationships, CommandView* view,
                              bool showMessages);

    bool Do() override;
    bool Undo() override;

    const std::vector<IndirectRelationship>& relationships() const { return relationships_; }

private:
    bool ready_ = false;
    bool showMessages_;
    std::vector<IndirectRelationship> relationships_;
    CommandView* view_;
    StorepointBinding storepoint_;
};

// Removes relationships. Undo puts back only those that Do found and
// removed, so a record of a relationship that was not there never adds one.
class RelationshipDeleteCommand : public wxCommand {
public:
    RelationshipDeleteCommand(const std::vector<Relationship>& relationships, CommandView* view);

    bool Do() override;
    bool Undo() override;

private:
    bool ready_ = true;
    std::vector<IndirectRelationship> relationships_;
    // What the last Do removed.
    std::vector<IndirectRelationship> removed_;
    CommandView* view_;
    StorepointBinding storepoint_;
};

// Replaces one relationship by another (type, lag or ends). When the model
// refuses the new one, the old one is put back and the command fails.
class RelationshipManipCommand : public wxCommand {
public:
    RelationshipManipCommand(const Relationship& oldRelationship,
                             const Relationship& newRelationship, CommandView* view);

    bool Do() override;
    bool Undo() override;

private:
    CommandView* view_;
    StorepointBinding storepoint_;
    IndirectRelationship new_;
    IndirectRelationship old_;
};

// Replaces several relationships and removes others in one step, without
// the kind checks. Undo reverses exactly what Do managed to change: a new
// relationship the model refuses leaves its old one in place.
class BulkRelationshipManipCommand : public wxCommand {
public:
    using Change = std::pair<Relationship, Relationship>;  // old, new

    BulkRelationshipManipCommand(CommandView* view, const std::vector<Change>& changes,
                                 const std::vector<Relationship>& deletions);

    bool Do() override;
    bool Undo() override;

private:
    using IndirectChange = std::pair<IndirectRelationship, IndirectRelationship>;

    CommandView* view_;
    StorepointBinding storepoint_;
    std::vector<IndirectChange> changes_;
    std::vector<IndirectRelationship> deletions_;
    // What the last Do did, for Undo.
    std::vector<IndirectChange> appliedChanges_;
    std::vector<IndirectRelationship> appliedDeletions_;
};
