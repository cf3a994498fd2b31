// The records of the SDEF file that describe the activities: ACTV, PRED,
// UNIT and PROG.
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "base/text.h"
#include "calendar/calendar.h"
#include "imex/exporteddates.h"
#include "imex/exportfile.h"
#include "imex/sdefexportengine.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/resource.h"

namespace qrvexp {

namespace {

const char kRecordEnd[] = "\r\n";

std::string right(const std::string& text, std::size_t width)
{
    return padded(text, width, false);
}

std::string left(const std::string& text, std::size_t width)
{
    return padded(text, width, true);
}

// A whole number with an optional sign and nothing else, within 32 bits.
bool wholeNumber(const std::string& text, int& value)
{
    // A sign may stand only in front: "+12" gives 12 and "-5" gives -5, while "7 ", "1.5" and
    // "3-4" are refused. On a false return, value keeps what the caller had in it.
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    if (at == text.size())
        return false;
    int64_t number = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return false;
        number = number * 10 + (text[at] - '0');
        // 2147483648 is let through as the magnitude of the lowest negative number. Stopping
        // beyond it also keeps a long row of digits from overflowing the 64-bit sum.
        if (number > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return false;
    }
    // The sign decides about that one extra value: "-2147483648" is accepted, "2147483648" is
    // refused.
    number = negative ? -number : number;
    if (number > std::numeric_limits<int32_t>::max() ||
        number < std::numeric_limits<int32_t>::min())
        return false;
    value = int(number);
    return true;
}

bool isWhite(char c)
{
    // Compares plain ASCII characters without the locale, so bytes of a multi-byte UTF-8 character
    // are not taken for white space.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string trimWhite(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isWhite(text[first]))
        ++first;
    while (last > first && isWhite(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Sums of one activity's resource use.
struct ResourceFigures {
    double quantity = 0.0;
    double toDate = 0.0;
    double cost = 0.0;

    // The cost per use is spread over the quantity: 40 units at a rate of 50 plus 100 per use cost
    // 2100, or 52.5 each. A quantity of nearly zero gives 0 instead of a huge quotient.
    double unitCost() const { return std::fabs(quantity) > 0.0001 ? cost / quantity : 0.0; }
};

// UNIT counts an assignment's quantity over the whole activity (a rate
// per base unit times the duration at completion); PROG its allocation as
// stored.
ResourceFigures figuresOf(const ActivityManager& schedule, const Activity& activity,
                          bool wholeQuantity)
{
    ResourceFigures f;
    const double percent = activity.percentComplete();
    for (const ResourceAssignment& a :
         schedule.resourceLibrary().assignmentsOfActivity(&activity)) {
        // With wholeQuantity, an allocation of 8 per base unit on an activity of 5 units at
        // completion counts 40; assignments of another fixed type count as stored.
        double quantity = a.allocation;
        if (wholeQuantity && a.fixedType == ResourceAssignment::Base)
            quantity *= activity.atCompletionDuration().count;
        f.quantity += quantity;
        // Progress is the activity's percentage applied to each assignment: at 25 percent, 10 of
        // those 40 count as done.
        f.toDate += quantity * percent / 100.0;
        // The cost per use is added once per assignment. Without a resource the quantity still
        // counts but brings no cost.
        if (a.resource)
            f.cost += quantity * a.resource->monetaryRate + a.resource->monetaryCostPerUse;
    }
    return f;
}

// The days of an activity's start and finish: a finish is the last day of
// work, as the PROJ record's project finish; a milestone is one day, its
// start and finish alike, the day the table names.
ShownPeriod shown(const MilestoneDays& days, const Activity& a, bool late)
{
    return late ? shownPeriod(days, a, a.lateStart(), a.lateLast())
                : shownPeriod(days, a, a.currentStart(), a.currentLast());
}

boost::posix_time::ptime startDay(const MilestoneDays& days, const Activity& a, bool late)
{
    return shown(days, a, late).start;
}

boost::posix_time::ptime inclusiveFinish(const MilestoneDays& days, const Activity& a, bool late)
{
    return shown(days, a, late).finish;
}

}  // namespace

std::string sdefUnitLabel(const std::vector<std::string>& labels)
{
    // The set folds repeated labels, so several resources measured in "Days" still share one. No
    // label, or two different ones, fall back to "Hrs".
    const std::set<std::string> distinct(labels.begin(), labels.end());
    std::string label = distinct.size() == 1 ? *distinct.begin() : std::string("Hrs");
    label = trimWhite(label);
    // Only a label longer than three bytes loses its vowels, so that more of its consonants
    // survive the cut: "Days" becomes "Dys", while "Ton" stays as it is.
    if (label.size() > 3) {
        std::string kept;
        for (char c : label)
            if (std::string_view("aeiouAEIOU").find(c) == std::string_view::npos)
                kept.push_back(c);
        label = kept;
    }
    // The cut can end on a space: "Sq Yards" becomes "Sq Yrds", then "Sq " and, trimmed again,
    // "Sq".
    label = trimWhite(firstCharacters(label, 3));
    // A blank label, or a long one made of vowels alone, has nothing left and also becomes "Hrs".
    return label.empty() ? std::string("Hrs") : label;
}

bool SdefExportEngine::writeActivities(std::ostream& out)
{
    // Activity and calendar codes come from the maps prepareIdentifiers fills, so it must have run
    // before; otherwise those columns stay blank.
    const ActivityManager& schedule = exportedSchedule(project_);
    const SdefExportOptions& o = static_cast<const SdefExportOptions&>(*getOptions());
    std::vector<const Activity*> activities;
    schedule.listActivities(activities, true);
    for (const Activity* a : activities) {
        std::string constraintType;
        std::string constraintDate;
        const Constraint& c = a->getConstraint();
        // Without this option only LF and ES are written; EF, LS, MS and MF are dropped rather
        // than turned into a similar type.
        const bool extended = o.allowExtendedConstraintTypes;
        switch (c.type) {
            case Constraint::FinishNoEarlier:
                constraintType = extended ? "EF" : "";
                break;
            case Constraint::FinishNoLater:
                constraintType = "LF";
                break;
            case Constraint::MustStartOn:
                constraintType = extended ? "MS" : "";
                break;
            case Constraint::MustFinishOn:
                constraintType = extended ? "MF" : "";
                break;
            case Constraint::StartNoEarlier:
                constraintType = "ES";
                break;
            case Constraint::StartNoLater:
                constraintType = extended ? "LS" : "";
                break;
            default:
                break;
        }
        // A dropped or absent constraint leaves both its columns blank, so no date appears without
        // a type.
        if (!constraintType.empty())
            constraintDate = sdefDate(c.datetime);

        int workers = 0;
        std::string codes[9];
        const ActivityManager::CodeValues values = schedule.codeValuesOf(a);
        // The role gives the mapped key, and the key gives this activity's value. If either is
        // missing, the column keeps its default, blank or 0.
        for (int role = 1; role <= 8 && !values.empty(); ++role) {
            const auto mapped = o.codeMapping.find(SdefExportOptions::CodeMapping(role));
            if (mapped == o.codeMapping.end())
                continue;
            const auto value = values.find(mapped->second);
            if (value == values.end())
                continue;
            const std::string text = qrv::toUtf8(value->second);
            if (role == SdefExportOptions::WorkersPerDay) {
                // Not a whole number: 0, as the export dialog warns.
                if (!wholeNumber(text, workers))
                    workers = 0;
                else if (workers >= 1000)
                    workers = 999;
            } else if (value->second != "<unassigned>" && value->second != "<none>") {
                // The two placeholder values count as no code. Other text is cut to its role's
                // width to keep later columns in place.
                codes[role] = firstCharacters(
                    text, std::size_t(codeMappingWidth(SdefExportOptions::CodeMapping(role))));
            }
        }

        const auto calendar = schedule.calendarOf(a);
        // The order and widths of these pieces are the record layout, so an empty value is still
        // padded. The widths of codes[2] to codes[8] repeat kRoleWidths and must change with it.
        out << "ACTV " << left(activityId(a), 10) << ' '
            << left(firstCharacters(qrv::toUtf8(a->getDescription()), 30), 30) << ' '
            << right(std::to_string(a->duration().count), 3) << ' ' << right(constraintDate, 7)
            << ' ' << right(constraintType, 2) << ' '
            << right(calendar ? calendarCode(calendar.get()) : std::string(), 1) << ' '
            << (a->getType() == Activity::Hammock ? "Y" : " ") << ' '
            << right(std::to_string(workers), 3) << ' ' << left(codes[2], 4) << ' '
            << left(codes[3], 4) << ' ' << left(codes[4], 6) << ' ' << left(codes[5], 6) << ' '
            << left(codes[6], 2) << ' ' << left(codes[7], 1) << ' ' << left(codes[8], 30)
            << kRecordEnd;
    }
    return true;
}

bool SdefExportEngine::writeRelationships(std::ostream& out)
{
    std::vector<Relationship> relationships;
    exportedSchedule(project_).listRelationships(relationships);
    for (const Relationship& r : relationships) {
        const char* letter = nullptr;
        switch (r.getType()) {
            case Relationship::StartToStart:
                letter = "S";
                break;
            case Relationship::FinishToStart:
                letter = "C";
                break;
            case Relationship::FinishToFinish:
                letter = "F";
                break;
            default:
                // SDEF has no start-to-finish link.
                continue;
        }
        // The successor comes first: the record names an activity and then its predecessor, the
        // reverse of the order in the relationship CSV.
        out << "PRED " << left(activityId(r.getSuccessor()), 10) << ' '
            << left(activityId(r.getPredecessor()), 10) << ' ' << letter << ' '
            << right(std::to_string(r.getLag().count), 4) << kRecordEnd;
    }
    return true;
}

bool SdefExportEngine::writeUnits(std::ostream& out)
{
    const ActivityManager& schedule = exportedSchedule(project_);
    std::vector<const Activity*> activities;
    schedule.listActivities(activities, true);
    for (const Activity* a : activities) {
        // Each listed activity gets a record, even without assignments; its figures are then 0 and
        // its unit "Hrs".
        const ResourceFigures f = figuresOf(schedule, *a, true);
        std::vector<std::string> labels;
        for (const ResourceAssignment& assignment :
             schedule.resourceLibrary().assignmentsOfActivity(a))
            if (assignment.resource)
                labels.push_back(qrv::toUtf8(assignment.resource->getUnitsLabel()));
        out << "UNIT " << left(activityId(a), 10) << ' ' << right(fixedText(f.quantity, 4), 13)
            << ' ' << right(fixedText(f.unitCost(), 4), 13) << ' '
            << right(fixedText(f.toDate, 4), 13) << ' ' << left(sdefUnitLabel(labels), 3)
            << kRecordEnd;
    }
    return true;
}

bool SdefExportEngine::writeProgress(std::ostream& out)
{
    const ActivityManager& schedule = exportedSchedule(project_);
    const MilestoneDays days(&exportedStorepoint(project_));
    std::vector<const Activity*> activities;
    schedule.listActivities(activities, true);
    for (const Activity* a : activities) {
        const bool started = a->isStarted();
        const bool finished = a->isFinished();
        const ResourceFigures f = figuresOf(schedule, *a, false);
        const bool measured = std::fabs(f.quantity) > 0.0001;
        // Multiplying by the unit cost gives back the total: an allocation of 8 at a rate of 50
        // plus 100 per use costs 500, or 62.5 a unit. At 25 percent, 2 units are done, which makes
        // 125 to date.
        const double cost = measured ? f.quantity * f.unitCost() : 0.0;
        const double toDate = measured ? f.unitCost() * f.toDate : 0.0;
        const int32_t totalFloat = a->totalFloat().count;
        std::string sign = " ";
        std::string floatText;
        // A finished activity leaves both float columns blank; a float of 0 on an open one is
        // written as 0 with a blank sign.
        if (!finished) {
            if (totalFloat != 0)
                sign = totalFloat > 0 ? "+" : "-";
            // The sign has its own column: the float is its magnitude.
            floatText = std::to_string(std::llabs(int64_t(totalFloat)));
        }
        // The first pair of dates holds what has happened, the last two pairs the current and late
        // dates still open. An activity started but not finished shows its start in the first pair
        // and its finish in the later ones.
        out << "PROG " << left(activityId(a), 10) << ' '
            << right(started ? sdefDate(startDay(days, *a, false)) : std::string(), 7) << ' '
            << right(finished ? sdefDate(inclusiveFinish(days, *a, false)) : std::string(), 7) << ' '
            << right(std::to_string(a->remainingDuration().count), 3) << ' '
            << right(fixedText(cost, 2), 12) << ' ' << right(fixedText(toDate, 2), 12) << ' '
            << right(fixedText(0.0, 2), 12) << ' '
            << right(started ? std::string() : sdefDate(startDay(days, *a, false)), 7) << ' '
            << right(finished ? std::string() : sdefDate(inclusiveFinish(days, *a, false)), 7) << ' '
            << right(started ? std::string() : sdefDate(startDay(days, *a, true)), 7) << ' '
            << right(finished ? std::string() : sdefDate(inclusiveFinish(days, *a, true)), 7) << ' '
            << sign << ' ' << right(floatText, 3) << kRecordEnd;
    }
    return true;
}

}  // namespace qrvexp
