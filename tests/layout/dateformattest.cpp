/*
 * Tests how dates and times are turned into text by a configurable format, how that format is
 * stored in XML, and how a date is shown for each base unit of a schedule. Formats built with make
 * are compared by the text they give for fixed moments of one day. The XML helpers parse given
 * text, or print and reparse a saved format. The reader treats an unknown order or month format as
 * a default but a missing attribute as an error.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include <tinyxml.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "layout/dateformat.h"
#include "layout/dateforunit.h"

namespace dateformattest {

using boost::posix_time::ptime;

namespace {

// Day 14 cannot pass for a month, and hour 9 and minute 5 need a leading zero, so swapped fields
// or lost padding show up in the texts.
const ptime kMorning(boost::gregorian::date(2012, 3, 14),
                     boost::posix_time::hours(9) + boost::posix_time::minutes(5));
const ptime kEvening(boost::gregorian::date(2012, 3, 14),
                     boost::posix_time::hours(21) + boost::posix_time::minutes(30));

// Leaves the time separator and the 12-hour clock at their defaults.
DateFormat make(int32_t order, const wxString& separator, bool fullYear, int32_t month)
{
    DateFormat f;
    f.setOrder(order);
    f.setDateSeparator(separator);
    f.setFullYear(fullYear);
    f.setMonthFormat(month);
    return f;
}

// The format read back from what `format` writes, through printed XML.
DateFormat roundTrip(const DateFormat& format)
{
    // save adds a dateformat child to the element given, and the constructor looks for it there,
    // so both sides take the parent element.
    TiXmlElement layout("layout");
    EXPECT_TRUE(format.save(layout));
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    layout.Accept(&printer);
    TiXmlDocument doc;
    doc.Parse(printer.CStr());
    return DateFormat(doc.RootElement());
}

DateFormat fromXml(const char* xml)
{
    TiXmlDocument doc;
    doc.Parse(xml);
    return DateFormat(doc.RootElement());
}

}  // namespace

TEST(DateFormat, DefaultTexts)
{
    const DateFormat f;
    EXPECT_EQ(f.formatDate(kMorning), "03/14/12");
    EXPECT_EQ(f.formatTime(kMorning), "09:05AM");
    EXPECT_EQ(f.formatDateTime(kMorning), "03/14/12,09:05AM");
    EXPECT_EQ(f.formatTime(kEvening), "09:30PM");
    // A date alone means midnight, the edge where hour 0 must print as 12; noon is the other one.
    EXPECT_EQ(f.formatTime(ptime(kMorning.date())), "12:00AM");
    EXPECT_EQ(f.formatTime(ptime(kMorning.date(), boost::posix_time::hours(12))), "12:00PM");
    EXPECT_EQ(f.formatDateTime(ptime(boost::posix_time::not_a_date_time)), "");
}

TEST(DateFormat, WorkedExamples)
{
    // The last two rows use codes outside the tables. Order 7 gives no text at all; month format 3
    // leaves the month empty but keeps both separators around it, hence 14//12.
    const struct {
        DateFormat format;
        const char* date;
    } kCases[] = {
        {make(DateFormat::DMY, ".", true, DateFormat::Decimal), "14.03.2012"},
        {make(DateFormat::YMD, "-", true, DateFormat::Decimal), "2012-03-14"},
        {make(DateFormat::YDM, "/", false, DateFormat::Decimal), "12/14/03"},
        {make(DateFormat::DMY, " ", true, DateFormat::Full), "14 March 2012"},
        {make(DateFormat::MD, "-", false, DateFormat::Abbreviated), "Mar-14"},
        {make(DateFormat::DM, "/", false, DateFormat::Decimal), "14/03"},
        {make(DateFormat::MDY, "", true, DateFormat::Full), "March142012"},
        {make(DateFormat::DMY, " :: ", false, DateFormat::Abbreviated), "14 :: Mar :: 12"},
        {make(7, "/", false, DateFormat::Decimal), ""},
        {make(DateFormat::DMY, "/", false, 3), "14//12"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(c.format.formatDate(kMorning), c.date);
    }

    DateFormat military;
    military.setMilitary(true);
    military.setTimeSeparator(".");
    EXPECT_EQ(military.formatTime(kMorning), "09.05");
    EXPECT_EQ(military.formatTime(kEvening), "21.30");
    EXPECT_EQ(military.formatDateTime(kEvening), "03/14/12,21.30");
}

// Separators come from files and dialogs: a "%" in one never turns into a
// date field.
TEST(DateFormat, SeparatorsAreLiteral)
{
    EXPECT_EQ(make(DateFormat::DMY, "%Y", false, DateFormat::Decimal).formatDate(kMorning),
              "14%Y03%Y12");
    EXPECT_EQ(make(DateFormat::DM, "%", false, DateFormat::Decimal).formatDate(kMorning), "14%03");
    DateFormat f;
    // The trailing % stands directly before the minutes, where a pattern built by joining strings
    // could take it for the start of a field.
    f.setTimeSeparator("%p%");
    EXPECT_EQ(f.formatTime(kMorning), "09%p%05AM");
}

TEST(DateFormat, WrittenAndReadBack)
{
    TiXmlElement layout("layout");
    make(DateFormat::YMD, "-", true, DateFormat::Abbreviated).save(layout);
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    layout.Accept(&printer);
    EXPECT_STREQ(printer.CStr(),
                 "<layout><dateformat order=\"YMD\" military=\"false\" date_separator=\"-\" "
                 "time_separator=\":\" full_year=\"true\" month_format=\"abbrv\" /></layout>");

    // Runs through the order and month codes as unbroken ranges; the separators include empty
    // text, a non-ASCII character and the characters XML has to escape. The two flags vary with
    // the loop values.
    for (int32_t order = DateFormat::DMY; order <= DateFormat::MD; ++order) {
        for (int32_t month = DateFormat::Decimal; month <= DateFormat::Abbreviated; ++month) {
            for (const char* separator : {"/", "", " - ", "%", "年", "<&\"'>"}) {
                DateFormat f = make(order, wxString::FromUTF8(separator), order % 2 == 0, month);
                f.setMilitary(month == DateFormat::Full);
                f.setTimeSeparator(wxString::FromUTF8(separator));
                SCOPED_TRACE(testing::Message() << order << ' ' << month << ' ' << separator);
                EXPECT_EQ(roundTrip(f), f);
            }
        }
    }
}

TEST(DateFormat, CodesOutsideTheTablesAreWrittenEmptyAndReadAsDefaults)
{
    DateFormat f = make(7, ".", true, 9);
    TiXmlElement layout("layout");
    f.save(layout);
    EXPECT_STREQ(layout.FirstChildElement("dateformat")->Attribute("order"), "");
    EXPECT_STREQ(layout.FirstChildElement("dateformat")->Attribute("month_format"), "");
    // The empty texts match no code and fall back to MDY and decimal, so the odd codes do not
    // survive a round trip, while the separator does.
    const DateFormat back(&layout);
    EXPECT_EQ(back.order(), DateFormat::MDY);
    EXPECT_EQ(back.monthFormat(), DateFormat::Decimal);
    EXPECT_EQ(back.dateSeparator(), ".");
}

TEST(DateFormat, ReadingRules)
{
    // Codes are matched with case, so dmy and Full count as unknown. For the flags, yes and even 0
    // mean on, and false in the second format means off.
    const DateFormat loose = fromXml(
        "<layout><dateformat order='dmy' military='yes' date_separator='' time_separator='h' "
        "full_year='0' month_format='Full'/></layout>");
    EXPECT_EQ(loose.order(), DateFormat::MDY);
    EXPECT_TRUE(loose.military());
    EXPECT_TRUE(loose.fullYear());
    EXPECT_EQ(loose.dateSeparator(), "");
    EXPECT_EQ(loose.timeSeparator(), "h");
    EXPECT_EQ(loose.monthFormat(), DateFormat::Decimal);

    const DateFormat strict = fromXml(
        "<layout><dateformat order='DM' military='false' date_separator='.' time_separator=':' "
        "full_year='false' month_format='full'/></layout>");
    EXPECT_EQ(strict.order(), DateFormat::DM);
    EXPECT_FALSE(strict.military());
    EXPECT_FALSE(strict.fullYear());
    EXPECT_EQ(strict.monthFormat(), DateFormat::Full);
}

TEST(DateFormat, IncompleteElementsFail)
{
    // The third text lacks the time separator and the fourth the order; no default steps in for
    // them.
    const char* const kBad[] = {
        "<layout/>",
        "<layout><other/></layout>",
        "<layout><dateformat order='DMY' military='false' date_separator='/' full_year='false' "
        "month_format='decimal'/></layout>",
        "<layout><dateformat military='false' date_separator='/' time_separator=':' "
        "full_year='false' month_format='decimal'/></layout>",
    };
    for (const char* xml : kBad) {
        SCOPED_TRACE(xml);
        try {
            fromXml(xml);
            // Reached only if no exception came; without it a successful read would pass the test.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "cannot deserialize dateformat");
        }
    }
    EXPECT_THROW(DateFormat(nullptr), std::runtime_error);
}

TEST(DateFormat, TextsForEachBaseUnit)
{
    DateFormat f = make(DateFormat::DMY, ".", true, DateFormat::Decimal);
    // The day-first format with dots shows in the texts from Hour to Month; Minute keeps month
    // first with slashes, Second leaves the date out and Year cuts it to the year. Numbers outside
    // the units give the word Null.
    const struct {
        int32_t unit;
        const char* text;
    } kCases[] = {
        {schedule::Second, "09:05:00"},  // the time of day of C and German locales alike
        {schedule::Minute, "09:05AM 03/14/12"},
        {schedule::Hour, "14.03.2012,09:05AM"},
        {schedule::Day, "14.03.2012"},
        {schedule::Week, "14.03.2012"},
        {schedule::Month, "14.03.2012"},
        {schedule::Year, "2012"},
        {7, "Null"},
        {-1, "Null"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(formatDateForUnit(kMorning, static_cast<schedule::BaseUnit>(c.unit), f), c.text);
    }
    EXPECT_EQ(formatDateForUnit(ptime(boost::posix_time::not_a_date_time), schedule::Day, f), "");
}

}  // namespace dateformattest
