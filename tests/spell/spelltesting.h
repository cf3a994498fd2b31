// What the spelling tests share: a user interface that answers from a
// script, and dictionary folders made in a temporary directory.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "spell/spellcheckengine.h"

namespace spelltest {

// Debian's en_US dictionary.
extern const char* const kSystemFolder;

// Answers each question with the next scripted action and replacement,
// and records the words it was asked about.
class ScriptedUi : public wxSpellCheckUserInterface {
public:
    struct Answer {
        int32_t action;
        wxString replacement;
    };
    explicit ScriptedUi(std::vector<Answer> answers) : answers_(std::move(answers)) {}

    SpellAction present(const wxString& word) override
    {
        setWord(word);
        asked.push_back(word);
        if (next_ >= answers_.size())
            return SpellAction::Ignore;
        const Answer& answer = answers_[next_++];
        replacement_ = answer.replacement;
        action_ = answer.action;
        return static_cast<SpellAction>(answer.action);
    }

    std::vector<wxString> asked;

private:
    std::vector<Answer> answers_;
    size_t next_ = 0;
};

// Writes `bytes` to `path`.
void writeFile(const wxString& path, const std::string& bytes);
std::string readFile(const wxString& path);
// Copies the system's en_US pair into `folder`.
void copyEnglish(const wxString& folder, bool withWords = true);

}  // namespace spelltest
