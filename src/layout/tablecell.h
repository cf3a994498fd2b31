// What one cell of the activity table shows.
#pragma once

#include <cstdint>

#include <wx/string.h>

struct TableCell {
    enum Alignment : int32_t { Left = 0, Centre = 1, Right = 2 };

    wxString text;
    // Drawn in a lightened text colour.
    bool dimmed = false;
    // Drawn in the bold cell font.
    bool bold = false;
    // Horizontal; cells are centred vertically.
    int32_t alignment = Left;

    TableCell() = default;
    TableCell(const wxString& text_, int32_t alignment_, bool dimmed_ = false, bool bold_ = false)
        : text(text_), dimmed(dimmed_), bold(bold_), alignment(alignment_)
    {
    }

    bool operator==(const TableCell& o) const
    {
        return text == o.text && dimmed == o.dimmed && bold == o.bold && alignment == o.alignment;
    }
    bool operator!=(const TableCell& o) const { return !(*this == o); }
};
