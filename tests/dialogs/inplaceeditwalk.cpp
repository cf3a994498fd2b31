// Every list, tree and grid whose cells or labels are edited in place, on
// the sample opened from its file, found in the running program: the
// windows of the project window's menus (and the windows their "..."
// buttons open), the chart's Edit Relationships and the docked panes are
// opened and searched for tree-lists with a cell to rename, list controls
// whose labels are edited, grids with a cell of text to type into and
// lists of rows holding text fields. In each, a row's cell is edited as
// the user edits it (its window's Edit or Rename button, a second click,
// a click and typing), a new text typed, and then the edit is left in each
// way: a click on another row, Tab, OK, Cancel, Escape, another window.
// The text must land on the edited row, the other row keeping its own, or
// be dropped by Escape and Cancel; OK and Cancel are checked in the window
// opened again.
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "base/text.h"
#include "command/activityselection.h"
#include "dialogfixture.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/resourcelibrary.h"
#include "modalscript.h"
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

// A list edited in place, and the column whose cells are edited.
struct Editable {
    Kind kind = Kind::Rows;
    wxWindow* list = nullptr;
    int column = 0;
    wxString columnId;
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

// The button the window renames a row with: "Edit" or "Rename".
wxButton* renameButton(wxWindow& top)
{
    for (const char* label : {"Edit", "Rename"})
        if (wxButton* button = buttonLabelled(top, label))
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
            int column = -1;
            for (int c = 0; c < tree->GetColumnCount() && column < 0; ++c)
                if (tree->IsColumnEditable(c))
                    column = c;
            if (column < 0 && renameButton(top))
                column = tree->GetMainColumn();
            if (column >= 0)
                found.push_back({Kind::Tree, tree, column, {}});
            continue;
        }
        if (auto* list = dynamic_cast<wxListCtrl*>(child)) {
            if (list->HasFlag(wxLC_EDIT_LABELS))
                found.push_back({Kind::List, list, 0, {}});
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
                    found.push_back({Kind::Grid, grid, chosen, {}});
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
                    found.push_back({Kind::Rows, rows, 0, column.id});
                    break;
                }
            }
            continue;
        }
        collectEditable(*child, top, found);
    }
}

std::vector<Editable> editableLists(wxWindow& top)
{
    std::vector<Editable> found;
    collectEditable(top, top, found);
    return found;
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

// Opens the edit of row `index` as the user does and types `text`; false,
// with why, when no editor came.
bool editRow(const Editable& e, wxWindow& top, int index, const std::string& text,
             std::string& why)
{
    const auto [window, at] = cellSpot(e, index);
    if (e.kind == Kind::Tree || e.kind == Kind::List) {
        // The row chosen, then its window's Edit or Rename, or a second
        // click on its label.
        qvtest::clickAt(*window, at);
        qvtest::waitForQuiet();
        if (wxButton* rename = renameButton(top)) {
            qvtest::clickAt(*rename, wxPoint(rename->GetSize().x / 2, rename->GetSize().y / 2));
        } else {
            qvtest::waitPastDoubleClick();
            qvtest::clickAt(*window, at);
        }
        if (!qvtest::waitUntil([&] { return openEditor(e) != nullptr; }, 5000)) {
            why = "no editor opened; " + qvtest::describeFocus();
            return false;
        }
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText(text);
    } else if (e.kind == Kind::Grid) {
        qvtest::clickAt(*window, at);
        qvtest::waitForQuiet();
        qvtest::typeText(text);
    } else {
        qvtest::clickAt(*window, at);
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText(text);
    }
    qvtest::waitForQuiet();
    if (!openEditor(e)) {
        why = "the typing is in no editor; " + qvtest::describeFocus();
        return false;
    }
    return true;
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
enum class Way { Click, Tab, Ok, Cancel, Escape, OtherWindow };
const Way kWays[] = {Way::Click, Way::Tab, Way::Ok, Way::Cancel, Way::Escape, Way::OtherWindow};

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
        default:
            return "another window";
    }
}

