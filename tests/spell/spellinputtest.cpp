// Tools > Spell Check under the user's keys, on the sample opened from its
// file: Escape stops the run wherever the keys are in the Spell Checker,
// as its close box does; Enter in "Replace With:" replaces; in the
// Personal Dictionary, Enter in "New Word:" adds the word and Escape closes
// it, giving the keys back to the Spell Checker; the box that ends the run
// is titled "Message".
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/wxnotifier.h"
#include "base/notifier.h"
#include "dialogfixture.h"
#include "dialogs/personaldictdialog.h"
#include "dialogs/spellcheckdialog.h"
#include "dialogs/spellingengine.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "pickerinput.h"
#include "picture.h"
#include "realinput.h"
#include "spell/spellcheckengine.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace spellinputtest {

using dialogtest::DialogShell;

namespace {

// The sample, opened from its file, with its descriptions spelt right but
// for two misspelt words in two activities.
class SpellInput : public ::testing::Test {
protected:
    SpellInput() : shell(dialogtest::kToday, dialogtest::realFiles)
    {
        document = shell.openSample();
        if (!document)
            return;
        view = DialogShell::viewOf(document);
        ActivityManager& schedule = *DialogShell::storepointOf(document).activityManager();
        std::vector<const Activity*> listed;
        schedule.listActivities(listed, true);
        std::vector<Activity> activities;
        for (const Activity* a : listed)
            activities.push_back(*a);
        for (std::size_t i = 0; i < activities.size(); ++i) {
            Activity& a = activities[i];
            a.setDescription(i == 0 ? "Pour teh slab" : i == 1 ? "Strip formwrk" : "Pour concrete");
            schedule.updateActivity(a);
        }
        if (activities.size() >= 2) {
            misspelt["teh"] = activities[0].getId();
            misspelt["formwrk"] = activities[1].getId();
        }
        document->Modify(false);

        engine = shell.installSpelling(dir.at(".wxSpellCheckerPersonalDictionary"));
    }

    void SetUp() override
    {
        ASSERT_NE(view, nullptr) << "the sample did not open";
        ASSERT_EQ(misspelt.size(), 2u);
        ASSERT_TRUE(shell.app().mainFrame()->spellingReady());
    }

    // Tools > Spell Check, each question answered by the next step once the
    // dialog is the active window.
    std::size_t check(std::vector<std::function<void(SpellCheckDialog&)>> steps)
    {
        std::vector<qvtest::ModalScript::Step> script;
        for (auto& step : steps)
            script.push_back(qvtest::live([step](wxDialog& d) {
                if (auto* dialog = dynamic_cast<SpellCheckDialog*>(&d))
                    step(*dialog);
                else
                    ADD_FAILURE() << "not the Spell Checker: " << d.GetTitle();
            }));
        qvtest::ModalScript run(script);
        dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::SpellCheck);
        dialogtest::pump();
        return run.shown();
    }

    wxString description(const wxString& id)
    {
        return DialogShell::storepointOf(document).activityManager()->findActivity(id)->getDescription();
    }

    bool finishedMessage() const
    {
        for (const auto& message : shell.notifier.messages())
            if (message.message == "Spelling check finished.")
                return true;
        return false;
    }

    qvtest::TempDir dir;
    DialogShell shell;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
    DialogSpellingEngine* engine = nullptr;
    std::map<wxString, wxString> misspelt;
};

// The right spelling of each misspelt word of the fixture.
wxString rightSpelling(const wxString& word)
{
    return word == "teh" ? "the" : "formwork";
}

}  // namespace

