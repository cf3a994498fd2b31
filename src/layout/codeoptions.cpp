#include "layout/codeoptions.h"

#include <algorithm>

#include <tinyxml.h>

#include "layout/colourtext.h"
#include "layout/drawingxml.h"
#include "layout/numbertext.h"
#include "layout/xmltext.h"
#include "model/activitymanager.h"

namespace {

bool sameCode(const ActivityCodeRef& ref, const std::shared_ptr<ActivityCode>& code)
{
    return code && ref.code() == code;
}

bool equalsIgnoringCase(const std::string& text, const char* word)
{
    return wxString::FromUTF8(text).IsSameAs(word, false);
}

// A missing switch is on.
bool readSwitch(const TiXmlElement& e, const char* name)
{
    const auto text = attributeText(e, name);
    return !text || equalsIgnoringCase(*text, "true");
}

}  // namespace

void CodeOptions::sync(const ActivityManager& manager,
                       const std::optional<std::vector<wxString>>& shownNames)
{
    const ActivityManager::CodeList& codes = manager.activityCodes();

    // Options whose code is gone take the manager's code of their name, when
    // no option holds that code already: a code replaced by a new object
    // keeps its settings.
    for (CodeOption& option : options_) {
        if (option.isValid())
            continue;
        const auto code = manager.getActivityCode(option.codeName());
        if (!code)
            continue;
        const bool taken = std::any_of(options_.begin(), options_.end(), [&](const CodeOption& o) {
            return sameCode(o.code(), code);
        });
        if (!taken)
            option.setCode(ActivityCodeRef(code));
    }

    List aligned;
    aligned.reserve(codes.size());
    const std::vector<wxColour>& palette = codeOptionPalette();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto& code = codes[i];
        const auto held = std::find_if(options_.begin(), options_.end(), [&](const CodeOption& o) {
            return sameCode(o.code(), code);
        });
        if (held != options_.end()) {
            aligned.push_back(*held);
            // Moved, so that a second option of the same code is not taken
            // for another one.
            options_.erase(held);
            continue;
        }
        const auto aside =
            std::find_if(setAside_.begin(), setAside_.end(),
                         [&](const CodeOption& o) { return o.codeName() == code->getName(); });
        if (aside != setAside_.end()) {
            // The layout's own settings for a code of this name, from when a
            // schedule holding it was last shown: a new option would show
            // the code whatever the user chose.
            aside->setCode(ActivityCodeRef(code));
            aligned.push_back(*aside);
            setAside_.erase(aside);
            continue;
        }
        CodeOption option;
        option.setCode(ActivityCodeRef(code));
        option.setColour(palette[i % palette.size()]);
        option.setFont(CodeOption::defaultFont());
        option.setFontColour(wxColour(0, 0, 0));
        const bool shown = !shownNames || std::find(shownNames->begin(), shownNames->end(),
                                                    code->getName()) != shownNames->end();
        if (shown)
            option.show();
        else
            option.hide();
        aligned.push_back(option);
    }
    options_ = std::move(aligned);
}

CodeOptions::List CodeOptions::bound(const ActivityManager& manager)
{
    List kept;
    kept.reserve(options_.size());
    for (CodeOption& option : options_) {
        if (!option.isValid()) {
            const auto code = manager.getActivityCode(option.codeName());
            if (!code)
                continue;
            option.setCode(ActivityCodeRef(code));
        }
        kept.push_back(option);
    }
    options_ = kept;
    return kept;
}

// Options the new schedule has no code for are set aside rather than
// dropped: showing another storepoint for a while (a blank one, which has
// no codes until it is filled) must not cost the layout its grouping, which
// would otherwise come back with every code shown.
void CodeOptions::rebind(const ActivityManager& manager)
{
    List kept;
    kept.reserve(options_.size());
    for (CodeOption& option : options_) {
        const auto code = manager.getActivityCode(option.codeName());
        const bool taken = code && std::any_of(kept.begin(), kept.end(), [&](const CodeOption& o) {
                               return sameCode(o.code(), code);
                           });
        if (taken)
            continue;
        if (!code) {
            putAside(option);
            continue;
        }
        option.setCode(ActivityCodeRef(code));
        kept.push_back(option);
    }
    options_ = std::move(kept);
}

void CodeOptions::putAside(const CodeOption& option)
{
    const wxString name = option.codeName();
    setAside_.erase(std::remove_if(setAside_.begin(), setAside_.end(),
                                   [&](const CodeOption& o) { return o.codeName() == name; }),
                    setAside_.end());
    setAside_.push_back(option);
}

CodeOptions::List CodeOptions::shown() const
{
    List shown;
    for (const CodeOption& option : options_)
        if (option.isShown())
            shown.push_back(option);
    return shown;
}

bool CodeOptions::save(TiXmlElement& layout, const ActivityManager& manager)
{
    sync(manager);
    writeElement(layout, bound(manager));
    return true;
}

bool CodeOptions::saveUnbound(TiXmlElement& layout) const
{
    writeElement(layout, options_);
    return true;
}

void CodeOptions::writeElement(TiXmlElement& layout, const List& options) const
{
    TiXmlElement element("codeoptions");
    setAttribute(element, "net_labels_visible", boolText(networkLabelsVisible));
    setAttribute(element, "net_outlines_visible", boolText(networkOutlinesVisible));
    setAttribute(element, "net_backgrounds_visible", boolText(networkBackgroundsVisible));
    for (const CodeOption& option : options) {
        TiXmlElement e("option");
        setAttribute(e, "shown", option.isShown() ? "TRUE" : "FALSE");
        setAttribute(e, "color", colourToString(option.colour()));
        setAttribute(e, "code", fileText(option.codeName()));
        setAttribute(e, "fontcolor", colourToString(option.fontColour()));
        writeFont(e, option.font());
        element.InsertEndChild(e);
    }
    layout.InsertEndChild(element);
}

bool CodeOptions::load(const TiXmlElement& layout, const ActivityManager& manager)
{
    if (const TiXmlElement* element = layout.FirstChildElement("codeoptions")) {
        networkLabelsVisible = readSwitch(*element, "net_labels_visible");
        networkOutlinesVisible = readSwitch(*element, "net_outlines_visible");
        networkBackgroundsVisible = readSwitch(*element, "net_backgrounds_visible");

        options_.clear();
        setAside_.clear();
        for (const TiXmlElement* e = element->FirstChildElement("option"); e;
             e = e->NextSiblingElement("option")) {
            CodeOption option;
            const wxString name = textFromFile(attributeText(*e, "code").value_or(""));
            if (const auto code = manager.getActivityCode(name))
                option.setCode(ActivityCodeRef(code));
            else
                // Unbound, but named: sync drops it unless the code turns
                // up under that name.
                option.setCode(ActivityCodeRef(std::weak_ptr<ActivityCode>(), name));
            if (attributeText(*e, "shown").value_or("") == "TRUE")
                option.show();
            else
                option.hide();
            option.setColour(colourFromString(attributeText(*e, "color").value_or("")));
            option.setFontColour(colourFromString(attributeText(*e, "fontcolor").value_or("")));
            option.setFont(readFont(*e));
            options_.push_back(option);
        }
    }
    sync(manager);
    return true;
}
