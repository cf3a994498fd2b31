// What the project view does for its windows' mouse handling: the
// feedback of the action in progress that the chart draws, the limits and
// selections the actions ask for, the status bar's date under the pointer
// and the relationship commands of the chart's context menus.
#include <cmath>

#include <wx/statusbr.h>

#include "app/mainstatusbar.h"
#include "app/quorviaapp.h"
#include "app/quorviastatusbar.h"
#include "command/activityselection.h"
#include "layout/layoutdata.h"
#include "model/relationshipqueries.h"
#include "model/storepoint.h"
#include "organize/barorganization.h"
#include "organize/organizeditem.h"
#include "project/projectdata.h"
#include "view/activitydrag.h"
#include "view/chartactions.h"
#include "view/mouseaction.h"
#include "view/networkactions.h"
#include "view/projectview.h"
#include "view/viewcommands.h"

// Answers what the chart and its mouse actions ask of the view, mostly by reading state kept
// elsewhere: the active action for the feedback, the layout's storepoint for the data date, the
// organized rows for a range selection. The feedback is built afresh on each call, so these
// methods keep no copy of a drag. The context relationship works differently: setting it also
// stores the relationships that join its two activities at that moment, and the later lookup hands
// that list and the present one to followLink, so that a delete acts on the link as it now stands.
MouseFeedback ProjectView::mouseFeedback() const
{
    MouseFeedback feedback;
    const std::shared_ptr<MouseAction> action = ActiveMouseAction::get();
    // The active action is reached through a static, not through this view, so one that belongs to
    // another view must be turned away here. Printing gets the empty feedback too.
    if (!action || action->view() != this || isPrinting())
        return feedback;
    const int state = ActiveMouseAction::state();
    if (state != ActiveMouseAction::BarChart && state != ActiveMouseAction::Network)
        return feedback;
    if (action->type() == MouseAction::BoxSelect) {
        // The casts in this chain are unchecked and rely on type() naming the object's real class,
        // so a new branch must pair the two correctly.
        const auto& box = static_cast<const MA_BoxSelect&>(*action);
        if (!box.finished()) {
            BoxSelectionFeedback band;
            band.view = this;
            band.x = box.x();
            band.y = box.y();
            band.width = box.width();
            band.height = box.height();
            feedback.boxSelection = band;
        }
    } else if (action->type() == MouseAction::ActivityDragLeft ||
               action->type() == MouseAction::ActivityDragRight) {
        const auto& drag = static_cast<const MA_ActivityDrag&>(*action);
        // A line is reported only while a link is being pulled: a drag outside link mode, or one
        // whose relationship is already made, leaves the feedback empty.
        if (drag.linkMode() && !drag.relationshipMade()) {
            ActivityDragFeedback line;
            line.dragActive = true;
            line.validTarget = drag.overTarget();
            // Truncation goes toward zero, so 12.9 becomes 12 and -0.5 becomes 0.
            line.anchorX = static_cast<int>(std::trunc(drag.anchorX()));
            line.anchorY = static_cast<int>(std::trunc(drag.anchorY()));
            line.currentX = drag.pointerX();
            line.currentY = drag.pointerY();
            line.rowEdge1 = drag.bandTop();
            line.rowEdge2 = drag.bandBottom();
            feedback.activityDrag = line;
        }
    } else if (action->type() == MouseAction::DrawNetworkActivity) {
        const auto& drawn = static_cast<const MA_DrawNetworkActivity&>(*action);
        if (drawn.drawing())
            feedback.networkActivity =
                NetworkActivityFeedback{drawn.newStart(), drawn.newFinish(), drawn.line()};
    } else if (action->type() == MouseAction::DrawNetworkImage) {
        const auto& image = static_cast<const MA_DrawNetworkImage&>(*action);
        if (image.resizing())
            feedback.imageResize = LooseImageResizeFeedback{image.sizeChange(), image.corner()};
    } else if (action->type() == MouseAction::NetworkCodeHeading) {
        feedback.codeHeadingDrag =
            !static_cast<const MA_NetworkActivityCodeHeading&>(*action).committed();
    }
    return feedback;
}

boost::posix_time::ptime ProjectView::schedulingDataDate() const
{
    LayoutData* layout = activeLayout();
    const Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    if (!storepoint)
        return {};
    // During a progress update the proposed date applies instead of the stored one. Without a
    // storepoint the caller gets a ptime that holds no date.
    return isUpdating() ? storepoint->proposedDataDate : storepoint->dataDate;
}

