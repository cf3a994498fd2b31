/*
 * Shows the dialog modally for one word, clearing the previous answer first.
 */
#include "spell/spellcheckdialoginterface.h"

SpellAction wxSpellCheckDialogInterface::present(const wxString& word)
{
    setWord(word);
    setAction(SpellAction::None);
    ShowModal();
    return static_cast<SpellAction>(action_);
}
