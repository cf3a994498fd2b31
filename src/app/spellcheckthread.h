// Loads the spelling dictionary off the GUI thread, so that start-up does
// not wait for it. The thread writes the frame's engine and then its ready
// flag, and nothing else.
#pragma once

#include <functional>

#include <wx/thread.h>

#include "app/shellhooks.h"

class MainQuorviaFrame;

class SpellCheckInitializeThread : public wxThread {
public:
    using Loader = std::function<SpellingEngine*(const SpellingSetup&, bool&)>;

    // `setup` and `loader` are copied here, on the GUI thread.
    SpellCheckInitializeThread(MainQuorviaFrame* frame, SpellingSetup setup, Loader loader)
        : wxThread(wxTHREAD_JOINABLE),
          frame_(frame),
          setup_(std::move(setup)),
          loader_(std::move(loader))
    {
    }

protected:
    ExitCode Entry() override;

private:
    MainQuorviaFrame* frame_;
    SpellingSetup setup_;
    Loader loader_;
};
