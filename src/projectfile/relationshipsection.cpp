#include "projectfile/relationshipsection.h"

#include <vector>

#include <glog/logging.h>

#include "base/text.h"
#include "layout/valueerror.h"
#include "layout/xmltext.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationshiprules.h"
#include "projectfile/activityextractor.h"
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

Relationship readRelationshipElement(const TiXmlElement& element, const QuorviaVersion& version,
                                     const ActivityLookup& lookup)
{
    const wxString predecessorId = fileTextAttribute(element, "predecessor");
    const wxString successorId = fileTextAttribute(element, "successor");
    Activity* predecessor = lookup(predecessorId);
    if (!predecessor)
        LOG(ERROR) << "null predecessor during relationship loading" << qrv::toUtf8(predecessorId)
                   << ")";
    Activity* successor = lookup(successorId);
    if (!successor)
        LOG(ERROR) << "null successor during relationship loading" << qrv::toUtf8(successorId)
                   << ")";

    Relationship r(predecessor, successor);
    if (hasIsoTexts(version))
        r.setLag(parseSpanText(requiredAttribute(element, "lag")));
    else
        r.setLag(parseOldSpanText(attributeText(element, "lag").value_or("")));
    r.setType(relationshipTypeFromText(requiredAttribute(element, "type")));
    return r;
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
    const ActivityLookup lookup = [&manager](const wxString& id) {
        return manager.findActivity(id);
    };
    for (const TiXmlElement* e = all.FirstChildElement(); e; e = e->NextSiblingElement()) {
        Relationship r = readRelationshipElement(*e, version, lookup);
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
