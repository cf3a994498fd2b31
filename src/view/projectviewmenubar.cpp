// The project window's menu bar: nine menus (ten with the developer's Debug
// menu), built once with the view and afterwards only enabled, disabled,
// checked and unchecked.
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/menu.h>

#include "app/embeddedgraphics.h"
#include "app/mainquorviaframe.h"
#include "app/quorviaapp.h"
#include "command/activityselection.h"
#include "view/activityeditorpane.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace {

// One row of the menu tables below. The kind comes last with a default, so that plain entries can
// leave it out and only radio and check entries name it.
struct Item {
    int id;  // 0: a separator
    // UTF-8 text. wxWidgets reads an ampersand as the mark of the mnemonic and the text after a
    // tab as the shortcut; a literal ampersand is written twice, as in the label of Find and
    // Replace.
    const char* label;
    const char* help;
    const char* bitmap;  // null: none
    wxItemKind kind = wxITEM_NORMAL;
};

// Turns one table row into a menu entry. The menu owns the entry afterwards; the returned pointer
// is only for further use by the caller.
wxMenuItem* append(wxMenu* menu, const Item& item)
{
    // Must come before the strings are read, because separator rows carry null for label and help.
    if (item.id == 0)
        return menu->AppendSeparator();
    auto* entry = new wxMenuItem(menu, item.id, wxString::FromUTF8(item.label),
                                 wxString::FromUTF8(item.help), item.kind);
    // The picture is set before the entry joins the menu, since not every wxWidgets port picks up
    // one set later. A bitmap that is not valid leaves the entry with its text alone.
    if (item.bitmap) {
        const wxBitmap& picture = EmbeddedGraphics::getBitmap(item.bitmap);
        if (picture.IsOk())
            entry->SetBitmap(picture);
    }
    return menu->Append(entry);
}

// Makes a menu from a whole table. The array is taken by reference so that its length is deduced
// and tables can grow without a separate count. The caller owns the menu until it is appended to a
// bar or to another menu.
template <std::size_t N>
wxMenu* build(const Item (&items)[N])
{
    auto* menu = new wxMenu;
    for (const Item& item : items)
        append(menu, item);
    return menu;
}

const Item kFileItems[] = {
    {wxID_NEW, "&New...\tCtrl+N", "Create a new project.", "document_png"},
    {wxID_OPEN, "&Open...\tCtrl+O", "Open an existing Quorvia project.",
     "folder_horizontal_open_png"},
    {wxID_CLOSE, "&Close", "Close the current project.", nullptr},
    {0, nullptr, nullptr, nullptr},
    {wxID_SAVE, "&Save\tCtrl+S", "Save the current project.", "disk_black_png"},
    {wxID_SAVEAS, "Save &As...", "Save the current project to a new file.", nullptr},
    {0, nullptr, nullptr, nullptr},
    {viewcmd::ProjectInfo, "Project &Info...", "Change the Project's Information",
     "information_white_png"},
    {0, nullptr, nullptr, nullptr},
    {viewcmd::PageSetup, "P&age Setup...", "", nullptr},
    {viewcmd::PrintPreview, "Print Pre&view...", "", nullptr},
    {viewcmd::PageLayout, "Page &Layout...", "", nullptr},
    {viewcmd::Print, "&Print...\tCtrl+P", "", "printer_png"},
    {0, nullptr, nullptr, nullptr},
    {wxID_EXIT, "E&xit", "", nullptr},
};

// These entries are not enabled one by one: updateSelectionMenus enables or disables the parent
// entry in the Edit menu, and the submenu goes with it.
const Item kLinkItems[] = {
    {viewcmd::LinkFinishToStart, "Link F to S\tCtrl+L",
     "Create Finish-to-Start relationships between all selected activities.", nullptr},
    {viewcmd::LinkStartToFinish, "Link S to F",
     "Create Start-to-Finish relationships between all selected activities.", nullptr},
    {viewcmd::LinkFinishToFinish, "Link F to F",
     "Create Finish-to-Finish relationships between all selected activities.", nullptr},
    {viewcmd::LinkStartToStart, "Link S to S",
     "Create Start-to-Start relationships between all selected activities.", nullptr},
};

