/*
 * Turns an activity bundle into XML text and back. Writing goes section by section through the
 * project file's writers and adds the cost account names. Reading first checks size, nesting and
 * element counts, then converts the sections in order of dependence: calendars before the
 * activities that name them, activities before the relationships and resources that refer to them.
 * Everything is collected in a local bundle that replaces the caller's only at the end, and each
 * refusal leaves a message in the error text.
 */
#include "command/bundlexml.h"

#include <algorithm>
#include <exception>
#include <set>
#include <unordered_set>
#include <vector>

#include <tinyxml.h>

#include "base/legacytext.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "command/activitybundle.h"
#include "command/backhashedactivityextractor.h"
#include "layout/numbertext.h"
#include "layout/valueerror.h"
#include "layout/xmltext.h"
#include "projectfile/activitysection.h"
#include "projectfile/calendarsection.h"
#include "projectfile/fileversion.h"
#include "projectfile/relationshipsection.h"
#include "projectfile/resourcesection.h"
#include "projectfile/sectionxml.h"

namespace {

// Opens each refusal; the texts appended to it, including those of thrown errors, continue this
// sentence.
const char kRefusal[] = "The activities on the clipboard cannot be pasted: ";

std::size_t countChildren(const TiXmlElement* parent, const char* name)
{
    // A null parent counts as zero children, which lets a bundle without a "relationships" element
    // pass its limit check.
    std::size_t n = 0;
    if (parent)
        for (const TiXmlElement* e = parent->FirstChildElement(name); e;
             e = e->NextSiblingElement(name))
            ++n;
    return n;
}

bool parseBundleXml(std::string text, TiXmlDocument& document, const BundleLimits& limits,
                    wxString& error)
{
    // Measured on the text as received, before the conversion below, which can lengthen it. Text
    // of exactly maxBytes still passes.
    if (text.size() > limits.maxBytes) {
        error = wxString::Format("%sthe data is larger than %zu bytes.", kRefusal, limits.maxBytes);
        return false;
    }
    // Older programs wrote their 8-bit character set.
    text = qrv::utf8WithCp1252Fallback(std::move(text));
    // Has to come before Parse: TinyXML descends into nested elements by recursion, so extreme
    // nesting could exhaust the stack before any later check ran.
    const XmlShape shape = measureXmlShape(text, limits.shape);
    if (!shape.withinLimits) {
        error = wxString::Format(
            "%sits XML nests deeper than %d elements or has more than %d attributes on one "
            "element.",
            kRefusal, limits.shape.maxDepth, limits.shape.maxAttributes);
        return false;
    }
    // The text is UTF-8 by now. Naming the encoding keeps TinyXML from choosing one by the XML
    // declaration, which may still state the original character set.
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        error = wxString::Format("%sits XML is not well formed: %s (line %d, column %d).", kRefusal,
                                 qrv::fromUtf8(document.ErrorDesc() ? document.ErrorDesc() : ""),
                                 document.ErrorRow(), document.ErrorCol());
        return false;
    }
    return true;
}

// The accounts the activities are charged to, by id and name, so that a
// paste can tell the same account from another one of the same id.
void writeCostAccountNames(TiXmlElement& root, const std::map<int32_t, wxString>& accounts)
{
    // Written even when there are no accounts, because the reader takes the element's presence to
    // mean that the accounts were named.
    TiXmlElement& all = appendElement(root, "costaccounts");
    for (const auto& [id, name] : accounts) {
        TiXmlElement& e = appendElement(all, "costaccount");
        setAttribute(e, "id", wholeText(id));
        setAttribute(e, "description", fileText(name));
    }
}

// Bundles of earlier builds have no such element and name no account; an
// account listed twice keeps its first name. False without the element.
bool readCostAccountNames(const TiXmlElement& root, std::size_t maxAccounts,
                          std::map<int32_t, wxString>& accounts)
{
    const TiXmlElement* all = root.FirstChildElement("costaccounts");
    if (!all)
        return false;
    // Checked before any entry is converted. The exception is caught in readBundle, which puts the
    // usual opening before its text.
    if (countChildren(all, "costaccount") > maxAccounts)
        throw ValueConversionError("it names more cost accounts than it holds activities.");
    for (const TiXmlElement* e = all->FirstChildElement("costaccount"); e;
         e = e->NextSiblingElement("costaccount")) {
        const char* id = e->Attribute("id");
        accounts.emplace(parseWholeStrict<int32_t>(id ? id : ""),
                         fileTextAttribute(*e, "description"));
    }
    return true;
}

}  // namespace

