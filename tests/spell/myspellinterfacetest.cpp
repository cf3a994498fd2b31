// The Hunspell engine with Debian's en_US dictionary: languages offered by
// the files present, starting, checking words, suggestions, the check of a
// text with a scripted user, and the dictionary's own encoding.
#include <gtest/gtest.h>
#include <wx/filename.h>

#include "spell/myspellinterface.h"
#include "spelltesting.h"
#include "tempdir.h"

namespace myspellinterfacetest {

using spelltest::ScriptedUi;

namespace {

// The answers a scripted user can give, as the integers the ScriptedUi tables hold. The tests
// start an engine through start() or english(), then ask it about single words or let
// correctText() put each doubtful word to the script. What the script was asked is compared as
// well as the corrected text, so a needless question fails a test too.
constexpr int32_t kReplace = int32_t(SpellAction::Replace);
constexpr int32_t kIgnore = int32_t(SpellAction::Ignore);
constexpr int32_t kReplaceAll = int32_t(SpellAction::ReplaceAll);
constexpr int32_t kIgnoreAll = int32_t(SpellAction::IgnoreAll);
constexpr int32_t kStop = int32_t(SpellAction::Stop);

// Starts `engine` on a folder and language as start-up does.
bool start(MySpellInterface& engine, const wxString& folder, const wxString& language)
{
    // Folder and language are both stored before either is applied, and the engine starts only
    // after that. The result is that of startEngine(), so a language without its files shows up as
    // false.
    engine.storeOption(
        SpellOption("dictionary-path", "Dictionary Path", folder, SpellOption::Directory));
    engine.storeOption(SpellOption("language", "Language", language, SpellOption::Text));
    engine.applyAllOptions();
    return engine.startEngine();
}

// An engine on the system's en_US dictionary.
std::unique_ptr<MySpellInterface> english(ScriptedUi* ui = nullptr)
{
    auto engine = std::make_unique<MySpellInterface>(ui);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // After a failed start the engine is still returned.
    EXPECT_TRUE(start(*engine, spelltest::kSystemFolder, "English (United States)"));
    return engine;
}

TEST(MySpell, LanguagesOfferedByTheFilesPresent)
{
    qvtest::TempDir dir;
    MySpellInterface engine;
    // Without this the system's own en_US files could stand in for the ones left out here.
    engine.setSystemDictionaryFolders({});

    spelltest::copyEnglish(dir.at("affix-only"), false);
    EXPECT_FALSE(start(engine, dir.at("affix-only"), "English (United States)"));
    EXPECT_EQ(engine.languages().count("English (United States)"), 0u);

    spelltest::copyEnglish(dir.at("both"));
    MySpellInterface both;
    both.setSystemDictionaryFolders({});
    EXPECT_TRUE(start(both, dir.at("both"), "English (United States)"));
    EXPECT_EQ(both.engineName(), "MySpell");
    EXPECT_EQ(both.affixFilePath(), dir.at("both") + "/en_US.aff");
    // Capitals matter.
    MySpellInterface capitals;
    capitals.setSystemDictionaryFolders({});
    // The display name is matched exactly, so the lower-case form finds no language although the
    // files are there.
    EXPECT_FALSE(start(capitals, dir.at("both"), "English (united states)"));
}

TEST(MySpell, SharedDisplayNameMeansTheLaterCode)
{
    qvtest::TempDir dir;
    // Empty files are enough, since the listing goes by which files are present and not by what
    // they hold.
    for (const char* file : {"rw_RW.aff", "rw_RW.dic"})
        spelltest::writeFile(dir.at(std::string("rw/") + file), "");
    MySpellInterface engine;
    engine.setSystemDictionaryFolders({});
    engine.populateLanguages(nullptr, dir.at("rw"));
    EXPECT_EQ(engine.languages().at("Kiswahili (Africa)"), "rw_RW");
    for (const char* file : {"sw_KE.aff", "sw_KE.dic"})
        spelltest::writeFile(dir.at(std::string("rw/") + file), "");
    engine.populateLanguages(nullptr, dir.at("rw"));
    // Both codes share one display name, which is the key of the map, so only one can stay. After
    // the second scan sw_KE has taken the place of rw_RW.
    EXPECT_EQ(engine.languages().at("Kiswahili (Africa)"), "sw_KE");
}

TEST(MySpell, SystemDictionaryFolderServesWhatTheFolderLacks)
{
    qvtest::TempDir dir;
    MySpellInterface engine;
    // The system folders keep their default here, and nothing has been put in the "empty" folder,
    // so the files must come from the system.
    EXPECT_TRUE(start(engine, dir.at("empty"), "English (United States)"));
    EXPECT_EQ(engine.dictionaryFilePath(), wxString(spelltest::kSystemFolder) + "/en_US.dic");
}

TEST(MySpell, ExplicitFilesReplaceFolderAndLanguage)
{
    auto engine = english();
    const wxString folder = spelltest::kSystemFolder;
    engine->storeOption(
        SpellOption("affix-file", "Affix", folder + "/en_US.aff", SpellOption::File));
    // Applying one file already drops the folder and language options, even though the call
    // returns false until the other file is named.
    EXPECT_FALSE(engine->applyOption(engine->options().at("affix-file")));  // no word file yet
    EXPECT_EQ(engine->options().count("language"), 0u);
    EXPECT_EQ(engine->options().count("dictionary-path"), 0u);
    engine->storeOption(
        SpellOption("dict-file", "Words", folder + "/en_US.dic", SpellOption::File));
    EXPECT_TRUE(engine->applyOption(engine->options().at("dict-file")));
    EXPECT_TRUE(engine->isKnownWord("schedule"));
    // An option name the engine does not know is refused.
    EXPECT_FALSE(engine->applyOption(SpellOption("colour", "Colour")));
}

TEST(MySpell, KnownWordsSuggestionsAndEncoding)
{
    MySpellInterface stopped;
    // An engine that was never started answers with false, an empty list and an empty string.
    EXPECT_FALSE(stopped.isKnownWord("schedule"));
    EXPECT_TRUE(stopped.suggestionsFor("schedul").empty());
    EXPECT_EQ(stopped.dictionaryEncoding(), "");

    auto engine = english();
    EXPECT_EQ(engine->dictionaryEncoding(), "UTF-8");
    EXPECT_TRUE(engine->isKnownWord("schedule"));
    EXPECT_TRUE(engine->isKnownWord("don't"));
    EXPECT_FALSE(engine->isKnownWord("schedul"));
    const std::vector<wxString> suggestions = engine->suggestionsFor("schedul");
    ASSERT_FALSE(suggestions.empty());
    // Only the presence of the word is checked, not its place among the suggestions.
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "schedule"), suggestions.end());

