/*
 * Answers save-path questions through one process-wide prompt slot, which scoped guards fill and
 * restore, and falls back to the shared chooser while the slot is empty.
 */
#include "view/viewprompts.h"

#include "app/savefilechooser.h"

namespace viewprompts {

namespace {

SavePathPrompt& installed()
{
    static SavePathPrompt prompt;
    return prompt;
}

}  // namespace

std::optional<wxString> askSavePath(wxWindow* parent, const wxString& message,
                                    const wxString& wildcard, const wxString& extension)
{
    // An installed prompt is not given the extension, so its answer is returned exactly as it
    // stands.
    if (installed())
        return installed()(parent, message, wildcard);
    // The shared chooser asks before a name it completes replaces a file.
    return chooseFileToWrite({parent, message, wxEmptyString, wxEmptyString, wildcard, extension});
}

ScopedSavePathPrompt::ScopedSavePathPrompt(SavePathPrompt prompt)
    : previous_(std::move(installed()))
{
    installed() = std::move(prompt);
}

ScopedSavePathPrompt::~ScopedSavePathPrompt()
{
    // Nested guards must end in reverse order of creation, or an outdated prompt is put back.
    installed() = std::move(previous_);
}

}  // namespace viewprompts
