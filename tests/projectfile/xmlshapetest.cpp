/*
 * Checks that measureXmlShape, which walks raw XML text, finds the same element depth as TinyXML
 * does when it builds a tree from that text. The depth cases are compared both with a number in
 * the table and with the parsed tree, which parsedDepth builds and treeDepth measures. A second
 * test pins where the depth and attribute limits begin to refuse.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "projectfile/xmlshape.h"

namespace xmlshapetest {

namespace {

// How deep the parser's tree is, counted without recursion.
int treeDepth(const TiXmlNode& top)
{
    // The document itself counts as 0, so <a><b/></a> gives 1 for a and 2 for b. Only elements are
    // pushed, since text, comments and declarations have no child elements.
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> pending{{&top, 0}};
    while (!pending.empty()) {
        // The pair is copied, not referenced, because pop_back and the later push_back calls would
        // invalidate a reference into the vector.
        const auto [node, depth] = pending.back();
        pending.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            if (child->ToElement()) {
                deepest = std::max(deepest, depth + 1);
                pending.push_back({child, depth + 1});
            }
        }
    }
    return deepest;
}

// A parse error is deliberately not checked: some cases are malformed, and what counts is the tree
// built before the parser gave up.
int parsedDepth(const std::string& text)
{
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return treeDepth(document);
}

}  // namespace

// The walk must reach exactly the depth the parser reaches, also where
// markup hides inside values, comments and references, and where the
// parser gives up half way.
TEST(XmlShape, DepthAgreesWithTheParser)
{
    struct Case {
        const char* name;
        std::string xml;
        int depth;
    };
    // In the character reference case, the reference runs on to the semicolon and swallows <b>,
    // leaving a, c and d for a depth of 3. The NUL case passes its length of 18, because a string
    // made from the bare literal would end at the NUL.
    const Case cases[] = {
        {"nested", "<a><b><c/></b><b/></a>", 3},
        {"declaration and siblings", "<?xml version=\"1.0\" ?><a/><b><c/></b>", 2},
        {"markup in attribute values", "<a x=\"/>\" y='<b><b>'><c/></a>", 2},
        {"markup in a comment", "<a><!-- <b><b><b> --><c/></a>", 2},
        {"markup in CDATA", "<a><![CDATA[<b><b><b>]]><c/></a>", 2},
        {"character reference swallows a tag", "<a>&#x<b>x1;<c><d/></c></a>", 3},
        {"reference in a value swallows a quote", "<a v=\"&#x\"<b>x2;\"><c/></a>", 2},
        {"quoted '>' in the declaration", "<?xml version=\">\" ?><a><b/></a>", 2},
        {"doctype and processing instruction", "<!DOCTYPE x><?pi <a?><a><b/></a>", 2},
        {"byte order mark and white space", "\xEF\xBB\xBF <a >\n\t<b\n/>\r\n</a >", 2},
        {"unclosed elements", "<a><b><c><d>", 4},
        {"gives up at a wrong end tag", "<a><b></a><c><d><e/></d></c>", 2},
        {"gives up at text after the last '<'", "<a><b>text<", 2},
        {"letters above ASCII start an element", "<a><\xC3\xA9><b/></\xC3\xA9></a>", 3},
        {"'<' then space is no element", "<a>< b><c/></a>", 2},
        {"stops at NUL", std::string("<a><b/>\0<c><d><e/>", 18), 2},
        {"unquoted values", "<a x=1 y=2><b z=3/></a>", 2},
        {"text only", "no markup", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const XmlShape shape = measureXmlShape(c.xml, XmlShapeLimits{});
        EXPECT_TRUE(shape.withinLimits);
        EXPECT_EQ(shape.depth, c.depth);
        // The table could share a mistake with the walk; this line ties it to the TinyXML in use.
        EXPECT_EQ(shape.depth, parsedDepth(c.xml));
    }
}

TEST(XmlShape, StopsAtItsLimits)
{
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    const XmlShape tooDeep = measureXmlShape(deep, XmlShapeLimits{});
    EXPECT_FALSE(tooDeep.withinLimits);
    // The walk ends at the first element past the limit of 256 instead of counting all 200000.
    EXPECT_EQ(tooDeep.depth, 257);

    std::string closed;
    for (int i = 0; i < 256; ++i)
        closed += "<a>";
    for (int i = 0; i < 256; ++i)
        closed += "</a>";
    // Exactly 256 levels still pass, so the limit is inclusive.
    EXPECT_TRUE(measureXmlShape(closed, XmlShapeLimits{}).withinLimits);

    std::string wide = "<a";
    for (int i = 0; i < 5; ++i)
        wide += " n" + std::to_string(i) + "=\"v\"";
    wide += "/>";
    // The attribute limit is inclusive too: five attributes pass a limit of 5 and fail a limit of
    // 4.
    const XmlShape shape = measureXmlShape(wide, XmlShapeLimits{8, 5});
    EXPECT_TRUE(shape.withinLimits);
    EXPECT_EQ(shape.attributes, 5);
    EXPECT_FALSE(measureXmlShape(wide, XmlShapeLimits{8, 4}).withinLimits);
}

}  // namespace xmlshapetest
