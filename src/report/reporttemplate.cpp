#include "report/reporttemplate.h"

#include <cstring>
#include <string>

#include <ctemplate/template.h>
#include <ctemplate/template_cache.h>
#include <ctemplate/template_dictionary.h>
#include <ctemplate/template_modifiers.h>
#include <glog/logging.h>
#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <boost/regex.hpp>

#include "base/text.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "report/activitytablemodifier.h"
#include "report/reporthtml.h"
#include "report/reporttablemodifiers.h"

ReportTemplate* ReportTemplate::current = nullptr;

namespace {

// Live from start-up to exit: the engine keeps pointers to them.
const ActivityTableModifier activityTableModifier;
const ActivityCodeTableModifier activityCodeTableModifier;
const CPMCheckerTableModifier cpmCheckerTableModifier;
const CostAccountTableModifier costAccountTableModifier;

bool modifiersRegistered = false;

// The content of a meta tag; a backslash escapes the next character and
// stays part of the text. One character per step, so that a tag left open
// in a large file cannot make the match blow up.
const boost::wregex& metaExpression(const wxString& name)
{
    static const boost::wregex title(
        LR"re(<meta\s+name="report-title"\s+content="((?:[^"\\]|\\.)*)">)re",
        boost::regex::perl | boost::regex::icase);
    static const boost::wregex description(
        LR"re(<meta\s+name="report-description"\s+content="((?:[^"\\]|\\.)*)">)re",
        boost::regex::perl | boost::regex::icase);
    return name == "report-title" ? title : description;
}

// Far beyond any report a person writes; a larger file is not a template.
constexpr wxFileOffset kMaxTemplateBytes = 8 * 1024 * 1024;

wxString readTemplateText(const wxString& path)
{
    wxFile file;
    if (!wxFileName::FileExists(path) || !file.Open(path, wxFile::read))
        return wxString();
    if (file.Length() > kMaxTemplateBytes) {
        LOG(WARNING) << "Report template '" << qrv::toUtf8(path) << "' is too large to list";
        return wxString();
    }
    wxString text;
    if (!file.ReadAll(&text, wxConvAuto()))
        return wxString();
    return text;
}

// Puts the template back and empties the engine's cache, however the
// expansion ends, so that the next one reads the file afresh.
struct ExpansionScope {
    ~ExpansionScope()
    {
        ReportTemplate::current = nullptr;
        ctemplate::mutable_default_template_cache()->ClearCache();
    }
};

}  // namespace

wxString reportMetaContent(const wxString& text, const wxString& name)
{
    const std::wstring wide = text.ToStdWstring();
    wxString content;
    try {
        // The last tag of the name counts.
        boost::wsregex_iterator it(wide.begin(), wide.end(), metaExpression(name));
        for (; it != boost::wsregex_iterator(); ++it)
            content = wxString((*it)[1].str());
    } catch (const std::exception& error) {
        LOG(WARNING) << "Report template meta tag not read: " << error.what();
        return wxString();
    }
    content.Trim(true).Trim(false);
    return unescapeHtml(content);
}

ReportTemplate::ReportTemplate(const wxString& directory, const wxString& fileName,
                               ProjectData* project)
    : directory_(directory), fileName_(fileName), project_(project)
{
    registerModifiers();
    const wxString text = readTemplateText(directory + wxFileName::GetPathSeparator() + fileName);
    if (text.empty())
        return;
    title_ = reportMetaContent(text, "report-title");
    description_ = reportMetaContent(text, "report-description");
}

void ReportTemplate::registerModifiers()
{
    if (modifiersRegistered)
        return;
    ctemplate::AddModifier("x-activity-table=", &activityTableModifier);
    ctemplate::AddModifier("x-activity-code-table=", &activityCodeTableModifier);
    ctemplate::AddModifier("x-cpm-checker-table=", &cpmCheckerTableModifier);
    ctemplate::AddModifier("x-cost-account-table=", &costAccountTableModifier);
    modifiersRegistered = true;
}

wxString ReportTemplate::expand()
{
    ExpansionScope scope;
    ctemplate::mutable_default_template_cache()->SetTemplateRootDirectory(qrv::toUtf8(directory_));
    ctemplate::Template* tpl =
        ctemplate::Template::GetTemplate(qrv::toUtf8(fileName_), ctemplate::DO_NOT_STRIP);
    if (!tpl) {
        LOG(ERROR) << "Report template '" << qrv::toUtf8(fileName_) << "' could not be loaded";
        return wxString();
    }
    ctemplate::TemplateDictionary dictionary("dictionary");
    current = this;
    if (project_)
        if (LayoutData* layout = project_->activeLayout())
            if (Storepoint* storepoint = layout->storepoint())
                if (ActivityManager* schedule = storepoint->activityManager())
                    schedule->recomputeCostAccountTotals();
    fillDictionary(dictionary);
    std::string html;
    tpl->ExpandWithData(&html, &dictionary, nullptr);
    return wxString::FromUTF8(html.c_str(), std::strlen(html.c_str()));
}
