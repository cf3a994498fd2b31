#include "view/viewprompts.h"

#include <wx/filedlg.h>

namespace viewprompts {

namespace {

SavePathPrompt& installed()
{
    static SavePathPrompt prompt;
    return prompt;
}

}  // namespace

std::optional<wxString> askSavePath(wxWindow* parent, const wxString& message,
                                    const wxString& wildcard)
{
    if (installed())
        return installed()(parent, message, wildcard);
    wxFileDialog dialog(parent, message, wxEmptyString, wxEmptyString, wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath();
}

ScopedSavePathPrompt::ScopedSavePathPrompt(SavePathPrompt prompt)
    : previous_(std::move(installed()))
{
    installed() = std::move(prompt);
}

ScopedSavePathPrompt::~ScopedSavePathPrompt()
{
    installed() = std::move(previous_);
}

}  // namespace viewprompts
