/*
 * Keeps pictures in a map sorted by id and carries them to and from XML. Adding, inserting and
 * updating refuse a picture with nothing to show, but load stores even one it could not decode, so
 * code that walks the map must expect empty display images. save writes the source picture with
 * the shown width, from which load builds the display image again. It writes each position twice,
 * as date and line and as fractions of the project, and load turns to the fractions only when the
 * date or the line is absent.
 */
#include "layout/looseimages.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <glog/logging.h>
#include <tinyxml.h>

#include "base/englishdate.h"
#include "calendar/timerange.h"
#include "layout/base64.h"
#include "layout/numbertext.h"
#include "layout/picturedata.h"
#include "layout/timetext.h"
#include "layout/xmltext.h"

using boost::posix_time::ptime;

namespace {

bool showable(const LooseImage& image)
{
    return image.displayImage().IsOk();
}

// "%g" in the C locale.
std::string shortRealText(double value)
{
    if (!std::isfinite(value))
        return "0";
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    // Six digits, sign and exponent fit easily: 1.0 / 3 gives "0.333333".
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

// 0 when absent or not a number.
double fraction(const TiXmlElement& e, const char* name)
{
    const auto text = attributeText(e, name);
    if (!text)
        return 0;
    try {
        const double value = parseReal(*text);
        return std::isfinite(value) ? value : 0;
    } catch (const ValueConversionError&) {
        return 0;
    }
}

int32_t projectDays(const ScheduleDates& schedule)
{
    return schedule::unitsBetween(schedule.projectStart, schedule.projectFinish, schedule::Day);
}

// The project start moved by a whole number of days; unset when the start
// is unset or the result leaves the calendar.
ptime startPlusDays(const ptime& start, double days)
{
    // The negated comparison also turns away NaN, and the bound keeps the cast to int32_t below in
    // range.
    if (start.is_special() || !(std::fabs(days) <= 3'650'000))
        return ptime();
    try {
        return start + schedule::BaseSpan(static_cast<int32_t>(days), schedule::Day);
    } catch (const std::exception&) {
        return ptime();
    }
}

ptime dateFromText(const std::string& text)
{
    return qrv::parseEnglishDateTime(text).value_or(ptime());
}

}  // namespace

int32_t LooseImages::add(const LooseImage& image)
{
    if (!showable(image))
        return kRefused;
    int32_t id = 0;
    if (!items_.empty()) {
        // The map is sorted, so its last entry has the highest id: ids 0, 3 and 7 give 8, and the
        // gaps stay unfilled. At the largest int32_t the addition would overflow, hence the
        // refusal.
        const int32_t highest = items_.rbegin()->first;
        if (highest == std::numeric_limits<int32_t>::max())
            return kRefused;
        id = highest + 1;
    }
    items_.emplace(id, std::make_shared<LooseImage>(image));
    return id;
}

bool LooseImages::insert(int32_t id, const LooseImage& image)
{
    // Negative ids are kept out because kRefused is -1 and must not name a stored image.
    if (!showable(image) || id < 0 || items_.count(id) > 0)
        return false;
    items_.emplace(id, std::make_shared<LooseImage>(image));
    return true;
}

bool LooseImages::update(int32_t id, const LooseImage& image)
{
    if (!showable(image))
        return false;
    const auto it = items_.find(id);
    if (it == items_.end())
        return false;
    it->second = std::make_shared<LooseImage>(image);
    return true;
}

bool LooseImages::remove(int32_t id)
{
    return items_.erase(id) > 0;
}

bool LooseImages::has(int32_t id) const
{
    return items_.count(id) > 0;
}

std::shared_ptr<LooseImage> LooseImages::get(int32_t id) const
{
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second;
}

void LooseImages::copyTo(Map& out) const
{
    // Only the pointers are copied. Since update() puts a new object in the map instead of
    // changing the old one, a map copied earlier still shows the earlier picture; a change made
    // through a pointer from get() shows in both.
    out = items_;
}

bool LooseImages::save(TiXmlElement& layout, const LooseImagePlacement& placement) const
{
    const ScheduleDates& schedule = placement.schedule;
    const int32_t days = projectDays(schedule);
    const double devicePerBase = placement.networkDevicePerBaseUnit.value_or(0);
    const double dcWidth = std::trunc(devicePerBase * days);
    // Widened before multiplying, as the product of two int32_t values may not fit in 32 bits.
    const long long dcHeight =
        static_cast<long long>(placement.networkLineHeight) * placement.maxNetworkLine;

    TiXmlElement images("loose_images");
    for (const auto& [id, image] : items_) {
        std::vector<unsigned char> png;
        int32_t width = 0;
        int32_t height = 0;
        if (encodePng(image->sourceImage(), png)) {
            // The size written is the shown one, not that of the PNG: an 800 x 600 source shown
            // 400 wide is written as 400 and 300.
            const wxImage shown = image->scaledImage(1);
            width = shown.IsOk() ? shown.GetWidth() : 0;
            height = shown.IsOk() ? shown.GetHeight() : 0;
        } else if (image->undecoded() && !image->undecoded()->bytes.empty()) {
            png = image->undecoded()->bytes;
            // The width goes back as it was read. The height stays 0, as there is no display image
            // to measure; load does not read it.
            width = image->undecoded()->setWidth;
        } else {
            continue;
        }
        TiXmlElement e("loose_image");
        setAttribute(e, "filename", fileText(image->fileName()));
        setAttribute(e, "width", wholeText(width));
        setAttribute(e, "height", wholeText(height));
        setAttribute(e, "date", image->date.is_special() ? "" : toolkitDateText(image->date));
        setAttribute(e, "line", wholeText(image->line));
        // Converting a double outside the range of long long is undefined, so NaN, infinite and
        // huge widths are written as 0.
        setAttribute(e, "dc_width",
                     wholeText(std::isfinite(dcWidth) && std::fabs(dcWidth) < 9e18
                                   ? static_cast<long long>(dcWidth)
                                   : 0));
        setAttribute(e, "dc_height", wholeText(dcHeight));
        // The fractions have no value for a project without whole days or a
        // diagram without lines; 0 places such pictures at the start.
        const int32_t offset =
            schedule::unitsBetween(schedule.projectStart, image->date, schedule::Day);
        // A picture 15 days into a project of 60 gets 0.25, from which load computes 0.25 * 60 =
        // 15 days again.
        setAttribute(e, "x", shortRealText(days != 0 ? double(offset) / days : 0));
        setAttribute(e, "y",
                     shortRealText(placement.maxNetworkLine != 0
                                       ? double(image->line) / placement.maxNetworkLine
                                       : 0));
        // Counts the PNG bytes before base64, not the characters of the text. load skips an
        // element without this attribute.
        setAttribute(e, "content-length", wholeText(static_cast<long long>(png.size())));
        std::string text;
        base64Encode(png, text);
        e.InsertEndChild(TiXmlText(text));
        // TinyXML inserts a clone, so the element must be complete by now; later changes to e
        // would not reach the document.
        images.InsertEndChild(e);
    }
    layout.InsertEndChild(images);
    return true;
}

bool LooseImages::load(const TiXmlElement& layout, const LooseImagePlacement& placement,
                       int64_t maxPixels)
{
    const TiXmlElement* images = layout.FirstChildElement("loose_images");
    if (!images)
        return true;
    const ScheduleDates& schedule = placement.schedule;
    int64_t pixelsLeft = maxPixels;
    // Every element from the first "loose_image" on counts, whatever its
    // name.
    for (const TiXmlElement* e = images->FirstChildElement("loose_image"); e;
         e = e->NextSiblingElement()) {
        const auto length = attributeText(*e, "content-length");
        if (!length)
            continue;
        const long long contentLength = parseWholeLenient(*length);
        wxImage picture;
        std::vector<unsigned char> undecoded;
        // The budget shrinks by each decoded picture: one of 1000 x 800 takes 800,000 from it. The
        // product is computed in 64 bits so that large sides cannot overflow.
        if (pixelsLeft > 0) {
            picture = decodeEmbeddedPicture(e->GetText(), contentLength, wxBITMAP_TYPE_ANY,
                                            std::min(kMaxPicturePixels, pixelsLeft));
            if (picture.IsOk())
                pixelsLeft -= int64_t(picture.GetWidth()) * picture.GetHeight();
        } else {
            LOG(WARNING) << "Loose image " << items_.size()
                         << " not decoded: the layout's pictures are too large in all";
            if (e->GetText())
                base64Decode(e->GetText(), undecoded);
            // Cuts the bytes to the stated length but never pads them: of 1000 decoded bytes, a
            // length of 900 keeps 900 and one of 1200 keeps 1000. A negative length keeps none.
            undecoded.resize(std::min<std::size_t>(
                undecoded.size(), static_cast<std::size_t>(std::max(0LL, contentLength))));
        }

        ptime date;
        int32_t line = 0;
        const auto dateText = attributeText(*e, "date");
        const auto lineText = attributeText(*e, "line");
        if (dateText && lineText) {
            date = dateFromText(*dateText);
            line = parseWholeLenient(*lineText);
        } else {
            const double x = fraction(*e, "x");
            const double y = fraction(*e, "y");
            date = startPlusDays(schedule.projectStart, std::trunc(x * projectDays(schedule)));
            const double l = std::trunc(y * placement.maxNetworkLine);
            line =
                std::fabs(l) <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(l) : 0;
        }
        const int32_t width = parseWholeLenient(attributeText(*e, "width").value_or(""));
        const wxString fileName = textFromFile(attributeText(*e, "filename").value_or(""));
        // load does not clear the map first. Starting from an empty one, the ids run 0, 1, 2 in
        // the order of the stored elements.
        const auto id = static_cast<int32_t>(items_.size());
        auto image = std::make_shared<LooseImage>(fileName, picture, date, line, width);
        if (!undecoded.empty())
            image->keepUndecoded(std::move(undecoded), width);
        items_[id] = std::move(image);
    }
    return true;
}
