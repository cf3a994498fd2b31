// The cells of the activity table's activity rows.
#include <wx/string.h>

#include "calendar/calendar.h"
#include "layout/currencytext.h"
#include "layout/dateforunit.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/milestoneday.h"
#include "model/projectcontext.h"
#include "model/relationship.h"
#include "model/storepoint.h"

namespace {

using posix_time = boost::posix_time::ptime;

// Left-aligned and without text. It is not equal to right(wxString()), since TableCell's
// comparison includes the alignment.
const TableCell kEmpty;

TableCell right(const wxString& text)
{
    return TableCell(text, TableCell::Right);
}

TableCell left(const wxString& text)
{
    return TableCell(text, TableCell::Left);
}

// For a value that the activity's type does not have; dimmed to set it apart from real values.
TableCell notApplicable()
{
    return TableCell("N/A", TableCell::Right, true);
}

// For a date the activity could have but that is not set, as opposed to notApplicable().
TableCell unscheduled()
{
    return TableCell("Unscheduled", TableCell::Right, true);
}

// Shows the bare number without its unit.
TableCell count(const schedule::BaseSpan& span)
{
    return right(wxString::Format("%d", span.count));
}

// The value is taken as a percentage already, not a fraction: 12.5 gives "12.50%".
TableCell percent(double value)
{
    return right(wxString::Format("%.2f%%", value));
}

bool isType(const Activity& a, Activity::Type t1, Activity::Type t2)
{
    return a.getType() == t1 || a.getType() == t2;
}

bool isFlagOrHammock(const Activity& a)
{
    return a.getType() == Activity::StartFlag || a.getType() == Activity::FinishFlag ||
           a.getType() == Activity::Hammock;
}

// A type outside the list gives the empty text, which cellText() turns into an empty cell. The
// same holds for typeText().
wxString constraintText(int32_t type)
{
    switch (type) {
        case Constraint::AsLateAsPossible:
            return "As late as possible";
        case Constraint::FinishNoEarlier:
            return "Finish no earlier";
        case Constraint::FinishNoLater:
            return "Finish no later";
        case Constraint::MustStartOn:
            return "Must start on";
        case Constraint::MustFinishOn:
            return "Must finish on";
        case Constraint::StartNoEarlier:
            return "Start no earlier";
        case Constraint::StartNoLater:
            return "Start no later";
        default:
            return wxString();
    }
}

wxString typeText(int32_t type)
{
    switch (type) {
        case Activity::Task:
            return "Task";
        case Activity::StartMilestone:
            return "Start Milestone";
        case Activity::FinishMilestone:
            return "Finish Milestone";
        case Activity::StartFlag:
            return "Start Flag";
        case Activity::FinishFlag:
            return "Finish Flag";
        case Activity::Hammock:
            return "Hammock";
        default:
            return wxString();
    }
}

// "10FS, 20SS+2d*": the other end's id, the type, a lag in days whatever
// its unit, and a star for a driving link.
wxString relationshipList(const std::vector<Relationship>& relationships, bool predecessors,
                          const ActivityManager* manager)
{
    wxString text;
    for (const Relationship& r : relationships) {
        const Activity* other = predecessors ? r.getPredecessor() : r.getSuccessor();
        // Tests the text built so far, so no comma precedes the first entry.
        if (!text.empty())
            text += ", ";
        // A link whose other end is null still shows its type and lag, only without an id and
        // without a star.
        if (other)
            text += other->getId();
        // An unset type shows nothing rather than the model's "Unknown".
        if (r.getType() != Relationship::Unset)
            text += r.typeAbbreviation();
        const int32_t lag = r.getLag().count;
        // A negative number brings its own sign, so only a positive lag needs a written plus: 2
        // gives "+2d", -3 gives "-3d", and 0 adds nothing.
        if (lag != 0)
            text += wxString::Format(lag > 0 ? "+%dd" : "%dd", lag);
        // The driving test needs a calendar from the manager, so without a storepoint no link gets
        // a star.
        if (manager && other && r.isDriving(manager->calendarOf(other)))
            text += "*";
    }
    return text;
}

}  // namespace

