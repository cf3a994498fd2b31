// The project-level sections: the filter library and the checker's
// thresholds and last result.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/clock.h"
#include "filter/defaultfilters.h"
#include "projectfile/cpmsection.h"
#include "projectfile/filtersection.h"
#include "sectiontestsupport.h"

namespace projectsectionstest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using sectiontest::printed;
using sectiontest::Xml;

namespace {

// The values all differ from one another, so two attributes swapped by the writer or the reader
// would show. They include a negative number, zero and the largest 32-bit signed integer.
CPMParameters someParameters()
{
    CPMParameters p;
    p.openstart = 2;
    p.openfin = 3;
    p.excessfloat = 40;
    p.excesstotalfloat = 41;
    p.excessdur = -5;
    p.perclow = 11;
    p.perchigh = 26;
    p.constraints = 0;
    p.excesslag = 2147483647;
    return p;
}

// Plain UTF-8 strings let a failed comparison print the filter names.
std::vector<std::string> names(const std::vector<ActivityFilter>& filters)
{
    std::vector<std::string> out;
    for (const ActivityFilter& f : filters)
        out.push_back(std::string(f.getName().utf8_str()));
    return out;
}

}  // namespace

TEST(CpmSections, ParametersWriteInFileOrderAndReadBack)
{
    TiXmlElement root("project");
    writeCpmParameters(someParameters(), root);
    // The attribute order is fixed by the writer: excessdur and excesslag come before the floats
    // here, although someParameters sets them in another order.
    EXPECT_EQ(printed(root),
              "<project><cpmparams openstart=\"2\" openfin=\"3\" excessdur=\"-5\" "
              "excesslag=\"2147483647\" excessfloat=\"40\" excesstotalfloat=\"41\" "
              "constraints=\"0\" perclow=\"11\" perchigh=\"26\" /></project>");
    CPMParameters read;
    EXPECT_TRUE(readCpmParameters(read, root, QuorviaVersion("0.54")));
    EXPECT_EQ(read, someParameters());
}

TEST(CpmSections, ParametersReadLeniently)
{
    // A missing threshold is 0, not its default; text after the digits is
    // ignored; a missing element keeps what the caller started from.
    const Xml xml(
        "<project><cpmparams openstart=\"4 starts\" openfin=\"x\" excessdur=\"+9\" "
        "excessfloat=\"-1\" excesstotalfloat=\"45\" constraints=\"1\" perclow=\"10\" "
        "perchigh=\"25\"/></project>");
    CPMParameters read;
    readCpmParameters(read, xml.root(), QuorviaVersion("0.54"));
    // Starts from the defaults and changes only what the file should alter: "4 starts" gives 4,
    // "x" gives 0, "+9" gives 9, and the absent excesslag gives 0. The fields not set here were
    // written with values equal to their defaults, so they must match as well.
    CPMParameters expected;
    expected.openstart = 4;
    expected.openfin = 0;
    expected.excessdur = 9;
    expected.excessfloat = -1;
    expected.excesslag = 0;
    EXPECT_EQ(read, expected);

    const Xml none("<project/>");
    CPMParameters kept = someParameters();
    // A missing element still counts as a successful read, so the return value does not tell
    // whether anything was found.
    EXPECT_TRUE(readCpmParameters(kept, none.root(), QuorviaVersion("0.54")));
    EXPECT_EQ(kept, someParameters());
}

TEST(CpmSections, ResultsRoundTripOnlyAfterARun)
{
    // Results without a run write no element at all, which is how the reader later knows that
    // there were none.
    CPMResults never;
    TiXmlElement empty("project");
    writeCpmResults(empty, never);
    EXPECT_EQ(printed(empty), "<project />");
    CPMResults untouched;
    // Set away from false, so that a reader which reset the results despite the missing element
    // would be caught.
    untouched.checkerPassed = true;
    bool has = false;
    EXPECT_TRUE(readCpmResults(empty, QuorviaVersion("0.54"), untouched, has));
    EXPECT_FALSE(has);
    EXPECT_TRUE(untouched.checkerPassed);

    CPMResults run;
    // The five microseconds check that the fraction is kept; they appear as ".000005" in the text.
    run.dateran = ptime(date(2012, 8, 29), hours(8) + boost::posix_time::microseconds(5));
    run.checkerPassed = true;
    run.parameters = someParameters();
    run.openstart = CPMResultType::Passed;
    run.openfinish = CPMResultType::Explained;
    run.duration = CPMResultType::Failed;
    run.lag = CPMResultType::Passed;
    run.totalfloat = CPMResultType::Explained;
    run.freefloat = CPMResultType::Passed;
    run.constraints = CPMResultType::Explained;
    run.percentcritical = CPMResultType::Passed;
    TiXmlElement root("project");
    writeCpmResults(root, run);
    // The thresholds used for the run are nested inside the results in the same form as the
    // project's own, so later changes to the project's thresholds do not alter what the run was
    // judged by.
    EXPECT_EQ(printed(root),
              "<project><cpmresults checkerPassed=\"true\" dateran=\"20120829T080000.000005\" "
              "constraints=\"Explained\" duration=\"Failed\" freefloat=\"Passed\" lag=\"Passed\" "
              "openfinish=\"Explained\" openstart=\"Passed\" percentcritical=\"Passed\" "
              "totalfloat=\"Explained\"><cpmparams openstart=\"2\" openfin=\"3\" "
              "excessdur=\"-5\" excesslag=\"2147483647\" excessfloat=\"40\" "
              "excesstotalfloat=\"41\" constraints=\"0\" perclow=\"11\" perchigh=\"26\" />"
              "</cpmresults></project>");

    CPMResults read;
    ASSERT_TRUE(readCpmResults(root, QuorviaVersion("0.54"), read, has));
    EXPECT_TRUE(has);
    // The results are compared by writing them again, so the check covers just what reaches the
    // file.
    TiXmlElement again("project");
    writeCpmResults(again, read);
    EXPECT_EQ(printed(again), printed(root));
}

