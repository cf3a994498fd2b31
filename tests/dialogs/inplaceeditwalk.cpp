// Every list, tree and grid whose cells or labels are edited in place, on
// the sample opened from its file, found in the running program: the
// windows of the project window's menus (and the windows their buttons
// open: those that end in "..." and those that make or edit one thing, a
// row of the window chosen first where the button waits for one), the
// chart's Edit Relationships and the docked panes are opened and searched
// for tree-lists with a cell to rename (an editable column, or the
// window's Edit or Rename button), list controls whose labels are edited,
// grids with a cell of text to type into and lists of rows holding text
// fields. In each, a row's cell is edited as the user edits it (its
// window's Edit or Rename button, a second click, a click and typing), a
// new text typed, and then the edit is left in each way: a click on
// another row, Tab, OK, Cancel, Escape, another window, a click on a
// column's heading (which may order the rows anew). The text must land on
// the edited row, the other row keeping its own, or be dropped by Escape
// and Cancel; OK and Cancel are checked in the window opened again. A
// name a tree-list or a list refuses with a word is tried the same way:
// told once, it comes back in its editor on its own row to be mended;
// each way but Cancel and Escape tells it once more and keeps it there,
// Cancel and Escape drop it without a word.
// A place not reached, a way a window lacks, a window that opens
// unasked, and a window holding a list edited in place that the walk did
// not walk fail the test with their names; a pane without an OK or a
// Cancel of its own, and a list that refuses no name with a word, are
// said in the list the test prints.
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "base/text.h"
#include "command/activityselection.h"
#include "dialogfixture.h"
#include "filter/activityfilter.h"
#include "filter/criteria.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/resourcelibrary.h"
#include "model/storepoint.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/dockmanager.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistheaderwindow.h"
#include "widgets/treelistmainwindow.h"

namespace inplaceeditwalk {

using dialogtest::DialogShell;

namespace {

enum class Kind { Tree, List, Grid, Rows };

const char* kindName(Kind kind)
{
    switch (kind) {
        case Kind::Tree:
            return "tree-list";
        case Kind::List:
            return "list control";
        case Kind::Grid:
            return "grid";
        default:
            return "list of rows";
    }
}

// A list edited in place, and the column whose cells are edited; why the
// walk cannot walk it (fewer than two rows, none that takes an edit), empty
// when it can.
struct Editable {
    Kind kind = Kind::Rows;
    wxWindow* list = nullptr;
    int column = 0;
    wxString columnId;
    std::string unwalkable;
};

// The button of `window` (or inside it) labelled `label`, shown and
// enabled; null when none.
wxButton* buttonLabelled(wxWindow& window, const wxString& label)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (auto* button = dynamic_cast<wxButton*>(child);
            button && button->GetLabelText() == label && button->IsShownOnScreen() &&
            button->IsEnabled())
            return button;
        if (wxButton* found = buttonLabelled(*child, label))
            return found;
    }
    return nullptr;
}

// The button of `window` labelled `label`, shown, enabled or not.
wxButton* buttonShown(wxWindow& window, const wxString& label)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (auto* button = dynamic_cast<wxButton*>(child);
            button && button->GetLabelText() == label && button->IsShownOnScreen())
            return button;
        if (wxButton* found = buttonShown(*child, label))
            return found;
    }
    return nullptr;
}

// The button the window renames a row with: "Edit" or "Rename", shown;
// it may wait, grey, for a row to be chosen.
wxButton* renameButton(wxWindow& top)
{
    for (const char* label : {"Edit", "Rename"})
        if (wxButton* button = buttonShown(top, label))
            return button;
    return nullptr;
}

// Whether the grid's cell takes typed text in place.
bool textCell(wxGrid& grid, int row, int col)
{
    if (grid.IsReadOnly(row, col) || grid.GetColSize(col) <= 0)
        return false;
    wxGridCellEditor* editor = grid.GetCellEditor(row, col);
    const bool text = dynamic_cast<wxGridCellTextEditor*>(editor) != nullptr;
    editor->DecRef();
    return text;
}

// The text field a row's control is or holds (an amount's field beside
// its lock); null when none.
wxTextCtrl* textFieldIn(wxWindow* control)
{
    if (!control)
        return nullptr;
    if (auto* text = dynamic_cast<wxTextCtrl*>(control))
        return text;
    for (wxWindow* child : control->GetChildren())
        if (wxTextCtrl* text = textFieldIn(child))
            return text;
    return nullptr;
}

// Whether the grid's column holds numbers in every cell with text (a
// lag, an amount), the cells the walk can type a new number into.
bool numberColumn(wxGrid& grid, int col)
{
    bool any = false;
    for (int row = 0; row < grid.GetNumberRows(); ++row) {
        const wxString text = grid.GetCellValue(row, col);
        double number = 0;
        if (text.empty())
            continue;
        if (!text.ToCDouble(&number))
            return false;
        any = true;
    }
    return any;
}

// The lists of `window` edited in place, in window order; `top` is the
// window they lie in.
void collectEditable(wxWindow& window, wxWindow& top, std::vector<Editable>& found)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        if (auto* tree = dynamic_cast<TreeListCtrl*>(child)) {
            // An editable column, or labels edited by the window's button
            // (which may be grey until a row is chosen) or by its style.
            int column = -1;
            for (int c = 0; c < tree->GetColumnCount() && column < 0; ++c)
                if (tree->IsColumnEditable(c))
                    column = c;
            if (column < 0 &&
                (renameButton(top) || (tree->GetWindowStyleFlag() & wxTR_EDIT_LABELS) != 0))
                column = tree->GetMainColumn();
            if (column >= 0)
                found.push_back({Kind::Tree, tree, column, {}, {}});
            continue;
        }
        if (auto* list = dynamic_cast<wxListCtrl*>(child)) {
            if (list->HasFlag(wxLC_EDIT_LABELS))
                found.push_back({Kind::List, list, 0, {}, {}});
            continue;
        }
        if (auto* grid = dynamic_cast<wxGrid*>(child)) {
            // Of the columns typed into as text, the last that holds
            // numbers (an identifier of another row typed there would be
            // refused as one of no row, rightly), or else the first.
            if (grid->IsEditable()) {
                int chosen = -1;
                for (int col = 0; col < grid->GetNumberCols(); ++col) {
                    bool text = false;
                    for (int row = 0; row < grid->GetNumberRows() && !text; ++row)
                        text = textCell(*grid, row, col);
                    if (text && (chosen < 0 || numberColumn(*grid, col)))
                        chosen = col;
                }
                if (chosen >= 0)
                    found.push_back({Kind::Grid, grid, chosen, {}, {}});
            }
            continue;
        }
        if (auto* rows = dynamic_cast<FieldListCtrl*>(child)) {
            for (const FieldListCtrl::ColumnDefinition& column : rows->getColumns()) {
                bool text = false;
                for (unsigned i = 0; i < rows->getRowCount() && !text; ++i) {
                    wxTextCtrl* field =
                        textFieldIn(rows->getRow(rows->getRowId(i)).getControl(column.id));
                    text = field && field->IsEditable() && field->IsEnabled();
                }
                if (text) {
                    found.push_back({Kind::Rows, rows, 0, column.id, {}});
                    break;
                }
            }
            continue;
        }
        collectEditable(*child, top, found);
    }
}

