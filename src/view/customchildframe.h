// The project window: the document's child frame inside the main frame. It
// carries the view's accelerators and the state of the find-and-replace
// dialog that searches the project.
#pragma once

#include <wx/docmdi.h>
#include <wx/fdrepdlg.h>

class ProjectView;

class CustomMDIChildFrame : public wxDocMDIChildFrame {
public:
    CustomMDIChildFrame(wxDocument* document, ProjectView* view, wxMDIParentFrame* parent,
                        wxWindowID id, const wxString& title, const wxPoint& pos,
                        const wxSize& size, long style, const wxString& name);
    ~CustomMDIChildFrame() override;

    // The window keeps its icons also where the toolkit's tabbed child
    // frames would drop them.
    void SetIcons(const wxIconBundle& icons) override;

    ProjectView* projectView() const { return view_; }
    wxFindReplaceData& findData() { return findData_; }
    wxFindReplaceDialog* findDialog() const { return findDialog_; }
    void setFindDialog(wxFindReplaceDialog* dialog) { findDialog_ = dialog; }
    bool dialogOpen() const { return dialogOpen_; }
    void setDialogOpen(bool open) { dialogOpen_ = open; }
    const wxString& lastMatch() const { return lastMatch_; }
    void setLastMatch(const wxString& match) { lastMatch_ = match; }
    bool replaceAllRunning() const { return replaceAllRunning_; }
    void setReplaceAllRunning(bool running) { replaceAllRunning_ = running; }

private:
    ProjectView* view_;
    wxFindReplaceData findData_;
    wxFindReplaceDialog* findDialog_ = nullptr;
    bool dialogOpen_ = false;
    wxString lastMatch_;
    bool replaceAllRunning_ = false;
};
