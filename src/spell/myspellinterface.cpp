/*
 * Checks and corrects text with Hunspell, backed by a personal word list. Options choose the
 * dictionary, either as an explicit pair of files or as a language looked up in the dictionary
 * folder and the system folders, and each accepted option restarts the engine. Words are converted
 * to the dictionary's own encoding on the way in and back on the way out. The personal list is
 * loaded from a path given separately, and changes to it stay in memory until they are saved, at
 * the latest on destruction.
 */
#include "spell/myspellinterface.h"

#include <algorithm>

#include <glog/logging.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <hunspell/hunspell.hxx>

#include "base/notifier.h"
#include "base/text.h"

namespace {

// Every word is followed by one of these; the apostrophe belongs to words.
const wxString kSeparators = " \t\r\n.,?!@#$%^&*()-=_+[]{}\\|;:\"<>/~0123456789";

// The folder is expected without a trailing separator, since one is added here whatever it ends
// in.
wxString joinPath(const wxString& folder, const wxString& name)
{
    return folder + wxFILE_SEP_PATH + name;
}

}  // namespace

// Pairs a dictionary's base file name with the label shown to the user. The label is the key of
// the language maps and the value of the "language" option, so changing one here makes a stored
// choice of it unknown.
const std::vector<std::pair<const char*, const char*>>& MySpellInterface::builtInLanguages()
{
    static const std::vector<std::pair<const char*, const char*>> kLanguages = {
        {"af_ZA", "Afrikaans (South Africa)"},
        {"bg_BG", "Bulgarian (Bulgaria)"},
        {"ca_ES", "Catalan (Spain)"},
        {"cs_CZ", "Czech (Czech Republic)"},
        {"cy_GB", "Welsh (Wales)"},
        {"da_DK", "Danish (Denmark)"},
        {"de_AT", "German (Austria)"},
        {"de_CH", "German (Switzerland)"},
        {"de_DE", "German (Germany- orig dict)"},
        {"de_DE_comb", "German (Germany-old & neu ortho.)"},
        {"de_DE_neu", "German (Germany-neu ortho.)"},
        {"el_GR", "Greek (Greece)"},
        {"en_AU", "English (Australia)"},
        {"en_CA", "English (Canada)"},
        {"en_GB", "English (United Kingdom)"},
        {"en_NZ", "English (New Zealand)"},
        {"en_US", "English (United States)"},
        {"eo_l3", "Esperanto (anywhere)"},
        {"es_ES", "Spanish (Spain-etal)"},
        {"es_MX", "Spanish (Mexico)"},
        {"fo_FO", "Faroese (Faroe Islands)"},
        {"fr_FR", "French (France)"},
        {"ga_IE", "Irish (Ireland)"},
        {"gd_GB", "Scottish Gaelic (Scotland)"},
        {"gl_ES", "Galician (Spain)"},
        {"he_IL", "Hebrew (Israel)"},
        {"hr_HR", "Croatian (Croatia)"},
        {"hu_HU", "Hungarian (Hungary)"},
        {"ia", "Interlingua (x-register)"},
        {"id_ID", "Indonesian (Indonesia)"},
        {"it_IT", "Italian (Italy)"},
        {"ku_TR", "Kurdish (Turkey)"},
        {"la", "Latin (x-register)"},
        {"lt_LT", "Lithuanian (Lithuania)"},
        {"lv_LV", "Latvian (Latvia)"},
        {"mg_MG", "Malagasy (Madagascar)"},
        {"mi_NZ", "Maori (New Zealand)"},
        {"ms_MY", "Malay (Malaysia)"},
        {"nb_NO", "Norwegian Bokmaal (Norway)"},
        {"nl_NL", "Dutch (Netherlands)"},
        {"nn_NO", "Norwegian Nynorsk (Norway)"},
        {"ny_MW", "Chichewa (Malawi)"},
        {"pl_PL", "Polish (Poland)"},
        {"pt_BR", "Portuguese (Brazil)"},
        {"pt_PT", "Portuguese (Portugal)"},
        {"ro_RO", "Romanian (Romania)"},
        {"ru_RU", "Russian (Russia)"},
        {"ru_RU_ie", "Russian ye (Russia)"},
        {"ru_RU_yo", "Russian yo (Russia)"},
        {"rw_RW", "Kiswahili (Africa)"},
        {"sk_SK", "Slovak (Slovakia)"},
        {"sl_SI", "Slovenian (Slovenia)"},
        {"sv_SE", "Swedish (Sweden)"},
        {"sw_KE", "Kiswahili (Africa)"},
        {"tet_ID", "Tetum (Indonesia)"},
        {"tl_PH", "Tagalog (Philippines)"},
        {"tn_ZA", "Setswana (Africa)"},
        {"uk_UA", "Ukrainian (Ukraine)"},
        {"zu_ZA", "Zulu (Africa)"},
    };
    return kLanguages;
}

