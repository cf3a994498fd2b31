#include "projectfile/relationshipsection.h"

#include <exception>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glog/logging.h>

#include "base/text.h"
#include "layout/valueerror.h"
#include "layout/xmltext.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationshiprules.h"
#include "projectfile/activityextractor.h"
#include "projectfile/parallelread.h"
#include "projectfile/scheduletexts.h"
#include "projectfile/sectionxml.h"

namespace {

std::string idText(const Activity* a)
{
    return qrv::toUtf8(a->getId());
}

std::string typeName(Relationship::Type type)
{
    return qrv::toUtf8(relationshipTypeName(type));
}

}  // namespace

void writeRelationshipElement(TiXmlElement& parent, const Relationship& r)
{
    TiXmlElement& e = appendElement(parent, "relationship");
    setAttribute(e, "predecessor", r.getPredecessor() ? fileText(r.getPredecessor()->getId()) : "");
    setAttribute(e, "successor", r.getSuccessor() ? fileText(r.getSuccessor()->getId()) : "");
    setAttribute(e, "lag", spanText(r.getLag()));
    setAttribute(e, "type", relationshipTypeText(r.getType()));
}

void writeRelationships(TiXmlElement& storepointElement, const ActivityManager& manager)
{
    std::vector<Relationship> all;
    manager.listRelationships(all);
    TiXmlElement& element = appendElement(storepointElement, "relationships");
    for (const Relationship& r : all)
        writeRelationshipElement(element, r);
}

namespace {

// Fewer relationships are read on one thread: starting others costs more.
constexpr size_t kParallelRelationships = 4096;

// One relationship with its ends found by `end(element, attribute)`.
template <class FindEnd>
Relationship readLink(const TiXmlElement& element, const QuorviaVersion& version, FindEnd end)
{
    Activity* predecessor = end(element, "predecessor");
    if (!predecessor)
        LOG(ERROR) << "null predecessor during relationship loading"
                   << qrv::toUtf8(fileTextAttribute(element, "predecessor")) << ")";
    Activity* successor = end(element, "successor");
    if (!successor)
        LOG(ERROR) << "null successor during relationship loading"
                   << qrv::toUtf8(fileTextAttribute(element, "successor")) << ")";

    Relationship r(predecessor, successor);
    if (hasIsoTexts(version))
        r.setLag(parseSpanText(requiredAttribute(element, "lag")));
    else
        r.setLag(parseOldSpanText(attributeText(element, "lag").value_or("")));
    r.setType(relationshipTypeFromText(requiredAttribute(element, "type")));
    return r;
}

}  // namespace

Relationship readRelationshipElement(const TiXmlElement& element, const QuorviaVersion& version,
                                     const ActivityLookup& lookup)
{
    return readLink(element, version, [&lookup](const TiXmlElement& e, const char* attribute) {
        return lookup(fileTextAttribute(e, attribute));
    });
}

Relationship readRelationshipElement(const TiXmlElement& element, const QuorviaVersion& version,
                                     const ActivityExtractor& extractor)
{
    return readRelationshipElement(element, version,
                                   [&extractor](const wxString& id) { return extractor.find(id); });
}

bool readRelationships(const TiXmlElement& storepointElement, const QuorviaVersion& version,
                       ActivityManager& manager)
{
    if (!isReadableScheduleVersion(version))
        return false;
    const TiXmlElement& all = requiredChild(storepointElement, "relationships");
    // The file names an activity once for each of its links. The texts met
    // are kept (they live as long as the document) with the activity they
    // named, so that an identifier is converted and looked up once: the
    // same text always names the same activity.
    std::unordered_map<std::string_view, Activity*> named;
    named.reserve(manager.activityCount());
    const auto end = [&manager, &named](const TiXmlElement& e, const char* attribute) {
        const char* text = e.Attribute(attribute);
        if (!text)
            return manager.findActivity(wxString());
        const auto [at, added] = named.try_emplace(std::string_view(text), nullptr);
        if (added)
            at->second = manager.findActivity(fileTextAttribute(e, attribute));
        return at->second;
    };
    std::vector<const TiXmlElement*> elements;
    for (const TiXmlElement* e = all.FirstChildElement(); e; e = e->NextSiblingElement())
        elements.push_back(e);
    // A long list's elements are read, and their ends found, on several
    // threads; the links are then checked and made in the file's order, and
    // the first element in that order that does not read ends the reading
    // there, as it would one element at a time.
    std::vector<std::optional<Relationship>> links;
    std::vector<std::exception_ptr> errors;
    const unsigned threads = readerThreads();
    if (threads > 1 && elements.size() >= kParallelRelationships) {
        links.resize(elements.size());
        errors.resize(elements.size());
        const auto find = [&manager](const TiXmlElement& e, const char* attribute) {
            return manager.findActivity(fileTextAttribute(e, attribute));
        };
        forEachInParallel(elements.size(), threads, 512, [&](size_t k) {
            try {
                links[k].emplace(readLink(*elements[k], version, find));
            } catch (...) {
                errors[k] = std::current_exception();
            }
        });
    }
    for (size_t k = 0; k < elements.size(); ++k) {
        if (!links.empty() && errors[k])
            std::rethrow_exception(errors[k]);
        Relationship r = links.empty() ? readLink(*elements[k], version, end) : *links[k];
        Activity* predecessor = r.getPredecessor();
        Activity* successor = r.getSuccessor();
        if (!predecessor || !successor)
            continue;

        const Relationship::Type allowed = nearestAllowedRelationshipType(
            predecessor->getType(), successor->getType(), r.getType());
        if (allowed != r.getType()) {
            LOG(INFO) << "Repairing incompatible relationship type. ["
                      << activityTypeText(predecessor->getType()) << " " << idText(predecessor)
                      << " to " << activityTypeText(successor->getType()) << " "
                      << idText(successor) << " (" << typeName(r.getType()) << ") changed to "
                      << typeName(allowed) << "]";
            r.setType(allowed);
        }
        if (allowed == Relationship::Unset) {
            // The schedule would store a link without a type.
            LOG(ERROR) << "Dropping relationship " << idText(predecessor) << " to "
                       << idText(successor) << ": no relationship type is allowed between them";
            continue;
        }
        manager.relate(r, false);
    }
    return true;
}
