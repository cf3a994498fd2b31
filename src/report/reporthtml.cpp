/*
 * Turns report text into HTML and back, and passes finished markup to the template engine. Text
 * from the project goes through escapeHtml first, then newlinesToBreaks if it has several lines,
 * and the whole table is handed to emitHtml last.
 */
#include "report/reporthtml.h"

#include <ctemplate/template_emitter.h>

#include "base/text.h"

const char kReportTableHead[] =
    "<table width=\"100%\" border=\"0\" cellspacing=\"2\" cellpadding=\"1\">\n";
const char kReportIndent[] = "&nbsp;&nbsp;&nbsp;&nbsp;";

void emitHtml(ctemplate::ExpandEmitter* outbuf, const wxString& text)
{
    // The bytes live in a local string, so they stay valid for the whole Emit call.
    const std::string bytes = qrv::toUtf8(text);
    outbuf->Emit(bytes.data(), bytes.size());
}

wxString escapeHtml(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    // One pass over the input, so the "&" of an entity just written is not escaped again: "a&b"
    // gives "a&amp;b".
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        switch (wxUniChar(*it).GetValue()) {
            case '"':
                out += "&quot;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += *it;
        }
    }
    return out;
}

wxString unescapeHtml(const wxString& text)
{
    wxString out = text;
    out.Replace("&amp;", "&");
    out.Replace("&quot;", "\"");
    out.Replace("&#39;", "'");
    out.Replace("&lt;", "<");
    out.Replace("&gt;", ">");
    return out;
}

wxString newlinesToBreaks(const wxString& text)
{
    wxString out = text;
    out.Replace("\n", "<br>");
    return out;
}
