// Command identifiers shared by the main frame's menus and toolbar and the
// project views' menus and event tables. The framework's own identifiers
// (wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_EXIT, wxID_UNDO, wxID_REDO,
// wxID_ABOUT) serve for the standard commands.
#pragma once

namespace cmd {

enum : int {
    RecentProjects = 1,
    EditorOptions = 6,
    ImportMenu = 7,
    ImportP3 = 8,
    ImportSuretrak = 9,
    ImportMpx = 10,
    ImportMsXml = 11,
    ImportCsv = 12,
    ImportXer = 13,
    ForceCrash = 14,

    ToggleActivityEditor = 23,
    ToggleCodeEditor = 24,
    TogglePredecessors = 25,
    ToggleSuccessors = 26,
    ToggleResourceAssignments = 27,
    ToggleResourceGraph = 28,
    ProjectInfo = 30,
    Print = 35,
    Cut = 37,
    Copy = 38,
    Paste = 39,

    ViewBarChart = 65,
    ViewNetwork = 66,
    ViewPredecessors = 67,
    ViewSuccessors = 68,
    ViewResources = 69,
    ViewActivityEditor = 71,
    ToggleTaskNotes = 72,
    ShowRelationships = 75,
    ShowNonDrivingRelationships = 76,
    ViewCodeEditor = 77,

    FormatColumns = 85,
    FormatBars = 86,
    FormatNetwork = 87,
    FormatRows = 88,
    FormatSightlines = 89,
    FormatOrganization = 90,
    FormatDates = 91,
    FormatCritical = 92,
    FormatTimescale = 94,

    Sort = 125,
    ScheduleNow = 131,

    ZoomIn = 141,
    ZoomOut = 142,
    ToolEdit = 143,
    ToolDrawActivity = 144,
    ToolDrawText = 145,
    ToolDrawImage = 146,

    Help = 151,
    CheckForUpdates = 152,
    Website = 154,

    SpellCheck = 96,
    CpmCheck = 97,
};

}  // namespace cmd