std::string writeBundle(const ActivityBundle& bundle)
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    TiXmlElement& root = appendElement(document, "bundle");

    TiXmlElement& activities = appendElement(root, "activities");
    // A shared empty value for activities without codes; being static, it can be passed by
    // reference in the loop.
    static const ActivityManager::CodeValues kNoValues;
    for (const Activity& a : bundle.activities) {
        // Code values and calendars are kept beside the activities under their identifiers. An
        // activity missing from either map is written with no values or with a null calendar.
        const auto values = bundle.codeValues.find(a.getId());
        const auto calendar = bundle.activityCalendars.find(a.getId());
        writeActivityElement(
            activities, a, values == bundle.codeValues.end() ? kNoValues : values->second,
            calendar == bundle.activityCalendars.end() ? nullptr : calendar->second.get());
    }

    TiXmlElement& relationships = appendElement(root, "relationships");
    for (const Relationship& r : bundle.relationships)
        if (r.getPredecessor() && r.getSuccessor())
            writeRelationshipElement(relationships, r);

    if (bundle.resources)
        writeResources(root, *bundle.resources);
    else
        writeResources(root, ResourceLibrary());

    // Collects each calendar to write, with the default among them once. With A and B in the map,
    // a default B adds nothing, while a default C makes the list A, B, C.
    std::vector<CalendarHandle> calendars;
    bool defaultListed = false;
    const std::string defaultName =
        bundle.defaultCalendar ? bundle.defaultCalendar->getName() : std::string();
    for (const auto& [name, calendar] : bundle.calendars) {
        if (!calendar)
            continue;
        calendars.push_back(calendar);
        // Compares the calendar's own name, not its key in the map, as defaultName is taken from
        // the calendar too.
        defaultListed = defaultListed || calendar->getName() == defaultName;
    }
    // The default calendar may be used by no copied activity and so be absent from the map; it is
    // still written, so that the name passed below refers to a listed calendar.
    if (bundle.defaultCalendar && !defaultListed)
        calendars.push_back(bundle.defaultCalendar);
    writeCalendarElements(root, calendars, defaultName);

    writeNetworkLines(root, bundle.networkLines);
    writeCostAccountNames(root, bundle.costAccounts);

    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}

bool readBundle(std::string text, ActivityBundle& bundle, wxString& error,
                const BundleLimits& limits)
{
    TiXmlDocument document;
    if (!parseBundleXml(std::move(text), document, limits, error))
        return false;
    const TiXmlElement* root = document.FirstChildElement("bundle");
    if (!root) {
        error = wxString(kRefusal) + "the data holds no \"bundle\" element.";
        return false;
    }
    const TiXmlElement* activities = root->FirstChildElement("activities");
    if (!activities) {
        error = wxString(kRefusal) + "the data holds no \"activities\" element.";
        return false;
    }
    const TiXmlElement* relationships = root->FirstChildElement("relationships");
    // Counting comes before any conversion, so an oversized bundle is refused without building its
    // activities. At the default limit 1000000 activities pass and 1000001 do not.
    if (countChildren(activities, "activity") > limits.maxActivities) {
        error = wxString::Format("%sit holds more than %zu activities.", kRefusal,
                                 limits.maxActivities);
        return false;
    }
    if (countChildren(relationships, "relationship") > limits.maxRelationships) {
        error = wxString::Format("%sit holds more than %zu relationships.", kRefusal,
                                 limits.maxRelationships);
        return false;
    }

    const QuorviaVersion version = fileversion::written();
    // Filled in place of the caller's bundle, so that a return or an exception halfway leaves that
    // one as it was.
    ActivityBundle read;
    try {
        std::vector<CalendarHandle> calendars;
        CalendarHandle defaultCalendar;
        // The section is optional; without it there is no default calendar, and no activity gets a
        // calendar of its own.
        if (root->FirstChildElement("allcalendars"))
            readCalendarElements(*root, version, calendars, defaultCalendar);
        std::map<std::string, CalendarHandle> byName;
        // Of calendars sharing a name, the last one read counts.
        for (const CalendarHandle& c : calendars)
            byName[c->getName()] = c;

        std::unordered_set<wxString, WxStringHash> ids;
        std::set<std::string> named;
        for (const TiXmlElement* e = activities->FirstChildElement("activity"); e;
             e = e->NextSiblingElement("activity")) {
            ActivityManager::CodeValues values;
            std::string calendarName;
            Activity a =
                readActivityElement(*e, values, version, schedule::Day, calendarName, nullptr);
            // Identifiers must be unique because the code values and calendars below are keyed by
            // them; a second activity would overwrite the entries of the first.
            if (!ids.insert(a.getId()).second) {
                error = wxString::Format("%sit holds two activities \"%s\".", kRefusal, a.getId());
                return false;
            }
            // Only activities that have code values get an entry, matching writeBundle, which
            // treats a missing entry as no values.
            if (!values.empty())
                read.codeValues[a.getId()] = values;
            const auto calendar = byName.find(calendarName);
            // A calendar name that the bundle does not define is no reason to refuse it: the
            // activity is read without a calendar of its own.
            if (!calendarName.empty() && calendar != byName.end()) {
                read.activityCalendars[a.getId()] = calendar->second;
                named.insert(calendarName);
            }
            // Moved only here, since the steps above still need the identifier of a.
            read.activities.push_back(std::move(a));
        }
        // The default calendar travels on its own; the map holds the
        // calendars that copied activities use.
        for (const std::string& name : named)
            read.calendars[name] = byName.at(name);
        read.defaultCalendar = defaultCalendar;

        // Built once every activity is in place: it points at them.
        const BackHashedActivityExtractor extractor(read.activities);
        // From here on read.activities must not grow: a reallocation would leave the extractor's
        // pointers dangling.
        if (relationships)
            for (const TiXmlElement* e = relationships->FirstChildElement("relationship"); e;
                 e = e->NextSiblingElement("relationship"))
                read.relationships.push_back(readRelationshipElement(*e, version, extractor));
        readResources(*root, version, *read.resources, extractor);
        readNetworkLines(*root, read.networkLines);
        // There can be at most one account per activity, but the limit never drops below one:
        // three activities allow three names, and an empty bundle still allows one.
        read.costAccountsNamed = readCostAccountNames(
            *root, std::max<std::size_t>(read.activities.size(), 1), read.costAccounts);
    } catch (const std::exception& e) {
        // Values that do not convert end up here from any of the section readers, so one failure
        // refuses the whole bundle.
        error = wxString(kRefusal) + qrv::fromUtf8(e.what());
        return false;
    }
    // The only place that writes to the caller's bundle, reached once every section has been read.
    bundle = std::move(read);
    error.clear();
    return true;
}
