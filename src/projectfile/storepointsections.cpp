// The settings, storepoints and update-mode sections of the project file.
#include <algorithm>
#include <any>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glog/logging.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/nil_generator.hpp>

#include "base/englishdate.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "layout/numbertext.h"
#include "layout/timetext.h"
#include "layout/unitword.h"
#include "layout/uuidtext.h"
#include "layout/valueerror.h"
#include "layout/xmltext.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"
#include "projectfile/activitycodesection.h"
#include "projectfile/activitysection.h"
#include "projectfile/calendarsection.h"
#include "projectfile/costaccountsection.h"
#include "projectfile/explanationsection.h"
#include "projectfile/projectserializer.h"
#include "projectfile/relationshipsection.h"
#include "projectfile/resourcesection.h"
#include "projectfile/scheduletexts.h"
#include "projectfile/sectionxml.h"

using boost::posix_time::ptime;

namespace {

// Property keys under which readStorepoint keeps the version and revision numbers of a storepoint
// from before 0.52. They stand in for the missing uuid when the update copy is matched, and give a
// creation time when the file has none.
constexpr const char* kLegacyVersion = "legacy-version";
constexpr const char* kLegacyRevision = "legacy-revision";

// True from 0.52 on, 0.52 included. The answer decides the element names and also whether a
// storepoint carries uuids or the older version and revision numbers.
bool hasStorepointNames(const QuorviaVersion& version)
{
    return version >= wxString("0.52");
}

const char* storepointsName(const QuorviaVersion& version)
{
    return hasStorepointNames(version) ? "storepoints" : "datasets";
}

const char* storepointName(const QuorviaVersion& version)
{
    return hasStorepointNames(version) ? "storepoint" : "dataset";
}

// Used for reading only; the writer puts out "updatestorepoint" and no older name.
const char* updateStorepointName(const QuorviaVersion& version)
{
    return hasStorepointNames(version) ? "updatestorepoint" : "tempdataset";
}

// A time of an older file (the toolkit's date text). An absent or
// unreadable one throws: the storepoint cannot be read, and dropping it
// quietly would lose it at the next save.
ptime toolkitTime(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    if (!text)
        throw ValueConversionError(std::string("no \"") + name + "\" date");
    const std::optional<ptime> time = qrv::parseEnglishDateTime(text);
    if (!time)
        throw ValueConversionError(
            conversionMessage(std::string("\"") + name + "\" is no date", text));
    return *time;
}

// A time of a current file as this program writes it (ISO text, or the
// text of an unset time); missing or malformed throws.
ptime writtenTime(const TiXmlElement& element, const char* name)
{
    return parseWrittenTime(requiredAttribute(element, name));
}

// The data dates of a current file, read strictly as ISO text; an unset,
// missing or malformed date is repaired with `fallback` and the error
// logged.
ptime repairedTime(const TiXmlElement& element, const char* name, const ptime& fallback,
                   const char* message)
{
    // Missing and malformed both arrive as ValueConversionError, so one handler repairs both. The
    // fallback must already be read: the project start for the data date, the data date for the
    // proposed one.
    try {
        return parseIsoTime(requiredAttribute(element, name));
    } catch (const ValueConversionError&) {
        LOG(ERROR) << message << " (" << isoTimeText(fallback) << ")";
        return fallback;
    }
}

// At least 1, so a creation time built from it lies after the data date, and at most 999, which is
// 16 minutes 39 seconds.
int32_t randomSeconds()
{
    std::random_device seed;
    std::mt19937 random(seed());
    return std::uniform_int_distribution<int32_t>(1, 999)(random);
}

// The working copy of an older file takes the identity of the saved
// storepoint it was made from.
void tieLegacyUpdateCopy(const ProjectData& project, Storepoint& copy)
{
    const auto legacyVersion = copy.integerProperty(kLegacyVersion);
    // Only storepoints read from files before 0.52 get both properties here. A copy lacking either
    // keeps the identity it was read with.
    const auto legacyRevision = copy.integerProperty(kLegacyRevision);
    if (!legacyVersion || !legacyRevision)
        return;
    // Both numbers must agree. The loop runs to the end, so among several matches the last one in
    // the project's order gives its identity.
    for (const StorepointPtr& saved : project.storepoints())
        if (saved->integerProperty(kLegacyVersion) == legacyVersion &&
            saved->integerProperty(kLegacyRevision) == legacyRevision) {
            copy.identifier = saved->identifier;
            copy.parentIdentifier = saved->parentIdentifier;
        }
}

// The storepoint an update in progress made, which cancelling the update
// removes. The file does not name it: it is the storepoint the layout shows
// when that is not the one being updated but was made from it. Nil when the
// update works on the shown storepoint itself; a storepoint the user shows
// that has nothing to do with the update is never taken for its child.
// Only a shown storepoint made from the kept copy counts as the update's
// child, not any shown storepoint whose identity differs: Cancel Update
// removes the child, and a storepoint the user showed that has nothing to
// do with the update must never go with it.
boost::uuids::uuid updateChildOf(const ProjectData& project, const Storepoint& copy)
{
    // Compares identifiers, so an older copy must have been through tieLegacyUpdateCopy first, and
    // the project must already know its shown storepoint.
    const StorepointPtr shown = project.shownStorepoint();
    if (shown && shown->identifier != copy.identifier && shown->parentIdentifier == copy.identifier)
        return shown->identifier;
    return boost::uuids::nil_uuid();
}

// Asking storepointCreationLess both ways finds a tie, which the identifier then settles.
// Storepoints created at the same time are thus written in the same order whatever their order in
// the project.
bool storepointWriteOrder(const StorepointPtr& a, const StorepointPtr& b)
{
    if (storepointCreationLess(a, b))
        return true;
    if (storepointCreationLess(b, a))
        return false;
    return a->identifier < b->identifier;
}

}  // namespace