const Item kUnlinkItems[] = {
    {viewcmd::UnlinkAll, "Unlink All\tCtrl+Shift+L",
     "Remove all predecessors and successors of the selected activities.", nullptr},
    {viewcmd::UnlinkFinishToStart, "Unlink F to S",
     "Remove any Finish-to-Start relationships that exist between selected activities.", nullptr},
    {viewcmd::UnlinkStartToFinish, "Unlink S to F",
     "Remove any Start-to-Finish relationships that exist between selected activities.", nullptr},
    {viewcmd::UnlinkFinishToFinish, "Unlink F to F",
     "Remove any Finish-to-Finish relationships that exist between selected activities.", nullptr},
    {viewcmd::UnlinkStartToStart, "Unlink S to S",
     "Remove any Start-to-Start relationships that exist between selected activities.", nullptr},
};

// The two radio entries must stay next to each other, because wxWidgets groups adjacent radio
// items. The separators around them close the group, and createViewMenu checks the one that
// matches the view type.
const Item kViewItems[] = {
    {viewcmd::ManageLayouts, "Manage &Layouts...",
     "Manage different views of your project information.", nullptr},
    {0, nullptr, nullptr, nullptr},
    {viewcmd::ShowBarChart, "&Barchart\tCtrl+B", "", nullptr, wxITEM_RADIO},
    {viewcmd::ShowNetwork, "&Network Diagram\tCtrl+D", "", nullptr, wxITEM_RADIO},
    {0, nullptr, nullptr, nullptr},
    {viewcmd::ActivityCodes, "Activity Codes\tF3",
     "Toggle the visibility of the Activity Code window", nullptr, wxITEM_CHECK},
    {viewcmd::ActivityEditor, "&Activity Editor\tF4", "Toggle visibility of the Activity Editor.",
     nullptr, wxITEM_CHECK},
    {viewcmd::Predecessors, "&Predecessors\tF5", "Toggle visibility of the Predecessors window.",
     nullptr, wxITEM_CHECK},
    {viewcmd::Successors, "&Successors\tF6", "Toggle visibility of the Successors window.", nullptr,
     wxITEM_CHECK},
    {viewcmd::TaskNotes, "Task &Notes\tF8", "Toggle the visibility of the Task Notes", nullptr,
     wxITEM_CHECK},
    {viewcmd::ResourceAssignments, "Resource &Assignments",
     "Toggle visibility of the resource assignment window.", nullptr, wxITEM_CHECK},
    {viewcmd::ResourceGraph, "Resource &Utilization Graph\tCtrl+G",
     "Toggle visibility of the resource utilization window.", nullptr, wxITEM_CHECK},
    {0, nullptr, nullptr, nullptr},
    {viewcmd::ShowRelationships, "Show &Relationships\tCtrl+T",
     "Toggle visibility of relationships.", nullptr, wxITEM_CHECK},
    {viewcmd::ShowNonDriving, "&Show Non-driving Relationships",
     "Toggle visibility of non-driving relationships.", nullptr, wxITEM_CHECK},
};

const Item kInsertItems[] = {
    {viewcmd::RelatedActivity, "Related Activity\tCtrl+R", "", nullptr},
    {viewcmd::UnrelatedActivity, "Unrelated Activity\tCtrl+U", "", nullptr},
    {viewcmd::InsertText, "Text", "", nullptr},
    {viewcmd::InsertImage, "Image", "", nullptr},
};

