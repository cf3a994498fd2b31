// The user's preferences: a tree of dotted keys read from "settings.dat" in
// the user data folder, answered from a tree of defaults where the user has
// set nothing. The application object owns one store.
#pragma once

#include <optional>
#include <string>

#include <wx/string.h>
#include <boost/property_tree/ptree.hpp>

class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.dat";
    // Larger or deeper files are taken for corrupt rather than read.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr int kMaxDepth = 64;

    // Reads "settings.dat" in `userDataDir` into the user tree and fills the
    // defaults. A missing file leaves the user tree empty; one that cannot be
    // read or parsed does the same and logs a WARNING. Never fails.
    void load(const wxString& userDataDir);

    // Writes the user tree (never the defaults) to the file of the last
    // load, replacing it only with a complete copy. False (and an ERROR
    // logged) when it cannot be written; the old file is then unchanged.
    bool save() const;

    // The user's value when set and convertible to T, else the default's;
    // when neither tree has one, a WARNING names the key and the result is
    // empty. Instantiated for bool, std::string and wxString (the file's
    // text is UTF-8).
    template <typename T>
    std::optional<T> get(const std::string& key) const;

    // Puts `value` into the user tree, creating the key's parts; nothing is
    // written to disk.
    void set(const std::string& key, bool value) { user_.put(key, value); }
    void set(const std::string& key, const std::string& value) { user_.put(key, value); }
    void set(const std::string& key, const char* value) { user_.put(key, std::string(value)); }
    void set(const std::string& key, const wxString& value);

    wxString filePath() const { return filePath_; }
    const boost::property_tree::ptree& userTree() const { return user_; }
    const boost::property_tree::ptree& defaultsTree() const { return defaults_; }

private:
    void fillDefaults();

    wxString filePath_;
    boost::property_tree::ptree user_;
    boost::property_tree::ptree defaults_;
};

extern template std::optional<bool> SettingsStore::get<bool>(const std::string&) const;
extern template std::optional<std::string> SettingsStore::get<std::string>(
    const std::string&) const;
