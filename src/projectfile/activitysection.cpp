#include "projectfile/activitysection.h"

#include <glog/logging.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/englishdate.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "layout/numbertext.h"
#include "layout/timetext.h"
#include "layout/valueerror.h"
#include "layout/xmltext.h"
#include "model/activitymanager.h"
#include "projectfile/legacyactivitydates.h"
#include "projectfile/scheduletexts.h"
#include "projectfile/sectionxml.h"

using boost::posix_time::ptime;
using schedule::BaseSpan;

namespace {

constexpr const char* kEarly = "Early";

void setTime(TiXmlElement& element, const char* name, const ptime& t)
{
    if (!t.is_not_a_date_time())
        setAttribute(element, name, isoTimeText(t));
}

std::optional<ptime> optionalTime(const TiXmlElement& element, const char* name)
{
    if (const auto text = attributeText(element, name))
        return parseWrittenTime(*text);
    return std::nullopt;
}

// Times of files before 0.53; text that does not read is an unset time.
ptime oldTime(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    if (!text)
        return ptime();
    return qrv::parseEnglishDateTime(text).value_or(ptime());
}

// The constraint date. Older writers put today's date, without a time, on
// a constraint that had none; that reads as the day at 00:00.
ptime constraintTime(std::string_view text)
{
    if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos)
        return parseIsoTime(std::string(text) + "T000000");
    return parseWrittenTime(text);
}

// The calendar older files derive dates in. Without one of the schedule,
// every time is work: `allWork`, a calendar without rules that the caller
// keeps for a whole section so that its work-time caches are built once.
const schedule::Calendar& derivationCalendar(const ActivityManager* manager,
                                             const std::string& name,
                                             const schedule::Calendar& allWork)
{
    if (manager) {
        const auto calendar =
            name.empty() ? manager->getDefaultCalendar() : manager->findCalendar(name);
        if (calendar)
            return *calendar;
    }
    return allWork;
}

std::shared_ptr<schedule::Calendar> newAllWorkCalendar()
{
    return std::make_shared<schedule::Calendar>("");
}

std::string idText(const Activity& activity)
{
    return qrv::toUtf8(activity.getId());
}

// Dates of current files, with the repairs of a started or finished
// activity that lacks its actual date.
void readDates(const TiXmlElement& element, Activity& a, const std::string& startType,
               const std::string& finishType)
{
    if (const auto t = optionalTime(element, "currentStart"))
        a.setCurrentStart(*t);
    if (const auto t = optionalTime(element, "currentFinish"))
        a.setCurrentFinish(*t);
    if (const auto t = optionalTime(element, "actualStart"))
        a.setActualStart(*t);
    if (const auto t = optionalTime(element, "actualFinish"))
        a.setActualFinish(*t);
    if (startType != kEarly && a.actualStart().is_not_a_date_time()) {
        LOG(INFO) << "Repairing missing actual start for activity " << idText(a) << " ("
                  << isoTimeText(a.currentStart()) << ")";
        a.setActualStart(a.currentStart());
    }
    if (finishType != kEarly && a.actualLast().is_not_a_date_time()) {
        LOG(INFO) << "Repairing missing actual finish for activity " << idText(a) << " ("
                  << isoTimeText(a.currentFinish()) << ")";
        a.setActualFinish(a.currentFinish());
    }
    if (const auto t = optionalTime(element, "earlyStart"))
        a.setEarlyStart(*t);
    if (const auto t = optionalTime(element, "earlyFinish"))
        a.setEarlyFinish(*t);
    if (const auto t = optionalTime(element, "lateStart"))
        a.setLateStart(*t);
    if (const auto t = optionalTime(element, "lateFinish"))
        a.setLateFinish(*t);
}

void readConstraints(const TiXmlElement& element, Activity& a, const QuorviaVersion& version)
{
    requiredChild(element, "constraint");
    // version >= "0.50", by its numbers: this runs for every activity.
    const bool named = version.major() > 0 || version.minor() >= 50;
    for (const TiXmlElement* c = element.FirstChildElement("constraint"); c;
         c = c->NextSiblingElement("constraint")) {
        const std::string typeText = attributeText(*c, "type").value_or("");
        Constraint::Type type;
        if (named)
            type = constraintTypeFromText(typeText);
        else
            type = legacyConstraintTypeFromText(typeText, attributeText(*c, "Mandatory") == "true");
        ptime when;
        if (hasIsoTexts(version))
            when = constraintTime(requiredAttribute(*c, "datetime"));
        else
            when = oldTime(*c, "datetime");
        a.setConstraint(Constraint(type, when));
    }
}