// A row of a list as the test tells it apart also once the list is made
// anew: a tree's item, a list control's item data (or index), a grid's or
// a list of rows' texts in its other cells.
struct RowKey {
    wxTreeItemId item;
    wxUIntPtr data = 0;
    long index = -1;
    wxString texts;
    bool operator==(const RowKey& other) const
    {
        return item == other.item && data == other.data && index == other.index &&
               texts == other.texts;
    }
};

// The rows of the list, in order, each with its key.
std::vector<RowKey> rowsOf(const Editable& e)
{
    std::vector<RowKey> rows;
    switch (e.kind) {
        case Kind::Tree: {
            auto& tree = *static_cast<TreeListCtrl*>(e.list);
            for (wxTreeItemId item = tree.GetFirstVisibleItem(); item.IsOk();
                 item = tree.GetNextVisible(item))
                if (!(item == tree.GetRootItem() && tree.HasFlag(wxTR_HIDE_ROOT)))
                    rows.push_back({item, 0, -1, {}});
            break;
        }
        case Kind::List: {
            auto& list = *static_cast<wxListCtrl*>(e.list);
            for (long i = 0; i < list.GetItemCount(); ++i) {
                const wxUIntPtr data = list.GetItemData(i);
                rows.push_back({{}, data, data ? -1 : i, {}});
            }
            break;
        }
        case Kind::Grid: {
            auto& grid = *static_cast<wxGrid*>(e.list);
            for (int row = 0; row < grid.GetNumberRows(); ++row) {
                wxString texts;
                for (int col = 0; col < grid.GetNumberCols(); ++col)
                    if (col != e.column && grid.IsReadOnly(row, col))
                        texts += grid.GetCellValue(row, col) + "|";
                rows.push_back({{}, 0, texts.empty() ? row : -1, texts});
            }
            break;
        }
        case Kind::Rows: {
            auto& list = *static_cast<FieldListCtrl*>(e.list);
            for (unsigned i = 0; i < list.getRowCount(); ++i) {
                wxString texts;
                for (const auto& [column, control] : list.getRow(list.getRowId(i)).getControls())
                    if (auto* label = dynamic_cast<wxStaticText*>(control))
                        texts += label->GetLabel() + "|";
                rows.push_back({{}, 0, texts.empty() ? long(i) : -1, texts});
            }
            break;
        }
    }
    return rows;
}

// The row of `key` now; -1 when the list has it no more.
int rowIndex(const Editable& e, const RowKey& key)
{
    const std::vector<RowKey> rows = rowsOf(e);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == key)
            return int(i);
    return -1;
}

// The text of the edited column in row `index`.
wxString cellText(const Editable& e, int index)
{
    const std::vector<RowKey> rows = rowsOf(e);
    if (index < 0 || std::size_t(index) >= rows.size())
        return "<no row>";
    switch (e.kind) {
        case Kind::Tree:
            return static_cast<TreeListCtrl*>(e.list)->GetItemText(rows[index].item, e.column);
        case Kind::List:
            return static_cast<wxListCtrl*>(e.list)->GetItemText(index, e.column);
        case Kind::Grid:
            return static_cast<wxGrid*>(e.list)->GetCellValue(index, e.column);
        default: {
            auto& list = *static_cast<FieldListCtrl*>(e.list);
            wxTextCtrl* field =
                textFieldIn(list.getRow(list.getRowId(unsigned(index))).getControl(e.columnId));
            return field ? field->GetValue() : wxString("<no field>");
        }
    }
}

// Whether the row at `index` takes an edit of the column.
bool editableRow(const Editable& e, int index)
{
    // A grid's row that holds the column's value: its entry row, with no
    // relationship yet, has nothing there to change.
    if (e.kind == Kind::Grid)
        return textCell(*static_cast<wxGrid*>(e.list), index, e.column) &&
               !static_cast<wxGrid*>(e.list)->GetCellValue(index, e.column).empty();
    if (e.kind == Kind::Rows) {
        auto& list = *static_cast<FieldListCtrl*>(e.list);
        wxTextCtrl* field =
            textFieldIn(list.getRow(list.getRowId(unsigned(index))).getControl(e.columnId));
        return field && field->IsEditable() && field->IsEnabled();
    }
    return true;
}

// The lists of `top` edited in place, each said walkable or not.
std::vector<Editable> editableLists(wxWindow& top)
{
    std::vector<Editable> found;
    collectEditable(top, top, found);
    for (Editable& e : found) {
        const int rows = int(rowsOf(e).size());
        bool any = false;
        for (int i = 0; i < rows && !any; ++i)
            any = editableRow(e, i);
        if (rows < 2)
            e.unwalkable = "fewer than two rows (" + std::to_string(rows) + ")";
        else if (!any)
            e.unwalkable = "no row takes an edit";
    }
    return found;
}

// The middle of row `index`'s cell of the edited column (another column's
// for `other`), in the coordinates of the window a click goes to.
std::pair<wxWindow*, wxPoint> cellSpot(const Editable& e, int index)
{
    const std::vector<RowKey> rows = rowsOf(e);
    switch (e.kind) {
        case Kind::Tree: {
            auto& tree = *static_cast<TreeListCtrl*>(e.list);
            tree.EnsureVisible(rows[index].item);
            wxRect rect;
            tree.GetBoundingRect(rows[index].item, rect, true);
            return {tree.GetMainWindow(), wxPoint(rect.x + std::min(rect.width / 2, 30),
                                                  rect.y + rect.height / 2)};
        }
        case Kind::List: {
            auto& list = *static_cast<wxListCtrl*>(e.list);
            list.EnsureVisible(index);
            wxRect rect;
            list.GetItemRect(index, rect, wxLIST_RECT_LABEL);
            return {&list, wxPoint(rect.x + std::min(rect.width / 2, 30), rect.y + rect.height / 2)};
        }
        case Kind::Grid: {
            auto& grid = *static_cast<wxGrid*>(e.list);
            grid.MakeCellVisible(index, e.column);
            const wxRect cell = grid.CellToRect(index, e.column);
            return {grid.GetGridWindow(),
                    grid.CalcScrolledPosition(
                        wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2))};
        }
        default: {
            auto& list = *static_cast<FieldListCtrl*>(e.list);
            wxWindow* field =
                textFieldIn(list.getRow(list.getRowId(unsigned(index))).getControl(e.columnId));
            return {field, wxPoint(field->GetSize().x / 2, field->GetSize().y / 2)};
        }
    }
}

// The in-place editor holding the keys, null when none does.
wxWindow* openEditor(const Editable& e)
{
    wxWindow* keys = qvtest::realFocus();
    if (!keys)
        return nullptr;
    switch (e.kind) {
        case Kind::Tree:
            return keys == static_cast<TreeListCtrl*>(e.list)->GetMainWindow()->GetEditControl()
                       ? keys
                       : nullptr;
        case Kind::List:
            return keys == static_cast<wxListCtrl*>(e.list)->GetEditControl() ? keys : nullptr;
        case Kind::Grid: {
            auto& grid = *static_cast<wxGrid*>(e.list);
            return grid.IsCellEditControlShown() && dynamic_cast<wxTextCtrl*>(keys) ? keys
                                                                                     : nullptr;
        }
        default:
            return dynamic_cast<wxTextCtrl*>(keys) &&
                           static_cast<FieldListCtrl*>(e.list)->rowHolding(keys) >= 0
                       ? keys
                       : nullptr;
    }
}

// A text for the cell that differs from `old` and that the cell takes: a
// whole number for a number, a name otherwise.
std::string newText(const wxString& old, int count)
{
    double number = 0;
    if (!old.empty() && old.ToCDouble(&number))
        return number == 4 ? "7" : "4";
    return "Walked " + std::to_string(count);
}

