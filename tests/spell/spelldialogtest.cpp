// The spell-check dialog driven by the Hunspell engine on Debian's en_US
// dictionary, answered in code as a user would, and the personal
// dictionary dialog.
#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "app/mainquorviaframe.h"
#include "dialogfixture.h"
#include "dialogs/personaldictdialog.h"
#include "dialogs/spellcheckdialog.h"
#include "schedulefixture.h"
#include "spell/myspellinterface.h"
#include "spelltesting.h"
#include "tempdir.h"

namespace spelldialogtest {

using dialogtest::DialogShell;
using Step = qvtest::ModalScript::Step;

namespace {

// Ties a started engine to a spell-check dialog, so that correctText() shows the dialog for each
// doubtful word. The tests put a ModalScript in place first; its steps run one after another as
// dialogs come up, each playing the user for one dialog. The engine keeps its replace-all,
// ignore-all and personal words between texts, which is why several tests run a second text on the
// same Checker. Each test detaches the dialog from the engine before the Checker goes out of
// scope.
struct Checker {
    MySpellInterface engine;
    SpellCheckDialog* dialog = nullptr;

    explicit Checker(wxWindow* parent)
    {
        engine.storeOption(SpellOption("dictionary-path", "Dictionary Path",
                                       spelltest::kSystemFolder, SpellOption::Directory));
        engine.storeOption(
            SpellOption("language", "Language", "English (United States)", SpellOption::Text));
        engine.applyAllOptions();
        EXPECT_TRUE(engine.startEngine());
        dialog = new SpellCheckDialog(parent, &engine, nullptr, false);
        engine.attachUserInterface(dialog);
    }
};

SpellCheckDialog& spellDialog(wxDialog& d)
{
    // The cast to a reference throws if some other dialog came up, so a step cannot go on with the
    // wrong window.
    return dynamic_cast<SpellCheckDialog&>(d);
}

// A step that checks the word asked about, types `replacement` (unless
// null) and presses `button`.
Step answer(const wxString& word, int button, const char* replacement = nullptr)
{
    // The values are captured by copy because the step runs later, when the dialog is shown and
    // this call has long returned.
    return [word, button, replacement](wxDialog& d) {
        SpellCheckDialog& dialog = spellDialog(d);
        EXPECT_EQ(dialog.wordText()->GetValue(), word);
        // Null leaves the replacement the dialog filled in itself; an empty string would clear it.
        if (replacement)
            dialog.replacementText()->SetValue(replacement);
        qvtest::pressButton(dialog, button);
    };
}

TEST(SpellCheckDialog, CorrectsATextThroughTheDialog)
{
    DialogShell shell;
    Checker checker(shell.app().mainFrame());
    {
        qvtest::ModalScript script({
            [](wxDialog& d) {
                SpellCheckDialog& dialog = spellDialog(d);
                EXPECT_TRUE(dialog.suggestionList()->IsEnabled());
                // The first suggestion is selected from the start and also stands in the
                // replacement box, so pressing Replace straight away would take it.
                EXPECT_EQ(dialog.suggestionList()->GetSelection(), 0);
                EXPECT_EQ(dialog.replacementText()->GetValue(),
                          dialog.suggestionList()->GetString(0));
                dialogtest::screenshot(dialog, "spellcheckdialog.png");
                // answer() only builds a step; the trailing (d) runs it at once on this dialog.
                answer("Teh", SpellCheckDialog::ID_REPLACE, "The")(d);
            },
            answer("wil", SpellCheckDialog::ID_REPLACE_ALL, "will"),
            answer("teh", SpellCheckDialog::ID_IGNORE),
            answer("Zorblax", SpellCheckDialog::ID_IGNORE_ALL),
        });
        // Seven doubtful words raise four questions. The second "wil" and the second "Zorblax" are
        // settled by Replace All and Ignore All, and "teh" is asked separately from "Teh".
        EXPECT_EQ(checker.engine.correctText("Teh crew wil pour teh slab and wil cure it; "
                                             "Zorblax inspects Zorblax."),
                  "The crew will pour teh slab and will cure it; Zorblax inspects Zorblax.");
        EXPECT_EQ(script.shown(), 4u);
        EXPECT_EQ(script.unexpected(), 0u);
    }
    {
        // Replace All and Ignore All hold in the next text; Close stops.
        qvtest::ModalScript script({
            answer("teh", SpellCheckDialog::ID_REPLACE, "the"),
            answer("slabb", wxID_CLOSE),
        });
        // "Zorblax" and "wil" pass without a question. Close at "slabb" leaves that word and the
        // later "teh" alone, but the correction already made stays.
        EXPECT_EQ(checker.engine.correctText("Zorblax said wil: teh slabb is wet, teh end"),
                  "Zorblax said will: the slabb is wet, teh end");
        EXPECT_EQ(script.shown(), 2u);
        EXPECT_TRUE(checker.dialog->stopped());
    }
    // Detached while both still exist, so the engine is not left pointing at the dialog during
    // teardown.
    checker.engine.attachUserInterface(nullptr);
}

// Replace All takes what the user typed, not the suggestion shown before.
TEST(SpellCheckDialog, ReplaceAllUsesTheTypedReplacement)
{
    DialogShell shell;
    Checker checker(shell.app().mainFrame());
    qvtest::ModalScript script({answer("wrod", SpellCheckDialog::ID_REPLACE_ALL, "term")});
    EXPECT_EQ(checker.engine.correctText("one wrod, two wrod"), "one term, two term");
    // The table is keyed by the misspelled word. The same entry settles the second "wrod", so one
    // step is enough for both.
    EXPECT_EQ(checker.engine.replaceAllTable().at("wrod"), "term");
    checker.engine.attachUserInterface(nullptr);
}

TEST(SpellCheckDialog, WordWithoutSuggestionsAndEmptyReplacement)
{
    DialogShell shell;
    Checker checker(shell.app().mainFrame());
    qvtest::ModalScript script({[](wxDialog& d) {
        SpellCheckDialog& dialog = spellDialog(d);
        // With nothing to suggest, the list is disabled and the replacement box empty. Pressing
        // Replace then puts in the empty text, which removes the word.
        EXPECT_FALSE(dialog.suggestionList()->IsEnabled());
        EXPECT_EQ(dialog.replacementText()->GetValue(), "");
        qvtest::pressButton(dialog, SpellCheckDialog::ID_REPLACE);
    }});
    // Removed, the separators around it stay.
    EXPECT_EQ(checker.engine.correctText("a qzxjvqzxjv, b"), "a , b");
    checker.engine.attachUserInterface(nullptr);
}

TEST(SpellCheckDialog, SuggestionsCheckWordAndDoubleClick)
{
    DialogShell shell;
    Checker checker(shell.app().mainFrame());
    // Declared before the script and captured by reference, so the step can hand the picked
    // suggestion to the check at the end.
    wxString chosen;
    qvtest::ModalScript script({[&chosen](wxDialog& d) {
        SpellCheckDialog& dialog = spellDialog(d);
        // Check Word lists the suggestions of the typed text, none chosen.
        dialog.replacementText()->SetValue("concret");
        qvtest::pressButton(dialog, SpellCheckDialog::ID_CHECK_WORD);
        EXPECT_EQ(dialog.replacementText()->GetValue(), "concret");
        // No suggestion is selected after Check Word, otherwise it would overwrite the text the
        // user typed.
        EXPECT_EQ(dialog.suggestionList()->GetSelection(), wxNOT_FOUND);
        // The step picks index 1 below, so at least two suggestions are needed.
        ASSERT_GT(dialog.suggestionList()->GetCount(), 1u);
        // Recheck Page changes nothing.
        qvtest::pressButton(dialog, SpellCheckDialog::ID_RECHECK_PAGE);
        EXPECT_EQ(dialog.replacementText()->GetValue(), "concret");
        dialog.suggestionList()->SetSelection(1);
        chosen = dialog.suggestionList()->GetString(1);
        // Selecting from code sends no double-click event, so one is built by hand and passed to
        // the list's handler.
        wxCommandEvent click(wxEVT_LISTBOX_DCLICK, SpellCheckDialog::ID_SUGGESTIONS);
        click.SetEventObject(dialog.suggestionList());
        click.SetInt(1);
        dialog.suggestionList()->GetEventHandler()->ProcessEvent(click);
    }});
    const wxString result = checker.engine.correctText("pour concret");
    // The double-click alone answered the question: no button was pressed, yet the chosen
    // suggestion is in the text.
    EXPECT_EQ(result, "pour " + chosen);
    checker.engine.attachUserInterface(nullptr);
}

TEST(SpellCheckDialog, AddWordAndClosingTheWindow)
{
    DialogShell shell;
    Checker checker(shell.app().mainFrame());
    {
        qvtest::ModalScript script({answer("Zorblax", SpellCheckDialog::ID_ADD_WORD)});
        // Adding the word at its first place makes the second one known, so only one dialog
        // appears.
        EXPECT_EQ(checker.engine.correctText("Zorblax met Zorblax"), "Zorblax met Zorblax");
        EXPECT_EQ(script.shown(), 1u);
    }
    EXPECT_EQ(checker.engine.personalWords(), std::vector<wxString>{"Zorblax"});
    {
        qvtest::ModalScript script({[](wxDialog& d) { d.Close(); }});
        // "Zorblax" is now a personal word, so the first question is about "teh". Closing the
        // window stops the check like the Close button, and "wrod" is never asked about.
        EXPECT_EQ(checker.engine.correctText("Zorblax saw teh wrod"), "Zorblax saw teh wrod");
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_TRUE(checker.dialog->stopped());
    }
    checker.engine.attachUserInterface(nullptr);
}

TEST(SpellCheckDialog, EditOpensThePersonalDictionary)
{
    DialogShell shell;
    Checker checker(shell.app().mainFrame());
    qvtest::ModalScript script({
        [](wxDialog& d) {
            // The press opens the second dialog, whose step runs before this call returns. Only
            // then does the first step go on to check that its own dialog is still up.
            qvtest::pressButton(d, SpellCheckDialog::ID_EDIT_DICTIONARY);
            // Still up, still asking.
            EXPECT_TRUE(d.IsModal());
            qvtest::pressButton(d, SpellCheckDialog::ID_IGNORE);
        },
        [](wxDialog& d) {
            auto& dictionary = dynamic_cast<PersonalDictDialog&>(d);
            EXPECT_EQ(d.GetTitle(), "Personal Dictionary");
            dictionary.newWordText()->SetValue("Quorvia");
            qvtest::pressButton(d, PersonalDictDialog::ID_ADD_WORD);
            qvtest::pressButton(d, wxID_CLOSE);
        },
    });
    EXPECT_EQ(checker.engine.correctText("Zorblax"), "Zorblax");
    EXPECT_EQ(script.shown(), 2u);
    // Ignoring "Zorblax" does not add it; only the word typed in the inner dialog is in the list.
    EXPECT_EQ(checker.engine.personalWords(), std::vector<wxString>{"Quorvia"});
    checker.engine.attachUserInterface(nullptr);
}

TEST(PersonalDictDialog, AddRemoveClearAndSave)
{
    DialogShell shell;
    qvtest::TempDir dir;
    const wxString path = dir.at(".wxSpellCheckerPersonalDictionary");
    spelltest::writeFile(path, "Zorblax\r\n");
    {
        MySpellInterface engine;
        ASSERT_TRUE(engine.openPersonalDictionary(path));
        PersonalDictDialog dialog(shell.app().mainFrame(), &engine);
        // Reads the list box afresh at each call, so the checks see what the dialog shows and not
        // only what the engine holds.
        auto words = [&dialog] {
            std::vector<wxString> out;
            for (const wxString& w : dialog.wordList()->GetStrings())
                out.push_back(w);
            return out;
        };
        EXPECT_EQ(words(), std::vector<wxString>{"Zorblax"});

        // Leading spaces stay, trailing ones go; the box keeps its text.
        dialog.newWordText()->SetValue("  Alpha  ");
        qvtest::pressButton(dialog, PersonalDictDialog::ID_ADD_WORD);
        EXPECT_EQ(dialog.newWordText()->GetValue(), "  Alpha  ");
        dialog.newWordText()->SetValue("Beta");
        qvtest::pressButton(dialog, PersonalDictDialog::ID_ADD_WORD);
        // The box kept its text, so a second press adds "Beta" again: duplicates are allowed.
        qvtest::pressButton(dialog, PersonalDictDialog::ID_ADD_WORD);
        dialog.newWordText()->SetValue("   ");
        // Blank text is trimmed to nothing and adds no word.
        qvtest::pressButton(dialog, PersonalDictDialog::ID_ADD_WORD);
        // The order is by bytes, and a space comes before the letters, so the word with leading
        // spaces is first.
        EXPECT_EQ(words(), (std::vector<wxString>{"  Alpha", "Beta", "Beta", "Zorblax"}));
        dialog.Show();
        dialogtest::screenshot(dialog, "personaldictdialog.png");

        // Remove takes one of two equal words; without a selection nothing.
        dialog.wordList()->SetSelection(1);
        qvtest::pressButton(dialog, PersonalDictDialog::ID_REMOVE);
        EXPECT_EQ(words(), (std::vector<wxString>{"  Alpha", "Beta", "Zorblax"}));
        dialog.wordList()->SetSelection(wxNOT_FOUND);
        qvtest::pressButton(dialog, PersonalDictDialog::ID_REMOVE);
        EXPECT_EQ(words().size(), 3u);
        dialog.wordList()->SetSelection(1);
        qvtest::pressButton(dialog, PersonalDictDialog::ID_REMOVE);
        EXPECT_EQ(words(), (std::vector<wxString>{"  Alpha", "Zorblax"}));
        EXPECT_TRUE(shell.notifier.messages().empty());
        dialog.Hide();
        // The engine writes its changed list when it ends.
    }
    // Read only after the inner scope has ended. The dialog goes first and the engine after it,
    // which is when the file is written; an earlier read would still find the old contents.
    EXPECT_EQ(spelltest::readFile(path), "  Alpha\r\nZorblax\r\n");

    MySpellInterface engine;
    engine.openPersonalDictionary(path);
    PersonalDictDialog dialog(shell.app().mainFrame(), &engine);
    // Clear has to empty the list box and the engine's words together.
    qvtest::pressButton(dialog, PersonalDictDialog::ID_CLEAR);
    EXPECT_EQ(dialog.wordList()->GetCount(), 0u);
    EXPECT_TRUE(engine.personalWords().empty());
}

}  // namespace

}  // namespace spelldialogtest
