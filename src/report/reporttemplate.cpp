#include "report/reporttemplate.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <ctemplate/template.h>
#include <ctemplate/template_cache.h>
#include <ctemplate/template_dictionary.h>
#include <ctemplate/template_modifiers.h>
#include <glog/logging.h>
#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <boost/regex.hpp>

#include "base/legacytext.h"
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

// The template's text, read one way for its title and for its body: UTF-8,
// where a byte that is no UTF-8 is read as Windows-1252 (templates written
// by older editors), or the encoding a byte order mark names. Nothing when
// the file cannot be read.
std::optional<wxString> readTemplateText(const wxString& path)
{
    wxFile file;
    if (!wxFileName::FileExists(path) || !file.Open(path, wxFile::read))
        return std::nullopt;
    const wxFileOffset length = file.Length();
    if (length < 0 || length > kMaxTemplateBytes) {
        LOG(WARNING) << "Report template '" << qrv::toUtf8(path) << "' is too large to read";
        return std::nullopt;
    }
    std::string bytes(std::size_t(length), '\0');
    if (length > 0 && file.Read(bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        return std::nullopt;
    const auto startsWith = [&bytes](std::string_view mark) {
        return bytes.compare(0, mark.size(), mark) == 0;
    };
    if (startsWith("\xEF\xBB\xBF"))
        return qrv::textFromFile(std::string_view(bytes).substr(3));
    if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF") ||
        startsWith(std::string_view("\0\0\xFE\xFF", 4))) {
        wxConvAuto conversion;
        const wxString text(bytes.data(), conversion, bytes.size());
        if (text.empty())
            return std::nullopt;
        return text;
    }
    return qrv::textFromFile(bytes);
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
    const std::optional<wxString> text =
        readTemplateText(directory + wxFileName::GetPathSeparator() + fileName);
    if (!text || text->empty())
        return;
    title_ = reportMetaContent(*text, "report-title");
    description_ = reportMetaContent(*text, "report-description");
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
    ctemplate::TemplateCache& cache = *ctemplate::mutable_default_template_cache();
    cache.SetTemplateRootDirectory(qrv::toUtf8(directory_));
    // The engine is handed the text read as the list read it, in UTF-8,
    // rather than the file's own bytes, so that a template in 8-bit text
    // gives the report its title promised. Templates it includes are read
    // by the engine itself.
    const std::string key = qrv::toUtf8(fileName_);
    const std::optional<wxString> text =
        readTemplateText(directory_ + wxFileName::GetPathSeparator() + fileName_);
    if (!text) {
        LOG(ERROR) << "Report template '" << key << "' could not be read";
        return wxString();
    }
    cache.Delete(key);
    const std::string content = qrv::toUtf8(*text);
    ctemplate::Template* tpl = cache.StringToTemplateCache(key, content, ctemplate::DO_NOT_STRIP)
                                   ? ctemplate::Template::GetTemplate(key, ctemplate::DO_NOT_STRIP)
                                   : nullptr;
    if (!tpl) {
        LOG(ERROR) << "Report template '" << qrv::toUtf8(fileName_) << "' could not be loaded";
        return wxString();
    }
    ctemplate::TemplateDictionary dictionary("dictionary");
    current = this;
    // The report shows the accounts' totals worked out afresh; the schedule
    // keeps those it holds, as a report changes nothing of the project.
    ActivityManager* schedule = nullptr;
    if (project_)
        if (LayoutData* layout = project_->activeLayout())
            if (Storepoint* storepoint = layout->storepoint())
                schedule = storepoint->activityManager();
    struct FreshTotals {
        explicit FreshTotals(ActivityManager* schedule) : schedule_(schedule)
        {
            if (!schedule_)
                return;
            schedule_->listCostAccounts(held_);
            schedule_->recomputeCostAccountTotals();
        }
        ~FreshTotals()
        {
            if (schedule_)
                schedule_->setCostAccounts(held_, schedule_->nextAccountId());
        }
        FreshTotals(const FreshTotals&) = delete;
        FreshTotals& operator=(const FreshTotals&) = delete;
        ActivityManager* schedule_;
        std::vector<TreeAccount> held_;
    };
    std::string html;
    {
        // The table modifiers read the accounts as the template expands.
        const FreshTotals totals(schedule);
        fillDictionary(dictionary);
        tpl->ExpandWithData(&html, &dictionary, nullptr);
    }
    return wxString::FromUTF8(html.c_str(), std::strlen(html.c_str()));
}
