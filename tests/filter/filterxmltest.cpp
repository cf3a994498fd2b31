/*
 * Checks how filter libraries and applied filters are written to XML and read back. The writing
 * tests build objects, let them append to a TinyXML element and compare its children with the
 * expected text as one string. The reading tests go the other way, from hand-written XML with
 * missing, misspelt or surplus parts to the resulting objects. RoundTrip joins both directions
 * through printed text and relies on the equality operators of the filter types.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "filter/appliedfilters.h"
#include "filter/criteria.h"
#include "filter/criteriaxml.h"
#include "filter/defaultfilters.h"
#include "filter/filterxml.h"
#include "filterfixture.h"

namespace filterxmltest {

using boost::posix_time::ptime;
using filtertest::at;
using filtertest::FakeProject;

namespace {

// The children of `node` as one line of XML.
std::string printed(const TiXmlNode& node)
{
    std::string out;
    for (const TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling()) {
        // A new printer for each child, as its buffer collects output; stream printing leaves out
        // indentation and line breaks.
        TiXmlPrinter printer;
        printer.SetStreamPrinting();
        child->Accept(&printer);
        out += printer.Str();
    }
    return out;
}

// Parses one element; the document must outlive it.
const TiXmlElement& parsed(TiXmlDocument& doc, const std::string& text)
{
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
    static const TiXmlElement kEmpty("empty");
    return doc.RootElement() ? *doc.RootElement() : kEmpty;
}

std::vector<Criteria*> criteriaOf(const ActivityFilter& filter)
{
    // The pointers still belong to the filter: do not delete them, and do not use them after the
    // filter changes or goes away.
    std::vector<Criteria*> out;
    filter.getCriteria(out);
    return out;
}

}  // namespace

TEST(FilterXml, DefaultLibraryAsWritten)
{
    TiXmlElement root("project");
    EXPECT_TRUE(writeFilterLibrary(root, createDefaultFilters()));
    const std::string criteria = "<criteria type=\"Number\" equality=\"";
    // The order of filters and of attributes counts, since whole strings are compared. Numbers
    // appear in the two-decimal form, for instance 6 as 6.00.
    EXPECT_EQ(printed(root),
              "<filters>"
              "<activityfilter name=\"Critical\" matchesall=\"true\">" +
                  criteria +
                  "Less Than Or Equal To\" field=\"Total Float\" value1=\"0.00\" "
                  "value2=\"0.00\" /></activityfilter>"
                  "<activityfilter name=\"Near Critical\" matchesall=\"true\">" +
                  criteria +
                  "Less Than\" field=\"Total Float\" value1=\"6.00\" value2=\"0.00\" />"
                  "</activityfilter>"
                  "<activityfilter name=\"Remaining Work\" matchesall=\"true\">" +
                  criteria +
                  "Less Than\" field=\"Percent Complete\" value1=\"100.00\" value2=\"0.00\" />"
                  "</activityfilter>"
                  "<activityfilter name=\"Work In-Progress\" matchesall=\"true\">" +
                  criteria +
                  "Within Range\" field=\"Percent Complete\" value1=\"0.01\" "
                  "value2=\"99.99\" /></activityfilter>"
                  "<activityfilter name=\"Unstarted Work\" matchesall=\"true\">" +
                  criteria +
                  "Is Equal To\" field=\"Percent Complete\" value1=\"0.00\" value2=\"0.00\" />"
                  "</activityfilter>"
                  "</filters>");
}

TEST(FilterXml, EveryKindAsWritten)
{
    ActivityFilter filter("Mixed & <matched>", false);
    // The double quote in the second value makes TinyXML put the attribute in single quotes, and
    // it is written as an entity as well.
    filter.addCriteria(StringCriteria("ID", "Within Range", "A", "B\""));
    filter.addCriteria(NumberCriteria("Total Float", "Is Equal To", 99.999, -1));
    // The unset second date is written out as not-a-date-time instead of being left off.
    filter.addCriteria(
        DateTimeCriteria("Early Start", "Within Range", at("2012-08-29 08:00:00"), ptime()));
    filter.addCriteria(ActivityCodeCriteria("Phase", "Is Not Equal To", "Build"));
    filter.addCriteria(CalendarCriteria("Calendar", "Is Equal To", "5 Day"));
    AppliedFilters applied(nullptr);
    applied.setDisplayMode(AppliedFilters::Highlight);
    // With two mode bits set one word is written: exclude wins over invert, the same precedence as
    // in evaluation.
    applied.addFilter(AppliedFilter(filter, false, AppliedFilter::Exclude | AppliedFilter::Invert));

    TiXmlElement layout("layout");
    EXPECT_TRUE(applied.write(layout));
    // The attribute names vary by kind: value1 and value2 for text, numbers and dates, value for
    // an activity code and calendar for a calendar.
    EXPECT_EQ(printed(layout),
              "<appliedfilters settings=\"highlight\">"
              "<appliedfilter sampleset=\"working\" ifs=\"exclude\">"
              "<activityfilter name=\"Mixed &amp; &lt;matched&gt;\" matchesall=\"false\">"
              "<criteria type=\"String\" equality=\"Within Range\" field=\"ID\" value1=\"A\" "
              "value2='B&quot;' />"
              "<criteria type=\"Number\" equality=\"Is Equal To\" field=\"Total Float\" "
              "value1=\"99.999\" value2=\"-1.00\" />"
              "<criteria type=\"DateTime\" equality=\"Within Range\" field=\"Early Start\" "
              "value1=\"Wed, 29 Aug 2012 08:00:00\" value2=\"not-a-date-time\" />"
              "<criteria type=\"ActivityCode\" equality=\"Is Not Equal To\" field=\"Phase\" "
              "value=\"Build\" />"
              "<criteria type=\"Calendar\" equality=\"Is Equal To\" field=\"Calendar\" "
              "calendar=\"5 Day\" />"
              "</activityfilter></appliedfilter></appliedfilters>");
}

TEST(FilterXml, ModeTexts)
{
    // The last row has values without a word of their own: display mode 16 gives an empty settings
    // text, and combine mode 0 is written as invert.
    const struct {
        int32_t displayMode;
        const char* settings;
        int32_t combineMode;
        bool sampleAll;
        const char* entry;
    } cases[] = {
        {AppliedFilters::Show, "show", AppliedFilter::Include, true,
         "sampleset=\"all\" ifs=\"include\""},
        {AppliedFilters::Hide, "hide", AppliedFilter::Exclude, false,
         "sampleset=\"working\" ifs=\"exclude\""},
        {AppliedFilters::Select, "select", AppliedFilter::Invert, true,
         "sampleset=\"all\" ifs=\"invert\""},
        {16, "", 0, true, "sampleset=\"all\" ifs=\"invert\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        AppliedFilters applied(nullptr);
        applied.setDisplayMode(c.displayMode);
        applied.addFilter(AppliedFilter(ActivityFilter("F", true), c.sampleAll, c.combineMode));
        TiXmlElement layout("layout");
        applied.write(layout);
        EXPECT_EQ(printed(layout), std::string("<appliedfilters settings=\"") + c.settings +
                                       "\"><appliedfilter " + c.entry +
                                       "><activityfilter name=\"F\" matchesall=\"true\" />"
                                       "</appliedfilter></appliedfilters>");
    }
}

TEST(FilterXml, ForeignKindWritesAnEmptyElement)
{
    // Type 7 is none of the kinds the writer knows. It still writes a criteria element, but
    // without type, field or values.
    struct Foreign : Criteria {
        Foreign() : Criteria(7, "f", "e") {}
        bool matches(const Activity*, const ActivityManager*) override { return false; }
    };
    ActivityFilter filter("F", true);
    filter.setCriteria({new Foreign});
    TiXmlElement root("root");
    filter.write(root);
    EXPECT_EQ(printed(root),
              "<activityfilter name=\"F\" matchesall=\"true\"><criteria /></activityfilter>");
}

TEST(FilterXml, ReadingFilters)
{
    TiXmlDocument doc;
    // Eight child elements, of which six become criteria: type names are case-sensitive, so the
    // one of type string is passed over, and note is not a criteria element.
    const TiXmlElement& element =
        parsed(doc,
               "<activityfilter name=\"Read\">"
               "<criteria type=\"string\" equality=\"Contains\" field=\"ID\" value1=\"A\" />"
               "<note type=\"String\" />"
               "<criteria type=\"String\" field=\"Description\" value1=\"Pour\" />"
               "<criteria type=\"Number\" equality=\"Greater Than\" field=\"Total Float\" "
               "value1=\"1,5\" value2=\"3.25 days\" />"
               "<criteria type=\"DateTime\" equality=\"Later Than\" field=\"Early Start\" "
               "value1=\"Wed, 29 Aug 2012 08:00:00\" value2=\"\" />"
               "<criteria type=\"DateTime\" equality=\"Later Than\" field=\"Early Start\" "
               "value1=\"Mittwoch\" value2=\"Thu, 30 Aug 2012 09:00:00\" />"
               "<criteria type=\"ActivityCode\" field=\"Phase\" value=\"Build\" />"
               "<criteria type=\"Calendar\" field=\"Calendar\" />"
               "</activityfilter>");

    ActivityFilter filter("Old", true);
    // Reading replaces what the filter held: this criterion and the name Old must both be gone
    // afterwards.
    filter.addCriteria(NumberCriteria("Total Float", "Less Than", 0, 0));
    EXPECT_TRUE(filter.read(element));
    EXPECT_EQ(filter.getName(), "Read");
    EXPECT_FALSE(filter.matchesAll());  // no "matchesall": any-mode

    const std::vector<Criteria*> c = criteriaOf(filter);
    ASSERT_EQ(c.size(), 6u);
    // Missing attributes read as empty text, here the operator and the second value.
    EXPECT_TRUE(sameCriteria(*c[0], StringCriteria("Description", "", "Pour", "")));
    EXPECT_TRUE(sameCriteria(*c[1], NumberCriteria("Total Float", "Greater Than", 1, 3.25)));
    const ptime wednesday = at("2012-08-29 08:00:00");
    // An empty second date takes over the first one, so both values are Wednesday.
    EXPECT_TRUE(
        sameCriteria(*c[2], DateTimeCriteria("Early Start", "Later Than", wednesday, wednesday)));
    // Mittwoch is no date in this format, so the first value stays unset; the readable second
    // value is still taken.
    EXPECT_TRUE(sameCriteria(
        *c[3], DateTimeCriteria("Early Start", "Later Than", ptime(), at("2012-08-30 09:00:00"))));
    EXPECT_TRUE(sameCriteria(*c[4], ActivityCodeCriteria("Phase", "", "Build")));
    EXPECT_TRUE(sameCriteria(*c[5], CalendarCriteria("Calendar", "", "")));

    // A code criterion without an operator drops out at its first test.
    ActivityManager manager(schedule::Day);
    FakeProject project(&manager);
    const ActivitySet one{manager.addActivity(Activity("A1", schedule::Day))};
    for (const char* text : {"TRUE", "True", "true"}) {
        SCOPED_TRACE(text);
        TiXmlDocument d;
        // The same filter is read again in each pass. The text has no name and one criterion, so
        // the name is empty and the count back at 1 although the previous apply dropped the
        // criterion.
        filter.read(parsed(d, std::string("<activityfilter matchesall=\"") + text +
                                  "\"><criteria type=\"ActivityCode\" field=\"Phase\" "
                                  "value=\"Build\" /></activityfilter>"));
        EXPECT_TRUE(filter.matchesAll());
        EXPECT_EQ(filter.getName(), "");
        EXPECT_EQ(filter.criteriaCount(), 1u);
        ActivitySet out;
        // An empty operator is not supported, so the test marks the criterion invalid and apply
        // removes it from the filter. With no criteria left, all-mode lets A1 through, and the
        // count falls from 1 to 0.
        filter.apply(&project, one, out);
        EXPECT_EQ(out, one);
        EXPECT_EQ(filter.criteriaCount(), 0u);
    }
    TiXmlDocument d;
    // The word true turns all-mode on, whatever its case; yes does not.
    filter.read(parsed(d, "<activityfilter matchesall=\"yes\" />"));
    EXPECT_FALSE(filter.matchesAll());
}

TEST(FilterXml, ReadingAppliedFilters)
{
    TiXmlDocument doc;
    // One has sampleset All, which is not the exact all, and so samples the working set; without
    // ifs it gets Invert. Three gets Invert too, as Include with a capital is not known. The entry
    // without a filter is skipped, and the second filter in an entry is ignored.
    const TiXmlElement& element =
        parsed(doc,
               "<appliedfilters settings=\"hide\">"
               "<appliedfilter sampleset=\"All\"><activityfilter name=\"One\" /></appliedfilter>"
               "<appliedfilter sampleset=\"all\" ifs=\"exclude\">"
               "<activityfilter name=\"Two\" /></appliedfilter>"
               "<appliedfilter ifs=\"include\" />"
               "<appliedfilter ifs=\"Include\"><activityfilter name=\"Three\" />"
               "<activityfilter name=\"Ignored\" /></appliedfilter>"
               "<other />"
               "</appliedfilters>");

    AppliedFilters applied(nullptr);
    // Reading adds to the entries already present, unlike ActivityFilter::read, so Zero stays in
    // front.
    applied.addFilter(AppliedFilter(ActivityFilter("Zero", true), true, AppliedFilter::Include));
    EXPECT_TRUE(applied.read(element));
    EXPECT_EQ(applied.getDisplayMode(), AppliedFilters::Hide);

    std::vector<AppliedFilter> entries;
    applied.getFilters(entries);
    ASSERT_EQ(entries.size(), 4u);
    const struct {
        const char* name;
        bool sampleAll;
        int32_t combineMode;
    } expected[] = {{"Zero", true, AppliedFilter::Include},
                    {"One", false, AppliedFilter::Invert},
                    {"Two", true, AppliedFilter::Exclude},
                    {"Three", false, AppliedFilter::Invert}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(entries[i].filter.getName(), expected[i].name);
        EXPECT_EQ(entries[i].sampleAll, expected[i].sampleAll);
        EXPECT_EQ(entries[i].combineMode, expected[i].combineMode);
    }

    // The display mode changes only for a text it knows.
    for (const char* text : {"<appliedfilters settings=\"Hide\" />", "<appliedfilters />",
                             "<appliedfilters settings=\"\" />"}) {
        SCOPED_TRACE(text);
        AppliedFilters modes(nullptr);
        // Select differs from the default Show, so a reset by read would be noticed.
        modes.setDisplayMode(AppliedFilters::Select);
        TiXmlDocument d;
        modes.read(parsed(d, text));
        EXPECT_EQ(modes.getDisplayMode(), AppliedFilters::Select);
        EXPECT_EQ(modes.count(), 0u);
    }
}

TEST(FilterXml, LibraryReading)
{
    TiXmlDocument doc;
    const TiXmlElement& empty = parsed(doc, "<filters />");
    EXPECT_TRUE(readFilterLibrary(empty).empty());

    TiXmlDocument doc2;
    // Equal names are both kept, in document order; all-mode of the first and any-mode of the
    // second tell them apart.
    const std::vector<ActivityFilter> twins = readFilterLibrary(
        parsed(doc2,
               "<filters><activityfilter name=\"Twin\" matchesall=\"true\" /><other />"
               "<activityfilter name=\"Twin\" /></filters>"));
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_TRUE(twins[0].matchesAll());
    EXPECT_FALSE(twins[1].matchesAll());
}

// Written to text and read back, a library and an applied set are equal
// to what was written.
TEST(FilterXml, RoundTrip)
{
    std::vector<ActivityFilter> library = createDefaultFilters();
    // A name with two-byte and three-byte UTF-8 characters and the five characters for which XML
    // has predefined entities.
    ActivityFilter mixed(wxString::FromUTF8("B\xc3\xa9ton <\"&'> \xe6\x97\xa5"), false);
    // The literal is split before the e because a hex escape takes in as many hex digits as
    // follow, and e is one.
    mixed.addCriteria(StringCriteria("Description", "Contains",
                                     wxString::FromUTF8("Stra\xc3\x9f"
                                                        "e"),
                                     "z&<>\"'"));
    // One third needs the long number form to come back as the same double.
    mixed.addCriteria(NumberCriteria("Total Float", "Within Range", 99.999, 1.0 / 3.0));
    mixed.addCriteria(NumberCriteria("Percent Complete", "Is Equal To", -0.5, 1e300));
    // The first and last days that Boost's calendar can hold.
    mixed.addCriteria(DateTimeCriteria("Late Dates", "Not Within Range", at("1400-01-01 00:00:00"),
                                       at("9999-12-31 23:59:59")));
    mixed.addCriteria(
        DateTimeCriteria("Early Start", "Later Than", at("2024-02-29 13:14:15"), ptime()));
    mixed.addCriteria(DateTimeCriteria("Early Start", "Earlier Than", ptime(),
                                       ptime(boost::posix_time::pos_infin)));
    mixed.addCriteria(ActivityCodeCriteria(wxString::FromUTF8("Ph\xc3\xa4se"), "Contains", ""));
    mixed.addCriteria(CalendarCriteria("Calendar", "Is Not Equal To", "Night Shift"));
    library.push_back(mixed);
    // A filter with an empty name and no criteria must also survive the trip.
    library.push_back(ActivityFilter("", false));

    AppliedFilters applied(nullptr);
    applied.setDisplayMode(AppliedFilters::Select);
    applied.addFilter(AppliedFilter(mixed, false, AppliedFilter::Invert));
    applied.addFilter(AppliedFilter(library[0], true, AppliedFilter::Exclude));
    applied.addFilter(AppliedFilter(library[1], false, AppliedFilter::Include));

    TiXmlDocument written;
    TiXmlElement root("project");
    writeFilterLibrary(root, library);
    applied.write(root);
    // Inserts a copy of root, so both write calls have to come before it.
    written.InsertEndChild(root);
    // Prints with line breaks and indentation, unlike printed, so the reader also meets white
    // space between elements.
    TiXmlPrinter printer;
    written.Accept(&printer);

    TiXmlDocument doc;
    const TiXmlElement& read = parsed(doc, printer.Str());
    const TiXmlElement* filters = read.FirstChildElement("filters");
    const TiXmlElement* appliedElement = read.FirstChildElement("appliedfilters");
    ASSERT_TRUE(filters && appliedElement);
    EXPECT_EQ(readFilterLibrary(*filters), library);
    AppliedFilters back(nullptr);
    // back starts empty and in Show, so its entries and the Select mode must come from the text.
    back.read(*appliedElement);
    EXPECT_EQ(back, applied);
}

}  // namespace filterxmltest
