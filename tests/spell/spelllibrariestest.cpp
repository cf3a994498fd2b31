// The Code Library's and the Cost Accounts' spell checks, opened from the
// project window's menus: one Spell Checker for the whole run, which stays
// where the user moved it and keeps its "Replace With:" text from word to
// word, so Replace on a word without suggestions never empties it.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "dialogfixture.h"
#include "dialogs/codelibrary.h"
#include "dialogs/costaccountdlg.h"
#include "dialogs/spellcheckdialog.h"
#include "model/activitymanager.h"
#include "modalscript.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/treelistctrl.h"

namespace spelllibrariestest {

using dialogtest::DialogShell;
using dialogtest::Opened;
using Step = qvtest::ModalScript::Step;

namespace {

// A misspelt word the dictionary has suggestions for, and one it has none
// for.
const char* const kSuggested = "Teh";
const char* const kNoSuggestion = "Qzxwvkj";

// What the Spell Checker showed at each question.
struct Seen {
    const wxDialog* dialog = nullptr;
    wxPoint position;
    wxString replacement;
    bool suggestions = false;
};

// The two questions: the first word is replaced with its first suggestion
// after the user has moved the window; the second, which has no
// suggestions, is ignored.
std::vector<Step> answers(std::vector<Seen>& seen)
{
    const auto look = [&seen](SpellCheckDialog& dialog) {
        seen.push_back({&dialog, dialog.GetPosition(), dialog.replacementText()->GetValue(),
                        dialog.suggestionList()->IsEnabled()});
    };
    return {
        [look](wxDialog& d) {
            auto& dialog = dynamic_cast<SpellCheckDialog&>(d);
            EXPECT_EQ(dialog.wordText()->GetValue(), kSuggested);
            dialog.Move(30, 40);
            look(dialog);
            qvtest::pressButton(dialog, SpellCheckDialog::ID_REPLACE);
        },
        [look](wxDialog& d) {
            auto& dialog = dynamic_cast<SpellCheckDialog&>(d);
            EXPECT_EQ(dialog.wordText()->GetValue(), kNoSuggestion);
            look(dialog);
            qvtest::pressButton(dialog, SpellCheckDialog::ID_IGNORE);
        },
    };
}

struct Library {
    const char* name;
    int menu;
    // Puts the two words into the schedule, each in a name of its own.
    std::function<void(Opened&)> fill;
    int spellButton;
    // The names after the check, in the dialog's working copy.
    std::function<std::vector<wxString>(wxDialog&)> names;
};

}  // namespace

// Each library's check asks about both words in one Spell Checker: the
// second question finds it where the user moved it, with the first word's
// replacement still in "Replace With:" and no suggestions to choose from.
TEST(SpellCheckLibraries, OneSpellCheckerServesTheWholeRun)
{
    const Library libraries[] = {
        {"Code Library", viewcmd::CodeLibrary,
         [](Opened& o) {
             o.manager->addActivityCode("Crew");
             o.manager->addActivityCodeValue("Crew", wxString(kSuggested) + " formers");
             o.manager->addActivityCodeValue("Crew", wxString(kNoSuggestion) + " yard");
         },
         CodeLibrary::ID_SPELL_CHECK,
         [](wxDialog& d) {
             auto& library = dynamic_cast<CodeLibrary&>(d);
             std::vector<wxString> names;
             for (const wxTreeItemId& value : library.valueRows(library.codeRows().back()))
                 names.push_back(library.tree()->GetItemText(value));
             return names;
         }},
        {"Cost Accounts", viewcmd::CostAccounts,
         [](Opened& o) {
             o.manager->addCostAccount(0.0, wxString(kSuggested) + " formers", 0);
             o.manager->addCostAccount(0.0, wxString(kNoSuggestion) + " yard", 0);
         },
         CostAccountDialog::ID_SPELLING,
         [](wxDialog& d) {
             std::vector<wxString> names;
             for (const TreeAccount& account :
                  dynamic_cast<CostAccountDialog&>(d).workingAccounts())
                 if (account.description.EndsWith(" formers") ||
                     account.description.EndsWith(" yard"))
                     names.push_back(account.description);
             return names;
         }},
    };
    for (const Library& library : libraries) {
        SCOPED_TRACE(library.name);
        DialogShell shell;
        ASSERT_NE(shell.installSpelling(), nullptr);
        Opened o = dialogtest::openSchedule(shell);
        library.fill(o);
        std::vector<Seen> seen;
        std::vector<wxString> after;
        std::vector<Step> steps{[&](wxDialog& d) {
            qvtest::pressButton(d, library.spellButton);
            after = library.names(d);
            qvtest::pressButton(d, wxID_CANCEL);
        }};
        for (const Step& step : answers(seen))
            steps.push_back(step);
        {
            qvtest::ModalScript script(steps);
            dialogtest::sendMenu(*o.view->getFrameWindow(), library.menu);
            dialogtest::pump();
            EXPECT_EQ(script.shown(), 3u);
            EXPECT_EQ(script.unexpected(), 0u);
        }
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].dialog, seen[0].dialog) << "a Spell Checker per name";
        EXPECT_EQ(seen[1].position, seen[0].position);
        EXPECT_TRUE(seen[0].suggestions);
        EXPECT_FALSE(seen[1].suggestions);
        EXPECT_FALSE(seen[0].replacement.empty());
        EXPECT_EQ(seen[1].replacement, seen[0].replacement);
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(after[0], seen[0].replacement + " formers");
        EXPECT_EQ(after[1], wxString(kNoSuggestion) + " yard");
        ASSERT_FALSE(shell.notifier.messages().empty());
        EXPECT_EQ(shell.notifier.messages().back().message, "Spelling check finished.");
    }
}

}  // namespace spelllibrariestest
