// The records of an activity CSV file: one line each, except where a quoted
// field holds line breaks and the record goes on over the next lines. A
// quoted field that never closes (a stray quote, a file cut short) does not
// swallow the rest of the file: its record is read again line by line, as
// plain lines, and so is any record that grows past a sane length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <istream>
#include <string>

namespace qrvimp {

// A larger file is no activity list; reading it would only exhaust memory.
constexpr std::uintmax_t kCsvMaxFileBytes = std::uintmax_t(256) << 20;
// A record whose quoted field never closes stops growing here. The import
// and its dialog read records alike, so the dialog lists the fields of the
// record the import reads first.
constexpr std::size_t kCsvMaxRecordBytes = std::size_t(1) << 20;

struct CsvRecord {
    std::string text;
    // The number of its first line in the file, counting from 1.
    std::size_t number = 0;
    // Its last line ends the file without a line end, as the last line of a
    // file cut short does (a file may also just end so).
    bool endsWithoutLineEnd = false;
    // A quoted field of it is still open where it ends: it was read as one
    // plain line because the quote never closed.
    bool quoteOpen = false;
};

class CsvRecordReader {
public:
    // Records start at line `firstLine` + 1; empty lines out of a record are
    // passed over. A byte-order mark and a carriage return before a line
    // feed are not part of a line.
    CsvRecordReader(std::istream& in, char delimiter, std::size_t firstLine,
                    std::size_t maxRecordBytes);

    // The next record; false at the end of the file.
    bool next(CsvRecord& record);

private:
    struct Line {
        std::string text;
        std::size_t number = 0;
        bool ended = true;
    };
    bool nextLine(Line& line);

    std::istream& in_;
    char delimiter_;
    std::size_t firstLine_;
    std::size_t maxRecordBytes_;
    std::size_t linesRead_ = 0;
    // Lines read ahead for a record that did not close, given back.
    std::deque<Line> pending_;
    // Lines up to this number are records of their own: a quote opened
    // before them ran on to here without closing, so joining them again
    // would only read the same text once more.
    std::size_t plainThrough_ = 0;
};

}  // namespace qrvimp