// All of these but the Activity Editor Options are also listed in kServedWhenHooked, so they are
// disabled when nothing serves them. A new entry that depends on a hook has to be added to both
// lists.
const Item kFormatItems[] = {
    {viewcmd::EditorOptions, "&Activity Editor Options...",
     "Change Activity Editor format options.", nullptr},
    {0, nullptr, nullptr, nullptr},
    {viewcmd::FormatTimescale, "&Timescale...", "Adjust the display options for the timescale.",
     nullptr},
    {viewcmd::FormatColumns, "&Columns...", "Change column options for the Barchart view.",
     nullptr},
    {viewcmd::FormatBars, "&Bars...",
     "Change the color and information displayed on activity bars.", nullptr},
    {viewcmd::FormatNetwork, "&Network...",
     "Change the color and fonts displayed on the Network Diagram.", nullptr},
    {viewcmd::FormatSightlines, "&Sightlines...", "Adjust the display options for sightlines.",
     nullptr},
    {viewcmd::FormatOrganization, "&Organization...", "Change the way the schedule is organized.",
     nullptr},
    {viewcmd::FormatRows, "&Rows...",
     "Change row height settings for Barchart and Network Diagram views.", nullptr},
    {viewcmd::FormatDates, "&Dates...",
     "Adjust the display dates and times throughout the program.", nullptr},
    {viewcmd::FormatCritical, "Cr&itical...",
     "Change the definition and appearance of critical activities and relationships.", nullptr},
};

// Appended row by row in createToolsMenu rather than through build, because the spelling entry may
// have to stand above these.
const Item kCheckerItems[] = {
    {viewcmd::RunChecker, "Run &ZAV Ivizozi", "Check for violations of the schedule restrictions.",
     "cpm_check_png"},
    {viewcmd::CheckerSettings, "ZAV Ivizozi &Settings...", "Change ZAV Ivizozi settings.", nullptr},
    {viewcmd::StopChecker, "S&top ZAV Ivizozi", "Stop the ZAV Ivizozi early.", nullptr},
    {viewcmd::ReviewExplanations, "Review CPM E&xplanations...", "", nullptr},
    {0, nullptr, nullptr, nullptr},
    {viewcmd::Filters, "&Filters...", "", "funnel_png"},
};

// Each id here, as in the export table, also appears in kServedWhenHooked; a format added to one
// list only would stay enabled without anything to serve it.
const Item kImportItems[] = {
    {viewcmd::ImportXer, "Primavera P6 &XER...", "", nullptr},
    {viewcmd::ImportP3, "&Primavera 3.1...", "", nullptr},
    {viewcmd::ImportSuretrak, "Primavera &Suretrak...", "", nullptr},
    {viewcmd::ImportMsXml, "Microsoft Pro&ject XML...", "", nullptr},
    {viewcmd::ImportMpx, "&MPX...", "", nullptr},
    {viewcmd::ImportCsv, "&CSV...", "", nullptr},
};

const Item kExportItems[] = {
    {viewcmd::ExportSdef, "&SDEF...", "", nullptr},
    {viewcmd::ExportXer, "Primavera P6 &XER...", "", nullptr},
    {viewcmd::ExportMsXml, "Microsoft Pro&ject XML...", "", nullptr},
    {viewcmd::ExportMpx, "&MPX...", "", nullptr},
    {viewcmd::ExportCsv, "&CSV...", "", nullptr},
    {viewcmd::ExportRelationships, "R&aw Relationships...", "", nullptr},
};

// Schedule Now and Auto Scheduling are the two commands here that are not in kServedWhenHooked.
// The four update entries get their first state in createScheduleMenu and may then be disabled for
// want of a hook.
const Item kScheduleItems[] = {
    {viewcmd::Sort, "&Sort...", "", nullptr},
    {0, nullptr, nullptr, nullptr},
    {viewcmd::BeginUpdate, "&Begin Update", "", nullptr},
    {viewcmd::EndUpdate, "&End Update", "", nullptr},
    {viewcmd::CancelUpdate, "C&ancel Update", "", nullptr},
    {viewcmd::UpdateOnSchedule, "Update on Schedule", "", nullptr},
    {0, nullptr, nullptr, nullptr},
    {viewcmd::ScheduleNow, "&Schedule Now\tF2", "Update schedule with all changes.", nullptr},
    {viewcmd::AutoScheduling, "&Auto Scheduling",
     "Enable/disable rescheduling as you make changes to the schedule", nullptr, wxITEM_CHECK},
    {viewcmd::SchedulingOptions, "Scheduling &Options...",
     "Change the scheduling method in use or other scheduling options.", nullptr},
    {0, nullptr, nullptr, nullptr},
    {viewcmd::CreateStorepoint, "Create &Storepoint...", "", nullptr},
    {viewcmd::ManageStorepoints, "&Manage Storepoints...", "", nullptr},
    {viewcmd::CompareStorepoints, "&Compare Storepoints...", "", nullptr},
};

