// Engine options and the engine interface's own behaviour: storing options,
// the user's answers and the run-long tables, and the context of a word.
#include <gtest/gtest.h>
#include <wx/filename.h>

#include "spell/spellcheckengine.h"
#include "spell/spelloption.h"
#include "spelltesting.h"

namespace spelloptiontest {

namespace {

// A typed getter answers only for its own kind and converts nothing: the Text option gives 0 and
// false, and the Integer 42 gives an empty text and 0.0. valueText() crosses that line, turning 42
// into "42".
TEST(SpellOption, ConstructionAndTypedGetters)
{
    const SpellOption empty;
    EXPECT_EQ(empty.kind(), SpellOption::Unset);
    EXPECT_TRUE(empty.shown());
    EXPECT_EQ(empty.valueText(), "");

    const SpellOption named("language");
    EXPECT_EQ(named.label(), "language");

    const SpellOption text("language", "Language", "English (United States)", SpellOption::Text);
    EXPECT_EQ(text.textValue(), "English (United States)");
    EXPECT_EQ(text.integerValue(), 0);
    EXPECT_FALSE(text.flagValue());

    const SpellOption number("n", "N", 42L);
    EXPECT_EQ(number.kind(), SpellOption::Integer);
    EXPECT_EQ(number.integerValue(), 42);
    EXPECT_EQ(number.textValue(), "");
    EXPECT_EQ(number.valueText(), "42");
    EXPECT_EQ(number.realValue(), 0.0);

    const SpellOption flag("f", "F", true);
    EXPECT_EQ(flag.kind(), SpellOption::Flag);
    EXPECT_TRUE(flag.flagValue());
}

TEST(SpellOption, RelativePathsBecomeAbsolute)
{
    const wxString cwd = wxFileName::GetCwd();
    // The ".." is folded away along with the "a" before it, so the path becomes the current folder
    // plus "/dicts". No folder "a" is created for this.
    const SpellOption folder("dictionary-path", "Dictionary Path", "a/../dicts",
                             SpellOption::Directory);
    EXPECT_EQ(folder.textValue(), cwd + "/dicts");
    const SpellOption file("affix-file", "Affix", "./x.aff", SpellOption::File);
    EXPECT_EQ(file.textValue(), cwd + "/x.aff");
    SpellOption set("dictionary-path", "Dictionary Path");
    set.setValue(wxString("rel"), SpellOption::Directory);
    EXPECT_EQ(set.textValue(), "rel");  // setters store as given
}

TEST(SpellOption, PossibleValuesFollowTheKind)
{
    SpellOption option("language");
    // The option has only a name so far, and its first possible value gives it the kind Text. From
    // then on that kind decides which values are taken.
    option.addPossibleValue(wxString("English"));
    EXPECT_EQ(option.kind(), SpellOption::Text);
    option.addPossibleValue(5L);  // another kind: dropped
    option.addPossibleValue(wxString("German"));
    // Asserted, because the next line reads index 1. The dropped 5 leaves no gap: "German" follows
    // "English" directly.
    ASSERT_EQ(option.possibleValues().size(), 2u);
    EXPECT_EQ(option.possibleValues()[1].GetString(), "German");

    SpellOption number("n");
    number.addPossibleValue(3L);
    number.addPossibleValue(wxString("x"));
    EXPECT_EQ(number.kind(), SpellOption::Integer);
    EXPECT_EQ(number.possibleValues().size(), 1u);

    const SpellOption copy = option;
    EXPECT_EQ(copy.possibleValues().size(), 2u);
}

// An engine that knows every word of `known` only.
class ListEngine : public wxSpellCheckEngineInterface {
public:
    // The overrides hold no spelling logic, so the tests below see what the base class does itself
    // with options, answers and context.
    wxString engineName() const override { return "List"; }
    bool startEngine() override { return started_ = true; }
    bool stopEngine() override
    {
        started_ = false;
        return true;
    }
    // Accepts every option, so a false from storeOption() in these tests is not the engine turning
    // the option down.
    bool applyOption(const SpellOption&) override { return true; }
    bool isKnownWord(const wxString&) const override { return false; }
    wxString correctText(const wxString& text) override { return text; }
    std::vector<wxString> suggestionsFor(const wxString&) const override { return {}; }
    bool addPersonalWord(const wxString&) override { return true; }
    bool removePersonalWord(const wxString&) override { return true; }
    std::vector<wxString> personalWords() const override { return {}; }
    wxString dictionaryEncoding() const override { return ""; }
};

TEST(SpellEngine, StoringOptions)
{
    ListEngine engine;
    // An option with neither name nor value is refused.
    EXPECT_FALSE(engine.storeOption(SpellOption()));
    EXPECT_TRUE(
        engine.storeOption(SpellOption("language", "Language", "English", SpellOption::Text)));
    // Same value text: refused, and the earlier label stays.
    EXPECT_FALSE(
        engine.storeOption(SpellOption("language", "Other", "English", SpellOption::Text)));
    EXPECT_EQ(engine.options().at("language").label(), "Language");
    // A new value text replaces the whole stored option, so the label changes along with the
    // value.
    EXPECT_TRUE(engine.storeOption(SpellOption("language", "Other", "German", SpellOption::Text)));
    EXPECT_EQ(engine.options().at("language").label(), "Other");
    engine.setOptionShown("language", false);
    EXPECT_FALSE(engine.options().at("language").shown());
}

TEST(SpellEngine, AnswersOfTheUserAndTheRunLongTables)
{
    // The answer is a plain number so that 9, which the last case uses as an unknown action, can
    // be listed beside the named ones.
    struct Case {
        int32_t answer;
        SpellAction result;
    };
    // askUser() reduces the two "all" answers to their single forms once the word is noted in a
    // table. None and the unknown 9 both come back as Ignore.
    const Case cases[] = {
        {int32_t(SpellAction::Replace), SpellAction::Replace},
        {int32_t(SpellAction::Ignore), SpellAction::Ignore},
        {int32_t(SpellAction::ReplaceAll), SpellAction::Replace},
        {int32_t(SpellAction::IgnoreAll), SpellAction::Ignore},
        {int32_t(SpellAction::Stop), SpellAction::Stop},
        {int32_t(SpellAction::None), SpellAction::Ignore},
        {9, SpellAction::Ignore},
    };
    for (const Case& c : cases) {
        // A new engine for each case starts with empty tables. A shared one would still hold
        // "wrod" from ReplaceAll when the later cases expect a count of 0.
        ListEngine engine;
        auto* ui = new spelltest::ScriptedUi({{c.answer, "fixed"}});
        engine.attachUserInterface(ui);
        EXPECT_EQ(ui->engine(), &engine);
        EXPECT_EQ(engine.askUser("wrod"), c.result) << c.answer;
        EXPECT_EQ(engine.replaceAllTable().count("wrod"),
                  c.answer == int32_t(SpellAction::ReplaceAll) ? 1u : 0u);
        EXPECT_EQ(engine.ignoreAllList().size(),
                  c.answer == int32_t(SpellAction::IgnoreAll) ? 1u : 0u);
    }
}

TEST(SpellEngine, ContextOfAWord)
{
    ListEngine engine;
    // Text, position and length go in; context and offset are what should come out. The offset
    // counts from the start of the shortened context, not of the text.
    struct Case {
        const char* name;
        wxString text;
        int32_t position;
        int32_t length;
        wxString context;
        int32_t offset;
    };
    // 49 characters: the text itself.
    const wxString short49 = wxString('a', 44) + " wxyz";
    // 50 characters with line breaks; a 4-letter word at 0.
    const wxString text50 = "abcd efgh\r\n" + wxString('x', 39);
    // 120 characters: 100 of "word " runs, then a 20-character word.
    wxString text120;
    for (int i = 0; i < 20; ++i)
        text120 += "word ";
    // 20 runs of 5 characters make 100, so the q word starts at 100. Going back 50 gives 50,
    // dropping "word " gives 55, and the offset is 100 - 55 = 45.
    text120 += wxString('q', 20);
    // 200 characters: "ab cdefghi " then 189 more; the word at 10.
    wxString text200 = "0123456789abcd ";
    while (text200.length() < 200)
        text200 += "lorem ";
    // 15 characters and 31 runs of 6 make 201, hence the cut. The word "abcd" at 10 ends at 14,
    // and 50 more gives 64; cutting before the last space leaves 62.
    text200.Truncate(200);

    // In the 50-character text the carriage return and the line feed each become one space, so the
    // length and the offsets after them stay the same.
    const Case cases[] = {
        {"49 characters", short49, 40, 4, short49, 40},
        {"50 characters", text50, 0, 4, "abcd efgh  " + wxString('x', 39), 0},
        // Start cut at 50 ("word word ... qqq" from 50), its leading
        // partial word removed: "word " runs start on multiples of 5, so
        // character 50 begins a word: the text up to the first space goes.
        {"word ending a 120-character text", text120, 100, 20, text120.Mid(55), 45},
        // The first 64 characters, cut back before their last space.
        {"word early in a 200-character text", text200, 10, 4, text200.Left(64).BeforeLast(' '),
         10},
    };
    for (const Case& c : cases) {
        // The word's length comes back unchanged in every case: shortening takes text around the
        // word, never from it.
        engine.setContext(c.text, c.position, c.length);
        const SpellContext context = engine.context();
        EXPECT_EQ(context.text, c.context) << c.name;
        EXPECT_EQ(context.offset, c.offset) << c.name;
        EXPECT_EQ(context.length, c.length) << c.name;
    }
}

}  // namespace

}  // namespace spelloptiontest
