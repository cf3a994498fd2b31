/*
 * Tests the encoding, measuring, decoding and loading of pictures. Pictures are built in memory,
 * encoded and then decoded again, or written to a temporary directory and loaded from there.
 * Forged, truncated and oversized input checks that a picture is refused by its declared size or
 * file size, with an invalid image as the result. The format handlers of wxImage are shared by the
 * whole process and have to be registered before a format is saved or read.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <boost/filesystem.hpp>

#include "layout/imagesurface.h"
#include "layout/picturedata.h"
#include "tempdir.h"

namespace picturedatatest {

namespace {

// A picture whose pixels differ, so that a round trip that loses or shifts
// any of them shows.
wxImage patterned(int width, int height)
{
    // Red grows with the column, green with the row, and blue alternates like a chessboard: pixel
    // (1, 0) is (40, 0, 200) and pixel (0, 1) is (0, 60, 200). The mask wraps values past 255, so
    // column 7 gets 280 - 256 = 24.
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, (x * 40) & 255, (y * 60) & 255, (x + y) & 1 ? 200 : 20);
    return image;
}

// Invalid images never match, not even each other, so a failed decode cannot pass as equal. The
// size check keeps the comparison within both buffers.
bool samePixels(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const std::size_t n = static_cast<std::size_t>(a.GetWidth()) * a.GetHeight();
    return std::equal(a.GetData(), a.GetData() + 3 * n, b.GetData());
}

// Encodes through wxImage itself, not encodePng, so that other formats can be produced. A handler
// for the type must be registered first.
std::vector<unsigned char> saved(const wxImage& image, wxBitmapType type)
{
    wxMemoryOutputStream stream;
    EXPECT_TRUE(image.SaveFile(stream, type));
    std::vector<unsigned char> bytes(stream.GetLength());
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    // The stream closes when the function returns, so callers can load or resize the file straight
    // away.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(PictureData, PngRoundTripKeepsEveryPixel)
{
    const wxImage image = patterned(13, 7);
    std::vector<unsigned char> png;
    ASSERT_TRUE(encodePng(image, png));
    // The second byte of the PNG signature, a quick sign that the output really is PNG.
    EXPECT_EQ(png[1], 'P');
    EXPECT_TRUE(samePixels(decodePicture(png.data(), png.size()), image));
    EXPECT_TRUE(samePixels(decodePicture(png.data(), png.size(), wxBITMAP_TYPE_PNG), image));

    // A failed encoding also empties the output, so bytes of the earlier picture cannot be
    // mistaken for the result. That is why a fresh vector is filled below.
    EXPECT_FALSE(encodePng(wxImage(), png));
    EXPECT_TRUE(png.empty());
    // Cut short, not a picture, nothing at all.
    std::vector<unsigned char> again;
    encodePng(image, again);
    EXPECT_FALSE(decodePicture(again.data(), again.size() / 2).IsOk());
    const unsigned char junk[] = "not a picture";
    EXPECT_FALSE(decodePicture(junk, sizeof junk).IsOk());
    EXPECT_FALSE(decodePicture(nullptr, 0).IsOk());
}

TEST(PictureData, DeclaredSizesOfCommonFormats)
{
    // wxImage takes ownership of the handlers, so they are not deleted here.
    wxImage::AddHandler(new wxBMPHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    const wxImage image = patterned(23, 11);
    for (wxBitmapType type : {wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_JPEG}) {
        SCOPED_TRACE(type);
        ensurePngHandler();
        const std::vector<unsigned char> bytes = saved(image, type);
        int64_t width = 0;
        int64_t height = 0;
        ASSERT_TRUE(declaredPictureSize(bytes.data(), bytes.size(), width, height));
        EXPECT_EQ(width, 23);
        EXPECT_EQ(height, 11);
        // Only validity is checked, because JPEG is lossy and would not give back the same pixels.
        EXPECT_TRUE(decodePicture(bytes.data(), bytes.size()).IsOk());
    }
    // The first ten bytes of a GIF: signature, then width and height with the low byte first, so
    // 23, 0 means 23. Passing only 9 bytes below cuts the height in half, and the size must be
    // refused.
    const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 23, 0, 11, 0};
    int64_t width = 0;
    int64_t height = 0;
    ASSERT_TRUE(declaredPictureSize(gif, sizeof gif, width, height));
    EXPECT_EQ(width, 23);
    EXPECT_EQ(height, 11);
    EXPECT_FALSE(declaredPictureSize(gif, 9, width, height));
}

TEST(PictureData, PicturesDeclaringTooManyPixelsAreNotDecoded)
{
    std::vector<unsigned char> png;
    ASSERT_TRUE(encodePng(patterned(4, 4), png));
    // The header's width and height, forged; a decoder would allocate for
    // them before it found out that the data is short.
    const auto forge = [&](uint32_t w, uint32_t h) {
        std::vector<unsigned char> bytes = png;
        for (int i = 0; i < 4; ++i) {
            // PNG stores the width at byte 16 and the height at byte 20, high byte first. For
            // 100000, which is 0x000186A0, the loop writes 0, 1, 134 and 160.
            bytes[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
            bytes[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
        }
        return bytes;
    };
    // The first pair gives ten thousand million pixels, more than 32 bits can count. The second
    // would turn negative in a signed 32-bit integer. The third is only one row high, so the limit
    // has to apply to the product and not just to each side.
    for (const auto& [w, h] : {std::pair<uint32_t, uint32_t>{100000, 100000},
                               {0xFFFFFFFFu, 0xFFFFFFFFu},
                               {60000000u, 1u}}) {
        const std::vector<unsigned char> bomb = forge(w, h);
        int64_t width = 0;
        int64_t height = 0;
        // Reading the declared size still succeeds; it is decodePicture that refuses it. The
        // 64-bit results hold 0xFFFFFFFF without wrapping.
        ASSERT_TRUE(declaredPictureSize(bomb.data(), bomb.size(), width, height));
        EXPECT_EQ(width, w);
        EXPECT_FALSE(decodePicture(bomb.data(), bomb.size()).IsOk());
    }
}

TEST(PictureData, FilesAreOpenedOnlyWhenRegularAndSmall)
{
    qvtest::TempDir dir;
    const wxImage image = patterned(5, 3);
    std::vector<unsigned char> png;
    ASSERT_TRUE(encodePng(image, png));

    writeFile(dir.path() + "/logo.png", png);
    EXPECT_TRUE(samePixels(loadPictureFile(dir.at("logo.png")), image));

    boost::filesystem::create_directory(dir.path() + "/folder.png");
    // The name ends like a picture, so it takes a look at the file type, not the extension, to
    // refuse it.
    EXPECT_FALSE(loadPictureFile(dir.at("folder.png")).IsOk());
    EXPECT_FALSE(loadPictureFile(dir.at("missing.png")).IsOk());
    EXPECT_FALSE(loadPictureFile(wxString()).IsOk());

    // A valid picture followed by more bytes than the cap allows.
    writeFile(dir.path() + "/huge.png", png);
    // Grows the file to one byte over the limit. Its start is still the picture that loaded above,
    // so the size is the only reason left to refuse it.
    boost::filesystem::resize_file(dir.path() + "/huge.png", kMaxPictureBytes + 1);
    EXPECT_FALSE(loadPictureFile(dir.at("huge.png")).IsOk());
}

}  // namespace picturedatatest
