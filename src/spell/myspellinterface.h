// The program's spell-check engine over Hunspell: the engine options name
// a pair of dictionary files (an affix file ".aff" and a word file ".dic"),
// either through a dictionary folder and a language or as two explicit
// paths. Words go to Hunspell in the dictionary's own character encoding
// and suggestions come back from it. The engine also holds the user's
// personal dictionary.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <wx/strconv.h>

#include "spell/personalwordlist.h"
#include "spell/spellcheckengine.h"

class Hunspell;

class MySpellInterface : public wxSpellCheckEngineInterface {
public:
    using LanguageMap = std::map<wxString, wxString>;  // display name to code

    // The folder the system's dictionary packages install into; a language
    // not in the dictionary folder is looked for there.
    static constexpr const char* kSystemDictionaryFolder = "/usr/share/hunspell";

    explicit MySpellInterface(wxSpellCheckUserInterface* ui = nullptr);
    // Saves a changed personal dictionary to the file it was opened from.
    ~MySpellInterface() override;

    wxString engineName() const override { return "MySpell"; }
    bool startEngine() override;
    bool stopEngine() override;
    bool applyOption(const SpellOption& option) override;
    void refreshChoices(const SpellOption& changed, SpellOption& dependent) override;
    bool isKnownWord(const wxString& word) const override;
    wxString correctText(const wxString& text) override;
    std::vector<wxString> suggestionsFor(const wxString& word) const override;
    bool addPersonalWord(const wxString& word) override;
    bool removePersonalWord(const wxString& word) override;
    std::vector<wxString> personalWords() const override { return personal_.words(); }
    wxString dictionaryEncoding() const override;

    wxString selectedLanguage() const;
    wxString affixFilePath() const;
    wxString dictionaryFilePath() const;
    wxString affixFileFor(const wxString& language) const;
    wxString dictionaryFileFor(const wxString& language) const;
    // Fills `target` (the engine's own map when null) with the languages
    // whose two files are in `folder` or a system folder.
    void populateLanguages(LanguageMap* target, const wxString& folder);
    void addLanguageIfInstalled(LanguageMap& target, const wxString& folder, const wxString& name,
                                const wxString& code) const;
    void addCustomLanguage(const wxString& name, const wxString& code);
    const LanguageMap& languages() const { return languages_; }

    // Sets the personal dictionary's file and reads it; false when there is
    // no file or it cannot be read (`error` says why). A file that exists
    // but cannot be read is never written over: words added afterwards
    // count for this run only. The caller tells the user (this may run on
    // the spelling thread).
    bool openPersonalDictionary(const wxString& path, std::string* error = nullptr);
    // Whether the last file opened exists but could not be read.
    bool personalDictionaryUnreadable() const { return personalUnreadable_; }
    // Writes the personal dictionary now; a failure is shown to the user.
    // Refused, without a word, for a file that could not be read.
    bool savePersonalDictionary();
    const wxString& personalDictionaryPath() const { return personal_.path(); }

    // Folders searched after the dictionary folder (tests point it
    // elsewhere or empty it).
    void setSystemDictionaryFolders(std::vector<wxString> folders)
    {
        systemFolders_ = std::move(folders);
    }

    // The built-in languages, code then display name, in table order.
    static const std::vector<std::pair<const char*, const char*>>& builtInLanguages();

private:
    // The folder holding both files of `code`: `folder` first, then the
    // system folders; empty when none does.
    wxString folderOf(const wxString& folder, const wxString& code) const;
    wxString fileFor(const wxString& language, const char* extension) const;
    // The word in the dictionary's encoding; false when it cannot be
    // written in it.
    bool toDictionary(const wxString& word, std::string& out) const;
    wxString fromDictionary(const std::string& bytes) const;

    std::unique_ptr<Hunspell> hunspell_;
    LanguageMap languages_;
    LanguageMap customLanguages_;
    wxString dictionaryPath_;
    PersonalWordList personal_;
    bool personalUnreadable_ = false;
    std::vector<wxString> systemFolders_{kSystemDictionaryFolder};
    std::unique_ptr<wxMBConv> conv_;
};
