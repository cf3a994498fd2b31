/*
 * Compares two activities for sorting, by their identifier or by one field. Most of the public
 * functions pass a small lambda that reads the field to one of the orderBy helpers, which end in
 * orderBy, where either the field or lessById decides. Texts take another path, through
 * compareBytes, which fetches characters by index. Nothing is kept between calls, and both
 * pointers are read through without a check, so neither may be null.
 */
#include "model/activityorder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/text.h"
#include "model/activity.h"

namespace {

constexpr double kMoneyTolerance = 0.00001;

// Whether every character is a Unicode scalar value other than NUL: the
// characters whose UTF-8 forms order as their code points do.
bool plainScalars(const wchar_t* s, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<uint32_t>(s[i]);
        if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            return false;
    }
    return true;
}

// Orders as the UTF-8 bytes of two texts do, each given by its length and
// its characters. Sorting calls this for every comparison, so texts of
// plain characters compare by code point (the same order, as UTF-8 keeps
// it) without being built or converted.
template <typename A, typename B>
int compareBytes(std::size_t m, A charA, std::size_t n, B charB)
{
    // Surrogates are shut out because, where wchar_t has 16 bits, their order differs from that of
    // UTF-8. U+10000 starts with the unit 0xD800, which is below 0xE000, yet its first UTF-8 byte
    // F0 is above the EE that starts U+E000.
    const auto plain = [](wchar_t c) {
        const auto u = static_cast<uint32_t>(c);
        return !(u == 0 || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF);
    };
    // One character that is not plain, in either text, ends both scans and sends the pair to the
    // conversion further down.
    bool allPlain = true;
    for (std::size_t i = 0; i < m && allPlain; ++i)
        allPlain = plain(charA(i));
    for (std::size_t i = 0; i < n && allPlain; ++i)
        allPlain = plain(charB(i));
    if (allPlain) {
        // The first differing character decides. If there is none, the shorter text comes first:
        // "AB" against "ABC" finds no difference in two characters, then 2 < 3 returns -1.
        const std::size_t common = std::min(m, n);
        for (std::size_t i = 0; i < common; ++i) {
            const auto c = static_cast<uint32_t>(charA(i)), d = static_cast<uint32_t>(charB(i));
            if (c != d)
                return c < d ? -1 : 1;
        }
        return m < n ? -1 : m > n ? 1 : 0;
    }
    // Both texts are converted even if only one needs it, since the comparison must be between
    // bytes on both sides.
    std::wstring a(m, L'\0'), b(n, L'\0');
    for (std::size_t i = 0; i < m; ++i)
        a[i] = charA(i);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = charB(i);
    const std::string x = qrv::toUtf8(wxString(a));
    const std::string y = qrv::toUtf8(wxString(b));
    // memcmp takes bytes as unsigned, so the bytes of non-ASCII characters, 0x80 and up, sort
    // after ASCII. Its result may be any non-zero number, so callers must test only the sign.
    const int c = std::memcmp(x.data(), y.data(), std::min(x.size(), y.size()));
    if (c != 0)
        return c;
    return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
}

// The tie test runs first, so a pair that `equal` accepts goes to the identifier order even when
// `less` would tell the two apart. `less` therefore decides only pairs that `equal` has rejected.
template <typename Less, typename Equal>
bool orderBy(const Activity* a, const Activity* b, Less less, Equal equal)
{
    if (equal(a, b))
        return lessById(a, b);
    return less(a, b);
}

// The key is read afresh for both tests, up to twice per activity in one comparison, so the lambda
// should be cheap and must give the same value each time. The key's type needs both < and ==.
template <typename Key>
bool orderByKey(const Activity* a, const Activity* b, Key key)
{
    return orderBy(
        a, b, [&](const Activity* x, const Activity* y) { return key(x) < key(y); },
        [&](const Activity* x, const Activity* y) { return key(x) == key(y); });
}

template <typename Key>
bool orderByMoney(const Activity* a, const Activity* b, Key key)
{
    return orderBy(
        a, b, [&](const Activity* x, const Activity* y) { return key(x) < key(y); },
        [&](const Activity* x, const Activity* y) {
            return std::fabs(key(x) - key(y)) < kMoneyTolerance;
        });
}

