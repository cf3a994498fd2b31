// The switches that say which parts of a project an MPX or MS Project XML
// import or export carries over. A switch set holds every switch a dialog
// started with; a switch missing from a set counts as off.
#pragma once

#include <cstdint>

#include <boost/container/flat_map.hpp>

enum class ImExOption : int32_t {
    HoursPerDay = 1,
    CurrencySymbol = 6,
    CurrencySymbolPosition = 7,
    CurrencyDigits = 8,
    ThousandsSeparator = 9,
    DecimalSeparator = 10,
    DateOrder = 11,
    WeekStart = 12,
    FiscalYearStart = 13,
    FiscalYearNumbering = 14,
    WorkdayStartTime = 15,
    Clock24Hour = 16,
    DateSeparator = 18,
    TimeSeparator = 19,
    AmText = 20,
    PmText = 21,
    DateFormat = 22,
    BarDateFormat = 23,
    ProjectName = 24,
    Company = 25,
    Comments = 26,
    BaseCalendar = 27,
    Manager = 28,
    BaseCalendarName = 29,
    ProjectStart = 31,
    Subject = 33,
    Author = 34,
    Category = 35,
    Keywords = 36,
    Revision = 37,
    StatusDate = 38,
    CreationDate = 39,
    Tasks = 40,
    TaskRelationships = 41,
    ProjectId = 42,
    Calendars = 89,
    WorkUnit = 91,
};

// Switches 0 to 91; values without a name above carry no meaning but
// travel with every set all the same.
constexpr int32_t kImExOptionCount = 92;

using ImExSwitches = boost::container::flat_map<ImExOption, bool>;

// Every switch, each set to `on`.
ImExSwitches makeAllSwitches(bool on);

// The switch's value; a switch missing from the set is off (and is not
// added, unlike indexing the map).
bool isSwitchOn(const ImExSwitches& switches, ImExOption option);
