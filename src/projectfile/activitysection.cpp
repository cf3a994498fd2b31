#include "projectfile/activitysection.h"

#include <cstring>
#include <exception>
#include <optional>
#include <string_view>

#include <glog/logging.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/clock.h"
#include "base/englishdate.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "layout/numbertext.h"
#include "layout/timetext.h"
#include "layout/valueerror.h"
#include "layout/xmltext.h"
#include "model/activitymanager.h"
#include "projectfile/legacyactivitydates.h"
#include "projectfile/parallelread.h"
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

// A constraint without a date is written as the day of the save, as the
// date alone: readers of the format take it as that day at 00:00, while
// they refuse the text of an unset time.
std::string constraintTimeText(const ptime& t)
{
    if (t.is_not_a_date_time())
        return boost::gregorian::to_iso_string(qrv::today());
    return isoTimeText(t);
}

// The constraint date: ISO text, the date alone (a constraint saved without
// a date), or the unset-time text that files of earlier builds hold.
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

// The attributes of one element, looked up by name. This program writes an
// activity's attributes in one order and the reader asks for them in that
// order: each search starts after the attribute found last, so it mostly
// finds its name at once. An attribute elsewhere (a file from another
// writer, or clipboard text) is still found by going round.
class AttributeCursor {
public:
    explicit AttributeCursor(const TiXmlElement& element)
        : element_(element), next_(element.FirstAttribute())
    {
    }

    // The attribute's value; null when the element has no such attribute.
    const char* find(const char* name)
    {
        for (const TiXmlAttribute* a = next_; a; a = a->Next()) {
            if (std::strcmp(a->Name(), name) == 0)
                return take(a);
        }
        for (const TiXmlAttribute* a = element_.FirstAttribute(); a && a != next_; a = a->Next()) {
            if (std::strcmp(a->Name(), name) == 0)
                return take(a);
        }
        return nullptr;
    }

private:
    const char* take(const TiXmlAttribute* a)
    {
        next_ = a->Next();
        return a->Value();
    }

    const TiXmlElement& element_;
    const TiXmlAttribute* next_;
};

// The texts of an activity element's attributes, null where absent.
struct ActivityTexts {
    explicit ActivityTexts(const TiXmlElement& element)
    {
        // In the order the writer puts them.
        AttributeCursor at(element);
        id = at.find("id");
        type = at.find("type");
        description = at.find("description");
        creationTime = at.find("creationTime");
        totalCost = at.find("totalCost");
        billed = at.find("billed");
        billedExplicit = at.find("explicit");
        currentStart = at.find("currentStart");
        currentFinish = at.find("currentFinish");
        actualStart = at.find("actualStart");
        actualFinish = at.find("actualFinish");
        earlyStart = at.find("earlyStart");
        earlyFinish = at.find("earlyFinish");
        lateStart = at.find("lateStart");
        lateFinish = at.find("lateFinish");
        startType = at.find("startType");
        finishType = at.find("finishType");
        duration = at.find("duration");
        actualDuration = at.find("actualDuration");
        durationAtCompletion = at.find("durationAtCompletion");
        remainingDuration = at.find("remainingDuration");
        calendarName = at.find("calendarName");
        costAccount = at.find("costaccount");
        notes = at.find("notes");
        freeFloat = at.find("freeFloat");
        totalFloat = at.find("totalFloat");
        baseUnit = at.find("baseunit");
        longestPath = at.find("longest_path");
    }

    const char* id;
    const char* type;
    const char* description;
    const char* creationTime;
    const char* totalCost;
    const char* billed;
    const char* billedExplicit;
    const char* currentStart;
    const char* currentFinish;
    const char* actualStart;
    const char* actualFinish;
    const char* earlyStart;
    const char* earlyFinish;
    const char* lateStart;
    const char* lateFinish;
    const char* startType;
    const char* finishType;
    const char* duration;
    const char* actualDuration;
    const char* durationAtCompletion;
    const char* remainingDuration;
    const char* calendarName;
    const char* costAccount;
    const char* notes;
    const char* freeFloat;
    const char* totalFloat;
    const char* baseUnit;
    const char* longestPath;
};

// `text`, which the element must have: a missing attribute throws as
// requiredAttribute does.
std::string_view required(const char* text, const TiXmlElement& element, const char* name)
{
    if (!text)
        throw ValueConversionError(conversionMessage(
            std::string("missing attribute '") + name + "' of element", element.ValueStr()));
    return text;
}

std::string_view orEmpty(const char* text)
{
    return text ? std::string_view(text) : std::string_view();
}