// Spans order by their counts, but a tie needs the whole span to be equal.
template <typename Span>
bool orderBySpan(const Activity* a, const Activity* b, Span span)
{
    return orderBy(
        a, b, [&](const Activity* x, const Activity* y) { return span(x).count < span(y).count; },
        [&](const Activity* x, const Activity* y) { return span(x) == span(y); });
}

}  // namespace

// The number is compared as a value, not as digits: with the same text part, 2 comes before 10.
// The other orders rely on this one to settle ties, so it must not call back into them. Two
// activities with the same text and number are equivalent, and neither is less.
bool lessById(const Activity* a, const Activity* b)
{
    const int c = compareBytes(
        a->idPrefixLength(), [a](std::size_t i) { return a->idPrefixAt(i); }, b->idPrefixLength(),
        [b](std::size_t i) { return b->idPrefixAt(i); });
    if (c != 0)
        return c < 0;
    return a->getIdNumber() < b->getIdNumber();
}

// Characters are read in place through `at`, so plain descriptions are compared without a copy. An
// empty description comes before a plain non-empty one, as its length of 0 is the smaller.
bool lessByDescription(const Activity* a, const Activity* b)
{
    const CompactText& x = a->descriptionText();
    const CompactText& y = b->descriptionText();
    const int c = compareBytes(
        x.length(), [&x](std::size_t i) { return x.at(i); }, y.length(),
        [&y](std::size_t i) { return y.at(i); });
    return c == 0 ? lessById(a, b) : c < 0;
}

bool lessByDuration(const Activity* a, const Activity* b)
{
    return orderBySpan(a, b, [](const Activity* x) { return x->duration(); });
}

// The key is the count alone, so equal counts go straight to the identifier order, whereas
// lessByDuration asks for the whole spans to be equal.
bool lessByAtCompletionDuration(const Activity* a, const Activity* b)
{
    return orderByKey(a, b, [](const Activity* x) { return x->atCompletionDuration().count; });
}

// The order is that of the type's underlying integer values, so renumbering the types would change
// how activities sort.
bool lessByType(const Activity* a, const Activity* b)
{
    return orderByKey(a, b, [](const Activity* x) { return int(x->getType()); });
}

bool lessByTotalCost(const Activity* a, const Activity* b)
{
    return orderByMoney(a, b, [](const Activity* x) { return x->totalCost(); });
}

bool lessByCostAccount(const Activity* a, const Activity* b)
{
    return orderByKey(a, b, [](const Activity* x) { return x->getCostAccount(); });
}

bool lessByFreeFloat(const Activity* a, const Activity* b)
{
    return orderBySpan(a, b, [](const Activity* x) { return x->freeFloat(); });
}

bool lessByTotalFloat(const Activity* a, const Activity* b)
{
    return orderBySpan(a, b, [](const Activity* x) { return x->totalFloat(); });
}

// Times compare by their raw tick count, in which an unset time sorts after
// every real time and before plus infinity.
bool lessByCurrentStart(const Activity* a, const Activity* b)
{
    return orderByKey(a, b, [](const Activity* x) { return x->currentStart(); });
}

bool lessByCurrentFinish(const Activity* a, const Activity* b)
{
    return orderByKey(a, b, [](const Activity* x) { return x->currentLast(); });
}

bool lessByLateStart(const Activity* a, const Activity* b)
{
    return orderByKey(a, b, [](const Activity* x) { return x->lateStart(); });
}

bool lessByLateFinish(const Activity* a, const Activity* b)
{
    return orderByKey(a, b, [](const Activity* x) { return x->lateFinish(); });
}

bool lessByBilled(const Activity* a, const Activity* b)
{
    return orderByMoney(a, b, [](const Activity* x) { return x->billed(); });
}

// As with the at-completion duration, the count alone decides and equal counts are a tie.
bool lessByRemainingDuration(const Activity* a, const Activity* b)
{
    return orderByKey(a, b, [](const Activity* x) { return x->remainingDuration().count; });
}

bool lessByPercentComplete(const Activity* a, const Activity* b)
{
    return orderByMoney(a, b, [](const Activity* x) { return x->percentComplete(); });
}