const Item kInfoItems[] = {
    {viewcmd::CodeLibrary, "&Code Library...", "", "tables_stacks_png"},
    {viewcmd::Calendars, "Ca&lendars...", "", "calendar_month_png"},
    {viewcmd::CostAccounts, "&Cost Accounts...", "", "money_png"},
    {viewcmd::OpenResourceLibrary, "&Resource Library...", "", "block_png"},
};

const Item kHelpItems[] = {
    {viewcmd::Help, "&Quorvia Help...\tF1", "Read the User Manual.", "book_question_png"},
    {viewcmd::CheckForUpdates, "&Check for Updates...", "Check the Quorvia Website for updates.",
     nullptr},
    {viewcmd::Website, "Quorvia &Website", "", nullptr},
    {wxID_ABOUT, "&About Quorvia...", "", nullptr},
};

// Built on each call of createMenuBar, whether or not the menu is put on the bar.
const Item kDebugItems[] = {
    {viewcmd::ForceCrash, "Force crash", "", nullptr},
    {viewcmd::ToggleFps, "Toggle FPS display", "", nullptr},
    {viewcmd::SaveFormattedXml, "Save Formatted XML", "", nullptr},
};

// Items that the libraries above the view serve through the shell's hooks
// (project information, printing, the find dialog, the layout manager, the
// Format window, the Tools menu's dialogs, the imports and exports, the
// Schedule menu's dialogs and the Info menu's libraries) or that the view
// serves only in some states. A shell that installs no such hook (a test's,
// or one built without a library) shows the item disabled; none of them is
// a silent no-op.
const int kServedWhenHooked[] = {
    viewcmd::ProjectInfo,
    viewcmd::PageSetup,
    viewcmd::PrintPreview,
    viewcmd::PageLayout,
    viewcmd::Print,
    viewcmd::FindActivity,
    viewcmd::ManageLayouts,
    viewcmd::FormatTimescale,
    viewcmd::FormatColumns,
    viewcmd::FormatBars,
    viewcmd::FormatNetwork,
    viewcmd::FormatSightlines,
    viewcmd::FormatOrganization,
    viewcmd::FormatRows,
    viewcmd::FormatDates,
    viewcmd::FormatCritical,
    viewcmd::SpellCheck,
    viewcmd::RunChecker,
    viewcmd::CheckerSettings,
    viewcmd::StopChecker,
    viewcmd::ReviewExplanations,
    viewcmd::Filters,
    viewcmd::ImportP3,
    viewcmd::ImportSuretrak,
    viewcmd::ImportMpx,
    viewcmd::ImportMsXml,
    viewcmd::ImportCsv,
    viewcmd::ImportXer,
    viewcmd::ExportMpx,
    viewcmd::ExportMsXml,
    viewcmd::ExportCsv,
    viewcmd::ExportXer,
    viewcmd::ExportSdef,
    viewcmd::ExportRelationships,
    viewcmd::Reports,
    viewcmd::Sort,
    viewcmd::BeginUpdate,
    viewcmd::EndUpdate,
    viewcmd::CancelUpdate,
    viewcmd::UpdateOnSchedule,
    viewcmd::SchedulingOptions,
    viewcmd::CreateStorepoint,
    viewcmd::ManageStorepoints,
    viewcmd::CompareStorepoints,
    viewcmd::CodeLibrary,
    viewcmd::Calendars,
    viewcmd::CostAccounts,
    viewcmd::OpenResourceLibrary,
};

}  // namespace

