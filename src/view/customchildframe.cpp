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
