// A layout's loose images under integer ids, and their XML.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <boost/container/flat_map.hpp>

#include "layout/looseimage.h"
#include "layout/scheduledates.h"

class TiXmlElement;

// What the loose-image XML needs of the schedule and the network diagram:
// older files place pictures by fractions of the project's span and of the
// highest network line, and the writer still writes those fractions.
struct LooseImagePlacement {
    ScheduleDates schedule;
    // The highest network line of the layout's diagram and the height of
    // one line.
    int32_t maxNetworkLine = 0;
    int32_t networkLineHeight = 0;
    // Device units per base unit of the current view's network diagram;
    // nothing when there is no current view.
    std::optional<double> networkDevicePerBaseUnit;
};

class LooseImages {
public:
    using Map = boost::container::flat_map<int32_t, std::shared_ptr<LooseImage>>;

    // What add returns for an image it refuses; no image has this id.
    static constexpr int32_t kRefused = -1;

    // Stores a copy (without surfaces) under the next free id (one more than
    // the highest, 0 for none) and returns the id; kRefused, nothing stored,
    // for an image with nothing to show.
    int32_t add(const LooseImage& image);
    // Replaces the stored object by a new copy: holders of the old object
    // keep it, so that undo can put it back. False for an image with
    // nothing to show or an unknown id.
    bool update(int32_t id, const LooseImage& image);
    // Stores a copy under `id`, as undoing a deletion puts an image back
    // where the commands before it look for it. False for an image with
    // nothing to show, a negative id or one already held.
    bool insert(int32_t id, const LooseImage& image);
    bool remove(int32_t id);
    bool has(int32_t id) const;
    // The stored object itself; null for an unknown id.
    std::shared_ptr<LooseImage> get(int32_t id) const;
    // Replaces `out` with the stored objects (shared), ids kept.
    void copyTo(Map& out) const;

    const Map& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    void clear() { items_.clear(); }

    // Appends a "loose_images" element, also when there are none, with one
    // "loose_image" per picture in id order holding its source picture as
    // PNG in base64. A picture kept undecoded is written back as it was
    // read; any other picture that cannot be encoded is left out. True.
    bool save(TiXmlElement& layout, const LooseImagePlacement& placement) const;
    // Reads the first "loose_images" child, if any: each element from the
    // first "loose_image" on that has a "content-length" is stored under the
    // number of images held at that moment, replacing an image of that id,
    // also when its picture cannot be decoded. Pictures without "date" and
    // "line" are placed by their fractions of the project span and of the
    // highest line. Once the pictures read hold `maxPixels` pixels in all,
    // the rest are kept undecoded (logged, not drawn, saved as they were):
    // many small compressed pictures can each unpack to a large one. True.
    static constexpr int64_t kMaxPixelsRead = 100'000'000;
    bool load(const TiXmlElement& layout, const LooseImagePlacement& placement,
              int64_t maxPixels = kMaxPixelsRead);

private:
    Map items_;
};
