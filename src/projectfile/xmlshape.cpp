#include "projectfile/xmlshape.h"

#include <cctype>
#include <cstring>
#include <vector>

// Each helper below mirrors one reading step of the parser: it takes the
// position where the parser would be and returns where the parser goes on,
// or null where the parser gives up (after which it reads nothing more).
// The parser's own character classes are used (isspace, isalpha and
// isalnum of the C library, with every byte from 127 up a letter), so both
// walks agree byte for byte.
namespace {

bool isWhiteSpace(char c)
{
    // Every locale has the same white space among the ASCII bytes; only
    // the bytes above need the C library.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80)
        return u == ' ' || (u >= '\t' && u <= '\r');
    return std::isspace(u) != 0;
}

bool isAlpha(unsigned char c)
{
    return c < 127 ? std::isalpha(c) != 0 : true;
}
// Letters of the basic set and digits are alphanumeric in every locale;
// asking the C library only for the rest keeps names quick to step over.
bool isAlphaNum(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return c < 127 ? std::isalnum(c) != 0 : true;
}

int lower(unsigned char c)
{
    return c < 128 ? std::tolower(c) : c;
}

const char* skipWhiteSpace(const char* p)
{
    if (!p || !*p)
        return nullptr;
    while (*p) {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        if (u[0] > ' ' && u[0] < 0x80)
            break;
        // Byte order marks (and U+FFFE, U+FFFF) count as white space.
        if (u[0] == 0xEF &&
            ((u[1] == 0xBB && u[2] == 0xBF) || (u[1] == 0xBF && (u[2] == 0xBE || u[2] == 0xBF)))) {
            p += 3;
            continue;
        }
        if (!isWhiteSpace(*p))
            break;
        ++p;
    }
    return p;
}

bool startsWith(const char* p, const char* tag, bool ignoreCase = false)
{
    if (!p || !*p)
        return false;
    while (*p && *tag &&
           (ignoreCase
                ? lower(static_cast<unsigned char>(*p)) == lower(static_cast<unsigned char>(*tag))
                : *p == *tag)) {
        ++p;
        ++tag;
    }
    return *tag == 0;
}

const char* readName(const char* p)
{
    if (!p || !*p || !(isAlpha(static_cast<unsigned char>(*p)) || *p == '_'))
        return nullptr;
    while (*p && (isAlphaNum(static_cast<unsigned char>(*p)) || *p == '_' || *p == '-' ||
                  *p == '.' || *p == ':'))
        ++p;
    return p;
}

// A character reference runs to the next ';' and must hold only digits
// back to its 'x' or '#', which need not be its own: "&#x<a>x1;" is read
// whole, '<' and all.
const char* readEntity(const char* p)
{
    if (p[1] == '#' && p[2]) {
        const bool hex = p[2] == 'x';
        if (hex && !p[3])
            return nullptr;
        const char* q = std::strchr(p + (hex ? 3 : 2), ';');
        if (!q)
            return nullptr;
        const char* end = q;
        for (--q; *q != (hex ? 'x' : '#'); --q) {
            const char c = *q;
            const bool digit = (c >= '0' && c <= '9') ||
                               (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
            if (!digit)
                return nullptr;
        }
        return end + 1;
    }
    static const char* const kNamed[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
    for (const char* name : kNamed)
        if (std::strncmp(name, p, std::strlen(name)) == 0)
            return p + std::strlen(name);
    return p + 1;
}

const char* readChar(const char* p)
{
    const auto lead = static_cast<unsigned char>(*p);
    const int length = lead >= 0xF0 && lead <= 0xF4   ? 4
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xC2 && lead <= 0xDF ? 2
                                                      : 1;
    if (length == 1)
        return *p == '&' ? readEntity(p) : p + 1;
    // The parser would step over a NUL inside a broken sequence; well-formed
    // UTF-8 has none, and this walk stops there.
    for (int i = 1; i < length; ++i)
        if (!p[i])
            return nullptr;
    return p + length;
}

// A byte that is one character by itself: not NUL, not the start of an
// entity, not part of a multi-byte sequence.
bool isPlainByte(char c)
{
    return c != 0 && c != '&' && static_cast<unsigned char>(c) < 0x80;
}

const char* readTextUntil(const char* p, const char* end)
{
    while (p && *p) {
        // Attribute values are mostly plain bytes; they are stepped over
        // without the general reading below, which gives the same result.
        while (isPlainByte(*p) && *p != end[0])
            ++p;
        if (!*p || startsWith(p, end))
            break;
        p = readChar(p);
    }
    if (p && *p)
        p += std::strlen(end);
    return p && *p ? p : nullptr;
}

const char* readAttribute(const char* p)
{
    p = skipWhiteSpace(p);
    if (!p || !*p)
        return nullptr;
    p = readName(p);
    if (!p || !*p)
        return nullptr;
    p = skipWhiteSpace(p);
    if (!p || !*p || *p != '=')
        return nullptr;
    p = skipWhiteSpace(p + 1);
    if (!p || !*p)
        return nullptr;
    if (*p == '\'')
        return readTextUntil(p + 1, "'");
    if (*p == '"')
        return readTextUntil(p + 1, "\"");
    while (*p && !isWhiteSpace(*p) && *p != '/' && *p != '>') {
        if (*p == '\'' || *p == '"')
            return nullptr;
        ++p;
    }
    return p;
}

const char* readDeclaration(const char* p)
{
    p = skipWhiteSpace(p);
    if (!startsWith(p, "<?xml", true))
        return nullptr;
    p += 5;
    while (p && *p) {
        if (*p == '>')
            return p + 1;
        p = skipWhiteSpace(p);
        if (!p || !*p)
            break;
        if (startsWith(p, "version", true) || startsWith(p, "encoding", true) ||
            startsWith(p, "standalone", true)) {
            p = readAttribute(p);
        } else {
            while (*p && *p != '>' && !isWhiteSpace(*p))
                ++p;
        }
    }
    return nullptr;
}

const char* readComment(const char* p)
{
    p = skipWhiteSpace(p);
    if (!startsWith(p, "<!--"))
        return nullptr;
    p += 4;
    while (*p && !startsWith(p, "-->"))
        ++p;
    return *p ? p + 3 : p;
}

const char* readCData(const char* p)
{
    if (!startsWith(p, "<![CDATA["))
        return nullptr;
    p += 9;
    while (*p && !startsWith(p, "]]>"))
        ++p;
    return readTextUntil(p, "]]>");
}

const char* readUnknown(const char* p)
{
    p = skipWhiteSpace(p);
    if (!p || *p != '<')
        return nullptr;
    ++p;
    while (*p && *p != '>')
        ++p;
    return *p == '>' ? p + 1 : p;
}

// Text inside an element, up to (not over) the next '<'. White space is
// stepped over a byte at a time before a character is read, as the parser
// condenses it.
const char* readText(const char* p)
{
    p = skipWhiteSpace(p);
    while (p && *p && *p != '<')
        p = isWhiteSpace(*p) ? p + 1 : readChar(p);
    // The parser gives up on text that runs to the end, and on a '<' that
    // is the text's last byte.
    if (!p || !*p || !p[1])
        return nullptr;
    return p;
}

enum class Kind { None, Declaration, Comment, CData, Unknown, Element };

Kind identify(const char* p)
{
    p = skipWhiteSpace(p);
    if (!p || *p != '<')
        return Kind::None;
    if (startsWith(p, "<?xml", true))
        return Kind::Declaration;
    if (startsWith(p, "<!--"))
        return Kind::Comment;
    if (startsWith(p, "<![CDATA["))
        return Kind::CData;
    if (startsWith(p, "<!"))
        return Kind::Unknown;
    if (isAlpha(static_cast<unsigned char>(p[1])) || p[1] == '_')
        return Kind::Element;
    return Kind::Unknown;
}

const char* readLeaf(Kind kind, const char* p)
{
    switch (kind) {
        case Kind::Declaration:
            return readDeclaration(p);
        case Kind::Comment:
            return readComment(p);
        case Kind::CData:
            return readCData(p);
        default:
            return readUnknown(p);
    }
}

struct OpenElement {
    const char* name;
    size_t length;
    size_t ordinal;       // elements started before it
    size_t contentBegin;  // just after its start tag
    size_t firstChild;    // its children's entries in the walk's start list
    bool onlyElements;    // nothing but elements and white space inside
    bool holdsList;       // a list was taken from inside it
};

class Walk {
public:
    Walk(const XmlShapeLimits& limits, XmlListSearch* search) : limits_(limits), search_(search) {}

    XmlShape run(const char* p)
    {
        begin_ = p;
        p = skipWhiteSpace(p);
        while (p && *p && shape_.withinLimits) {
            if (open_.empty()) {
                const Kind kind = identify(p);
                if (kind == Kind::None)
                    break;
                p = kind == Kind::Element ? startElement(p) : readLeaf(kind, p);
            } else if (*p != '<') {
                open_.back().onlyElements = false;
                p = readText(p);
            } else if (startsWith(p, "</")) {
                p = endElement(p);
            } else {
                const Kind kind = identify(p);
                if (kind != Kind::Element)
                    open_.back().onlyElements = false;
                p = kind == Kind::Element ? startElement(p) : readLeaf(kind, p);
            }
            p = skipWhiteSpace(p);
        }
        return shape_;
    }

private:
    // Reads a start tag; an element that is not empty stays open.
    const char* startElement(const char* p)
    {
        const int depth = static_cast<int>(open_.size()) + 1;
        if (depth > shape_.depth)
            shape_.depth = depth;
        if (depth > limits_.maxDepth) {
            shape_.withinLimits = false;
            return nullptr;
        }
        p = skipWhiteSpace(p);
        if (!p || *p != '<')
            return nullptr;
        const char* tag = p;
        p = skipWhiteSpace(p + 1);
        const char* name = p;
        p = readName(p);
        if (!p || !*p)
            return nullptr;
        const size_t length = static_cast<size_t>(p - name);
        const size_t ordinal = elements_++;
        if (search_)
            starts_.push_back(static_cast<size_t>(tag - begin_));
        int attributes = 0;
        for (;;) {
            p = skipWhiteSpace(p);
            if (!p || !*p)
                return nullptr;
            if (*p == '/')
                return p[1] == '>' ? p + 2 : nullptr;
            if (*p == '>') {
                open_.push_back({name, length, ordinal, static_cast<size_t>(p + 1 - begin_),
                                 starts_.size(), true, false});
                return p + 1;
            }
            p = readAttribute(p);
            if (!p || !*p)
                return nullptr;
            if (++attributes > shape_.attributes)
                shape_.attributes = attributes;
            if (attributes > limits_.maxAttributes) {
                shape_.withinLimits = false;
                return nullptr;
            }
        }
    }

    // Reads the end tag of the innermost open element.
    const char* endElement(const char* p)
    {
        const OpenElement element = open_.back();
        if (std::strncmp(p + 2, element.name, element.length) != 0)
            return nullptr;
        const char* endTag = p;
        p = skipWhiteSpace(p + 2 + element.length);
        if (!p || *p != '>')
            return nullptr;
        if (search_)
            closeList(element, static_cast<size_t>(endTag - begin_));
        open_.pop_back();
        return p + 1;
    }

    // Takes the closing element as a list when it is one and holds none;
    // the starts of its children leave the walk's list either way.
    void closeList(const OpenElement& element, size_t contentEnd)
    {
        const size_t children = starts_.size() - element.firstChild;
        const bool list = !element.holdsList && element.onlyElements &&
                          children >= search_->minChildren &&
                          contentEnd - element.contentBegin >= search_->minBytes;
        if (list) {
            XmlElementList found;
            found.name.assign(element.name, element.length);
            found.ordinal = element.ordinal;
            found.descendants = elements_ - element.ordinal - 1;
            found.contentBegin = element.contentBegin;
            found.contentEnd = contentEnd;
            found.childStarts.assign(
                starts_.begin() + static_cast<std::ptrdiff_t>(element.firstChild), starts_.end());
            search_->lists.push_back(std::move(found));
        }
        if ((list || element.holdsList) && open_.size() > 1)
            open_[open_.size() - 2].holdsList = true;
        starts_.resize(element.firstChild);
    }

    XmlShapeLimits limits_;
    XmlListSearch* search_;
    XmlShape shape_;
    std::vector<OpenElement> open_;
    const char* begin_ = nullptr;
    size_t elements_ = 0;
    std::vector<size_t> starts_;  // of the open elements' children, innermost last
};

}  // namespace

XmlShape measureXmlShape(const std::string& text, const XmlShapeLimits& limits,
                         XmlListSearch* search)
{
    if (search)
        search->lists.clear();
    return Walk(limits, search).run(text.c_str());
}
