/*
 * Follows copied activities along their path: BundleSource makes an ActivityBundle, writeBundle
 * turns it into XML text, SimpleActivityDataObject frames that text as a payload, and readBundle
 * or SetData turns it back into a bundle. The fixture's schedule holds two activities that are not
 * copied, so the tests can tell what travels along from what stays behind. Bundles are flattened
 * to identifiers and short strings, because two of them can agree in content while their pointers
 * differ. Other tests alter the text to see what is dropped and what makes the whole read fail.
 * The last one checks how free names are found for calendars and resources.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "base/clock.h"
#include "bundlesource.h"
#include "command/activitybundle.h"
#include "command/bundlexml.h"
#include "command/pastenames.h"
#include "command/simpleactivitydataobject.h"
#include "logcapture.h"

namespace activitybundletest {

namespace {

using qvtest::BundleSource;
using R = Relationship;

std::vector<wxString> idsOf(const ActivityBundle& bundle)
{
    std::vector<wxString> ids;
    for (const Activity& a : bundle.activities)
        ids.push_back(a.getId());
    return ids;
}

// "pred type succ lag" of each relationship, null ends as "-".
std::vector<std::string> relationshipTexts(const ActivityBundle& bundle)
{
    std::vector<std::string> out;
    for (const Relationship& r : bundle.relationships) {
        // A pointer outside the bundle's activities puts "foreign " into the text, so every
        // comparison with an expected text also fails when a copied relationship still points at
        // the source. The emptiness test comes first because front() and back() need an element.
        const auto end = [&bundle](const Activity* a) -> std::string {
            if (!a)
                return "-";
            // Ends must point into the bundle's own activities.
            const bool inside = !bundle.activities.empty() && a >= &bundle.activities.front() &&
                                a <= &bundle.activities.back();
            return (inside ? "" : "foreign ") + a->getId().ToStdString();
        };
        // The type is printed as its number: FinishToStart shows as 2 and StartToStart as 0. "A10
        // 2 A20 2" is therefore a finish-to-start link with a lag of 2.
        out.push_back(end(r.getPredecessor()) + " " + std::to_string(r.getType()) + " " +
                      end(r.getSuccessor()) + " " + std::to_string(r.getLag().count));
    }
    return out;
}

// Three activities copied out of five, with everything that travels along.
class Bundle : public ::testing::Test {
protected:
    Bundle()
    {
        for (const char* id : {"A10", "A20", "A30", "B10", "B20"})
            source.add(id);
        source.link("A10", "A20", R::FinishToStart, 2);
        // No lag is passed, and the tests expect 0 for it.
        source.link("A30", "A10", R::StartToStart);
        source.link("A20", "B10");  // to an activity left behind
        source.manager.addActivityCode("Phase");
        // A20 gets no value, so only two of the three copied activities may have an entry in
        // codeValues.
        source.manager.setCodeValue("A10", "Phase", "Design");
        source.manager.setCodeValue("A30", "Phase", "Build");
        night = source.calendar("Night", {15, 16});
        // A10 and A20 share one calendar while A30 stays on the default. This gives both the case
        // of a shared copy and that of no entry at all.
        source.manager.setActivityCalendar(source.manager.findActivity("A10"), night);
        source.manager.setActivityCalendar(source.manager.findActivity("A20"), night);
        crane = source.resource("Crane");
        source.assign("A20", crane, 2.5);
        // Pump is used only by B20, which is not copied, so it must be missing from the bundle's
        // resources.
        source.assign("B20", source.resource("Pump"));
    }

    // Row order, not identifier order.
    ActivityBundle copied() const
    {
        return source.copy({"A30", "A10", "A20"}, {{"A30", 4}, {"A10", 0}, {"A20", 6}});
    }

    BundleSource source;
    // Kept so that the tests can compare the copies with the source's own objects.
    std::shared_ptr<schedule::Calendar> night;
    std::shared_ptr<Resource> crane;
};

TEST_F(Bundle, CopyTakesTheRowsInOrderWithWhatLinksThemOnly)
{
    const ActivityBundle bundle = copied();
    EXPECT_EQ((std::vector<wxString>{"A30", "A10", "A20"}), idsOf(bundle));
    // Of the three links, the one from A20 to B10 is gone because B10 is not in the copy. A30's
    // link comes first although it was made second.
    EXPECT_EQ((std::vector<std::string>{"A30 0 A10 0", "A10 2 A20 2"}), relationshipTexts(bundle));
    ASSERT_EQ(2u, bundle.codeValues.size());
    EXPECT_EQ("Build", bundle.codeValues.at("A30").at("Phase"));
    // One assignment, of the one resource used, pointing at the copy.
    ASSERT_EQ(1u, bundle.resources->resources().size());
    ASSERT_EQ(1u, bundle.resources->assignments().size());
    EXPECT_EQ(&bundle.activities[2], bundle.resources->assignments().begin()->activity);
    // Two activities on Night share one copy; A30 on the default has none.
    ASSERT_EQ(1u, bundle.calendars.size());
    // This compares pointers, not content: the bundle must hold its own calendar object and not
    // share the source's.
    EXPECT_NE(night, bundle.calendars.at("Night"));
    EXPECT_EQ(bundle.calendars.at("Night"), bundle.activityCalendars.at("A10"));
    EXPECT_EQ(bundle.calendars.at("Night"), bundle.activityCalendars.at("A20"));
    EXPECT_FALSE(bundle.activityCalendars.count("A30"));
    ASSERT_TRUE(bundle.defaultCalendar);
    EXPECT_EQ("5 Day", bundle.defaultCalendar->getName());
}

TEST_F(Bundle, XmlListsTheSectionsInOrderWithTheDefaultCalendarLastAndNoLineZero)
{
    TiXmlDocument document;
    document.Parse(writeBundle(copied()).c_str());
    ASSERT_FALSE(document.Error());
    const TiXmlElement* root = document.RootElement();
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("bundle", root->Value());
    std::vector<std::string> children;
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        children.push_back(e->Value());
    // The order is compared too, so moving a section in the writer fails here even if each
    // section's content is unchanged.
    EXPECT_EQ((std::vector<std::string>{"activities", "relationships", "resources", "allcalendars",
                                        "network_lines", "costaccounts"}),
              children);
    // The one account the copies are charged to, the root, by id and name.
    const TiXmlElement* account =
        root->FirstChildElement("costaccounts")->FirstChildElement("costaccount");
    ASSERT_NE(nullptr, account);
    EXPECT_STREQ("0", account->Attribute("id"));
    EXPECT_STREQ("Total Project", account->Attribute("description"));
    EXPECT_EQ(nullptr, account->NextSiblingElement());
    std::vector<std::string> calendars;
    for (const TiXmlElement* e = root->FirstChildElement("allcalendars")->FirstChildElement(); e;
         e = e->NextSiblingElement())
        calendars.push_back(e->Attribute("name"));
    // The default calendar is listed although no copied activity has an entry naming it in
    // activityCalendars.
    EXPECT_EQ((std::vector<std::string>{"Night", "5 Day"}), calendars);
    std::vector<std::string> lines;
    for (const TiXmlElement* e = root->FirstChildElement("network_lines")->FirstChildElement(); e;
         e = e->NextSiblingElement())
        lines.push_back(std::string(e->Attribute("id")) + ":" + e->Attribute("line"));
    // A20 precedes A30 here, unlike in the rows, and A10 is absent because its line is 0.
    EXPECT_EQ((std::vector<std::string>{"A20:6", "A30:4"}), lines);
    // ToDeclaration gives null for any other kind of node, so the check after it also proves that
    // the text opens with an XML declaration.
    const TiXmlDeclaration* declaration = document.FirstChild()->ToDeclaration();
    ASSERT_NE(nullptr, declaration);
    EXPECT_STREQ("1.0", declaration->Version());
    EXPECT_STREQ("", declaration->Encoding());
}

TEST_F(Bundle, PayloadIsFramedAndReadsBackTheSameContent)
{
    // Pins the clock to midnight of a known day, so that the day written for undated constraints
    // can be searched for below. It is declared before the ScopedClock that takes it, and so is
    // destroyed after it.
    const qrv::FixedClock copiedOn(boost::posix_time::ptime(boost::gregorian::date(2024, 6, 11)));
    const qrv::ScopedClock clock(copiedOn);
    const SimpleActivityDataObject copy(copied());
    EXPECT_EQ(activityDataFormat(), copy.GetFormat());
    const std::string text = writeBundle(copy.bundle());
    // The 16 extra bytes are the frame: 8 spaces before the text and 8 zero bytes after it.
    ASSERT_EQ(text.size() + 16, copy.GetDataSize());
    // The filler is neither a space nor a zero, so a frame byte that GetDataHere failed to write
    // would show up in the comparisons.
    std::vector<char> payload(copy.GetDataSize(), 'x');
    ASSERT_TRUE(copy.GetDataHere(payload.data()));
    EXPECT_EQ(std::string(8, ' '), std::string(payload.data(), 8));
    EXPECT_EQ(text, std::string(payload.data() + 8, text.size()));
    EXPECT_EQ(std::string(8, '\0'), std::string(payload.data() + 8 + text.size(), 8));

    SimpleActivityDataObject paste;
    ASSERT_TRUE(paste.SetData(payload.size(), payload.data())) << paste.readError();
    const ActivityBundle& read = paste.bundle();
    EXPECT_EQ(idsOf(copy.bundle()), idsOf(read));
    for (size_t i = 0; i < read.activities.size(); ++i) {
        EXPECT_EQ(copy.bundle().activities[i].getDescription(),
                  read.activities[i].getDescription());
        EXPECT_EQ(copy.bundle().activities[i].duration(), read.activities[i].duration());
        EXPECT_EQ(copy.bundle().activities[i].currentStart(), read.activities[i].currentStart());
    }
    EXPECT_EQ(relationshipTexts(copy.bundle()), relationshipTexts(read));
    EXPECT_EQ(copy.bundle().codeValues, read.codeValues);
    ASSERT_EQ(1u, read.calendars.size());
    EXPECT_TRUE(identicalCalendars(*night, *read.calendars.at("Night")));
    // Shows that identicalCalendars does tell these two calendars apart, which gives the check
    // before it its meaning.
    EXPECT_FALSE(identicalCalendars(*read.defaultCalendar, *read.calendars.at("Night")));
    EXPECT_EQ(read.calendars.at("Night"), read.activityCalendars.at("A20"));
    EXPECT_EQ("5 Day", read.defaultCalendar->getName());
    EXPECT_EQ((NetworkLineMap{{"A30", 4}, {"A20", 6}}), read.networkLines);
    ASSERT_EQ(1u, read.resources->assignments().size());
    const ResourceAssignment& assignment = *read.resources->assignments().begin();
    EXPECT_EQ(&read.activities[2], assignment.activity);
    // Compares the resources by value, because reading builds a new object.
    EXPECT_EQ(*crane, *assignment.resource);
    EXPECT_EQ(2.5, assignment.allocation);
    // Nothing is lost or changed on the way: the text writes back the same,
    // but that a constraint without a date was given the day of the copy.
    std::string dated = text;
    const std::string undated = "datetime=\"20240611\"";
    // The replacement has a "T" where the search text has its closing quote. What was just
    // replaced cannot match again, so searching on from the same position still ends.
    for (size_t at = dated.find(undated); at != std::string::npos; at = dated.find(undated, at))
        dated.replace(at, undated.size(), "datetime=\"20240611T000000\"");
    // Proves that at least one date was replaced; otherwise the last comparison would not cover
    // undated constraints.
    EXPECT_NE(dated, text);
    EXPECT_EQ(dated, writeBundle(read));
}

TEST_F(Bundle, UnresolvedEndsAndCalendarsAreKeptOutOfTheRead)
{
    std::string text = writeBundle(copied());
    // Changes the first match only. The assertion leaves just this lambda, not the test, when the
    // text is not found.
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(std::string::npos, at) << from;
        text.replace(at, from.size(), to);
    };
    replace("successor=\"A20\"", "successor=\"Z99\"");
    // The first match belongs to A10: A30 comes before it in the rows but is on the default
    // calendar. A20's reference stays intact.
    replace("calendarName=\"Night\"", "calendarName=\"Nowhere\"");
    ActivityBundle read;
    wxString error;
    // Must exist before the read, so that the message logged during it is captured.
    qvtest::LogCapture log;
    ASSERT_TRUE(readBundle(text, read, error)) << error;
    EXPECT_TRUE(log.contains("null successor during relationship loading"));
    // The relationship is kept with a null successor and its lag, and the read as a whole still
    // succeeds.
    EXPECT_EQ((std::vector<std::string>{"A30 0 A10 0", "A10 2 - 2"}), relationshipTexts(read));
    // A10 named a calendar the bundle lacks; A20 still has Night.
    EXPECT_FALSE(read.activityCalendars.count("A10"));
    EXPECT_TRUE(read.activityCalendars.count("A20"));
}

TEST(BundleReader, RefusesBadDataWholeAndSaysWhy)
{
    BundleSource source;
    source.add("A10");
    source.add("A20");
    source.link("A10", "A20");
    const std::string good = writeBundle(source.copy({"A10", "A20"}));
    // Returns an altered copy and leaves the good text as it is for the next case. If the searched
    // text were missing, replace would throw on the npos position, so no case can run on unaltered
    // text unnoticed.
    const auto with = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each of these limits tightens one value and leaves the others at their defaults, so the good
    // text can only fail on that one.
    BundleLimits small;
    small.maxActivities = 1;
    BundleLimits shallow;
    shallow.shape.maxDepth = 2;
    BundleLimits tiny;
    tiny.maxBytes = 100;
    struct Case {
        const char* what;
        std::string text;
        BundleLimits limits;
        const char* message;
    };
    // Empty braces stand for the default limits. The message is only a part of the expected error
    // text.
    const std::vector<Case> cases = {
        {"not XML", "<bundle><activities>", {}, "not well formed"},
        {"another root", "<project/>", {}, "no \"bundle\""},
        {"no activities", "<bundle/>", {}, "no \"activities\""},
        {"one identifier twice", with("id=\"A20\"", "id=\"A10\""), {}, "two activities \"A10\""},
        {"a value that does not convert", with("duration=\"", "duration=\"x"), {}, "pasted"},
        {"a missing relationship type", with("type=\"FinishToStart\"", ""), {}, "type"},
        {"a cost account id that is no number",
         with("<costaccount id=\"0\"", "<costaccount id=\"x\""),
         {},
         "not a whole number"},
        {"too many activities", good, small, "more than 1 activities"},
        {"too deep", good, shallow, "nests deeper than 2"},
        {"too large", good, tiny, "larger than 100 bytes"},
    };
    for (const Case& c : cases) {
        // The target starts with A20 alone, which none of the texts would produce. Finding it
        // unchanged proves that a failed read leaves no partial result behind.
        ActivityBundle kept = source.copy({"A20"});
        wxString error;
        EXPECT_FALSE(readBundle(c.text, kept, error, c.limits)) << c.what;
        EXPECT_TRUE(error.Contains(c.message)) << c.what << ": " << error;
        EXPECT_EQ(std::vector<wxString>{"A20"}, idsOf(kept)) << c.what;
    }

    // Through the data object: the size is checked before anything is
    // copied, and the content stays.
    SimpleActivityDataObject object(source.copy({"A10"}));
    object.setLimits(tiny);
    std::string payload = "        " + good + std::string(8, '\0');
    EXPECT_FALSE(object.SetData(payload.size(), payload.data()));
    EXPECT_TRUE(object.readError().Contains("larger than 100 bytes"));
    EXPECT_EQ(std::vector<wxString>{"A10"}, idsOf(object.bundle()));
    // Bytes after the first zero byte are not read.
    object.setLimits({});
    // One zero byte ends the text here. If the bytes behind it were read, the XML would no longer
    // be well formed.
    payload = "        " + good + std::string(1, '\0') + "<garbage";
    EXPECT_TRUE(object.SetData(payload.size(), payload.data())) << object.readError();
    EXPECT_EQ((std::vector<wxString>{"A10", "A20"}), idsOf(object.bundle()));
}

TEST(PasteNames, CalendarsAndResourcesCountOnFromTheirTrailingNumber)
{
    const std::vector<std::string> calendars = {"Night 3", "5 Day 1", "Long 2"};
    const auto calendarTaken = [&calendars](const std::string& n) {
        return std::find(calendars.begin(), calendars.end(), n) != calendars.end();
    };
    // The trailing 2 is split off and counting goes on from 3. "Night 3" is taken, so the result
    // is "Night 4", with a space even though the given name had none.
    EXPECT_EQ("Night 4", uniqueCalendarName("Night2", calendarTaken));
    // Only a trailing number counts, so the leading 5 stays in the name. Counting starts at 1,
    // which is taken.
    EXPECT_EQ("5 Day 2", uniqueCalendarName("5 Day", calendarTaken));
    EXPECT_EQ("Shift 1", uniqueCalendarName("Shift", calendarTaken));
    // Digits too many to count are part of the name.
    EXPECT_EQ("X1234567890123456789 1", uniqueCalendarName("X1234567890123456789", calendarTaken));

    const std::vector<wxString> resources = {"Crane 2", "Crane 3", "Crane", "Pump 1", "R7"};
    const auto resourceTaken = [&resources](const wxString& n) {
        return std::find(resources.begin(), resources.end(), n) != resources.end();
    };
    // Counting starts from the number given: 3 is taken, so 4 is used, although "Crane 1" is free.
    EXPECT_EQ("Crane 4", uniqueResourceName("Crane 2", resourceTaken));
    EXPECT_EQ("Crane 1", uniqueResourceName("Crane", resourceTaken));
    // The trailing space is not doubled: "Pump 1" is taken and "Pump 2" follows.
    EXPECT_EQ("Pump 2", uniqueResourceName("Pump ", resourceTaken));
    // Unlike with calendars, no space is put before the number when the given name has none.
    EXPECT_EQ("R8", uniqueResourceName("R7", resourceTaken));
}

}  // namespace

}  // namespace activitybundletest