// Walks the rows in display order and starts at whichever of the two activities comes first, so
// the caller need not order them: with rows A, B, C, D, anchor D and other B, it selects B, C and
// D. Nothing is cleared first; the run adds to what is already selected.
void ProjectView::selectRows(const Activity* anchor, const Activity* other)
{
    ProjectData* data = project();
    if (!data || !selection_)
        return;
    bool inRun = false;
    for (const OrganizedItem* item : data->barOrganization().getRows()) {
        if (item->kind() != OrganizedItemKind::BarActivity)
            continue;
        const Activity* activity = static_cast<const OrganizedActivity*>(item)->activity();
        if (!activity)
            continue;
        if (!inRun) {
            if (activity != anchor && activity != other)
                continue;
            selection_->select(activity);
            // The same activity given twice is a run of one. Without this return the loop would go
            // on looking for a second end.
            if (anchor == other)
                return;
            inRun = true;
            continue;
        }
        selection_->select(activity);
        if (activity == anchor || activity == other)
            return;
    }
}

// No value means the hook is absent or returned false; a hook that succeeds without naming a
// successor gives an empty list, so callers can tell the two apart.
std::optional<std::vector<Relationship>> ProjectView::chooseSuccessors(Activity& predecessor,
                                                                       Relationship::Type type)
{
    // The Add Successor dialog lives in a library above the view.
    const QuorviaApp* app = quorviaAppIfAny();
    if (!app || !app->hooks().chooseSuccessors)
        return std::nullopt;
    // Starts as the caller's type and is read back after the hook, so one type applies to all the
    // new relationships, each with a lag of zero days.
    int chosenType = type;
    std::vector<Activity*> successors;
    if (!app->hooks().chooseSuccessors(*this, predecessor, chosenType, successors))
        return std::nullopt;
    std::vector<Relationship> relationships;
    for (Activity* successor : successors) {
        Relationship r(&predecessor, successor);
        r.setType(Relationship::Type(chosenType));
        r.setLag(schedule::BaseSpan(0, schedule::Day));
        relationships.push_back(r);
    }
    return relationships;
}

void ProjectView::showCursorDate(const boost::posix_time::ptime& t)
{
    // The one place where the chart's date under the pointer reaches the
    // status bar: its last field.
    cursorDateShown_ = !t.is_special();
    // The view's own status bar takes precedence over the main one.
    wxStatusBar* bar = statusBar_ ? statusBar_.get() : mainStatusBar();
    if (auto* main = dynamic_cast<QuorviaStatusBar*>(bar)) {
        main->setCursorDate(this, cursorDateShown_ ? t : boost::posix_time::ptime());
        return;
    }
    // A plain bar with fewer than four fields is left alone, so the date does not overwrite
    // another text there. With four fields it goes to index 3.
    if (!bar || bar->GetFieldsCount() < 4)
        return;
    const ProjectData* data = project();
    const wxString text = cursorDateShown_ && data ? data->formatDate(t) : wxString();
    // The qualified call bypasses virtual dispatch, so an override of SetStatusText in a derived
    // bar is not run.
    bar->wxStatusBar::SetStatusText(text, bar->GetFieldsCount() - 1);
}

namespace {

std::vector<Relationship> relationshipsBetween(const Relationship& link)
{
    // Stays empty when either end of the link is missing.
    std::vector<Relationship> pair;
    if (link.getPredecessor() && link.getSuccessor())
        relationshipsWithin({link.getPredecessor(), link.getSuccessor()}, pair);
    return pair;
}

}  // namespace

void ProjectView::setContextRelationship(const std::optional<Relationship>& relationship)
{
    contextRelationship_ = relationship;
    // The list must be taken together with the relationship, since it records the state that later
    // lookups start from.
    contextPair_ = relationship ? relationshipsBetween(*relationship) : std::vector<Relationship>();
}

// Empty when no relationship is set or when followLink finds no present counterpart.
std::optional<Relationship> ProjectView::contextRelationshipNow() const
{
    if (!contextRelationship_)
        return std::nullopt;
    return followLink(*contextRelationship_, contextPair_, relationshipsBetween(*contextRelationship_));
}

void ProjectView::onDeleteContextRelationship(wxCommandEvent&)
{
    if (!contextRelationship_)
        return;
    // Built after the command's gate, which may have stored a lag or type
    // held for this relationship in a pane. One gone from the schedule is
    // named by the command, which deletes nothing.
    const Relationship relationship = contextRelationshipNow().value_or(*contextRelationship_);
    // The local copy keeps the relationship for the command, so the stored one can be dropped
    // before the schedule changes.
    setContextRelationship(std::nullopt);
    viewcommands::deleteRelationships(*this, {relationship});
}
