#include "report/reportoptions.h"

#include <cwctype>
#include <string>

#include <glog/logging.h>
#include <boost/regex.hpp>

#include "base/text.h"

namespace {

// One quoted string: a backslash escapes any one character. Runs are
// taken one character per step, so that an argument that does not fit
// cannot make the match blow up.
#define QV_QUOTED R"("(?:[^"\\]|\\.)*")"
// A value: a bracketed list up to its closing "]", else a run up to the
// next comma; quoted strings may hold either.
#define QV_VALUE R"(((?(?=\[)\[(?:[^"\]]|)" QV_QUOTED R"()*\]|(?:[^",]|)" QV_QUOTED R"()*)))"
#define QV_OPTION R"(([\w-]+)\s*)" QV_VALUE R"([^\w-]*)"

const boost::wregex& argumentExpression()
{
    static const boost::wregex e(
        L""
        R"(\A=?\s*(?:)" QV_OPTION R"()*\s*\z)",
        boost::regex::perl);
    return e;
}

const boost::wregex& optionExpression()
{
    static const boost::wregex e(L"" QV_OPTION, boost::regex::perl);
    return e;
}

const boost::wregex& itemExpression()
{
    static const boost::wregex e(
        L""
        R"(\s*((?:[^",\]]|)" QV_QUOTED R"()+)\s*,?)",
        boost::regex::perl);
    return e;
}

#undef QV_OPTION
#undef QV_VALUE
#undef QV_QUOTED

using Iterator = std::wstring::const_iterator;

// A template's argument is the template author's text, but a pattern that
// cannot be decided within the engine's limits is taken as not matching.
bool matchAll(const std::wstring& text, const boost::wregex& e)
{
    try {
        return boost::regex_match(text, e);
    } catch (const std::exception& error) {
        LOG(WARNING) << "Report template argument not parsed: " << error.what();
        return false;
    }
}

bool matchAt(Iterator from, Iterator end, const boost::wregex& e, boost::wsmatch& m)
{
    try {
        return boost::regex_search(from, end, m, e, boost::match_continuous) && m.length(0) > 0;
    } catch (const std::exception& error) {
        LOG(WARNING) << "Report template argument not parsed: " << error.what();
        return false;
    }
}

}  // namespace

wxArrayString splitOptionValue(const wxString& value)
{
    wxArrayString items;
    const std::wstring text = value.ToStdWstring();
    Iterator at = text.begin();
    if (at != text.end() && *at == L'[')
        ++at;
    boost::wsmatch m;
    while (matchAt(at, text.end(), itemExpression(), m)) {
        wxString item(m[1].str());
        item.Trim(true).Trim(false);
        items.Add(item);
        at = m[0].second;
    }
    return items;
}

ReportTemplateOptions::ReportTemplateOptions(const wxString& argument) : argument_(argument)
{
    const std::wstring text = argument.ToStdWstring();
    matched_ = matchAll(text, argumentExpression());
    if (!matched_)
        return;
    // The options one after the other, as the whole expression's repeated
    // group takes them.
    Iterator at = text.begin();
    if (at != text.end() && *at == L'=')
        ++at;
    while (at != text.end() && std::iswspace(*at))
        ++at;
    boost::wsmatch m;
    while (matchAt(at, text.end(), optionExpression(), m)) {
        options_[wxString(m[1].str())] = splitOptionValue(wxString(m[2].str()));
        at = m[0].second;
    }
}

bool ReportTemplateOptions::hasOption(const wxString& name) const
{
    return options_.count(name) != 0;
}

wxArrayString ReportTemplateOptions::getValues(const wxString& name) const
{
    auto it = options_.find(name);
    return it == options_.end() ? wxArrayString() : it->second;
}
