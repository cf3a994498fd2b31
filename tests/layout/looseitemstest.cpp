/*
 * Exercises the collections of loose texts and loose pictures placed on a layout by date and line.
 * Both hand out integer ids, refuse unusable items with kRefused and go to XML and back, but they
 * share objects differently: a text is changed in place and copied out, while a picture is
 * replaced by a new object that copies may share. The picture tests also cover scaling, the cached
 * cairo surface and the older XML form that places by fractions. The helpers build items with
 * fixed defaults, so a test names just the values it is about.
 */
#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "layout/base64.h"
#include "layout/looseimages.h"
#include "layout/loosetexts.h"
#include "layout/picturedata.h"
#include "logcapture.h"
#include "xmlfixture.h"

namespace looseitemstest {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;
using qvtest::parsed;
using qvtest::printed;
using qvtest::reparsed;

namespace {

const ptime kDate = time_from_string("2021-05-03 08:00:00");

LooseText textAt(const char* words, ptime date = kDate, int32_t line = 2)
{
    FontDescription font;
    font.face = "Verdana";
    font.points = 11;
    return LooseText(words, date, line, font);
}

// Each column gets its own red value, 7 more than the column before and wrapped at 256, so column
// 37 has 259 & 255 = 3. The content is the same for the same size.
wxImage picture(int width, int height)
{
    wxImage image(width, height);
    for (int x = 0; x < width; ++x)
        image.SetRGB(wxRect(x, 0, 1, height), (x * 7) & 255, 100, 150);
    return image;
}

// With setWidth left at 0 the picture is shown at its own size: imageAt(40, 20) displays as 40 x
// 20, while a set width of 10 gives 10 x 5.
LooseImage imageAt(int width, int height, ptime date = kDate, int32_t line = 1,
                   int32_t setWidth = 0)
{
    return LooseImage("/pictures/site.png", picture(width, height), date, line, setWidth);
}

std::vector<int32_t> idsOf(const LooseTexts& texts)
{
    std::vector<int32_t> ids;
    for (const auto& entry : texts.items())
        ids.push_back(entry.first);
    return ids;
}

// The content-length is the size of the PNG in bytes before base64, not the length of the text in
// the element. The check is an EXPECT because ASSERT macros cannot be used in a function that
// returns a value.
std::string imageXml(const std::string& attributes, const wxImage& image)
{
    std::vector<unsigned char> png;
    EXPECT_TRUE(encodePng(image, png));
    std::string text;
    base64Encode(png, text);
    return "<loose_image " + attributes + " content-length='" + std::to_string(png.size()) + "'>" +
           text + "</loose_image>";
}

}  // namespace

TEST(LooseTexts, IdsAreOneAboveTheHighest)
{
    LooseTexts texts;
    // A text without a date is turned away and uses up no id, so the first accepted text still
    // gets 0.
    EXPECT_EQ(texts.add(textAt("no date", ptime())), LooseTexts::kRefused);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(texts.add(textAt("a")), 0);
    EXPECT_EQ(texts.add(textAt("b")), 1);
    EXPECT_EQ(texts.add(textAt("c")), 2);
    EXPECT_TRUE(texts.remove(2));
    EXPECT_FALSE(texts.remove(2));
    // Id 2 comes back because the highest id left is 1. Nothing remembers the ids handed out
    // before.
    EXPECT_EQ(texts.add(textAt("c")), 2);
    EXPECT_EQ(texts.add(textAt("d")), 3);
    EXPECT_EQ(texts.add(textAt("e")), 4);
    EXPECT_EQ(texts.add(textAt("f")), 5);
    texts.remove(2);
    texts.remove(3);
    texts.remove(4);
    // The gap at 2 to 4 is not filled while 5 exists, so the next text gets 6. Once 5 and 6 are
    // gone the highest is 1 and the next id is 2.
    EXPECT_EQ(idsOf(texts), (std::vector<int32_t>{0, 1, 5}));
    EXPECT_EQ(texts.add(textAt("g")), 6);
    texts.remove(5);
    texts.remove(6);
    EXPECT_EQ(texts.add(textAt("h")), 2);
}

TEST(LooseTexts, UpdateChangesTheSharedObjectAndLookUpsCopy)
{
    LooseTexts texts;
    const int32_t id = texts.add(textAt("first"));
    // Holding the pointer across the update shows that the stored object itself changes, so
    // whoever shares it sees the new text.
    const std::shared_ptr<LooseText> held = texts.items().at(id);

    // Two refusals that leave the stored text alone: a replacement without a date, and an id that
    // is not in the collection.
    EXPECT_FALSE(texts.update(id, textAt("undated", ptime())));
    EXPECT_FALSE(texts.update(id + 1, textAt("nobody")));
    LooseText changed = textAt("second", kDate, 9);
    changed.setColour(wxColour(1, 2, 3));
    EXPECT_TRUE(texts.update(id, changed));
    EXPECT_EQ(*held, changed);

    LooseText copy = texts.get(id);
    copy.setText("elsewhere");
    EXPECT_EQ(held->text(), "second");

    // copyTo gives new objects with equal content, so a later update of the collection does not
    // reach the copied map.
    LooseTexts::Map drawn;
    texts.copyTo(drawn);
    ASSERT_EQ(drawn.count(id), 1u);
    EXPECT_NE(drawn.at(id), held);
    EXPECT_EQ(*drawn.at(id), *held);

    qvtest::LogCapture log;
    EXPECT_FALSE(texts.has(7));
    // The exception is caught by hand instead of with EXPECT_THROW so that its wording can be
    // compared too. ADD_FAILURE covers the case where nothing is thrown.
    try {
        texts.get(7);
        ADD_FAILURE() << "no error for an unknown id";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid loose text requested");
    }
    EXPECT_TRUE(log.contains("Invalid loose text requested. Id: 7", google::GLOG_ERROR));
}

TEST(LooseTexts, XmlRoundTripAndReadingOrder)
{
    LooseTexts texts;
    TiXmlElement empty("layout");
    // An empty collection of texts adds no element at all, whereas empty pictures still write
    // their container element.
    texts.save(empty);
    EXPECT_EQ(printed(empty), "<layout />");

    // The line break, markup characters, quotes and negative line are chosen to show that escaping
    // and signs survive the trip.
    LooseText coloured = textAt("Line one\nLine <two> & \"three\"", kDate, -4);
    coloured.setColour(wxColour(10, 20, 30));
    texts.add(textAt("x"));
    texts.add(coloured);
    texts.add(textAt("z", time_from_string("1999-12-31 23:59:59"), 0));
    // With id 0 gone the remaining ids are 1 and 2, so they cannot match the ids 0 and 1 given on
    // reading. This proves that ids are not stored in the XML.
    texts.remove(0);
    TiXmlElement layout("layout");
    texts.save(layout);
    EXPECT_STREQ(layout.FirstChildElement("loose_texts")->FirstChildElement()->Attribute("date"),
                 "Mon, 03 May 2021 08:00:00");

    // Read into a fresh collection the texts take ids 0, 1 in document order.
    LooseTexts read;
    EXPECT_TRUE(read.load(reparsed(layout)));
    ASSERT_EQ(idsOf(read), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(read.get(0), coloured);
    EXPECT_EQ(read.get(1), texts.get(2));

    // Reading is more forgiving than add: a text with no usable date is kept. The line "5th" gives
    // 5 from its leading digits, "someday" gives an unset date, and a missing colour is black.
    LooseTexts sparse;
    sparse.load(
        parsed("<layout><loose_texts><loose_text/><loose_text line='5th' "
               "date='someday'/></loose_texts></layout>"));
    ASSERT_EQ(sparse.size(), 2u);
    EXPECT_TRUE(sparse.get(1).date.is_not_a_date_time());
    EXPECT_EQ(sparse.get(1).line, 5);
    EXPECT_EQ(sparse.get(0).colour(), wxColour(0, 0, 0));
}

TEST(LooseImages, RefusalIsNoId)
{
    LooseImages images;
    // It has a date but no valid picture, so the refusals here are due to the picture and not to
    // the date.
    const LooseImage nothing("", wxImage(), kDate, 0, 0);
    EXPECT_EQ(images.add(nothing), LooseImages::kRefused);
    EXPECT_TRUE(images.empty());
    // 0 is the first real id, so a refusal must not look like it.
    EXPECT_EQ(images.add(imageAt(4, 4)), 0);
    EXPECT_EQ(images.add(imageAt(4, 4)), 1);
    EXPECT_FALSE(images.update(0, nothing));
    EXPECT_FALSE(images.update(5, imageAt(2, 2)));
    // An unknown picture id gives a null pointer, where LooseTexts::get throws. Callers have to
    // check the result.
    EXPECT_EQ(images.get(5), nullptr);
}

TEST(LooseImages, UpdateStoresANewObjectForUndo)
{
    LooseImages images;
    const int32_t id = images.add(imageAt(40, 20));
    // Keeping the old pointer is what an undo step would do: after the update it must still show
    // the old 40 x 20 picture, while the id leads to the new object.
    const std::shared_ptr<LooseImage> before = images.get(id);
    LooseImage resized(*before);
    resized.setWidth(10);
    EXPECT_TRUE(images.update(id, resized));
    EXPECT_NE(images.get(id), before);
    EXPECT_EQ(images.get(id)->displayImage().GetSize(), wxSize(10, 5));
    EXPECT_EQ(before->displayImage().GetSize(), wxSize(40, 20));

    // The copied map shares the picture objects. That is enough here, because an update puts a new
    // object in the collection and leaves the shared one as it was.
    LooseImages::Map drawn;
    images.copyTo(drawn);
    EXPECT_EQ(drawn.at(id), images.get(id));
}

TEST(LooseImages, ScaledCopiesAndSurfacesPerZoom)
{
    // A source of 400 x 200 with a set width of 100 displays as 100 x 50. Zooms above 1 do not
    // enlarge it: the scaled copy stays at the display size.
    const LooseImage image = imageAt(400, 200, kDate, 0, 100);
    EXPECT_EQ(image.displayImage().GetSize(), wxSize(100, 50));
    EXPECT_EQ(image.scaledImage(1).GetSize(), wxSize(100, 50));
    EXPECT_EQ(image.scaledImage(2.5).GetSize(), wxSize(100, 50));

    const wxImage half = image.scaledImage(0.5);
    EXPECT_EQ(half.GetSize(), wxSize(50, 25));
    cairo_surface_t* halfSurface = image.surface(0.5);
    ASSERT_NE(halfSurface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(halfSurface), 50);
    // Same width: the cached copy and surface serve again.
    EXPECT_TRUE(image.scaledImage(0.505).IsSameAs(half));
    // 100 x 0.505 is 50.5, which truncates to 50, the width already cached. The cache goes by the
    // resulting width and not by the zoom, so the very same surface comes back.
    EXPECT_EQ(image.surface(0.505), halfSurface);

    EXPECT_EQ(image.scaledImage(0.7).GetSize(), wxSize(70, 35));
    // The new width is read from the surface instead of comparing addresses, since a freed address
    // may be handed out again.
    cairo_surface_t* rebuilt = image.surface(0.7);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(rebuilt), 70);

    cairo_surface_t* full = image.surface(1);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(full), 100);
    EXPECT_EQ(image.surface(3), full);