// Opens the edit of row `index` as the user does and types `text` over
// what it holds (an empty text erases it); false, with why, when no editor
// came.
bool editRow(const Editable& e, wxWindow& top, int index, const std::string& text,
             std::string& why)
{
    const auto [window, at] = cellSpot(e, index);
    const auto typeOver = [&text] {
        qvtest::pressKey('A', wxMOD_CONTROL);
        if (text.empty())
            qvtest::pressKey(WXK_DELETE);
        else
            qvtest::typeText(text);
    };
    if (e.kind == Kind::Tree || e.kind == Kind::List) {
        // The row chosen, then its window's Edit or Rename, or a second
        // click on its label. A row chosen already is not clicked again
        // before its button: a click on the chosen row's label starts an
        // editor of its own a moment later.
        const bool chosen =
            e.kind == Kind::List
                ? static_cast<wxListCtrl*>(e.list)->GetItemState(index, wxLIST_STATE_SELECTED) != 0
                : static_cast<TreeListCtrl*>(e.list)->IsSelected(rowsOf(e)[index].item);
        wxButton* rename = renameButton(top);
        if (!(chosen && rename)) {
            qvtest::clickAt(*window, at);
            qvtest::waitForQuiet();
        }
        if (rename) {
            if (!qvtest::waitUntil([rename] { return rename->IsEnabled(); }, 5000)) {
                why = "\"" + rename->GetLabelText().ToStdString() +
                      "\" stayed grey with the row chosen";
                return false;
            }
            qvtest::clickAt(*rename, wxPoint(rename->GetSize().x / 2, rename->GetSize().y / 2));
        } else {
            qvtest::waitPastDoubleClick();
            qvtest::clickAt(*window, at);
        }
        if (!qvtest::waitUntil([&] { return openEditor(e) != nullptr; }, 5000)) {
            why = "no editor opened; " + qvtest::describeFocus();
            return false;
        }
        typeOver();
    } else if (e.kind == Kind::Grid) {
        qvtest::clickAt(*window, at);
        qvtest::waitForQuiet();
        qvtest::typeText(text);
    } else {
        qvtest::clickAt(*window, at);
        typeOver();
    }
    qvtest::waitForQuiet();
    if (!openEditor(e)) {
        why = "the typing is in no editor; " + qvtest::describeFocus();
        return false;
    }
    return true;
}

// The heading over `column` (the edited column's where the list has no
// columns of its own), and the middle of it in that window's coordinates;
// null when the list shows no headings.
std::pair<wxWindow*, wxPoint> headingSpot(const Editable& e, int column)
{
    switch (e.kind) {
        case Kind::Tree: {
            auto& tree = *static_cast<TreeListCtrl*>(e.list);
            wxWindow* header = tree.GetHeaderWindow();
            if (!header || !header->IsShownOnScreen() || header->GetClientSize().y < 4)
                return {nullptr, {}};
            int x = 0;
            for (int c = 0; c < column; ++c)
                if (tree.IsColumnShown(c))
                    x += tree.GetColumnWidth(c);
            const int width = tree.GetColumnWidth(column);
            return {header, wxPoint(x + std::min(width / 2, 40), header->GetClientSize().y / 2)};
        }
        case Kind::List: {
            // The list's titles: the lower of its own two windows.
            auto& list = *static_cast<wxListCtrl*>(e.list);
            if (list.HasFlag(wxLC_NO_HEADER))
                return {nullptr, {}};
            wxWindow* titles = nullptr;
            for (wxWindow* child : list.GetChildren())
                if (!dynamic_cast<wxTextCtrl*>(child) && child->IsShown() &&
                    (!titles || child->GetSize().y < titles->GetSize().y))
                    titles = child;
            if (!titles)
                return {nullptr, {}};
            int x = 0;
            for (int c = 0; c < column; ++c)
                x += list.GetColumnWidth(c);
            const int width = list.GetColumnWidth(column);
            return {titles, wxPoint(x + std::min(width / 2, 40), titles->GetClientSize().y / 2)};
        }
        case Kind::Grid: {
            auto& grid = *static_cast<wxGrid*>(e.list);
            wxWindow* titles = grid.GetGridColLabelWindow();
            if (!titles || !titles->IsShownOnScreen() || grid.GetColLabelSize() <= 0)
                return {nullptr, {}};
            const wxRect cell = grid.CellToRect(0, column);
            const int middle = cell.x + cell.width / 2;
            return {titles, wxPoint(grid.CalcScrolledPosition(wxPoint(middle, 0)).x,
                                    titles->GetClientSize().y / 2)};
        }
        default: {
            auto& list = *static_cast<FieldListCtrl*>(e.list);
            wxWindow* header = list.header();
            if (!header || !header->IsShownOnScreen())
                return {nullptr, {}};
            const auto [field, at] = cellSpot(e, 0);
            const wxPoint onScreen = field->ClientToScreen(at);
            return {header,
                    wxPoint(header->ScreenToClient(onScreen).x, header->GetClientSize().y / 2)};
        }
    }
}

// A window of the desktop's outside the program's (another program's, as
// far as the program can tell): shown at the screen's far corner, and
// given the keys by a click, as the window manager gives them.
class OtherWindow {
public:
    OtherWindow()
    {
        widget_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_title(GTK_WINDOW(widget_), "Another program");
        gtk_window_set_default_size(GTK_WINDOW(widget_), 200, 120);
        gtk_window_move(GTK_WINDOW(widget_), 1380, 850);
        gtk_widget_show_all(widget_);
    }
    ~OtherWindow() { gtk_widget_destroy(widget_); }
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    // Clicks into it; true once it is the active window.
    bool turnTo()
    {
        if (!qvtest::waitUntil([this] { return gtk_widget_get_mapped(widget_) != FALSE; }))
            return false;
        qvtest::windowManagerCaughtUp();
        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(widget_), &x, &y);
        qvtest::movePointer(wxPoint(x + 100, y + 60));
        qvtest::pressButton();
        qvtest::releaseButton();
        return qvtest::waitUntil(
            [this] { return gtk_window_is_active(GTK_WINDOW(widget_)) != FALSE; }, 5000);
    }

private:
    GtkWidget* widget_ = nullptr;
};

// The ways out of an edit.
enum class Way { Click, Tab, Ok, Cancel, Escape, OtherWindow, Heading };
const Way kWays[] = {Way::Click,  Way::Tab,         Way::Ok,     Way::Cancel,
                     Way::Escape, Way::OtherWindow, Way::Heading};

const char* wayName(Way way)
{
    switch (way) {
        case Way::Click:
            return "a click on another row";
        case Way::Tab:
            return "Tab";
        case Way::Ok:
            return "OK";
        case Way::Cancel:
            return "Cancel";
        case Way::Escape:
            return "Escape";
        case Way::OtherWindow:
            return "another window";
        default:
            return "a click on the column's heading";
    }
}