// Escape, wherever the keys are in the Spell Checker, stops the run as the
// close box does: nothing is written back and no "finished" is told.
TEST_F(SpellInput, EscapeStopsTheRunWhereverTheKeysAre)
{
    QV_REQUIRE_REAL_INPUT();
    const int controls[] = {SpellCheckDialog::ID_WORD,         SpellCheckDialog::ID_REPLACEMENT,
                            SpellCheckDialog::ID_SUGGESTIONS,  SpellCheckDialog::ID_REPLACE,
                            SpellCheckDialog::ID_IGNORE,       SpellCheckDialog::ID_REPLACE_ALL,
                            SpellCheckDialog::ID_IGNORE_ALL,   SpellCheckDialog::ID_ADD_WORD,
                            SpellCheckDialog::ID_EDIT_DICTIONARY, SpellCheckDialog::ID_RECHECK_PAGE,
                            SpellCheckDialog::ID_CHECK_WORD,   wxID_CLOSE};
    for (int id : controls) {
        SCOPED_TRACE(testing::Message() << "control " << id);
        shell.notifier.clear();
        bool ended = false;
        const std::size_t shown = check({[&](SpellCheckDialog& d) {
            wxWindow* control = d.FindWindow(id);
            ASSERT_NE(control, nullptr);
            if (!control->IsEnabled())
                return;  // a word without suggestions leaves the list off
            qvtest::focusOn(*control);
            qvtest::pressKey(WXK_ESCAPE);
            ended = qvtest::waitUntil([&] { return !d.IsModal(); });
            EXPECT_TRUE(ended) << "Escape did not end the question";
        }});
        EXPECT_EQ(shown, 1u) << "the run went on after Escape";
        EXPECT_TRUE(view->spellCheckStopped());
        EXPECT_FALSE(finishedMessage());
        for (const auto& [word, id] : misspelt)
            EXPECT_NE(description(id).Find(word), wxNOT_FOUND) << id;
        EXPECT_FALSE(document->IsModified());
    }
}

// With every word spelt right, Tools > Spell Check ends with the desktop's
// own message box "Spelling check finished." titled "Message": the toolkit
// leaves out a title equal to the one it gives by default.
TEST_F(SpellInput, TheFinishedMessageIsTitledMessage)
{
    QV_REQUIRE_REAL_INPUT();
    ActivityManager& schedule = *DialogShell::storepointOf(document).activityManager();
    for (const auto& [word, id] : misspelt) {
        Activity mended = *schedule.findActivity(id);
        mended.setDescription("Pour concrete");
        schedule.updateActivity(mended);
    }
    WxNotifier boxes;
    qrv::ScopedNotifier realBoxes(boxes);
    wxString message, title;
    qvtest::ModalScript script({[&](wxDialog& box) {
        auto* m = dynamic_cast<wxMessageDialog*>(&box);
        ASSERT_NE(m, nullptr) << box.GetTitle();
        auto* window = GTK_WINDOW(box.GetHandle());
        EXPECT_TRUE(qvtest::waitUntil([window] { return gtk_window_is_active(window); }));
        message = m->GetMessage();
        title =
            wxString::FromUTF8(gtk_window_get_title(window) ? gtk_window_get_title(window) : "");
        qvtest::pressKey(WXK_RETURN);
    }});
    dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::SpellCheck);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_EQ(message, "Spelling check finished.");
    EXPECT_EQ(title, "Message");
}

// Enter in "Replace With:" replaces the word with what was typed there.
TEST_F(SpellInput, EnterInReplaceWithReplacesTheWord)
{
    QV_REQUIRE_REAL_INPUT();
    wxString first;
    const std::size_t shown = check({
        [&](SpellCheckDialog& d) {
            first = d.wordText()->GetValue();
            ASSERT_EQ(misspelt.count(first), 1u) << first;
            qvtest::focusOn(*d.replacementText());
            qvtest::pressKey('A', wxMOD_CONTROL);
            qvtest::typeText(rightSpelling(first).ToStdString());
            qvtest::saveWindowPicture(d, "spell-checker-replace-with");
            qvtest::pressKey(WXK_RETURN);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }))
                << "Enter did not replace";
        },
        [&](SpellCheckDialog& d) {
            // The next word, in the other activity: the run is stopped there.
            EXPECT_NE(d.wordText()->GetValue(), first);
            qvtest::focusOn(*d.replacementText());
            qvtest::pressKey(WXK_ESCAPE);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
        },
    });
    EXPECT_EQ(shown, 2u);
    ASSERT_FALSE(first.empty());
    const wxString corrected = description(misspelt[first]);
    EXPECT_EQ(corrected.Find(first), wxNOT_FOUND) << corrected;
    EXPECT_NE(corrected.Find(rightSpelling(first)), wxNOT_FOUND) << corrected;
    for (const auto& [word, id] : misspelt)
        if (word != first)
            EXPECT_NE(description(id).Find(word), wxNOT_FOUND);
}

