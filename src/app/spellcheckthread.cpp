#include "app/spellcheckthread.h"

#include "app/mainquorviaframe.h"

wxThread::ExitCode SpellCheckInitializeThread::Entry()
{
    if (!loader_)
        return nullptr;
    bool ready = false;
    SpellingEngine* engine = loader_(setup_, ready);
    frame_->setSpellingEngine(engine);
    frame_->setSpellingReady(engine != nullptr && ready);
    return nullptr;
}