// Answers every modal window with `answer`, once its loop runs and the
// window manager has made it active; `depth` counts the windows open
// under it. A window the answer says nobody asked for fails the test with
// its title and texts; it, and a window the answer leaves open, are
// cancelled. `look` sees each window first, as it opens.
class Answers : public wxModalDialogHook {
public:
    // True when the window was asked for.
    using Answer = std::function<bool(wxDialog&, int depth)>;
    using Look = std::function<void(wxDialog&)>;
    Answers(Answer answer, Look look) : answer_(std::move(answer)), look_(std::move(look))
    {
        Register();
    }
    ~Answers() override
    {
        Unregister();
        for (const std::string& window : unasked_)
            ADD_FAILURE() << "a window no step asked for: " << window;
    }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

protected:
    int Enter(wxDialog* dialog) override
    {
        // The desktop's file chooser is announced twice: it is one window.
        if (entered_[dialog]++ > 0)
            return wxID_NONE;
        const int depth = depth_++;
        wxWeakRef<wxDialog> target(dialog);
        Answer answer = answer_;
        Look look = look_;
        std::vector<std::string>* unasked = &unasked_;
        wxTheApp->CallAfter([target, answer, look, depth, unasked] {
            if (!target)
                return;
            // The answer's keys wait for the display's keyboard on a window
            // of the program themselves; a window that never becomes active
            // fails there.
            if (target->IsModal())
                (void)qvtest::waitForActive(*target, 5000);
            if (look)
                look(*target);
            if (!answer(*target, depth))
                unasked->push_back(qvtest::describeDialog(*target));
            if (target && target->IsModal())
                qvtest::endDialog(*target, wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (--entered_[dialog] > 0)
            return;
        entered_.erase(dialog);
        --depth_;
    }

private:
    Answer answer_;
    Look look_;
    int depth_ = 0;
    std::map<wxDialog*, int> entered_;
    std::vector<std::string> unasked_;
};

// Where a list edited in place is reached: a window of a menu item (with
// the label of the button in it that opens a further window, when it lies
// there, and the row of the window's list chosen first for it), the
// chart's Edit Relationships, or a docked pane.
struct Place {
    std::string name;
    int menu = 0;
    wxString button;
    int chooseRow = -1;
    bool chartRelationships = false;
    wxString pane;
};

// Menu items the walk does not open, and why.
const struct {
    int id;
    const char* why;
} kNotOpened[] = {
    {wxID_OPEN, "the desktop's file chooser"},
    {wxID_SAVEAS, "the desktop's file chooser"},
    {viewcmd::InsertImage, "the desktop's file chooser"},
    {viewcmd::Print, "prints"},
    {viewcmd::PageSetup, "the desktop's page setup"},
    {viewcmd::PrintPreview, "a preview, no window with lists"},
    {viewcmd::ImportXer, "an import"},
    {viewcmd::ImportP3, "an import"},
    {viewcmd::ImportSuretrak, "an import"},
    {viewcmd::ImportMsXml, "an import"},
    {viewcmd::ImportMpx, "an import"},
    {viewcmd::ImportCsv, "an import"},
    {viewcmd::ExportRelationships, "the desktop's file chooser"},
    {viewcmd::CheckForUpdates, "the desktop's web browser"},
    {wxID_ABOUT, "the desktop's about box, no lists"},
};

bool notOpened(int id)
{
    return std::any_of(std::begin(kNotOpened), std::end(kNotOpened),
                       [id](const auto& item) { return item.id == id; });
}

struct MenuItem {
    std::string path;
    int id;
};

void collectItems(wxMenu& menu, const std::string& prefix, std::vector<MenuItem>& items)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const std::string path = prefix + " > " + qrv::toUtf8(item->GetItemLabelText());
        if (wxMenu* sub = item->GetSubMenu())
            collectItems(*sub, path, items);
        else if (item->GetItemLabelText().EndsWith("...") && item->IsEnabled())
            items.push_back({path, item->GetId()});
    }
}

// A button of a window that opens a further window: its label ends in
// "..." (but Import, which asks for a file), or it makes or edits one
// thing ("New Filter", "Edit Filter", "Create"). Grey, it waits for a row
// of the window to be chosen.
struct Further {
    wxString label;
    bool grey = false;
};

bool opensFurther(const wxString& label)
{
    if (label.StartsWith("Import"))
        return false;
    if (label.EndsWith("..."))
        return true;
    const wxString verb = label.BeforeFirst(' ');
    return verb == "New" || verb == "Edit" || verb == "Create";
}

// The rows of the list a window's grey button waits on: its first list
// box or list control; 0 when none.
wxWindow* chooserOf(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        if (dynamic_cast<wxListBox*>(child) || dynamic_cast<wxListCtrl*>(child))
            return child;
        if (wxWindow* found = chooserOf(*child))
            return found;
    }
    return nullptr;
}

int chooserRows(wxWindow& chooser)
{
    if (auto* box = dynamic_cast<wxListBox*>(&chooser))
        return int(box->GetCount());
    return int(static_cast<wxListCtrl&>(chooser).GetItemCount());
}

