/*
 * Writes the explanations attached to activities into a storepoint element and reads them back.
 * Schedule supplies a manager with three activities and returns what it holds as sorted strings,
 * so the comparisons don't depend on the manager's order. The tests fix the order of kinds in the
 * file, the element names accepted on reading, the entries that are dropped, and the version from
 * which explanations are read.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logcapture.h"
#include "model/activitymanager.h"
#include "projectfile/explanationsection.h"
#include "sectiontestsupport.h"

namespace explanationsectiontest {

using sectiontest::printed;
using sectiontest::Xml;

namespace {

class Schedule {
public:
    Schedule() : manager(schedule::Day)
    {
        for (const char* id : {"A10", "A2", "B1"})
            manager.addActivity(Activity(id, schedule::Day));
    }
    // The activity must be one of the three added by the constructor. A failed ASSERT ends this
    // helper only, not the test that called it.
    void explain(const char* id, ExplanationType type, const char* text)
    {
        ASSERT_TRUE(manager.addExplanation(manager.findActivity(id), Explanation(text, type)));
    }
    // "kind id: text" sorted.
    std::vector<std::string> explanations() const
    {
        // The kind appears as its enum number, so renumbering ExplanationType would change the
        // expected strings.
        std::vector<std::string> out;
        for (const auto& [activity, e] : manager.allExplanations())
            out.push_back(std::to_string(int(e.type)) + " " +
                          std::string(activity->getId().utf8_str()) + ": " +
                          std::string(e.text.utf8_str()));
        std::sort(out.begin(), out.end());
        return out;
    }

    ActivityManager manager;
};

// The arguments go into the XML as they are, so they must not contain quotes, "&" or "<".
std::string element(const char* name, const char* type, const char* id, const char* text)
{
    return std::string("<") + name + " type=\"" + type + "\" id=\"" + id + "\" text=\"" + text +
           "\"/>";
}

}  // namespace

// The calls are deliberately out of order: the file groups entries by kind, and within "Excessive
// Duration" A2 comes before B1 although B1 was explained first.
TEST(ExplanationSection, WritesKindsInTheirFileOrder)
{
    Schedule s;
    s.explain("B1", ExplanationType::OpenStart, "os");
    s.explain("A2", ExplanationType::OpenFinish, "of");
    s.explain("A2", ExplanationType::NonExemptConstraint, "c");
    s.explain("A10", ExplanationType::ExcessiveLag, "l");
    s.explain("B1", ExplanationType::ExcessiveTotalFloat, "tf");
    s.explain("A10", ExplanationType::ExcessiveFreeFloat, "ff");
    s.explain("B1", ExplanationType::ExcessiveDuration, "d2");
    s.explain("A2", ExplanationType::ExcessiveDuration, "d1");

    TiXmlElement storepoint("storepoint");
    EXPECT_TRUE(writeExplanations(storepoint, s.manager));
    EXPECT_EQ(printed(storepoint),
              "<storepoint><explanations>"
              "<explanation type=\"Excessive Duration\" id=\"A2\" text=\"d1\" />"
              "<explanation type=\"Excessive Duration\" id=\"B1\" text=\"d2\" />"
              "<explanation type=\"Excessive Free Float\" id=\"A10\" text=\"ff\" />"
              "<explanation type=\"Excessive Total Float\" id=\"B1\" text=\"tf\" />"
              "<explanation type=\"Excessive Lag\" id=\"A10\" text=\"l\" />"
              "<explanation type=\"Non-Exempt Constraint\" id=\"A2\" text=\"c\" />"
              "<explanation type=\"Open Start\" id=\"B1\" text=\"os\" />"
              "<explanation type=\"Open Finish\" id=\"A2\" text=\"of\" />"
              "</explanations></storepoint>");
}

TEST(ExplanationSection, ReadsBothSpellingsAndDropsWhatItCannotKeep)
{
    const std::string entries =
        element("E", "Constraint", "A10", "old name") + element("E", "No Type", "A10", "none") +
        element("E", "open start", "A10", "case") + element("E", "Open Start", "NOPE", "unknown") +
        element("E", "Open Start", "B1", "first") +
        "<comment type=\"Open Finish\" id=\"B1\" text=\"other element\"/>" +
        element("E", "Open Start", "B1", "second");
    // Two of the seven entries survive. "No Type" and the lower-case "open start" match no kind,
    // "NOPE" is no activity, and the comment element is skipped. For the same kind and activity,
    // "second" replaces "first".
    const std::vector<std::string> expected{"1 B1: second", "7 A10: old name"};
    for (const auto& [container, item] :
         {std::pair{"explanations", "explanation"}, std::pair{"explainations", "explaination"},
          std::pair{"explainations", "explanation"}}) {
        std::string inner = entries;
        // "E" stands in for the element name under test. Each pass replaces one and none of the
        // names put in contains "<E ", so the loop ends.
        for (std::size_t at; (at = inner.find("<E ")) != std::string::npos;)
            inner.replace(at + 1, 1, item);
        SCOPED_TRACE(container + std::string(" ") + item);
        Schedule s;
        qvtest::LogCapture log;
        const Xml xml(std::string("<storepoint><") + container + ">" + inner + "</" + container +
                      "></storepoint>");
        ASSERT_TRUE(readExplanations(xml.root(), QuorviaVersion("0.54"), s.manager));
        EXPECT_EQ(s.explanations(), expected);
        // An unknown id is logged and skipped, and the read as a whole still succeeds.
        EXPECT_TRUE(log.contains("Invalid Activity requested \"NOPE\" (deleted?)"));
    }
}

TEST(ExplanationSection, OlderFilesAndMissingElementAddNothing)
{
    const std::string explained =
        "<explanations>" + element("explanation", "Open Start", "A10", "x") + "</explanations>";
    // Each of these inputs counts as a successful read. A missing element is no error here, unlike
    // for cost accounts.
    for (const auto& [inner, version] : std::vector<std::pair<std::string, const char*>>{
             {explained, "0.22"}, {"", "0.54"}, {"<explanations/>", "0.54"}}) {
        Schedule s;
        const Xml xml("<storepoint>" + inner + "</storepoint>");
        EXPECT_TRUE(readExplanations(xml.root(), QuorviaVersion(version), s.manager));
        EXPECT_TRUE(s.explanations().empty()) << inner << " " << version;
    }
    // The text that 0.22 ignores is read from 0.23 on, which pins the boundary from both sides.
    Schedule s;
    const Xml xml("<storepoint>" + explained + "</storepoint>");
    EXPECT_TRUE(readExplanations(xml.root(), QuorviaVersion("0.23"), s.manager));
    EXPECT_EQ(s.explanations(), (std::vector<std::string>{"1 A10: x"}));
}

}  // namespace explanationsectiontest
