/*
 * Reads and writes the relationships section of a project file and checks which links end up in an
 * activity manager. Each test fills a manager with activities first, because the section names its
 * ends by id and a link whose end cannot be found is dropped. Small helpers build the XML text,
 * the reader relates what it finds, and the links are then listed as short strings for comparison.
 * The long-list test makes its expected schedule by relating the same links one at a time in a
 * second manager.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/valueerror.h"
#include "logcapture.h"
#include "model/activitymanager.h"
#include "projectfile/activityextractor.h"
#include "projectfile/relationshipsection.h"
#include "sectiontestsupport.h"

namespace relationshipsectiontest {

using schedule::BaseSpan;
using sectiontest::printed;
using sectiontest::Xml;

namespace {

// Tasks T1 and T2 and one activity of every other kind.
class Activities {
public:
    Activities() : manager(schedule::Day)
    {
        add("T1", Activity::Task);
        add("T2", Activity::Task);
        add("SM", Activity::StartMilestone);
        add("FM", Activity::FinishMilestone);
        add("SF", Activity::StartFlag);
        add("HA", Activity::Hammock);
    }
    void add(const char* id, Activity::Type type)
    {
        Activity a(id, schedule::Day);
        // The type is set before the manager receives the activity, so links are judged against
        // the final type.
        a.setType(type);
        manager.addActivity(a);
    }
    // "T1 -FS 2 days-> T2" for each relationship, in listing order.
    std::vector<std::string> links() const
    {
        // Only the count of the lag goes into the text, so 2 hours and 2 days look alike here. A
        // test that depends on the unit has to check it another way.
        std::vector<Relationship> all;
        manager.listRelationships(all);
        std::vector<std::string> out;
        for (const Relationship& r : all)
            out.push_back(std::string(r.getPredecessor()->getId().utf8_str()) + " -" +
                          std::string(r.typeAbbreviation().utf8_str()) + " " +
                          std::to_string(r.getLag().count) + "-> " +
                          std::string(r.getSuccessor()->getId().utf8_str()));
        return out;
    }

    ActivityManager manager;
};

// The text in `inner` becomes the content of a storepoint element, the parent in which
// readRelationships looks for its section. The result is passed on unchanged, and exceptions reach
// the caller.
bool read(const std::string& inner, const char* version, ActivityManager& m)
{
    const Xml xml("<storepoint>" + inner + "</storepoint>");
    return readRelationships(xml.root(), QuorviaVersion(version), m);
}

// The values are pasted in without XML escaping, so ids and lags must not contain quotes,
// ampersands or angle brackets. The default lag is in the newer "0 days" form; a test of an older
// version passes its own, such as "3d".
std::string element(const char* p, const char* s, const char* type, const char* lag = "0 days")
{
    return std::string("<relationship predecessor=\"") + p + "\" successor=\"" + s + "\" lag=\"" +
           lag + "\" type=\"" + type + "\"/>";
}

}  // namespace

TEST(RelationshipSection, WritesEveryTypeAndReadsItBack)
{
    Activities written;
    const Relationship::Type types[] = {Relationship::StartToStart, Relationship::StartToFinish,
                                        Relationship::FinishToStart, Relationship::FinishToFinish};
    // Counts up once per type, giving the lags -1, 0, 1 and 2. That covers a negative, a zero, a
    // singular and a plural lag in one pass.
    int lag = -1;
    for (Relationship::Type type : types) {
        Relationship r(written.manager.findActivity("T1"), written.manager.findActivity("T2"));
        r.setType(type);
        // The last type gets hours instead of days, so the written text also shows that the unit
        // comes from each lag.
        r.setLag({lag++, type == Relationship::FinishToFinish ? schedule::Hour : schedule::Day});
        ASSERT_EQ(written.manager.relate(r, true), ActivityManager::RelateAdded);
    }
    TiXmlElement storepoint("storepoint");
    writeRelationships(storepoint, written.manager);
    // The unit is singular for -1 and 1 and plural for 0 and 2. This comparison is what checks the
    // units, since links() leaves them out.
    EXPECT_EQ(printed(storepoint),
              "<storepoint><relationships>"
              "<relationship predecessor=\"T1\" successor=\"T2\" lag=\"-1 day\" "
              "type=\"StartToStart\" />"
              "<relationship predecessor=\"T1\" successor=\"T2\" lag=\"0 days\" "
              "type=\"StartToFinish\" />"
              "<relationship predecessor=\"T1\" successor=\"T2\" lag=\"1 day\" "
              "type=\"FinishToStart\" />"
              "<relationship predecessor=\"T1\" successor=\"T2\" lag=\"2 hours\" "
              "type=\"FinishToFinish\" />"
              "</relationships></storepoint>");

    Activities read;
    // The element just written is read directly into a manager that has the same ids but no links
    // yet.
    ASSERT_TRUE(readRelationships(storepoint, QuorviaVersion("0.54"), read.manager));
    EXPECT_EQ(read.links(), written.links());
}

TEST(RelationshipSection, TypesAreRepairedOrDropped)
{
    // One or more relationship elements, the links that must remain after reading them, and a
    // piece of text the log must contain.
    struct Case {
        std::string relationship;
        std::vector<std::string> links;
        const char* logged;  // at INFO or above, or null for nothing
    };
    // An unreadable type such as "Bogus" becomes start to start without a message. A type that
    // does not suit its activities is changed to one that does: a start milestone as predecessor
    // turns FS into SS, a finish milestone as successor turns SS into SF. Where the result is
    // Unknown, as for the flag and the hammock, the link is dropped. Of two links with the same
    // ends and type the first stays, so the lag is 0 and not 3.
    const Case cases[] = {
        {element("T1", "T2", "FinishToStart"), {"T1 -FS 0-> T2"}, nullptr},
        {element("T1", "T2", "Bogus"), {"T1 -SS 0-> T2"}, nullptr},
        {element("SM", "T2", "FinishToStart"),
         {"SM -SS 0-> T2"},
         "Repairing incompatible relationship type. [StartMilestone SM to Task T2 (Finish to "
         "Start) changed to Start to Start]"},
        {element("T1", "FM", "StartToStart"),
         {"T1 -SF 0-> FM"},
         "Repairing incompatible relationship type. [Task T1 to FinishMilestone FM (Start to "
         "Start) changed to Start to Finish]"},
        {element("SF", "T2", "FinishToStart"),
         {},
         "Repairing incompatible relationship type. [StartFlag SF to Task T2 (Finish to Start) "
         "changed to Unknown]"},
        {element("HA", "T2", "StartToStart"), {}, "changed to Unknown"},
        {element("T1", "T1", "FinishToStart"), {}, "Attempt to relate an activity to itself"},
        {element("T1", "T2", "FinishToStart") + element("T1", "T2", "FinishToStart", "3 days"),
         {"T1 -FS 0-> T2"},
         "Relationship already exists"},
        {element("NOPE", "T2", "FinishToStart"),
         {},
         "null predecessor during relationship loadingNOPE)"},
        {element("T1", "", "FinishToStart"), {}, "null successor during relationship loading)"},
        // Loops are kept as the file has them.
        {element("T1", "T2", "FinishToStart") + element("T2", "T1", "FinishToStart"),
         {"T1 -FS 0-> T2", "T2 -FS 0-> T1"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relationship);
        Activities a;
        qvtest::LogCapture log;
        // Dropped and repaired links do not make the reading fail; the reader still returns true.
        ASSERT_TRUE(
            read("<relationships>" + c.relationship + "</relationships>", "0.54", a.manager));
        EXPECT_EQ(a.links(), c.links);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        if (c.logged)
            EXPECT_TRUE(log.contains(c.logged));
        else
            EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
    }
}

TEST(RelationshipSection, OlderFormsAndBadInput)
{
    // Before 0.53 lags are count and letter, and may be missing; every
    // child element is read whatever its name; the count attribute means
    // nothing.
    Activities older;
    ASSERT_TRUE(read("<relationships numitems=\"12\">" +
                         element("T1", "T2", "FinishToStart", "3d") +
                         "<link predecessor=\"T2\" successor=\"FM\" type=\"FinishToFinish\"/>"
                         "</relationships>",
                     "0.52", older.manager));
    // The "3d" gives a count of 3 and the missing lag gives 0. Two links come out although
    // numitems says 12.
    EXPECT_EQ(older.links(), (std::vector<std::string>{"T1 -FS 3-> T2", "T2 -FF 0-> FM"}));

    // At 0.54 each of these throws: no relationships element, a lag in the old short form, no lag,
    // and no type. The short lag and the missing one are both accepted at 0.52 above.
    const std::string bad[] = {
        "<relations/>",
        "<relationships>" + element("T1", "T2", "FinishToStart", "3d") + "</relationships>",
        "<relationships><relationship predecessor=\"T1\" successor=\"T2\" "
        "type=\"FinishToStart\"/></relationships>",
        "<relationships><relationship predecessor=\"T1\" successor=\"T2\" lag=\"1 day\"/>"
        "</relationships>",
    };
    for (const std::string& inner : bad) {
        Activities a;
        EXPECT_THROW(read(inner, "0.54", a.manager), ValueConversionError) << inner;
    }

    Activities tooOld;
    // A version this old is refused by returning false, not by throwing, and nothing is related.
    EXPECT_FALSE(read("<relationships>" + element("T1", "T2", "FinishToStart") + "</relationships>",
                      "0.24", tooOld.manager));
    EXPECT_TRUE(tooOld.links().empty());
}

TEST(RelationshipSection, ElementReaderWithAnExtractor)
{
    Activities a;
    const ActivityManagerExtractor extractor(a.manager);
    const Xml xml(element("T1", "T2", "StartToFinish", "-2 weeks"));
    const Relationship r = readRelationshipElement(xml.root(), QuorviaVersion("0.54"), extractor);
    // The ends must be the manager's own activities, so pointers are compared and not ids. The lag
    // is compared as a whole span, which includes its unit.
    EXPECT_EQ(r.getPredecessor(), a.manager.findActivity("T1"));
    EXPECT_EQ(r.getSuccessor(), a.manager.findActivity("T2"));
    EXPECT_EQ(r.getType(), Relationship::StartToFinish);
    EXPECT_EQ(r.getLag(), BaseSpan(-2, schedule::Week));
}

// A long list is read on several threads; the schedule must be the one
// relating each link in the file's order makes, links to unknown
// activities dropped, and a bad element ending the reading there.
TEST(RelationshipSection, LongListsReadInTheFilesOrder)
{
    constexpr int kTasks = 3000;
    struct Link {
        int from, to;
        Relationship::Type type;
        int lag;
    };
    std::vector<Link> file;
    // Every link runs from a lower to a higher number, so there are no loops. Links sharing both
    // ends differ in type, so none is refused as a repeat. For k = 10 the links are 9 to 10 FS lag
    // 1, 8 to 10 SS lag -2 and 5 to 10 FF lag 0.
    for (int k = 1; k < kTasks; ++k) {
        file.push_back({k - 1, k, Relationship::FinishToStart, k % 3});
        if (k % 2 == 0)
            file.push_back({k - 2, k, Relationship::StartToStart, -(k % 4)});
        if (k % 5 == 0)
            file.push_back({k / 2, k, Relationship::FinishToFinish, 0});
    }
    // The loop makes 2999 + 1499 + 599 = 5097 links. The positions 1234 and 4000 used below must
    // lie inside the list.
    ASSERT_GT(file.size(), 5000u);
    const auto taskId = [](int k) { return "T" + std::to_string(k); };
    const Relationship::Type types[] = {Relationship::StartToStart, Relationship::StartToFinish,
                                        Relationship::FinishToStart, Relationship::FinishToFinish};
    const char* typeTexts[] = {"StartToStart", "StartToFinish", "FinishToStart", "FinishToFinish"};
    const auto typeText = [&](Relationship::Type type) {
        // `types` and `typeTexts` are parallel, so a change of order in one needs the same change
        // in the other.
        for (int t = 0; t < 4; ++t)
            if (types[t] == type)
                return typeTexts[t];
        return "";
    };
    const auto withTasks = [&](ActivityManager& m) {
        for (int k = 0; k < kTasks; ++k)
            m.addActivity(Activity(taskId(k), schedule::Day));
    };
    // The file's text, an unknown end at `unknownAt`, a bad lag at `badAt`.
    const auto text = [&](size_t unknownAt, size_t badAt) {
        // Passing file.size() for a position means "nowhere", because k stays below it.
        std::string inner = "<relationships>";
        for (size_t k = 0; k < file.size(); ++k) {
            const Link& l = file[k];
            const std::string lag =
                k == badAt ? "soon"
                           : std::to_string(l.lag) + (std::abs(l.lag) == 1 ? " day" : " days");
            // The strings from taskId are temporaries that last until the end of this statement,
            // so their c_str() pointers are still valid while element() copies them.
            inner += element(k == unknownAt ? "X1" : taskId(l.from).c_str(), taskId(l.to).c_str(),
                             typeText(l.type), lag.c_str());
        }
        return inner + "</relationships>";
    };
    // Relating one link after the other, as the file lists them.
    const auto expected = [&](size_t unknownAt, size_t count) {
        ActivityManager m(schedule::Day);
        withTasks(m);
        for (size_t k = 0; k < count; ++k) {
            // The link with the unknown end is skipped here, matching the reader, which drops it
            // and carries on.
            if (k == unknownAt)
                continue;
            Relationship r(m.findActivity(taskId(file[k].from)),
                           m.findActivity(taskId(file[k].to)));
            r.setType(file[k].type);
            r.setLag({file[k].lag, schedule::Day});
            m.relate(r, false);
        }
        return m;
    };
    const auto links = [](const ActivityManager& m) {
        std::vector<Relationship> all;
        m.listRelationships(all);
        std::vector<std::string> out;
        for (const Relationship& r : all)
            out.push_back(std::string(r.getPredecessor()->getId().utf8_str()) + " " +
                          std::to_string(int(r.getType())) + " " +
                          std::to_string(r.getLag().count) + " " +
                          std::string(r.getSuccessor()->getId().utf8_str()));
        return out;
    };

    ActivityManager whole(schedule::Day);
    withTasks(whole);
    ASSERT_TRUE(read(text(1234, file.size()), "0.54", whole));
    EXPECT_EQ(links(whole), links(expected(1234, file.size())));
    // Guards against two equally short lists comparing equal: 5096 of the 5097 links must be
    // there.
    EXPECT_EQ(links(whole).size(), file.size() - 1);

    ActivityManager part(schedule::Day);
    withTasks(part);
    EXPECT_THROW(read(text(file.size(), 4000), "0.54", part), ValueConversionError);
    // The 4000 links before the bad one, positions 0 to 3999, stay related although the reading
    // threw, and none after it may appear.
    EXPECT_EQ(links(part), links(expected(file.size(), 4000)));
}

}  // namespace relationshipsectiontest
