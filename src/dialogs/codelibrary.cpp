/*
 * Edits a schedule's codes and their values in a tree that serves as a working copy, and turns the
 * result into one command on OK. Create reads the names before it builds and fills the tree, and
 * the rows filled then carry their opening names as item data. Edits touch only the tree, apart
 * from deletions, which are also noted in two members because a deleted row can no longer be
 * inspected. On OK, changes() compares each row's text with its item data: a differing text is a
 * rename, and missing data marks an addition.
 */
#include "dialogs/codelibrary.h"

#include <algorithm>
#include <deque>
#include <memory>

#include <wx/button.h>
#include <wx/docview.h>
#include <wx/imaglist.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>
#include <boost/filesystem/path.hpp>

#include "app/embeddedgraphics.h"
#include "app/loadprogress.h"
#include "app/mainquorviaframe.h"
#include "app/quorviaapp.h"
#include "app/shellhooks.h"
#include "base/notifier.h"
#include "base/text.h"
#include "dialogs/otherprojectfile.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "projectfile/projectfileprogress.h"
#include "projectfile/projectserializer.h"
#include "view/projectview.h"
#include "widgets/focusreturn.h"
#include "widgets/treelistctrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(CodeLibrary, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CodeLibrary, wxDialog)
    EVT_BUTTON(CodeLibrary::ID_ADD_CODE, CodeLibrary::onAddCode)
    EVT_BUTTON(CodeLibrary::ID_ADD_VALUE, CodeLibrary::onAddValue)
    EVT_BUTTON(CodeLibrary::ID_EDIT, CodeLibrary::onEdit)
    EVT_BUTTON(CodeLibrary::ID_DELETE, CodeLibrary::onDelete)
    EVT_BUTTON(CodeLibrary::ID_MOVE_UP, CodeLibrary::onMoveUp)
    EVT_BUTTON(CodeLibrary::ID_MOVE_DOWN, CodeLibrary::onMoveDown)
    EVT_BUTTON(CodeLibrary::ID_SPELL_CHECK, CodeLibrary::onSpellCheck)
    EVT_BUTTON(CodeLibrary::ID_IMPORT, CodeLibrary::onImport)
    EVT_BUTTON(wxID_OK, CodeLibrary::onOk)
    EVT_BUTTON(wxID_HELP, CodeLibrary::onHelp)
    EVT_TREE_END_LABEL_EDIT(CodeLibrary::ID_TREE, CodeLibrary::onEndLabelEdit)
    EVT_TREE_SEL_CHANGED(CodeLibrary::ID_TREE, CodeLibrary::onSelectionChanged)
    EVT_TREE_KEY_DOWN(CodeLibrary::ID_TREE, CodeLibrary::onTreeKey)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    constexpr int kCodeLibraryHelp = 1018;
    // Serves both as the range of the progress dialog and as the step count given to
    // DialogLoadProgress, so the two stay in agreement.
    constexpr int kLoadSteps = 11;
    // The numbers are positions in the tree's image list, so createControls must add the bitmaps
    // in this same order.
    enum Image : int { CodeImage = 0, OpenCodeImage = 1, ValueImage = 2 };

    // An unavailable graphic is replaced by a 16 by 16 bitmap, the size of the image list, so that
    // the entry still takes its place and the Image numbers after it keep their meaning.
    wxBitmap treeImage(const char* name)
    {
        const wxBitmap& bitmap = EmbeddedGraphics::getBitmap(name);
        return bitmap.IsOk() ? bitmap : wxBitmap(16, 16);
    }

}  // namespace

// Leaves the dialog without a window or controls; Create must succeed before any method that uses
// the tree is called.
CodeLibrary::CodeLibrary() = default;

CodeLibrary::CodeLibrary(ProjectView* view, wxWindow* parent, wxWindowID id,
                         const wxString& caption, const wxPoint& pos, const wxSize& size,
                         long style)
{
    Create(view, parent, id, caption, pos, size, style);
}

CodeLibrary::~CodeLibrary() = default;

