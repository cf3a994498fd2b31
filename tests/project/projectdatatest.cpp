/*
 * Checks the state a new project starts with and how it changes as filters, the base unit, checker
 * values and storepoints are set on it. Filters are held in a library inside the project, copied
 * out through listFilters or read directly through filters. A base unit set on the project is
 * passed on to the schedules of its storepoints. The bar and network organizations point back at
 * the project and work on the storepoint it shows, so they have nothing to do until there is one.
 */
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/clock.h"
#include "filter/criteria.h"
#include "model/activitymanager.h"
#include "organize/barorganization.h"
#include "organize/networkorganization.h"
#include "project/projectdata.h"

namespace projectdatatest {

using boost::posix_time::time_from_string;

TEST(ProjectData, StartsEmptyWithTheDefaults)
{
    // The quarter second shows that the creation time is held in whole seconds: 14:30:15.250 is
    // expected back as 14:30:15. The fixed clock has to be in force before the project is
    // constructed, because that is when the time is taken.
    const qrv::FixedClock clock(time_from_string("2024-05-06 14:30:15.250"));
    const qrv::ScopedClock scoped(clock);
    ProjectData project;
    EXPECT_TRUE(project.title().empty());
    EXPECT_TRUE(project.description().empty());
    EXPECT_EQ(project.creationTime(), time_from_string("2024-05-06 14:30:15"));
    EXPECT_EQ(project.baseUnit(), schedule::Day);
    EXPECT_EQ(project.baseUnitName(), "Days");
    EXPECT_TRUE(project.storepointSet().empty());
    EXPECT_EQ(project.newestStorepoint(), nullptr);
    EXPECT_FALSE(project.isUpdating());
    EXPECT_EQ(project.updateStorepoint(), nullptr);
    EXPECT_FALSE(project.hasCpmResults());
    EXPECT_EQ(project.cpmParameters(), CPMParameters());
    EXPECT_TRUE(project.balloonNotes().empty());
}

TEST(ProjectData, HasTheFiveDefaultFiltersInOrder)
{
    ProjectData project;
    // Only the range criterion needs its second value (0.01 to 99.99, so neither unstarted nor
    // finished work); the others leave it 0. The rows stand in the library's order, since they are
    // matched by index.
    const struct {
        const char* name;
        const char* field;
        const char* equality;
        double value1;
        double value2;
    } expected[] = {
        {"Critical", "Total Float", "Less Than Or Equal To", 0, 0},
        {"Near Critical", "Total Float", "Less Than", 6, 0},
        {"Remaining Work", "Percent Complete", "Less Than", 100, 0},
        {"Work In-Progress", "Percent Complete", "Within Range", 0.01, 99.99},
        {"Unstarted Work", "Percent Complete", "Is Equal To", 0, 0},
    };
    std::vector<ActivityFilter> filters;
    project.listFilters(filters);
    // The loop indexes the table by the filter's position, so a different count has to stop the
    // test before it reads past the end.
    ASSERT_EQ(filters.size(), std::size(expected));
    for (std::size_t i = 0; i < filters.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(filters[i].getName(), expected[i].name);
        EXPECT_TRUE(filters[i].matchesAll());
        std::vector<Criteria*> criteria;
        filters[i].getCriteria(criteria);
        ASSERT_EQ(criteria.size(), 1u);
        // The two values are read through NumberCriteria; a criterion of another kind makes the
        // cast give null and ends the test here.
        auto* number = dynamic_cast<NumberCriteria*>(criteria[0]);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getField(), expected[i].field);
        EXPECT_EQ(number->getEquality(), expected[i].equality);
        EXPECT_DOUBLE_EQ(number->getValue1(), expected[i].value1);
        EXPECT_DOUBLE_EQ(number->getValue2(), expected[i].value2);
    }
}

