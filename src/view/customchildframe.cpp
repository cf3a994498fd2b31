#include "view/customchildframe.h"

#include "view/projectview.h"

CustomMDIChildFrame::CustomMDIChildFrame(wxDocument* document, ProjectView* view,
                                         wxMDIParentFrame* parent, wxWindowID id,
                                         const wxString& title, const wxPoint& pos,
                                         const wxSize& size, long style, const wxString& name)
    : wxDocMDIChildFrame(document, view, parent, id, title, pos, size, style, name), view_(view)
{
    if (view)
        SetAcceleratorTable(view->acceleratorTable());
    // The window only holds the project's panes. Were it focusable itself,
    // the toolkit would stop Tab on it instead of walking into and through
    // the fields it holds (the activity editor's among them).
    SetCanFocus(false);
}

void CustomMDIChildFrame::SetIcons(const wxIconBundle& icons)
{
    wxDocMDIChildFrame::SetIcons(icons);
    m_icons = icons;
}

CustomMDIChildFrame::~CustomMDIChildFrame()
{
    if (findDialog_)
        findDialog_->Destroy();
}
