/*
 * Converts between the manager's activity codes and the "activitycodes" element. Reading first
 * gathers names and values in local lists, where repeated codes and values are sorted out, and
 * hands over the finished list in one call at the end. Anything that throws on the way therefore
 * does so before the manager is touched.
 */
#include "projectfile/activitycodesection.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "layout/xmltext.h"
#include "model/activitymanager.h"
#include "model/stringhash.h"
#include "projectfile/scheduletexts.h"
#include "projectfile/sectionxml.h"

namespace {

bool isPlaceholder(const wxString& value)
{
    return value == noneCodeValue || value == unassignedCodeValue;
}

// A code being read, with its values as a set: a code may list very many
// values, and asking the list whether it holds each one would be quadratic.
struct CodeBeingRead {
    wxString name;
    CodeValueList values;
    std::unordered_set<wxString, WxStringHash> listed;

    void add(const wxString& value)
    {
        // The insertion comes last, so only values that pass the other tests enter the set; it
        // reports false for one already there. "A", "", "B", "A" leaves A, B in order of first
        // appearance.
        if (!value.empty() && !isPlaceholder(value) && listed.insert(value).second)
            values.push_back(value);
    }
};

}  // namespace

bool writeActivityCodes(TiXmlElement& storepointElement, const ActivityManager& manager)
{
    TiXmlElement& all = appendElement(storepointElement, "activitycodes");
    for (const auto& code : manager.activityCodes()) {
        if (!code)
            continue;
        TiXmlElement& element = appendElement(all, "actcode");
        setAttribute(element, "code", fileText(code->getName()));
        for (const wxString& value : code->values()) {
            if (isPlaceholder(value))
                continue;
            setAttribute(appendElement(element, "value"), "code", fileText(value));
        }
    }
    return true;
}

bool readActivityCodes(const TiXmlElement& storepointElement, const QuorviaVersion& version,
                       ActivityManager& manager)
{
    if (!isReadableScheduleVersion(version))
        return false;
    const TiXmlElement& all = requiredChild(storepointElement, "activitycodes");

    std::vector<CodeBeingRead> codes;
    std::unordered_map<wxString, std::size_t, WxStringHash> byName;
    for (const TiXmlElement* c = all.FirstChildElement(); c; c = c->NextSiblingElement()) {
        const wxString name = fileTextAttribute(*c, "code");
        // codes.size() is the index a new code is about to get; a known name keeps its earlier
        // index. Names X, Y, X give 0, 1, 0, so the third element adds its values to the first
        // code. Indexes stay right when the vector grows, where pointers would not.
        const auto [found, added] = byName.emplace(name, codes.size());
        if (added)
            codes.push_back({name, {}, {}});
        CodeBeingRead& code = codes[found->second];
        for (const TiXmlElement* v = c->FirstChildElement(); v; v = v->NextSiblingElement())
            code.add(fileTextAttribute(*v, "code"));
    }

    std::vector<ActivityCode> read;
    read.reserve(codes.size());
    for (CodeBeingRead& code : codes) {
        read.emplace_back(code.name);
        read.back().setValues(code.values);
    }
    manager.setActivityCodes(read);
    return true;
}