// The names must be read before fillTree, which builds the rows from codeNames_ and codeValues_.
// Without a view or an activity manager both stay empty and the tree holds only its hidden root.
// When the window itself cannot be created, false is returned before any control exists.
bool CodeLibrary::Create(ProjectView* view, wxWindow* parent, wxWindowID id,
                         const wxString& caption, const wxPoint& pos, const wxSize& size,
                         long style)
{
    view_ = view;
    if (ActivityManager* manager = view_ ? view_->activityManager() : nullptr)
        manager->listActivityCodes(codeNames_, codeValues_);
    // Stops command events of the dialog's controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    fillTree();
    // Comes after the tree is filled and all controls are in the sizer, because the smallest size
    // of the dialog is worked out from them.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CodeLibrary::createControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(top, 1, wxEXPAND | wxALL, 5);
    tree_ =
        new TreeListCtrl(this, ID_TREE, wxDefaultPosition, wxDefaultSize,
                         wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT |
                             wxTR_FULL_ROW_HIGHLIGHT | wxWANTS_CHARS | wxSIMPLE_BORDER);
    tree_->SetMinSize(wxSize(300, 230));
    // Enter on a code opens or closes its values; only on a value does it
    // reach OK.
    tree_->KeepActivationOfBranches();
    top->Add(tree_, 1, wxEXPAND | wxALL, 5);
    tree_->AddColumn(TreeListColumnInfo(_("Name"), 200, wxALIGN_LEFT, -1, true, false));
    // Only the name column takes label edits; the usage column is text that the dialog writes
    // itself.
    tree_->SetColumnEditable(0, true);
    tree_->AddColumn(TreeListColumnInfo(_("Used By"), 80, wxALIGN_LEFT, -1, true, false));
    auto* images = new wxImageList(16, 16, true);
    images->Add(treeImage("folder_open_table_png"));
    images->Add(treeImage("folder_open_table_png"));
    images->Add(treeImage("table_insert_row_png"));
    // The tree takes ownership of the image list here, so it is not deleted by the dialog.
    tree_->AssignImageList(images);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    const auto button = [this, buttons](int id, const wxString& label) {
        auto* b = new wxButton(this, id, label);
        buttons->Add(b, 0, wxEXPAND | wxALL, 2);
        return b;
    };
    // Each gap has a stretch share of one, so spare height is spread evenly between the groups of
    // buttons.
    const auto gap = [buttons]() { buttons->Add(5, 5, 1, wxEXPAND, 0); };
    button(ID_ADD_CODE, _("Add Code"));
    button(ID_ADD_VALUE, _("Add Value"));
    gap();
    button(ID_EDIT, _("Edit"));
    gap();
    button(ID_DELETE, _("Delete"));
    gap();
    moveUp_ = button(ID_MOVE_UP, _("Move Up"));
    moveDown_ = button(ID_MOVE_DOWN, _("Move Down"));
    gap();
    button(ID_SPELL_CHECK, _("Spell Check"));
    button(ID_IMPORT, _("Import..."));

    sizer->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
    auto* standard = new wxStdDialogButtonSizer;
    standard->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    standard->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    standard->AddButton(new wxButton(this, wxID_HELP, _("&Help")));
    standard->Realize();
    sizer->Add(standard, 0, wxEXPAND | wxALL, 5);
}

wxString CodeLibrary::usedByText(unsigned long count) const
{
    return wxString::Format(_("%lu activities"), count);
}

// Builds the rows from the lists read at opening and attaches to each its opening name, which
// changes() later compares with the text shown. The usage counts go into usage_ at the same time,
// so rows added later can look theirs up without searching the activities again.
void CodeLibrary::fillTree()
{
    ActivityManager* manager = view_ ? view_->activityManager() : nullptr;
    tree_->DeleteRoot();
    const wxTreeItemId root = tree_->AddRoot("Root");
    for (const wxString& code : codeNames_) {
        const wxTreeItemId row =
            tree_->AppendItem(root, code, CodeImage, -1, new CodeValueTreeItemData(code, ""));
        tree_->SetItemText(row, 1, wxEmptyString);
        tree_->SetItemImage(row, OpenCodeImage, wxTreeItemIcon_Expanded);
        const auto values = codeValues_.find(code);
        if (values == codeValues_.end())
            continue;
        for (const wxString& value : values->second) {
            const unsigned long count =
                manager ? manager->activitiesWithCodeValue({code, value}).size() : 0;
            // The key is the code and value pair, since the same value name may occur under
            // several codes with different counts.
            usage_[{code, value}] = count;
            const wxTreeItemId valueRow = tree_->AppendItem(row, value, ValueImage, -1,
                                                            new CodeValueTreeItemData(code, value));
            tree_->SetItemText(valueRow, 1, usedByText(count));
        }
    }
}