// Builds the menus first, then hands them to the bar, and only then settles which entries are
// enabled, because the lookup by id goes through the finished bar. The frame receives the bar
// last, in its settled state.
bool ProjectView::createMenuBar(wxDocument* document)
{
    // Clears the pointers to an earlier set of menus, and detaches its Edit menu from the command
    // processor, before new ones take their place.
    forgetMenus();
    // Held by a smart pointer because its owner is not known yet: the setting read below decides
    // between the bar and the view.
    auto debug = std::make_unique<wxMenu>();
    for (const Item& item : kDebugItems)
        append(debug.get(), item);

    // Each of these stores its menu in a member and leaves it off the bar. The order on the bar
    // comes from the Append calls further down.
    createFileMenu();
    createEditMenu();
    createViewMenu();
    createInsertMenu();
    createFormatMenu();
    createToolsMenu();
    createScheduleMenu();
    createInfoMenu();
    createHelpMenu();

    editMenu_->Enable(viewcmd::CollapseNetworkLines, getViewType() == 1);
    // The command processor keeps the Undo and Redo entries of the menu it is given up to date.
    // Setting the strings at once gives them the right text and state before the first command is
    // run.
    if (wxCommandProcessor* commands = document ? document->GetCommandProcessor() : nullptr) {
        commands->SetEditMenu(editMenu_);
        commands->SetMenuStrings();
    }

    // From here on the bar owns the menus appended to it; the members are plain pointers for later
    // lookups.
    menuBar_ = new wxMenuBar;
    menuBar_->Append(fileMenu_, "&File");
    menuBar_->Append(editMenu_, "&Edit");
    menuBar_->Append(viewMenu_, "&View");
    menuBar_->Append(insertMenu_, "&Insert");
    menuBar_->Append(formatMenu_, "F&ormat");
    menuBar_->Append(toolsMenu_, "&Tools");
    menuBar_->Append(scheduleMenu_, "&Schedule");
    menuBar_->Append(infoMenu_, "&Info");
    // Taken before ownership moves on. The pointer stays valid on both paths below, since the menu
    // itself is not moved, only its owner changes.
    debugMenu_ = debug.get();
    const QuorviaApp* app = quorviaAppIfAny();
    // Without an application object, or with the setting off, the Debug menu is kept by the view
    // and the bar has nine menus. With the setting on it comes just before Help, as the tenth.
    if (app && app->isSettingOn("developer.tools.enable"))
        menuBar_->Append(debug.release(), "&Debug");
    else
        detachedDebugMenu_ = std::move(debug);
    menuBar_->Append(helpMenu_, "&Help");

    bindCommandTable();
    // FindItem also searches submenus, so the import and export entries are reached, and it yields
    // null for an entry that was not made, such as the spelling one. The loop only disables: what
    // a create method has already switched off, for example Stop Checker or End Update outside an
    // update, stays off even when the command is served.
    for (int id : kServedWhenHooked)
        if (wxMenuItem* item = menuBar_->FindItem(id); item && !servesCommand(id))
            item->Enable(false);
    // Gives the entries that depend on the selection their first state; until this call they are
    // enabled as built.
    updateSelectionMenus();

    // Without a frame the bar is still built and its entries can be looked up, but it is not
    // installed anywhere.
    if (frame_) {
        frame_->SetMenuBar(menuBar_);
        frame_->SetAcceleratorTable(accelerators_);
    }
    return true;
}

// Clears pointers and does not delete the menus on the bar, because those belong to the bar. The
// one menu freed here is a Debug menu that was kept off it. Afterwards updateSelectionMenus finds
// null menus and leaves them alone.
void ProjectView::forgetMenus()
{
    // Must run while editMenu_ still holds the old pointer, or the processor would go on using a
    // menu that this view has given up. The comparison leaves the processor alone when it holds a
    // different Edit menu.
    if (wxDocument* document = GetDocument())
        if (wxCommandProcessor* commands = document->GetCommandProcessor())
            if (commands->GetEditMenu() == editMenu_)
                commands->SetEditMenu(nullptr);
    menuBar_ = nullptr;
    fileMenu_ = editMenu_ = linkMenu_ = unlinkMenu_ = viewMenu_ = insertMenu_ = nullptr;
    formatMenu_ = toolsMenu_ = importMenu_ = exportMenu_ = scheduleMenu_ = nullptr;
    infoMenu_ = debugMenu_ = helpMenu_ = nullptr;
    // Frees the menu only after debugMenu_, which may point to it, has been cleared.
    detachedDebugMenu_.reset();
}

