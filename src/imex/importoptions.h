// What an import carries to its engine: the format bit and the format's
// own settings. Records are made with new and, once handed to a dispatcher
// or engine, owned by it.
#pragma once

#include <vector>

#include <wx/string.h>

#include "imex/imexoption.h"

namespace qrvimp {

// One bit per import format. SureTrak is asked for with its own bit but
// read by the P3 engine, with P3 options that carry the SureTrak flag.
enum ImportFormat : unsigned {
    ImportMpx = 1,
    ImportMsXml = 2,
    ImportP3 = 4,
    ImportSuretrak = 8,
    ImportCsv = 16,
    ImportXer = 32,
};

class ImportOptions {
public:
    explicit ImportOptions(unsigned format) : format_(format) {}
    virtual ~ImportOptions() = default;
    unsigned format() const { return format_; }

private:
    unsigned format_;
};

class P3ImportOptions : public ImportOptions {
public:
    P3ImportOptions() : ImportOptions(ImportP3) {}
    bool suretrak = false;
};

// Filled by the CSV engine from its dialog before they are read.
class CsvImportOptions : public ImportOptions {
public:
    CsvImportOptions() : ImportOptions(ImportCsv) {}
    bool hasColumnHeaders = false;
    int firstLine = 0;  // zero-based index of the first line read
    int hoursPerDay = 8;
    int daysPerWeek = 5;
    int daysPerYear = 260;
    // The fields of a line are separated by it.
    char delimiter = ',';
};

class XerImportOptions : public ImportOptions {
public:
    XerImportOptions() : ImportOptions(ImportXer) {}
};

// The formats of the conversion library.
class PrjconvImportOptions : public ImportOptions {
public:
    ImExSwitches switches;
    std::vector<wxString> calendarNames;
    wxString baseCalendar;
    wxString path;

protected:
    explicit PrjconvImportOptions(unsigned format) : ImportOptions(format) {}
};

class MpxImportOptions : public PrjconvImportOptions {
public:
    MpxImportOptions() : PrjconvImportOptions(ImportMpx) {}
};

class MsXmlImportOptions : public PrjconvImportOptions {
public:
    MsXmlImportOptions() : PrjconvImportOptions(ImportMsXml) {}
};

}  // namespace qrvimp