std::vector<wxTreeItemId> CodeLibrary::codeRows() const
{
    // Codes are the direct children of the hidden root, so the same child walk serves both levels.
    return valueRows(tree_->GetRootItem());
}

// Returns a snapshot of the children, empty for an invalid item. Callers may change texts or
// append rows while looping over the result, but the ids of deleted rows must not be used
// afterwards.
std::vector<wxTreeItemId> CodeLibrary::valueRows(const wxTreeItemId& code) const
{
    std::vector<wxTreeItemId> rows;
    if (!code.IsOk())
        return rows;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId row = tree_->GetFirstChild(code, cookie); row.IsOk();
         row = tree_->GetNextChild(code, cookie))
        rows.push_back(row);
    return rows;
}

bool CodeLibrary::isCodeRow(const wxTreeItemId& item) const
{
    return item.IsOk() && tree_->GetItemParent(item) == tree_->GetRootItem();
}

// Null for a row added in the dialog or by import. Callers rely on this to tell new rows from
// those present at opening, so it must be tested before use.
CodeValueTreeItemData* CodeLibrary::dataOf(const wxTreeItemId& item) const
{
    return static_cast<CodeValueTreeItemData*>(tree_->GetItemData(item));
}

// Tries the pattern with 1, 2, 3 and so on until no row has that exact text. With "New Code 1" and
// "New Code 3" present it gives "New Code 2", so numbers freed by deletion or renaming are used
// again.
wxString CodeLibrary::defaultName(const wxString& pattern,
                                  const std::vector<wxTreeItemId>& rows) const
{
    for (int n = 1;; ++n) {
        const wxString name = wxString::Format(pattern, n);
        const bool taken = std::any_of(rows.begin(), rows.end(), [&](const wxTreeItemId& row) {
            return tree_->GetItemText(row) == name;
        });
        if (!taken)
            return name;
    }
}

void CodeLibrary::selectOnly(const wxTreeItemId& item)
{
    tree_->UnselectAll();
    tree_->SelectItem(item);
    tree_->EnsureVisible(item);
    // The move buttons are brought up to date directly, so they are right for the new row whether
    // or not the selection calls above sent an event.
    updateMoveButtons();
}

// Tests the reserved name first, then blank, then duplicates among the rows under the same parent.
// Codes are therefore compared with codes, and a value only with the values of its own code: two
// codes may each have a value "A". The comparison is case sensitive. Typed names and spelling
// corrections both go through here.
std::optional<wxString> CodeLibrary::refusal(const wxTreeItemId& row, const wxString& name) const
{
    if (name == noneCodeValue)
        return name + _(" is a reserved name. Please choose a different name");
    if (name.empty())
        return wxString(_("Blank names are not allowed. Please choose a different name"));
    for (const wxTreeItemId& sibling : valueRows(tree_->GetItemParent(row)))
        if (sibling != row && tree_->GetItemText(sibling) == name)
            return _("The name you have chosen is already in use. Please ") +
                   _("choose a different name");
    return std::nullopt;
}

wxString CodeLibrary::refusalCaption(const wxTreeItemId& row) const
{
    return isCodeRow(row) ? _("Could not change Code name") : _("Could not change Value name");
}

void CodeLibrary::onAddCode(wxCommandEvent&)
{
    const wxTreeItemId root = tree_->GetRootItem();
    const wxTreeItemId selected = tree_->GetSelection();
    const wxString name = defaultName(_("New Code %d"), codeRows());
    wxTreeItemId row;
    // A new code goes directly after the selected code, or after the code that owns the selected
    // value; with nothing selected it goes to the end. It gets no item data, which is what makes
    // changes() report it as added.
    if (selected.IsOk() && selected != root) {
        const wxTreeItemId anchor = isCodeRow(selected) ? selected : tree_->GetItemParent(selected);
        row = tree_->InsertItem(root, anchor, name, CodeImage);
    } else {
        row = tree_->AppendItem(root, name, CodeImage);
    }
    tree_->SetItemImage(row, OpenCodeImage, wxTreeItemIcon_Expanded);
    tree_->SetItemText(row, 1, wxEmptyString);
    selectOnly(row);
}

