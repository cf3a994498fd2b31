// The loose text editor: the docked pane ("Text Editor") in which the user
// types the view's current loose text of the network diagram, chooses its
// font and colour, and deletes it. Edits go into the layout keystroke by
// keystroke so the diagram follows the typing; they become one undoable
// "Change text" when the user accepts them (Enter, closing the pane) or the
// editor moves on to another text or to none. The editor follows every
// change of the current text, also those of an undo or a redo, and takes
// no typing while there is no current text.
#pragma once

#include <memory>

#include <wx/panel.h>
#include <wx/weakref.h>

#include "layout/fontdescription.h"
#include "layout/loosetext.h"
#include "view/viewpanes.h"

class FontButton;
class LayoutData;
class ProjectView;
class wxButton;
class wxIdleEvent;
class wxKeyEvent;
class wxTextCtrl;

class LooseTextEdit : public wxPanel, public LooseTextPane {
public:
    // The colour button is the editor's own addition: the desktop's font
    // dialog chooses no colours.
    enum : int { ID_TEXT = 4989, ID_FONT = 4990, ID_DELETE = 4991, ID_COLOUR = 4992 };

    LooseTextEdit();
    LooseTextEdit(ProjectView* view, wxWindow* parent, wxWindowID id = wxID_ANY,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxTAB_TRAVERSAL, const wxString& name = "panel");

    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                const wxSize& size, long style, const wxString& name);

    // Commits the edits of the text shown before (one "Change text") when
    // the view's current text is another, then shows the current one.
    void loadCurrentText() override;
    void focusText() override;
    // The typing not kept yet becomes one "Change text" now.
    bool commitTyping() override;
    bool holdsTyping() const override;
    void dropTyping() override;

    // Puts the controls' text, font and colour into the current loose text.
    void applyControls();
    // After the font dialog's OK: takes its font and colour.
    void takeFont(const FontDescription& font, const wxColour& colour);

    wxTextCtrl* textControl() const { return text_; }
    wxTextCtrl* summaryControl() const { return summary_; }
    FontButton* fontButton() const { return fontButton_; }
    wxButton* deleteButton() const { return deleteButton_; }

    // "Face - 12 point", then " - Underlined", " - Bold", " - Italic".
    static wxString fontSummary(const FontDescription& font);

private:
    void createControls();
    // Loading, with or without taking the keyboard for a new text.
    void load(bool takeFocus);
    // Loads again when the view's current text is another than the one
    // shown, or was changed by something else than this editor (an undo, a
    // redo, a move). Run whenever the program is idle, so the editor
    // follows every change of the current text once the change is done,
    // outside any command.
    void followCurrentText();
    // Submits the edits of the text last loaded, if it still differs from
    // how it was loaded; what it then holds is the new starting point.
    // False, the edits still pending, when the history did not keep them.
    bool commitPending();
    // The text last loaded as the layout holds it now, when it is the
    // shown layout's; null otherwise.
    std::shared_ptr<LayoutData> shownOwner() const;
    // A change made elsewhere (undo, redo, a move) is a step of its own:
    // the editor starts again from the text as the layout holds it.
    void followOutsideChange(const LayoutData& layout);
    void onText(wxCommandEvent& event);
    void onFont(wxCommandEvent& event);
    void onColour(wxCommandEvent& event);
    // After the font or colour dialog: the keys back on `opener`.
    void keysBackTo(wxWindow* opener);
    void onDelete(wxCommandEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onClose(wxCloseEvent& event);
    void onCharHook(wxKeyEvent& event);
    // The keyboard goes back to the view once the pane is gone.
    void giveKeysBack();
    void onIdle(wxIdleEvent& event);

    ProjectView* view_ = nullptr;
    // Goes null with the view, which may go before its windows do.
    wxWeakRef<wxEvtHandler> viewAlive_;
    int lastId_ = -1;
    // The layout the last text belongs to: a change of layout ends the
    // edit without reaching into another layout's texts.
    std::weak_ptr<LayoutData> lastLayout_;
    std::unique_ptr<LooseText> before_;
    // The text as this editor last loaded or wrote it.
    std::unique_ptr<LooseText> written_;
    // The shown text's font as the layout keeps it; only a choice in the
    // font dialog replaces it.
    FontDescription font_;
    wxTextCtrl* summary_ = nullptr;
    FontButton* fontButton_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    wxButton* deleteButton_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(LooseTextEdit);
    wxDECLARE_EVENT_TABLE();
};

// The panes of a project window that this library makes: the loose text
// editor. Libraries that add panes of their own derive from it.
class DialogPaneFactory : public ViewPaneFactory {
public:
    wxWindow* createLooseTextEditor(wxWindow* parent, ProjectView& view) override;
    // The activity editor and the activity code selector (src/editor).
    wxWindow* createActivityEditor(wxWindow* parent, ProjectView& view) override;
    wxWindow* createCodeSelector(wxWindow* parent, ProjectView& view) override;
    // The predecessor and successor panels and the task notes.
    wxWindow* createRelationshipPanel(wxWindow* parent, ProjectView& view,
                                      bool successors) override;
    wxWindow* createTaskNotes(wxWindow* parent, ProjectView& view) override;
    wxWindow* createResourceAssignment(wxWindow* parent, ProjectView& view) override;
    wxWindow* createResourceUtilization(wxWindow* parent, ProjectView& view) override;
};
