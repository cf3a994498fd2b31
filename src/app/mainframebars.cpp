// The main frame's toolbar and menu bar, and keeping the toolbar in step
// with the active project view.
#include <wx/docview.h>

#include "app/commandids.h"
#include "app/embeddedgraphics.h"
#include "app/mainquorviaframe.h"
#include "app/projectviewbase.h"
#include "app/quorviaapp.h"

namespace {

// Builds the main frame's toolbar and menus, and sets their ticks and enabled states from a
// project view. createToolbar turns the rows of kTools into tools, while createMenus adds its
// items one by one. updateToolbar then reaches the tools by command id through the smaller tables,
// so an id listed there has to appear in kTools as well. It reads the state afresh from the view
// on each call and keeps none itself. Without a view it puts the toolbar into a resting state;
// with one it also updates that view's own menu.
struct ToolEntry {
    int id;  // 0 for a separator
    // Decides how the row is used: ToggleTool needs a check or radio tool, and a separator leaves
    // the texts and bitmap null.
    wxItemKind kind;
    const char* label;
    const char* shortHelp;
    // Name of an embedded picture, looked up by EmbeddedGraphics::getBitmap.
    const char* bitmap;
};

// Rows appear on the toolbar in this order. wxWidgets joins neighbouring radio tools into one
// group, so the four drawing tools must stay together: a separator or another kind of tool between
// them would split the group.
const ToolEntry kTools[] = {
    {wxID_NEW, wxITEM_NORMAL, "New", "Create a new Project", "document_png"},
    {wxID_OPEN, wxITEM_NORMAL, "Open", "Open an existing Project", "folder_horizontal_open_png"},
    {wxID_SAVE, wxITEM_NORMAL, "Save", "Save the current Project", "disk_black_png"},
    {cmd::Print, wxITEM_NORMAL, "Print", "Print the current Project", "printer_png"},
    {0, wxITEM_SEPARATOR, nullptr, nullptr, nullptr},
    {cmd::Cut, wxITEM_NORMAL, "Cut", "Cut", "scissors_png"},
    {cmd::Copy, wxITEM_NORMAL, "Copy", "Copy", "document_copy_png"},
    {cmd::Paste, wxITEM_NORMAL, "Paste", "Paste", "clipboard_paste_png"},
    {wxID_UNDO, wxITEM_NORMAL, "Undo", "Undo", "arrow_return_180_png"},
    {wxID_REDO, wxITEM_NORMAL, "Redo", "Redo", "arrow_return_png"},
    {0, wxITEM_SEPARATOR, nullptr, nullptr, nullptr},
    {cmd::ToggleActivityEditor, wxITEM_CHECK, "Activity Editor", "Toggle Activity Editor",
     "application_form_png"},
    {cmd::ToggleCodeEditor, wxITEM_CHECK, "Activity Code Editor", "Toggle Activity Code Toolbar",
     "activity_codes_png"},
    {cmd::TogglePredecessors, wxITEM_CHECK, "Predecessors", "Toggle Predecessor Window",
     "predecessors_png"},
    {cmd::ToggleSuccessors, wxITEM_CHECK, "Successors", "Toggle Successor Window",
     "node_select_child_png"},
    {cmd::ToggleTaskNotes, wxITEM_CHECK, "Task Notes", "Toggle Task Notes Editor",
     "sticky_notes_pin_png"},
    {cmd::ToggleResourceAssignments, wxITEM_CHECK, "Resource Assignments",
     "Toggle Resource Assignments Window", "application_block_png"},
    {cmd::ToggleResourceGraph, wxITEM_CHECK, "Resource Utilization",
     "Toggle Resource Utilization Graph", "chart_png"},
    {0, wxITEM_SEPARATOR, nullptr, nullptr, nullptr},
    {cmd::ZoomIn, wxITEM_NORMAL, "Zoom in", "Zoom In", "magnifier_zoom_in_png"},
    {cmd::ZoomOut, wxITEM_NORMAL, "Zoom out", "Zoom Out", "magnifier_zoom_out_png"},
    {0, wxITEM_SEPARATOR, nullptr, nullptr, nullptr},
    {cmd::SpellCheck, wxITEM_NORMAL, "Spell Check", "Spell Check", "spell_check_png"},
    {cmd::CpmCheck, wxITEM_NORMAL, "CPM Check", "CPM Check", "cpm_check_png"},
    {0, wxITEM_SEPARATOR, nullptr, nullptr, nullptr},
    {cmd::ToolEdit, wxITEM_RADIO, "Edit", "Edit", "cursor_png"},
    {cmd::ToolDrawActivity, wxITEM_RADIO, "Draw Activity", "Draw Activity", "node_design_png"},
    {cmd::ToolDrawText, wxITEM_RADIO, "Draw Text", "Draw Text", "ui_text_field_png"},
    {cmd::ToolDrawImage, wxITEM_RADIO, "Draw Image", "Draw Image", "image_png"},
};

// The check tools and the pane each follows.
struct PaneTool {
    // A toolbar id in kPaneTools, a menu id in kPaneMenuItems.
    int tool;
    // The name given to the view's isPaneShown.
    const char* pane;
};
// The resource graph is absent because its tick comes from isResourceGraphShown and not from a
// pane name, so updateToolbar sets it separately.
const PaneTool kPaneTools[] = {
    {cmd::ToggleActivityEditor, "ae"},
    {cmd::ToggleCodeEditor, "acs"},
    {cmd::TogglePredecessors, "pred"},
    {cmd::ToggleSuccessors, "succ"},
    {cmd::ToggleResourceAssignments, "resources"},
    {cmd::ToggleTaskNotes, "tasknotes"},
};

// The View menu items and the pane each follows.
const PaneTool kPaneMenuItems[] = {
    {cmd::ViewActivityEditor, "ae"},   {cmd::ViewCodeEditor, "acs"},
    {cmd::ViewPredecessors, "pred"},   {cmd::ViewSuccessors, "succ"},
    {cmd::ViewResources, "resources"}, {cmd::ToggleTaskNotes, "tasknotes"},
};

// Enabled whenever there is a view. Spell check and CPM check are left out because they depend on
// further conditions.
const int kProjectTools[] = {
    cmd::ToggleActivityEditor,
    cmd::ToggleCodeEditor,
    cmd::TogglePredecessors,
    cmd::ToggleSuccessors,
    cmd::ToggleResourceAssignments,
    cmd::ToggleResourceGraph,
    cmd::ToggleTaskNotes,
    cmd::ZoomIn,
    cmd::ZoomOut,
};

// Enabled only while the view's layout type is 1, the network.
const int kDrawingTools[] = {cmd::ToolDrawText, cmd::ToolDrawImage, cmd::ToolEdit,
                             cmd::ToolDrawActivity};

void checkMenuItem(wxMenu* menu, int id, bool check)
{
    // An id the menu lacks, or an item that cannot be ticked, is passed over, since wxWidgets
    // asserts when a plain item is checked.
    if (wxMenuItem* item = menu->FindItem(id); item && item->IsCheckable())
        item->Check(check);
}

void enableMenuItem(wxMenu* menu, int id, bool enable)
{
    // Looked up first because wxMenu::Enable asserts on an id it does not hold.
    if (menu->FindItem(id))
        menu->Enable(id, enable);
}

wxMenuItem* appendItem(wxMenu* menu, int id, const wxString& text, const wxString& help,
                       const char* bitmap = nullptr)
{
    auto* item = new wxMenuItem(menu, id, text, help);
    // The bitmap goes on before Append, as wxWidgets does not promise to show one that is set
    // later. After Append the menu owns the item.
    if (bitmap)
        item->SetBitmap(EmbeddedGraphics::getBitmap(bitmap));
    return menu->Append(item);
}

}  // namespace

