// The personal dictionary's word list and its file.
#include <csignal>

#include <sys/resource.h>

#include <gtest/gtest.h>
#include <wx/dir.h>

#include "spell/myspellinterface.h"
#include "spell/personalwordlist.h"
#include "spelltesting.h"
#include "tempdir.h"

namespace personalwordlisttest {

namespace {

TEST(PersonalWordList, AddSortsByBytesAndKeepsDuplicates)
{
    PersonalWordList list;
    for (const char* word : {"beta", "Alpha", "alpha", "beta"})
        list.add(word);
    list.add(wxString::FromUTF8("\xC3\xA9t\xC3\xA9"));
    const std::vector<wxString> expected = {"Alpha", "alpha", "beta", "beta",
                                            wxString::FromUTF8("\xC3\xA9t\xC3\xA9")};
    EXPECT_EQ(list.words(), expected);
    list.remove("beta");
    EXPECT_EQ(list.words().size(), 4u);
    EXPECT_TRUE(list.contains("beta"));
    list.remove("gamma");
    EXPECT_EQ(list.words().size(), 4u);
    EXPECT_FALSE(list.contains("Beta"));
}

TEST(PersonalWordList, LoadsTrimmedLinesInFileOrder)
{
    qvtest::TempDir dir;
    const wxString path = dir.at("words");
    spelltest::writeFile(path, "  zeta  \r\n;\r\n;x\n\n\r\nalpha\rgamma");
    PersonalWordList list(path);
    ASSERT_EQ(list.load(), PersonalWordList::LoadResult::Loaded);
    EXPECT_EQ(list.words(), (std::vector<wxString>{"zeta", ";x", "alpha", "gamma"}));
    list.add("beta");
    EXPECT_EQ(list.words(), (std::vector<wxString>{";x", "alpha", "beta", "gamma", "zeta"}));
}

TEST(PersonalWordList, MissingFileLeavesTheList)
{
    qvtest::TempDir dir;
    PersonalWordList list(dir.at("none"));
    list.add("kept");
    EXPECT_EQ(list.load(), PersonalWordList::LoadResult::Missing);
    EXPECT_EQ(list.words(), std::vector<wxString>{"kept"});
}

TEST(PersonalWordList, OldEightBitFilesAreRead)
{
    qvtest::TempDir dir;
    spelltest::writeFile(dir.at("words"), "caf\xE9\r\n");
    PersonalWordList list(dir.at("words"));
    ASSERT_EQ(list.load(), PersonalWordList::LoadResult::Loaded);
    EXPECT_EQ(list.words(), std::vector<wxString>{wxString::FromUTF8("caf\xC3\xA9")});
}

// Bytes that are neither UTF-8 nor all Windows-1252 (0x81 has no
// character there) still read, each as its code point: the words around
// them are kept, not dropped with the whole file.
TEST(PersonalWordList, BytesOfNoOneEncodingKeepTheWordsAroundThem)
{
    qvtest::TempDir dir;
    spelltest::writeFile(dir.at("words"), "Zorblax\r\nsmart\x93quote\r\n\x81\r\n");
    PersonalWordList list(dir.at("words"));
    ASSERT_EQ(list.load(), PersonalWordList::LoadResult::Loaded);
    EXPECT_EQ(list.words(),
              (std::vector<wxString>{"Zorblax", wxString::FromUTF8("smart\u201cquote"),
                                     wxString::FromUTF8("\u0081")}));
}

// A file that is there but is no word file the list can read: a folder, a
// file past the size limit, a file with bytes that are no text. Loading
// fails with a reason and leaves the list as it was.
TEST(PersonalWordList, FilesThatCannotBeReadFailAndLeaveTheList)
{
    qvtest::TempDir dir;
    spelltest::writeFile(dir.at("folder/inside"), "Quux\r\n");
    spelltest::writeFile(dir.at("large"), std::string(PersonalWordList::kMaxFileBytes + 1, 'a'));
    spelltest::writeFile(dir.at("binary"), std::string("Quux\r\n\0\x01\x02\r\n", 10));
    for (const char* name : {"folder", "large", "binary"}) {
        SCOPED_TRACE(name);
        PersonalWordList list(dir.at(name));
        list.add("kept");
        std::string error;
        EXPECT_EQ(list.load(&error), PersonalWordList::LoadResult::Failed);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(list.words(), std::vector<wxString>{"kept"});
    }
}

TEST(PersonalWordList, SavesEveryWordWithCrLfThroughATemporaryFile)
{
    qvtest::TempDir dir;
    const wxString path = dir.at("data/words");
    spelltest::writeFile(path, "old\r\n");
    PersonalWordList list(path);
    list.add("two");
    list.add(wxString::FromUTF8("caf\xC3\xA9"));
    ASSERT_TRUE(list.save());
    EXPECT_EQ(spelltest::readFile(path), "caf\xC3\xA9\r\ntwo\r\n");
    // Nothing but the file is left beside it.
    wxArrayString files;
    wxDir::GetAllFiles(dir.at("data"), &files, "", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 1u);

    PersonalWordList empty(path);
    ASSERT_TRUE(empty.save());
    EXPECT_EQ(spelltest::readFile(path), "");
}

TEST(PersonalWordList, FailedSaveKeepsTheOldFile)
{
    qvtest::TempDir dir;
    // The target's folder is a file: nothing can be created there.
    spelltest::writeFile(dir.at("blocked"), "x");
    PersonalWordList list(dir.at("blocked/words"));
    list.add("word");
    std::string error;
    EXPECT_FALSE(list.save(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(spelltest::readFile(dir.at("blocked")), "x");
}

// A save that cannot write every word (here the file size limit stops
// the writes) leaves the words of the old file as they were.
TEST(PersonalWordList, InterruptedSaveKeepsTheOldWords)
{
    qvtest::TempDir dir;
    const wxString path = dir.at("words");
    spelltest::writeFile(path, "Zorblax\r\n");
    PersonalWordList list(path);
    ASSERT_EQ(list.load(), PersonalWordList::LoadResult::Loaded);
    for (int i = 0; i < 40; ++i)
        list.add(wxString::Format("word%02d", i));

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = list.save();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved);
    EXPECT_EQ(spelltest::readFile(path), "Zorblax\r\n");
}

// The engine saves a changed personal dictionary when it ends, with the
// words it read at the start kept.
TEST(PersonalWordList, EngineKeepsTheWordsOfTheFileItOpened)
{
    qvtest::TempDir dir;
    const wxString path = dir.at(".wxSpellCheckerPersonalDictionary");
    spelltest::writeFile(path, "Zorblax\r\n");
    {
        MySpellInterface engine;
        EXPECT_TRUE(engine.openPersonalDictionary(path));
        EXPECT_EQ(engine.personalWords(), std::vector<wxString>{"Zorblax"});
        engine.addPersonalWord("Quorvia");
        EXPECT_TRUE(engine.removePersonalWord("absent"));
    }
    EXPECT_EQ(spelltest::readFile(path), "Quorvia\r\nZorblax\r\n");
    {
        MySpellInterface unchanged;
        unchanged.openPersonalDictionary(path);
    }
    EXPECT_EQ(spelltest::readFile(path), "Quorvia\r\nZorblax\r\n");
}

}  // namespace

// An engine whose file could not be read keeps words added in the run for
// the run, and never writes over the file: not when asked, not when it ends.
TEST(PersonalWordList, EngineNeverWritesOverAFileItCouldNotRead)
{
    qvtest::TempDir dir;
    const wxString path = dir.at(".wxSpellCheckerPersonalDictionary");
    const std::string bytes("Quux\r\n\0\x01\x02\r\n", 10);
    spelltest::writeFile(path, bytes);
    {
        MySpellInterface engine;
        EXPECT_FALSE(engine.openPersonalDictionary(path));
        EXPECT_TRUE(engine.personalDictionaryUnreadable());
        engine.addPersonalWord("Zorblax");
        EXPECT_EQ(engine.personalWords(), std::vector<wxString>{"Zorblax"});
        EXPECT_FALSE(engine.savePersonalDictionary());
    }
    EXPECT_EQ(spelltest::readFile(path), bytes);
}

}  // namespace personalwordlisttest