// ---- Settings ----

void ProjectSerializer::writeSettings(TiXmlElement& root) const
{
    TiXmlElement& settings = appendElement(root, "settings");
    setAttribute(settings, "title", fileText(project_->title()));
    setAttribute(settings, "description", fileText(project_->description()));
    setAttribute(settings, "baseunit", unitWordText(project_->baseUnit()));
}

// False only when the section is absent. An unreadable base unit is logged and does not fail the
// section.
bool ProjectSerializer::readSettings(const TiXmlElement& root, const QuorviaVersion&)
{
    const TiXmlElement* settings = root.FirstChildElement("settings");
    if (!settings)
        return false;
    project_->setTitle(fileTextAttribute(*settings, "title"));
    project_->setDescription(fileTextAttribute(*settings, "description"));
    // This value survives when parseUnitWord throws, because the assignment in the try block is
    // then never made.
    schedule::BaseUnit unit = schedule::Day;
    const std::optional<std::string> unitText = attributeText(*settings, "baseunit");
    try {
        unit = parseUnitWord(unitText.value_or(""));
    } catch (const ValueConversionError&) {
        LOG(ERROR) << "The project's base unit \"" << unitText.value_or("")
                   << "\" is no unit; using days";
    }
    // Storepoints and their activities are read with the project's base unit, so the settings must
    // be read before them.
    project_->setBaseUnit(unit);
    return true;
}

// ---- Storepoints ----

void ProjectSerializer::writeStorepoints(TiXmlElement& root) const
{
    // A copy is sorted, so saving leaves the project's own order alone.
    std::vector<StorepointPtr> storepoints = project_->storepoints();
    std::sort(storepoints.begin(), storepoints.end(), storepointWriteOrder);
    TiXmlElement& list = appendElement(root, "storepoints");
    for (const StorepointPtr& storepoint : storepoints)
        writeStorepoint(appendElement(list, "storepoint"), *storepoint);
}

// Serves the saved storepoints and the update's working copy alike, which is why readStorepoint
// can read both. An attribute or section added here needs its counterpart there.
void ProjectSerializer::writeStorepoint(TiXmlElement& element, const Storepoint& storepoint) const
{
    const ActivityManager& manager = *storepoint.activityManager();
    const auto defaultCalendar = manager.getDefaultCalendar();

    setAttribute(element, "name", fileText(storepoint.getName()));
    setAttribute(element, "uuid", uuidText(storepoint.identifier));
    setAttribute(element, "parentuuid", uuidText(storepoint.parentIdentifier));
    setAttribute(element, "creationtime", isoTimeText(storepoint.creationTime()));
    setAttribute(element, "start", isoTimeText(storepoint.projectStart()));
    setAttribute(element, "datadate", isoTimeText(storepoint.dataDate));
    setAttribute(element, "proposeddatadate", isoTimeText(storepoint.proposedDataDate));
    // The default calendar is saved by name, as an empty text when there is none. Reading takes
    // the first calendar of that name.
    setAttribute(element, "defaultcalendar", defaultCalendar ? defaultCalendar->getName() : "");
    setAttribute(element, "id_increment", wholeText(storepoint.idIncrement()));

    writeCalendars(element, manager);
    writeActivityCodes(element, manager);
    writeActivities(element, manager,
                    [&manager](const Activity& a) { return manager.codeValuesOf(&a); });
    writeStorepointResources(element, manager);
    writeRelationships(element, manager);
    writeCostAccounts(element, manager);
    writeExplanations(element, manager);
}

