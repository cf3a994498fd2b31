/*
 * Writes resources and their assignments to XML and reads them back into a resource library,
 * checking texts, defaults, repeats and failures. Most tests use a manager with two activities,
 * since an assignment names its activity by id and is dropped when that id is unknown. Helpers
 * build the XML, and the library's content is turned into sorted strings for comparison. The last
 * test reads into a bare library, with ids resolved by an extractor of its own.
 */
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/valueerror.h"
#include "logcapture.h"
#include "model/activitymanager.h"
#include "projectfile/activityextractor.h"
#include "projectfile/resourcesection.h"
#include "sectiontestsupport.h"

namespace resourcesectiontest {

using sectiontest::printed;
using sectiontest::Xml;

namespace {

// A manager holding A10 and A20 and no resources, with its library printed in a form that tests
// can compare.
class Schedule {
public:
    Schedule() : manager(schedule::Day)
    {
        for (const char* id : {"A10", "A20"})
            manager.addActivity(Activity(id, schedule::Day));
    }
    const Activity* activity(const char* id) { return manager.findActivity(id); }
    ResourceLibrary& library() { return manager.resourceLibrary(); }

    // "name type label max base perBase rate perUse" per resource, by name.
    std::vector<std::string> resources() const
    {
        // Going through a map puts the lines in name order, whatever order the library keeps. The
        // enums are printed as numbers, and an empty label leaves two spaces in a row, as in
        // "Truck 1  1 3 8 -5 0".
        std::map<wxString, std::string> byName;
        for (const auto& [name, r] : manager.resourceLibrary().resources()) {
            std::ostringstream line;
            line << name.utf8_str() << " " << int(r->type) << " " << r->getUnitsLabel().utf8_str()
                 << " " << r->maximum << " " << int(r->monetaryBase) << " " << r->unitsPerBase
                 << " " << r->monetaryRate << " " << r->monetaryCostPerUse;
            byName[name] = line.str();
        }
        std::vector<std::string> out;
        for (const auto& [name, line] : byName)
            out.push_back(line);
        return out;
    }
    // "resource>activity fixed allocation accrue" in the library's order.
    std::vector<std::string> assignments() const
    {
        std::vector<std::string> out;
        for (const ResourceAssignment& a : manager.resourceLibrary().assignments()) {
            std::ostringstream line;
            line << a.resource->getName().utf8_str() << ">" << a.activity->getId().utf8_str() << " "
                 << int(a.fixedType) << " " << a.allocation << " " << int(a.accrueAt);
            out.push_back(line.str());
        }
        // Sorting as text makes the result independent of the order in which assignments were
        // added. Repeats would still show as separate lines.
        std::sort(out.begin(), out.end());
        return out;
    }