void readCodeValues(const TiXmlElement& element, CodeValueMap& codes)
{
    for (const TiXmlElement* c = element.FirstChildElement("assignedcode"); c;
         c = c->NextSiblingElement("assignedcode")) {
        wxString value = fileTextAttribute(*c, "valuecode");
        if (value.empty())
            value = "<unassigned>";
        codes[fileTextAttribute(*c, "activitycode")] = value;
    }
}

}  // namespace

void writeActivityElement(TiXmlElement& parent, const Activity& a, const CodeValueMap& codes,
                          const schedule::Calendar* calendar)
{
    TiXmlElement& e = appendElement(parent, "activity");
    setAttribute(e, "id", fileText(a.getId()));
    setAttribute(e, "type", activityTypeText(a.getType()));
    setAttribute(e, "description", fileText(a.getDescription()));
    setAttribute(e, "creationTime", isoTimeText(a.getCreationTime()));
    setAttribute(e, "totalCost", realText(a.totalCost()));
    setAttribute(e, "billed", realText(a.billed()));
    setAttribute(e, "explicit", boolText(a.isBilledExplicit()));
    setTime(e, "currentStart", a.currentStart());
    setTime(e, "currentFinish", a.currentFinish());
    setTime(e, "actualStart", a.actualStart());
    setTime(e, "actualFinish", a.actualFinish());
    setTime(e, "earlyStart", a.earlyStart());
    setTime(e, "earlyFinish", a.earlyFinish());
    setTime(e, "lateStart", a.lateStart());
    setTime(e, "lateFinish", a.lateFinish());
    setAttribute(e, "startType", a.isStarted() ? "Actual" : kEarly);
    setAttribute(e, "finishType", a.isFinished() ? "Actual" : kEarly);
    setAttribute(e, "duration", spanText(a.duration()));
    setAttribute(e, "actualDuration", spanText(a.atCompletionDuration()));
    setAttribute(e, "durationAtCompletion", spanText(a.atCompletionDuration()));
    BaseSpan remaining = a.remainingDuration();
    if (remaining.count < 0)
        remaining = BaseSpan(0, a.getBaseUnit());
    setAttribute(e, "remainingDuration", spanText(remaining));
    setAttribute(e, "calendarName", calendar ? calendar->getName() : std::string());
    setAttribute(e, "costaccount", wholeText(a.getCostAccount()));
    setAttribute(e, "notes", fileText(a.getNotes()));
    setAttribute(e, "freeFloat", spanText(a.freeFloat()));
    setAttribute(e, "totalFloat", spanText(a.totalFloat()));
    setAttribute(e, "baseunit", baseUnitText(a.getBaseUnit()));
    setAttribute(e, "longest_path", boolText(a.isOnLongestPath()));

    TiXmlElement& constraint = appendElement(e, "constraint");
    setAttribute(constraint, "type", constraintTypeText(a.getConstraint().type));
    // An unset date stays unset; it is not replaced by some day.
    setAttribute(constraint, "datetime", isoTimeText(a.getConstraint().datetime));

    for (const auto& [code, value] : codes) {
        TiXmlElement& assigned = appendElement(e, "assignedcode");
        setAttribute(assigned, "activitycode", fileText(code));
        setAttribute(assigned, "valuecode", fileText(value));
    }
}

void writeActivityList(TiXmlElement& parent, const std::vector<const Activity*>& activities,
                       const ActivityManager& manager, const CodeValuesOf& codes)
{
    TiXmlElement& all = appendElement(parent, "activities");
    for (const Activity* a : activities) {
        if (!a)
            continue;
        const CodeValueMap values = codes ? codes(*a) : CodeValueMap();
        const auto calendar = manager.usesDefaultCalendar(a) ? nullptr : manager.calendarOf(a);
        writeActivityElement(all, *a, values, calendar.get());
    }
}

void writeActivities(TiXmlElement& storepointElement, const ActivityManager& manager,
                     const CodeValuesOf& codes)
{
    std::vector<const Activity*> activities;
    manager.listActivities(activities, false);
    writeActivityList(storepointElement, activities, manager, codes);
}

