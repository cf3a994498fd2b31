// A dialog that answers the engine about misspelt words: each question is
// one modal showing, and the answer is the action its buttons left.
#pragma once

#include <wx/dialog.h>

#include "spell/spellcheckengine.h"

class wxSpellCheckDialogInterface : public wxDialog, public wxSpellCheckUserInterface {
public:
    // The window is created by the derived dialog.
    explicit wxSpellCheckDialogInterface(wxSpellCheckEngineInterface* engine = nullptr)
    {
        engine_ = engine;
    }

    SpellAction present(const wxString& word) override;
};
