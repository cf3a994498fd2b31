#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "projectfile/projectfilereader.h"
#include "projectfile/xmllistparse.h"
#include "projectfile/xmlshape.h"

namespace xmllistparsetest {

namespace {

std::string printed(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

std::string plainParse(const std::string& text)
{
    TiXmlDocument document;
    document.SetTabSize(0);
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    EXPECT_FALSE(document.Error()) << document.ErrorDesc();
    return printed(document);
}

// Notes every list of two or more children.
XmlListSearch everyList()
{
    XmlListSearch search;
    search.minChildren = 2;
    search.minBytes = 1;
    return search;
}

// A storepoint-like text: `count` activities with attributes, references
// and children, and relationships between them.
std::string scheduleText(int count, const std::string& between = "\n    ")
{
    std::string text =
        "<?xml version=\"1.0\" ?>\n<!-- generated -->\n<project version=\"1.0\">"
        "<storepoints><storepoint name=\"one\">\n  <activities>";
    for (int k = 0; k < count; ++k) {
        text += between + "<activity id=\"A" + std::to_string(k) +
                "\" description=\"Pour &amp; cure &#233; &lt;slab&gt; " + std::to_string(k) +
                "\" duration='" + std::to_string(k % 9 + 1) +
                "d' notes=\"\"><constraint type=\"None\" datetime=\"\" />";
        if (k % 3 == 0)
            text += "<assignedcode activitycode=\"Area\" valuecode=\"North\"/>";
        text += "</activity >";
    }
    text += "\n  </activities>\n  <relationships>";
    for (int k = 1; k < count; ++k)
        text += between + "<relationship predecessor=\"A" + std::to_string(k - 1) +
                "\" successor=\"A" + std::to_string(k) + "\" type=\"FS\" lag=\"0d\"/>";
    text +=
        "</relationships><calendars/></storepoint></storepoints><layouts>text &amp; "
        "more<layout name=\"x\"/></layouts></project>\n";
    return text;
}

}  // namespace

// The walk notes the lists that hold only elements, where their content
// lies and where each child starts; a list inside a list is taken, not
// the one around it.
TEST(XmlElementLists, WalkNotesListsOfElementsOnly)
{
    const std::string text = "<a><l><x/><x/></l><m>t<x/><x/></m><n><o/><p/></n></a>";
    XmlListSearch search = everyList();
    ASSERT_TRUE(measureXmlShape(text, XmlShapeLimits{}, &search).withinLimits);
    ASSERT_EQ(search.lists.size(), 2u);
    const XmlElementList& l = search.lists[0];
    EXPECT_EQ(l.name, "l");
    EXPECT_EQ(l.ordinal, 1u);
    EXPECT_EQ(l.descendants, 2u);
    EXPECT_EQ(l.contentBegin, 6u);
    EXPECT_EQ(l.contentEnd, 14u);
    EXPECT_EQ(l.childStarts, (std::vector<size_t>{6, 10}));
    const XmlElementList& n = search.lists[1];
    EXPECT_EQ(n.name, "n");
    EXPECT_EQ(n.ordinal, 7u);
    EXPECT_EQ(n.descendants, 2u);
    EXPECT_EQ(n.contentBegin, 37u);
    EXPECT_EQ(n.contentEnd, 45u);
    EXPECT_EQ(n.childStarts, (std::vector<size_t>{37, 41}));

    // Too few children: nothing noted (the root has three).
    XmlListSearch strict;
    strict.minChildren = 4;
    strict.minBytes = 1;
    measureXmlShape(text, XmlShapeLimits{}, &strict);
    EXPECT_TRUE(strict.lists.empty());
}

// The document made on several threads prints exactly as the plain parse,
// for small lists, for lists cut into many pieces, and with unusual but
// well-formed spacing.
TEST(XmlElementLists, ParsedListsEqualThePlainParse)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"small schedule", scheduleText(5)},
        {"many pieces", scheduleText(6000)},
        {"tabs and CR LF between children", scheduleText(300, "\r\n\t")},
        {"no space between children", scheduleText(300, "")},
        {"byte order mark before the root", "\xEF\xBB\xBF" + scheduleText(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlListSearch search = everyList();
        ASSERT_TRUE(measureXmlShape(c.text, XmlShapeLimits{}, &search).withinLimits);
        ASSERT_FALSE(search.lists.empty());
        TiXmlDocument document;
        document.SetTabSize(0);
        ASSERT_TRUE(parseXmlWithLists(c.text, search.lists, document, 4));
        EXPECT_FALSE(document.Error());
        EXPECT_EQ(printed(document), plainParse(c.text));
    }
}

// Where the pieces could make another document than the plain parse, or
// the text has an error, the parse refuses and leaves the document empty,
// so that the plain parse reports the error where it is.
TEST(XmlElementLists, RefusesWhatThePlainParseMustDecide)
{
    const std::string good = scheduleText(3000);
    struct Case {
        const char* name;
        std::string text;
    };
    std::string wrongEnd = good;
    wrongEnd.replace(wrongEnd.find("</activity >", good.size() / 3), 12, "</activitx >");
    std::string duplicate = good;
    duplicate.replace(duplicate.find("type=\"FS\"", good.size() / 2), 9, "lag=\"1d\" ");
    std::string badSkeleton = good;
    badSkeleton.replace(badSkeleton.find("</layouts>"), 10, "</layoutz>");
    const Case cases[] = {
        {"wrong end tag in a list", wrongEnd},
        {"duplicate attribute in a list", duplicate},
        {"error outside the lists", badSkeleton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlListSearch search = everyList();
        measureXmlShape(c.text, XmlShapeLimits{}, &search);
        TiXmlDocument document;
        document.SetTabSize(0);
        EXPECT_FALSE(parseXmlWithLists(c.text, search.lists, document, 4));
        EXPECT_FALSE(document.Error());
        EXPECT_EQ(document.FirstChild(), nullptr);
    }

    // Lists noted for another text are not trusted.
    XmlListSearch search = everyList();
    measureXmlShape(good, XmlShapeLimits{}, &search);
    std::string shifted = "<!-- moved -->" + good;
    TiXmlDocument document;
    EXPECT_FALSE(parseXmlWithLists(shifted, search.lists, document, 4));
    EXPECT_EQ(document.FirstChild(), nullptr);
}

// A project file's text large enough to be parsed on several threads reads
// as the plain parse reads it, and an error in it is placed as before.
TEST(XmlElementLists, LargeProjectTextReadsAsBefore)
{
    const std::string text = scheduleText(30000);
    ASSERT_GT(text.size(), size_t(4) << 20);
    TiXmlDocument document;
    wxString error;
    ASSERT_TRUE(parseProjectXml(text, document, XmlShapeLimits{}, 1, error)) << error;
    EXPECT_EQ(printed(document), plainParse(text));

    std::string broken = text;
    const size_t at = broken.find("<activity id=\"A20000\"");
    broken.replace(broken.find("</activity >", at), 12, "</activitx >");
    TiXmlDocument plain;
    plain.Parse(broken.c_str(), nullptr, TIXML_ENCODING_UTF8);
    ASSERT_TRUE(plain.Error());
    TiXmlDocument refused;
    EXPECT_FALSE(parseProjectXml(broken, refused, XmlShapeLimits{}, 1, error));
    EXPECT_EQ(error, wxString::Format("The file's XML is not well formed: %s (line %d, column %d).",
                                      plain.ErrorDesc(), plain.ErrorRow(), plain.ErrorCol()));
}

}  // namespace xmllistparsetest