// A file without the list counts as read. One damaged storepoint makes the result false but does
// not keep the ones after it from being read and added.
bool ProjectSerializer::readStorepoints(const TiXmlElement& root, const QuorviaVersion& version)
{
    const TiXmlElement* list = root.FirstChildElement(storepointsName(version));
    if (!list)
        return true;
    bool ok = true;
    int index = 0;
    for (const TiXmlElement* element = list->FirstChildElement(storepointName(version)); element;
         element = element->NextSiblingElement(), ++index) {
        try {
            StorepointPtr storepoint = readStorepoint(*element, version);
            // A null result, meaning a failed section, is turned into an exception so that it
            // shares the logging and the false result below with values that could not be
            // converted.
            if (!storepoint)
                throw std::runtime_error("a section of it could not be read");
            project_->addStorepoint(storepoint);
        } catch (const std::exception& e) {
            // Dropping it silently would lose it at the next save; the load
            // reports the damage instead.
            LOG(ERROR) << "Storepoint " << index + 1 << " (" << utf8Attribute(*element, "name")
                       << ") not read: " << e.what();
            ok = false;
        }
    }
    return ok;
}

// Fails in two ways: null when a section reported failure, an exception when a required value is
// missing or malformed. readStorepoints handles both; readUpdateMode handles only null and lets
// exceptions pass to its caller. The new storepoint is not added to the project here.
StorepointPtr ProjectSerializer::readStorepoint(const TiXmlElement& element,
                                                const QuorviaVersion& version)
{
    // Two separate version questions: the first chooses how times are written, the second how
    // storepoints are named and identified.
    const bool current = hasIsoTexts(version);
    const bool identified = hasStorepointNames(version);

    wxString name = fileTextAttribute(element, "name");
    // Older files may hold these two words in place of a name, so such a storepoint gets a
    // readable one.
    if (!identified && (name == "HEAD" || name == "<current>"))
        name = "Unnamed Storepoint";

    auto storepoint = std::make_shared<Storepoint>(name, project_, project_->baseUnit(), false);
    ActivityManager& manager = *storepoint->activityManager();

    if (identified) {
        // An absent uuid leaves the identifier as the constructor set it; the same goes for the
        // parent below.
        if (const auto text = attributeText(element, "uuid"))
            storepoint->identifier = parseUuid(*text);
        if (const auto text = attributeText(element, "parentuuid"))
            storepoint->parentIdentifier = parseUuid(*text);
    } else {
        // Without uuids, these two numbers are the identity. They are kept as properties because
        // the creation time below and tieLegacyUpdateCopy need them later. The braces let only a
        // conversion that cannot narrow compile.
        storepoint->property(kLegacyVersion) =
            int32_t{parseWholeLenient(utf8Attribute(element, "version"))};
        storepoint->property(kLegacyRevision) =
            int32_t{parseWholeLenient(utf8Attribute(element, "revision"))};
    }

    // Read ahead of the data date, which is repaired with it in a current file.
    storepoint->setProjectStart(current ? writtenTime(element, "start")
                                        : toolkitTime(element, "start"));

    // Calendars come first, since the default calendar can only be looked up among those already
    // in the manager.
    bool sectionsRead = readCalendars(element, version, manager);

    const std::string defaultName = utf8Attribute(element, "defaultcalendar");
    // When no calendar has the saved name, the manager keeps the default it had.
    for (const auto& calendar : manager.calendars())
        if (calendar->getName() == defaultName) {
            manager.setDefaultCalendar(calendar);
            break;
        }

    if (const auto text = attributeText(element, "id_increment"))
        storepoint->setIdIncrement(parseWholeStrict<uint32_t>(*text));

    // The call stands to the left of && on purpose. The other way round, one failed section would
    // skip the reading of all later ones, and their problems would go unlogged.
    sectionsRead = readActivityCodes(element, version, manager) && sectionsRead;
    // The callback hands each activity's code values to the manager by activity id, the
    // counterpart of the codeValuesOf lookup in writeStorepoint.
    sectionsRead = readActivities(element, version, manager, project_->baseUnit(),
                                  [&manager](const wxString& id, const CodeValueMap& values) {
                                      manager.setCodeValues(id, values);
                                  }) &&
                   sectionsRead;
    sectionsRead = readStorepointResources(element, version, manager) && sectionsRead;
    sectionsRead = readRelationships(element, version, manager) && sectionsRead;
    sectionsRead = readCostAccounts(element, version, manager) && sectionsRead;
    // Explanations are looked for from 0.23 on; an earlier file is not counted as damaged for
    // lacking them.
    if (version >= wxString("0.23"))
        sectionsRead = readExplanations(element, version, manager) && sectionsRead;
    // Tested only after every section had its turn. A partly read storepoint is given up whole, so
    // that it cannot pass for a complete one.
    if (!sectionsRead)
        return nullptr;

    if (current) {
        // In a current file a bad data date costs only the date. In an older one toolkitTime
        // throws and the storepoint is not read.
        storepoint->dataDate = repairedTime(element, "datadate", storepoint->projectStart(),
                                            "Bad data date, repairing with start date");
    } else {
        storepoint->dataDate = toolkitTime(element, "datadate");
    }

    if (element.Attribute("creationtime")) {
        storepoint->creationTime() =
            current ? writtenTime(element, "creationtime") : toolkitTime(element, "creationtime");
    } else {
        const auto legacyVersion = storepoint->integerProperty(kLegacyVersion);
        const auto legacyRevision = storepoint->integerProperty(kLegacyRevision);
        // Version 3, revision 7 gives 3 * 100 + 7 = 307, so the storepoint counts as created 5
        // minutes 7 seconds after its data date. The product is formed in 64 bits because a large
        // version times 100 would overflow 32. Files with uuids set no such numbers here and get a
        // random offset.
        const int64_t seconds = legacyVersion && legacyRevision
                                    ? int64_t{*legacyVersion} * 100 + *legacyRevision
                                    : randomSeconds();
        storepoint->creationTime() = storepoint->dataDate + boost::posix_time::seconds(seconds);
    }

    if (current) {
        // Must follow the data date, which is the fallback here.
        storepoint->proposedDataDate =
            repairedTime(element, "proposeddatadate", storepoint->dataDate,
                         "Bad proposed data date, repairing with current data date");
    } else {
        storepoint->proposedDataDate = toolkitTime(element, "proposeddatadate");
    }
    return storepoint;
}

