// Carrying a change made to a list of keyed items (a layout's columns, its
// code options) over to the list as it stands later, after edits that the
// change did not make: an undo or redo of the change then leaves those
// edits in place.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// `from` became `to`; `current` is the list now. Items are told apart by
// keyOf(item); a key held twice in a list counts once, by its first item.
// The result is `current` with:
// - the items `to` no longer holds (keys of `from` only) taken out;
// - when the items both lists hold stand in another order in `to` than in
//   `from`, those of them `current` holds put into the order of `to`, in
//   the places they take in `current` (an order the change left alone
//   stays as it is now);
// - merge(item of current, item of from, item of to) for every item both
//   lists hold, which puts into the current item what differs between the
//   other two;
// - the items `to` added (keys of `to` only) that `current` lacks put right
//   after the nearest item before them in `to` that the result holds, or
//   first when there is none.
template <typename Item, typename KeyOf, typename Merge>
std::vector<Item> carryListChange(std::vector<Item> current, const std::vector<Item>& from,
                                  const std::vector<Item>& to, KeyOf keyOf, Merge merge)
{
    const auto indexIn = [&keyOf](const std::vector<Item>& list, const Item& item) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (keyOf(list[i]) == keyOf(item))
                return static_cast<std::ptrdiff_t>(i);
        return std::ptrdiff_t{-1};
    };
    const auto isFirst = [&indexIn](const std::vector<Item>& list, std::size_t i) {
        return indexIn(list, list[i]) == static_cast<std::ptrdiff_t>(i);
    };

    for (std::size_t i = 0; i < from.size(); ++i) {
        if (!isFirst(from, i) || indexIn(to, from[i]) >= 0)
            continue;
        const std::ptrdiff_t at = indexIn(current, from[i]);
        if (at >= 0)
            current.erase(current.begin() + at);
    }

    // The items both hold, in the order of each.
    std::vector<const Item*> keptFrom, keptTo;
    for (std::size_t i = 0; i < from.size(); ++i)
        if (isFirst(from, i) && indexIn(to, from[i]) >= 0)
            keptFrom.push_back(&from[i]);
    for (std::size_t i = 0; i < to.size(); ++i)
        if (isFirst(to, i) && indexIn(from, to[i]) >= 0)
            keptTo.push_back(&to[i]);
    bool reordered = false;
    for (std::size_t i = 0; i < keptTo.size() && !reordered; ++i)
        reordered = !(keyOf(*keptFrom[i]) == keyOf(*keptTo[i]));
    if (reordered) {
        std::vector<std::size_t> places;
        std::vector<Item> items;
        for (const Item* kept : keptTo) {
            const std::ptrdiff_t at = indexIn(current, *kept);
            if (at < 0)
                continue;
            places.push_back(static_cast<std::size_t>(at));
            items.push_back(current[static_cast<std::size_t>(at)]);
        }
        std::sort(places.begin(), places.end());
        for (std::size_t i = 0; i < places.size(); ++i)
            current[places[i]] = items[i];
    }

    for (const Item* kept : keptTo) {
        const std::ptrdiff_t at = indexIn(current, *kept);
        if (at >= 0)
            merge(current[static_cast<std::size_t>(at)],
                  from[static_cast<std::size_t>(indexIn(from, *kept))], *kept);
    }

    for (std::size_t i = 0; i < to.size(); ++i) {
        if (!isFirst(to, i) || indexIn(from, to[i]) >= 0 || indexIn(current, to[i]) >= 0)
            continue;
        std::size_t at = 0;
        for (std::size_t before = i; before-- > 0;) {
            const std::ptrdiff_t found = indexIn(current, to[before]);
            if (found >= 0) {
                at = static_cast<std::size_t>(found) + 1;
                break;
            }
        }
        current.insert(current.begin() + static_cast<std::ptrdiff_t>(at), to[i]);
    }
    return current;
}
