// The "layouts" section of the project file: each layout's place in the
// project's list (name, active) and the settings the list attributes carry,
// with the layout's own element content written and read by the layout.
#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <wx/string.h>

#include "layout/layoutdata.h"
#include "layout/layoutsettings.h"
#include "layout/numbertext.h"
#include "layout/sortkeys.h"
#include "layout/xmltext.h"
#include "project/projectdata.h"
#include "projectfile/projectserializer.h"
#include "projectfile/sectionxml.h"

namespace {

const char* sortKeyText(int32_t key)
{
    return sortKeyFileText(key);
}

int32_t sortKeyFromText(const std::string& text)
{
    return sortKeyFromFileText(text).value_or(LayoutData::SortById);
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const char* yesNo(bool on)
{
    return on ? "yes" : "no";
}

const char* onOff(bool on)
{
    return on ? "on" : "off";
}

bool isText(const TiXmlElement& element, const char* name, const char* text)
{
    const char* value = element.Attribute(name);
    return value && std::string(value) == text;
}

// One "layout" element made into a layout of `project` (not yet added);
// null when the layout's own reader fails. Throws what that reader throws.
std::shared_ptr<LayoutData> readLayout(const TiXmlElement& element, const QuorviaVersion& version,
                                       ProjectData& project)
{
    auto layout = std::make_shared<LayoutData>(fileTextAttribute(element, "name"), &project);
    // The setters work in exclusive pairs: the later flag of each pair
    // decides.
    layout->setStatusOnMaster(isText(element, "status_on_master", "yes"));
    layout->setStatusOnCurrent(isText(element, "status_on_current", "yes"));
    layout->setRetainedLogic(isText(element, "retained_logic", "yes"));
    layout->setProgressOverride(isText(element, "progress_override", "yes"));
    layout->setWorkRemaining(isText(element, "work_remaining", "yes"));

    if (element.Attribute("auto_row_sizing")) {
        // Read as written: reading every value as "off" would lose the Rows
        // page's "Automatic" at the next open, and the written "on" would
        // never come back.
        layout->setAutoRowSizing(isText(element, "auto_row_sizing", "on"));
        layout->setCustomRowSize(parseWholeLenient(utf8Attribute(element, "custom_row_size")));
    }
    if (element.Attribute("show_relationships"))
        layout->setShowRelationships(isText(element, "show_relationships", "on"));
    if (element.Attribute("show_nondriving_relationships"))
        layout->setShowNonDrivingRelationships(
            isText(element, "show_nondriving_relationships", "on"));
    if (element.Attribute("layout_style"))
        layout->setLayoutStyle(isText(element, "layout_style", "bar") ? 0 : 1);

    if (const auto shown = attributeText(element, "resource_graph_shown")) {
        layout->setResourceGraphShown(lowered(*shown) == "true");
        if (const TiXmlElement* graph = element.FirstChildElement("resource_graph_layout")) {
            ResourceGraphSettings settings;
            if (readResourceGraphSettings(*graph, settings))
                layout->setResourceGraphSettings(settings);
        }
    }

    if (const auto sortBy = attributeText(element, "sort_by")) {
        bool ascending = true;
        if (const auto text = attributeText(element, "sort_by_ascending"))
            ascending = lowered(*text) == "true";
        layout->setSort(sortKeyFromText(*sortBy), ascending);
    }

    if (!layout->load(element, version))
        return nullptr;
    layout->setModified(false);
    return layout;
}

// A name that neither the project nor the file uses.
wxString freeName(const ProjectData& project, const std::set<wxString>& fileNames)
{
    for (int n = 1;; ++n) {
        const wxString name = wxString::Format("replaced layout %d", n);
        if (!project.findLayout(name) && fileNames.count(name) == 0)
            return name;
    }
}

}  // namespace

bool ProjectSerializer::writeLayouts(TiXmlElement& root) const
{
    std::vector<std::shared_ptr<LayoutData>> layouts(project_->layouts().begin(),
                                                     project_->layouts().end());
    std::sort(layouts.begin(), layouts.end(), layoutNameLess);
    const LayoutData* active = project_->activeLayout();

    TiXmlElement& list = appendElement(root, "layouts");
    for (const auto& layout : layouts) {
        TiXmlElement& element = appendElement(list, "layout");
        setAttribute(element, "name", fileText(layout->getName()));
        setAttribute(element, "active", yesNo(active && active->getName() == layout->getName()));
        setAttribute(element, "status_on_master", yesNo(layout->statusOnMaster()));
        setAttribute(element, "status_on_current", yesNo(layout->statusOnCurrent()));
        setAttribute(element, "retained_logic", yesNo(layout->retainedLogic()));
        setAttribute(element, "progress_override", yesNo(layout->progressOverride()));
        setAttribute(element, "work_remaining", yesNo(layout->workRemaining()));
        setAttribute(element, "auto_row_sizing", onOff(layout->autoRowSizing()));
        setAttribute(element, "custom_row_size", wholeText(layout->customRowSize()));
        setAttribute(element, "show_relationships", onOff(layout->showRelationships()));
        setAttribute(element, "show_nondriving_relationships",
                     onOff(layout->showNonDrivingRelationships()));
        setAttribute(element, "layout_style", layout->layoutStyle() == 0 ? "bar" : "network");
        setAttribute(element, "resource_graph_shown", boolText(layout->resourceGraphShown()));
        setAttribute(element, "sort_by", sortKeyText(layout->sortKey()));
        setAttribute(element, "sort_by_ascending", boolText(layout->sortAscending()));
        writeResourceGraphSettings(appendElement(element, "resource_graph_layout"),
                                   layout->resourceGraphSettings());
        layout->save(element, viewSettings_);
    }
    return true;
}

bool ProjectSerializer::readLayouts(const TiXmlElement& root, const QuorviaVersion& version)
{
    if (version < wxString("0.25"))
        return false;
    const TiXmlElement* list = root.FirstChildElement("layouts");
    if (!list)
        return true;

    // Every layout is read before the project's change, so that one that
    // does not read leaves the project's layouts as they were.
    struct Read {
        std::shared_ptr<LayoutData> layout;
        bool active;
    };
    std::vector<Read> read;
    std::set<wxString> fileNames;
    for (const TiXmlElement* element = list->FirstChildElement("layout"); element;
         element = element->NextSiblingElement("layout")) {
        auto layout = readLayout(*element, version, *project_);
        if (!layout)
            return false;
        fileNames.insert(layout->getName());
        read.push_back({layout, isText(*element, "active", "yes")});
    }
    if (read.empty())
        return true;

    // The project never goes without a layout: the old ones leave once the
    // file's are in, under names the file's cannot meet meanwhile.
    const std::vector<std::shared_ptr<LayoutData>> old(project_->layouts().begin(),
                                                       project_->layouts().end());
    for (const auto& layout : old)
        layout->setName(freeName(*project_, fileNames));

    std::shared_ptr<LayoutData> firstAdded;
    bool activated = false;
    for (const Read& r : read) {
        // A layout whose name an earlier one has is dropped.
        if (!project_->addLayout(r.layout))
            continue;
        if (!firstAdded)
            firstAdded = r.layout;
        if (r.active && project_->setActiveLayout(r.layout))
            activated = true;
    }
    if (!activated)
        project_->setActiveLayout(firstAdded);
    for (const auto& layout : old)
        project_->removeLayout(layout);
    return true;
}
