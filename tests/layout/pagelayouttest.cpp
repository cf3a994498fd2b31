/*
 * Tests how page layout settings are reset, written to a pagelayout element and read back, and how
 * the printed range and the two logos are worked out from them. The fixture registers a small
 * built-in logo and fixes the clock, so that the fallback picture and today's date are known
 * values. The tests then either fill in settings, save them and load the reparsed result, or feed
 * handwritten XML through readFrom. The logo must be registered before settings are constructed,
 * because a new object already holds it. Pictures are compared by their pixels, since what is
 * stored is an encoded form of them.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/filesystem.hpp>

#include "base/clock.h"
#include "layout/base64.h"
#include "layout/builtinlogo.h"
#include "layout/pagelayout.h"
#include "layout/picturedata.h"
#include "tempdir.h"
#include "xmlfixture.h"

namespace pagelayouttest {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;
using qvtest::parsed;
using qvtest::printed;
using qvtest::reparsed;

namespace {

// One flat colour is enough, because the pictures in these tests differ from each other in size or
// in their red value.
wxImage filled(int width, int height, unsigned char red)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, 10, 20);
    return image;
}

// Two invalid images count as different here, so a cleared logo has to be checked with IsOk
// instead. Sizes are compared first because the byte comparison below takes its length from the
// first picture only.
bool samePixels(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    // Three bytes per pixel, as wxImage keeps its RGB data: the 6 by 2 built-in logo gives 36. The
    // cast comes first so that the product is formed in size_t.
    const std::size_t n = 3 * static_cast<std::size_t>(a.GetWidth()) * a.GetHeight();
    return std::equal(a.GetData(), a.GetData() + n, b.GetData());
}

// Builds a logo child as a saved file would hold it. The content-length is the number of PNG bytes
// before encoding, not the length of the base64 text, which is about a third longer.
std::string logoXml(const char* id, const wxImage& image)
{
    std::vector<unsigned char> png;
    EXPECT_TRUE(encodePng(image, png));
    std::string text;
    base64Encode(png, text);
    return std::string("<logo id='") + id + "' content-length='" + std::to_string(png.size()) +
           "'>" + text + "</logo>";
}

// Gives the tests a known built-in logo and a known current time. The members are initialised
// before SetUp runs, so builtIn_ is ready when it is registered.
class PageLayout : public testing::Test {
protected:
    void SetUp() override { registerBuiltInLogo(builtIn_); }
    // The registered logo outlives the fixture, so an invalid image replaces it and the next test
    // does not inherit this one.
    void TearDown() override { registerBuiltInLogo(wxImage()); }

    // Loads a pagelayout fragment wrapped in the layout element that load expects to search. It
    // also expects load to succeed, so the case without a pagelayout child calls load directly.
    PageLayoutSettings readFrom(const std::string& pagelayout)
    {
        PageLayoutSettings settings;
        EXPECT_TRUE(settings.load(parsed("<layout>" + pagelayout + "</layout>")));
        return settings;
    }

    const wxImage builtIn_ = filled(6, 2, 200);
    qrv::FixedClock clock_{time_from_string("2024-03-14 15:30:00")};
    // Must be declared after clock_: members are initialised in order of declaration and destroyed
    // in reverse, so the clock exists for as long as it is in use.
    qrv::ScopedClock useClock_{clock_};
    // Midnight of the day on the fixed clock. With the clock at 15:30, a date that still carried
    // the time of day would not match.
    const ptime today_ = time_from_string("2024-03-14 00:00:00");
};

}  // namespace

// A constructed object is only a placeholder and says so through isSetUp; reset is what turns it
// into a usable layout with a cover sheet, footers and a logo.
TEST_F(PageLayout, ConstructedPlaceholdersAndReset)
{
    PageLayoutSettings s;
    EXPECT_FALSE(s.isSetUp());
    EXPECT_EQ(s.customStart, today_);
    EXPECT_EQ(s.customFinish, today_);
    EXPECT_FALSE(s.coverSheet);
    EXPECT_EQ(s.footerPages, PageLayoutSettings::NoPages);
    // The built-in logo is already held in builtInLogo at this point, but logo2 stays invalid
    // until reset fills it in.
    EXPECT_FALSE(s.logo2.IsOk());
    EXPECT_TRUE(samePixels(s.builtInLogo, builtIn_));

    s.reset("Bridge over the Tay");
    EXPECT_TRUE(s.isSetUp());
    EXPECT_TRUE(s.coverSheet);
    EXPECT_EQ(s.footerPages, PageLayoutSettings::AllPages);
    EXPECT_EQ(s.description, "Bridge over the Tay");
    EXPECT_TRUE(samePixels(s.logo2, builtIn_));
}

TEST_F(PageLayout, FreshLayoutSavesTheResetValues)
{
    PageLayoutSettings s;
    s.reset("Tower");
    TiXmlElement layout("layout");
    EXPECT_TRUE(s.save(layout));
    const TiXmlElement* e = layout.FirstChildElement("pagelayout");
    ASSERT_NE(e, nullptr);
    // Works on a copy whose children are removed, so that the attributes can be compared as one
    // string without the base64 text of the logo. Clear leaves the attributes in place.
    TiXmlElement attributesOnly(*e);
    attributesOnly.Clear();
    EXPECT_EQ(printed(attributesOnly),
              "<pagelayout range_start=\"Project Start\" range_finish=\"Project Finish\" "
              "fitpages=\"1\" userscale=\"100\" buffer=\"7\" coversheet=\"true\" "
              "footerlocation=\"bottom\" footerpages=\"all pages\" description=\"Tower\" />");
    const TiXmlElement* logo = e->FirstChildElement("logo");
    ASSERT_NE(logo, nullptr);
    // Logo 1 has no picture after a reset, so logo 2 is the single child written.
    EXPECT_EQ(logo->NextSiblingElement(), nullptr);
    EXPECT_STREQ(logo->Attribute("id"), "2");
    std::vector<unsigned char> bytes;
    base64Decode(logo->GetText(), bytes);
    // Ties the declared length to the decoded bytes, the count a reader needs.
    EXPECT_EQ(std::to_string(bytes.size()), logo->Attribute("content-length"));
    EXPECT_TRUE(samePixels(decodePicture(bytes.data(), bytes.size()), builtIn_));
}

// The values differ from those a reset gives, for example a scale of 75 instead of 100 and a
// buffer of -2 instead of 7, so a setting lost on the way shows up.
TEST_F(PageLayout, EverySettingReadsBackUnchanged)
{
    PageLayoutSettings s;
    s.rangeStartChoice = CustomChoice;
    s.rangeFinishChoice = CustomChoice;
    s.customStart = time_from_string("2012-08-29 08:00:00");
    // The 30 seconds show that a custom date keeps its time down to the second.
    s.customFinish = time_from_string("2013-01-02 17:45:30");
    s.fitPages = 3;
    s.userScale = 75;
    s.buffer = -2;
    s.coverSheet = false;
    s.footerLocation = PageLayoutSettings::FooterRight;
    s.footerPages = PageLayoutSettings::LastPage;
    // The umlaut tests the UTF-8 conversion, the ampersand and angle brackets the escaping in XML.
    s.description = wxString::FromUTF8("Brücke & <Tunnel>");
    s.logo1 = filled(3, 4, 50);
    // A different size from logo 1, so that swapped logos would fail the comparison below.
    s.logo2 = filled(2, 2, 90);

    TiXmlElement layout("layout");
    s.save(layout);
    const TiXmlElement* e = layout.FirstChildElement("pagelayout");
    EXPECT_STREQ(e->Attribute("custom_start_date"), "Wed, 29 Aug 2012 08:00:00");

    PageLayoutSettings read;
    ASSERT_TRUE(read.load(reparsed(layout)));
    EXPECT_TRUE(read.isSetUp());
    EXPECT_EQ(read.rangeStartChoice, CustomChoice);
    EXPECT_EQ(read.customStart, s.customStart);
    EXPECT_EQ(read.customFinish, s.customFinish);
    EXPECT_EQ(read.fitPages, 3);
    EXPECT_EQ(read.userScale, 75);
    EXPECT_EQ(read.buffer, -2);
    EXPECT_FALSE(read.coverSheet);
    EXPECT_EQ(read.footerLocation, PageLayoutSettings::FooterRight);
    EXPECT_EQ(read.footerPages, PageLayoutSettings::LastPage);
    EXPECT_EQ(read.description, s.description);
    EXPECT_TRUE(samePixels(read.logo1, s.logo1));
    EXPECT_TRUE(samePixels(read.logo2, s.logo2));
}

// A logo 2 the user cleared reads back cleared; a file that never had one
// (or was written before the clearing was recorded) still gets the
// built-in logo, and a logo of its own still wins.
TEST_F(PageLayout, ClearedLogoTwoStaysClearedWhereOlderFilesGetTheBuiltInOne)
{
    PageLayoutSettings s;
    s.reset("Cleared");
    // Assigning an invalid image is how a logo is cleared. The reset before it matters: logo 2
    // held the built-in logo until now.
    s.logo2 = wxImage();
    TiXmlElement layout("layout");
    s.save(layout);
    const TiXmlElement* e = layout.FirstChildElement("pagelayout");
    ASSERT_NE(e, nullptr);
    // A cleared logo leaves no child behind. That alone would look like an older file, so the
    // state travels in the logo2cleared attribute used below.
    EXPECT_EQ(e->FirstChildElement("logo"), nullptr);
    PageLayoutSettings read;
    ASSERT_TRUE(read.load(reparsed(layout)));
    EXPECT_FALSE(read.logo2.IsOk()) << "the cleared logo came back";
    EXPECT_TRUE(read.logo2Path.empty());

    // Only the value 'true' suppresses the fallback; a missing attribute and any other text tested
    // here lead to the built-in logo.
    const struct {
        const char* what;
        std::string xml;
        bool builtIn;
    } kCases[] = {
        {"an older file without logos", "<pagelayout description='old'/>", true},
        {"a record that is not true", "<pagelayout logo2cleared='no'/>", true},
        {"a cleared record", "<pagelayout logo2cleared='true'/>", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const PageLayoutSettings r = readFrom(c.xml);
        EXPECT_EQ(r.logo2.IsOk(), c.builtIn);
        if (c.builtIn)
            EXPECT_TRUE(samePixels(r.logo2, builtIn_));
    }

    // The file contradicts itself on purpose: it says that logo 2 is cleared and also carries data
    // for it. The data decides.
    const wxImage own = filled(2, 5, 120);
    const PageLayoutSettings withData =
        readFrom("<pagelayout logo2cleared='true'>" + logoXml("2", own) + "</pagelayout>");
    EXPECT_TRUE(samePixels(withData.logo2, own));

    // The built-in logo itself, or one of the user's, is written as a logo
    // and never as cleared.
    for (const wxImage& logo : {builtIn_, filled(3, 3, 60)}) {
        PageLayoutSettings kept;
        kept.reset("Kept");
        kept.logo2 = logo;
        TiXmlElement element("layout");
        kept.save(element);
        // Attribute returns null for an attribute that is absent, so this checks that nothing was
        // written at all, not even a 'false'.
        EXPECT_EQ(element.FirstChildElement("pagelayout")->Attribute("logo2cleared"), nullptr);
        PageLayoutSettings back;
        ASSERT_TRUE(back.load(reparsed(element)));
        EXPECT_TRUE(samePixels(back.logo2, logo));
    }
}

// A choice that makes no sense for one end of the range falls back to the custom date of that end:
// with ProjectStartChoice the range starts at the project start but finishes at customFinish. The
// unknown choice 9 acts like CustomChoice at both ends.
TEST_F(PageLayout, PrintedRangeByChoice)
{
    const ScheduleDates dates{time_from_string("2020-01-06 08:00:00"),
                              time_from_string("2020-06-30 17:00:00"),
                              time_from_string("2020-03-02 00:00:00")};
    PageLayoutSettings s;
    s.customStart = time_from_string("2019-01-01 00:00:00");
    s.customFinish = time_from_string("2021-01-01 00:00:00");
    const struct {
        int32_t choice;
        ptime start, finish;
    } kCases[] = {
        {ProjectStartChoice, dates.projectStart, s.customFinish},
        {ProjectFinishChoice, s.customStart, dates.projectFinish},
        {DataDateChoice, dates.dataDate, dates.dataDate},
        {TodayChoice, today_, today_},
        {CustomChoice, s.customStart, s.customFinish},
        {9, s.customStart, s.customFinish},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.choice);
        // Both ends get the same choice, so one row of the table checks rangeStart and rangeFinish
        // together.
        s.rangeStartChoice = s.rangeFinishChoice = c.choice;
        EXPECT_EQ(s.rangeStart(dates), c.start);
        EXPECT_EQ(s.rangeFinish(dates), c.finish);
    }
}

TEST_F(PageLayout, RangeAndFooterTexts)
{
    EXPECT_EQ(pageLayoutDateChoiceFromName("Data Date"), DataDateChoice);
    // Names are matched with their exact case, and a name that is not known becomes CustomChoice.
    // In the other direction, a number without a name gives an empty string.
    EXPECT_EQ(pageLayoutDateChoiceFromName("data date"), CustomChoice);
    EXPECT_EQ(pageLayoutDateChoiceName(5), "");

    // The finish date given here is ignored because range_finish is 'Today'. A custom date is
    // taken from the file only along with the custom choice, so customFinish keeps the value it
    // was constructed with.
    PageLayoutSettings custom = readFrom(
        "<pagelayout range_start='Custom' custom_start_date='Fri, 01 Mar 2024 09:15:00' "
        "range_finish='Today' custom_finish_date='Fri, 01 Mar 2024 09:15:00' "
        "footerlocation='right' footerpages='1'/>");
    EXPECT_EQ(custom.rangeStartChoice, CustomChoice);
    EXPECT_EQ(custom.customStart, time_from_string("2024-03-01 09:15:00"));
    EXPECT_EQ(custom.rangeFinishChoice, TodayChoice);
    EXPECT_EQ(custom.customFinish, today_);  // untouched
    EXPECT_EQ(custom.footerLocation, PageLayoutSettings::FooterRight);
    // The text '1' stands for the last page, although the name of the constant does not suggest
    // it.
    EXPECT_EQ(custom.footerPages, PageLayoutSettings::LastPage);
    EXPECT_EQ(custom.fitPages, 0);  // absent
    EXPECT_EQ(custom.userScale, 100);
    EXPECT_EQ(custom.buffer, 7);

    // A start attribute wins over range_start: the choice becomes custom with the date 2 March,
    // not today. The unknown name 'Latest' also becomes custom, and as no finish date comes with
    // it, that date ends up unset.
    PageLayoutSettings odd = readFrom(
        "<pagelayout start='Sat, 02 Mar 2024 00:00:00' range_start='Today' range_finish='Latest' "
        "footerlocation='top' footerpages='none' fitpages='two'/>");
    EXPECT_EQ(odd.rangeStartChoice, CustomChoice);
    EXPECT_EQ(odd.customStart, time_from_string("2024-03-02 00:00:00"));
    EXPECT_EQ(odd.rangeFinishChoice, CustomChoice);
    EXPECT_TRUE(odd.customFinish.is_not_a_date_time());
    EXPECT_EQ(odd.footerLocation, PageLayoutSettings::FooterBottom);
    EXPECT_EQ(odd.footerPages, PageLayoutSettings::NoPages);
    // Text that is no number reads as 0, the same as an absent fitpages.
    EXPECT_EQ(odd.fitPages, 0);

    // An unset custom date survives the round trip as unset.
    TiXmlElement layout("layout");
    odd.save(layout);
    PageLayoutSettings again;
    again.load(reparsed(layout));
    EXPECT_TRUE(again.customFinish.is_not_a_date_time());

    // Without a pagelayout child, load reports false and the object remains a placeholder.
    PageLayoutSettings none;
    EXPECT_FALSE(none.load(parsed("<layout/>")));
    EXPECT_FALSE(none.isSetUp());
}

TEST_F(PageLayout, LogosFromDataPathsAndFallBacks)
{
    qvtest::TempDir dir;
    const wxImage onDisk = filled(4, 4, 33);
    std::vector<unsigned char> png;
    ASSERT_TRUE(encodePng(onDisk, png));
    {
        // The enclosing block closes the stream, so the bytes are on disk before a layout reads
        // the file.
        std::ofstream out(dir.path() + "/logo.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
    }
    boost::filesystem::create_directory(dir.path() + "/folder");
    const std::string file = dir.path() + "/logo.png";
    const std::string missing = dir.path() + "/gone.png";
    const std::string folder = dir.path() + "/folder";
    const wxImage embedded = filled(5, 1, 77);

    // Any id but 1 fills logo 2; its data wins over the path, which is
    // dropped.
    PageLayoutSettings s = readFrom("<pagelayout logo2path='" + file + "'>" +
                                    logoXml("7", embedded) + "</pagelayout>");
    EXPECT_TRUE(samePixels(s.logo2, embedded));
    EXPECT_TRUE(s.logo2Path.empty());
    EXPECT_FALSE(s.logo1.IsOk());

    // Without data the path is read; a missing file gives the built-in logo
    // and keeps the path.
    s = readFrom("<pagelayout logo1path='" + file + "' logo2path='" + missing + "'/>");
    EXPECT_TRUE(samePixels(s.logo1, onDisk));
    EXPECT_EQ(s.logo1Path, file);
    EXPECT_TRUE(samePixels(s.logo2, builtIn_));
    EXPECT_EQ(s.logo2Path, missing);

    // A path that is no regular file is never opened.
    s = readFrom("<pagelayout logo1path='" + folder + "' logo2path='" + folder + "'/>");
    // Logo 1 has no built-in fallback, so the same unusable path leaves it invalid while logo 2
    // still gets a picture.
    EXPECT_FALSE(s.logo1.IsOk());
    EXPECT_TRUE(samePixels(s.logo2, builtIn_));

    // Undecodable data falls back to the path; children without id or
    // length, or with id 0, are skipped; a length beyond the data is cut to
    // it.
    s = readFrom("<pagelayout logo1path='" + file +
                 "'><logo id='1' content-length='9'>AAAA</logo>" +
                 "<logo content-length='3'>AAAA</logo><logo id='0' content-length='3'/>" +
                 "<logo id='2'/></pagelayout>");
    EXPECT_TRUE(samePixels(s.logo1, onDisk));
    EXPECT_TRUE(samePixels(s.logo2, builtIn_));
    EXPECT_TRUE(s.logo2Path.empty());

    std::string longer = logoXml("1", embedded);
    // The 16 is the length of the text content-length=' including its quote, so the 9 lands before
    // the first digit: a length of 75 would become 975. The real data is complete, and the picture
    // must still decode.
    longer.replace(longer.find("content-length='") + 16, 0, "9");
    s = readFrom("<pagelayout>" + longer + "</pagelayout>");
    EXPECT_TRUE(samePixels(s.logo1, embedded));
}

}  // namespace pagelayouttest
