// The argument a report template gives a table modifier, parsed into named
// options with lists of values: for example
//   =filter [type, equals, milestone], sort-by early-start, pred-succ
// gives "filter" with three items, "sort-by" with one and the switch
// "pred-succ" with none.
#pragma once

#include <map>

#include <wx/arrstr.h>
#include <wx/string.h>

class ReportTemplateOptions {
public:
    // Never fails: an argument outside the grammar gives no options.
    explicit ReportTemplateOptions(const wxString& argument);
    virtual ~ReportTemplateOptions() = default;

    // Whether the name occurred, with or without values (case-sensitive).
    bool hasOption(const wxString& name) const;
    // Its values; empty when the name did not occur.
    wxArrayString getValues(const wxString& name) const;
    // Whether the whole argument fitted the grammar.
    bool matched() const { return matched_; }
    const wxString& argument() const { return argument_; }

private:
    wxString argument_;
    std::map<wxString, wxArrayString> options_;
    bool matched_ = false;
};

// The items of one option value: a bracketed list split at its commas, or
// a single item; each trimmed, quoted items keeping their quotes.
wxArrayString splitOptionValue(const wxString& value);
