/*
 * Checks how the activity codes of a schedule are written to a storepoint element and read back.
 * Writing leaves out the values that stand for no value; reading merges repeated codes, drops such
 * values and then replaces the codes the schedule held. A file too old for the section is answered
 * with false and an absent section with an exception, and neither touches the schedule.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/valueerror.h"
#include "model/activitymanager.h"
#include "projectfile/activitycodesection.h"
#include "sectiontestsupport.h"

namespace activitycodesectiontest {

using sectiontest::printed;
using sectiontest::Xml;

namespace {

// "Name: a, b" per code, in list order.
std::vector<std::string> codes(const ActivityManager& m)
{
    std::vector<std::string> out;
    for (const auto& c : m.activityCodes()) {
        // Values follow with a blank before each, so a code with neither name nor values comes out
        // as a lone colon.
        std::string line = std::string(c->getName().utf8_str()) + ":";
        for (const wxString& v : c->values())
            line += " " + std::string(v.utf8_str());
        out.push_back(line);
    }
    return out;
}

}  // namespace

TEST(ActivityCodeSection, WritesCodesWithoutPlaceholderValues)
{
    ActivityManager m(schedule::Day);
    ActivityCode phase("Phase");
    phase.setValues({"Design", "<none>", "Build", "<unassigned>"});
    // A code without values is still written, as an empty element.
    m.setActivityCodes({phase, ActivityCode("Empty")});

    TiXmlElement storepoint("storepoint");
    EXPECT_TRUE(writeActivityCodes(storepoint, m));
    EXPECT_EQ(printed(storepoint),
              "<storepoint><activitycodes>"
              "<actcode code=\"Phase\"><value code=\"Design\" /><value code=\"Build\" /></actcode>"
              "<actcode code=\"Empty\" />"
              "</activitycodes></storepoint>");
}

TEST(ActivityCodeSection, ReadsMergingCodesAndDroppingNonValues)
{
    ActivityManager m(schedule::Day);
    m.addActivityCode("Old");
    const Xml xml(
        "<storepoint><activitycodes>"
        "<actcode code=\"Phase\"><value code=\"Design\"/><value code=\"&lt;none&gt;\"/>"
        "<value code=\"\"/><other code=\"Build\"/></actcode>"
        "<code/>"
        "<actcode code=\"Phase\"><value code=\"Build\"/><value code=\"&lt;unassigned&gt;\"/>"
        "<value code=\"Test\"/></actcode>"
        "</activitycodes></storepoint>");
    ASSERT_TRUE(readActivityCodes(xml.root(), QuorviaVersion("0.54"), m));
    // The codes read replace those held; any element is a code or a value.
    EXPECT_EQ(codes(m), (std::vector<std::string>{"Phase: Design Build Test", ":"}));
}

TEST(ActivityCodeSection, RefusedInputLeavesTheCodesAlone)
{
    const std::vector<std::string> before{"Kept: x"};
    struct Case {
        const char* xml;
        const char* version;
        bool throws;
    };
    const Case cases[] = {
        {"<storepoint><activitycodes><actcode code=\"New\"/></activitycodes></storepoint>", "0.24",
         false},
        {"<storepoint><codes/></storepoint>", "0.54", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        ActivityManager m(schedule::Day);
        m.addActivityCode("Kept");
        m.addActivityCodeValue("Kept", "x");
        const Xml xml(c.xml);
        if (c.throws)
            EXPECT_THROW(readActivityCodes(xml.root(), QuorviaVersion(c.version), m),
                         ValueConversionError);
        else
            EXPECT_FALSE(readActivityCodes(xml.root(), QuorviaVersion(c.version), m));
        // Held against the same list after a refusal of either kind, so a schedule cleared before
        // the failure would show.
        EXPECT_EQ(codes(m), before);
    }
}

}  // namespace activitycodesectiontest