    EXPECT_FALSE(engine->isKnownWord("Quorvia"));
    // A personal word counts as known at once, without a restart, and marks the personal
    // dictionary as changed.
    EXPECT_TRUE(engine->addPersonalWord("Quorvia"));
    EXPECT_TRUE(engine->isKnownWord("Quorvia"));
    EXPECT_FALSE(engine->isKnownWord("quorvia"));  // no case folding
    EXPECT_TRUE(engine->personalDictionaryChanged());
}

// A dictionary in Latin-1: words cross into and out of its encoding.
TEST(MySpell, WordsGoToAndFromTheDictionarysEncoding)
{
    qvtest::TempDir dir;
    // SET names the encoding of both files. TRY lists the letters Hunspell tries when it builds
    // suggestions; the byte EF is the accented i that leads from "naive" to the stored word.
    spelltest::writeFile(dir.at("dicts/xx_XX.aff"), "SET ISO8859-1\nTRY aeinv\xEF\n");
    // "naïve" and "café" in Latin-1 bytes.
    spelltest::writeFile(dir.at("dicts/xx_XX.dic"), "2\nna\xEFve\ncaf\xE9\n");
    MySpellInterface engine;
    engine.setSystemDictionaryFolders({});
    // Ties the display name to the code xx_XX, the base name of the two files. It has to come
    // before the start, which looks the language up by that name.
    engine.addCustomLanguage("Test (Latin-1)", "xx_XX");
    ASSERT_TRUE(start(engine, dir.at("dicts"), "Test (Latin-1)"));
    EXPECT_EQ(engine.dictionaryEncoding(), "ISO8859-1");
    // The accented letter is two bytes in UTF-8 but one, EF, in the dictionary, so the lookup
    // succeeds only if the word is converted first.
    EXPECT_TRUE(engine.isKnownWord(wxString::FromUTF8("na\xC3\xAFve")));
    EXPECT_TRUE(engine.isKnownWord(wxString::FromUTF8("caf\xC3\xA9")));
    const std::vector<wxString> suggestions = engine.suggestionsFor("naive");
    ASSERT_FALSE(suggestions.empty());
    EXPECT_EQ(suggestions.front(), wxString::FromUTF8("na\xC3\xAFve"));
    // A word the encoding cannot hold is not in the dictionary.
    EXPECT_FALSE(engine.isKnownWord(wxString::FromUTF8("\xE2\x82\xAC")));
}

