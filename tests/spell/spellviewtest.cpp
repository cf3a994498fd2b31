// Tools > Spell Checker over a project's activity descriptions: one
// "Activity Change" per checked activity, Undo, stopping, the engine not
// ready; and where the main frame keeps the personal dictionary.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "dialogfixture.h"
#include "dialogs/spellcheckdialog.h"
#include "dialogs/spellingengine.h"
#include "model/activitymanager.h"
#include "organize/organization.h"
#include "schedulefixture.h"
#include "spell/personalwordlist.h"
#include "spelltesting.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace spellviewtest {

using dialogtest::DialogShell;
using dialogtest::Opened;
using Step = qvtest::ModalScript::Step;

namespace {

constexpr int kSpellCheck = 96;

Opened openTasks(DialogShell& shell)
{
    Opened o = dialogtest::openSchedule(shell);
    dialogtest::addTask(o, "A1", 2, "Pour teh slab");
    dialogtest::addTask(o, "A2", 1, "Cure concrete");
    dialogtest::addTask(o, "A3", 3, "Strip formwrk wil dry");
    dialogtest::reschedule(o);
    return o;
}

Step answer(const wxString& word, int button, const char* replacement = nullptr,
            Opened* shown = nullptr, const char* activity = nullptr)
{
    return [=](wxDialog& d) {
        auto& dialog = dynamic_cast<SpellCheckDialog&>(d);
        EXPECT_EQ(dialog.wordText()->GetValue(), word);
        if (shown && activity) {
            // The view shows and selects the activity being checked.
            const auto selection = shown->view->getSelection();
            ASSERT_TRUE(selection);
            EXPECT_EQ(selection->count(), 1u);
            EXPECT_TRUE(selection->isSelected(shown->manager->findActivity(activity)));
        }
        if (replacement)
            dialog.replacementText()->SetValue(replacement);
        qvtest::pressButton(dialog, button);
    };
}

wxString description(Opened& o, const char* id)
{
    return o.manager->findActivity(id)->getDescription();
}

TEST(SpellCheckView, CorrectsDescriptionsAsOneCommandPerCorrectedActivity)
{
    DialogShell shell;
    ASSERT_NE(shell.installSpelling(), nullptr);
    Opened o = openTasks(shell);
    wxCommandProcessor& commands = *o.document->GetCommandProcessor();
    const size_t before = commands.GetCommands().GetCount();
    {
        qvtest::ModalScript script({
            answer("teh", SpellCheckDialog::ID_REPLACE, "the", &o, "A1"),
            answer("formwrk", SpellCheckDialog::ID_REPLACE, "formwork", &o, "A3"),
            answer("wil", SpellCheckDialog::ID_REPLACE_ALL, "will", &o, "A3"),
        });
        dialogtest::sendMenu(*o.view->getFrameWindow(), kSpellCheck);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 3u);
        EXPECT_EQ(script.unexpected(), 0u);
    }
    EXPECT_EQ(description(o, "A1"), "Pour the slab");
    EXPECT_EQ(description(o, "A2"), "Cure concrete");
    EXPECT_EQ(description(o, "A3"), "Strip formwork will dry");
    // One change per corrected activity; A2 needed none and adds nothing.
    const size_t shown = 2;
    ASSERT_EQ(commands.GetCommands().GetCount(), before + shown);
    EXPECT_EQ(commands.GetCurrentCommand()->GetName(), "Activity Change");
    EXPECT_TRUE(o.document->IsModified());
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message, "Spelling check finished.");
    EXPECT_EQ(shell.notifier.messages()[0].caption, "Message");

    for (size_t i = 0; i < shown; ++i)
        ASSERT_TRUE(commands.Undo());
    EXPECT_EQ(description(o, "A1"), "Pour teh slab");
    EXPECT_EQ(description(o, "A3"), "Strip formwrk wil dry");
    for (size_t i = 0; i < shown; ++i)
        ASSERT_TRUE(commands.Redo());
    EXPECT_EQ(description(o, "A1"), "Pour the slab");
    EXPECT_EQ(description(o, "A3"), "Strip formwork will dry");
}

TEST(SpellCheckView, StopLeavesTheCurrentAndLaterActivities)
{
    DialogShell shell;
    ASSERT_NE(shell.installSpelling(), nullptr);
    Opened o = openTasks(shell);
    wxCommandProcessor& commands = *o.document->GetCommandProcessor();
    const size_t before = commands.GetCommands().GetCount();
    {
        qvtest::ModalScript script({
            answer("teh", SpellCheckDialog::ID_REPLACE, "the"),
            answer("formwrk", SpellCheckDialog::ID_REPLACE, "formwork"),
            answer("wil", wxID_CLOSE),
        });
        dialogtest::sendMenu(*o.view->getFrameWindow(), kSpellCheck);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 3u);
    }
    EXPECT_EQ(description(o, "A1"), "Pour the slab");
    EXPECT_EQ(description(o, "A3"), "Strip formwrk wil dry");
    // A1 was corrected; A3 was not written back.
    EXPECT_EQ(commands.GetCommands().GetCount(), before + 1);
    EXPECT_TRUE(o.view->spellCheckStopped());
    EXPECT_TRUE(shell.notifier.messages().empty());
}