void CodeLibrary::onAddValue(wxCommandEvent&)
{
    const wxTreeItemId selected = tree_->GetSelection();
    if (!selected.IsOk() || selected == tree_->GetRootItem())
        return;
    // With a value selected, the new value becomes its next sibling; with a code selected, it
    // becomes the last value of that code.
    const wxTreeItemId code = isCodeRow(selected) ? selected : tree_->GetItemParent(selected);
    const wxString name = defaultName(_("New Value %d"), valueRows(code));
    wxTreeItemId row;
    unsigned long count = 0;
    if (isCodeRow(selected)) {
        row = tree_->AppendItem(code, name, ValueImage);
        count = usage_[{tree_->GetItemText(code), name}];
    } else {
        row = tree_->InsertItem(code, selected, name, ValueImage);
    }
    tree_->SetItemText(row, 1, usedByText(count));
    selectOnly(row);
}

void CodeLibrary::onEdit(wxCommandEvent&)
{
    const wxTreeItemId selected = tree_->GetSelection();
    if (!selected.IsOk() || selected == tree_->GetRootItem())
        return;
    // Must come before the search below, which can only find the editor once it has been opened.
    // The search goes breadth first through the child windows, as the editor need not be a direct
    // child of the tree.
    tree_->EditLabel(selected, 0);
    // The editor is the first text control among the tree's windows.
    std::deque<wxWindow*> queue{tree_};
    while (!queue.empty()) {
        wxWindow* window = queue.front();
        queue.pop_front();
        if (auto* text = dynamic_cast<wxTextCtrl*>(window)) {
            text->SelectAll();
            break;
        }
        for (wxWindow* child : window->GetChildren())
            queue.push_back(child);
    }
}

// An unchanged label is accepted without a check. A refused one is vetoed, so the row keeps its
// former text while the message is shown.
void CodeLibrary::onEndLabelEdit(wxTreeEvent& event)
{
    event.Skip();
    if (event.IsEditCancelled())
        return;
    const wxTreeItemId row = event.GetItem();
    if (!row.IsOk() || event.GetLabel() == tree_->GetItemText(row))
        return;
    const auto refused = refusal(row, event.GetLabel());
    if (!refused)
        return;
    event.Veto();
    qrv::showMessage(*refused, refusalCaption(row), wxOK | wxICON_ERROR);
    // Once this editor has gone, the user corrects the name in a new one,
    // which holds the name as typed: the row keeps its own until then.
    tree_->EditLabel(row, tree_->GetMainColumn(), event.GetLabel());
}

// Removes the selected row, with its values if it is a code, and records what the schedule has to
// lose. Rows without item data were added in this visit and disappear without a record, as the
// schedule never held them. The records use the opening names, whatever the rows are called now.
void CodeLibrary::deleteSelected()
{
    const wxTreeItemId row = tree_->GetSelection();
    if (!row.IsOk() || row == tree_->GetRootItem())
        return;
    // The neighbour is found while the row still exists: the next sibling, or the previous one for
    // a last row. When an only child is deleted, nothing is selected afterwards.
    wxTreeItemId next = tree_->GetNextSibling(row);
    if (!next.IsOk())
        next = tree_->GetPrevSibling(row);
    tree_->UnselectAll();
    if (next.IsOk())
        tree_->SelectItem(next);

    // The item data belongs to the row and is destroyed with it, so the names must be copied out
    // before the Delete below.
    if (const CodeValueTreeItemData* data = dataOf(row)) {
        if (isCodeRow(row)) {
            for (const wxTreeItemId& value : valueRows(row))
                if (const CodeValueTreeItemData* valueData = dataOf(value))
                    deletedValues_[data->code].push_back(valueData->value);
            deletedCodes_.push_back(data->code);
        } else {
            deletedValues_[data->code].push_back(data->value);
        }
    }
    tree_->Delete(row);
    updateMoveButtons();
}

void CodeLibrary::onDelete(wxCommandEvent&)
{
    deleteSelected();
}

void CodeLibrary::onTreeKey(wxTreeEvent& event)
{
    // The key is used up: passed on, it would reach a tree whose current
    // row has just gone, which takes any key as a move to the first row.
    if (event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_NUMPAD_DELETE) {
        deleteSelected();
        return;
    }
    event.Skip();
}

