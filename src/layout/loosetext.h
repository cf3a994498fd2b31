// A free text placed on the network diagram at a date and a network line.
#pragma once

#include <cstdint>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "layout/fontdescription.h"

class LooseText {
public:
    // Black unless set.
    LooseText(const wxString& text, const boost::posix_time::ptime& date, int32_t line,
              const FontDescription& font)
        : date(date), line(line), font(font), text_(text)
    {
    }

    wxString text() const { return text_; }
    void setText(const wxString& text) { text_ = text; }
    wxColour colour() const { return colour_; }
    void setColour(const wxColour& colour) { colour_ = colour; }

    bool operator==(const LooseText& other) const
    {
        return date == other.date && line == other.line && font == other.font &&
               text_ == other.text_ && colour_ == other.colour_;
    }
    bool operator!=(const LooseText& other) const { return !(*this == other); }

    // Where the text starts on the time axis; may be unset in texts read
    // from a file.
    boost::posix_time::ptime date;
    int32_t line = 0;
    FontDescription font;

private:
    // Line breaks split it into several drawn lines.
    wxString text_;
    wxColour colour_{0, 0, 0};
};
