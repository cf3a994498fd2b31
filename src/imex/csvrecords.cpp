/*
 * Splits a stream into records by feeding whole lines to a quote scanner and joining further lines
 * while a quoted field is open. Lines come from the queue of returned lines first and from the
 * stream only when that is empty, so a failed join is undone without seeking. Each line keeps its
 * number and end flag in the queue.
 */
#include "imex/csvrecords.h"

#include <utility>
#include <vector>

#include "imex/csvfields.h"

namespace qrvimp {

CsvRecordReader::CsvRecordReader(std::istream& in, char delimiter, std::size_t firstLine,
                                 std::size_t maxRecordBytes)
    : in_(in), delimiter_(delimiter), firstLine_(firstLine), maxRecordBytes_(maxRecordBytes)
{
}

bool CsvRecordReader::nextLine(Line& line)
{
    if (!pending_.empty()) {
        line = std::move(pending_.front());
        pending_.pop_front();
        return true;
    }
    if (!std::getline(in_, line.text))
        return false;
    // Only a line that ran into the end of the file sets the end flag.
    line.ended = !in_.eof();
    // Only the first line read can lose a mark here, before next tests for empty lines, so a line
    // holding nothing but the mark is passed over.
    if (linesRead_ == 0 && line.text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        line.text.erase(0, 3);
    if (!line.text.empty() && line.text.back() == '\r')
        line.text.pop_back();
    line.number = ++linesRead_;
    return true;
}

bool CsvRecordReader::next(CsvRecord& record)
{
    Line first;
    do {
        if (!nextLine(first))
            return false;
    } while (first.number <= firstLine_ || first.text.empty());

    record = CsvRecord();
    record.number = first.number;
    CsvRecordScanner scanner(delimiter_);
    bool open = scanner.feed(first.text);
    if (open && first.number > plainThrough_) {
        // A quoted field may hold line breaks: the record goes on.
        std::string text = first.text;
        std::vector<Line> joined;
        Line line;
        while (open && text.size() < maxRecordBytes_ && nextLine(line)) {
            scanner.feed("\n");
            open = scanner.feed(line.text);
            text += "\n";
            text += line.text;
            joined.push_back(std::move(line));
        }
        if (!open) {
            record.text = std::move(text);
            // The loop began with the quote open, so closing it took at least one joined line and
            // back() is valid.
            record.endsWithoutLineEnd = !joined.back().ended;
            return true;
        }
        // The quote never closed: the lines are read again one by one.
        if (!joined.empty())
            plainThrough_ = joined.back().number;
        for (auto it = joined.rbegin(); it != joined.rend(); ++it)
            pending_.push_front(std::move(*it));
    }
    record.text = std::move(first.text);
    record.endsWithoutLineEnd = !first.ended;
    record.quoteOpen = open;
    return true;
}

}  // namespace qrvimp