// Moves a value by one place within its code; codes are not moved. The row is deleted and inserted
// again after the sibling held in `after`, or put first when there is none. With A, B, C, moving C
// up finds B before it and A before that, so C goes after A: A, C, B. Moving B up finds nothing
// before A, so B is put first.
void CodeLibrary::moveSelected(bool up)
{
    const wxTreeItemId row = tree_->GetSelection();
    if (!row.IsOk() || row == tree_->GetRootItem() || isCodeRow(row))
        return;
    const wxTreeItemId code = tree_->GetItemParent(row);
    wxTreeItemId after;
    if (up) {
        const wxTreeItemId previous = tree_->GetPrevSibling(row);
        if (previous.IsOk())
            after = tree_->GetPrevSibling(previous);
    } else {
        // Moving down places the row after its next sibling, so A in A, B, C gives B, A, C. A last
        // row has no such sibling and is left alone; falling through would put it first.
        after = tree_->GetNextSibling(row);
        if (!after.IsOk())
            return;
    }
    const wxString name = tree_->GetItemText(row, 0);
    const wxString usedBy = tree_->GetItemText(row, 1);
    const CodeValueTreeItemData* data = dataOf(row);
    // The tree deletes a row's data along with the row, so the moved row needs its own copy.
    // Without one, changes() would take the value for a newly added one and lose any rename.
    auto* copy = data ? new CodeValueTreeItemData(*data) : nullptr;
    tree_->UnselectAll();
    tree_->Delete(row);
    const wxTreeItemId moved = after.IsOk()
                                   ? tree_->InsertItem(code, after, name, ValueImage, -1, copy)
                                   : tree_->PrependItem(code, name, ValueImage, -1, copy);
    tree_->SetItemText(moved, 1, usedBy);
    selectOnly(moved);
}

void CodeLibrary::onMoveUp(wxCommandEvent&)
{
    moveSelected(true);
}

void CodeLibrary::onMoveDown(wxCommandEvent&)
{
    moveSelected(false);
}

void CodeLibrary::updateMoveButtons()
{
    wxWindowUpdateLocker frozen(this);
    const wxTreeItemId row = tree_->GetSelection();
    // Both buttons need a value that is really selected, hence the extra IsSelected test on the
    // row returned. Up also needs a sibling before it and Down one after it, so the only value of
    // a code enables neither.
    const bool value =
        row.IsOk() && row != tree_->GetRootItem() && !isCodeRow(row) && tree_->IsSelected(row);
    // A move button that has brought the value to the end hands the keys
    // to the tree, where the moved value is selected.
    enableKeepingFocus(moveUp_, value && tree_->GetPrevSibling(row).IsOk(), tree_);
    enableKeepingFocus(moveDown_, value && tree_->GetNextSibling(row).IsOk(), tree_);
}

void CodeLibrary::onSelectionChanged(wxTreeEvent& event)
{
    updateMoveButtons();
    event.Skip();
}

// False comes only from the checker giving no text, which ends the whole run. A correction that is
// refused shows its message, leaves the row as it was and returns true, so the run goes on with
// the next name.
bool CodeLibrary::spellCheckRow(const wxTreeItemId& row, const SpellChecker& checker)
{
    const wxString before = tree_->GetItemText(row);
    const std::optional<wxString> corrected = checker(before);
    if (!corrected)
        return false;
    if (*corrected == before)
        return true;
    // A correction must pass what a typed name must pass.
    if (const auto refused = refusal(row, *corrected)) {
        qrv::showMessage(*refused, refusalCaption(row), wxOK | wxICON_ERROR);
        return true;
    }
    tree_->SetItemText(row, *corrected);
    return true;
}

