// The cells of the activity table's group heading rows: sums, extreme
// dates and work counted over the union of the members' spans.
#include <cmath>
#include <exception>
#include <functional>
#include <optional>

#include <glog/logging.h>

#include "base/text.h"
#include "calendar/calendar.h"
#include "calendar/timerange.h"
#include "calendar/workmask.h"
#include "layout/currencytext.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/milestoneday.h"
#include "model/projectcontext.h"

namespace {

using boost::posix_time::ptime;
using Members = std::vector<const Activity*>;

TableCell rightCell(const wxString& text)
{
    return TableCell(text, TableCell::Right);
}

// A member's span as a calendar sees it: nothing when it has no calendar
// or no start.
using SpanOf =
    std::function<std::optional<schedule::TimeRange>(const Activity&, const schedule::Calendar&)>;

// The work flags of every member's span OR-ed together, from the first
// scheduled member's start in its unit. Nothing without a scheduled member.
std::optional<schedule::WorkMask> unionOf(const Members& members, const ActivityManager& manager,
                                          const SpanOf& spanOf)
{
    std::optional<schedule::WorkMask> all;
    for (const Activity* m : members) {
        if (m->currentStart().is_special())
            continue;  // unscheduled members cover no time
        // The mask is started before the calendar and the span are looked at, so a scheduled
        // member lacking either still yields a result and fixes its origin. First means first in
        // list order, which need not be the earliest start.
        if (!all)
            all.emplace(m->currentStart(), m->getBaseUnit());
        const auto calendar = manager.calendarOf(m);
        if (!calendar)
            continue;
        const std::optional<schedule::TimeRange> span = spanOf(*m, *calendar);
        // The callers compute the ends from other dates and calendar walks, so even a scheduled
        // member can come back with a special time. It is left out and the others still count.
        if (!span || span->start.is_special() || span->finish.is_special())
            continue;
        *all |= calendar->workMask(*span);
    }
    return all;
}

// Every span of a union gets the unit of the group's first member, not the unit of the member it
// belongs to.
schedule::TimeRange rangeOf(const ptime& start, const ptime& finish, const Activity& first)
{
    return schedule::TimeRange(start, finish, first.getBaseUnit());
}

// The earliest (or latest) time over the members, with "A" when every
// member at that time is actual.
TableCell extremeTime(
    const Members& members, bool earliest,
    const std::function<std::optional<std::pair<ptime, bool>>(const Activity&)>& timeOf,
    const std::function<wxString(const ptime&)>& text)
{
    // A default ptime is not_a_date_time, which is special; it stands for no value yet and lets
    // the first usable time win without a comparison.
    ptime best;
    bool actual = false;
    for (const Activity* m : members) {
        const std::optional<std::pair<ptime, bool>> value = timeOf(*m);
        if (!value || value->first.is_special())
            continue;
        const ptime& t = value->first;
        // A strictly better time brings its own mark along. The earliest of 5 May actual, 3 May
        // actual and 3 May not actual is 3 May without the "A": the second value replaces the
        // first, then the tie with the third clears the mark.
        if (best.is_special() || (earliest ? t < best : t > best)) {
            best = t;
            actual = value->second;
        } else if (t == best && !value->second) {
            // An actual value that ties leaves the mark alone, so the result does not depend on
            // the order of the members.
            actual = false;
        }
    }
    if (best.is_special())
        return TableCell();
    return rightCell(text(best) + (actual ? "A" : ""));
}

// Members that stand for a start alone. The current finish cell takes their start date and started
// state, as the current start cell takes the last date and finished state of the finish side.
bool isStartSide(const Activity& a)
{
    return a.getType() == Activity::StartMilestone || a.getType() == Activity::StartFlag;
}

bool isFinishSide(const Activity& a)
{
    return a.getType() == Activity::FinishMilestone || a.getType() == Activity::FinishFlag;
}

// Weights progress by duration: a member with 0 of 2 units remaining and one with 6 of 8 leave 6
// of 10, so the group is at 40 percent, where averaging 100 and 25 would give 62.5. Counts are
// added without converting units.
double groupPercent(const Members& members, bool original)
{
    double remaining = 0;
    double basis = 0;
    for (const Activity* m : members) {
        remaining += m->remainingDuration().count;
        basis += original ? m->duration().count : m->atCompletionDuration().count;
    }
    // A group without any duration would divide by zero here, so it goes on to count its endpoints
    // instead. With a positive basis that count is not reached.
    if (basis > 0)
        return (1.0 - remaining / basis) * 100.0;
    int endpoints = 0;
    int complete = 0;
    for (const Activity* m : members) {
        if (!m->isMilestoneOrFlag())
            continue;
        ++endpoints;
        const double p = original ? m->percentOfOriginalDuration() : m->percentComplete();
        if (std::fabs(p - 100.0) <= 0.001)
            ++complete;
    }
    // With 2 of 3 endpoints complete this gives 66.67. A group with neither duration nor endpoints
    // shows 0.
    return endpoints == 0 ? 0.0 : 100.0 * complete / endpoints;
}

// The work units at the end of F, after W's span, that run unbroken to F's
// end. The first unit after W counts too: a group of one task shows that
// task's own total float.
int32_t groupFloat(const schedule::WorkMask& w, const schedule::WorkMask& f)
{
    // The sizes are made signed so that an empty F gives index -1 and ends the walk at once; an
    // unsigned size minus one would wrap to a huge index.
    const long long wSize = static_cast<long long>(w.size());
    long long index = static_cast<long long>(f.size()) - 1;
    int32_t n = 0;
    // With 5 units in W and 9 in F, flags 1, 0, 1, 1 at indexes 5 to 8 give 2, because the walk
    // stops at the gap. An F no longer than W gives 0. Both masks were started from the same
    // member's start and unit, which the comparison of indexes relies on.
    while (index >= wSize && f.flag(static_cast<std::size_t>(index)) == 1) {
        ++n;
        --index;
    }
    return n;
}

}  // namespace