TEST(ProjectData, FilterNamesAreUniqueOnlyWhenAdded)
{
    ProjectData project;
    EXPECT_FALSE(project.addFilter(ActivityFilter("Critical", false)));
    // Another letter case, a trailing blank: other names.
    EXPECT_TRUE(project.addFilter(ActivityFilter("critical", false)));
    EXPECT_TRUE(project.addFilter(ActivityFilter("Critical ", false)));
    // Five defaults plus the two names accepted make seven; the refused Critical adds nothing.
    ASSERT_EQ(project.filters().size(), 7u);
    // The refused filter was made with false, so a true here shows that it did not overwrite the
    // default of the same name.
    EXPECT_TRUE(project.filters()[0].matchesAll());
    EXPECT_EQ(project.filters()[5].getName(), "critical");

    // A list the caller already filled holds only the library afterwards.
    std::vector<ActivityFilter> out{ActivityFilter("Mine", true), ActivityFilter("Yours", true)};
    // setFilters replaces the whole library and takes equal names unchecked, unlike addFilter. The
    // two flags differ so that the two filters can be told apart.
    project.setFilters({ActivityFilter("Twice", true), ActivityFilter("Twice", false)});
    project.listFilters(out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].matchesAll());
    EXPECT_FALSE(out[1].matchesAll());

    // Copies: changing the caller's vector leaves the library alone.
    out[0] = ActivityFilter("Changed", true);
    EXPECT_EQ(project.filters()[0].getName(), "Twice");

    project.setFilters({});
    project.createDefaultFilters();
    EXPECT_EQ(project.filters().size(), 5u);
}

TEST(ProjectData, BaseUnitReachesEverySchedulesWithoutConvertingSpans)
{
    ProjectData project;
    auto first = project.createStorepoint("One", false);
    auto second = project.createStorepoint("Two", false);
    Activity values("A10", schedule::Day);
    values.setDuration({5, schedule::Day});
    ASSERT_TRUE(first->activityManager()->addActivity(values));

    project.setBaseUnit(schedule::Hour);
    EXPECT_EQ(project.baseUnit(), schedule::Hour);
    EXPECT_EQ(project.baseUnitName(), "Hours");
    EXPECT_EQ(first->activityManager()->baseUnit(), schedule::Hour);
    EXPECT_EQ(second->activityManager()->baseUnit(), schedule::Hour);
    // The count stays 5 after the change from days to hours: the span is not recalculated.
    EXPECT_EQ(first->activityManager()->findActivity("A10")->duration().count, 5);
    // Storepoints made later count in the new unit from the start.
    EXPECT_EQ(project.createStorepoint("Three", false)->activityManager()->baseUnit(),
              schedule::Hour);
}

TEST(ProjectData, CheckerResultsAreFlaggedOnceStored)
{
    ProjectData project;
    CPMParameters parameters;
    parameters.perchigh = 40;
    project.setCpmParameters(parameters);
    EXPECT_EQ(project.cpmParameters().perchigh, 40);
    // Parameters alone do not count as results; the flag turns true with setCpmResults.
    EXPECT_FALSE(project.hasCpmResults());

    CPMResults results;
    results.checkerPassed = true;
    results.dateran = time_from_string("2024-01-02 03:04:05");
    project.setCpmResults(results);
    EXPECT_TRUE(project.hasCpmResults());
    EXPECT_TRUE(project.cpmResults().checkerPassed);
    EXPECT_EQ(project.cpmResults().dateran, results.dateran);
}

TEST(ProjectData, OrganizationsWorkOnTheProjectsShownStorepoint)
{
    ProjectData project;
    EXPECT_EQ(project.barOrganization().project(), &project);
    EXPECT_EQ(project.networkOrganization().project(), &project);

    // Nothing shown yet: nothing to organize.
    EXPECT_FALSE(project.barOrganization().organize());

    // The default layout picks up the first storepoint by itself, so no layout call is needed
    // before organizing. Holding the pointer keeps the schedule reference below valid.
    const StorepointPtr storepoint = project.createStorepoint("Storepoint 1", true);
    ActivityManager& schedule = *storepoint->activityManager();
    schedule.addActivity(Activity("10", schedule::Day));
    schedule.addActivity(Activity("20", schedule::Day));
    ASSERT_TRUE(project.barOrganization().organize());
    EXPECT_EQ(project.barOrganization().visibleActivityCount(), 2);
    ASSERT_TRUE(project.networkOrganization().organize());
    EXPECT_EQ(project.networkOrganization().visibleActivityCount(), 2);
}

}  // namespace projectdatatest