bool ProjectView::createFileMenu()
{
    fileMenu_ = build(kFileItems);
    return true;
}

// Put together by hand because it mixes plain entries with two submenus, which the tables cannot
// express.
bool ProjectView::createEditMenu()
{
    editMenu_ = new wxMenu;
    // The labels of Undo and Redo are only a start: the command processor rewrites them once
    // createMenuBar has given it this menu.
    append(editMenu_, {wxID_UNDO, "&Undo", "", "arrow_return_180_png"});
    append(editMenu_, {wxID_REDO, "&Redo", "", "arrow_return_png"});
    editMenu_->AppendSeparator();
    append(editMenu_, {viewcmd::Cut, "&Cut\tCtrl+X", "", "scissors_png"});
    append(editMenu_, {viewcmd::Copy, "C&opy\tCtrl+C", "", "document_copy_png"});
    append(editMenu_, {viewcmd::Paste, "&Paste\tCtrl+V", "", "clipboard_paste_png"});
    append(editMenu_,
           {viewcmd::Delete, "&Delete\tDelete", "Delete all selected activities.", nullptr});
    editMenu_->AppendSeparator();
    append(editMenu_, {viewcmd::SelectAll, "Select &All\tCtrl+A", "", nullptr});
    append(editMenu_, {viewcmd::InvertSelection, "&Invert Selection\tCtrl+I",
                       "Select all activities not currently selected.", nullptr});
    editMenu_->AppendSeparator();
    append(editMenu_,
           {viewcmd::FillCell, "Fill C&ell\tCtrl+E",
            "Set all selected activities to the same column value.", "table_select_column_png"});
    append(editMenu_,
           {viewcmd::FindActivity, "&Find Activity...\tCtrl+Shift+F", "", "magnifier_png"});
    append(editMenu_,
           {viewcmd::FindReplace, "Find && &Replace...\tCtrl+F", "", "magnifier__pencil_png"});
    editMenu_->AppendSeparator();
    linkMenu_ = build(kLinkItems);
    unlinkMenu_ = build(kUnlinkItems);
    // The submenus get ids of their own so that updateSelectionMenus can switch each one as a
    // whole. Appending them makes the Edit menu their owner, and linkMenu_ and unlinkMenu_ remain
    // as plain pointers.
    editMenu_->Append(viewcmd::LinkSelection, "&Link Selection", linkMenu_, "");
    editMenu_->Append(viewcmd::UnlinkSelection, "&Unlink Selection", unlinkMenu_, "");
    editMenu_->AppendSeparator();
    append(editMenu_, {viewcmd::Renumber, "Renumber Activities...", "", nullptr});
    append(editMenu_,
           {viewcmd::CollapseNetworkLines, "C&ollapse Network Lines\tCtrl+Shift+C", "", nullptr});
    return true;
}

bool ProjectView::createViewMenu()
{
    viewMenu_ = build(kViewItems);
    // Type 1 is the network diagram; any other type checks the bar chart. Checking one radio entry
    // clears the other.
    viewMenu_->Check(getViewType() == 1 ? viewcmd::ShowNetwork : viewcmd::ShowBarChart, true);
    // The check entries start out unchecked, so the editor's mark has to be set explicitly. The
    // other check entries of this menu are left unchecked here.
    viewMenu_->Check(viewcmd::ActivityEditor, true);
    return true;
}

// Text and Image are offered in the network view only. The two activity entries are left to
// updateSelectionMenus, since they depend on the editor pane and the selection.
bool ProjectView::createInsertMenu()
{
    insertMenu_ = build(kInsertItems);
    const bool network = getViewType() == 1;
    insertMenu_->Enable(viewcmd::InsertText, network);
    insertMenu_->Enable(viewcmd::InsertImage, network);
    return true;
}

