// The report modifiers "x-cpm-checker-table=" (the last ZAV Ivizozi run's
// limits and results, then the stored explanations), "x-cost-account-table="
// (the cost-account tree with chosen money columns) and
// "x-activity-code-table=" (every code's values and how many activities
// carry each).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <ctemplate/template_modifiers.h>
#include <wx/string.h>

#include "model/cpmchecker.h"

class Activity;
class ProjectData;

class CPMCheckerTableModifier : public ctemplate::TemplateModifier {
public:
    void Modify(const char* in, size_t inlen, const ctemplate::PerExpandData* data,
                ctemplate::ExpandEmitter* outbuf, const std::string& arg) const override;
    static wxString table(const ProjectData& project);
};

class CostAccountTableModifier : public ctemplate::TemplateModifier {
public:
    void Modify(const char* in, size_t inlen, const ctemplate::PerExpandData* data,
                ctemplate::ExpandEmitter* outbuf, const std::string& arg) const override;
    static wxString table(const ProjectData& project, const wxString& argument);
};

class ActivityCodeTableModifier : public ctemplate::TemplateModifier {
public:
    void Modify(const char* in, size_t inlen, const ctemplate::PerExpandData* data,
                ctemplate::ExpandEmitter* outbuf, const std::string& arg) const override;
    static wxString table(const ProjectData& project);
};

// "Unknown" while the checker never ran; otherwise "Failed", "Passed",
// "Passed with Explanations" or "Unknown".
wxString cpmResultTypeText(const ProjectData& project, CPMResultType result);

// One block per entry: "<b>TITLE - ID (In Use)</b><br>", the text, "<p>".
void writeExplanations(wxString& out, const wxString& title,
                       const std::vector<std::pair<wxString, Explanation>>& entries);

// Cost columns: 1 "name", 2 "budget", 3 "billed", 4 "budget-remaining",
// 5 "est-remaining-cost", 6 "est-total-cost", 7 "est-total-variance"; any
// other key is 0.
int costColumnFromKey(const wxString& key);
// "Account Name", "Budget", ...; empty for 0.
wxString costColumnName(int kind);