void CodeLibrary::spellCheck()
{
    // A checker that was set takes precedence; otherwise one is built on the main frame's engine,
    // provided that engine is ready. With neither, the user gets a message and no name is checked.
    SpellChecker checker = spellChecker_;
    // One spell-check dialog for the whole run: it stays where the user put
    // it and keeps its replacement from word to word.
    std::unique_ptr<SpellCheckRun> run;
    if (!checker) {
        QuorviaApp* app = quorviaAppIfAny();
        MainQuorviaFrame* frame = app ? app->mainFrame() : nullptr;
        SpellingEngine* engine =
            frame && frame->spellingReady() ? frame->spellingEngine() : nullptr;
        if (engine) {
            run = engine->beginCheck(this, nullptr);
            // The function refers to the local `run` instead of owning it, so it must not be
            // called after `run` has been reset.
            checker = [&run](const wxString& text) { return run->check(text); };
        }
    }
    if (!checker) {
        qrv::showMessage(_("There was a problem initializing the spell check engine\nMake sure "
                           "the dictionaries are installed"),
                         _("Spell Checker"), wxOK | wxICON_ERROR);
        return;
    }
    // Goes through each code's values before the code itself and leaves at the first stop.
    // Corrections made up to then stay in the tree.
    const auto checkAll = [&]() {
        for (const wxTreeItemId& code : codeRows()) {
            for (const wxTreeItemId& value : valueRows(code))
                if (!spellCheckRow(value, checker))
                    return false;
            if (!spellCheckRow(code, checker))
                return false;
        }
        return true;
    };
    const bool finished = checkAll();
    // Ends the run, and its dialog with it, before the closing message appears. That message is
    // shown only when the check was not stopped.
    run.reset();
    if (finished)
        qrv::showMessage(_("Spelling check finished."), _("Message"), wxOK | wxCENTRE);
}

void CodeLibrary::onSpellCheck(wxCommandEvent&)
{
    spellCheck();
}

