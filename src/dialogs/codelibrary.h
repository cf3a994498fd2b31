// The activity code library: every code of the shown storepoint's schedule
// with its values in a two-column tree (name, how many activities carry
// the value). Codes and values are added, renamed, deleted and reordered,
// all names spell-checked, and the codes of another project file merged
// in. The tree is a working copy: OK hands every difference at once to one
// undoable ActivityCodesManipCommand; Cancel discards it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <wx/dialog.h>
#include <wx/treebase.h>

#include "command/activitycodecommands.h"

class ProjectView;
class TreeListCtrl;
class wxButton;
class wxKeyEvent;
class wxTreeEvent;

// What a row of the tree stood for when the tree was filled: the code's
// name and, on a value row, the value's name. Rows added in the dialog or
// by Import carry none.
class CodeValueTreeItemData : public wxTreeItemData {
public:
    CodeValueTreeItemData(const wxString& code_, const wxString& value_)
        : code(code_), value(value_)
    {
    }
    CodeValueTreeItemData(const CodeValueTreeItemData& other)
        : wxTreeItemData(), code(other.code), value(other.value)
    {
    }

    wxString code;
    wxString value;
};

class CodeLibrary : public wxDialog {
public:
    enum : int {
        ID_TREE = 10001,
        ID_ADD_CODE = 10002,
        ID_ADD_VALUE = 10003,
        ID_DELETE = 10004,
        ID_MOVE_UP = 10005,
        ID_MOVE_DOWN = 10006,
        ID_SPELL_CHECK = 10007,
        ID_IMPORT = 10008,
        ID_EDIT = 10009,
    };
    // Checks one name with the user: the corrected text, or nothing when
    // the user stopped the check.
    using SpellChecker = std::function<std::optional<wxString>(const wxString& text)>;

    CodeLibrary();
    CodeLibrary(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
                const wxString& caption = _("Code Library"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    ~CodeLibrary() override;

    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos, const wxSize& size, long style);

    // The differences between the tree and what was read at opening, as OK
    // hands them to the command.
    CodeLibraryChanges changes() const;

    // Merges the codes and values of the project file at `path` into the
    // tree (names only). False, with a message and nothing added, when the
    // file cannot be read or holds no schedule.
    bool importFile(const wxString& path);
    // Spell-checks every name; the main frame's engine unless a checker is
    // set (tests).
    void spellCheck();
    void setSpellChecker(SpellChecker checker) { spellChecker_ = std::move(checker); }

    TreeListCtrl* tree() const { return tree_; }
    wxButton* moveUpButton() const { return moveUp_; }
    wxButton* moveDownButton() const { return moveDown_; }
    // The code rows, and the value rows of a code row, in order.
    std::vector<wxTreeItemId> codeRows() const;
    std::vector<wxTreeItemId> valueRows(const wxTreeItemId& code) const;

private:
    using UsageKey = std::pair<wxString, wxString>;

    void createControls();
    void fillTree();
    bool isCodeRow(const wxTreeItemId& item) const;
    CodeValueTreeItemData* dataOf(const wxTreeItemId& item) const;
    wxString defaultName(const wxString& pattern, const std::vector<wxTreeItemId>& rows) const;
    wxString usedByText(unsigned long count) const;
    // The message of a refused name for the row, or nothing when `name` may
    // stand (`row` itself is not compared with).
    std::optional<wxString> refusal(const wxTreeItemId& row, const wxString& name) const;
    wxString refusalCaption(const wxTreeItemId& row) const;
    void selectOnly(const wxTreeItemId& item);
    void deleteSelected();
    void moveSelected(bool up);
    void updateMoveButtons();
    // Checks one row's name; false when the user stopped.
    bool spellCheckRow(const wxTreeItemId& row, const SpellChecker& checker);

    void onAddCode(wxCommandEvent& event);
    void onAddValue(wxCommandEvent& event);
    void onEdit(wxCommandEvent& event);
    void onDelete(wxCommandEvent& event);
    void onMoveUp(wxCommandEvent& event);
    void onMoveDown(wxCommandEvent& event);
    void onSpellCheck(wxCommandEvent& event);
    void onImport(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);
    void onHelp(wxCommandEvent& event);
    void onEndLabelEdit(wxTreeEvent& event);
    void onSelectionChanged(wxTreeEvent& event);
    void onTreeKey(wxTreeEvent& event);

    ProjectView* view_ = nullptr;
    TreeListCtrl* tree_ = nullptr;
    wxButton* moveUp_ = nullptr;
    wxButton* moveDown_ = nullptr;
    std::vector<wxString> codeNames_;
    std::map<wxString, CodeValueList> codeValues_;
    std::map<UsageKey, unsigned long> usage_;
    std::vector<wxString> deletedCodes_;
    // Code name at opening -> value names at opening.
    std::map<wxString, std::vector<wxString>> deletedValues_;
    SpellChecker spellChecker_;

    wxDECLARE_DYNAMIC_CLASS(CodeLibrary);
    wxDECLARE_EVENT_TABLE();
};

// "Code Library..." of `view`, over `parent`: true when OK changed the
// codes (one undoable change).
bool showCodeLibrary(ProjectView& view, wxWindow* parent);