// A suggestion chosen with Enter in the list replaces the word; when the
// next word has no suggestions the list goes grey and the keys are on a
// live control of the question, not on the list; typing and Enter in
// "Replace With:" replace that word.
TEST_F(SpellInput, AWordWithoutSuggestionsGreysTheListAndLeavesTheKeysLive)
{
    QV_REQUIRE_REAL_INPUT();
    // The second misspelt word becomes one the dictionary has nothing for.
    ActivityManager& schedule = *DialogShell::storepointOf(document).activityManager();
    Activity second = *schedule.findActivity(misspelt["formwrk"]);
    second.setDescription("Strip qzxjvq");
    schedule.updateActivity(second);
    const std::size_t shown = check({
        [&](SpellCheckDialog& d) {
            EXPECT_EQ(d.wordText()->GetValue(), "teh");
            wxListBox& list = *d.suggestionList();
            ASSERT_TRUE(list.IsEnabled());
            qvtest::focusOn(list);
            qvtest::pressKey(WXK_RETURN);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }))
                << "Enter in the list did not replace";
        },
        [&](SpellCheckDialog& d) {
            EXPECT_EQ(d.wordText()->GetValue(), "qzxjvq");
            EXPECT_FALSE(d.suggestionList()->IsEnabled());
            // The keys on a live control of the question, not on the grey
            // list.
            EXPECT_TRUE(qvtest::waitUntil([&] {
                wxWindow* keys = qvtest::realFocus();
                return keys && keys != d.suggestionList() && keys->IsShownOnScreen() &&
                       keys->IsEnabled() && wxGetTopLevelParent(keys) == &d;
            })) << qvtest::describeFocus();
            qvtest::saveWindowPicture(d, "spell-checker-no-suggestions");
            qvtest::focusOn(*d.replacementText());
            qvtest::pressKey('A', wxMOD_CONTROL);
            qvtest::typeText("formwork");
            qvtest::pressKey(WXK_RETURN);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }))
                << "Enter in Replace With did not replace";
        },
    });
    EXPECT_EQ(shown, 2u);
    EXPECT_EQ(description(misspelt["teh"]), "Pour the slab");
    EXPECT_EQ(description(second.getId()), "Strip formwork");
}

// "Edit..." opens the Personal Dictionary; Enter in "New Word:" adds the
// typed word, Escape closes the dictionary, and the keys are back on
// "Edit..." in the Spell Checker, whose Escape then stops the run.
TEST_F(SpellInput, PersonalDictionaryTakesEnterAndEscape)
{
    QV_REQUIRE_REAL_INPUT();
    bool added = false;
    bool dictionaryClosed = false;
    std::vector<qvtest::ModalScript::Step> steps = {
        qvtest::live([&](wxDialog& dialog) {
            auto& d = dynamic_cast<SpellCheckDialog&>(dialog);
            wxWindow& edit = *d.FindWindow(SpellCheckDialog::ID_EDIT_DICTIONARY);
            qvtest::clickAt(edit, wxPoint(edit.GetClientSize().x / 2, edit.GetClientSize().y / 2));
            // Back from the dictionary.
            EXPECT_TRUE(qvtest::waitUntil([&] { return dictionaryClosed; }, 5000));
            EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &edit; }))
                << qvtest::describeFocus();
            qvtest::pressKey(WXK_ESCAPE);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
        }),
        qvtest::live([&](wxDialog& dialog) {
            auto& d = dynamic_cast<PersonalDictDialog&>(dialog);
            EXPECT_EQ(d.GetTitle(), "Personal Dictionary");
            qvtest::focusOn(*d.newWordText());
            qvtest::typeText("Qorvix");
            qvtest::pressKey(WXK_RETURN);
            added = qvtest::waitUntil([&] { return d.wordList()->FindString("Qorvix") != wxNOT_FOUND; });
            EXPECT_TRUE(added) << "Enter did not add the word";
            EXPECT_EQ(d.newWordText()->GetValue(), "Qorvix");
            EXPECT_TRUE(d.IsModal()) << "Enter closed the dictionary";
            qvtest::saveWindowPicture(d, "personal-dictionary-enter");
            qvtest::pressKey(WXK_ESCAPE);
            dictionaryClosed = qvtest::waitUntil([&] { return !d.IsModal(); });
            EXPECT_TRUE(dictionaryClosed) << "Escape did not close the dictionary";
        }),
    };
    qvtest::ModalScript run(steps);
    dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::SpellCheck);
    dialogtest::pump();
    EXPECT_EQ(run.shown(), 2u);
    EXPECT_EQ(run.unexpected(), 0u);
    EXPECT_TRUE(added);
    EXPECT_TRUE(view->spellCheckStopped());
    EXPECT_FALSE(finishedMessage());
    const std::vector<wxString> words = engine->engine().personalWords();
    EXPECT_NE(std::find(words.begin(), words.end(), "Qorvix"), words.end());
}

}  // namespace spellinputtest
