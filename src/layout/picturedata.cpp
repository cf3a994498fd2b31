/*
 * Turns pictures into PNG bytes and bytes back into pictures, with limits on the byte count and on
 * the pixels. File and embedded pictures both end in decodePicture, which reads the size from the
 * header first, so that an oversized picture is refused before the toolkit allocates its pixels.
 * Loading from a path adds checks on the file before it is opened. Failures come back as an
 * invalid wxImage or false, and only the path loader logs them.
 */
#include "layout/picturedata.h"

#include <algorithm>
#include <fstream>

#include <glog/logging.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <boost/filesystem.hpp>

#include "base/text.h"
#include "layout/base64.h"

namespace {

// Each byte is widened before the shift: an unsigned char promotes to int, and a first byte of
// 0x80 or more shifted by 24 would not fit in one.
std::uint32_t bigEndian32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

std::uint32_t littleEndian16(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8);
}

// Returned in 64 bits so that the caller can negate even the lowest 32-bit value, -2147483648,
// without overflow.
std::int64_t littleEndian32Signed(const unsigned char* p)
{
    const std::uint32_t v = littleEndian16(p) | (littleEndian16(p + 2) << 16);
    return static_cast<std::int32_t>(v);
}

// Walks the segments after the two start bytes, which the caller has already matched, until a
// frame header gives the size. For FF C0 00 11 08 01 E0 02 80 the height is 0x01E0 = 480 and the
// width 0x0280 = 640; the height comes first.
bool jpegSize(const unsigned char* data, std::size_t size, std::int64_t& width,
              std::int64_t& height)
{
    std::size_t pos = 2;
    while (pos + 4 <= size) {
        if (data[pos] != 0xFF)
            return false;
        const unsigned char marker = data[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        // These markers stand alone, with no length after them, so only their own two bytes are
        // skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        const std::size_t length = (std::size_t(data[pos + 2]) << 8) | data[pos + 3];
        // C4, C8 and CC lie within the range of the frame markers but start no frame, so they are
        // skipped by length like other segments.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (pos + 9 > size)
                return false;
            height = (std::int64_t(data[pos + 5]) << 8) | data[pos + 6];
            width = (std::int64_t(data[pos + 7]) << 8) | data[pos + 8];
            return true;
        }
        // The length counts its own two bytes but not the marker. A length of 16 therefore moves
        // on by 18, and one below 2 cannot be valid.
        if (length < 2)
            return false;
        pos += 2 + length;
    }
    return false;
}

// With a limit of 50,000,000, 10,000 x 5,000 just passes, 10,000 x 6,000 fails on the product, and
// 60,000,000 x 1 fails on its width alone.
bool withinPixelLimit(std::int64_t width, std::int64_t height, std::int64_t maxPixels)
{
    // Each side first, so that the product cannot overflow.
    return width <= maxPixels && height <= maxPixels && width * height <= maxPixels;
}

}  // namespace

void ensurePngHandler()
{
    // The toolkit owns the handler once it is added. The look-up first keeps repeated calls from
    // adding another.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

bool encodePng(const wxImage& image, std::vector<unsigned char>& out)
{
    out.clear();
    if (!image.IsOk())
        return false;
    ensurePngHandler();
    // The toolkit would log (or show) its own complaint; callers decide what
    // a picture that cannot be written means.
    wxLogNull quiet;
    wxMemoryOutputStream stream;
    if (!image.SaveFile(stream, wxBITMAP_TYPE_PNG))
        return false;
    const std::size_t length = stream.GetLength();
    out.resize(length);
    // A short copy counts as failure, so a caller does not get a truncated PNG.
    if (length > 0 && stream.CopyTo(out.data(), length) != length) {
        out.clear();
        return false;
    }
    return !out.empty();
}

bool declaredPictureSize(const unsigned char* data, std::size_t size, std::int64_t& width,
                         std::int64_t& height)
{
    static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The minimum is the end of the last field read: the height takes bytes 20 to 23. The size is
    // tested first because the comparison reads eight bytes.
    if (size >= 24 && std::equal(kPng, kPng + 8, data)) {
        width = bigEndian32(data + 16);
        height = bigEndian32(data + 20);
        return true;
    }
    if (size >= 10 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F') {
        width = littleEndian16(data + 6);
        height = littleEndian16(data + 8);
        return true;
    }
    if (size >= 26 && data[0] == 'B' && data[1] == 'M') {
        width = littleEndian32Signed(data + 18);
        height = littleEndian32Signed(data + 22);
        if (width < 0)
            width = -width;
        if (height < 0)  // top-down bitmaps
            height = -height;
        return true;
    }
    if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8)
        return jpegSize(data, size, width, height);
    return false;
}

