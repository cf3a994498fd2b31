// The activity and relationship steps of the P3 import: one activity per
// ACT.P3 record with its dates, spans, constraint, code values, calendar
// and network line; the WBS values of WBS.P3; the links of REL.P3.
#include <glog/logging.h>

#include "base/legacytext.h"
#include "base/text.h"
#include "convert/btrievefields.h"
#include "convert/p3projectreader.h"
#include "imex/atcompletion.h"
#include "imex/import_p3.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitycode.h"
#include "model/activitymanager.h"

namespace qrvimp {

namespace {

using boost::posix_time::ptime;

// P3 finishes are inclusive days; the model's are exclusive ends.
ptime afterDay(const ptime& t)
{
    // A finish on 14 March becomes 15 March 00:00. A missing date passes through unchanged, so
    // callers need not test for one first.
    return t.is_special() ? t : t + boost::gregorian::days(1);
}

// Codes outside the list, such as 1 or 7, give `fallback`; importActivities passes the type a new
// activity already has.
Activity::Type typeOf(std::uint8_t code, Activity::Type fallback)
{
    switch (code) {
        case 0:
            return Activity::Task;
        case 3:
            return Activity::StartMilestone;
        case 4:
            return Activity::FinishMilestone;
        case 5:
            return Activity::Hammock;
        case 8:
            return Activity::StartFlag;
        case 9:
            return Activity::FinishFlag;
        default:
            return fallback;
    }
}

// An unknown code gives Unset, which the finish milestone adjustment in importRelationships leaves
// as it is.
Relationship::Type relationshipTypeOf(std::int16_t code)
{
    switch (code) {
        case 1:
            return Relationship::StartToStart;
        case 2:
            return Relationship::FinishToStart;
        case 3:
            return Relationship::FinishToFinish;
        case 4:
            return Relationship::StartToFinish;
        default:
            return Relationship::Unset;
    }
}

// The constraint of the start and finish codes, if any.
std::optional<Constraint> constraintOf(const mpp::P3ActivityRecord& r)
{
    const std::int16_t startCode = r.startCode();
    // Made unsigned so that a negative code turns into a large number: -1 becomes 65535 and falls
    // under "no finish constraint" in the test below.
    const std::uint16_t finishCode = static_cast<std::uint16_t>(r.finishCode());
    if (!(startCode >= 1 && startCode <= 98) && finishCode > 97)
        return std::nullopt;
    const ptime start = p3DateNumber(r.startDate());
    const ptime finish = p3DateNumber(r.finishDate());
    // An activity gets one constraint at most, so the order of these tests is the precedence:
    // start codes 1 and 3, then finish codes 2 and 4, then start codes 10 and 11. With start code
    // 1 and finish code 4 only StartNoEarlier survives. The date may still be not-a-date-time;
    // importActivities tests for that.
    if (startCode == 1)
        return Constraint(Constraint::StartNoEarlier, start);
    if (startCode == 3)
        return Constraint(Constraint::FinishNoEarlier, start);
    if (finishCode == 2)
        return Constraint(Constraint::StartNoLater, finish);
    if (finishCode == 4)
        return Constraint(Constraint::FinishNoLater, finish);
    if (startCode == 10)
        return Constraint(Constraint::MustStartOn, start);
    if (startCode == 11)
        return Constraint(Constraint::MustFinishOn, start);
    return std::nullopt;
}

}  // namespace

// Works in two passes: the first adds the activities with their code values, the second puts WBS
// values on them by identifier. Both rely on the calendar, code and WBS maps, so the steps that
// fill those must have run. A record that can't be used is skipped and never fails the step.
bool P3ImportEngine::importActivities()
{
    ActivityManager& s = schedule();
    LayoutData& active = layout();
    const schedule::BaseUnit unit = baseUnit();

    mpp::BtrieveFile cursor = reader_->newCursor();
    mpp::P3ActivityRecord r;
    for (int32_t line = 1; reader_->readActivities(projectName_, projectDirectory_, r, &cursor);
         ++line) {
        // Called before the duplicate test, so skipped records count towards the progress total
        // too.
        updateProgress(wxEmptyString);
        const wxString id = qrv::textFromFile(r.id());
        // The activity already stored under the identifier keeps its values,
        // codes, calendar and line: a second record never changes it.
        if (s.hasActivity(id)) {
            LOG(ERROR) << "Could not import activity \"" << qrv::toUtf8(id)
                       << "\" because another activity already has that ID";
            continue;
        }

        Activity a(id, unit);
        a.setDescription(qrv::textFromFile(r.description()));
        // Must come before the dates are stored, since the type decides below which of them the
        // activity takes.
        a.setType(typeOf(r.typeCode(), a.getType()));

        // All four begin as not-a-date-time. Each switch fills either the current or the actual
        // date of its end, so at most one of the two start tests further down succeeds.
        ptime currentStart, actualStart, currentFinish, actualFinish;
        switch (r.startCode()) {
            case 2:
                a.clearActualStart();
                currentStart = p3Date(r.secondStart());
                break;
            case 10:
                actualStart = p3Date(r.firstStart());
                break;
            case 99:
                actualStart = p3DateNumber(r.startDate());
                break;
            default:
                a.clearActualStart();
                currentStart = p3Date(r.firstStart());
                break;
        }
        switch (r.finishCode()) {
            case 4:
                a.clearActualFinish();
                currentFinish = p3Date(r.secondFinish());
                break;
            case 11:
                actualFinish = p3Date(r.firstFinish());
                break;
            case 99:
                actualFinish = p3DateNumber(r.finishDate());
                break;
            default:
                a.clearActualFinish();
                currentFinish = p3Date(r.firstFinish());
                break;
        }

        a.setDuration({r.duration(), unit});
        a.setRemainingDuration({r.remainingDuration(), unit});

        switch (a.getType()) {
            case Activity::StartMilestone:
            case Activity::StartFlag:
                if (!currentStart.is_special())
                    a.setCurrentStart(currentStart);
                if (!actualStart.is_special())
                    a.setActualStart(actualStart);
                break;
            case Activity::FinishMilestone:
            case Activity::FinishFlag:
                if (!currentStart.is_special())
                    a.setCurrentFinish(afterDay(currentFinish));
                if (!actualStart.is_special())
                    a.setActualFinish(afterDay(actualFinish));
                break;
            default:
                // The start decides whether the current or the actual pair is stored. For an
                // activity that has started but not finished, the actual finish handed on is
                // not-a-date-time.
                if (!currentStart.is_special()) {
                    a.setCurrentStart(currentStart);
                    a.setCurrentFinish(afterDay(currentFinish));
                }
                if (!actualStart.is_special()) {
                    a.setActualStart(actualStart);
                    a.setActualFinish(afterDay(actualFinish));
                }
                break;
        }

        a.setFreeFloat({r.freeFloat(), unit});
        a.setTotalFloat({r.totalFloat(), unit});
        if (const std::optional<Constraint> c = constraintOf(r)) {
            if (c->datetime.is_special())
                LOG(ERROR) << "The constraint of activity \"" << qrv::toUtf8(id)
                           << "\" has no date and is not imported";
            else
                a.setConstraint(*c);
        }

        // P3 keeps no duration at completion: what a schedule run would
        // measure on the activity's calendar.
        const auto ownCalendar = calendarMap_.find(r.calendar());
        // The default calendar only stands in for the calculation here; an activity whose calendar
        // number isn't in the map gets no calendar assigned below.
        const CalendarPtr calendar =
            ownCalendar != calendarMap_.end() ? ownCalendar->second : s.getDefaultCalendar();
        settleAtCompletion(a, calendar.get());

        // From here on the schedule is addressed by identifier or through `stored`, no longer
        // through `a`. When nothing was stored, the codes, line and calendar are skipped as well.
        const Activity* stored = s.addActivity(a);
        if (!stored)
            continue;

        // The code values, field by field at the header's widths.
        const std::string area = r.codeArea();
        std::size_t at = 0;
        for (int n = 1; n <= codeFieldCount_; ++n) {
            const std::size_t width = static_cast<std::size_t>(codeFieldWidths_[n - 1]);
            // Guards against a short code area, since substr throws when it starts past the end.
            // With widths 2 and 3, "AB123" gives "AB" and "123", while "AB" gives "AB" and an
            // empty piece.
            const std::string piece = at < area.size() ? area.substr(at, width) : std::string();
            // Advances before the lookup, so a field missing from the code map still uses up its
            // width and later fields stay aligned.
            at += width;
            const auto code = codeMap_.find(n);
            if (code == codeMap_.end())
                continue;
            const wxString text = qrv::textFromFile(mpp::trimmedFieldText(piece));
            // Stays in place for a blank field and also for a text the code doesn't list.
            wxString value = unassignedCodeValue;
            if (!text.empty()) {
                const auto known = code->second.values.find(text);
                if (known != code->second.values.end())
                    value = known->second;
            }
            s.setCodeValue(id, code->second.name, value);
        }

        active.setNetworkLine(id, line);
        if (ownCalendar != calendarMap_.end())
            s.setActivityCalendar(stored, ownCalendar->second);
    }

    mpp::BtrieveFile wbsCursor = reader_->newCursor();
    mpp::P3WbsRecord w;
    while (reader_->readWbs(projectName_, projectDirectory_, w, &wbsCursor)) {
        const wxString id = qrv::textFromFile(w.activityId());
        if (!s.hasActivity(id)) {
            LOG(WARNING) << "WBS element of activity \"" << qrv::toUtf8(id)
                         << "\" not imported: there is no such activity";
            continue;
        }
        const std::vector<std::string> parts = splitWbsCode(w.code(), reader_->wbsLevels());
        std::string prefix;
        for (const std::string& part : parts) {
            // The map is keyed by the whole path, not the single part: parts "01" and "02" look up
            // "01", then "0102". Equal parts under different parents stay apart, and an unknown
            // prefix doesn't stop deeper ones from being tried.
            prefix += part;
            const auto entry = wbsMap_.find(prefix);
            if (entry == wbsMap_.end())
                continue;
            s.setCodeValue(
                id, entry->second.codeName,
                entry->second.valueName.empty() ? noneCodeValue : entry->second.valueName);
        }
        // Levels below the code's own depth are set to none explicitly: with two parts and a
        // deepest level of 4, levels 3 and 4.
        for (std::size_t level = parts.size() + 1; level <= deepestWbsLevel_; ++level)
            s.setCodeValue(id, wxString::Format("WBS Level %d", int(level)), noneCodeValue);
    }
    return true;
}

// Needs the activities in the schedule already, as both ends are looked up there. A link lacking
// either end is logged and dropped, and the step still succeeds.
bool P3ImportEngine::importRelationships()
{
    ActivityManager& s = schedule();
    mpp::BtrieveFile cursor = reader_->newCursor();
    mpp::P3RelationshipRecord r;
    while (reader_->readRelationships(projectName_, projectDirectory_, r, &cursor)) {
        const wxString predecessorId = qrv::textFromFile(r.predecessor());
        const wxString successorId = qrv::textFromFile(r.successor());
        Activity* predecessor =
            s.hasActivity(predecessorId) ? s.findActivity(predecessorId) : nullptr;
        if (!predecessor)
            LOG(ERROR) << "Could not import relationship because predecessor activity with ID \""
                       << qrv::toUtf8(predecessorId) << "\" could not be found";
        Activity* successor = s.hasActivity(successorId) ? s.findActivity(successorId) : nullptr;
        if (!successor)
            LOG(ERROR) << "Could not import relationship because successor activity with ID \""
                       << qrv::toUtf8(successorId) << "\" could not be found";
        // Tested only after both lookups, so a link with two unknown ends logs both identifiers.
        if (!predecessor || !successor)
            continue;

        Relationship link(predecessor, successor);
        Relationship::Type type = relationshipTypeOf(r.typeCode());
        // importActivities gives these types a finish but no start, so a link aimed at the
        // successor's start is turned to its finish: finish-to-start becomes finish-to-finish,
        // start-to-start becomes start-to-finish. The other types already end at the finish.
        if (successor->isFinishMilestone() || successor->isFinishFlag()) {
            if (type == Relationship::FinishToStart)
                type = Relationship::FinishToFinish;
            else if (type == Relationship::StartToStart)
                type = Relationship::StartToFinish;
        }
        link.setType(type);
        link.setLag({r.lag(), baseUnit()});
        s.relate(link, true);
        updateProgress(wxEmptyString);
    }
    return true;
}

}  // namespace qrvimp
