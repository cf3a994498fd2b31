/*
 * Checks the string helpers behind the HTML reports: escaping, unescaping, line breaks and reading
 * the content of a named meta tag from a template's text. Each takes text and returns new text, so
 * the tests need no project.
 */
#include <gtest/gtest.h>

#include "report/reporthtml.h"
#include "report/reporttemplate.h"

namespace reporthtmltest {

namespace {

TEST(ReportHtml, EscapesTheFiveCharactersAndNothingElse)
{
    EXPECT_EQ(escapeHtml("a\"b&c'd<e>f g\xe9"), "a&quot;b&amp;c&#39;d&lt;e&gt;f g\xe9");
    EXPECT_EQ(escapeHtml(""), "");
}

TEST(ReportHtml, UnescapesAmpersandsFirst)
{
    EXPECT_EQ(unescapeHtml("&lt;word&gt;"), "<word>");
    // "&amp;lt;" becomes "&lt;" in the first pass and "<" in a later one.
    EXPECT_EQ(unescapeHtml("&amp;lt;"), "<");
    // Only the five escaped characters are turned back; a non-breaking space entity stays as it
    // is.
    EXPECT_EQ(unescapeHtml("&quot;&#39;&nbsp;"), "\"'&nbsp;");
}

TEST(ReportHtml, NewlinesBecomeBreaks)
{
    EXPECT_EQ(newlinesToBreaks("one\ntwo\n"), "one<br>two<br>");
}

struct MetaCase {
    const char* text;
    const char* title;
};

TEST(ReportHtml, MetaTagsAreFoundAsTemplatesWriteThem)
{
    // When a tag occurs twice, the last one wins. The content is trimmed and unescaped. A tag with
    // content before name, a self-closing tag or an unclosed one is not matched and gives an empty
    // string.
    const MetaCase cases[] = {
        {"<META NAME=\"Report-Title\" CONTENT=\"Caps\">", "Caps"},
        {"x\n<meta  name=\"report-title\"\tcontent=\"  Spaced  \">\ny", "Spaced"},
        {"<meta name=\"report-title\" content=\"&lt;b&gt; &amp;lt;\">", "<b> <"},
        {"<meta name=\"report-title\" content=\"First\">"
         "<meta name=\"report-title\" content=\"Second\">",
         "Second"},
        {"<meta content=\"Later\" name=\"report-title\">", ""},
        {"<meta name=\"report-title\" content=\"Say \\\"hi\\\"\">", "Say \\\"hi\\\""},
        {"<meta name=\"report-title\" content=\"Closed\" />", ""},
        {"<meta name=\"report-title\" content=\"open", ""},
    };
    for (const MetaCase& c : cases)
        EXPECT_EQ(reportMetaContent(c.text, "report-title"), wxString::FromUTF8(c.title)) << c.text;
    EXPECT_EQ(reportMetaContent("<meta name=\"report-description\" content=\"two\nlines\">",
                                "report-description"),
              "two\nlines");
}

}  // namespace

}  // namespace reporthtmltest
