/*
 * Decides which relationships between two activities are refused before the model is asked, and
 * how one that starts at a hammock is turned round. The small predicates translate a relationship
 * type into the activity ends it touches, and the refusal rules are built from them. Both public
 * turning functions share one helper and differ only in the lag. The last function puts the
 * model's own result codes into words for the user.
 */
#include "command/relationshiplegality.h"

#include <wx/msgdlg.h>

#include "base/notifier.h"
#include "model/activity.h"
#include "model/activitymanager.h"

namespace {

using T = Relationship::Type;

// The first word of a type names the predecessor's end and the second the successor's:
// StartToFinish ties the predecessor's start to the successor's finish.
bool finishOfPredecessor(T t)
{
    return t == Relationship::FinishToStart || t == Relationship::FinishToFinish;
}
bool startOfPredecessor(T t)
{
    return t == Relationship::StartToStart || t == Relationship::StartToFinish;
}
bool finishOfSuccessor(T t)
{
    return t == Relationship::StartToFinish || t == Relationship::FinishToFinish;
}
bool startOfSuccessor(T t)
{
    return t == Relationship::StartToStart || t == Relationship::FinishToStart;
}

T swappedCrossType(T t)
{
    // Once the activities change places, the type must change too if the same ends are to stay
    // tied. A to B as FinishToStart joins A's finish to B's start; seen from B that is
    // StartToFinish. The two symmetric types stay as they are.
    if (t == Relationship::StartToFinish)
        return Relationship::FinishToStart;
    if (t == Relationship::FinishToStart)
        return Relationship::StartToFinish;
    return t;
}

Relationship turned(const Relationship& r)
{
    Relationship out(r.getSuccessor(), r.getPredecessor());
    out.setType(swappedCrossType(r.getType()));
    out.setLag(r.getLag());
    return out;
}

bool hasHammockPredecessor(const Relationship& r)
{
    return r.getPredecessor() && r.getPredecessor()->getType() == Activity::Hammock;
}

}  // namespace

std::optional<wxString> relationshipRefusal(const Relationship& r, bool flagRuleFullStop)
{
    const Activity* p = r.getPredecessor();
    const Activity* s = r.getSuccessor();
    if (!p || !s)
        return std::nullopt;
    const T t = r.getType();
    const Activity::Type pt = p->getType();
    const Activity::Type st = s->getType();
    const wxString startMilestone =
        " is a Start Milestone and may not have its finish relate to anything.";
    const wxString finishMilestone =
        " is a Finish Milestone and may not have its start relate to anything.";

    // Tested first and for every type, so a flag predecessor gets this message even when a later
    // rule would also match.
    if (Activity::isFlag(pt))
        return "Activity " + p->getId() + " is a flag activity and may not have successors" +
               (flagRuleFullStop ? "." : "");
    if (pt == Activity::StartMilestone && finishOfPredecessor(t))
        return "Activity " + p->getId() + startMilestone;
    if (st == Activity::StartMilestone && finishOfSuccessor(t))
        return "Activity " + s->getId() + startMilestone;
    if (pt == Activity::FinishMilestone && startOfPredecessor(t))
        return "Activity " + p->getId() + finishMilestone;
    if (st == Activity::FinishMilestone && startOfSuccessor(t))
        return "Activity " + s->getId() + finishMilestone;
    // A flag as successor may still be tied by its own end: FinishToStart into a Start Flag
    // passes, FinishToFinish does not.
    if (st == Activity::StartFlag && finishOfSuccessor(t))
        return "Activity " + s->getId() +
               " is a Start Flag and may not have its finish relate to anything.";
    if (st == Activity::FinishFlag && startOfSuccessor(t))
        return "Activity " + s->getId() +
               " is a Finish Flag and may not have its start relate to anything.";
    return std::nullopt;
}

Relationship hammockReversed(const Relationship& r)
{
    if (!hasHammockPredecessor(r))
        return r;
    Relationship out = turned(r);
    // The unit is read from r, where the hammock is still the predecessor; in the turned copy it
    // is the successor.
    out.setLag({0, r.getPredecessor()->getBaseUnit()});
    return out;
}

Relationship storedForm(const Relationship& r)
{
    return hasHammockPredecessor(r) ? turned(r) : r;
}

void showRelateRefusal(int result)
{
    wxString text;
    switch (result) {
        case ActivityManager::RelateSameActivity:
            text = "You cannot relate an activity to itself";
            break;
        case ActivityManager::RelateInvalidActivity:
            text =
                "One of the activities specified in this new relationship is not a valid "
                "activity";
            break;
        case ActivityManager::RelateExists:
            text = "The specified relationship already exists";
            break;
        case ActivityManager::RelateLoop:
            text =
                "The specified relationship would create a loop in the schedule which makes "
                "scheduling impossible";
            break;
        // Any other result, a successful addition included, opens no message box.
        default:
            return;
    }
    qrv::showMessage(text, "Could not create relationship", wxOK | wxICON_EXCLAMATION);
}
