// The steps of a project file's load shown on a progress dialog. A reader
// that takes more steps than planned must not fail the load: the bar then
// stays full. An empty text keeps the dialog's message.
#pragma once

#include <algorithm>

#include <wx/progdlg.h>

#include "projectfile/projectfileprogress.h"

class DialogLoadProgress : public ProjectFileProgress {
public:
    // The steps a project file's load reports.
    static constexpr int kLoadSteps = 14;

    explicit DialogLoadProgress(wxProgressDialog& dialog, int steps = kLoadSteps)
        : dialog_(dialog), steps_(steps)
    {
    }

    void step(const wxString& text) override
    {
        count_ = std::min(count_ + 1, steps_);
        dialog_.Update(count_, text);
    }

private:
    wxProgressDialog& dialog_;
    int steps_;
    int count_ = 0;
};
