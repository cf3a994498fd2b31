/*
 * Saves the explanations attached to activities and restores them by looking the activities up by
 * identifier. Writing goes through the kinds in a fixed order and sorts within each kind. Reading
 * accepts older spellings and names, gathers the usable entries first and adds them to the manager
 * afterwards. The activities must therefore already be in the manager when reading starts.
 */
#include "projectfile/explanationsection.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "layout/xmltext.h"
#include "model/activitymanager.h"
#include "projectfile/sectionxml.h"

namespace {

// A kind missing from this table is not saved. The order also fixes the order in the file, so
// rearranging it changes files whose content is the same.
constexpr ExplanationType kWrittenOrder[] = {
    ExplanationType::ExcessiveDuration,   ExplanationType::ExcessiveFreeFloat,
    ExplanationType::ExcessiveTotalFloat, ExplanationType::ExcessiveLag,
    ExplanationType::NonExemptConstraint, ExplanationType::OpenStart,
    ExplanationType::OpenFinish,
};

bool isExplanationElement(const TiXmlElement& e)
{
    return e.ValueStr() == "explanation" || e.ValueStr() == "explaination";
}

// Handles two names itself before asking the general lookup: "No Type" makes the reader drop the
// entry, and "Constraint" becomes the non-exempt kind.
ExplanationType typeFromName(const wxString& name)
{
    if (name == "No Type")
        return ExplanationType::NoExplanation;
    if (name == "Constraint")
        return ExplanationType::NonExemptConstraint;
    return explanationTypeOf(name);
}

}  // namespace

bool writeExplanations(TiXmlElement& storepointElement, const ActivityManager& manager)
{
    TiXmlElement& all = appendElement(storepointElement, "explanations");
    for (ExplanationType type : kWrittenOrder) {
        // Keyed by address in the manager; by identifier the file is the
        // same each time it is saved.
        std::vector<std::pair<const Activity*, const Explanation*>> entries;
        // Entries without an activity have no identifier to be found by again, so they are left
        // out; the sort below also relies on this when it calls getId.
        for (const auto& [activity, explanation] : manager.explanations(type))
            if (activity)
                entries.emplace_back(activity, &explanation);
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.first->getId() < b.first->getId(); });
        const std::string typeName = fileText(explanationTypeName(type));
        for (const auto& [activity, explanation] : entries) {
            TiXmlElement& e = appendElement(all, "explanation");
            setAttribute(e, "type", typeName);
            setAttribute(e, "id", fileText(activity->getId()));
            setAttribute(e, "text", fileText(explanation->text));
        }
    }
    return true;
}

bool readExplanations(const TiXmlElement& storepointElement, const QuorviaVersion& version,
                      ActivityManager& manager)
{
    if (version < wxString("0.23"))
        return true;
    const TiXmlElement* all = storepointElement.FirstChildElement("explanations");
    // The older spelling is tried only when "explanations" is absent; an empty "explanations"
    // already prevents it.
    if (!all)
        all = storepointElement.FirstChildElement("explainations");
    if (!all)
        return true;
    // Both spellings are read in document order; a writer uses one of them.
    std::vector<std::pair<const Activity*, Explanation>> read;
    for (const TiXmlElement* e = all->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (!isExplanationElement(*e))
            continue;
        const wxString id = fileTextAttribute(*e, "id");
        const ExplanationType type = typeFromName(fileTextAttribute(*e, "type"));
        const wxString text = fileTextAttribute(*e, "text");
        // Tested before the lookup, so an entry of no usable kind does not cause a search for its
        // activity.
        if (type == ExplanationType::NoExplanation)
            continue;
        if (const Activity* activity = manager.findActivity(id))
            read.emplace_back(activity, Explanation(text, type));
    }
    // Added only after the loop, so an exception while reading entries leaves the manager's
    // explanations as they were.
    for (const auto& [activity, explanation] : read)
        manager.addExplanation(activity, explanation);
    return true;
}
