// A question with mutually exclusive answers shown as radio buttons.
#pragma once

#include <map>

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxBoxSizer;
class wxRadioButton;
class wxStaticText;

class PromptRadio : public wxDialog {
public:
    enum : int { ID_FIRST_CHOICE = 11000 };

    PromptRadio();
    PromptRadio(const wxArrayString& choices, wxWindow* parent, const wxString& message,
                wxWindowID id = 10002, const wxString& caption = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);

    // The chosen index; -1 until OK.
    int selection() const { return selection_; }
    wxRadioButton* radioButton(int index) const;
    wxStaticText* messageControl() const { return messageText_; }

private:
    void Init();
    void createControls();
    void onOK(wxCommandEvent& event);

    wxString message_;
    wxArrayString choices_;
    wxStaticText* messageText_ = nullptr;
    wxBoxSizer* radioSizer_ = nullptr;
    std::map<int, wxRadioButton*> radioButtons_;
    int selection_ = -1;

    wxDECLARE_DYNAMIC_CLASS(PromptRadio);
    wxDECLARE_EVENT_TABLE();
};

// Asks `message` with the `choices` over `parent`; `index` receives the
// chosen index (-1 after Cancel). Answers wxID_OK or wxID_CANCEL.
int promptRadio(const wxString& message, const wxString& caption, int& index,
                const wxArrayString& choices, wxWindow* parent);
