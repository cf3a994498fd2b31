/*
 * Stores one named setting as a wxVariant beside a kind tag that says how to read it. Each
 * setValue writes both together, and the typed getters check the tag before they touch the
 * variant. Paths are normalized only in the constructor that takes a kind; the values offered to a
 * chooser pass through takesKind first.
 */
#include "spell/spelloption.h"

#include <wx/filename.h>

namespace {

bool isPathKind(SpellOption::Kind kind)
{
    return kind == SpellOption::Directory || kind == SpellOption::File;
}

bool isTextKind(SpellOption::Kind kind)
{
    return kind == SpellOption::Text || isPathKind(kind);
}

}  // namespace

SpellOption::SpellOption(const wxString& name) : name_(name), label_(name)
{
}

SpellOption::SpellOption(const wxString& name, const wxString& label) : name_(name), label_(label)
{
}

SpellOption::SpellOption(const wxString& name, const wxString& label, const wxString& value,
                         Kind kind)
    : name_(name), label_(label)
{
    wxString stored = value;
    // An empty path stays empty; made absolute, it would turn into the working directory.
    if (isPathKind(kind) && !value.empty()) {
        wxFileName path(value);
        // Parsed as a file path, "/a/dicts" would take "dicts" for a file name and GetPath would
        // answer "/a". AssignDir keeps it as a folder.
        if (kind == Directory)
            path.AssignDir(value);
        if (!path.IsAbsolute())
            path.MakeAbsolute();
        // Resolves "." and ".." parts, so "/a/b/../c" is stored as "/a/c".
        path.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        stored = kind == Directory ? path.GetPath() : path.GetFullPath();
    }
    setValue(stored, kind);
}

SpellOption::SpellOption(const wxString& name, const wxString& label, long value)
    : name_(name), label_(label)
{
    setValue(value);
}

SpellOption::SpellOption(const wxString& name, const wxString& label, double value)
    : name_(name), label_(label)
{
    setValue(value);
}

SpellOption::SpellOption(const wxString& name, const wxString& label, bool value)
    : name_(name), label_(label)
{
    setValue(value);
}

void SpellOption::setValue(const wxString& value, Kind kind)
{
    value_ = wxVariant(value);
    kind_ = kind;
}

void SpellOption::setValue(long value)
{
    value_ = wxVariant(value);
    kind_ = Integer;
}

void SpellOption::setValue(double value)
{
    value_ = wxVariant(value);
    kind_ = Real;
}

void SpellOption::setValue(bool value)
{
    value_ = wxVariant(value);
    kind_ = Flag;
}

wxString SpellOption::textValue() const
{
    return isTextKind(kind_) ? value_.GetString() : wxString();
}

long SpellOption::integerValue() const
{
    return kind_ == Integer ? value_.GetLong() : 0;
}

double SpellOption::realValue() const
{
    return kind_ == Real ? value_.GetDouble() : 0.0;
}

bool SpellOption::flagValue() const
{
    return kind_ == Flag ? value_.GetBool() : false;
}

wxString SpellOption::valueText() const
{
    // The value is null when only a name or label was given, even if a possible value has since
    // set the kind.
    return value_.IsNull() ? wxString() : value_.MakeString();
}

bool SpellOption::takesKind(Kind kind)
{
    // The first offered value fixes the kind for later ones. Text offered to an Unset option makes
    // it Text, so a Directory or File option needs its kind set beforehand.
    if (kind_ == Unset)
        kind_ = kind;
    // Strings arrive as Text and fit all three text kinds; other types must match exactly, so a
    // long offered to a Real option is refused.
    return kind == Text ? isTextKind(kind_) : kind_ == kind;
}

void SpellOption::addPossibleValue(const wxString& value)
{
    if (takesKind(Text))
        possibleValues_.emplace_back(value);
}

void SpellOption::addPossibleValue(long value)
{
    if (takesKind(Integer))
        possibleValues_.emplace_back(value);
}

void SpellOption::addPossibleValue(double value)
{
    if (takesKind(Real))
        possibleValues_.emplace_back(value);
}

void SpellOption::addPossibleValue(bool value)
{
    if (takesKind(Flag))
        possibleValues_.emplace_back(value);
}
