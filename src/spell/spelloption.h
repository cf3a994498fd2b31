// One named setting of a spell-check engine (the dictionary folder, the
// language, explicit dictionary files), with the values a chooser may offer
// and the option whose value decides those values.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>
#include <wx/variant.h>

class SpellOption {
public:
    enum Kind : int32_t {
        Unset = 0,
        Text = 1,
        Integer = 2,
        Real = 3,
        Flag = 4,
        Directory = 5,
        File = 6,
    };

    SpellOption() = default;
    explicit SpellOption(const wxString& name);
    SpellOption(const wxString& name, const wxString& label);
    // Directory and File values that are relative are made absolute against
    // the current working directory.
    SpellOption(const wxString& name, const wxString& label, const wxString& value, Kind kind);
    SpellOption(const wxString& name, const wxString& label, long value);
    SpellOption(const wxString& name, const wxString& label, double value);
    SpellOption(const wxString& name, const wxString& label, bool value);
    // Without this a text literal would choose the bool constructor.
    SpellOption(const wxString& name, const wxString& label, const char* value, Kind kind)
        : SpellOption(name, label, wxString(value), kind)
    {
    }

    const wxString& name() const { return name_; }
    const wxString& label() const { return label_; }
    const wxString& dependsOn() const { return dependsOn_; }
    void setDependsOn(const wxString& name) { dependsOn_ = name; }
    Kind kind() const { return kind_; }
    bool shown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }

    // Stored as given, without any path handling.
    void setValue(const wxString& value, Kind kind);
    void setValue(long value);
    void setValue(double value);
    void setValue(bool value);

    // The typed getters answer the type's default when the kind differs.
    wxString textValue() const;
    long integerValue() const;
    double realValue() const;
    bool flagValue() const;
    // The value as text, whatever the kind; comparisons and the engines use
    // it.
    wxString valueText() const;

    // A value of a kind other than the option's is dropped; an Unset option
    // takes the kind of its first value.
    void addPossibleValue(const wxString& value);
    void addPossibleValue(long value);
    void addPossibleValue(double value);
    void addPossibleValue(bool value);
    const std::vector<wxVariant>& possibleValues() const { return possibleValues_; }

private:
    bool takesKind(Kind kind);

    wxString name_;
    wxString label_;
    std::vector<wxVariant> possibleValues_;
    wxString dependsOn_;
    wxVariant value_;
    Kind kind_ = Unset;
    bool shown_ = true;
};
