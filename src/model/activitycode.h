// Activity codes: a named list of allowed values that classifies
// activities (a code Phase with Design, Build and Test). Activities carry
// their values by code name inside the ActivityManager, not by object, so a
// code can be renamed, copied and replaced without touching the activities.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <wx/string.h>

// An explicit no-value: the activity has no value at this level of a
// grouping. Never one of a code's listed values.
extern const wxString noneCodeValue;
// Stands in results for a code the activity has no value for.
extern const wxString unassignedCodeValue;

// Texts compare exactly, by code point, which is the order of their UTF-8
// bytes: "A10" sorts before "A2", "Design" before "design".
using CodeValueList = std::vector<wxString>;
// Old text to new text for renames; a rename answers with the map from new
// to old text, which undoes it.
using CodeRenames = std::map<wxString, wxString>;

class ActivityCode {
public:
    explicit ActivityCode(const wxString& name = wxString()) : name_(name) {}

    wxString getName() const { return name_; }
    bool setName(const wxString& name);

    // False for the empty text, the two reserved texts and a listed value.
    bool addValue(const wxString& value);
    // False when the value is not listed.
    bool removeValue(const wxString& value);
    // Takes the list as it is, without the checks of addValue.
    bool setValues(const CodeValueList& values);
    CodeValueList getValues() const { return values_; }
    const CodeValueList& values() const { return values_; }
    bool hasValue(const wxString& value) const;

    // Renames listed values in place; a new text equal to another value is
    // not merged with it. Answers new text to old text for the values that
    // were renamed.
    CodeRenames renameValues(const CodeRenames& renames);

private:
    wxString name_;
    CodeValueList values_;
};

// How layouts, reports and importers name a code from outside its manager:
// a weak handle that does not keep the code alive, and the name the code
// had when last seen, by which a layout binds the reference again after
// the code object was replaced.
class ActivityCodeRef {
public:
    ActivityCodeRef() = default;
    // Takes the code's current name.
    explicit ActivityCodeRef(const std::shared_ptr<ActivityCode>& code);
    ActivityCodeRef(std::weak_ptr<ActivityCode> code, const wxString& cachedName)
        : code_(std::move(code)), cachedName_(cachedName)
    {
    }

    std::shared_ptr<ActivityCode> code() const { return code_.lock(); }
    bool expired() const { return code_.expired(); }
    const wxString& cachedName() const { return cachedName_; }

    // Copies the live code's name into the cached name; nothing when the
    // code is gone. Const because the cache only follows the code.
    void refreshName() const;
    // The live code's name (refreshing the cache), or the cached name when
    // the code is gone.
    wxString name() const;

private:
    std::weak_ptr<ActivityCode> code_;
    mutable wxString cachedName_;
};

// For hash maps keyed by a (code name, value) pair.
struct CodeValuePairHash {
    std::size_t operator()(const std::pair<wxString, wxString>& p) const;
};