    // Tiny and senseless zooms still give a drawable picture.
    EXPECT_EQ(image.scaledImage(0.001).GetSize(), wxSize(1, 1));
    // A width that would come out as 0 or less is raised to 1: 100 x 0.001 truncates to 0, and a
    // zoom of -2 would be negative.
    EXPECT_EQ(image.scaledImage(-2).GetSize(), wxSize(1, 1));

    // A copy owns no surface of the original.
    const LooseImage copy(image);
    EXPECT_NE(copy.surface(1), full);

    // Without a valid picture the set width of 50 has nothing to scale. The result is an invalid
    // image and a null surface, not an error.
    const LooseImage none("", wxImage(), kDate, 0, 50);
    EXPECT_FALSE(none.scaledImage(1).IsOk());
    EXPECT_EQ(none.surface(0.5), nullptr);
}

TEST(LooseImages, SetWidthKeepsProportionsWithinBounds)
{
    // Heights truncate but never vanish.
    EXPECT_EQ(imageAt(300, 1, kDate, 0, 30).displayImage().GetSize(), wxSize(30, 1));
    // 7 x 2 / 3 is 4.67 and truncates to 4. In the case before, 1 x 30 / 300 is 0.1 and is raised
    // to 1.
    EXPECT_EQ(imageAt(3, 7, kDate, 0, 2).displayImage().GetSize(), wxSize(2, 4));
    // A width from a file cannot ask for a picture larger than memory.
    const wxSize huge = imageAt(2, 1, kDate, 0, 2'000'000'000).displayImage().GetSize();
    // The product is taken in 64 bits because width times height may pass the range of int. The
    // size is cut down in both directions, so the 2 to 1 proportion holds within 0.01.
    EXPECT_LE(int64_t(huge.x) * huge.y, LooseImage::kMaxDisplayPixels);
    EXPECT_NEAR(double(huge.x) / huge.y, 2.0, 0.01);
}

TEST(LooseImages, XmlRoundTrip)
{
    const ScheduleDates dates{time_from_string("2021-05-01 00:00:00"),
                              time_from_string("2021-05-11 00:00:00"), ptime()};
    // In order: the dates, 8 lines, 40 pixels a line and 3.5 units a day. The dates span ten days,
    // from 1 to 11 May.
    LooseImagePlacement placement{dates, 8, 40, 3.5};

    LooseImages images;
    TiXmlElement empty("layout");
    images.save(empty, placement);
    EXPECT_EQ(printed(empty), "<layout><loose_images /></layout>");

    images.add(imageAt(400, 200, kDate, 4, 100));
    images.add(imageAt(3, 3, time_from_string("2021-05-06 12:00:00"), 2));
    TiXmlElement layout("layout");
    EXPECT_TRUE(images.save(layout, placement));
    const TiXmlElement* first = layout.FirstChildElement("loose_images")->FirstChildElement();
    // Clear drops the child nodes of this copy, here the base64 text, and keeps the attributes.
    // The comparison stops before content-length, whose value depends on the PNG encoder. The x of
    // 0.2 counts whole days: 08:00 on 3 May is 2 days after the start.
    TiXmlElement attributes(*first);
    attributes.Clear();
    // Days from start to date 2 of 10, line 4 of 8; 3.5 units x 10 days;
    // 40 pixels x 8 lines.
    EXPECT_EQ(printed(attributes).substr(0, printed(attributes).find(" content-length")),
              "<loose_image filename=\"/pictures/site.png\" width=\"100\" height=\"50\" "
              "date=\"Mon, 03 May 2021 08:00:00\" line=\"4\" dc_width=\"35\" dc_height=\"320\" "
              "x=\"0.2\" y=\"0.5\"");

    LooseImages read;
    EXPECT_TRUE(read.load(reparsed(layout), placement));
    ASSERT_EQ(read.size(), 2u);
    for (int32_t id : {0, 1}) {
        SCOPED_TRACE(id);
        const LooseImage& a = *images.get(id);
        const LooseImage& b = *read.get(id);
        // The 08:00 survives, which x alone could not give back: 0.2 of ten days is midnight. So
        // with both date and line present, these are used and not the fractions.
        EXPECT_EQ(b.date, a.date);
        EXPECT_EQ(b.line, a.line);
        EXPECT_EQ(b.fileName(), a.fileName());
        EXPECT_EQ(b.sourceImage().GetSize(), a.sourceImage().GetSize());
        EXPECT_EQ(b.displayImage().GetSize(), a.displayImage().GetSize());
    }
}

TEST(LooseImages, ReadingOlderAndDamagedElements)
{
    const ScheduleDates dates{time_from_string("2021-05-01 00:00:00"),
                              time_from_string("2021-05-11 00:00:00"), ptime()};
    const LooseImagePlacement placement{dates, 8, 40, std::nullopt};
    const wxImage pic = picture(6, 4);

    LooseImages read;
    read.load(parsed("<layout><loose_images>" + imageXml("x='0.35' y='0.5' width='3'", pic) +
                     "<loose_image x='0.9'>AAAA</loose_image>" +
                     imageXml("date='Mon, 03 May 2021 08:00:00' x='0.9' y='0.9'", pic) +
                     "<loose_image content-length='12'>not a picture</loose_image>" +
                     "</loose_images></layout>"),
              placement);
    // Four elements give three pictures. The second, which has no content-length, is left out and
    // takes no id, so the third element becomes id 1 and the fourth id 2.
    ASSERT_EQ(read.size(), 3u);
    // Placed by the span (trunc(0.35 x 10) = 3 days) and the highest line.
    EXPECT_EQ(read.get(0)->date, time_from_string("2021-05-04 00:00:00"));
    EXPECT_EQ(read.get(0)->line, 4);
    EXPECT_EQ(read.get(0)->displayImage().GetSize(), wxSize(3, 2));
    // "date" without "line" is the older form too.
    EXPECT_EQ(read.get(1)->date, time_from_string("2021-05-10 00:00:00"));
    // 0.9 x 8 is 7.2, truncated to 7, and 0.9 x 10 days gives 10 May. The 3 May in the date
    // attribute is passed over.
    EXPECT_EQ(read.get(1)->line, 7);
    // Kept though it cannot be drawn.
    EXPECT_FALSE(read.get(2)->sourceImage().IsOk());
    EXPECT_EQ(read.get(2)->surface(1), nullptr);

    // Pictures beyond the budget for all of them are kept undecoded, and
    // saved as they were read.
    LooseImages budgeted;
    const std::string one = imageXml("date='' line='0' width='3'", pic);
    budgeted.load(parsed("<layout><loose_images>" + one + one + one + "</loose_images></layout>"),
                  placement, 2 * 6 * 4);
    // The budget of 2 x 6 x 4 = 48 pixels covers two pictures of 24 pixels each, so the third
    // stays undecoded but still has its id.
    ASSERT_EQ(budgeted.size(), 3u);
    EXPECT_TRUE(budgeted.get(1)->sourceImage().IsOk());
    EXPECT_FALSE(budgeted.get(2)->sourceImage().IsOk());
    TiXmlElement resaved("layout");
    budgeted.save(resaved, placement);
    LooseImages full;
    full.load(reparsed(resaved), placement);
    ASSERT_EQ(full.size(), 3u);
    // Read again without a budget argument, the third picture decodes to its full 6 x 4. Its
    // encoded data and set width were therefore kept and written even though it had no pixels.
    EXPECT_EQ(full.get(2)->sourceImage().GetSize(), pic.GetSize());
    EXPECT_EQ(full.get(2)->displayImage().GetSize(), wxSize(3, 2));

    // Nonsense fractions place nothing outside the calendar.
    LooseImages wild;
    wild.load(parsed("<layout><loose_images>" + imageXml("x='1e300' y='-1e300'", pic) +
                     imageXml("x='nan' y='inf'", pic) + "</loose_images></layout>"),
              placement);
    ASSERT_EQ(wild.size(), 2u);
    // A number of days too large for a date gives an unset date, while a fraction that is no
    // number counts as the start of the project.
    EXPECT_TRUE(wild.get(0)->date.is_not_a_date_time());
    EXPECT_EQ(wild.get(1)->date, dates.projectStart);
}

}  // namespace looseitemstest
