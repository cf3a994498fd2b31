// The CSV import's text grammar: the field splitter and every conversion,
// each with the message of its refusal.
#include <stdexcept>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "imex/csvfields.h"

namespace csvfieldstest {

using namespace qrvimp;
using boost::gregorian::date;
using boost::posix_time::ptime;

namespace {

// The fields in order; a gap in the numbering fails the test.
std::vector<std::string> fieldList(const std::string& line, char delimiter = ',')
{
    const CsvFields fields = splitCsvLine(line, delimiter);
    std::vector<std::string> out;
    // Keys start at 1. As the loop runs to size() and each number must be present, passing it
    // means the keys are exactly 1 to size(), with no stray key such as 0.
    for (int n = 1; n <= int(fields.size()); ++n) {
        const auto found = fields.find(n);
        if (found == fields.end()) {
            // ADD_FAILURE records the failure without returning, which an ASSERT could not do in a
            // function that returns a value. The break then hands back the fields found so far.
            ADD_FAILURE() << "no field " << n << " in " << line;
            break;
        }
        out.push_back(found->second);
    }
    return out;
}

// The message of the error `act` throws; empty when it throws none.
template <class F>
std::string errorOf(F act)
{
    // Only runtime_error is turned into text; an exception of another kind leaves this function
    // and fails the test that called it.
    try {
        act();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    // The messages expected by the tests are never empty, so a conversion that wrongly succeeds
    // shows up as a mismatch.
    return {};
}

using Fields = std::vector<std::string>;

// An empty line has no fields, yet a line of blanks has one empty field. A quoted field needs a
// closing quote: "ab"" closes after ab and leaves the last quote as a field of its own, while
// "open,x has none and is split at the comma with its quote kept.
TEST(CsvFields, SplitsLinesAsTheGrammarSays)
{
    const struct {
        std::string line;
        char delimiter;
        Fields fields;
    } cases[] = {
        {"a,,b", ',', {"a", "", "b"}},
        {"a,", ',', {"a", ""}},
        // A line that begins with the delimiter begins with an empty field.
        {",a", ',', {"", "a"}},
        {",,a", ',', {"", "", "a"}},
        {",", ',', {"", ""}},
        {"", ',', {}},
        {"\"x, y\",z", ',', {"x, y", "z"}},
        {"\"say \"\"hi\"\"\",2", ',', {"say \"hi\"", "2"}},
        {"\"\"\"\"", ',', {"\""}},
        // Text after the closing quote is a field of its own.
        {"\"ab\"cd,e", ',', {"ab", "cd", "e"}},
        // A quote after a blank opens no quoted field.
        {"a, \"b,c\"", ',', {"a", "\"b", "c\""}},
        // Doubled quotes are undone in plain fields too.
        {"a\"\"b,c", ',', {"a\"b", "c"}},
        // Blanks go, tabs stay.
        {"  a  ,\tb\t", ',', {"a", "\tb\t"}},
        {"   ", ',', {""}},
        {"a\tb", ',', {"a\tb"}},
        {"a\tb", '\t', {"a", "b"}},
        {"a b  c", ' ', {"a", "b", "", "c"}},
        // A quoted field may hold a line break; one left open takes the
        // plain field's way.
        {"\"two\nlines\",x", ',', {"two\nlines", "x"}},
        {"\"open,x", ',', {"\"open", "x"}},
        {"\"ab\"\"", ',', {"ab", "\""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldList(c.line, c.delimiter), c.fields) << c.line;
}

// A doubled quote inside a quoted field does not close it, so a,"b"" is still open, while "a""""b"
// holds two such pairs and then closes. As in the splitter, a quote after a blank opens nothing,
// which is why a, "b is complete.
TEST(CsvFields, ARecordGoesOnWhileAQuotedFieldIsOpen)
{
    const struct {
        std::string text;
        bool open;
    } cases[] = {
        {"a,b", false},        {"a,\"b", true},   {"a,\"b\"", false},        {"a,\"b\"\"", true},
        {"\"x\ny\",z", false}, {"a, \"b", false}, {"\"a\"\"\"\"b\"", false}, {"", false},
        {"\"\"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csvRecordIsOpen(c.text, ','), c.open) << c.text;
}

// Halves round up, towards the larger number: 12h over an 8-hour day is 1.5 and gives 2, 3h is
// 0.375 and gives 0, -2.5 gives -2 but -2.7 gives -3. A month is four work weeks, and a leading e
// on the unit changes nothing here: 2ew is 10 like 2w.
TEST(CsvFields, DurationsBecomeWholeWorkDays)
{
    const struct {
        std::string text;
        int days;
    } cases[] = {
        {"5", 5},           {"5d", 5},   {"5 days", 5}, {"12h", 2},   {"4h", 1},  {"3h", 0},
        {"480 minutes", 1}, {"2w", 10},  {"1mo", 20},   {"1y", 260},  {"3ed", 3}, {"-2d", -2},
        {"2.5", 3},         {"2.4", 2},  {"-2.5", -2},  {"-2.7", -3}, {"+4", 4},  {"1.", 1},
        {"14400s", 1},      {"2ew", 10}, {"1.5D", 2},   {"0", 0},
    };
    for (const auto& c : cases) {
        const schedule::BaseSpan span = parseCsvDuration(c.text, CsvUnits{});
        EXPECT_EQ(span.count, c.days) << c.text;
        // The result is in days whatever unit the text used, so callers need not look at it again.
        EXPECT_EQ(span.unit, schedule::Day) << c.text;
    }
    // The units of the dialog: a 10-hour day, a 6-day week, 300 days a year.
    const CsvUnits units{10, 6, 300};
    // 25 hours over a 10-hour day is 2.5, rounded up to 3.
    EXPECT_EQ(parseCsvDuration("25h", units).count, 3);
    EXPECT_EQ(parseCsvDuration("2w", units).count, 12);
    // Four weeks of 6 days make 24; the month follows the week setting and has none of its own.
    EXPECT_EQ(parseCsvDuration("1mo", units).count, 24);
    EXPECT_EQ(parseCsvDuration("1y", units).count, 300);
}

// Two refusals are kept apart. Text that is not a number with at most one word of letters after it
// fails on format; a well-formed one with an unknown word fails on unit. So 1e3 is no exponent but
// a 1 with a bad unit, and 5m is refused although mi and mo convert.
TEST(CsvFields, DurationsThatDoNotConvertSaySo)
{
    const std::string format = "Invalid duration format, unable to parse";
    const std::string unit = "Invalid duration unit";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"five days", format}, {"5.5.5", format}, {"", format},  {"d", format},
        {"5 d x", format},     {"1e3", unit},     {"5m", unit},  {"5 x", unit},
        {"3e", unit},          {"5mx", unit},     {"-", format}, {"4 %", format},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { parseCsvDuration(c.text, CsvUnits{}); }), c.message) << c.text;

    // A workday of 0 hours converts no hours, minutes or seconds; days and
    // weeks still convert.
    const CsvUnits noHours{0, 5, 260};
    for (const char* text : {"8h", "60mi", "3600s", "2eh"})
        EXPECT_EQ(errorOf([&] { parseCsvDuration(text, noHours); }),
                  "Invalid duration unit: hours, minutes and seconds cannot be converted while "
                  "Workday hours is 0")
            << text;
    // 2 weeks of 5 days never touch the hours setting, so a zero there does no harm.
    EXPECT_EQ(parseCsvDuration("2w", noHours).count, 10);
    // A count beyond the range of a duration.
    EXPECT_EQ(errorOf([] { parseCsvDuration("3000000000", CsvUnits{}); }),
              "Invalid duration: the value is out of range");
    // The number typed is only ten million; it is the product with 260 days, 2,600,000,000, that
    // goes out of range. The check therefore has to cover the converted value as well.
    EXPECT_EQ(errorOf([] { parseCsvDuration("10000000y", CsvUnits{}); }),
              "Invalid duration: the value is out of range");
}

TEST(CsvFields, DatesAreReadAtMidnight)
{
    // The clock stands at 15:00 so that the NA case proves the time of day is dropped, not just
    // that today's date is used.
    qrv::FixedClock clock(ptime(date(2024, 5, 10), boost::posix_time::hours(15)));
    // Declared after the clock it refers to, so it is destroyed first.
    qrv::ScopedClock scoped(clock);
    // Numeric dates are month first, so 06/07/24 is 7 June. Two-digit years fall in this century,
    // even 99, which becomes 2099.
    const struct {
        std::string text;
        date day;
    } cases[] = {
        {"NA", date(2024, 5, 10)},         {"3/14/2012", date(2012, 3, 14)},
        {"3/14/12", date(2012, 3, 14)},    {"3/14/99", date(2099, 3, 14)},
        {"03/01/12", date(2012, 3, 1)},    {"14 March 2012", date(2012, 3, 14)},
        {"2012-03-14", date(2012, 3, 14)}, {"3/14/2012 10:30", date(2012, 3, 14)},
        {"06/07/24", date(2024, 6, 7)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDate(c.text), ptime(c.day)) << c.text;
    // NA is matched by case: the lower-case form is refused like any other word.
    for (const char* text : {"", "na", "Original Duration", "soon"})
        EXPECT_EQ(errorOf([&] { parseDate(text); }), "Invalid format for the specified date")
            << text;
}

TEST(CsvFields, NumbersPercentagesAndAmounts)
{
    EXPECT_EQ(parsePercent("50%"), 50.0);
    EXPECT_EQ(parsePercent("50"), 50.0);
    // A value below 1 is not taken as a fraction: 0.5 means half a percent. Nor is there an upper
    // limit, as the 150 below shows.
    EXPECT_EQ(parsePercent("0.5"), 0.5);
    EXPECT_EQ(parsePercent("150"), 150.0);
    EXPECT_EQ(parsePercent("33.3333%"), 33.3333);
    // The sign must touch the number, and nan and inf are refused although the C library's number
    // parsing accepts them.
    for (const char* text : {"50 %", "", "%", "half", "nan", "inf"})
        EXPECT_EQ(errorOf([&] { parsePercent(text); }),
                  "Invalid numeric value for the specified percentage")
            << text;

    // An empty amount counts as zero, but a lone $ is an error.
    EXPECT_EQ(parseCurrency(""), 0.0);
    EXPECT_EQ(parseCurrency("$1,234.50"), 1234.5);
    // Commas are dropped and the dot is the decimal point in every case, so 1.234,50 is read as
    // 1.23450.
    EXPECT_EQ(parseCurrency("1.234,50"), 1.2345);
    EXPECT_EQ(parseCurrency("$0.00"), 0.0);
    EXPECT_EQ(parseCurrency("-5"), -5.0);
    for (const char* text : {"$", "12 USD", "abc"})
        EXPECT_EQ(errorOf([&] { parseCurrency(text); }), "Invalid currency format") << text;
}

TEST(CsvFields, TypeWords)
{
    for (const char* text : {"actual", "Actual", "ESTIMATED"})
        EXPECT_TRUE(isActualDateType(text)) << text;
    // The whole word has to match, and an unknown one means false instead of an error, unlike the
    // milestone types below.
    for (const char* text : {"early", "Early", "", "actually"})
        EXPECT_FALSE(isActualDateType(text)) << text;

    const struct {
        std::string text;
        Activity::Type type;
    } milestones[] = {
        {"Start Milestone", Activity::StartMilestone},
        {"Finish Milestone", Activity::FinishMilestone},
        {"Finish", Activity::FinishMilestone},
        {"Milestone", Activity::FinishMilestone},
        {"TRUE", Activity::FinishMilestone},
        {"Yes", Activity::FinishMilestone},
        {"not a milestone", Activity::FinishMilestone},
        {"No", Activity::Task},
        {"None", Activity::Task},
    };
    for (const auto& m : milestones)
        EXPECT_EQ(parseMilestoneType(m.text), m.type) << m.text;
    // TRUE is accepted above but false is not, and neither is an empty text, so a blank column has
    // to be handled before the call.
    for (const char* text : {"false", "Y", "0", ""})
        EXPECT_EQ(errorOf([&] { parseMilestoneType(text); }), "Invalid milestone type") << text;
}

TEST(CsvFields, ConstraintsByNameAndDate)
{
    const struct {
        std::string text;
        Constraint::Type type;
    } cases[] = {
        {"As Soon As Possible", Constraint::AsSoonAsPossible},
        {"AsLateAsPossible", Constraint::AsLateAsPossible},
        {"ef", Constraint::FinishNoEarlier},
        {"L", Constraint::FinishNoEarlier},
        {"finish no later than", Constraint::FinishNoLater},
        {"ON", Constraint::MustStartOn},
        {"me", Constraint::MustStartOn},
        {"MustFinishOn", Constraint::MustFinishOn},
        {"ml", Constraint::MustFinishOn},
        {"START NO EARLIER THAN", Constraint::StartNoEarlier},
        {"E", Constraint::StartNoEarlier},
        {"StartNoLater", Constraint::StartNoLater},
    };
    for (const auto& c : cases) {
        const Constraint constraint = parseCsvConstraint(c.text, "6/26/24");
        EXPECT_EQ(constraint.type, c.type) << c.text;
        EXPECT_EQ(constraint.datetime, ptime(date(2024, 6, 26))) << c.text;
    }
    // Letter case is free but spacing is not: words are joined or parted by one blank, and a
    // leading blank is refused. A shortened name fails too.
    for (const char* text : {"SNE", "start no earlier", " es", "Start  No Earlier Than"})
        EXPECT_EQ(errorOf([&] { parseCsvConstraint(text, "6/26/24"); }),
                  "Invalid format for constraint type")
            << text;
    // A bad date gives the same message as parseDate.
    EXPECT_EQ(errorOf([] { parseCsvConstraint("es", "someday"); }),
              "Invalid format for the specified date");
}

TEST(CsvFields, RelationshipListsAndTheirEntries)
{
    using Entries = std::vector<std::string>;
    EXPECT_EQ(splitRelationshipList("10FS, 20SS+2d"), (Entries{"10FS", "20SS+2d"}));
    EXPECT_EQ(splitRelationshipList("10FS,"), (Entries{"10FS", ""}));
    // Splitting stops at a character that fits no entry: the rest, 20SS included, is lost, and an
    // empty last entry marks the spot. parseRelationshipEntry refuses an empty entry, so the loss
    // does not pass unnoticed if each entry is parsed.
    EXPECT_EQ(splitRelationshipList("10FS;20SS"), (Entries{"10FS", ""}));
    EXPECT_EQ(splitRelationshipList("10 20"), (Entries{"10 20"}));
    EXPECT_EQ(splitRelationshipList("A100FS,A110SS+2d"), (Entries{"A100FS", "A110SS+2d"}));
    EXPECT_EQ(splitRelationshipList("_1"), (Entries{""}));

    // The identifier takes as much as it can but must end in a digit. 10FS5 is therefore all
    // identifier, while in 10FS5d the lag needs its number, leaving 10, FS and 5d. Types are upper
    // case only: in 10fs the identifier gives back the 0, which leaves 1 and the lag 0fs.
    const struct {
        std::string entry;
        std::string id, type, lag;
    } entries[] = {
        {"10", "10", "", ""},
        {"10FS", "10", "FS", ""},
        {"10FS5", "10FS5", "", ""},
        {"10FS5d", "10", "FS", "5d"},
        {"10FS+5", "10", "FS", "+5"},
        {"10FS 5", "10", "FS", "5"},
        {"10 5d", "10", "", "5d"},
        {"10fs", "1", "", "0fs"},
        {"A120FS-1d", "A120", "FS", "-1d"},
        {"A110SS+3d", "A110", "SS", "+3d"},
        {"a_b7FF", "a_b7", "FF", ""},
        {"10 20", "10", "", "20"},
        // The identifier gives back digits where the rest needs them.
        {"10 FS", "1", "", "0 FS"},
        {"10.5", "1", "", "0.5"},
        {"1\n2", "1", "", "2"},
    };
    for (const auto& e : entries) {
        const std::optional<CsvRelationshipEntry> parsed = parseRelationshipEntry(e.entry);
        // An ASSERT, since the checks below dereference the optional.
        ASSERT_TRUE(parsed) << e.entry;
        EXPECT_EQ(parsed->id, e.id) << e.entry;
        EXPECT_EQ(parsed->type, e.type) << e.entry;
        // The lag is still raw text at this stage; 0fs comes through although it is no valid
        // duration.
        EXPECT_EQ(parsed->lag, e.lag) << e.entry;
    }
    // FS, A and x y hold no digit for an identifier to end in, and +5 has no identifier at all.
    // One line break before the lag is accepted above, two are not.
    for (const char* entry : {"", "FS", "A", "+5", "x y", "1\n\n2"})
        EXPECT_FALSE(parseRelationshipEntry(entry)) << entry;
}

}  // namespace

}  // namespace csvfieldstest