namespace {

Activity readActivityIn(const TiXmlElement& element, CodeValueMap& codes,
                        const QuorviaVersion& version, schedule::BaseUnit defaultUnit,
                        std::string& calendarName, const ActivityManager* manager,
                        const schedule::Calendar& allWork)
{
    const bool current = hasIsoTexts(version);
    calendarName = requiredUtf8Attribute(element, "calendarName");

    schedule::BaseUnit unit = defaultUnit;
    if (const auto text = attributeText(element, "baseunit"))
        unit = parseBaseUnitForVersion(*text, version);

    Activity a(fileTextAttribute(element, "id"), unit);
    a.setDescription(fileTextAttribute(element, "description"));
    if (const auto text = attributeText(element, "totalFloat"))
        a.setTotalFloat(parseSpanForVersion(*text, version));
    if (const auto text = attributeText(element, "freeFloat"))
        a.setFreeFloat(parseSpanForVersion(*text, version));

    const std::string startType = attributeText(element, "startType").value_or("");
    const std::string finishType = attributeText(element, "finishType").value_or("");
    if (current)
        readDates(element, a, startType, finishType);
    else
        deriveOldDates(element, a, startType, finishType,
                       derivationCalendar(manager, calendarName, allWork));

    // The kind is known before the remaining duration is stored: that
    // setter tells milestones and unstarted activities apart by it.
    a.setType(activityTypeFromText(attributeText(element, "type").value_or("")));

    BaseSpan duration, atCompletion, remaining;
    if (current) {
        duration = parseSpanText(requiredAttribute(element, "duration"));
        if (const auto text = attributeText(element, "durationAtCompletion"))
            atCompletion = parseSpanText(*text);
        else
            atCompletion = parseSpanText(requiredAttribute(element, "actualDuration"));
        remaining = parseSpanText(requiredAttribute(element, "remainingDuration"));
    } else {
        duration = parseOldSpanText(attributeText(element, "duration").value_or(""));
        remaining = parseOldSpanText(attributeText(element, "remainingDuration").value_or(""));
        atCompletion =
            oldAtCompletionDuration(a, derivationCalendar(manager, calendarName, allWork));
    }
    a.setDuration(duration);
    a.setAtCompletionDuration(atCompletion);
    if (remaining.count < 0)
        remaining = BaseSpan(0, a.getBaseUnit());
    // A remaining duration of 0 would mark an activity that has not started
    // as finished; before it starts the remaining duration is its duration.
    if (remaining.count != 0 || a.isStarted() || a.isFinished())
        a.setRemainingDuration(remaining);

    a.setTotalCost(parseReal(requiredAttribute(element, "totalCost")));
    a.setBilled(parseReal(requiredAttribute(element, "billed")),
                parseBool(attributeText(element, "explicit").value_or("")));
    const std::string longest = attributeText(element, "longest_path").value_or("");
    a.setOnLongestPath(longest.size() == 4 && (longest[0] | 0x20) == 't' &&
                       (longest[1] | 0x20) == 'r' && (longest[2] | 0x20) == 'u' &&
                       (longest[3] | 0x20) == 'e');
    a.setNotes(fileTextAttribute(element, "notes"));
    if (current)
        a.setCreationTime(parseWrittenTime(requiredAttribute(element, "creationTime")));
    const int32_t account = parseWholeStrict<int32_t>(requiredAttribute(element, "costaccount"));
    a.setCostAccount(account == -1 ? 0 : account);

    readConstraints(element, a, version);
    readCodeValues(element, codes);
    return a;
}

}  // namespace

Activity readActivityElement(const TiXmlElement& element, CodeValueMap& codes,
                             const QuorviaVersion& version, schedule::BaseUnit defaultUnit,
                             std::string& calendarName, const ActivityManager* manager)
{
    return readActivityIn(element, codes, version, defaultUnit, calendarName, manager,
                          *newAllWorkCalendar());
}

bool readActivities(const TiXmlElement& storepointElement, const QuorviaVersion& version,
                    ActivityManager& manager, schedule::BaseUnit defaultUnit,
                    const SetCodeValues& setCodes)
{
    if (!isReadableScheduleVersion(version))
        return false;
    manager.clearActivityIndexes();
    const TiXmlElement& all = requiredChild(storepointElement, "activities");
    const auto allWork = newAllWorkCalendar();
    for (const TiXmlElement* e = all.FirstChildElement("activity"); e;
         e = e->NextSiblingElement("activity")) {
        CodeValueMap codes;
        std::string calendarName;
        const Activity read =
            readActivityIn(*e, codes, version, defaultUnit, calendarName, &manager, *allWork);
        // A taken identifier keeps the activity read first; what follows
        // for that identifier applies to it.
        manager.addActivity(read);
        if (hasIsoTexts(version) && !calendarName.empty())
            if (const auto calendar = manager.findCalendar(calendarName))
                manager.setActivityCalendar(manager.findActivity(read.getId()), calendar);
        if (setCodes)
            setCodes(read.getId(), codes);
    }
    return true;
}