TEST(SpellCheckView, WithoutTheEngineTheToolSaysSo)
{
    DialogShell shell;
    Opened o = openTasks(shell);
    MainQuorviaFrame* frame = shell.app().mainFrame();
    ASSERT_FALSE(frame->spellingReady());
    // The tool waits for the dictionaries; its command still answers.
    frame->updateToolbar(o.view);
    EXPECT_FALSE(frame->toolbar()->GetToolEnabled(kSpellCheck));
    dialogtest::sendMenu(*o.view->getFrameWindow(), kSpellCheck);
    dialogtest::pump();
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].caption, "Spell Checker");
    EXPECT_EQ(description(o, "A1"), "Pour teh slab");
    EXPECT_FALSE(o.document->IsModified());

    ASSERT_NE(shell.installSpelling(), nullptr);
    frame->updateToolbar(o.view);
    EXPECT_TRUE(frame->toolbar()->GetToolEnabled(kSpellCheck));
}

// The engine starts with the user's words from the file in the user's
// data folder, and keeps them when it writes the file again.
TEST(SpellCheckView, PersonalDictionaryIsReadWhenTheEngineStarts)
{
    qvtest::TempDir dir;
    const wxString path = dir.at(".wxSpellCheckerPersonalDictionary");
    spelltest::writeFile(path, "Zorblax\r\n");
    bool ready = false;
    SpellingSetup setup;
    setup.dictionaryPath = spelltest::kSystemFolder;
    setup.language = "English (United States)";
    setup.personalDictionaryPath = path;
    {
        std::unique_ptr<DialogSpellingEngine> engine = loadSpellingEngine(setup, ready);
        ASSERT_TRUE(ready);
        EXPECT_TRUE(engine->engine().isKnownWord("Zorblax"));
        engine->engine().addPersonalWord("Quorvia");
    }
    EXPECT_EQ(spelltest::readFile(path), "Quorvia\r\nZorblax\r\n");
}

TEST(SpellCheckView, MainFrameKeepsThePersonalDictionaryInTheUsersDataFolder)
{
    SpellingSetup seen;
    DialogShell shell(dialogtest::kToday, [&seen](ShellHooks& hooks) {
        hooks.loadSpellingEngine = [&seen](const SpellingSetup& setup, bool& ready) {
            seen = setup;
            ready = false;
            return nullptr;
        };
    });
    shell.app().mainFrame()->waitForSpellingThread();
    EXPECT_EQ(seen.personalDictionaryPath,
              shell.app().getUserDataDir() + "/.wxSpellCheckerPersonalDictionary");
    EXPECT_EQ(seen.language, "English (United States)");
}

}  // namespace

namespace {

// What a test can compare of a path before and after: a file's bytes, or
// a folder and the bytes of the one file it holds.
std::string snapshot(const wxString& path)
{
    if (wxFileName::DirExists(path))
        return "folder:" + spelltest::readFile(path + "/inside");
    return spelltest::readFile(path);
}

}  // namespace

// A personal dictionary file that is there but cannot be read: the user is
// told when the engine starts, a word added in the run counts for the run,
// and the file is still as it was after the engine has ended.
TEST(SpellCheckView, AnUnreadablePersonalDictionaryIsToldAndNeverWrittenOver)
{
    std::string large;
    while (large.size() <= PersonalWordList::kMaxFileBytes)
        large += "Quux\r\n";
    const std::vector<std::pair<const char*, std::function<void(const wxString&)>>> cases = {
        {"a folder",
         [](const wxString& path) { spelltest::writeFile(path + "/inside", "Quux\r\n"); }},
        {"larger than a word file is read",
         [&large](const wxString& path) { spelltest::writeFile(path, large); }},
        {"not text",
         [](const wxString& path) {
             spelltest::writeFile(path, std::string("Quux\r\n\0\x01\x02\xff\r\n", 12));
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        qvtest::TempDir dir;
        const wxString path = dir.at(".wxSpellCheckerPersonalDictionary");
        make(path);
        const std::string before = snapshot(path);
        {
            // The main frame's own start-up thread loads the engine, with
            // Debian's dictionaries and the file of this case.
            DialogShell shell(dialogtest::kToday, [path](ShellHooks& hooks) {
                hooks.loadSpellingEngine = [path](const SpellingSetup& setup,
                                                  bool& ready) -> SpellingEngine* {
                    SpellingSetup own = setup;
                    own.dictionaryPath = spelltest::kSystemFolder;
                    own.personalDictionaryPath = path;
                    return loadSpellingEngine(own, ready).release();
                };
            });
            MainQuorviaFrame* frame = shell.app().mainFrame();
            frame->waitForSpellingThread();
            dialogtest::pump();
            ASSERT_EQ(shell.notifier.messages().size(), 1u);
            EXPECT_EQ(shell.notifier.messages()[0].message,
                      "Unable to open personal dictionary file\n");
            EXPECT_EQ(shell.notifier.messages()[0].caption, "Message");
            ASSERT_TRUE(frame->spellingReady());

            Opened o = dialogtest::openSchedule(shell);
            dialogtest::addTask(o, "A1", 2, "Zorblax pours the slab");
            dialogtest::reschedule(o);
            {
                qvtest::ModalScript script({answer("Zorblax", SpellCheckDialog::ID_ADD_WORD)});
                dialogtest::sendMenu(*o.view->getFrameWindow(), kSpellCheck);
                dialogtest::pump();
                EXPECT_EQ(script.shown(), 1u);
            }
            auto* engine = dynamic_cast<DialogSpellingEngine*>(frame->spellingEngine());
            ASSERT_NE(engine, nullptr);
            // The word counts for the rest of the run.
            EXPECT_TRUE(engine->engine().isKnownWord("Zorblax"));
            EXPECT_TRUE(engine->engine().personalDictionaryChanged());
        }
        // The shell has ended, and the engine with its main frame.
        EXPECT_EQ(snapshot(path), before);
    }
}

}  // namespace spellviewtest