// ---- Update mode ----

void ProjectSerializer::writeUpdateMode(TiXmlElement& root) const
{
    const bool updating = project_->isUpdating();
    setAttribute(root, "updatemode", boolText(updating));
    // The mode can be saved as true without a copy; reading then resumes the update with a null
    // one.
    if (updating && project_->updateStorepoint())
        writeStorepoint(appendElement(root, "updatestorepoint"), *project_->updateStorepoint());
}

// Needs the storepoints read and the shown one set, because the copy is matched against both.
// Every return is true: a copy with a failed section does not fail the load, though a malformed
// value in it still throws.
bool ProjectSerializer::readUpdateMode(const TiXmlElement& root, const QuorviaVersion& version)
{
    // Earlier files are not asked for an update mode, and the project's update state is left as it
    // is.
    if (version < wxString("0.26"))
        return true;
    const char* mode = root.Attribute("updatemode");
    // Only the exact text "true" counts; an absent attribute or any other text means no update.
    const bool updating = mode && std::string(mode) == "true";
    if (!updating) {
        project_->setUpdating(false);
        project_->setUpdateStorepoint(nullptr);
        return true;
    }
    StorepointPtr copy;
    boost::uuids::uuid child = boost::uuids::nil_uuid();
    if (const TiXmlElement* element = root.FirstChildElement(updateStorepointName(version))) {
        copy = readStorepoint(*element, version);
        if (copy) {
            // The order matters: this may replace the copy's identifier, which updateChildOf then
            // compares with the shown storepoint and its parent.
            tieLegacyUpdateCopy(*project_, *copy);
            child = updateChildOf(*project_, *copy);
        }
    }
    // Reached without a usable copy as well, with a null copy and a nil child.
    project_->resumeUpdate(copy, child);
    return true;
}