wxImage decodePicture(const unsigned char* data, std::size_t size, wxBitmapType type,
                      std::int64_t maxPixels)
{
    if (!data || size == 0 || size > kMaxPictureBytes)
        return wxImage();
    std::int64_t width = 0;
    std::int64_t height = 0;
    // An unrecognised or cut-short header does not end the attempt; such data goes on to the
    // decoder and is measured afterwards.
    if (declaredPictureSize(data, size, width, height) &&
        !withinPixelLimit(width, height, maxPixels))
        return wxImage();
    ensurePngHandler();
    wxLogNull quiet;
    wxMemoryInputStream stream(data, size);
    wxImage image;
    if (!image.LoadFile(stream, type))
        return wxImage();
    // Formats whose header was not checked are held to the limit too.
    if (!withinPixelLimit(image.GetWidth(), image.GetHeight(), maxPixels))
        return wxImage();
    return image;
}

wxImage decodeEmbeddedPicture(const char* base64Text, long long contentLength, wxBitmapType type,
                              std::int64_t maxPixels)
{
    std::vector<unsigned char> bytes;
    if (base64Text)
        base64Decode(base64Text, bytes);
    // The smaller of the two counts wins: 80 decoded bytes with a stated length of 100 give 80.
    // Zero and negative lengths are sorted out before the cast, which would make a negative one
    // huge.
    const std::size_t size =
        contentLength <= 0 ? 0
                           : std::min<unsigned long long>(
                                 static_cast<unsigned long long>(contentLength), bytes.size());
    return decodePicture(bytes.data(), size, type, maxPixels);
}

bool isRegularFile(const wxString& path)
{
    // With the error code, a missing or unreachable path gives false instead of an exception.
    boost::system::error_code error;
    return !path.empty() &&
           boost::filesystem::is_regular_file(boost::filesystem::path(qrv::toUtf8(path)), error);
}

wxImage loadPictureFile(const wxString& path)
{
    const std::string name = qrv::toUtf8(path);
    // Tested before opening, since opening something like a named pipe could block.
    if (!isRegularFile(path)) {
        LOG(WARNING) << "Picture '" << name << "' is not a regular file; not opened";
        return wxImage();
    }
    boost::system::error_code error;
    const auto fileSize = boost::filesystem::file_size(boost::filesystem::path(name), error);
    // The size is checked before the buffer is allocated from it.
    if (error || fileSize > kMaxPictureBytes) {
        LOG(WARNING) << "Picture '" << name << "' is larger than " << kMaxPictureBytes
                     << " bytes or unreadable; not opened";
        return wxImage();
    }
    std::ifstream in(name, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(fileSize));
    // An empty file skips the read and is then reported as undecodable; a file that shrank since
    // it was measured fails here.
    if (!in || (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()),
                                           static_cast<std::streamsize>(bytes.size())))) {
        LOG(WARNING) << "Picture '" << name << "' could not be read";
        return wxImage();
    }
    wxImage image = decodePicture(bytes.data(), bytes.size());
    if (!image.IsOk())
        LOG(WARNING) << "Picture '" << name << "' could not be decoded";
    return image;
}