void MainQuorviaFrame::createToolbar()
{
    toolbar_ = new wxToolBar(this, 0, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL,
                             "toolbar");
    // Set before any tool is added, so the toolbar lays its tools out for 16 x 16 pictures.
    toolbar_->SetToolBitmapSize(wxSize(16, 16));
    for (const ToolEntry& t : kTools) {
        // Handled first because a separator row has no label or bitmap to pass on.
        if (t.kind == wxITEM_SEPARATOR) {
            toolbar_->AddSeparator();
            continue;
        }
        toolbar_->AddTool(t.id, t.label, EmbeddedGraphics::getBitmap(t.bitmap), wxNullBitmap,
                          t.kind, t.shortHelp, wxEmptyString);
    }
    // Must follow the last AddTool: wxWidgets lays out and shows the added tools only when the bar
    // is realized.
    toolbar_->Realize();
    SetToolBar(toolbar_);
}

void MainQuorviaFrame::createMenus()
{
    menuBar_ = new wxMenuBar;

    fileMenu_ = new wxMenu;
    appendItem(fileMenu_, wxID_NEW, _("&New...\tCtrl+N"), _("Create a new project."),
               "document_png");
    appendItem(fileMenu_, wxID_OPEN, _("&Open...\tCtrl+O"), _("Open an existing Quorvia project."),
               "folder_horizontal_open_png");
    fileMenu_->AppendSeparator();
    // Left empty here; the document manager's file history fills it once it is attached at the end
    // of this method.
    recentMenu_ = new wxMenu;
    fileMenu_->Append(cmd::RecentProjects, _("&Recent Projects"), recentMenu_,
                      _("A list of projects you have recently worked on."));
    fileMenu_->AppendSeparator();
    fileMenu_->Append(wxID_EXIT, _("E&xit"));
    menuBar_->Append(fileMenu_, _("&File"));

    formatMenu_ = new wxMenu;
    formatMenu_->Append(cmd::EditorOptions, _("&Activity Editor Options..."),
                        _("Change Activity Editor format options."));
    menuBar_->Append(formatMenu_, _("F&ormat"));

    toolsMenu_ = new wxMenu;
    importMenu_ = new wxMenu;
    importMenu_->Append(cmd::ImportXer, _("Primavera P6 &XER..."));
    importMenu_->Append(cmd::ImportP3, _("&Primavera 3.1..."));
    importMenu_->Append(cmd::ImportSuretrak, _("Primavera &Suretrak..."));
    importMenu_->Append(cmd::ImportMsXml, _("Microsoft Pro&ject XML..."));
    importMenu_->Append(cmd::ImportMpx, _("&MPX..."));
    importMenu_->Append(cmd::ImportCsv, _("&CSV..."));
    toolsMenu_->Append(cmd::ImportMenu, _("&Import"), importMenu_);
    menuBar_->Append(toolsMenu_, _("&Tools"));

    // The app pointer may be null, so it is tested before the setting is read. The menu is added
    // at this point to stand before Help.
    if (QuorviaApp* app = quorviaAppIfAny(); app && app->isSettingOn("developer.tools.enable")) {
        debugMenu_ = new wxMenu;
        debugMenu_->Append(cmd::ForceCrash, _("Force Crash"));
        menuBar_->Append(debugMenu_, _("&Debug"));
    }

    helpMenu_ = new wxMenu;
    appendItem(helpMenu_, cmd::Help, _("&Quorvia Help...\tF1"), _("Read the User Manual."),
               "help_browser_png");
    appendItem(helpMenu_, cmd::CheckForUpdates, _("&Check for Updates..."),
               _("Check the Quorvia Website for updates."), "system_software_update_png");
    helpMenu_->Append(cmd::Website, _("Quorvia &Website"));
    helpMenu_->Append(wxID_ABOUT, _("&About Quorvia..."));
    menuBar_->Append(helpMenu_, _("&Help"));

    // From here the frame owns the bar, and with it the menus and submenus.
    SetMenuBar(menuBar_);
    // A frame without a document manager keeps an empty recent list. The manager only uses the
    // menu, which still belongs to the menu bar.
    if (wxDocManager* manager = GetDocumentManager())
        manager->FileHistoryUseMenu(recentMenu_);
}