// Chooses row `row` of the chooser as a click does: the window hears of it.
void chooseRow(wxWindow& chooser, int row)
{
    if (auto* box = dynamic_cast<wxListBox*>(&chooser)) {
        box->SetSelection(row);
        wxCommandEvent chosen(wxEVT_LISTBOX, box->GetId());
        chosen.SetEventObject(box);
        chosen.SetInt(row);
        chosen.SetString(box->GetString(unsigned(row)));
        box->GetEventHandler()->ProcessEvent(chosen);
    } else {
        auto& list = static_cast<wxListCtrl&>(chooser);
        list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
    dialogtest::pump();
}

// The keys on a control shown in `top`.
bool keysShownIn(wxWindow& top)
{
    wxWindow* keys = qvtest::realFocus();
    return keys && keys->IsShownOnScreen() && keys->IsEnabled() &&
           wxGetTopLevelParent(keys) == &top;
}

// Clicks the close box of the window manager's frame round `top`: the last
// button of its title bar, at its right end.
void clickCloseBox(wxTopLevelWindow& top)
{
    const wxRect outer = top.GetScreenRect();
    const wxPoint client = top.ClientToScreen(wxPoint(0, 0));
    const int border = client.x - outer.x;
    qvtest::movePointer(wxPoint(outer.GetRight() - border - 10, (outer.y + client.y) / 2));
    qvtest::pressButton();
    qvtest::releaseButton();
}

// What the test says of a list, for its failures and its list.
std::string listName(const std::string& window, Kind kind, std::size_t index)
{
    return window + ": " + kindName(kind) + " " + std::to_string(index + 1);
}

class InPlaceEdit : public ::testing::Test {
protected:
    InPlaceEdit() : shell(dialogtest::kToday, dialogtest::realFiles) {}

    void SetUp() override
    {
        document = shell.openSample();
        ASSERT_NE(document, nullptr) << "the sample did not open";
        view = DialogShell::viewOf(document);
        ASSERT_NE(view, nullptr);
        busy = busyActivity();
        ASSERT_NE(busy, nullptr) << "no activity with two relationships and an assignment";
        ProjectData& project = *document->getProject();
        // The sample has one layout: Manage Layouts gets a second row.
        project.addLayout(std::make_shared<LayoutData>("Second layout", &project));
        // Its storepoints stand in the same order by name, data date and
        // creation: an older one named last makes a heading's order another.
        auto older = std::make_shared<Storepoint>("Zulu", &project, project.baseUnit(), true);
        older->creationTime() = boost::posix_time::ptime(boost::gregorian::date(2025, 1, 6));
        older->dataDate = older->creationTime();
        project.addStorepoint(older);
        // Its filters have one criterion each: Edit Filter gets a filter of
        // two rows to edit.
        ActivityFilter two("Two criteria", true);
        two.addCriteria(StringCriteria("Description", CriteriaOperator::Contains, "Pour", ""));
        two.addCriteria(StringCriteria("ID", CriteriaOperator::Contains, "A10", ""));
        project.addFilter(two);
    }

    // An activity with a predecessor, a successor and a resource
    // assignment, so that the panes and the chart's relationships have rows;
    // one with the most of them, so that the panes have two rows each where
    // the sample has one.
    Activity* busyActivity()
    {
        ActivityManager& schedule = *DialogShell::storepointOf(document).activityManager();
        std::vector<const Activity*> activities;
        schedule.listActivities(activities, true);
        const Activity* best = nullptr;
        std::size_t most = 0;
        for (const Activity* a : activities) {
            const auto assignments = schedule.resourceLibrary().assignmentsOfActivity(a);
            const std::size_t assigned =
                std::size_t(std::distance(assignments.begin(), assignments.end()));
            const std::size_t rows = std::min({a->predecessors().size(),
                                               a->successors().size(), assigned});
            if (rows > most) {
                most = rows;
                best = a;
            }
        }
        return best ? schedule.findActivity(best->getId()) : nullptr;
    }

    void chooseBusy()
    {
        auto selection = view->getSelection();
        selection->clear();
        selection->select(busy);
        selection->focus(busy);
        view->updateViews(0x1800);
        dialogtest::pump();
    }

    // Every list edited in place in `window`, noted as seen under the
    // window's name: the walk must walk each.
    void noteLists(const std::string& name, wxWindow& window)
    {
        const std::vector<Editable> lists = editableLists(window);
        for (std::size_t i = 0; i < lists.size(); ++i) {
            const std::string key = listName(name, lists[i].kind, i);
            auto [at, added] = seen.emplace(key, lists[i].unwalkable);
            // Walkable once is enough: another opening may have rows.
            if (!added && lists[i].unwalkable.empty())
                at->second.clear();
        }
    }

    static std::string titleOf(wxWindow& window)
    {
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&window));
        return top ? qrv::toUtf8(top->GetTitle()) : "a window without a title";
    }

    // The name the lists of a place are known by: its window's title, or
    // the pane's name.
    std::string windowName(const Place& place, wxWindow& window)
    {
        return place.pane.empty() ? titleOf(window) : "the pane " + qrv::toUtf8(place.pane);
    }

    // Opens the place and runs `use` on the window holding its lists, the
    // place's window or the project window; true when it was reached. With
    // `outerOk`, the window a further window was opened from ends with its
    // OK once that one has closed, so that what the further one kept is
    // kept.
    bool open(const Place& place, const std::function<void(wxWindow&)>& use, bool outerOk = false)
    {
        if (!place.pane.empty()) {
            // Nothing opens a window of its own in a pane.
            const Answers none([](wxDialog&, int) { return false; }, {});
            if (!view->isPaneShown(place.pane))
                view->togglePane(place.pane);
            chooseBusy();
            auto* top = dynamic_cast<wxTopLevelWindow*>(
                wxGetTopLevelParent(view->getFrameWindow()));
            if (!top || !qvtest::waitForActive(*top))
                return false;
            qvtest::waitForQuiet();
            wxWindow& pane = *view->getDockManager()->GetPane(place.pane).window;
            noteLists(windowName(place, pane), pane);
            use(pane);
            return true;
        }
        return openWindow(place, use, outerOk);
    }

    bool openWindow(const Place& place, const std::function<void(wxWindow&)>& use, bool outerOk)
    {
        SCOPED_TRACE(place.name);
        // A window that stays open beside the project (Find & Replace) is
        // closed again.
        std::vector<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        // Its lists are seen first.
        struct CloseNew {
            InPlaceEdit& walk;
            std::vector<wxWindow*>& before;
            ~CloseNew()
            {
                std::vector<wxWindow*> now(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
                for (wxWindow* window : now) {
                    auto* dialog = dynamic_cast<wxDialog*>(window);
                    if (std::find(before.begin(), before.end(), window) == before.end() &&
                        window->IsShown() && !(dialog && dialog->IsModal())) {
                        walk.noteLists(titleOf(*window), *window);
                        window->Close(true);
                    }
                }
                dialogtest::pump();
            }
        } closeNew{*this, before};
        bool reached = false;
        // The window of the place (or the window its further window is
        // opened from) and, below it, the further window; any other window
        // is asked for by nobody.
        Answers answers(
            [&](wxDialog& dialog, int depth) {
                if (place.button.empty() ? depth != 0 : depth > 1)
                    return false;
                if (place.button.empty() || depth == 1) {
                    reached = true;
                    use(dialog);
                    return true;
                }
                if (place.chooseRow >= 0)
                    if (wxWindow* chooser = chooserOf(dialog);
                        chooser && place.chooseRow < chooserRows(*chooser))
                        chooseRow(*chooser, place.chooseRow);
                if (wxButton* button = buttonLabelled(dialog, place.button)) {
                    qvtest::pressButton(dialog, button->GetId());
                    if (outerOk && reached && dialog.IsModal())
                        qvtest::pressButton(dialog, wxID_OK);
                }
                return true;
            },
            [this](wxDialog& dialog) { noteLists(titleOf(dialog), dialog); });
        if (place.chartRelationships) {
            chooseBusy();
            std::vector<Relationship>& listed = view->contextRelationships();
            listed.clear();
            for (const Relationship& r : busy->predecessors())
                listed.push_back(r);
            for (const Relationship& r : busy->successors())
                listed.push_back(r);
            view->setContextRelationship(std::nullopt);
            dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::EditRelationships);
        } else {
            dialogtest::sendMenu(*view->getFrameWindow(), place.menu);
        }
        dialogtest::pump();
        return reached;
    }

    // Every place with a walkable list edited in place, and the lists it
    // holds (all of them, in the window's order, walkable or not).
    std::vector<std::pair<Place, std::vector<Editable>>> discover()
    {
        std::vector<std::pair<Place, std::vector<Editable>>> found;
        // Whether the window holds a list the walk can walk.
        auto keep = [&found](const Place& place, wxWindow& window) {
            std::vector<Editable> lists = editableLists(window);
            const bool walkable = std::any_of(
                lists.begin(), lists.end(), [](const Editable& e) { return e.unwalkable.empty(); });
            if (walkable)
                found.push_back({place, lists});
            return walkable;
        };
        std::vector<MenuItem> items;
        wxMenuBar& bar = *view->menuBar();
        for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
            collectItems(*bar.GetMenu(i), qrv::toUtf8(wxStripMenuCodes(bar.GetMenuLabel(i))),
                         items);
        for (const MenuItem& item : items) {
            if (notOpened(item.id))
                continue;
            const Place place{item.path, item.id, {}, -1, false, {}};
            std::vector<Further> further;
            int rows = 0;
            // An item may open no window of its own (a modeless one, looked
            // at as it is closed, or only a message).
            open(place, [&](wxWindow& window) {
                keep(place, window);
                collectFurther(window, further);
                if (wxWindow* chooser = chooserOf(window))
                    rows = chooserRows(*chooser);
            });
            for (const Further& button : further) {
                const std::string name = item.path + " > " + qrv::toUtf8(button.label);
                // A grey button is tried on each row of the window's list
                // until the window it opens holds a list to walk.
                const int tries = button.grey ? rows : 1;
                for (int row = 0; row < tries; ++row) {
                    const Place inner{name,  item.id, button.label, button.grey ? row : -1,
                                      false, {}};
                    bool walkable = false;
                    open(inner, [&](wxWindow& window) { walkable = keep(inner, window); });
                    if (walkable)
                        break;
                }
            }
        }
        const Place chart{"the chart's Edit Relationships", 0, {}, -1, true, {}};
        EXPECT_TRUE(open(chart, [&](wxWindow& window) { keep(chart, window); }))
            << chart.name << " opened no window";
        wxAuiPaneInfoArray& panes = view->getDockManager()->GetAllPanes();
        std::vector<wxString> names;
        for (std::size_t i = 0; i < panes.GetCount(); ++i)
            if (panes.Item(i).name != "ae")
                names.push_back(panes.Item(i).name);
        for (const wxString& name : names) {
            const Place pane{"the pane " + qrv::toUtf8(name), 0, {}, -1, false, name};
            open(pane, [&](wxWindow& window) { keep(pane, window); });
        }
        return found;
    }

    // The buttons of `window` that open a further window.
    static void collectFurther(wxWindow& window, std::vector<Further>& found)
    {
        for (wxWindow* child : window.GetChildren()) {
            if (child->IsTopLevel())
                continue;
            if (auto* button = dynamic_cast<wxButton*>(child)) {
                const wxString label = button->GetLabelText();
                if (opensFurther(label) && button->IsShownOnScreen())
                    found.push_back({label, !button->IsEnabled()});
            }
            collectFurther(*child, found);
        }
    }

    // The texts of the edited column of the list `index` of the place, in
    // the window opened afresh.
    std::vector<wxString> textsNow(const Place& place, std::size_t index)
    {
        std::vector<wxString> texts;
        const bool reached = open(place, [&](wxWindow& window) {
            const std::vector<Editable> lists = editableLists(window);
            if (index >= lists.size())
                return;
            for (std::size_t row = 0; row < rowsOf(lists[index]).size(); ++row)
                texts.push_back(cellText(lists[index], int(row)));
        });
        EXPECT_TRUE(reached) << "not reached again";
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    // How a way is taken in the window: a control to click, a key, the
    // window manager's close; `missing` says why the window has no such way.
    struct WayTaken {
        wxWindow* control = nullptr;
        wxPoint at;
        int key = 0;
        int modifiers = 0;
        bool closeBox = false;
        std::string missing;
    };

    WayTaken wayIn(Way way, bool pane, const Editable& e, wxWindow& window, wxWindow& top,
                   int headingTo)
    {
        WayTaken taken;
        const auto middleOf = [&taken](wxWindow* control) {
            taken.control = control;
            taken.at = wxPoint(control->GetSize().x / 2, control->GetSize().y / 2);
        };
        switch (way) {
            case Way::Ok:
                if (pane) {
                    // A pane's Apply, or where it has none the Return that
                    // stores its typing.
                    if (wxButton* apply = buttonShown(window, "Apply"))
                        middleOf(apply);
                    else
                        taken.key = WXK_RETURN;
                } else if (auto* ok = dynamic_cast<wxButton*>(top.FindWindow(wxID_OK));
                           ok && ok->IsShownOnScreen()) {
                    middleOf(ok);
                } else {
                    taken.missing = "the window has no OK";
                }
                break;
            case Way::Cancel:
                if (pane) {
                    if (wxButton* cancel = buttonShown(window, "Cancel"))
                        middleOf(cancel);
                    else
                        taken.missing =
                            "the pane has no Cancel of its own (Escape drops its typing)";
                } else if (auto* cancel = dynamic_cast<wxButton*>(top.FindWindow(wxID_CANCEL));
                           cancel && cancel->IsShownOnScreen()) {
                    middleOf(cancel);
                } else {
                    // A window without Cancel is closed by its frame's close
                    // box.
                    taken.closeBox = true;
                }
                break;
            case Way::Heading: {
                const auto [heading, at] = headingSpot(e, headingTo);
                if (heading) {
                    taken.control = heading;
                    taken.at = at;
                } else {
                    taken.missing = "the list shows no column headings";
                }
                break;
            }
            default:
                break;
        }
        return taken;
    }

    // Clicks each heading of the list in turn; where two orders place a row
    // differently, the list is left in the first and `to` is the second's
    // column: the row, which the click on that heading moves, is answered.
    std::optional<RowKey> orderToMoveARow(const Editable& e, int& to)
    {
        auto& list = *static_cast<wxListCtrl*>(e.list);
        std::vector<std::vector<RowKey>> orders;
        for (int c = 0; c < list.GetColumnCount(); ++c) {
            const auto [heading, at] = headingSpot(e, c);
            if (!heading)
                return std::nullopt;
            qvtest::clickAt(*heading, at);
            qvtest::waitForQuiet();
            orders.push_back(rowsOf(e));
        }
        for (std::size_t from = 0; from < orders.size(); ++from)
            for (std::size_t other = 0; other < orders.size(); ++other)
                for (std::size_t i = 0; i < orders[from].size(); ++i) {
                    const RowKey& key = orders[from][i];
                    const auto there = std::find(orders[other].begin(), orders[other].end(), key);
                    if (there == orders[other].end() ||
                        std::size_t(there - orders[other].begin()) == i)
                        continue;
                    const auto [heading, at] = headingSpot(e, int(from));
                    qvtest::clickAt(*heading, at);
                    qvtest::waitForQuiet();
                    to = int(other);
                    return key;
                }
        return std::nullopt;
    }

    // Ways a place does not have, said once each in the test's list.
    void say(const std::string& what)
    {
        if (std::find(said.begin(), said.end(), what) == said.end())
            said.push_back(what);
    }

    // Types a name the list refuses with a word into row `a` and confirms it
    // with Return: an empty name, or the other row's; true once the refusal
    // is told and the editor is open again over row `a` with the name. A
    // name the list takes instead is put back.
    bool refuseName(const Editable& e, wxWindow& top, int a, const RowKey& keyA,
                    const wxString& oldA, const wxString& oldB, wxString& refused)
    {
        for (const wxString& name : {wxString(), oldB}) {
            const std::size_t told = shell.notifier.messages().size();
            std::string why;
            if (!editRow(e, top, rowIndex(e, keyA), name.ToStdString(), why)) {
                ADD_FAILURE() << why;
                return false;
            }
            qvtest::pressKey(WXK_RETURN);
            qvtest::waitForQuiet();
            const bool told1 = shell.notifier.messages().size() == told + 1;
            auto* entry = dynamic_cast<wxTextEntry*>(openEditor(e));
            if (told1) {
                EXPECT_TRUE(qvtest::waitUntil([&] { return openEditor(e) != nullptr; }, 5000))
                    << "the refused name has no editor again; " << qvtest::describeFocus();
                entry = dynamic_cast<wxTextEntry*>(openEditor(e));
                if (!entry)
                    return false;
                EXPECT_EQ(entry->GetValue(), name) << "the editor holds another text";
                EXPECT_EQ(cellText(e, rowIndex(e, keyA)), oldA) << "the refused name was kept";
                refused = name;
                return true;
            }
            EXPECT_EQ(shell.notifier.messages().size(), told)
                << "told more than once: " << shell.notifier.messages().back().message;
            if (entry)
                qvtest::pressKey(WXK_ESCAPE);
            qvtest::waitForQuiet();
            // Taken: put back.
            if (cellText(e, rowIndex(e, keyA)) != oldA) {
                if (!editRow(e, top, rowIndex(e, keyA), oldA.ToStdString(), why)) {
                    ADD_FAILURE() << why;
                    return false;
                }
                qvtest::pressKey(WXK_RETURN);
                qvtest::waitForQuiet();
                EXPECT_EQ(cellText(e, rowIndex(e, keyA)), oldA) << "not put back";
            }
        }
        return false;
    }

    // One list of a place, edited and left by `way`; with `refused`, the
    // edit holds a name the list has refused. False when the list refuses
    // no name with a word.
    bool walk(const Place& place, std::size_t index, Way way, bool refused)
    {
        const bool pane = !place.pane.empty();
        std::vector<wxString> before;
        wxString typed;
        bool edited = false;
        bool closed = false;
        bool noRefusal = false;
        std::size_t told = shell.notifier.messages().size();
        const std::string scope =
            place.name + ", " + wayName(way) + (refused ? " (a name refused)" : "");
        const bool reached = open(
            place,
            [&](wxWindow& window) {
                const std::vector<Editable> lists = editableLists(window);
                ASSERT_LT(index, lists.size()) << "the list is gone";
                const Editable e = lists[index];
                walked.insert(listName(windowName(place, window), e.kind, index));
                wxWindow& top = *wxGetTopLevelParent(&window);
                ASSERT_GE(rowsOf(e).size(), 2u) << "fewer than two rows";
                // A heading that orders the rows anew is left by another
                // that moves the edited row.
                int headingTo = e.column;
                std::optional<RowKey> moving;
                if (way == Way::Heading && e.kind == Kind::List) {
                    moving = orderToMoveARow(e, headingTo);
                    if (!moving && headingSpot(e, e.column).first)
                        say(place.name + ": no click on a heading orders its rows anew");
                }
                const std::vector<RowKey> rows = rowsOf(e);
                // The edited row: the one the heading moves, else the second
                // that takes an edit (the first when only it does); the
                // other: the first other row.
                int a = moving ? rowIndex(e, *moving) : -1;
                for (int i = 1; i < int(rows.size()) && a < 0; ++i)
                    if (editableRow(e, i))
                        a = i;
                if (a < 0 && editableRow(e, 0))
                    a = 0;
                ASSERT_GE(a, 0) << "no row takes an edit";
                const int b = a == 0 ? 1 : 0;
                const RowKey keyA = rows[a], keyB = rows[b];
                const wxString oldA = cellText(e, a), oldB = cellText(e, b);
                for (std::size_t row = 0; row < rows.size(); ++row)
                    before.push_back(cellText(e, int(row)));
                std::sort(before.begin(), before.end());
                const WayTaken taken = wayIn(way, pane, e, window, top, headingTo);
                if (!taken.missing.empty()) {
                    // A pane may have no OK or Cancel, a list no headings;
                    // a window always has both.
                    if (way == Way::Heading)
                        say(place.name + ": " + taken.missing);
                    else if (pane)
                        say(scope + ": " + taken.missing);
                    else
                        ADD_FAILURE() << taken.missing;
                    return;
                }
                std::string why;
                if (refused) {
                    if (!refuseName(e, top, a, keyA, oldA, oldB, typed)) {
                        noRefusal = true;
                        return;
                    }
                    told = shell.notifier.messages().size();
                } else {
                    typed = newText(oldA, int(index) + 1);
                    ASSERT_TRUE(editRow(e, top, a, typed.ToStdString(), why)) << why;
                }
                edited = true;
                switch (way) {
                    case Way::Click: {
                        const auto [other, at] = cellSpot(e, rowIndex(e, keyB));
                        qvtest::clickAt(*other, at);
                        break;
                    }
                    case Way::Tab:
                        qvtest::pressKey(WXK_TAB);
                        break;
                    case Way::Escape:
                        qvtest::pressKey(WXK_ESCAPE);
                        break;
                    case Way::OtherWindow: {
                        OtherWindow other;
                        ASSERT_TRUE(other.turnTo()) << "the other window did not take the keys";
                        qvtest::waitForQuiet();
                        auto* back = dynamic_cast<wxTopLevelWindow*>(&top);
                        ASSERT_TRUE(back && qvtest::waitForActive(*back));
                        break;
                    }
                    default:
                        if (taken.control)
                            qvtest::clickAt(*taken.control, taken.at);
                        else if (taken.closeBox)
                            clickCloseBox(static_cast<wxTopLevelWindow&>(top));
                        else
                            qvtest::pressKey(taken.key, taken.modifiers);
                        break;
                }
                qvtest::waitForQuiet();
                auto* dialog = dynamic_cast<wxDialog*>(&top);
                const bool windowGoes =
                    !pane && (way == Way::Cancel || (way == Way::Ok && !refused));
                if (windowGoes) {
                    EXPECT_TRUE(qvtest::waitUntil([&] { return dialog && !dialog->IsModal(); }))
                        << "the window stayed open";
                    closed = true;
                    return;
                }
                // Escape with the keys in a row's field (no editor over a
                // cell to end) is the window's Cancel.
                if (!pane && way == Way::Escape && dialog && !dialog->IsModal()) {
                    closed = true;
                    return;
                }
                if (refused) {
                    checkRefusedKept(e, top, way, keyA, keyB, oldA, oldB, typed, told);
                    return;
                }
                // A heading that leaves the editor open (it takes no keys):
                // Return then ends the edit.
                if (way == Way::Heading && openEditor(e) && e.kind != Kind::Rows)
                    qvtest::pressKey(WXK_RETURN);
                // A relationship pane's cell left for another window keeps
                // its editor open with the typing, on the edited row, for
                // the keys to come back to (as it does for another
                // project's tab).
                if (pane && e.kind == Kind::Grid && way == Way::OtherWindow) {
                    auto& grid = *static_cast<wxGrid*>(e.list);
                    const int nowA = rowIndex(e, keyA), nowB = rowIndex(e, keyB);
                    EXPECT_TRUE(grid.IsCellEditControlShown()) << "the typing was dropped";
                    EXPECT_EQ(grid.GetGridCursorRow(), nowA) << "the editor is on another row";
                    auto* entry = dynamic_cast<wxTextEntry*>(openEditor(e));
                    EXPECT_TRUE(entry && entry->GetValue() == typed) << "the typing was changed";
                    EXPECT_EQ(cellText(e, nowB), oldB) << "on the other row";
                    grid.DisableCellEditControl();
                    return;
                }
                // The fields of a list of rows stay; an editor over a cell
                // goes.
                if (e.kind != Kind::Rows)
                    EXPECT_TRUE(qvtest::waitUntil([&] { return openEditor(e) == nullptr; }))
                        << "the edit stayed open";
                const int nowA = rowIndex(e, keyA), nowB = rowIndex(e, keyB);
                const bool dropped = way == Way::Escape || way == Way::Cancel;
                EXPECT_EQ(cellText(e, nowA), dropped ? oldA : typed) << "on the edited row";
                EXPECT_EQ(cellText(e, nowB), oldB) << "on the other row";
                EXPECT_TRUE(qvtest::waitUntil([&] { return keysShownIn(top); }))
                    << "the keys are on no shown control: " << qvtest::describeFocus();
                // The row clicked is the one chosen, and the button that
                // renames a row acts on it (a list made anew after the
                // rename chose none, its Rename and Delete grey until the
                // next click).
                if (way == Way::Click && (e.kind == Kind::List || e.kind == Kind::Tree)) {
                    const bool chosen =
                        e.kind == Kind::List
                            ? nowB >= 0 && static_cast<wxListCtrl*>(e.list)->GetItemState(
                                               nowB, wxLIST_STATE_SELECTED) != 0
                            : static_cast<TreeListCtrl*>(e.list)->IsSelected(keyB.item);
                    EXPECT_TRUE(chosen) << "the row clicked is not chosen";
                    for (const char* label : {"Edit", "Rename"})
                        if (wxButton* button = buttonShown(top, label))
                            EXPECT_TRUE(button->IsEnabled()) << label << " is grey";
                }
            },
            way == Way::Ok && !refused);
        EXPECT_TRUE(reached) << "not reached";
        if (noRefusal) {
            say(place.name + ": the list refuses no name with a word");
            return false;
        }
        if (!reached || !edited)
            return true;
        if (!refused)
            EXPECT_EQ(shell.notifier.messages().size(), told)
                << "told: " << shell.notifier.messages().back().message;
        else if (closed)
            EXPECT_EQ(shell.notifier.messages().size(), told)
                << "told again as the window went: " << shell.notifier.messages().back().message;
        // OK keeps the typed text (on the row it was typed on: the rows but
        // that one show what they showed), Cancel nothing, as the window
        // opened again shows.
        if (!pane && closed) {
            const std::vector<wxString> now = textsNow(place, index);
            if (way != Way::Ok) {
                EXPECT_EQ(now, before) << "Cancel kept something";
            } else {
                std::vector<wxString> others = now;
                const auto found = std::find(others.begin(), others.end(), typed);
                if (found == others.end()) {
                    ADD_FAILURE() << "OK did not keep \"" << typed << "\"";
                    return true;
                }
                others.erase(found);
                std::vector<wxString> kept = before;
                EXPECT_EQ(kept.size(), others.size() + 1);
                for (const wxString& text : others) {
                    const auto same = std::find(kept.begin(), kept.end(), text);
                    EXPECT_NE(same, kept.end()) << "\"" << text << "\" is new";
                    if (same != kept.end())
                        kept.erase(same);
                }
            }
        }
        return true;
    }

    // After a refused name was left by `way` (the window still open): Escape
    // dropped it without a word; any other way told it at most once more
    // and kept it, in an editor over its own row, for mending. The rows
    // keep their names; Escape then drops it.
    void checkRefusedKept(const Editable& e, wxWindow& top, Way way, const RowKey& keyA,
                          const RowKey& keyB, const wxString& oldA, const wxString& oldB,
                          const wxString& typed, std::size_t told)
    {
        const auto& messages = shell.notifier.messages();
        if (way == Way::Escape) {
            EXPECT_TRUE(qvtest::waitUntil([&] { return openEditor(e) == nullptr; }))
                << "the edit stayed open";
            EXPECT_EQ(messages.size(), told) << "told again: " << messages.back().message;
        } else {
            EXPECT_TRUE(qvtest::waitUntil([&] { return openEditor(e) != nullptr; }))
                << "the refused name is not in an editor; " << qvtest::describeFocus();
            auto* entry = dynamic_cast<wxTextEntry*>(openEditor(e));
            EXPECT_TRUE(entry && entry->GetValue() == typed) << "the typing was changed";
            EXPECT_LE(messages.size(), told + 1) << "told more than once more";
            if (e.kind == Kind::Tree) {
                wxRect row;
                auto& tree = *static_cast<TreeListCtrl*>(e.list);
                if (entry && tree.GetBoundingRect(keyA.item, row)) {
                    const wxRect editor = dynamic_cast<wxWindow*>(entry)->GetRect();
                    EXPECT_TRUE(editor.y <= row.y + row.height / 2 &&
                                editor.GetBottom() >= row.y + row.height / 2)
                        << "the editor is over another row";
                }
            } else if (e.kind == Kind::List) {
                auto& list = *static_cast<wxListCtrl*>(e.list);
                wxRect row;
                if (entry && list.GetItemRect(rowIndex(e, keyA), row)) {
                    const wxRect editor = dynamic_cast<wxWindow*>(entry)->GetScreenRect();
                    const int middle = list.ClientToScreen(row.GetPosition()).y + row.height / 2;
                    EXPECT_TRUE(editor.y <= middle && editor.GetBottom() >= middle)
                        << "the editor is over another row";
                }
            }
            const std::size_t now = messages.size();
            qvtest::pressKey(WXK_ESCAPE);
            EXPECT_TRUE(qvtest::waitUntil([&] { return openEditor(e) == nullptr; }))
                << "Escape left the edit open";
            qvtest::waitForQuiet();
            EXPECT_EQ(messages.size(), now) << "Escape told: " << messages.back().message;
        }
        EXPECT_EQ(cellText(e, rowIndex(e, keyA)), oldA) << "on the edited row";
        EXPECT_EQ(cellText(e, rowIndex(e, keyB)), oldB) << "on the other row";
        EXPECT_TRUE(qvtest::waitUntil([&] { return keysShownIn(top); }))
            << "the keys are on no shown control: " << qvtest::describeFocus();
    }

    DialogShell shell;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
    Activity* busy = nullptr;
    // The lists edited in place of every window seen (why one is not
    // walkable, empty when it is), and those walked.
    std::map<std::string, std::string> seen;
    std::set<std::string> walked;
    std::vector<std::string> said;
};

}  // namespace

