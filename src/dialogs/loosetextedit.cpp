#include "dialogs/loosetextedit.h"

#include <wx/button.h>
#include <wx/docview.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "app/colorbutton.h"
#include "app/fontbutton.h"
#include "app/projectdocument.h"
#include "command/loosetextcommands.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/predsuccpanel.h"
#include "dialogs/tasknotes.h"
#include "editor/codeselector.h"
#include "editor/editactivity.h"
#include "layout/layoutdata.h"
#include "resource/assignresources.h"
#include "resource/utilizationwindow.h"
#include "view/projectview.h"
#include "widgets/focusreturn.h"

wxIMPLEMENT_DYNAMIC_CLASS(LooseTextEdit, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(LooseTextEdit, wxPanel)
    EVT_TEXT(LooseTextEdit::ID_TEXT, LooseTextEdit::onText)
    EVT_BUTTON(LooseTextEdit::ID_FONT, LooseTextEdit::onFont)
    EVT_BUTTON(LooseTextEdit::ID_COLOUR, LooseTextEdit::onColour)
    EVT_BUTTON(LooseTextEdit::ID_DELETE, LooseTextEdit::onDelete)
    EVT_CLOSE(LooseTextEdit::onClose)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    bool submit(ProjectView & view, wxCommand * command)
    {
        wxDocument* document = view.GetDocument();
        wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr;
        if (!processor) {
            delete command;
            return false;
        }
        return processor->Submit(command);
    }

    // The button shows a font of the framework's list.
    wxFont* listFont(const FontDescription& description)
    {
        const wxFont font = makeWxFont(description);
        return wxTheFontList->FindOrCreateFont(font.GetPointSize(), font.GetFamily(),
                                               font.GetStyle(), font.GetWeight(),
                                               font.GetUnderlined(), font.GetFaceName());
    }

}  // namespace

LooseTextEdit::LooseTextEdit() = default;

LooseTextEdit::LooseTextEdit(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
{
    Create(view, parent, id, pos, size, style, name);
}

bool LooseTextEdit::Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name)
{
    view_ = view;
    viewAlive_ = view;
    if (!wxPanel::Create(parent, id, pos, size, style, name))
        return false;
    createControls();
    // The view's shortcuts (F9) work also while the editor floats.
    if (view_)
        SetAcceleratorTable(view_->acceleratorTable());
    text_->Bind(wxEVT_KEY_DOWN, &LooseTextEdit::onKeyDown, this);
    Bind(wxEVT_CHAR_HOOK, &LooseTextEdit::onCharHook, this);
    Bind(wxEVT_IDLE, &LooseTextEdit::onIdle, this);
    loadCurrentText();
    return true;
}