// Takes ownership of the interface, which may be null; it is given a pointer back to this engine
// so the two can work together.
MySpellInterface::MySpellInterface(wxSpellCheckUserInterface* ui)
{
    userInterface_.reset(ui);
    if (ui)
        ui->setEngine(this);
}

MySpellInterface::~MySpellInterface()
{
    // Without a file opened there is nowhere to keep the words: never the
    // process's working folder.
    if (personalDictionaryChanged_ && !personal_.path().empty())
        savePersonalDictionary();
    stopEngine();
    dropUserInterface();
}

// Rebuilds the engine from the current options and returns whether one was created. The old engine
// goes first, so when either path is empty nothing of the previous dictionary stays in use.
bool MySpellInterface::startEngine()
{
    stopEngine();
    const wxString affix = affixFilePath();
    const wxString dictionary = dictionaryFilePath();
    if (!affix.empty() && !dictionary.empty()) {
        // The converted path buffers are temporaries that last until the end of this statement,
        // which is long enough because Hunspell reads the files in its constructor.
        hunspell_ = std::make_unique<Hunspell>(static_cast<const char*>(affix.fn_str()),
                                               static_cast<const char*>(dictionary.fn_str()));
        // The dictionary names the encoding its words are stored in; the converter must match it,
        // or words with accented letters would not be found.
        const wxString encoding = wxString::FromUTF8(hunspell_->get_dict_encoding());
        if (encoding.CmpNoCase("UTF-8") == 0) {
            conv_ = std::make_unique<wxMBConvUTF8>();
        } else {
            auto named = std::make_unique<wxCSConv>(encoding);
            // An encoding the system does not know: its 8-bit bytes are
            // taken as Latin-1, which maps every byte.
            if (!named->IsOk())
                named = std::make_unique<wxCSConv>(wxFONTENCODING_ISO8859_1);
            conv_ = std::move(named);
        }
    }
    started_ = hunspell_ != nullptr;
    return started_;
}

// Engine, converter and flag are cleared together, since the lookups test only one of them before
// using the others.
bool MySpellInterface::stopEngine()
{
    hunspell_.reset();
    conv_.reset();
    started_ = false;
    return true;
}

// Acts on an option that must already be stored in options_, because startEngine reads the values
// from there. The two ways of naming a dictionary exclude each other, so setting one erases the
// other. False means an unknown option or that no engine could be started.
bool MySpellInterface::applyOption(const SpellOption& option)
{
    const wxString& name = option.name();
    if (name == "dictionary-path") {
        // Explicit files would win over the language in the path lookups, so they have to go
        // before the new folder can count.
        options_.erase("dict-file");
        options_.erase("affix-file");
        dictionaryPath_ = option.valueText();
        // The languages are listed again before the restart, because the selected one is resolved
        // through this map.
        populateLanguages(nullptr, dictionaryPath_);
        return startEngine();
    }
    if (name == "language") {
        options_.erase("dict-file");
        options_.erase("affix-file");
        return startEngine();
    }
    if (name == "affix-file" || name == "dict-file") {
        // The files are set one at a time: after the first of the two the other path may still be
        // empty, and the engine then stays stopped until the second arrives.
        dictionaryPath_.clear();
        options_.erase("dictionary-path");
        options_.erase("language");
        return startEngine();
    }
    return false;
}

// Offers the languages found in a newly entered folder before that folder is applied. The search
// fills a local map, so the languages in use are untouched. Choices are only added, without
// duplicates; those already present stay.
void MySpellInterface::refreshChoices(const SpellOption& changed, SpellOption& dependent)
{
    if (changed.name() == "dictionary-path" && dependent.name() == "language") {
        LanguageMap found;
        populateLanguages(&found, changed.valueText());
        std::vector<wxString> present;
        for (const wxVariant& value : dependent.possibleValues())
            present.push_back(value.GetString());
        for (const auto& entry : found)
            if (std::find(present.begin(), present.end(), entry.first) == present.end())
                dependent.addPossibleValue(entry.first);
        return;
    }
    qrv::showMessage(wxString::Format(_("Unsure how to update the possible values for %s based "
                                        "on the value of %s"),
                                      dependent.label(), changed.label()),
                     _("Message"), wxOK);
}