TEST(CpmSections, ResultsRepairs)
{
    // Repaired dates take the current day, so the clock is fixed. It stands at 14:00 while the
    // expected value is midnight, which shows that the time of day is dropped.
    const qrv::FixedClock clock(ptime(date(2024, 3, 5), hours(14)));
    const qrv::ScopedClock installed(clock);
    const ptime today(date(2024, 3, 5));
    const ptime written(date(2012, 8, 29), hours(8));
    struct Case {
        const char* attributes;
        const char* version;
        ptime dateran;
        bool passed;
        CPMResultType openstart;
    };
    // Versions 0.53 and 0.54 keep the written date, but 0.52 gets today's even though its date is
    // well formed. An unreadable, special or missing date also becomes today. Matching is
    // case-sensitive: "True" reads as false and "passed" as Failed.
    const Case cases[] = {
        {"checkerPassed=\"true\" dateran=\"20120829T080000\" openstart=\"Passed\"", "0.53", written,
         true, CPMResultType::Passed},
        {"checkerPassed=\"True\" dateran=\"20120829T080000\" openstart=\"passed\"", "0.54", written,
         false, CPMResultType::Failed},
        {"checkerPassed=\"true\" dateran=\"20120829T080000\" openstart=\"Explained\"", "0.52",
         today, true, CPMResultType::Explained},
        {"dateran=\"yesterday\"", "0.54", today, false, CPMResultType::Failed},
        {"dateran=\"not-a-date-time\"", "0.54", today, false, CPMResultType::Failed},
        {"", "0.54", today, false, CPMResultType::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const Xml xml(std::string("<project><cpmresults ") + c.attributes + "/></project>");
        CPMResults read;
        // A value that is not the default, so the last check proves that the thresholds are reset
        // and not left as the caller had them.
        read.parameters.openstart = 99;
        bool has = false;
        ASSERT_TRUE(readCpmResults(xml.root(), QuorviaVersion(c.version), read, has));
        EXPECT_TRUE(has);
        EXPECT_EQ(read.dateran, c.dateran);
        EXPECT_EQ(read.checkerPassed, c.passed);
        EXPECT_EQ(read.openstart, c.openstart);
        EXPECT_EQ(read.duration, CPMResultType::Failed);
        // Without its "cpmparams" the run keeps the default thresholds.
        EXPECT_EQ(read.parameters, CPMParameters());
    }
}

TEST(FilterSection, LibraryRoundTripsAndAnEmptyOneStaysEmpty)
{
    const std::vector<ActivityFilter> defaults = createDefaultFilters();
    TiXmlElement root("project");
    writeFilters(root, defaults);
    // Going through printed text brings escaping and parsing into the round trip, which passing
    // the tree straight to the reader would skip.
    const Xml parsed(printed(root));
    std::vector<ActivityFilter> read;
    ASSERT_TRUE(readFilters(parsed.root(), QuorviaVersion("0.54"), read));
    EXPECT_EQ(read, defaults);

    // No filters write an empty element, which reads as no filters.
    TiXmlElement none("project");
    writeFilters(none, {});
    EXPECT_EQ(printed(none), "<project><filters /></project>");
    // Starts out filled, so an empty result can only come from the reader clearing the list. An
    // empty element and a missing one therefore mean different things.
    std::vector<ActivityFilter> replaced = defaults;
    readFilters(none, QuorviaVersion("0.54"), replaced);
    EXPECT_TRUE(replaced.empty());

    // Without the element the filters held stay.
    const Xml without("<project/>");
    std::vector<ActivityFilter> kept = defaults;
    readFilters(without.root(), QuorviaVersion("0.54"), kept);
    EXPECT_EQ(kept, defaults);
}

TEST(FilterSection, ReadsOnlyFilterElements)
{
    const Xml xml(
        "<project><filters><note name=\"skip\"/>"
        "<activityfilter name=\"First\" matchesall=\"false\"/><other/>"
        "<activityfilter name=\"Second\" matchesall=\"true\"/></filters></project>");
    // The filters already held must be replaced, not added to. The note carries a name attribute
    // too, so elements are chosen by their tag, and file order is kept.
    std::vector<ActivityFilter> read = createDefaultFilters();
    readFilters(xml.root(), QuorviaVersion("0.54"), read);
    EXPECT_EQ(names(read), (std::vector<std::string>{"First", "Second"}));
    EXPECT_FALSE(read[0].matchesAll());
}

}  // namespace projectsectionstest