// Durations and total float go through unionOf, dates through extremeTime, percentages through
// groupPercent, and costs are added on the spot. The lambdas refer to locals of this call, which
// works because the helpers run them before returning and keep none.
TableCell TableManager::groupCellText(ColumnKind kind, const Members& members) const
{
    if (members.empty())
        return TableCell();
    auto text = [this](const ptime& t) { return dateText(t); };
    const ActivityManager* manager = project_ ? project_->shownSchedule() : nullptr;
    const Activity& first = *members.front();
    // The members' milestones by the day their own rows name.
    const LayoutData* layout = project_ ? project_->activeLayout() : nullptr;
    const MilestoneDays days(layout ? layout->storepoint() : nullptr);

    try {
        switch (kind) {
            case ColumnKind::OriginalDuration:
            case ColumnKind::DurationAtCompletion:
            case ColumnKind::ActualDuration: {
                // Without a schedule there are no calendars to lay spans on; the cell then shows 0
                // rather than staying empty.
                if (!manager)
                    return rightCell("0");
                const auto all =
                    unionOf(members, *manager, [&](const Activity& m, const schedule::Calendar& c) {
                        // The three kinds differ only in the length laid out from the current
                        // start. Spans are merged, not added: with every unit working, spans on
                        // units 1 to 5 and 3 to 7 show 7, not 10.
                        const schedule::BaseSpan d =
                            kind == ColumnKind::OriginalDuration       ? m.duration()
                            : kind == ColumnKind::DurationAtCompletion ? m.atCompletionDuration()
                                                                       : m.workedDuration();
                        return std::optional(
                            rangeOf(m.currentStart(), c.finishAfter(m.currentStart(), d), first));
                    });
                return rightCell(wxString::Format("%d", all ? all->countWork() : 0));
            }
            case ColumnKind::CurrentStart:
                return extremeTime(
                    members, true,
                    [&days](const Activity& m) {
                        // The date and the mark must come from the same event, so a finish
                        // milestone or flag gives its last date together with its finished state.
                        return isFinishSide(m)
                                   ? std::pair(days.last(m, m.currentLast()), m.isFinished())
                                   : std::pair(days.start(m, m.currentStart()), m.isStarted());
                    },
                    text);
            case ColumnKind::CurrentFinish:
                return extremeTime(
                    members, false,
                    [&days](const Activity& m) {
                        return isStartSide(m)
                                   ? std::pair(days.start(m, m.currentStart()), m.isStarted())
                                   : std::pair(days.last(m, m.currentLast()), m.isFinished());
                    },
                    text);
            case ColumnKind::ActualStart:
            case ColumnKind::ActualFinish:
            case ColumnKind::EarlyStart:
            case ColumnKind::EarlyFinish:
            case ColumnKind::LateStart:
            case ColumnKind::LateFinish: {
                const bool earliest = kind == ColumnKind::ActualStart ||
                                      kind == ColumnKind::EarlyStart ||
                                      kind == ColumnKind::LateStart;
                return extremeTime(
                    members, earliest,
                    [kind, &days](const Activity& m) -> std::optional<std::pair<ptime, bool>> {
                        // The flag is false throughout, so these columns do not carry the "A".
                        // Returning nothing takes a member out of the comparison, and a group in
                        // which all drop out gets an empty cell.
                        switch (kind) {
                            case ColumnKind::ActualStart:
                                if (m.isStarted())
                                    return std::pair(days.start(m, m.actualStart()), false);
                                break;
                            case ColumnKind::ActualFinish:
                                if (m.isFinished())
                                    return std::pair(days.last(m, m.actualLast()), false);
                                break;
                            case ColumnKind::EarlyStart:
                                if (!m.isStarted())
                                    return std::pair(days.start(m, m.earlyStart()), false);
                                break;
                            case ColumnKind::EarlyFinish:
                                if (!m.isFinished())
                                    return std::pair(days.last(m, m.earlyLast()), false);
                                break;
                            // Late dates drop out only when a member is both started and finished:
                            // one in progress still gives its late start, although its early start
                            // is already left out.
                            case ColumnKind::LateStart:
                                if (!(m.isStarted() && m.isFinished()))
                                    return std::pair(days.start(m, m.lateStart()), false);
                                break;
                            default:
                                if (!(m.isStarted() && m.isFinished()))
                                    return std::pair(days.last(m, m.lateLast()), false);
                                break;
                        }
                        return std::nullopt;
                    },
                    text);
            }
            case ColumnKind::BudgetedCost:
            case ColumnKind::CostToDate: {
                // Unscheduled members count too, since no date or calendar is involved.
                double sum = 0;
                for (const Activity* m : members)
                    sum += kind == ColumnKind::BudgetedCost ? m->totalCost() : m->billed();
                return rightCell(formatCurrency(sum, false));
            }
            case ColumnKind::CostToComplete:
                return rightCell("N/A");
            case ColumnKind::FreeFloat:
                return rightCell(wxString());
            case ColumnKind::TotalFloat: {
                if (!manager)
                    return rightCell("0");
                // W covers each member from its start over its at-completion duration; F starts at
                // the same point and runs past the current finish by the total float. If W has 5
                // units and F 8, the last three all working, the cell shows 3.
                const auto w =
                    unionOf(members, *manager, [&](const Activity& m, const schedule::Calendar& c) {
                        return std::optional(rangeOf(
                            m.currentStart(),
                            c.finishAfter(m.currentStart(), m.atCompletionDuration()), first));
                    });
                const auto f =
                    unionOf(members, *manager, [&](const Activity& m, const schedule::Calendar& c) {
                        return std::optional(
                            rangeOf(m.currentStart(),
                                    c.finishAfter(m.currentFinish(), m.totalFloat()), first));
                    });
                return rightCell(wxString::Format("%d", w && f ? groupFloat(*w, *f) : 0));
            }
            case ColumnKind::RemainingDuration: {
                if (!manager)
                    return rightCell("0");
                const auto all =
                    unionOf(members, *manager, [&](const Activity& m, const schedule::Calendar& c) {
                        const schedule::BaseSpan remaining = m.remainingDuration();
                        // Steps back from the last date by the remaining work on the member's own
                        // calendar, so the work before that point stays out of the union.
                        const ptime from = c.addWork(
                            m.currentLast(), schedule::BaseSpan(-remaining.count, remaining.unit));
                        return std::optional(rangeOf(from, m.currentFinish(), first));
                    });
                return rightCell(
                    wxString::Format("%u", static_cast<unsigned>(all ? all->countWork() : 0)));
            }
            case ColumnKind::PercentComplete:
                return rightCell(wxString::Format("%.2f%%", groupPercent(members, false)));
            case ColumnKind::OriginalPercentComplete:
                return rightCell(wxString::Format("%.2f%%", groupPercent(members, true)));
            default:
                return TableCell();
        }
    } catch (const std::exception& e) {
        // A calendar that cannot reach a date must not take the table down.
        LOG(ERROR) << "Could not compute group cell " << static_cast<int>(kind) << ": " << e.what();
        return TableCell();
    }
}