// Reads the file into a project of its own, which is gone on return; only names are copied into
// the tree. The merge adds what is missing and neither removes nor reorders rows. If the tree has
// a code with values A and B and the file has the same code with B and C, the result is A, B, C,
// where C has no item data and so counts as added.
bool CodeLibrary::importFile(const wxString& path)
{
    ProjectData other;
    bool read = false;
    {
        // The progress keeps the user out of every window while the file
        // is read; the keys come back where they were.
        const KeepFocusOfWindows keep;
        // The inner scope destroys the progress dialog before any of the messages below is shown.
        wxProgressDialog progress(_("Loading Project"), _("Loading ..."), kLoadSteps, this,
                                  wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        progress.SetSize(250, -1, -1, -1, wxSIZE_USE_EXISTING);
        DialogLoadProgress steps(progress, kLoadSteps);
        ProjectSerializer serializer(other);
        read = serializer.load(boost::filesystem::path(qrv::toUtf8(path)), &steps);
    }
    if (!read) {
        qrv::showMessage(wxString::Format(_("The codes of \"%s\" could not be imported: the file "
                                            "could not be read as a project."),
                                          path),
                         _("Import Codes"), wxOK | wxICON_ERROR);
        return false;
    }
    // The codes come from the storepoint of the file's active layout. Each link in the chain may
    // be missing, and a null is passed down to the single test of `manager`.
    const LayoutData* layout = other.activeLayout();
    const Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    const ActivityManager* manager = storepoint ? storepoint->activityManager() : nullptr;
    if (!manager) {
        qrv::showMessage(
            wxString::Format(_("\"%s\" holds no schedule to import codes from."), path),
            _("Import Codes"), wxOK | wxICON_INFORMATION);
        return false;
    }
    const wxTreeItemId root = tree_->GetRootItem();
    for (const auto& code : manager->activityCodes()) {
        const wxString name = code->getName();
        wxTreeItemId codeRow;
        // The match is on the text shown now, so a code renamed in this visit is found under its
        // new name. The rows are listed afresh for each code, so one just appended is found as
        // well if the file repeats its name.
        for (const wxTreeItemId& row : codeRows())
            if (tree_->GetItemText(row) == name) {
                codeRow = row;
                break;
            }
        if (!codeRow.IsOk())
            codeRow = tree_->AppendItem(root, name, CodeImage);
        tree_->SetItemText(codeRow, 1, wxEmptyString);
        tree_->SetItemImage(codeRow, OpenCodeImage, wxTreeItemIcon_Expanded);
        for (const wxString& value : code->values()) {
            wxTreeItemId valueRow;
            for (const wxTreeItemId& row : valueRows(codeRow))
                if (tree_->GetItemText(row) == value) {
                    valueRow = row;
                    break;
                }
            if (!valueRow.IsOk())
                valueRow = tree_->AppendItem(codeRow, value, ValueImage);
            // The count describes the open schedule, not the imported file: usage_ was filled at
            // opening, and a pair it does not hold reads as zero.
            tree_->SetItemText(valueRow, 1, usedByText(usage_[{name, value}]));
        }
    }
    return true;
}

void CodeLibrary::onImport(wxCommandEvent&)
{
    const wxString path = chooseOtherProjectFile(this);
    if (!path.empty())
        importFile(path);
}

// Builds the differences from the rows and the deletion records without altering either. Code
// renames are keyed by the opening name, while everything about values is keyed by the code's
// current name. If code X is now Y and its value A is now B, the result has codeRenames[X] = Y,
// valueRenames[Y][A] = B, and B in valueOrder[Y].
CodeLibraryChanges CodeLibrary::changes() const
{
    CodeLibraryChanges changes;
    changes.deletedCodes = deletedCodes_;
    std::map<wxString, wxString> currentNames;  // name at opening -> current name
    for (const wxTreeItemId& code : codeRows()) {
        const wxString name = tree_->GetItemText(code);
        const CodeValueTreeItemData* data = dataOf(code);
        if (data) {
            // Recorded for unrenamed codes too, because the deleted values below are looked up
            // here and dropped when their code has no entry.
            currentNames[data->code] = name;
            if (name != data->code)
                changes.codeRenames[data->code] = name;
        } else {
            changes.addedCodes.push_back(name);
        }
        std::vector<wxString> order;
        for (const wxTreeItemId& value : valueRows(code)) {
            const wxString valueName = tree_->GetItemText(value);
            order.push_back(valueName);
            const CodeValueTreeItemData* valueData = dataOf(value);
            if (!valueData)
                changes.addedValues[name].push_back(valueName);
            else if (valueName != valueData->value)
                changes.valueRenames[name][valueData->value] = valueName;
        }
        // The order is given for every code that has values, changed or not, so onOk has to
        // compare it with the opening order. A code left without values has no entry.
        if (!order.empty())
            changes.valueOrder[name] = order;
    }
    // Deleted values go under their code's current name, so that the values
    // leave the activities of a code renamed in this visit too. The values
    // of a code deleted as a whole go with the code.
    for (const auto& [code, values] : deletedValues_) {
        const auto current = currentNames.find(code);
        if (current != currentNames.end())
            changes.deletedValues[current->second] = values;
    }
    return changes;
}

void CodeLibrary::onOk(wxCommandEvent& event)
{
    // Skip only marks the event, so the dialog's own OK handling follows once this handler has
    // returned, on the early return as well.
    event.Skip();
    CodeLibraryChanges found = changes();
    // A value order the same as at opening changes nothing.
    bool onlySameOrder = found.codeRenames.empty() && found.valueRenames.empty() &&
                         found.deletedCodes.empty() && found.deletedValues.empty() &&
                         found.addedCodes.empty() && found.addedValues.empty();
    for (const auto& [code, order] : found.valueOrder) {
        // A code missing from the opening lists or a different sequence of values counts as a
        // change. With A, B at opening, B, A is submitted, while moving a value down and up again
        // is not.
        const auto opened = codeValues_.find(code);
        if (opened == codeValues_.end() || opened->second != order)
            onlySameOrder = false;
    }
    wxDocument* document = view_ ? view_->GetDocument() : nullptr;
    wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr;
    if (onlySameOrder || !processor)
        return;
    // The command processor takes ownership of the command and runs it. All the differences travel
    // in this one command, so a single undo takes them back together.
    processor->Submit(new ActivityCodesManipCommand(view_, found));
}

void CodeLibrary::onHelp(wxCommandEvent&)
{
    if (QuorviaApp* app = quorviaAppIfAny())
        app->showHelp(kCodeLibraryHelp);
}

bool showCodeLibrary(ProjectView& view, wxWindow* parent)
{
    wxCommandProcessor* processor =
        view.GetDocument() ? view.GetDocument()->GetCommandProcessor() : nullptr;
    // The current command is noted before the dialog opens and compared after it closes. A
    // different one means that OK submitted a change; after Cancel, or OK without differences, it
    // is the same. Without a processor nothing can be submitted and the result is false.
    const wxCommand* last = processor ? processor->GetCurrentCommand() : nullptr;
    CodeLibrary dialog(&view, parent, 10000, _("Code Library"), wxDefaultPosition, wxSize(400, 300),
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    dialog.ShowModal();
    return processor && processor->GetCurrentCommand() != last;
}