    ActivityManager manager;
};

// Wraps the text in a storepoint element, reads it into the manager of `s` and hands back the
// reader's result. Exceptions pass through.
bool read(const std::string& resources, Schedule& s, const char* version = "0.54")
{
    const Xml xml("<storepoint>" + resources + "</storepoint>");
    return readStorepointResources(xml.root(), QuorviaVersion(version), s.manager);
}

// The name is fixed, so two resources made here for one file count as repeats of each other. The
// caller supplies the type and the numbers.
std::string resource(const std::string& attributes, const std::string& children = "")
{
    return "<resource name=\"R\" " + attributes + ">" + children + "</resource>";
}

// Leaves out monetarybase, so a test can add that attribute beside these without giving it twice.
const char* const kNumbers =
    "maximum=\"1\" unitsperbase=\"8\" monetaryrate=\"10\" monetarycostperuse=\"0\"";

// The defaults form a valid assignment, so a test can spoil one value at a time.
std::string assignment(const char* activity, const char* fixed = "Total",
                       const char* allocation = "1", const char* accrue = "Start")
{
    return std::string("<assignment activity=\"") + activity + "\" fixedfield=\"" + fixed +
           "\" allocation=\"" + allocation + "\" accrueat=\"" + accrue + "\"/>";
}

}  // namespace

TEST(ResourceSection, WritesResourcesByNameWithTheirAssignments)
{
    Schedule s;
    const auto welder = std::make_shared<Resource>("Welder", Resource::Labor, "hours", 2.0,
                                                   schedule::Day, 7.9, 0.1, 0.0);
    const auto steel = std::make_shared<Resource>("Steel", Resource::Material, "t", 1e300,
                                                  schedule::Hour, 1.0, 2.5, 40.0);
    // Welder is added before Steel, yet Steel must be written first because resources go out by
    // name. The assignments to Welder are given as A20 then A10 and are written in that order, not
    // by activity.
    s.library().addResource(welder);
    s.library().addResource(steel);
    s.library().addAssignment(
        {s.activity("A20"), welder, ResourceAssignment::Base, 0.5, ResourceAssignment::Prorated});
    s.library().addAssignment(
        {s.activity("A10"), welder, ResourceAssignment::Total, 12.0, ResourceAssignment::End});

    TiXmlElement storepoint("storepoint");
    // Reals are written with up to 17 significant digits, enough to read the same double back. So
    // 0.1 becomes 0.10000000000000001, while a whole number such as 12.0 is simply 12.
    EXPECT_TRUE(writeStorepointResources(storepoint, s.manager));
    // A fractional units per base is written as the real it is.
    EXPECT_EQ(printed(storepoint),
              "<storepoint><resources>"
              "<resource name=\"Steel\" type=\"Material\" unitslabel=\"t\" "
              "maximum=\"1.0000000000000001e+300\" monetarybase=\"Hours\" unitsperbase=\"1\" "
              "monetaryrate=\"2.5\" monetarycostperuse=\"40\" />"
              "<resource name=\"Welder\" type=\"Labor\" unitslabel=\"hours\" maximum=\"2\" "
              "monetarybase=\"Days\" unitsperbase=\"7.9000000000000004\" "
              "monetaryrate=\"0.10000000000000001\" monetarycostperuse=\"0\">"
              "<assignment activity=\"A20\" fixedfield=\"Base\" allocation=\"0.5\" "
              "accrueat=\"Prorated\" />"
              "<assignment activity=\"A10\" fixedfield=\"Total\" allocation=\"12\" "
              "accrueat=\"End\" />"
              "</resource></resources></storepoint>");

    // The cast makes a type value that has no text. The writer has to throw for it instead of
    // writing something the reader could not understand.
    s.library().addResource(std::make_shared<Resource>("Bad", static_cast<Resource::Type>(7), "", 0,
                                                       schedule::Hour, 0, 0, 0));
    TiXmlElement bad("storepoint");
    try {
        writeStorepointResources(bad, s.manager);
        // Reached only if nothing was thrown. An exception not derived from std::runtime_error
        // would leave the test and fail it too.
        ADD_FAILURE() << "an unknown type was written";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cannot convert unknown Resource type to string");
    }
}

TEST(ResourceSection, ReadsTextsInAnyCaseAndKeepsTheFirstOfRepeats)
{
    Schedule s;
    qvtest::LogCapture log;
    // The second assignment of A10 differs in every value from the first, so the result shows
    // which one was kept. The element called "other" is still read as a resource, so the element
    // name does not matter.
    ASSERT_TRUE(read(
        "<resources>"
        "<resource name=\"Crew\" type=\"LABOR\" unitslabel=\"h\" maximum=\"3\" "
        "unitsperbase=\"7.5\" monetaryrate=\"60\" monetarycostperuse=\"1e2\">" +
            assignment("A10", "base", "2.5", "PRORATED") + assignment("A10", "Total", "9", "End") +
            assignment("NOPE") + assignment("A20", "TOTAL", "4", "end") +
            "</resource>"
            "<other name=\"Truck\" type=\"non-labor\" maximum=\"1\" monetarybase=\"day\" "
            "unitsperbase=\"8\" monetaryrate=\"-5\" monetarycostperuse=\"0\"/>"
            "<resource name=\"Crew\" type=\"Material\" " +
            kNumbers + ">" + assignment("A20") +
            "</resource>"
            "</resources>",
        s));
    // No "monetarybase" bills per hour; a repeated name is dropped with its
    // assignments; an unknown activity drops the assignment.
    EXPECT_EQ(s.resources(),
              (std::vector<std::string>{"Crew 0 h 3 2 7.5 60 100", "Truck 1  1 3 8 -5 0"}));
    // The numbers are the fixed field, the allocation and the accrual. A10 keeps Base 1, 2.5 and
    // Prorated 2 from its first assignment, and A20 has Total 0, 4 and End 1.
    EXPECT_EQ(s.assignments(), (std::vector<std::string>{"Crew>A10 1 2.5 2", "Crew>A20 0 4 1"}));
    EXPECT_TRUE(log.contains("Invalid Activity requested \"NOPE\" (deleted?)"));
    EXPECT_TRUE(log.contains("Dropping resource 'Crew'"));
}

TEST(ResourceSection, IgnoredWhenOlderOrEmpty)
{
    // The range-based for keeps the temporary vector alive for the whole loop, so the references
    // into it stay valid.
    for (const auto& [xml, version] : std::vector<std::pair<std::string, const char*>>{
             {"<resources>" + resource("type=\"Labor\" " + std::string(kNumbers)) + "</resources>",
              "0.49"},
             {"<resources/>", "0.54"},
             {"", "0.54"},
         }) {
        Schedule s;
        // Being ignored counts as success: the reader returns true and leaves the library empty.
        // The 0.49 text is well formed and is skipped for its version alone.
        EXPECT_TRUE(read(xml, s, version)) << xml;
        EXPECT_TRUE(s.resources().empty()) << xml;
    }
}

TEST(ResourceSection, MalformedInputThrowsAndAddsNothing)
{
    const std::string good = resource("type=\"Labor\" " + std::string(kNumbers), assignment("A10"));
    const std::string numbers = kNumbers;
    // Case is ignored in these texts but nothing else is: "Labor " with a trailing space is
    // refused, and "1.5x" is not cut down to 1.5. A missing type or maximum fails as well, and a
    // bad assignment fails the whole section just as a bad resource does.
    const std::string bad[] = {
        resource("type=\"Labour\" " + numbers),
        resource("type=\"Labor \" " + numbers),
        resource(numbers),
        resource("type=\"Labor\" unitsperbase=\"8\" monetaryrate=\"10\" monetarycostperuse=\"0\""),
        resource("type=\"Labor\" maximum=\"1.5x\" unitsperbase=\"8\" monetaryrate=\"10\" "
                 "monetarycostperuse=\"0\""),
        resource("type=\"Labor\" monetarybase=\"fortnights\" " + numbers),
        resource("type=\"Labor\" " + numbers, assignment("A10", "Fixed")),
        resource("type=\"Labor\" " + numbers, assignment("A10", "Total", "", "Start")),
        resource("type=\"Labor\" " + numbers, assignment("A10", "Total", "1", "Later")),
        resource("type=\"Labor\" " + numbers, "<assign activity=\"A10\"/>"),
    };
    for (const std::string& r : bad) {
        SCOPED_TRACE(r);
        Schedule s;
        // The good resource before the bad one is not kept either.
        EXPECT_ANY_THROW(read("<resources>" + good + r + "</resources>", s));
        EXPECT_TRUE(s.resources().empty());
        EXPECT_TRUE(s.assignments().empty());
    }
    Schedule s;
    EXPECT_THROW(read("<resources><item/></resources>", s), ValueConversionError);

    // The model's message comes first.
    try {
        Schedule t;
        read("<resources>" + resource("type=\"Labour\" " + numbers) + "</resources>", t);
    } catch (const std::exception& e) {
        // With position 0, rfind can match only at the start, so this tests for a prefix. Text
        // after the model's message is allowed.
        EXPECT_EQ(std::string(e.what()).rfind("cannot convert unknown string to Resource type", 0),
                  0u)
            << e.what();
    }
}

TEST(ResourceSection, ReadsThroughAnyExtractor)
{
    // The clipboard resolves identifiers among the activities it carries.
    class OneActivity final : public ActivityExtractor {
    public:
        // Returns null for any id but X1, which is how the reader learns that an activity is
        // unknown.
        Activity* find(const wxString& id) const override
        {
            return id == "X1" ? &activity : nullptr;
        }
        // Mutable because find() is const but has to return a pointer to a non-const activity.
        mutable Activity activity{"X1", schedule::Day};
    } extractor;
    // Declared after the extractor and so destroyed before it, which keeps the activity alive as
    // long as the library's assignment points to it.
    ResourceLibrary library;
    const Xml xml(
        "<bundle><resources>" +
        resource("type=\"Labor\" " + std::string(kNumbers), assignment("X1") + assignment("A10")) +
        "</resources></bundle>");
    ASSERT_TRUE(readResources(xml.root(), QuorviaVersion("0.54"), library, extractor));
    // The assignment to A10 is dropped because this extractor does not know it, leaving the one to
    // X1.
    ASSERT_EQ(library.assignments().size(), 1u);
    // The assignment must point to the very object that find() returned, not to another activity
    // with the same id.
    EXPECT_EQ(library.assignments().begin()->activity, &extractor.activity);
}

}  // namespace resourcesectiontest
