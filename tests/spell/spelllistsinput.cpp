// The lists of Tools > Spell Check under the user's keys, on the sample
// opened from its file: reaching the Spell Checker's suggestions with Tab
// rings a row and chooses none, so a replacement the user typed stays
// until a key or click chooses a suggestion; the first Down chooses the
// ringed suggestion and the next Down the one after it. The Personal
// Dictionary's words are reached the same way, and a word added there is
// chosen in sight.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "dialogfixture.h"
#include "dialogs/personaldictdialog.h"
#include "dialogs/spellcheckdialog.h"
#include "dialogs/spellingengine.h"
#include "listrowsight.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "pickerinput.h"
#include "picture.h"
#include "realinput.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/listkeys.h"

namespace spelllistsinput {

using dialogtest::DialogShell;

namespace {

// The sample, opened from its file, its first activity's description
// misspelt ("Pour teh slab"), and three words in the personal dictionary.
class SpellLists : public ::testing::Test {
protected:
    SpellLists() : shell(dialogtest::kToday, dialogtest::realFiles)
    {
        document = shell.openSample();
        if (!document)
            return;
        view = DialogShell::viewOf(document);
        ActivityManager& schedule = *DialogShell::storepointOf(document).activityManager();
        std::vector<const Activity*> listed;
        schedule.listActivities(listed, true);
        for (std::size_t i = 0; i < listed.size(); ++i) {
            Activity a = *listed[i];
            a.setDescription(i == 0 ? "Pour teh slab" : "Pour concrete");
            schedule.updateActivity(a);
        }
        document->Modify(false);
        engine = shell.installSpelling(dir.at(".wxSpellCheckerPersonalDictionary"));
        if (engine)
            for (const char* word : {"Brellow", "Qorvix", "Zentra"})
                engine->engine().addPersonalWord(word);
    }

    void SetUp() override
    {
        ASSERT_NE(view, nullptr) << "the sample did not open";
        ASSERT_NE(engine, nullptr);
        ASSERT_TRUE(shell.app().mainFrame()->spellingReady());
    }

    // Tools > Spell Check with `steps` answering the windows it opens.
    std::size_t check(std::vector<qvtest::ModalScript::Step> steps)
    {
        qvtest::ModalScript run(std::move(steps));
        dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::SpellCheck);
        dialogtest::pump();
        EXPECT_EQ(run.unexpected(), 0u);
        return run.shown();
    }

