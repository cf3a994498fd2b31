/*
 * Checks how ReportTemplateOptions splits a template argument into named options with lists of
 * values. The cases run through parsed, which gathers the options found into a map that can be
 * compared as a whole.
 */
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "report/reportoptions.h"

namespace reportoptionstest {

namespace {

using Options = std::map<wxString, std::vector<wxString>>;

Options parsed(const ReportTemplateOptions& o, const std::vector<wxString>& names)
{
    Options out;
    // An option without values gets an empty list, while an absent one gets no entry. Only the
    // names passed in are looked up, so a new case must have its names in that list.
    for (const wxString& name : names)
        if (o.hasOption(name)) {
            const wxArrayString values = o.getValues(name);
            out[name] = std::vector<wxString>(values.begin(), values.end());
        }
    return out;
}

struct OptionCase {
    const char* argument;
    bool matched;
    Options options;
};

TEST(ReportTemplateOptions, ParsesTheGrammar)
{
    const std::vector<wxString> names = {"filter",  "sort-by", "pred-succ", "show-notes",
                                         "columns", "Sort-By", "a",         "b"};
    // The leading = is optional. Commas and brackets inside quotes do not split a value, and the
    // quotes stay in it. A repeated option replaces the earlier one: columns ends up with
    // description alone.
    const OptionCase cases[] = {
        {"", true, {}},
        {"=", true, {}},
        {"=filter [type, equals, milestone], sort-by early-start, pred-succ, show-notes",
         true,
         {{"filter", {"type", "equals", "milestone"}},
          {"sort-by", {"early-start"}},
          {"pred-succ", {}},
          {"show-notes", {}}}},
        {"columns [id, description=Activity Name ,  duration ]",
         true,
         {{"columns", {"id", "description=Activity Name", "duration"}}}},
        {"columns [\"a, b]\", c]", true, {{"columns", {"\"a, b]\"", "c"}}}},
        {"columns [id], columns [description]", true, {{"columns", {"description"}}}},
        // An unbracketed value runs through spaces up to the next comma.
        {"sort-by id pred-succ", true, {{"sort-by", {"id pred-succ"}}}},
        {"Sort-By description", true, {{"Sort-By", {"description"}}}},
        {"a \"x,y\", b", true, {{"a", {"\"x,y\""}}, {"b", {}}}},
        // Nothing can start with a quote: outside the grammar.
        {"\"open, sort-by id", false, {}},
    };
    for (const OptionCase& c : cases) {
        const ReportTemplateOptions o(c.argument);
        EXPECT_EQ(o.matched(), c.matched) << c.argument;
        EXPECT_EQ(parsed(o, names), c.options) << c.argument;
    }
}

TEST(ReportTemplateOptions, OptionNamesAreCaseSensitive)
{
    const ReportTemplateOptions o("=Sort-By description");
    EXPECT_FALSE(o.hasOption("sort-by"));
    // Asking for the values of an absent option gives an empty list, not an error.
    EXPECT_TRUE(o.getValues("sort-by").empty());
}

}  // namespace

}  // namespace reportoptionstest