// Texts as fileTextAttribute reads them.
wxString fileTextOf(const char* text)
{
    if (!text)
        return wxString();
    const std::string utf8 = qrv::utf8WithCp1252Fallback(text);
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

// Dates of current files, with the repairs of a started or finished
// activity that lacks its actual date.
void readDates(const ActivityTexts& texts, Activity& a, std::string_view startType,
               std::string_view finishType)
{
    if (texts.currentStart)
        a.setCurrentStart(parseWrittenTime(texts.currentStart));
    if (texts.currentFinish)
        a.setCurrentFinish(parseWrittenTime(texts.currentFinish));
    if (texts.actualStart)
        a.setActualStart(parseWrittenTime(texts.actualStart));
    if (texts.actualFinish)
        a.setActualFinish(parseWrittenTime(texts.actualFinish));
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
    if (texts.earlyStart)
        a.setEarlyStart(parseWrittenTime(texts.earlyStart));
    if (texts.earlyFinish)
        a.setEarlyFinish(parseWrittenTime(texts.earlyFinish));
    if (texts.lateStart)
        a.setLateStart(parseWrittenTime(texts.lateStart));
    if (texts.lateFinish)
        a.setLateFinish(parseWrittenTime(texts.lateFinish));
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
    setAttribute(constraint, "datetime", constraintTimeText(a.getConstraint().datetime));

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

// Fewer activities are read on one thread: starting others costs more.
constexpr size_t kParallelActivities = 4096;

Activity readActivityIn(const TiXmlElement& element, CodeValueMap& codes,
                        const QuorviaVersion& version, schedule::BaseUnit defaultUnit,
                        std::string& calendarName, const ActivityManager* manager,
                        const schedule::Calendar& allWork)
{
    const bool current = hasIsoTexts(version);
    const ActivityTexts texts(element);
    calendarName = qrv::utf8WithCp1252Fallback(
        std::string(required(texts.calendarName, element, "calendarName")));

    schedule::BaseUnit unit = defaultUnit;
    if (texts.baseUnit)
        unit = parseBaseUnitForVersion(texts.baseUnit, version);

    Activity a(fileTextOf(texts.id), unit);
    a.setDescription(fileTextOf(texts.description));
    if (texts.totalFloat)
        a.setTotalFloat(parseSpanForVersion(texts.totalFloat, version));
    if (texts.freeFloat)
        a.setFreeFloat(parseSpanForVersion(texts.freeFloat, version));

    const std::string startType(orEmpty(texts.startType));
    const std::string finishType(orEmpty(texts.finishType));
    if (current)
        readDates(texts, a, startType, finishType);
    else
        deriveOldDates(element, a, startType, finishType,
                       derivationCalendar(manager, calendarName, allWork));

    // The kind is known before the remaining duration is stored: that
    // setter tells milestones and unstarted activities apart by it.
    a.setType(activityTypeFromText(orEmpty(texts.type)));

    BaseSpan duration, atCompletion, remaining;
    if (current) {
        duration = parseSpanText(required(texts.duration, element, "duration"));
        if (texts.durationAtCompletion)
            atCompletion = parseSpanText(texts.durationAtCompletion);
        else
            atCompletion = parseSpanText(required(texts.actualDuration, element, "actualDuration"));
        remaining = parseSpanText(required(texts.remainingDuration, element, "remainingDuration"));
    } else {
        duration = parseOldSpanText(orEmpty(texts.duration));
        remaining = parseOldSpanText(orEmpty(texts.remainingDuration));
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

    a.setTotalCost(parseReal(required(texts.totalCost, element, "totalCost")));
    a.setBilled(parseReal(required(texts.billed, element, "billed")),
                parseBool(orEmpty(texts.billedExplicit)));
    const std::string_view longest = orEmpty(texts.longestPath);
    a.setOnLongestPath(longest.size() == 4 && (longest[0] | 0x20) == 't' &&
                       (longest[1] | 0x20) == 'r' && (longest[2] | 0x20) == 'u' &&
                       (longest[3] | 0x20) == 'e');
    a.setNotes(fileTextOf(texts.notes));
    if (current)
        a.setCreationTime(parseWrittenTime(required(texts.creationTime, element, "creationTime")));
    const int32_t account =
        parseWholeStrict<int32_t>(required(texts.costAccount, element, "costaccount"));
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
    const auto add = [&](const Activity& read, const CodeValueMap& codes,
                         const std::string& calendarName) {
        // A taken identifier keeps the activity read first; what follows
        // for that identifier applies to it.
        manager.addActivity(read);
        if (hasIsoTexts(version) && !calendarName.empty())
            if (const auto calendar = manager.findCalendar(calendarName))
                manager.setActivityCalendar(manager.findActivity(read.getId()), calendar);
        if (setCodes)
            setCodes(read.getId(), codes);
    };

    std::vector<const TiXmlElement*> elements;
    for (const TiXmlElement* e = all.FirstChildElement("activity"); e;
         e = e->NextSiblingElement("activity"))
        elements.push_back(e);
    const unsigned threads = readerThreads();
    // Files of current versions read each element by itself (older ones
    // derive dates in the schedule's calendars), so a long list is read on
    // several threads and added in the file's order; the first element in
    // that order that does not read ends the reading there, as it would
    // one element at a time.
    if (hasIsoTexts(version) && threads > 1 && elements.size() >= kParallelActivities) {
        struct Read {
            std::optional<Activity> activity;
            CodeValueMap codes;
            std::string calendarName;
            std::exception_ptr error;
        };
        std::vector<Read> reads(elements.size());
        forEachInParallel(elements.size(), threads, 256, [&](size_t k) {
            Read& r = reads[k];
            try {
                r.activity.emplace(readActivityIn(*elements[k], r.codes, version, defaultUnit,
                                                  r.calendarName, &manager, *allWork));
            } catch (...) {
                r.error = std::current_exception();
            }
        });
        for (Read& r : reads) {
            if (r.error)
                std::rethrow_exception(r.error);
            add(*r.activity, r.codes, r.calendarName);
            r.activity.reset();
        }
        return true;
    }
    for (const TiXmlElement* e : elements) {
        CodeValueMap codes;
        std::string calendarName;
        const Activity read =
            readActivityIn(*e, codes, version, defaultUnit, calendarName, &manager, *allWork);
        add(read, codes, calendarName);
    }
    return true;
}
