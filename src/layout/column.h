// The identity of an activity-table column, and a shown column with its
// header text and width.
#pragma once

#include <wx/string.h>

#include "layout/columnkind.h"

struct Column {
    ColumnKind kind = ColumnKind::Unassigned;
    // The activity code whose values an Activity Code column shows; empty
    // for every other kind.
    wxString extra;

    Column() = default;
    Column(ColumnKind kind_, const wxString& extra_ = wxString()) : kind(kind_), extra(extra_) {}

    // As the target of a move: the place after the last column.
    static Column end() { return Column(); }

    // Extra compares exactly.
    bool operator==(const Column& other) const
    {
        return kind == other.kind && extra == other.extra;
    }
    bool operator!=(const Column& other) const { return !(*this == other); }
    // For the column dialogs' maps.
    bool operator<(const Column& other) const
    {
        return kind != other.kind ? kind < other.kind : extra.compare(other.extra) < 0;
    }
};

struct ViewableColumn {
    Column column;
    // May hold "\n" for a header of two lines.
    wxString name;
    // Pixels.
    double width = 50.0;

    ViewableColumn() = default;
    ViewableColumn(const Column& column_, const wxString& name_, double width_)
        : column(column_), name(name_), width(width_)
    {
    }

    bool operator==(const ViewableColumn& other) const
    {
        return column == other.column && name == other.name && width == other.width;
    }
    bool operator!=(const ViewableColumn& other) const { return !(*this == other); }
};