TEST(MySpell, CheckOfATextWithTheUsersAnswers)
{
    struct Case {
        const char* name;
        wxString text;
        std::vector<ScriptedUi::Answer> answers;
        wxString result;
        // The words the user must be asked about, in order. Known words must not appear here.
        std::vector<wxString> asked;
    };
    // In "later places shift", "those" is two characters longer than "teh", so "satt" moves from
    // position 8 to 10. "sat" is one shorter, which puts the last "teh" at 17 instead of 16. Each
    // replacement has to allow for the ones before it.
    const Case cases[] = {
        {"empty", "", {}, "", {}},
        {"separators only", " ,.-123 ()", {}, " ,.-123 ()", {}},
        {"apostrophe belongs to the word", "don't worry", {}, "don't worry", {}},
        {"digits split a word",
         "abcq123defq",
         {{kIgnore, ""}, {kIgnore, ""}},
         "abcq123defq",
         {"abcq", "defq"}},
        {"hyphen splits a word", "e-mail", {}, "e-mail", {}},
        {"first of two words", "teh plan", {{kReplace, "the"}}, "the plan", {"teh"}},
        {"later places shift",
         "teh cat satt on teh mat",
         {{kReplace, "those"}, {kReplace, "sat"}, {kReplace, "the"}},
         "those cat sat on the mat",
         {"teh", "satt", "teh"}},
        {"empty replacement removes the word",
         "a wrod, here",
         {{kReplace, ""}},
         "a , here",
         {"wrod"}},
        {"stop keeps earlier corrections",
         "teh cat satt on teh mat",
         {{kReplace, "the"}, {kStop, ""}},
         "the cat satt on teh mat",
         {"teh", "satt"}},
    };
    for (const Case& c : cases) {
        auto* ui = new ScriptedUi(c.answers);
        // A new engine for each case, so no replace-all or ignore-all answer reaches the next one.
        auto engine = english(ui);
        EXPECT_EQ(engine->correctText(c.text), c.result) << c.name;
        EXPECT_EQ(ui->asked, c.asked) << c.name;
    }
}

TEST(MySpell, ReplaceAllAndIgnoreAllHoldForLaterTexts)
{
    // Two answers serve the whole test: the four doubtful words of the first text raise only two
    // questions, and the second text raises none.
    auto* ui = new ScriptedUi({{kReplaceAll, "the"}, {kIgnoreAll, ""}});
    auto engine = english(ui);
    EXPECT_EQ(engine->correctText("teh Zorblax and teh Zorblax"), "the Zorblax and the Zorblax");
    EXPECT_EQ(engine->correctText("Zorblax saw teh end"), "Zorblax saw the end");
    // A new user interface, as a later check has: the tables stay.
    auto* later = new ScriptedUi({});
    engine->attachUserInterface(later);
    EXPECT_EQ(engine->correctText("teh Zorblax"), "the Zorblax");
    EXPECT_TRUE(later->asked.empty());
    // Capitals make another word.
    EXPECT_EQ(engine->correctText("Teh"), "Teh");
    // The table entry for "teh" does not cover "Teh", so the question is asked. The script has no
    // answer left and the text stays as it was.
    EXPECT_EQ(later->asked, std::vector<wxString>{"Teh"});
}

TEST(MySpell, RefreshChoicesOffersTheInstalledLanguages)
{
    qvtest::TempDir dir;
    spelltest::copyEnglish(dir.at("d"));
    MySpellInterface engine;
    engine.setSystemDictionaryFolders({});
    const SpellOption folder("dictionary-path", "Dictionary Path", dir.at("d"),
                             SpellOption::Directory);
    SpellOption language("language", "Language", "English (United States)", SpellOption::Text);
    // The folder option is only read; the list of choices is written into the language option.
    engine.refreshChoices(folder, language);
    ASSERT_EQ(language.possibleValues().size(), 1u);
    EXPECT_EQ(language.possibleValues()[0].GetString(), "English (United States)");
    // A second call must replace the choices, not append to them, so the count stays at one.
    engine.refreshChoices(folder, language);
    EXPECT_EQ(language.possibleValues().size(), 1u);
}

}  // namespace

}  // namespace myspellinterfacetest