bool ProjectView::createFormatMenu()
{
    formatMenu_ = build(kFormatItems);
    return true;
}

// The order of the calls is the order on screen: spelling and its separator if available, the
// checker entries and filters, the two submenus, then the reports.
bool ProjectView::createToolsMenu()
{
    toolsMenu_ = new wxMenu;
    const QuorviaApp* app = quorviaAppIfAny();
    // Either the application or its main frame may be absent; the menu is then built without the
    // spelling entry, just as when the dictionaries are not ready.
    const MainQuorviaFrame* main = app ? app->mainFrame() : nullptr;
    // Read once: a window opened before the dictionaries were loaded has no
    // spelling item.
    if (main && main->spellingReady()) {
        append(toolsMenu_, {viewcmd::SpellCheck, "&Spell Checker...",
                            "Check the spelling on all activity descriptions.", "spell_check_png"});
        toolsMenu_->AppendSeparator();
    }
    for (const Item& item : kCheckerItems)
        append(toolsMenu_, item);
    importMenu_ = build(kImportItems);
    exportMenu_ = build(kExportItems);
    toolsMenu_->Append(viewcmd::ImportMenu, "&Import", importMenu_, "");
    toolsMenu_->Append(viewcmd::ExportMenu, "&Export...", exportMenu_, "");
    append(toolsMenu_, {viewcmd::Reports, "&Reports...", "", nullptr});
    // Starts disabled, and the later pass over kServedWhenHooked does not enable it again.
    toolsMenu_->Enable(viewcmd::StopChecker, false);
    return true;
}

// The update entries form two opposite pairs. While an update is under way, End and Cancel are
// enabled and Begin and Update on Schedule are not; otherwise it is the other way round.
bool ProjectView::createScheduleMenu()
{
    scheduleMenu_ = build(kScheduleItems);
    const bool updating = isUpdating();
    scheduleMenu_->Enable(viewcmd::BeginUpdate, !updating);
    scheduleMenu_->Enable(viewcmd::EndUpdate, updating);
    scheduleMenu_->Enable(viewcmd::CancelUpdate, updating);
    scheduleMenu_->Enable(viewcmd::UpdateOnSchedule, !updating);
    scheduleMenu_->Check(viewcmd::AutoScheduling, autoScheduling_);
    return true;
}

bool ProjectView::createInfoMenu()
{
    infoMenu_ = build(kInfoItems);
    return true;
}

bool ProjectView::createHelpMenu()
{
    helpMenu_ = build(kHelpItems);
    return true;
}

// Works out the entries that depend on the selection, for whichever menus exist; a view without a
// selection object counts as having nothing selected. With one activity selected, Delete is
// enabled and both link submenus are not. With three selected in the network view, Delete and the
// link submenus are enabled, but Fill Cell is not.
void ProjectView::updateSelectionMenus()
{
    const std::size_t selected = selection_ ? selection_->count() : 0;
    if (editMenu_) {
        // A selected loose image is enough for Delete even when no activity is selected; -1 stands
        // for no such image.
        editMenu_->Enable(viewcmd::Delete, selected > 0 || selectedLooseImage_ != -1);
        editMenu_->Enable(viewcmd::LinkSelection, selected >= 2);
        editMenu_->Enable(viewcmd::UnlinkSelection, selected >= 2);
        // Needs the bar chart, type 0, as well as at least two activities, because it sets them
        // all to the same column value.
        editMenu_->Enable(viewcmd::FillCell, selected >= 2 && getViewType() == 0);
    }
    if (insertMenu_) {
        // Related and Unrelated are the activity editor's actions.
        const bool editor = activityEditorPane(editor_) != nullptr;
        // Related needs exactly one selected activity to relate to, so selecting a second one
        // disables it. Unrelated needs only the editor pane and stays available with an empty
        // selection.
        insertMenu_->Enable(viewcmd::RelatedActivity, editor && selected == 1);
        insertMenu_->Enable(viewcmd::UnrelatedActivity, editor);
    }
}
