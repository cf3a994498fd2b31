/*
 * Builds the spelling engine from the shell's settings and checks texts with a dialog as its front
 * end. Each check goes through a run object that attaches a new dialog to the engine and detaches
 * it when destroyed: checkText makes one for a single text, beginCheck hands one out for several.
 * Runs must not overlap, because ending one detaches whichever dialog is attached. They hold the
 * engine by reference, so it must outlive them.
 */
#include "dialogs/spellingengine.h"

#include <glog/logging.h>
#include <wx/app.h>
#include <wx/intl.h>
#include <wx/thread.h>

#include "base/notifier.h"
#include "base/text.h"
#include "dialogs/spellcheckdialog.h"
#include "view/projectview.h"

namespace {

// One dialog for the whole run, attached to the engine while the run
// lasts; detaching it destroys it.
class DialogSpellCheckRun : public SpellCheckRun {
public:
    // Once attached, the dialog is the engine's to dispose of, so dialog_ is a plain pointer, good
    // only while the run lasts.
    DialogSpellCheckRun(MySpellInterface& engine, wxWindow* parent, ProjectView* view)
        : engine_(engine), dialog_(new SpellCheckDialog(parent, &engine, view, view != nullptr))
    {
        engine_.attachUserInterface(dialog_);
    }
    ~DialogSpellCheckRun() override { engine_.attachUserInterface(nullptr); }
    DialogSpellCheckRun(const DialogSpellCheckRun&) = delete;
    DialogSpellCheckRun& operator=(const DialogSpellCheckRun&) = delete;

    // Returns nothing once the user has closed the dialog. If that happens during the second of
    // three texts, the first keeps its result, the second loses the corrections made so far, and
    // the third returns at the first test without asking.
    std::optional<wxString> check(const wxString& text) override
    {
        if (dialog_->stopped())
            return std::nullopt;
        wxString corrected = engine_.correctText(text);
        if (dialog_->stopped())
            return std::nullopt;
        return corrected;
    }

private:
    MySpellInterface& engine_;
    SpellCheckDialog* dialog_;
};

// A message box of the GUI thread; the spelling thread posts it there.
void tellOnGuiThread(const wxString& message, const wxString& caption)
{
    // Captured by value, because the posted call runs after this function has returned.
    const auto show = [message, caption] {
        qrv::showMessage(message, caption, wxOK | wxICON_ERROR);
    };
    if (wxThread::IsMain())
        show();
    else if (wxTheApp)
        wxTheApp->CallAfter(show);
}

}  // namespace

DialogSpellingEngine::DialogSpellingEngine(std::unique_ptr<MySpellInterface> engine)
    : engine_(std::move(engine))
{
}

std::optional<wxString> DialogSpellingEngine::checkText(const wxString& text, wxWindow* parent)
{
    // The temporary run lives to the end of this statement, so the dialog goes as soon as the text
    // is checked.
    return DialogSpellCheckRun(*engine_, parent, nullptr).check(text);
}

std::unique_ptr<SpellCheckRun> DialogSpellingEngine::beginCheck(wxWindow* parent,
                                                                ProjectViewBase* view)
{
    // A null view, or one that is not a ProjectView, casts to null, and the dialog then shows no
    // activity.
    return std::make_unique<DialogSpellCheckRun>(*engine_, parent,
                                                 dynamic_cast<ProjectView*>(view));
}

std::unique_ptr<DialogSpellingEngine> loadSpellingEngine(const SpellingSetup& setup, bool& ready)
{
    auto engine = std::make_unique<MySpellInterface>();
    // Read before anything can change the list: the file is rewritten
    // from the list when the engine ends (never when it could not be read).
    if (!setup.personalDictionaryPath.empty()) {
        std::string error;
        if (!engine->openPersonalDictionary(setup.personalDictionaryPath, &error) && !error.empty())
            LOG(ERROR) << "Cannot read the personal dictionary "
                       << qrv::toUtf8(setup.personalDictionaryPath) << ": " << error;
        if (engine->personalDictionaryUnreadable())
            tellOnGuiThread(_("Unable to open personal dictionary file\n"), _("Message"));
    }
    const SpellOption folder("dictionary-path", "Dictionary Path", setup.dictionaryPath,
                             SpellOption::Directory);
    SpellOption language("language", "Language", setup.language, SpellOption::Text);
    language.setDependsOn("dictionary-path");
    engine->storeOption(folder);
    engine->storeOption(language);
    engine->applyAllOptions();
    // A failed start still returns the engine; the caller learns of it only through `ready`.
    ready = engine->startEngine();
    if (!ready)
        LOG(WARNING) << "No spelling dictionary for '" << qrv::toUtf8(setup.language) << "' in '"
                     << qrv::toUtf8(setup.dictionaryPath) << "'";
    return std::make_unique<DialogSpellingEngine>(std::move(engine));
}

void installSpellingHooks(ShellHooks& hooks)
{
    hooks.loadSpellingEngine = [](const SpellingSetup& setup, bool& ready) -> SpellingEngine* {
        // The hook returns a raw pointer, so release() passes ownership to its caller.
        return loadSpellingEngine(setup, ready).release();
    };
}
