// The small HTML text helpers the report tables share.
#pragma once

#include <wx/string.h>

namespace ctemplate {
class ExpandEmitter;
}

// How every report table opens, and the indent of one level of a tree.
extern const char kReportTableHead[];
extern const char kReportIndent[];

// The double quote, "&", "'", "<" and ">" as "&quot;", "&amp;", "&#39;",
// "&lt;" and "&gt;"; every other character as it is.
wxString escapeHtml(const wxString& text);
// "&amp;", "&quot;", "&#39;", "&lt;" and "&gt;" back to their characters,
// one entity after the other over the whole text, in that order; other
// entities stay.
wxString unescapeHtml(const wxString& text);
// Every "\n" as "<br>".
wxString newlinesToBreaks(
    const wxString& text);  // Writes the text to the template's output as UTF-8.
void emitHtml(ctemplate::ExpandEmitter* outbuf, const wxString& text);

// Writes the text to the template's output as UTF-8.
void emitHtml(ctemplate::ExpandEmitter* outbuf, const wxString& text);
