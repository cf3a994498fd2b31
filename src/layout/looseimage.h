// A free picture placed on the network diagram at a date and a network
// line, with the scaled copies and cairo surfaces that let the chart draw it
// at any zoom without rescaling on every paint.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/image.h>
#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "layout/imagesurface.h"

class LooseImage {
public:
    // The largest display image a set width may ask for, in pixels (4000 x
    // 4000, far more than any screen shows): a width read from a file must
    // not make a picture larger than memory.
    static constexpr int64_t kMaxDisplayPixels = 16'000'000;

    // With a set width of 0 or less the picture shows at its own size;
    // otherwise setWidth(setWidth).
    LooseImage(const wxString& fileName, const wxImage& source,
               const boost::posix_time::ptime& date, int32_t line, int32_t setWidth);
    // Copies the pictures (sharing their pixels), never the surfaces: no two
    // objects own one surface.
    LooseImage(const LooseImage& other);
    LooseImage& operator=(const LooseImage& other);

    // The picture at `width` pixels wide, its height in proportion, each
    // truncated but at least 1 pixel (and the whole within
    // kMaxDisplayPixels). Nothing to show for an invalid source. True.
    bool setWidth(int32_t width);

    // The picture to draw at that zoom: the display image from zoom 1 on;
    // below it a copy scaled from the source, kept until another zoom gives
    // another width. An empty image when there is nothing to show.
    wxImage scaledImage(double zoom) const;
    // The cairo surface of scaledImage(zoom), built on first use and kept:
    // one for zoom 1 and more, one for the zoomed copy. Null when there is
    // nothing to show. Owned by this object.
    cairo_surface_t* surface(double zoom) const;

    const wxString& fileName() const { return fileName_; }

    // A picture read from a file but not decoded (the layout's pictures
    // were too large in all) keeps its bytes and set width, so that saving
    // writes it back as it was instead of losing it.
    struct Undecoded {
        std::vector<unsigned char> bytes;
        int32_t setWidth = 0;
    };
    void keepUndecoded(std::vector<unsigned char> bytes, int32_t setWidth);
    // Null unless kept above.
    const std::shared_ptr<const Undecoded>& undecoded() const { return undecoded_; }
    const wxImage& sourceImage() const { return source_; }
    const wxImage& displayImage() const { return display_; }

    // Where the picture's left edge stands on the time axis.
    boost::posix_time::ptime date;
    int32_t line = 0;

private:
    wxString fileName_;
    std::shared_ptr<const Undecoded> undecoded_;
    wxImage source_;
    wxImage display_;
    mutable wxImage zoomed_;
    mutable CairoSurfacePtr displaySurface_;
    mutable CairoSurfacePtr zoomedSurface_;
};
