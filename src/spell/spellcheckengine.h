// The abstract spell-check engine every spell check of the program runs
// through, and the user interface it asks about each misspelt word. The
// answers "Replace All" and "Ignore All" hold for the engine's whole life,
// so they carry over to every later text and every later check of the run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "spell/spelloption.h"

// The user's answer about one misspelt occurrence.
enum class SpellAction : int32_t {
    None = 0,
    Replace = 1,
    Ignore = 2,
    ReplaceAll = 3,
    IgnoreAll = 4,
    Stop = 5,
};

// The text around the word last presented, with the word's place in it.
struct SpellContext {
    wxString text;
    int32_t offset = 0;
    int32_t length = 0;
};

class wxSpellCheckEngineInterface;

class wxSpellCheckUserInterface {
public:
    wxSpellCheckUserInterface() = default;
    virtual ~wxSpellCheckUserInterface() = default;
    wxSpellCheckUserInterface(const wxSpellCheckUserInterface&) = delete;
    wxSpellCheckUserInterface& operator=(const wxSpellCheckUserInterface&) = delete;

    virtual void setWord(const wxString& word) { word_ = word; }
    // Asks the user about `word`; the answer.
    virtual SpellAction present(const wxString& word) = 0;

    wxSpellCheckEngineInterface* engine() const { return engine_; }
    void setEngine(wxSpellCheckEngineInterface* engine) { engine_ = engine; }
    const wxString& word() const { return word_; }
    const wxString& replacement() const { return replacement_; }
    void setReplacement(const wxString& replacement) { replacement_ = replacement; }
    int32_t action() const { return action_; }
    void setAction(int32_t action) { action_ = action; }
    void setAction(SpellAction action) { action_ = static_cast<int32_t>(action); }

protected:
    wxSpellCheckEngineInterface* engine_ = nullptr;
    wxString word_;
    wxString replacement_;
    int32_t action_ = static_cast<int32_t>(SpellAction::None);
};

class wxSpellCheckEngineInterface {
public:
    wxSpellCheckEngineInterface() = default;
    virtual ~wxSpellCheckEngineInterface();
    wxSpellCheckEngineInterface(const wxSpellCheckEngineInterface&) = delete;
    wxSpellCheckEngineInterface& operator=(const wxSpellCheckEngineInterface&) = delete;

    virtual wxString engineName() const = 0;
    // Loads the dictionaries the options name; the result is also kept as
    // isStarted().
    virtual bool startEngine() = 0;
    virtual bool stopEngine() = 0;
    // Reacts to one stored option; the option is not stored by this.
    virtual bool applyOption(const SpellOption& option) = 0;
    // Stores a copy; false for an empty name, and false, keeping the stored
    // record, when one of that name holds the same value text.
    virtual bool storeOption(const SpellOption& option);
    virtual void applyAllOptions();
    // Recomputes the possible values of `dependent` from `changed`.
    virtual void refreshChoices(const SpellOption& changed, SpellOption& dependent)
    {
        (void)changed;
        (void)dependent;
    }
    virtual bool isKnownWord(const wxString& word) const = 0;
    // Checks `text` with the user's help; the text with the corrections.
    virtual wxString correctText(const wxString& text) = 0;
    virtual std::vector<wxString> suggestionsFor(const wxString& word) const = 0;
    virtual bool addPersonalWord(const wxString& word) = 0;
    virtual bool removePersonalWord(const wxString& word) = 0;
    virtual std::vector<wxString> personalWords() const = 0;
    // Asks the user interface about `word` and keeps a Replace All or
    // Ignore All answer in the run-long tables; answers Replace, Ignore or
    // Stop.
    virtual SpellAction askUser(const wxString& word);
    virtual void setContext(const wxString& text, int32_t position, int32_t length);
    virtual wxString dictionaryEncoding() const = 0;
    virtual SpellContext context() const { return context_; }

    // Deletes the interface attached so far (a dialog is destroyed with
    // it), keeps `ui` and points it back at this engine.
    void attachUserInterface(wxSpellCheckUserInterface* ui);
    wxSpellCheckUserInterface* userInterface() const { return userInterface_.get(); }

    void setOptionShown(const wxString& name, bool shown);
    const std::map<wxString, SpellOption>& options() const { return options_; }
    bool isStarted() const { return started_; }
    bool personalDictionaryChanged() const { return personalDictionaryChanged_; }

    // The run-long tables of Replace All and Ignore All.
    const std::map<wxString, wxString>& replaceAllTable() const { return replaceAll_; }
    const std::vector<wxString>& ignoreAllList() const { return ignoreAll_; }

protected:
    // Deletes the attached user interface; a derived destructor that
    // deletes it earlier keeps a dialog from outliving its engine's parts.
    void dropUserInterface();

    std::map<wxString, wxString> replaceAll_;
    std::vector<wxString> ignoreAll_;
    bool personalDictionaryChanged_ = false;
    bool started_ = false;
    std::unique_ptr<wxSpellCheckUserInterface> userInterface_;
    std::map<wxString, SpellOption> options_;
    SpellContext context_;
};