// Returns false when there is no converter or the word has characters the dictionary's encoding
// cannot express. The latter shows as an empty result for a word that is not empty.
bool MySpellInterface::toDictionary(const wxString& word, std::string& out) const
{
    if (!conv_)
        return false;
    const wxCharBuffer bytes = word.mb_str(*conv_);
    if (!word.empty() && bytes.length() == 0)
        return false;
    out.assign(bytes.data(), bytes.length());
    return true;
}

wxString MySpellInterface::fromDictionary(const std::string& bytes) const
{
    return conv_ ? wxString(bytes.data(), *conv_, bytes.size()) : wxString();
}

// Without a running engine nothing counts as known, not even personal words. An empty word is
// known once the engine runs.
bool MySpellInterface::isKnownWord(const wxString& word) const
{
    if (!started_)
        return false;
    if (word.empty())
        return true;
    std::string bytes;
    if (toDictionary(word, bytes) && hunspell_->spell(bytes))
        return true;
    // Also reached when the word could not be converted, so a personal word may use characters
    // outside the dictionary's encoding.
    return personal_.contains(word);
}

std::vector<wxString> MySpellInterface::suggestionsFor(const wxString& word) const
{
    std::vector<wxString> out;
    std::string bytes;
    if (!started_ || !toDictionary(word, bytes))
        return out;
    for (const std::string& suggestion : hunspell_->suggest(bytes))
        out.push_back(fromDictionary(suggestion));
    return out;
}

// Walks the words of an unchanged copy while replacing them in a second one, and returns the
// second. Stopping early keeps the replacements made so far.
wxString MySpellInterface::correctText(const wxString& text)
{
    // Each word is followed by a separator, the last one too.
    const wxString split = text + " ";
    wxString corrected = split;
    // How much longer the corrected text is than the original up to this point. In "alot of tset",
    // replacing "alot" with "a lot" makes it 1, so "tset", at 8 in the original, is found at 9 in
    // the corrected text.
    long difference = 0;

    size_t start = 0;
    while (start < split.length()) {
        size_t end = split.find_first_of(kSeparators, start);
        if (end == wxString::npos)
            end = split.length();
        const wxString word = split.Mid(start, end - start);
        const long position = static_cast<long>(start) + difference;
        // Moved on before the checks below, so that each continue goes to the next word instead of
        // repeating this one.
        start = end + 1;

        if (word.empty() || isKnownWord(word))
            continue;
        // Compared exactly, so an ignored word in another case is still asked about.
        if (std::find(ignoreAll_.begin(), ignoreAll_.end(), word) != ignoreAll_.end())
            continue;
        wxString replacement;
        const auto replaced = replaceAll_.find(word);
        if (replaced != replaceAll_.end()) {
            replacement = replaced->second;
        } else {
            // The context is taken from the corrected text, with the shifted position, so the user
            // sees earlier replacements in place.
            setContext(corrected, static_cast<int32_t>(position),
                       static_cast<int32_t>(word.length()));
            const SpellAction answer = askUser(word);
            if (answer == SpellAction::Stop)
                break;
            if (answer != SpellAction::Replace)
                continue;
            // Without an interface the word stands in for itself and the text does not change.
            replacement = userInterface_ ? userInterface_->replacement() : word;
        }
        corrected.replace(static_cast<size_t>(position), word.length(), replacement);
        difference += static_cast<long>(replacement.length()) - static_cast<long>(word.length());
    }
    // Drops the space added at the start; replacements touch only words before it, so it is still
    // the last character.
    corrected.RemoveLast();
    return corrected;
}

// Changes only the list in memory; the flag makes the destructor write it to the file.
bool MySpellInterface::addPersonalWord(const wxString& word)
{
    personal_.add(word);
    personalDictionaryChanged_ = true;
    return true;
}

bool MySpellInterface::removePersonalWord(const wxString& word)
{
    personal_.remove(word);
    personalDictionaryChanged_ = true;
    return true;
}

wxString MySpellInterface::dictionaryEncoding() const
{
    return hunspell_ ? wxString::FromUTF8(hunspell_->get_dict_encoding()) : wxString();
}