// Without a project the unit falls back to days, and without an active layout the format is a
// default DateFormat, so a date can be formatted before either exists.
wxString TableManager::dateText(const posix_time& t) const
{
    const schedule::BaseUnit unit = project_ ? project_->baseUnit() : schedule::Day;
    const LayoutData* active = project_ ? project_->activeLayout() : nullptr;
    return formatDateForUnit(t, unit, active ? active->getDateFormat() : DateFormat());
}

// Each column kind picks its own text, alignment and dimming. In the date and float columns the
// order of the tests decides what wins when several apply: a blank for a side or state that has no
// value, "N/A" for a type without one, "Unscheduled" for an unset date.
TableCell TableManager::cellText(const Column& column,
                                 const std::shared_ptr<Storepoint>& storepoint,
                                 const Activity& a) const
{
    // Null when there is no storepoint; the cases below that use it check for that or pass it on
    // to relationshipList(), which does.
    const ActivityManager* manager = storepoint ? storepoint->activityManager() : nullptr;
    // The "A" marks a current date that has actually happened. The actual-date columns leave it
    // off, as their dates are all actual.
    auto date = [this](const posix_time& t, bool actual = false) {
        return right(dateText(t) + (actual ? "A" : ""));
    };
    // A milestone's dates name its day by one rule, the reports' and the
    // exports' too.
    const MilestoneDays days(storepoint.get());

    switch (column.kind) {
        case ColumnKind::Id:
            return TableCell(a.getId(), TableCell::Centre);
        case ColumnKind::Constraint: {
            const wxString text = constraintText(a.getConstraint().type);
            return text.empty() ? kEmpty : left(text);
        }
        case ColumnKind::Storepoint:
            return kEmpty;
        case ColumnKind::Description:
            return left(a.getDescription());
        case ColumnKind::OriginalDuration:
            return count(a.duration());
        case ColumnKind::DurationAtCompletion:
            return count(a.atCompletionDuration());
        case ColumnKind::ActualDuration:
            return count(a.workedDuration());
        case ColumnKind::CurrentStart:
            // A finish milestone or finish flag has no start to show; the finish columns leave out
            // the start types in the same way.
            if (isType(a, Activity::FinishMilestone, Activity::FinishFlag))
                return kEmpty;
            return date(days.start(a, a.currentStart()), a.isStarted());
        case ColumnKind::CurrentFinish:
            if (isType(a, Activity::StartMilestone, Activity::StartFlag))
                return kEmpty;
            // The finish columns take the activity's last moment, not its finish, and pass it
            // through days.last(). Actual, early and late finish do the same, so they name days
            // alike.
            return date(days.last(a, a.currentLast()), a.isFinished());
        case ColumnKind::ActualStart:
            if (a.isStarted() && !isType(a, Activity::FinishMilestone, Activity::FinishFlag))
                return date(days.start(a, a.actualStart()));
            return kEmpty;
        case ColumnKind::ActualFinish:
            if (a.isFinished() && !isType(a, Activity::StartMilestone, Activity::StartFlag))
                return date(days.last(a, a.actualLast()));
            return kEmpty;
        case ColumnKind::EarlyStart:
            // Tested before the date, so a started activity without an early start shows a blank
            // and not "Unscheduled".
            if (isType(a, Activity::FinishMilestone, Activity::FinishFlag) || a.isStarted())
                return kEmpty;
            // True for an unset or infinite ptime, which has no calendar day to format.
            if (a.earlyStart().is_special())
                return unscheduled();
            return date(days.start(a, a.earlyStart()));
        case ColumnKind::EarlyFinish:
            if (isType(a, Activity::StartMilestone, Activity::StartFlag) || a.isFinished())
                return kEmpty;
            if (a.earlyLast().is_special())
                return unscheduled();
            return date(days.last(a, a.earlyLast()));
        case ColumnKind::LateStart:
            // Comes before the started test, so a hammock under way still shows "N/A". Finish
            // flags have left by this point, which is why the next test names only the finish
            // milestone.
            if (isFlagOrHammock(a))
                return notApplicable();
            if (a.isStarted() || a.getType() == Activity::FinishMilestone)
                return kEmpty;
            if (a.lateStart().is_special())
                return unscheduled();
            return date(days.start(a, a.lateStart()));
        case ColumnKind::LateFinish:
            if (isFlagOrHammock(a))
                return notApplicable();
            // Only finishing blanks this cell: an activity that is started but not finished still
            // shows its late finish.
            if (a.isFinished() || a.getType() == Activity::StartMilestone)
                return kEmpty;
            if (a.lateLast().is_special())
                return unscheduled();
            return date(days.last(a, a.lateLast()));
        case ColumnKind::ActivityType: {
            const wxString text = typeText(a.getType());
            return text.empty() ? kEmpty : left(text);
        }
        case ColumnKind::BudgetedCost:
            return right(formatCurrency(a.totalCost(), false));
        case ColumnKind::CostToDate:
            return right(formatCurrency(a.billed(), false));
        case ColumnKind::Calendar: {
            if (!manager)
                return kEmpty;
            const auto calendar = manager->calendarOf(&a);
            // The calendar may be null, which leaves the name empty. The name is a UTF-8 string
            // and is converted as such, so accented letters survive.
            const wxString name = calendar ? wxString::FromUTF8(calendar->getName().c_str()) : "";
            // An activity on the default calendar shows that calendar's name in brackets, for
            // example "Default (Standard)", which tells it from one assigned the same calendar by
            // name.
            if (manager->usesDefaultCalendar(&a))
                return left("Default (" + name + ")");
            return left(name);
        }
        case ColumnKind::CostAccount:
            return manager ? left(manager->getCostAccount(a.getCostAccount()).description) : kEmpty;
        case ColumnKind::CostToComplete:
            return left("Not Implemented");
        case ColumnKind::FreeFloat:
        case ColumnKind::TotalFloat:
            // Blank only when both started and finished, so an activity in progress keeps its
            // float. This comes before the type test, so a completed hammock is blank here while
            // its late dates still read "N/A".
            if (a.isStarted() && a.isFinished())
                return kEmpty;
            if (isFlagOrHammock(a))
                return notApplicable();
            // Both float columns share the tests above and differ only in the value picked here.
            return count(column.kind == ColumnKind::FreeFloat ? a.freeFloat() : a.totalFloat());
        case ColumnKind::RemainingDuration:
            return count(a.remainingDuration());
        case ColumnKind::PercentComplete:
            return percent(a.percentComplete());
        case ColumnKind::OriginalPercentComplete:
            return percent(a.percentOfOriginalDuration());
        case ColumnKind::Predecessors:
            // The flag makes the list name the predecessor's end of each link; the successors
            // column passes false to name the other end.
            return left(relationshipList(a.predecessors(), true, manager));
        case ColumnKind::Successors:
            return left(relationshipList(a.successors(), false, manager));
        case ColumnKind::ActivityCode: {
            // The code columns follow the schedule the active layout shows,
            // whichever storepoint's row is drawn.
            const ActivityManager* shown = project_ ? project_->shownSchedule() : nullptr;
            // Right-aligned even when empty, like the code values themselves, so the column keeps
            // one alignment.
            if (!shown)
                return right(wxString());
            const ActivityManager::CodeValues values = shown->codeValuesOf(&a);
            // column.extra is the key that picks this column's code; an activity with no value for
            // it gets an empty text.
            const auto it = values.find(column.extra);
            return right(it == values.end() ? wxString() : it->second);
        }
        default:
            return kEmpty;
    }
}