void MainQuorviaFrame::updateToolbar(ProjectViewBase* view)
{
    // No active view: pane ticks are cleared and the tools that need a project are disabled. Menu
    // items are left alone, because the menu updated below belongs to a view.
    if (!view) {
        if (!toolbar_)
            return;
        for (const PaneTool& p : kPaneTools)
            toolbar_->ToggleTool(p.tool, false);
        toolbar_->ToggleTool(cmd::ToggleResourceGraph, false);
        for (int id : kProjectTools)
            toolbar_->EnableTool(id, false);
        toolbar_->EnableTool(cmd::SpellCheck, false);
        toolbar_->EnableTool(cmd::CpmCheck, false);
        // Selects Edit again, which releases any drawing tool in the radio group, so none stays
        // pressed after its view has gone.
        toolbar_->ToggleTool(cmd::ToolEdit, true);
        for (int id : kDrawingTools)
            toolbar_->EnableTool(id, false);
        return;
    }

    // 0 is the bar chart and 1 the network, as the menu ticks below show.
    const int viewType = view->layoutViewType();
    if (toolbar_) {
        for (int id : kProjectTools)
            toolbar_->EnableTool(id, true);
        for (const PaneTool& p : kPaneTools)
            toolbar_->ToggleTool(p.tool, view->isPaneShown(p.pane));
        toolbar_->ToggleTool(cmd::ToggleResourceGraph, view->isResourceGraphShown());
        toolbar_->EnableTool(cmd::SpellCheck, spellingReady());
        // Off while the view is already in checking mode.
        toolbar_->EnableTool(cmd::CpmCheck, !view->isCheckingMode());
        const int tool = view->currentTool();
        // The view's tool number is added to the id of the Edit tool, so the four ids must follow
        // each other in the order of those numbers: tool 2 presses ToolEdit + 2. A number outside
        // 0 to 3 leaves the selection as it is.
        if (tool >= 0 && tool <= 3)
            toolbar_->ToggleTool(cmd::ToolEdit + tool, true);
        for (int id : kDrawingTools)
            toolbar_->EnableTool(id, viewType == 1);
    }

    // Separate from the toolbar block, so the menu is updated even when there is no toolbar, and a
    // view without a menu is skipped.
    if (wxMenu* menu = view->viewMenu()) {
        const bool relationships = view->layoutShowsRelationships();
        checkMenuItem(menu, cmd::ViewBarChart, viewType == 0);
        checkMenuItem(menu, cmd::ViewNetwork, viewType == 1);
        checkMenuItem(menu, cmd::ShowRelationships, relationships);
        // Non-driving relationships are a refinement of the relationships display, so the item can
        // be used only while that is on.
        enableMenuItem(menu, cmd::ShowNonDrivingRelationships, relationships);
        // Both settings must be on for the tick. A layout that has non-driving links switched on
        // but relationships off shows the item greyed and without a tick.
        checkMenuItem(menu, cmd::ShowNonDrivingRelationships,
                      relationships && view->layoutShowsNonDrivingRelationships());
        // These ticks come from the same isPaneShown calls as the toolbar's, so menu and toolbar
        // agree after each update.
        for (const PaneTool& p : kPaneMenuItems)
            checkMenuItem(menu, p.tool, view->isPaneShown(p.pane));
    }
}
