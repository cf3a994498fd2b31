// The shell's spelling engine: the Hunspell engine with the spell-check
// dialog as its user interface. The spelling thread makes it
// (loadSpellingEngine); a check of several texts keeps one dialog for the
// whole run.
#pragma once

#include <memory>

#include "app/shellhooks.h"
#include "spell/myspellinterface.h"

class DialogSpellingEngine : public SpellingEngine {
public:
    explicit DialogSpellingEngine(std::unique_ptr<MySpellInterface> engine);

    std::optional<wxString> checkText(const wxString& text, wxWindow* parent) override;
    // With a project view the dialog shows the activity the view checks.
    std::unique_ptr<SpellCheckRun> beginCheck(wxWindow* parent, ProjectViewBase* view) override;

    MySpellInterface& engine() { return *engine_; }

private:
    std::unique_ptr<MySpellInterface> engine_;
};

// Makes the engine as start-up does: the dictionary folder and the
// language of `setup` (the system's dictionary folder is searched after
// the folder), and the personal dictionary read from its file in the
// user's data folder. `ready` tells whether the dictionaries loaded.
// Runs on the spelling thread: it touches no window.
std::unique_ptr<DialogSpellingEngine> loadSpellingEngine(const SpellingSetup& setup, bool& ready);

// Fills the shell's hook that makes the spelling engine.
void installSpellingHooks(ShellHooks& hooks);
