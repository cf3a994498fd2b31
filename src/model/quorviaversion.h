// The file format version of a project file, "major.minor" as text.
#pragma once

#include <iosfwd>

#include <wx/string.h>

// Only the text is kept; the number parts are read from it when compared.
// The minor part is a whole number, not a fraction: 0.9 is older than 0.10.
// An empty version counts as 0.0.
class QuorviaVersion {
public:
    QuorviaVersion() = default;
    // Invalid text (anything but digits and at most one ".") logs an error
    // and gives the empty version.
    explicit QuorviaVersion(const wxString& text);

    // Valid text replaces the version; invalid text is ignored without a
    // message. Returns the text in force afterwards.
    const wxString& set(const wxString& text);

    const wxString& text() const { return text_; }

    // The digits leading the text before the first "." (major) and after it
    // (minor); no digits read as 0. Very long digit runs saturate.
    int major() const;
    int minor() const;

    static bool isValidText(const wxString& text);

    bool operator<(const QuorviaVersion& other) const { return compare(other) < 0; }
    bool operator>(const QuorviaVersion& other) const { return compare(other) > 0; }
    bool operator<=(const QuorviaVersion& other) const { return compare(other) <= 0; }
    bool operator>=(const QuorviaVersion& other) const { return compare(other) >= 0; }
    bool operator==(const QuorviaVersion& other) const { return compare(other) == 0; }
    bool operator!=(const QuorviaVersion& other) const { return compare(other) != 0; }

    // Version gates: comparisons with a literal version text. When the text
    // is not valid version text every one of them is false, != included.
    bool operator<(const wxString& text) const;
    bool operator>(const wxString& text) const;
    bool operator<=(const wxString& text) const;
    bool operator>=(const wxString& text) const;
    bool operator==(const wxString& text) const;
    bool operator!=(const wxString& text) const;

private:
    // Negative, zero or positive as this version is older, equal or newer.
    int compare(const QuorviaVersion& other) const;

    wxString text_;
};

std::ostream& operator<<(std::ostream& out, const QuorviaVersion& version);