    qvtest::TempDir dir;
    DialogShell shell;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
    DialogSpellingEngine* engine = nullptr;
};

// Presses Tab until the keys are on `window`.
::testing::AssertionResult tabTo(wxWindow& window)
{
    for (int presses = 0; presses < 30 && qvtest::realFocus() != &window; ++presses)
        qvtest::pressKey(WXK_TAB);
    if (qvtest::waitUntil([&window] { return qvtest::realFocus() == &window; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << qvtest::describeFocus();
}

::testing::AssertionResult chosen(const wxListBox& list, int row)
{
    if (qvtest::waitUntil([&] { return list.GetSelection() == row; }, 3000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "row " << list.GetSelection() << " is chosen, not row " << row;
}

void clickMiddle(wxWindow& window)
{
    qvtest::clickAt(window, wxPoint(window.GetSize().x / 2, window.GetSize().y / 2));
}

}  // namespace

// "teh" comes with its suggestions, the first chosen and in "Replace
// With:"; Tab onto the list and Down goes on to the second. Then the user
// types "helo" as the replacement and presses Check Word: the list shows
// the suggestions for "helo" with none chosen. Reached with Tab it rings
// its first row and the typed "helo" stays; the first Down chooses the
// first suggestion and puts it into "Replace With:", the second Down the
// next one.
TEST_F(SpellLists, ReachingTheSuggestionsChoosesNoneAndKeepsTheTypedReplacement)
{
    QV_REQUIRE_REAL_INPUT();
    const std::size_t shown = check({qvtest::live([](wxDialog& dialog) {
        auto& d = dynamic_cast<SpellCheckDialog&>(dialog);
        ASSERT_EQ(d.wordText()->GetValue(), "teh");
        wxListBox& list = *d.suggestionList();
        wxTextCtrl& replacement = *d.replacementText();
        ASSERT_GE(list.GetCount(), 2u);
        ASSERT_EQ(list.GetSelection(), 0);
        ASSERT_TRUE(tabTo(list));
        EXPECT_TRUE(chosen(list, 0)) << "reaching the list";
        qvtest::pressKey(WXK_DOWN);
        EXPECT_TRUE(chosen(list, 1)) << "after Down from the chosen first suggestion";
        EXPECT_EQ(replacement.GetValue(), list.GetString(1));

        qvtest::focusOn(replacement);
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText("helo");
        clickMiddle(*d.FindWindow(SpellCheckDialog::ID_CHECK_WORD));
        ASSERT_TRUE(qvtest::waitUntil([&] { return list.FindString("hello") != wxNOT_FOUND; }))
            << "Check Word did not list the suggestions for helo";
        ASSERT_GE(list.GetCount(), 2u);
        EXPECT_EQ(list.GetSelection(), wxNOT_FOUND);
        ASSERT_TRUE(tabTo(list));
        qvtest::waitForQuiet();
        EXPECT_EQ(list.GetSelection(), wxNOT_FOUND) << "reaching the list chose a suggestion";
        EXPECT_EQ(currentListRow(list), 0);
        EXPECT_EQ(replacement.GetValue(), "helo") << "the typed replacement was lost";
        qvtest::saveWindowPicture(d, "spell-checker-suggestions-ringed");
        qvtest::pressKey(WXK_DOWN);
        EXPECT_TRUE(chosen(list, 0)) << "after the first Down";
        EXPECT_EQ(replacement.GetValue(), list.GetString(0));
        qvtest::pressKey(WXK_DOWN);
        EXPECT_TRUE(chosen(list, 1)) << "after the second Down";
        EXPECT_EQ(replacement.GetValue(), list.GetString(1));
        qvtest::pressKey(WXK_ESCAPE);
        EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
    })});
    EXPECT_EQ(shown, 1u);
}

// "Edit..." opens the Personal Dictionary with its three words, none
// chosen: Tab onto them rings the first and chooses none; the first Down
// chooses "Brellow", the second "Qorvix".
TEST_F(SpellLists, ThePersonalDictionarysWordsAreReachedWithNoneChosen)
{
    QV_REQUIRE_REAL_INPUT();
    bool dictionaryClosed = false;
    const std::size_t shown = check({
        qvtest::live([&](wxDialog& dialog) {
            wxWindow& edit = *dialog.FindWindow(SpellCheckDialog::ID_EDIT_DICTIONARY);
            clickMiddle(edit);
            EXPECT_TRUE(qvtest::waitUntil([&] { return dictionaryClosed; }, 5000));
            qvtest::pressKey(WXK_ESCAPE);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !dialog.IsModal(); }));
        }),
        qvtest::live([&](wxDialog& dialog) {
            auto& d = dynamic_cast<PersonalDictDialog&>(dialog);
            wxListBox& words = *d.wordList();
            ASSERT_EQ(words.GetCount(), 3u);
            ASSERT_EQ(words.GetSelection(), wxNOT_FOUND);
            ASSERT_TRUE(tabTo(words));
            qvtest::waitForQuiet();
            EXPECT_EQ(words.GetSelection(), wxNOT_FOUND) << "reaching the list chose a word";
            EXPECT_EQ(currentListRow(words), 0);
            qvtest::pressKey(WXK_DOWN);
            EXPECT_TRUE(chosen(words, 0)) << "after the first Down";
            EXPECT_EQ(words.GetStringSelection(), "Brellow");
            qvtest::pressKey(WXK_DOWN);
            EXPECT_TRUE(chosen(words, 1)) << "after the second Down";
            EXPECT_EQ(words.GetStringSelection(), "Qorvix");
            qvtest::saveWindowPicture(d, "personal-dictionary-words-by-keys");
            qvtest::pressKey(WXK_ESCAPE);
            dictionaryClosed = qvtest::waitUntil([&] { return !d.IsModal(); });
            EXPECT_TRUE(dictionaryClosed);
        }),
    });
    EXPECT_EQ(shown, 2u);
}

// The Personal Dictionary, longer than its window: a word typed into "New
// Word:" and added by a click on Add Word goes below the words shown. It is
// chosen, so that Remove acts on it, and in sight.
TEST_F(SpellLists, AWordAddedIsChosenInSight)
{
    QV_REQUIRE_REAL_INPUT();
    for (const char* word : {"Abrel", "Cadrix", "Dunmow", "Elvant", "Fenrow", "Gorvash", "Hextal",
                             "Ilvara", "Jorrin", "Kelmar"})
        engine->engine().addPersonalWord(word);
    bool dictionaryClosed = false;
    const std::size_t shown = check({
        qvtest::live([&](wxDialog& dialog) {
            clickMiddle(*dialog.FindWindow(SpellCheckDialog::ID_EDIT_DICTIONARY));
            EXPECT_TRUE(qvtest::waitUntil([&] { return dictionaryClosed; }, 5000));
            qvtest::pressKey(WXK_ESCAPE);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !dialog.IsModal(); }));
        }),
        qvtest::live([&](wxDialog& dialog) {
            auto& d = dynamic_cast<PersonalDictDialog&>(dialog);
            wxListBox& words = *d.wordList();
            const unsigned before = words.GetCount();
            ASSERT_FALSE(qvtest::listRowInSight(words, int(before) - 1))
                << "the list shows all its words: nothing to add out of sight";
            auto& field = *dynamic_cast<wxTextCtrl*>(d.FindWindow(PersonalDictDialog::ID_NEW_WORD));
            clickMiddle(field);
            ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &field; }))
                << qvtest::describeFocus();
            qvtest::typeText("Zorvath");
            ASSERT_TRUE(qvtest::waitUntil([&] { return field.GetValue() == "Zorvath"; }));
            clickMiddle(*d.FindWindow(PersonalDictDialog::ID_ADD_WORD));
            ASSERT_TRUE(qvtest::waitUntil([&] { return words.GetCount() == before + 1; }))
                << "the word was not added";
            const int added = words.FindString("Zorvath", true);
            ASSERT_NE(added, wxNOT_FOUND);
            EXPECT_TRUE(chosen(words, added)) << "the word added is not chosen";
            EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::listRowInSight(words, added); }))
                << "the word added, " << added << " of " << words.GetCount()
                << ", is out of sight";
            wxWindow* keys = qvtest::realFocus();
            EXPECT_TRUE(keys && keys->IsShownOnScreen()) << qvtest::describeFocus();
            qvtest::saveWindowPicture(d, "personal-dictionary-word-added-in-sight");
            qvtest::pressKey(WXK_ESCAPE);
            dictionaryClosed = qvtest::waitUntil([&] { return !d.IsModal(); });
            EXPECT_TRUE(dictionaryClosed);
        }),
    });
    EXPECT_EQ(shown, 2u);
}

}  // namespace spelllistsinput
