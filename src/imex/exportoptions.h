// What an export carries from the export dialog to its engine: the format
// bit and the format's own settings. Records are made with new and, once
// handed to a dispatcher or engine, owned by it.
#pragma once

#include <unordered_set>

#include <wx/string.h>

#include "imex/imexoption.h"
#include "model/stringhash.h"

namespace qrvexp {

// One bit per export format.
enum ExportFormat : unsigned {
    ExportMpx = 1,
    ExportMsXml = 2,
    ExportCsv = 4,
    ExportRelationships = 8,
    ExportXer = 16,
    ExportSdef = 32,
};

// The formats that have an options dialog: all but the relationships.
constexpr unsigned kFormatsWithOptions = 0x37;

class ExportOptions {
public:
    explicit ExportOptions(unsigned format) : format_(format) {}
    virtual ~ExportOptions() = default;
    unsigned format() const { return format_; }

private:
    unsigned format_;
};

class CsvExportOptions : public ExportOptions {
public:
    CsvExportOptions() : ExportOptions(ExportCsv) {}
    // Empty: no switch is on, so no predecessor column.
    ImExSwitches switches;
};

class RelExportOptions : public ExportOptions {
public:
    RelExportOptions() : ExportOptions(ExportRelationships) {}
};

class XerExportOptions : public ExportOptions {
public:
    XerExportOptions() : ExportOptions(ExportXer) {}
    wxString projectName = "Quorvia Export";
    wxString wbsShortName;
    bool codesAsWbs = true;
};

// The formats of the conversion library.
class PrjconvExportOptions : public ExportOptions {
public:
    ImExSwitches switches;
    std::unordered_set<wxString, WxStringHash> calendarNames;
    wxString baseCalendar;

protected:
    explicit PrjconvExportOptions(unsigned format) : ExportOptions(format) {}
};

class MpxExportOptions : public PrjconvExportOptions {
public:
    MpxExportOptions() : PrjconvExportOptions(ExportMpx) {}
};

class MsXmlExportOptions : public PrjconvExportOptions {
public:
    MsXmlExportOptions() : PrjconvExportOptions(ExportMsXml) {}
};

}  // namespace qrvexp
