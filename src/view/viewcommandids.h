// Every command id of the project window: its menus, the main toolbar's
// tools that reach the view, and the context menus of the chart and the
// table. One id per item; the context menus send the Edit menu's ids, so a
// cut from the table and a cut from the Edit menu are one command. The
// framework's ids serve the standard items (wxID_NEW, wxID_OPEN,
// wxID_CLOSE, wxID_SAVE, wxID_SAVEAS, wxID_EXIT, wxID_UNDO, wxID_REDO,
// wxID_ABOUT).
#pragma once

namespace viewcmd {

enum : int {
    // No item sends these; the view takes them and does nothing.
    Reserved15 = 15,
    Reserved19 = 19,

    // Chart context menus.
    EditRelationships = 20,
    DeleteRelationship = 21,
    LagTo = 22,

    // Main toolbar: panes and the resource graph.
    ToggleActivityEditor = 23,
    ToggleCodeEditor = 24,
    TogglePredecessors = 25,
    ToggleSuccessors = 26,
    ToggleResourceAssignments = 27,
    ToggleResourceGraph = 28,

    // File.
    ProjectInfo = 30,
    PageSetup = 31,
    PrintPreview = 32,
    PageLayout = 33,
    Print = 34,
    ToolbarPrint = 35,

    // Edit (and the table's and chart's context menus).
    Cut = 37,
    Copy = 38,
    Paste = 39,
    FillCell = 40,
    Delete = 41,
    FindActivity = 42,
    FindReplace = 43,
    SelectAll = 45,
    InvertSelection = 46,
    LinkSelection = 49,
    LinkFinishToStart = 50,
    LinkStartToFinish = 51,
    LinkFinishToFinish = 52,
    LinkStartToStart = 53,
    UnlinkSelection = 54,
    UnlinkFinishToStart = 55,
    UnlinkStartToFinish = 56,
    UnlinkFinishToFinish = 57,
    UnlinkStartToStart = 58,
    UnlinkAll = 59,
    Renumber = 60,
    CollapseNetworkLines = 61,

    // View.
    ManageLayouts = 63,
    ShowDataDateLine = 64,
    ShowBarChart = 65,
    ShowNetwork = 66,
    Predecessors = 67,
    Successors = 68,
    ResourceAssignments = 69,
    ResourceGraph = 70,
    ActivityEditor = 71,
    TaskNotes = 72,
    StartNodeDate = 73,
    FinishNodeDate = 74,
    ShowRelationships = 75,
    ShowNonDriving = 76,
    ActivityCodes = 77,

    // Insert.
    NewActivity = 78,
    UnrelatedActivity = 79,
    RelatedActivity = 80,
    Reserved81 = 81,
    Reserved82 = 82,
    InsertText = 83,
    InsertImage = 84,

    // Format (6 is the main frame's Activity Editor Options).
    EditorOptions = 6,
    FormatColumns = 85,
    FormatBars = 86,
    FormatNetwork = 87,
    FormatRows = 88,
    FormatSightlines = 89,
    FormatOrganization = 90,
    FormatDates = 91,
    FormatCritical = 92,
    FormatTimescale = 94,

    // Tools.
    SpellCheck = 96,
    RunChecker = 97,
    CheckerSettings = 98,
    StopChecker = 99,
    ReviewExplanations = 100,
    Filters = 101,
    ImportMenu = 102,
    ImportP3 = 103,
    ImportSuretrak = 104,
    ImportMpx = 105,
    ImportMsXml = 106,
    ImportCsv = 107,
    ImportXer = 108,
    ExportMenu = 109,
    ExportMpx = 110,
    ExportMsXml = 111,
    ExportCsv = 112,
    ExportXer = 113,
    ExportSdef = 114,
    ExportRelationships = 115,
    Reports = 116,

    // Schedule.
    Sort = 125,
    BeginUpdate = 126,
    EndUpdate = 127,
    CancelUpdate = 128,
    UpdateOnSchedule = 129,
    AutoScheduling = 130,
    ScheduleNow = 131,
    SchedulingOptions = 132,
    CreateStorepoint = 133,
    ManageStorepoints = 134,
    CompareStorepoints = 135,

    // Info.
    CodeLibrary = 136,
    Calendars = 137,
    CostAccounts = 138,
    OpenResourceLibrary = 139,

    // Main toolbar: zoom and the tools of the network diagram.
    ZoomIn = 141,
    ZoomOut = 142,
    ToolEdit = 143,
    ToolDrawActivity = 144,
    ToolDrawText = 145,
    ToolDrawImage = 146,
    ToolFour = 147,

    // Debug.
    ForceCrash = 148,
    ToggleFps = 149,
    SaveFormattedXml = 150,

    // Help (and wxID_ABOUT).
    Help = 151,
    CheckForUpdates = 152,
    Website = 154,
};

}  // namespace viewcmd