// Answers every modal window with `answer`, once its loop runs and the
// window manager has made it active; `depth` counts the windows open
// under it. A window the answer leaves open is cancelled.
class Answers : public wxModalDialogHook {
public:
    using Answer = std::function<void(wxDialog&, int depth)>;
    explicit Answers(Answer answer) : answer_(std::move(answer)) { Register(); }
    ~Answers() override { Unregister(); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;
    int shown = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        ++shown;
        const int depth = depth_++;
        wxWeakRef<wxDialog> target(dialog);
        Answer answer = answer_;
        wxTheApp->CallAfter([target, answer, depth] {
            if (!target)
                return;
            // The answer's keys wait for the display's keyboard on a window
            // of the program themselves; a window that never becomes active
            // fails there.
            if (target->IsModal())
                (void)qvtest::waitForActive(*target, 5000);
            answer(*target, depth);
            if (target && target->IsModal())
                qvtest::endDialog(*target, wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { --depth_; }

private:
    Answer answer_;
    int depth_ = 0;
};

// Where a list edited in place is reached: a window of a menu item (with
// the label of the button in it that opens a further window, when it lies
// there), the chart's Edit Relationships, or a docked pane.
struct Place {
    std::string name;
    int menu = 0;
    wxString button;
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
        // The sample has one layout: Manage Layouts gets a second row.
        ProjectData& project = *document->getProject();
        project.addLayout(std::make_shared<LayoutData>("Second layout", &project));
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

    // Opens the place and runs `use` on the window holding its lists, the
    // place's window or the project window; true when it was reached.
    bool open(const Place& place, const std::function<void(wxWindow&)>& use)
    {
        if (!place.pane.empty()) {
            if (!view->isPaneShown(place.pane))
                view->togglePane(place.pane);
            chooseBusy();
            auto* top = dynamic_cast<wxTopLevelWindow*>(
                wxGetTopLevelParent(view->getFrameWindow()));
            if (!top || !qvtest::waitForActive(*top))
                return false;
            qvtest::waitForQuiet();
            use(*view->getDockManager()->GetPane(place.pane).window);
            return true;
        }
        // A window that stays open beside the project (Find & Replace) is
        // closed again.
        std::vector<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        struct CloseNew {
            std::vector<wxWindow*>& before;
            ~CloseNew()
            {
                std::vector<wxWindow*> now(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
                for (wxWindow* window : now) {
                    auto* dialog = dynamic_cast<wxDialog*>(window);
                    if (std::find(before.begin(), before.end(), window) == before.end() &&
                        window->IsShown() && !(dialog && dialog->IsModal()))
                        window->Close(true);
                }
                dialogtest::pump();
            }
        } closeNew{before};
        bool reached = false;
        Answers answers([&](wxDialog& dialog, int depth) {
            if (depth > 0 && place.button.empty())
                return;  // a window the test did not ask for: cancelled
            if (place.button.empty() || depth == 1) {
                reached = true;
                use(dialog);
                return;
            }
            if (wxButton* button = buttonLabelled(dialog, place.button))
                qvtest::pressButton(dialog, button->GetId());
        });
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

    // Every place with a list edited in place, and the lists each holds.
    std::vector<std::pair<Place, std::vector<Editable>>> discover()
    {
        std::vector<std::pair<Place, std::vector<Editable>>> found;
        auto keep = [&found](const Place& place, wxWindow& window) {
            std::vector<Editable> lists = editableLists(window);
            if (!lists.empty())
                found.push_back({place, lists});
        };
        std::vector<MenuItem> items;
        wxMenuBar& bar = *view->menuBar();
        for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
            collectItems(*bar.GetMenu(i), qrv::toUtf8(wxStripMenuCodes(bar.GetMenuLabel(i))),
                         items);
        for (const MenuItem& item : items) {
            if (notOpened(item.id))
                continue;
            const Place place{item.path, item.id, {}, false, {}};
            std::vector<wxString> further;
            open(place, [&](wxWindow& window) {
                keep(place, window);
                collectFurther(window, further);
            });
            for (const wxString& label : further) {
                const Place inner{item.path + " > " + qrv::toUtf8(label), item.id, label, false,
                                  {}};
                open(inner, [&](wxWindow& window) { keep(inner, window); });
            }
        }
        const Place chart{"the chart's Edit Relationships", 0, {}, true, {}};
        open(chart, [&](wxWindow& window) { keep(chart, window); });
        wxAuiPaneInfoArray& panes = view->getDockManager()->GetAllPanes();
        std::vector<wxString> names;
        for (std::size_t i = 0; i < panes.GetCount(); ++i)
            if (panes.Item(i).name != "ae")
                names.push_back(panes.Item(i).name);
        for (const wxString& name : names) {
            const Place pane{"the pane " + qrv::toUtf8(name), 0, {}, false, name};
            open(pane, [&](wxWindow& window) { keep(pane, window); });
        }
        return found;
    }

    // The labels of the buttons of `window` that open a further window
    // ("..."), but those that ask for a file.
    static void collectFurther(wxWindow& window, std::vector<wxString>& labels)
    {
        for (wxWindow* child : window.GetChildren()) {
            if (child->IsTopLevel())
                continue;
            if (auto* button = dynamic_cast<wxButton*>(child)) {
                const wxString label = button->GetLabelText();
                if (label.EndsWith("...") && !label.StartsWith("Import") &&
                    button->IsShownOnScreen() && button->IsEnabled())
                    labels.push_back(label);
            }
            collectFurther(*child, labels);
        }
    }

    // The texts of the edited column of the list `index` of the place, in
    // the window opened afresh.
    std::vector<wxString> textsNow(const Place& place, std::size_t index)
    {
        std::vector<wxString> texts;
        open(place, [&](wxWindow& window) {
            const std::vector<Editable> lists = editableLists(window);
            if (index >= lists.size())
                return;
            for (std::size_t row = 0; row < rowsOf(lists[index]).size(); ++row)
                texts.push_back(cellText(lists[index], int(row)));
        });
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    // One list of a place, edited and left by `way`.
    void walk(const Place& place, std::size_t index, Way way)
    {
        const bool pane = !place.pane.empty();
        std::vector<wxString> before;
        wxString typed;
        bool edited = false;
        bool closedByEscape = false;
        const std::size_t told = shell.notifier.messages().size();
        const bool reached = open(place, [&](wxWindow& window) {
            const std::vector<Editable> lists = editableLists(window);
            ASSERT_LT(index, lists.size()) << "the list is gone";
            const Editable e = lists[index];
            wxWindow& top = *wxGetTopLevelParent(&window);
            const std::vector<RowKey> rows = rowsOf(e);
            ASSERT_GE(rows.size(), 2u) << "fewer than two rows";
            // The edited row: the second that takes an edit (the first when
            // only it does); the other: the first other row.
            int a = -1;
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
            typed = newText(oldA, int(index) + 1);
            // OK and Cancel: the window's, or a pane's Apply and Cancel; a
            // pane without them has no such way.
            wxButton* closing = nullptr;
            if (way == Way::Ok || way == Way::Cancel) {
                closing = pane ? buttonShown(window, way == Way::Ok ? "Apply" : "Cancel")
                               : dynamic_cast<wxButton*>(
                                     top.FindWindow(way == Way::Ok ? wxID_OK : wxID_CANCEL));
                if (!closing)
                    return;
            }
            std::string why;
            ASSERT_TRUE(editRow(e, top, a, typed.ToStdString(), why)) << why;
            edited = true;
            switch (way) {
                case Way::Click: {
                    const auto [other, at] = cellSpot(e, b);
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
                case Way::Ok:
                case Way::Cancel:
                    qvtest::clickAt(*closing,
                                    wxPoint(closing->GetSize().x / 2, closing->GetSize().y / 2));
                    break;
            }
            qvtest::waitForQuiet();
            if (!pane && (way == Way::Ok || way == Way::Cancel)) {
                auto* dialog = dynamic_cast<wxDialog*>(&top);
                EXPECT_TRUE(qvtest::waitUntil([&] { return dialog && !dialog->IsModal(); }))
                    << "the window stayed open";
                return;
            }
            // Escape with the keys in a row's field (no editor over a cell
            // to end) is the window's Cancel.
            if (!pane && way == Way::Escape) {
                auto* dialog = dynamic_cast<wxDialog*>(&top);
                if (dialog && !dialog->IsModal()) {
                    closedByEscape = true;
                    return;
                }
            }
            // A relationship pane's cell left for another window keeps its
            // editor open with the typing, on the edited row, for the keys
            // to come back to (as it does for another project's tab).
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
            // The fields of a list of rows stay; an editor over a cell goes.
            if (e.kind != Kind::Rows)
                EXPECT_TRUE(qvtest::waitUntil([&] { return openEditor(e) == nullptr; }))
                    << "the edit stayed open";
            const int nowA = rowIndex(e, keyA), nowB = rowIndex(e, keyB);
            const bool dropped = way == Way::Escape || way == Way::Cancel;
            EXPECT_EQ(cellText(e, nowA), dropped ? oldA : typed) << "on the edited row";
            EXPECT_EQ(cellText(e, nowB), oldB) << "on the other row";
            // The row clicked is the one chosen, and the button that renames
            // a row acts on it (a list made anew after the rename chose
            // none, its Rename and Delete grey until the next click).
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
        });
        if (!edited)
            return;
        ASSERT_TRUE(reached);
        EXPECT_EQ(shell.notifier.messages().size(), told)
            << "told: " << shell.notifier.messages().back().message;
        // OK keeps the typed text (on the row it was typed on: the rows but
        // that one show what they showed), Cancel nothing, as the window
        // opened again shows.
        if (!pane && (way == Way::Ok || way == Way::Cancel || closedByEscape)) {
            const std::vector<wxString> now = textsNow(place, index);
            if (way != Way::Ok) {
                EXPECT_EQ(now, before) << "Cancel kept something";
            } else {
                std::vector<wxString> others = now;
                const auto found = std::find(others.begin(), others.end(), typed);
                ASSERT_NE(found, others.end()) << "OK did not keep \"" << typed << "\"";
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
    }

    DialogShell shell;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
    Activity* busy = nullptr;
};

}  // namespace

TEST_F(InPlaceEdit, TypingLandsOnTheEditedRowWhicheverWayTheEditIsLeft)
{
    QV_REQUIRE_REAL_INPUT();
    const auto places = discover();
    std::map<std::string, int> kinds;
    std::string listed;
    for (const auto& [place, lists] : places)
        for (const Editable& e : lists) {
            ++kinds[kindName(e.kind)];
            listed += place.name + ": " + kindName(e.kind) + "\n";
        }
    std::cout << "Lists edited in place:\n" << listed;
    // Each kind the program has is reached: the code library's tree, the
    // managers' and the calendars' lists, the relationship panes' grids,
    // the rows of Edit Relationships and of the assignments.
    for (Kind kind : {Kind::Tree, Kind::List, Kind::Grid, Kind::Rows})
        EXPECT_GT(kinds[kindName(kind)], 0) << "no " << kindName(kind) << " found";
    for (const auto& [place, lists] : places)
        for (std::size_t index = 0; index < lists.size(); ++index)
            for (Way way : kWays) {
                SCOPED_TRACE(place.name + ", " + kindName(lists[index].kind) + " " +
                             std::to_string(index + 1) + ", left by " + wayName(way));
                walk(place, index, way);
            }
}

}  // namespace inplaceeditwalk
