/*
 * Collects a text in a small modal dialog and turns it into a replacement of the schedule's whole
 * list of explanations. explainFinding first rules out kinds and activities it cannot serve, then
 * runs the dialog, and after OK builds the list as it was and as it will be. Both lists go into
 * one ExplanationsCommand, submitted to the document's command processor. The dialog itself only
 * shows the kind and the activity and hands back the text.
 */
#include "dialogs/createexplanation.h"

#include <wx/button.h>
#include <wx/docview.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "command/explanationscommand.h"
#include "model/activitymanager.h"
#include "view/projectview.h"

wxIMPLEMENT_DYNAMIC_CLASS(CreateExplanation, wxDialog);

CreateExplanation::CreateExplanation() = default;

CreateExplanation::CreateExplanation(ExplanationType type, const wxString& activityId,
                                     wxWindow* parent, wxWindowID id, const wxString& caption,
                                     const wxPoint& pos, const wxSize& size, long style)
{
    Create(type, activityId, parent, id, caption, pos, size, style);
}

bool CreateExplanation::Create(ExplanationType type, const wxString& activityId, wxWindow* parent,
                               wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    type_ = type;
    activityId_ = &activityId;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // The values are filled in after the fit, so the dialog's first size comes from the captions,
    // the text box and the buttons, not from the length of the activity id.
    typeValue_->SetLabel(explanationTypeName(type_));
    activityValue_->SetLabel(*activityId_);
    return true;
}

void CreateExplanation::createControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 5);
    // The grid has two columns, so each call adds one full row: the caption and an empty value,
    // which is returned for Create to fill.
    const auto row = [this, grid](const wxString& label) {
        grid->Add(new wxStaticText(this, wxID_STATIC, label), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* value = new wxStaticText(this, wxID_STATIC, wxEmptyString);
        grid->Add(value, 1, wxEXPAND | wxALL, 5);
        return value;
    };
    typeValue_ = row(_("Type:"));
    activityValue_ = row(_("Activity:"));
    text_ = new wxTextCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, wxSize(350, 80),
                           wxTE_MULTILINE);
    sizer->Add(text_, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

wxString CreateExplanation::getText() const
{
    return text_->GetValue();
}

bool explainFinding(ProjectView& view, wxWindow* parent, const wxString& activityId,
                    ExplanationType type)
{
    if (!isFindingKind(type) || type == ExplanationType::OpenStart ||
        type == ExplanationType::OpenFinish)
        return false;
    // Checked before the dialog opens, so the user is not asked for a text that has no activity to
    // belong to.
    ActivityManager* manager = view.activityManager();
    if (!manager || !manager->hasActivity(activityId))
        return false;
    CreateExplanation dialog(type, activityId, parent, 10001, _("Create Explanation"),
                             wxDefaultPosition, wxSize(400, 200),
                             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (dialog.ShowModal() != wxID_OK)
        return false;

    const ExplanationEntries before = explanationEntries(*manager);
    ExplanationEntries after;
    // Copies all entries but those with both this activity and this kind. With A/x, A/y and B/x
    // present, explaining A/x keeps A/y and B/x and then appends the new A/x at the end.
    for (const auto& entry : before)
        if (entry.first != activityId || entry.second.type != type)
            after.push_back(entry);
    after.emplace_back(activityId, Explanation(dialog.getText(), type));
    wxDocument* document = view.GetDocument();
    wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr;
    // Without a processor the command is not even created and the result is false. Otherwise
    // Submit takes ownership of it and reports whether it was carried out.
    return processor && processor->Submit(
                            new ExplanationsCommand(&view, _("Create Explanation"), before, after));
}
