#include "app/spellcheckthread.h"

#include "app/mainquorviaframe.h"

namespace {

// Checks each text on its own, for engines without a dialog of their own.
class PlainSpellCheckRun : public SpellCheckRun {
public:
    PlainSpellCheckRun(SpellingEngine& engine, wxWindow* parent) : engine_(engine), parent_(parent)
    {
    }
    std::optional<wxString> check(const wxString& text) override
    {
        return engine_.checkText(text, parent_);
    }

private:
    SpellingEngine& engine_;
    wxWindow* parent_;
};

}  // namespace

std::unique_ptr<SpellCheckRun> SpellingEngine::beginCheck(wxWindow* parent, ProjectViewBase*)
{
    return std::make_unique<PlainSpellCheckRun>(*this, parent);
}

wxThread::ExitCode SpellCheckInitializeThread::Entry()
{
    if (!loader_)
        return nullptr;
    bool ready = false;
    SpellingEngine* engine = loader_(setup_, ready);
    frame_->setSpellingEngine(engine);
    frame_->setSpellingReady(engine != nullptr && ready);
    // The toolbar is the GUI thread's: it learns of the engine through an
    // event, which is dropped when the frame goes first.
    frame_->CallAfter(&MainQuorviaFrame::spellingLoaded);
    return nullptr;
}
