// A layout's loose texts under integer ids.
#pragma once

#include <cstdint>
#include <memory>

#include <boost/container/flat_map.hpp>

#include "layout/loosetext.h"

class TiXmlElement;

class LooseTexts {
public:
    using Map = boost::container::flat_map<int32_t, std::shared_ptr<LooseText>>;

    // What add returns for a text it refuses; no text has this id.
    static constexpr int32_t kRefused = -1;

    // Stores a copy under the next free id (one more than the highest, 0
    // for none) and returns the id; kRefused, nothing stored, for a text
    // without a date.
    int32_t add(const LooseText& text);
    // Assigns the new values into the stored object itself, so every holder
    // of it sees them. False for a text without a date or an unknown id.
    bool update(int32_t id, const LooseText& text);
    bool remove(int32_t id);
    // Stores a copy under `id` (an undone removal); false for a text without
    // a date, a negative id or an id in use.
    bool insert(int32_t id, const LooseText& text);
    bool has(int32_t id) const;
    // A copy of the text. An unknown id logs "Invalid loose text requested.
    // Id: <id>" at error severity and throws std::runtime_error("Invalid
    // loose text requested").
    LooseText get(int32_t id) const;
    // Replaces `out` with copies of every text (new objects), ids kept.
    void copyTo(Map& out) const;

    const Map& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    void clear() { items_.clear(); }

    // Appends a "loose_texts" element with one "loose_text" per text in id
    // order, only when there is at least one. True.
    bool save(TiXmlElement& layout) const;
    // Reads the first "loose_texts" child, if any: each "loose_text" is
    // stored under the number of texts held at that moment, replacing a
    // text of that id. Dates are not checked. True.
    bool load(const TiXmlElement& layout);

private:
    Map items_;
};
