/*
 * Checks version text on the way in and orders versions by their numbers, major part first. Text
 * is stored or compared only after isValidText accepts it, so the parsing meets nothing but digits
 * and at most one dot. The comparison operators, whether against a version or a literal text, test
 * the sign that compare returns against 0.
 */
#include "model/quorviaversion.h"

#include <climits>
#include <ostream>

#include <glog/logging.h>

namespace {

// Leading decimal digits of text[from, end); none gives 0.
int leadingNumber(const wxString& text, size_t from)
{
    long long value = 0;
    for (size_t i = from; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c.GetValue() - '0');
        // Tested at each digit: value is at most INT_MAX before the multiplication, so ten times
        // it plus 9 still fits a long long however long the run is.
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

}  // namespace

QuorviaVersion::QuorviaVersion(const wxString& text)
{
    if (isValidText(text))
        text_ = text;
    else
        LOG(ERROR) << "Invalid version string entered into a QuorviaVersion";
}

const wxString& QuorviaVersion::set(const wxString& text)
{
    if (isValidText(text))
        text_ = text;
    return text_;
}

// Empty text and a lone "." pass and read as 0.0; "1.2.3", a sign or a space fails.
bool QuorviaVersion::isValidText(const wxString& text)
{
    int dots = 0;
    for (const wxUniChar c : text) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots <= 1;
}

int QuorviaVersion::major() const
{
    return leadingNumber(text_, 0);
}

int QuorviaVersion::minor() const
{
    const int dot = text_.Find('.');
    // "2.15" has its dot at 1, so reading starts at 2 and gives 15; "2" and "2." both give 0.
    return dot == wxNOT_FOUND ? 0 : leadingNumber(text_, static_cast<size_t>(dot) + 1);
}

// Numbers are compared, not texts, so "1", "1.0" and "01.0" are equal, and 1.10 against 1.9 gives
// 1 because 10 > 9.
int QuorviaVersion::compare(const QuorviaVersion& other) const
{
    const int a = major(), b = other.major();
    if (a != b)
        return a < b ? -1 : 1;
    const int c = minor(), d = other.minor();
    return c < d ? -1 : (c > d ? 1 : 0);
}

// A text that is no version makes every gate false; it is never logged,
// since gates compare with literals of the code.
#define QV_TEXT_GATE(op)                                         \
    bool QuorviaVersion::operator op(const wxString& text) const \
    {                                                            \
        if (!isValidText(text))                                  \
            return false;                                        \
        QuorviaVersion other;                                    \
        other.text_ = text;                                      \
        return compare(other) op 0;                              \
    }

QV_TEXT_GATE(<)
QV_TEXT_GATE(>)
QV_TEXT_GATE(<=)
QV_TEXT_GATE(>=)
QV_TEXT_GATE(==)
QV_TEXT_GATE(!=)

#undef QV_TEXT_GATE

std::ostream& operator<<(std::ostream& out, const QuorviaVersion& version)
{
    // The buffer utf8_str returns lives until the statement ends, so the pointer from data stays
    // valid while it is written.
    return out << '"' << version.text().utf8_str().data() << '"';
}
