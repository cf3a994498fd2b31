/*
 * Holds one picture as its source, a display image at the set width and a single zoomed copy. Both
 * copies are scaled from the source, so the loss of one scaling is not carried into the next.
 * Drawing goes from surface() through scaledImage(), which may rebuild the zoomed copy and drop
 * its surface, and only then to the cached surface. Changing the width or assigning another image
 * drops the surfaces that no longer match.
 */
#include "layout/looseimage.h"

#include <algorithm>
#include <cmath>

namespace {

// side x factor truncated toward zero, at least 1 and at most the side.
int zoomedSide(int side, double factor)
{
    const double wanted = std::trunc(side * factor);
    if (!(wanted >= 1))  // also NaN
        return 1;
    return static_cast<int>(std::min(wanted, static_cast<double>(side)));
}

}  // namespace

LooseImage::LooseImage(const wxString& fileName, const wxImage& source,
                       const boost::posix_time::ptime& date_, int32_t line_, int32_t setWidth_)
    : date(date_), line(line_), fileName_(fileName), source_(source), display_(source)
{
    if (setWidth_ > 0)
        setWidth(setWidth_);
}

LooseImage::LooseImage(const LooseImage& other)
    : date(other.date),
      line(other.line),
      fileName_(other.fileName_),
      undecoded_(other.undecoded_),
      source_(other.source_),
      display_(other.display_),
      zoomed_(other.zoomed_)
{
}

LooseImage& LooseImage::operator=(const LooseImage& other)
{
    if (this != &other) {
        date = other.date;
        line = other.line;
        fileName_ = other.fileName_;
        undecoded_ = other.undecoded_;
        source_ = other.source_;
        display_ = other.display_;
        zoomed_ = other.zoomed_;
        // The surfaces were built from the old pictures; once emptied, they are built again by the
        // next surface() call.
        displaySurface_.reset();
        zoomedSurface_.reset();
    }
    return *this;
}

void LooseImage::keepUndecoded(std::vector<unsigned char> bytes, int32_t setWidth)
{
    undecoded_ = std::make_shared<const Undecoded>(Undecoded{std::move(bytes), setWidth});
}

bool LooseImage::setWidth(int32_t width)
{
    displaySurface_.reset();
    if (!source_.IsOk() || source_.GetWidth() <= 0 || source_.GetHeight() <= 0 || width <= 0) {
        display_ = wxImage();
        return true;
    }
    const double sourceWidth = source_.GetWidth();
    const double sourceHeight = source_.GetHeight();
    // The height in exact proportion: one rounding, then truncation.
    double w = width;
    // A 300 x 200 source at width 100 gives 200 * 100 / 300 = 66.67, so 66.
    double h = std::trunc(sourceHeight * width / sourceWidth);
    // A 1000 x 1000 source at width 5000 would take 25,000,000 pixels; the factor is then sqrt(16)
    // = 4 and both sides become 4000.
    if (w * h > static_cast<double>(kMaxDisplayPixels)) {
        // Shrink both sides by one factor, keeping the proportions.
        const double factor =
            std::sqrt(static_cast<double>(kMaxDisplayPixels) / (sourceWidth * sourceHeight));
        w = std::trunc(sourceWidth * factor);
        h = std::trunc(sourceHeight * factor);
    }
    // A 1000 x 2 source at width 100 arrives here with h = 0, which the lower bound turns into 1.
    display_ = source_.Scale(static_cast<int>(std::max(w, 1.0)), static_cast<int>(std::max(h, 1.0)),
                             wxIMAGE_QUALITY_HIGH);
    return true;
}

wxImage LooseImage::scaledImage(double zoom) const
{
    if (!display_.IsOk())
        return wxImage();
    if (zoom >= 1 || std::isnan(zoom))
        return display_;
    const int w = zoomedSide(display_.GetWidth(), zoom);
    const int h = zoomedSide(display_.GetHeight(), zoom);
    if (zoomed_.IsOk() && zoomed_.GetWidth() == w)
        return zoomed_;
    // This surface was built from the zoomed copy about to be replaced, so the two must go
    // together.
    zoomedSurface_.reset();
    zoomed_ = source_.IsOk() ? source_.Scale(w, h, wxIMAGE_QUALITY_HIGH) : wxImage();
    return zoomed_.IsOk() ? zoomed_ : wxImage();
}

cairo_surface_t* LooseImage::surface(double zoom) const
{
    const bool full = zoom >= 1 || std::isnan(zoom);
    // The zoomed copy may be rebuilt (dropping its surface) before the cache
    // is looked at.
    const wxImage image = scaledImage(zoom);
    CairoSurfacePtr& cache = full ? displaySurface_ : zoomedSurface_;
    if (!cache && image.IsOk())
        cache = createCairoSurfaceFromImage(image);
    return cache.get();
}
