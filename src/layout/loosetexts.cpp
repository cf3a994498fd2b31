/*
 * Keeps texts in a map sorted by id and carries them to and from XML. Texts are copied on the way
 * in and, through get() and copyTo(), on the way out, so a changed copy takes effect only when
 * passed to update(). Adding, inserting and updating refuse an unset date, whereas load accepts
 * one, so stored texts may lack a date and save has to handle that.
 */
#include "layout/loosetexts.h"

#include <limits>
#include <stdexcept>

#include <glog/logging.h>
#include <tinyxml.h>

#include "base/englishdate.h"
#include "layout/colourtext.h"
#include "layout/drawingxml.h"
#include "layout/numbertext.h"
#include "layout/timetext.h"
#include "layout/xmltext.h"

using boost::posix_time::ptime;

int32_t LooseTexts::add(const LooseText& text)
{
    if (text.date.is_not_a_date_time())
        return kRefused;
    int32_t id = 0;
    if (!items_.empty()) {
        // The last entry of the sorted map has the highest id: ids 0 and 4 give 5. The largest
        // int32_t has no successor, so the text is refused.
        const int32_t highest = items_.rbegin()->first;
        if (highest == std::numeric_limits<int32_t>::max())
            return kRefused;
        id = highest + 1;
    }
    items_.emplace(id, std::make_shared<LooseText>(text));
    return id;
}

bool LooseTexts::update(int32_t id, const LooseText& text)
{
    if (text.date.is_not_a_date_time())
        return false;
    const auto it = items_.find(id);
    if (it == items_.end())
        return false;
    *it->second = text;
    return true;
}

bool LooseTexts::remove(int32_t id)
{
    return items_.erase(id) > 0;
}

bool LooseTexts::insert(int32_t id, const LooseText& text)
{
    // A negative id could be mistaken for kRefused, which is -1.
    if (text.date.is_not_a_date_time() || id < 0 || items_.count(id) > 0)
        return false;
    items_.emplace(id, std::make_shared<LooseText>(text));
    return true;
}

bool LooseTexts::has(int32_t id) const
{
    return items_.count(id) > 0;
}

LooseText LooseTexts::get(int32_t id) const
{
    const auto it = items_.find(id);
    // An unknown id throws here, so a caller unsure of an id asks has() first.
    if (it == items_.end()) {
        LOG(ERROR) << "Invalid loose text requested. Id: " << id;
        throw std::runtime_error("Invalid loose text requested");
    }
    return *it->second;
}

void LooseTexts::copyTo(Map& out) const
{
    // The texts are copied because update() writes into the stored objects, and shared ones would
    // change in the copy too. Ids come in ascending order, so the end is the right hint for each
    // insertion.
    out.clear();
    out.reserve(items_.size());
    for (const auto& [id, text] : items_)
        out.emplace_hint(out.end(), id, std::make_shared<LooseText>(*text));
}

bool LooseTexts::save(TiXmlElement& layout) const
{
    if (items_.empty())
        return true;
    TiXmlElement texts("loose_texts");
    for (const auto& [id, text] : items_) {
        TiXmlElement e("loose_text");
        setAttribute(e, "text", fileText(text->text()));
        // A date read as unset is written as the empty text, which reads back
        // unset.
        setAttribute(e, "date", text->date.is_special() ? "" : toolkitDateText(text->date));
        setAttribute(e, "line", wholeText(text->line));
        writeFont(e, text->font);
        setAttribute(e, "color", colourToString(text->colour()));
        texts.InsertEndChild(e);
    }
    layout.InsertEndChild(texts);
    return true;
}

bool LooseTexts::load(const TiXmlElement& layout)
{
    const TiXmlElement* texts = layout.FirstChildElement("loose_texts");
    if (!texts)
        return true;
    for (const TiXmlElement* e = texts->FirstChildElement("loose_text"); e;
         e = e->NextSiblingElement("loose_text")) {
        const auto dateText = attributeText(*e, "date");
        // A missing or unreadable date leaves the text unset in time, but it is still stored.
        const ptime date =
            dateText ? qrv::parseEnglishDateTime(*dateText).value_or(ptime()) : ptime();
        LooseText text(textFromFile(attributeText(*e, "text").value_or("")), date,
                       parseWholeLenient(attributeText(*e, "line").value_or("")), readFont(*e));
        text.setColour(colourFromString(attributeText(*e, "color").value_or("")));
        // With two texts held, the next one read gets id 2.
        const auto id = static_cast<int32_t>(items_.size());
        items_[id] = std::make_shared<LooseText>(text);
    }
    return true;
}