TEST_F(InPlaceEdit, TypingLandsOnTheEditedRowWhicheverWayTheEditIsLeft)
{
    QV_REQUIRE_REAL_INPUT();
    const auto places = discover();
    std::map<std::string, int> kinds;
    std::string listed;
    for (const auto& [place, lists] : places)
        for (std::size_t i = 0; i < lists.size(); ++i) {
            const Editable& e = lists[i];
            ++kinds[kindName(e.kind)];
            listed += place.name + ": " + kindName(e.kind) + " " + std::to_string(i + 1) +
                      (e.unwalkable.empty() ? "" : " (not walked: " + e.unwalkable + ")") + "\n";
        }
    std::cout << "Lists edited in place:\n" << listed;
    // Each kind the program has is reached: the code library's and the cost
    // accounts' trees, the managers' and the calendars' lists, the
    // relationship panes' grids, the rows of Edit Relationships, of the
    // assignments and of the filter editor.
    for (Kind kind : {Kind::Tree, Kind::List, Kind::Grid, Kind::Rows})
        EXPECT_GT(kinds[kindName(kind)], 0) << "no " << kindName(kind) << " found";
    for (const auto& [place, lists] : places)
        for (std::size_t index = 0; index < lists.size(); ++index) {
            if (!lists[index].unwalkable.empty())
                continue;
            const bool names = lists[index].kind == Kind::Tree || lists[index].kind == Kind::List;
            for (bool refused : {false, true}) {
                if (refused && !names)
                    continue;
                for (Way way : kWays) {
                    SCOPED_TRACE(place.name + ", " + kindName(lists[index].kind) + " " +
                                 std::to_string(index + 1) + ", left by " + wayName(way) +
                                 (refused ? " holding a name refused" : ""));
                    if (!walk(place, index, way, refused))
                        break;
                }
            }
        }
    // Every list edited in place of every window the walk met is walked.
    for (const auto& [list, why] : seen)
        if (!walked.count(list))
            ADD_FAILURE() << "a window holds a list edited in place that was not walked: " << list
                          << (why.empty() ? "" : " (" + why + ")");
    std::cout << "Ways a place does not have:\n";
    for (const std::string& line : said)
        std::cout << "  " << line << "\n";
}

}  // namespace inplaceeditwalk
