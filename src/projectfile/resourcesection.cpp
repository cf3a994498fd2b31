/*
 * Writes a library's resources and their assignments as XML and reads them back. Writing walks the
 * resources in name order and turns enumerations into words through their stream operators.
 * Reading runs in two passes: readResource turns each element into a ResourceRead that belongs to
 * no library yet, and once all have been parsed readResources adds them, each resource before its
 * assignments. The storepoint functions at the end supply the schedule's own library and look
 * activities up in the same schedule.
 */
#include "projectfile/resourcesection.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glog/logging.h>

#include "base/text.h"
#include "layout/numbertext.h"
#include "layout/unitword.h"
#include "layout/valueerror.h"
#include "layout/xmltext.h"
#include "model/activitymanager.h"
#include "model/resourcelibrary.h"
#include "projectfile/activityextractor.h"
#include "projectfile/scheduletexts.h"
#include "projectfile/sectionxml.h"

namespace {

// Goes through the type's stream output operator, as parseEnum goes through its input operator, so
// the words are kept with the model and not here.
template <typename T>
std::string enumText(T value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// The whole text must be one word of the type's texts; the model's reader
// throws for an unknown word, and its message is kept at the front.
template <typename T>
T parseEnum(const TiXmlElement& element, const char* name)
{
    const std::string text = requiredAttribute(element, name);
    // Stream extraction skips leading blanks and leaves what follows the word unread, so a text
    // such as "A B" might pass as "A"; blanks anywhere are refused beforehand.
    if (text.empty() || text.find_first_of(" \t\r\n\f\v") != std::string::npos)
        throw ValueConversionError(
            conversionMessage(std::string("not one word in attribute '") + name + "'", text));
    T value{};
    try {
        std::istringstream in(text);
        in >> value;
    } catch (const std::exception& e) {
        throw ValueConversionError(conversionMessage(e.what(), text));
    }
    return value;
}

double parseRequiredReal(const TiXmlElement& element, const char* name)
{
    return parseReal(requiredAttribute(element, name));
}

// One parsed assignment without its resource, which readResources supplies from the enclosing
// ResourceRead. The activity is not owned, and it is not null in a stored record, as readResource
// keeps only those it found.
struct AssignmentRead {
    const Activity* activity;
    ResourceAssignment::FixedType fixedType;
    double allocation;
    ResourceAssignment::AccrueAt accrueAt;
};

struct ResourceRead {
    std::shared_ptr<Resource> resource;
    std::vector<AssignmentRead> assignments;
};

ResourceRead readResource(const TiXmlElement& element, const ActivityExtractor& extractor)
{
    const wxString name = fileTextAttribute(element, "name");
    const Resource::Type type = parseEnum<Resource::Type>(element, "type");
    const wxString unitsLabel = fileTextAttribute(element, "unitslabel");
    const double maximum = parseRequiredReal(element, "maximum");
    // The element may lack this attribute, in which case the base is hours; a word that is present
    // still has to parse.
    schedule::BaseUnit monetaryBase = schedule::Hour;
    if (const auto text = attributeText(element, "monetarybase"))
        monetaryBase = parseUnitWord(*text);
    const double unitsPerBase = parseRequiredReal(element, "unitsperbase");
    const double rate = parseRequiredReal(element, "monetaryrate");
    const double costPerUse = parseRequiredReal(element, "monetarycostperuse");

    ResourceRead read;
    read.resource = std::make_shared<Resource>(name, type, unitsLabel, maximum, monetaryBase,
                                               unitsPerBase, rate, costPerUse);
    // No child elements at all means a resource without assignments. Children with no 'assignment'
    // among them are an error instead.
    if (!element.FirstChildElement())
        return read;
    const TiXmlElement* first = element.FirstChildElement("assignment");
    if (!first)
        throw ValueConversionError(
            conversionMessage("no 'assignment' element in resource", qrv::toUtf8(name)));
    // Starts at the first 'assignment' but then steps to every sibling whatever its name: an
    // element of another name is passed over before that point, and read as an assignment after
    // it.
    for (const TiXmlElement* a = first; a; a = a->NextSiblingElement()) {
        const Activity* activity = extractor.find(fileTextAttribute(*a, "activity"));
        // The braces evaluate left to right and before the test for an activity, so a malformed
        // attribute throws even when the activity is unknown.
        AssignmentRead assignment{activity,
                                  parseEnum<ResourceAssignment::FixedType>(*a, "fixedfield"),
                                  parseRequiredReal(*a, "allocation"),
                                  parseEnum<ResourceAssignment::AccrueAt>(*a, "accrueat")};
        // An unknown activity was logged by the look-up; nothing could
        // write such an assignment again.
        if (activity)
            read.assignments.push_back(assignment);
    }
    return read;
}

}  // namespace

bool writeResources(TiXmlElement& parent, const ResourceLibrary& library)
{
    // The library files its resources in a hash map; by name the file is
    // the same each time it is saved.
    std::vector<std::shared_ptr<Resource>> resources;
    resources.reserve(library.resources().size());
    for (const auto& [name, resource] : library.resources())
        resources.push_back(resource);
    std::sort(resources.begin(), resources.end(),
              [](const auto& a, const auto& b) { return a->getName() < b->getName(); });

    // Appended for an empty library too; readResources takes a childless element as no resources.
    TiXmlElement& all = appendElement(parent, "resources");
    for (const auto& r : resources) {
        TiXmlElement& e = appendElement(all, "resource");
        setAttribute(e, "name", fileText(r->getName()));
        setAttribute(e, "type", enumText(r->type));
        setAttribute(e, "unitslabel", fileText(r->getUnitsLabel()));
        setAttribute(e, "maximum", realText(r->maximum));
        setAttribute(e, "monetarybase", baseUnitText(r->monetaryBase));
        // Written as the real it is: a whole number reads the same as
        // before, and a fraction survives saving.
        setAttribute(e, "unitsperbase", realText(r->unitsPerBase));
        setAttribute(e, "monetaryrate", realText(r->monetaryRate));
        setAttribute(e, "monetarycostperuse", realText(r->monetaryCostPerUse));
        for (const ResourceAssignment& a : library.assignmentsOfResource(r)) {
            // Without an activity there is no identifier to store, and getId would be called
            // through null.
            if (!a.activity)
                continue;
            TiXmlElement& ae = appendElement(e, "assignment");
            setAttribute(ae, "activity", fileText(a.activity->getId()));
            setAttribute(ae, "fixedfield", enumText(a.fixedType));
            setAttribute(ae, "allocation", realText(a.allocation));
            setAttribute(ae, "accrueat", enumText(a.accrueAt));
        }
    }
    return true;
}

bool readResources(const TiXmlElement& element, const QuorviaVersion& version,
                   ResourceLibrary& library, const ActivityExtractor& extractor)
{
    if (version < wxString("0.50"))
        return true;
    const TiXmlElement* all = element.FirstChildElement("resources");
    if (!all || !all->FirstChildElement())
        return true;
    const TiXmlElement* first = all->FirstChildElement("resource");
    if (!first)
        throw ValueConversionError("no 'resource' element in element 'resources'");

    std::vector<ResourceRead> read;
    for (const TiXmlElement* e = first; e; e = e->NextSiblingElement())
        read.push_back(readResource(*e, extractor));

    // Second pass, reached only when every element parsed. Of two resources with one name the
    // first in the file wins; the other's assignments go with it, since they would point to a
    // Resource object the library did not accept.
    for (const ResourceRead& r : read) {
        if (!library.addResource(r.resource)) {
            LOG(WARNING) << "Dropping resource '" << qrv::toUtf8(r.resource->getName())
                         << "' and its assignments: a resource of that name was read before";
            continue;
        }
        for (const AssignmentRead& a : r.assignments)
            library.addAssignment(
                ResourceAssignment(a.activity, r.resource, a.fixedType, a.allocation, a.accrueAt));
    }
    return true;
}

bool writeStorepointResources(TiXmlElement& storepointElement, const ActivityManager& manager)
{
    return writeResources(storepointElement, manager.resourceLibrary());
}

bool readStorepointResources(const TiXmlElement& storepointElement, const QuorviaVersion& version,
                             ActivityManager& manager)
{
    // Assignments are matched against the activities already in the manager, so those have to be
    // read before this runs; otherwise the assignments are dropped.
    const ActivityManagerExtractor extractor(manager);
    return readResources(storepointElement, version, manager.resourceLibrary(), extractor);
}