void LooseTextEdit::createControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(top, 0, wxEXPAND, 0);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Font")), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    summary_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxTE_READONLY | wxTE_RICH2);
    top->Add(summary_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    fontButton_ = new FontButton(this, ID_FONT);
    top->Add(fontButton_, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, 5);
    top->Add(fontButton_->makeColourButton(ID_COLOUR), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    text_ =
        new wxTextCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                       wxTE_MULTILINE | wxTE_RICH2 | wxTE_DONTWRAP | wxHSCROLL | wxTE_NOHIDESEL);
    sizer->Add(text_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(bottom, 0, wxEXPAND, 0);
    deleteButton_ =
        new wxButton(this, ID_DELETE, _("Delete"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    bottom->Add(deleteButton_, 0, wxLEFT | wxBOTTOM, 5);
    bottom->AddStretchSpacer(1);
}

wxString LooseTextEdit::fontSummary(const FontDescription& font)
{
    wxString summary = wxString::Format("%s - %d point", font.face, font.points);
    if (font.underline)
        summary += " - Underlined";
    if (font.weight == FontWeight::Bold)
        summary += " - Bold";
    if (font.style == FontStyle::Italic)
        summary += " - Italic";
    return summary;
}

bool LooseTextEdit::commitPending()
{
    if (!view_ || lastId_ == -1 || !before_)
        return true;
    const std::shared_ptr<LayoutData> owner = lastLayout_.lock();
    if (!owner || !owner->hasLooseText(lastId_))
        return true;
    if (owner != view_->shownLayout()) {
        // Another layout is shown now: the text keeps its edits as a step
        // of that layout's own.
        const LooseText now = owner->looseText(lastId_);
        if (now != *before_) {
            const ProjectDocument::ApplyingTyping own(view_->GetDocument());
            if (!submit(*view_,
                        new LooseTextManipCommand(now, lastId_, *before_, view_, owner)))
                return false;
        }
        before_ = std::make_unique<LooseText>(now);
        written_ = std::make_unique<LooseText>(now);
        return true;
    }
    followOutsideChange(*owner);
    const LooseText after = owner->looseText(lastId_);
    if (after != *before_) {
        const LooseText before = *before_;
        // The layout shows the typing already: the step only records it,
        // and reloads nothing that holds typing of its own, so it passes
        // whatever the other panes hold (typing they refuse included).
        // Refused, the text would stand in the layout with no step to undo
        // it by and no mark of a change.
        const ProjectDocument::ApplyingTyping own(view_->GetDocument());
        // The command's Do writes `after` again and marks the document.
        if (!submit(*view_, new LooseTextManipCommand(after, lastId_, before, view_)))
            return false;
    }
    before_ = std::make_unique<LooseText>(after);
    written_ = std::make_unique<LooseText>(after);
    return true;
}

std::shared_ptr<LayoutData> LooseTextEdit::shownOwner() const
{
    if (!view_ || !viewAlive_ || lastId_ == -1)
        return nullptr;
    std::shared_ptr<LayoutData> owner = lastLayout_.lock();
    if (!owner || owner != view_->shownLayout() || !owner->hasLooseText(lastId_))
        return nullptr;
    return owner;
}

bool LooseTextEdit::holdsTyping() const
{
    const std::shared_ptr<LayoutData> owner = shownOwner();
    return owner && before_ && owner->looseText(lastId_) != *before_;
}

void LooseTextEdit::dropTyping()
{
    const std::shared_ptr<LayoutData> owner = shownOwner();
    if (!owner || !before_ || owner->looseText(lastId_) == *before_)
        return;
    owner->updateLooseText(lastId_, *before_);
    written_ = std::make_unique<LooseText>(*before_);
    if (wxDocument* document = view_->GetDocument()) {
        ProjectViewUpdateHints hint(UpdateMask::CanvasOnly);
        document->UpdateAllViews(nullptr, &hint);
    }
    load(false);
}

void LooseTextEdit::followOutsideChange(const LayoutData& layout)
{
    if (lastId_ == -1 || !written_ || !layout.hasLooseText(lastId_))
        return;
    const LooseText now = layout.looseText(lastId_);
    if (now == *written_)
        return;
    before_ = std::make_unique<LooseText>(now);
    written_ = std::make_unique<LooseText>(now);
}

void LooseTextEdit::loadCurrentText()
{
    load(true);
}

void LooseTextEdit::followCurrentText()
{
    if (!view_ || !viewAlive_)
        return;
    LayoutData* layout = view_->activeLayout();
    const int current = view_->selectedLooseText();
    const bool held = current != -1 && layout && layout->hasLooseText(current);
    bool stale = (held ? current : -1) != lastId_ || lastLayout_.lock() != view_->shownLayout();
    if (!stale && held)
        stale = !written_ || layout->looseText(current) != *written_;
    // The keyboard stays where the user has it.
    if (stale)
        load(false);
}

void LooseTextEdit::load(bool takeFocus)
{
    if (!view_)
        return;
    LayoutData* layout = view_->activeLayout();
    const std::shared_ptr<LayoutData> shown = view_->shownLayout();
    const int current = view_->selectedLooseText();
    const bool held = current != -1 && layout && layout->hasLooseText(current);
    const bool sameLayout = lastLayout_.lock() == shown;
    if (lastId_ != current || !sameLayout) {
        commitPending();
        before_ = held ? std::make_unique<LooseText>(layout->looseText(current)) : nullptr;
        written_ = held ? std::make_unique<LooseText>(*before_) : nullptr;
        lastLayout_ = shown;
    } else if (held) {
        followOutsideChange(*layout);
    }
    wxString summary;
    wxString text;
    if (held) {
        const LooseText loaded = layout->looseText(current);
        font_ = loaded.font;
        summary = fontSummary(font_);
        fontButton_->font = listFont(font_);
        fontButton_->setTextColour(loaded.colour());
        summary_->SetForegroundColour(loaded.colour());
        summary_->SetDefaultStyle(wxTextAttr(loaded.colour()));
        text = loaded.text();
    }
    summary_->ChangeValue(summary);
    // Loading is not typing: no change event.
    text_->ChangeValue(text);
    // Without a text there is nothing to type into: the field is disabled
    // rather than left open and blank, since typing would go nowhere.
    // The keys any of them held (Delete's, after it deleted the text) go to
    // the font summary rather than nowhere, so that Ctrl+Z (which brings the
    // text back) and Escape still reach the editor.
    const bool parked = held && holdsFocus(summary_) && !text_->IsThisEnabled();
    for (wxWindow* control : {static_cast<wxWindow*>(text_), static_cast<wxWindow*>(fontButton_),
                              static_cast<wxWindow*>(fontButton_->colourButton()),
                              static_cast<wxWindow*>(deleteButton_)})
        enableKeepingFocus(control, held, summary_);
    // Keys parked there while there was no text go on to the text when one
    // is back (Ctrl+Z after Delete): the summary takes no typing.
    if (parked)
        text_->SetFocus();
    if (held && current != lastId_) {
        text_->SelectAll();
        if (takeFocus)
            text_->SetFocus();
    }
    // With no current text nothing is pending any more.
    lastId_ = held ? current : -1;
    if (!held) {
        before_.reset();
        written_.reset();
    }
}

void LooseTextEdit::focusText()
{
    text_->SetFocus();
}

bool LooseTextEdit::commitTyping()
{
    return commitPending();
}

void LooseTextEdit::applyControls()
{
    // The typing goes into the text the editor shows: the view's current
    // one, unless a change of it has not been followed yet, in which case
    // it still reaches the text it was typed into and becomes that text's
    // change when the editor follows.
    if (!view_ || lastId_ == -1)
        return;
    const std::shared_ptr<LayoutData> layout = lastLayout_.lock();
    if (!layout || layout != view_->shownLayout() || !layout->hasLooseText(lastId_))
        return;
    followOutsideChange(*layout);
    LooseText changed = layout->looseText(lastId_);
    changed.font = font_;
    if (fontButton_->textColour.IsOk())
        changed.setColour(fontButton_->textColour);
    changed.setText(text_->GetValue());
    if (!layout->updateLooseText(lastId_, changed))
        return;
    written_ = std::make_unique<LooseText>(changed);
    if (wxDocument* document = view_->GetDocument()) {
        ProjectViewUpdateHints hint(UpdateMask::CanvasOnly);
        document->UpdateAllViews(nullptr, &hint);
    }
}

void LooseTextEdit::takeFont(const FontDescription& font, const wxColour& colour)
{
    font_ = font;
    fontButton_->font = listFont(font_);
    if (colour.IsOk())
        fontButton_->setTextColour(colour);
    applyControls();
    loadCurrentText();
}

void LooseTextEdit::onText(wxCommandEvent& event)
{
    applyControls();
    event.Skip();
}

void LooseTextEdit::onFont(wxCommandEvent&)
{
    if (lastId_ == -1)
        return;
    const bool chosen = fontButton_->chooseFont();
    keysBackTo(fontButton_);
    if (chosen)
        takeFont(fontButton_->font ? describeFont(*fontButton_->font) : font_,
                 fontButton_->textColour);
}

void LooseTextEdit::onColour(wxCommandEvent&)
{
    if (lastId_ == -1)
        return;
    const bool chosen = fontButton_->chooseColour();
    keysBackTo(fontButton_->colourButton());
    if (chosen)
        takeFont(font_, fontButton_->textColour);
}

void LooseTextEdit::keysBackTo(wxWindow* opener)
{
    // The desktop's dialog, closing, hands the keys to the program's main
    // window rather than to a floating editor: they go back to the button
    // that opened it, in its window, once the dialog is gone.
    wxWeakRef<wxWindow> button(opener);
    wxWeakRef<wxWindow> text(text_);
    CallAfter([button, text] {
        wxWindow* anchor = button ? button.get() : text.get();
        auto* top = anchor ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(anchor)) : nullptr;
        if (!top || !top->IsShown())
            return;
        if (!top->IsActive())
            top->Raise();
        returnFocus(button.get(), text.get());
    });
}

void LooseTextEdit::onDelete(wxCommandEvent&)
{
    if (!view_)
        return;
    const int current = view_->selectedLooseText();
    if (current == -1)
        return;
    // The typing first, so that undoing the deletion and then the typing
    // each take one step.
    if (!commitPending())
        return;
    // Held back (typing another pane refuses), the text stays as it is,
    // the user told why by the history.
    if (!submit(*view_, new LooseTextDeleteCommand(current, view_)))
        return;
    // The pane stays with nothing in it to type into or press: the keys go
    // to the font summary as Delete goes grey.
    loadCurrentText();
}

void LooseTextEdit::onKeyDown(wxKeyEvent& event)
{
    const bool enter = event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER;
    if (enter && !event.ControlDown() && !event.ShiftDown()) {
        // Enter accepts the typing: one change, then the pane goes. Taking
        // it at once, rather than waiting for the idle commit, means no
        // typed text is lost with the pane.
        if (commitPending() && view_)
            view_->showLooseTextEditor(false);
        return;
    }
    event.Skip();
}

void LooseTextEdit::onClose(wxCloseEvent& event)
{
    // Closing accepts the typing too (a closed pane must not take the
    // user's text with it), and the keyboard goes back to the view rather
    // than staying in a hidden field.
    commitPending();
    // The docking library hides the pane and takes its floating window
    // down after this handler; the focus moves once that is done.
    giveKeysBack();
    event.Skip();
}

void LooseTextEdit::giveKeysBack()
{
    // To the view's home (the chart), once the pane is down: the main
    // frame would hand them to its first control, the Task Notes beside
    // the chart or the project tabs, where the next letter would go.
    if (view_ && viewAlive_)
        view_->restoreKeysSoon();
}

void LooseTextEdit::onCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (!view_) {
        event.Skip();
        return;
    }
    // Escape, wherever the keys are in the editor, puts it away as its close
    // box does: the typing is kept.
    if (key == WXK_ESCAPE && modifiers == wxMOD_NONE) {
        if (!commitPending())
            return;
        view_->showLooseTextEditor(false);
        giveKeysBack();
        return;
    }
    // The Edit menu's Undo and Redo keys, and the File menu's Save: the
    // floating editor is a window of its own, without the menu's shortcuts.
    // The view keeps the typing as a step of its own first.
    if ((key == 'Z' || key == 'Y' || key == 'S') && modifiers == wxMOD_CONTROL) {
        wxCommandEvent command(wxEVT_MENU, key == 'Z'   ? wxID_UNDO
                                           : key == 'Y' ? wxID_REDO
                                                        : wxID_SAVE);
        command.SetEventObject(this);
        HandleWindowEvent(command);
        return;
    }
    event.Skip();
}

void LooseTextEdit::onIdle(wxIdleEvent& event)
{
    event.Skip();
    followCurrentText();
}

wxWindow* DialogPaneFactory::createLooseTextEditor(wxWindow* parent, ProjectView& view)
{
    return new LooseTextEdit(&view, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL, "panel");
}

wxWindow* DialogPaneFactory::createActivityEditor(wxWindow* parent, ProjectView& view)
{
    return new EditActivity(parent, view);
}

wxWindow* DialogPaneFactory::createCodeSelector(wxWindow* parent, ProjectView& view)
{
    return new ActivityCodeSelector(&view, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL, "panel");
}

wxWindow* DialogPaneFactory::createRelationshipPanel(wxWindow* parent, ProjectView& view,
                                                     bool successors)
{
    return new PredSuccPanel(&view, !successors, parent, wxID_ANY, wxDefaultPosition,
                             wxSize(400, 300));
}

wxWindow* DialogPaneFactory::createTaskNotes(wxWindow* parent, ProjectView& view)
{
    return new TaskNotes(&view, parent, 10000, _("Task Notes"), wxDefaultPosition,
                         wxSize(400, 300));
}

wxWindow* DialogPaneFactory::createResourceAssignment(wxWindow* parent, ProjectView& view)
{
    return new AssignResources(view, parent);
}

wxWindow* DialogPaneFactory::createResourceUtilization(wxWindow* parent, ProjectView& view)
{
    auto* window = new ResourceUtilizationWindow(view, parent);
    window->Hide();
    return window;
}