wxString MySpellInterface::selectedLanguage() const
{
    const auto it = options_.find("language");
    return it == options_.end() ? wxString() : it->second.valueText();
}

// An explicit file wins over the selected language. Empty means that no path is known, which keeps
// the engine from starting.
wxString MySpellInterface::affixFilePath() const
{
    const auto it = options_.find("affix-file");
    if (it != options_.end())
        return it->second.valueText();
    const wxString language = selectedLanguage();
    return language.empty() ? wxString() : affixFileFor(language);
}

wxString MySpellInterface::dictionaryFilePath() const
{
    const auto it = options_.find("dict-file");
    if (it != options_.end())
        return it->second.valueText();
    const wxString language = selectedLanguage();
    return language.empty() ? wxString() : dictionaryFileFor(language);
}

// Returns the first folder that holds both the .aff and the .dic file of the code, trying the
// given folder before the system ones. One file alone does not count, so the pair is not mixed
// from two folders.
wxString MySpellInterface::folderOf(const wxString& folder, const wxString& code) const
{
    auto holds = [&code](const wxString& candidate) {
        return !candidate.empty() && wxFileName::FileExists(joinPath(candidate, code + ".aff")) &&
               wxFileName::FileExists(joinPath(candidate, code + ".dic"));
    };
    if (holds(folder))
        return folder;
    for (const wxString& system : systemFolders_)
        if (holds(system))
            return system;
    return wxString();
}

// Turns a language label into a file path by way of its code: "German (Austria)" gives de_AT, and
// with ".aff" the file de_AT.aff in the folder found. The result is empty when the label is not
// among the installed languages or its files are no longer there.
wxString MySpellInterface::fileFor(const wxString& language, const char* extension) const
{
    const auto it = languages_.find(language);
    if (it == languages_.end())
        return wxString();
    const wxString folder = folderOf(dictionaryPath_, it->second);
    return folder.empty() ? wxString() : joinPath(folder, it->second + extension);
}

wxString MySpellInterface::affixFileFor(const wxString& language) const
{
    return fileFor(language, ".aff");
}

wxString MySpellInterface::dictionaryFileFor(const wxString& language) const
{
    return fileFor(language, ".dic");
}

// Refills the given map, or the engine's own languages when target is null. What it held before is
// dropped, so a language missing from the new folder and from the system folders disappears.
void MySpellInterface::populateLanguages(LanguageMap* target, const wxString& folder)
{
    LanguageMap& map = target ? *target : languages_;
    map.clear();
    for (const auto& [code, name] : builtInLanguages())
        addLanguageIfInstalled(map, folder, name, code);
    // Custom entries come second, so one with the label of a built-in language replaces its code
    // if its files are installed.
    for (const auto& [name, code] : customLanguages_)
        addLanguageIfInstalled(map, folder, name, code);
}

void MySpellInterface::addLanguageIfInstalled(LanguageMap& target, const wxString& folder,
                                              const wxString& name, const wxString& code) const
{
    if (!folderOf(folder, code).empty())
        target[name] = code;
}

// The language becomes selectable only when the languages are next populated; a second code for
// the same name replaces the first.
void MySpellInterface::addCustomLanguage(const wxString& name, const wxString& code)
{
    customLanguages_[name] = code;
}

// Sets the path used by later saves, then loads the list. True is returned only for a list that
// was loaded, but only a failed read blocks saving; with any other result the file may still be
// written.
bool MySpellInterface::openPersonalDictionary(const wxString& path, std::string* error)
{
    personal_.setPath(path);
    const PersonalWordList::LoadResult result = personal_.load(error);
    personalUnreadable_ = result == PersonalWordList::LoadResult::Failed;
    return result == PersonalWordList::LoadResult::Loaded;
}

// Returns false both when saving is withheld and when writing fails. Only the failed write shows
// the user a message; the withheld one is just logged.
bool MySpellInterface::savePersonalDictionary()
{
    // Writing the words in memory would lose every word of the file.
    if (personalUnreadable_) {
        LOG(WARNING) << "The personal dictionary " << qrv::toUtf8(personal_.path())
                     << " could not be read; the words added in this run are not saved to it";
        return false;
    }
    std::string error;
    if (personal_.save(&error))
        return true;
    LOG(ERROR) << "Cannot save the personal dictionary " << qrv::toUtf8(personal_.path()) << ": "
               << error;
    qrv::showMessage(_("Unable to open personal dictionary file\n"), _("Message"),
                     wxOK | wxICON_ERROR);
    return false;
}
