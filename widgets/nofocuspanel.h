// NoFocusPanel: a panel that never takes the keyboard focus itself. A plain
// panel without controls on it takes the focus when Tab reaches it or when
// its dialog opens, and then shows nothing and answers no key; this one is a
// backdrop for texts and pictures only. Controls placed on it take the focus
// as usual.
#pragma once

#include <wx/panel.h>

class NoFocusPanel : public wxPanel {
public:
    NoFocusPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER,
                 const wxString& name = "panel")
        : wxPanel(parent, id, pos, size, style, name)
    {
        m_container.DisableSelfFocus();
    }
};
