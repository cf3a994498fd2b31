/*
 * Splits the noted lists into pieces at child boundaries and parses them on several threads, while
 * the calling thread parses the remaining text as a skeleton document and then helps with the
 * pieces. The threads share a counter that hands out pieces and a flag that stops the work after a
 * failure. Only after all have joined are the emptied lists located in the skeleton and the
 * children linked in, so a failure can still be undone completely.
 */
#include "projectfile/xmllistparse.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

namespace {

// Bytes of list content per piece, at least: a piece is a few hundred
// elements or more, so that handing it out costs nothing by comparison.
constexpr size_t kMinPieceBytes = size_t(1) << 18;

// A half-open byte range of the text and the elements parsed from it. The elements are owned here
// through plain pointers until they are linked into the document or deleted.
struct Piece {
    size_t begin = 0;
    size_t end = 0;
    std::vector<TiXmlElement*> elements;
    bool ok = false;
};

// The half-open range of piece indexes that belong to one list.
struct PieceList {
    size_t firstPiece = 0;
    size_t endPiece = 0;
};

bool isPlainSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Narrower than the parser's own rule: a name starting with a byte above ASCII is refused, which
// merely leads to the plain parse. Comments, end tags and declarations fail here too.
bool startsElementName(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Reads the elements of the piece one after the other, as the parser reads
// an element's children, and nothing else.
bool parsePiece(const char* text, Piece& piece)
{
    const char* p = text + piece.begin;
    const char* end = text + piece.end;
    for (;;) {
        while (p < end && isPlainSpace(*p))
            ++p;
        if (p == end)
            return true;
        if (*p != '<' || !startsElementName(p[1]))
            return false;
        auto element = std::make_unique<TiXmlElement>("");
        const char* next = element->Parse(p, nullptr, TIXML_ENCODING_UTF8);
        // The parser knows nothing of the piece's end and may read beyond it; an element that does
        // so shows that the cut was not between two children.
        if (!next || next > end)
            return false;
        piece.elements.push_back(element.release());
        p = next;
    }
}

void runPieces(const char* text, std::vector<Piece>& pieces, std::atomic<size_t>& next,
               std::atomic<bool>& failed)
{
    // The atomic increment gives each piece to exactly one thread. A failure keeps further pieces
    // from being started, but those under way are finished.
    for (size_t k = next++; k < pieces.size() && !failed; k = next++) {
        pieces[k].ok = parsePiece(text, pieces[k]);
        if (!pieces[k].ok)
            failed = true;
    }
}

// The element with this ordinal in document order, counting elements only.
TiXmlElement* elementAt(TiXmlNode& document, size_t ordinal)
{
    size_t seen = 0;
    std::vector<TiXmlElement*> stack;
    for (TiXmlElement* e = document.FirstChildElement(); e; e = e->NextSiblingElement())
        stack.push_back(e);
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        TiXmlElement* e = stack.back();
        stack.pop_back();
        if (seen++ == ordinal)
            return e;
        const size_t at = stack.size();
        for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            stack.push_back(c);
        // Only the children just added are reversed, so the first is popped next and the walk
        // keeps document order.
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(at), stack.end());
    }
    return nullptr;
}

}  // namespace

bool parseXmlWithLists(const std::string& text, const std::vector<XmlElementList>& lists,
                       TiXmlDocument& document, unsigned threads)
{
    if (lists.empty() || threads < 2)
        return false;
    std::vector<const XmlElementList*> ordered;
    size_t listBytes = 0;
    for (const XmlElementList& list : lists) {
        if (list.childStarts.empty() || list.contentEnd < list.contentBegin ||
            list.contentEnd > text.size())
            return false;
        ordered.push_back(&list);
        listBytes += list.contentEnd - list.contentBegin;
    }
    std::sort(ordered.begin(), ordered.end(), [](const XmlElementList* a, const XmlElementList* b) {
        return a->contentBegin < b->contentBegin;
    });
    // After sorting, comparing neighbours is enough to find an overlap; lists that touch are
    // allowed.
    for (size_t k = 1; k < ordered.size(); ++k)
        if (ordered[k]->contentBegin < ordered[k - 1]->contentEnd)
            return false;

    // Pieces of about equal size, a few per thread, cut where a child starts.
    const size_t pieceBytes = std::max(kMinPieceBytes, listBytes / (size_t(threads) * 4));
    std::vector<Piece> pieces;
    std::vector<PieceList> pieceLists;
    for (const XmlElementList* list : ordered) {
        PieceList spans;
        spans.firstPiece = pieces.size();
        Piece piece;
        piece.begin = list->contentBegin;
        for (size_t start : list->childStarts) {
            // With 64 MiB of lists and 8 threads, pieceBytes is 64 / 32 = 2 MiB, and the cut falls
            // on the first child starting at least that far into the piece. With 4 MiB the
            // quotient is 128 KiB, so the minimum of 256 KiB applies.
            if (start - piece.begin >= pieceBytes) {
                piece.end = start;
                pieces.push_back(std::move(piece));
                piece = Piece();
                piece.begin = start;
            }
        }
        piece.end = list->contentEnd;
        pieces.push_back(std::move(piece));
        spans.endPiece = pieces.size();
        pieceLists.push_back(spans);
    }

    // From here on the vector of pieces must not grow, as the threads work on its entries by
    // reference.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    // One thread fewer than allowed, because the calling thread parses too.
    const unsigned helpers = std::min<size_t>(threads - 1, pieces.size());
    for (unsigned k = 0; k < helpers; ++k) {
        try {
            workers.emplace_back(runPieces, text.c_str(), std::ref(pieces), std::ref(next),
                                 std::ref(failed));
        } catch (const std::system_error&) {
            break;  // the threads there are do the rest
        }
    }

    // The rest of the text, each list's content cut out, is the document.
    std::string skeleton;
    skeleton.reserve(text.size() - listBytes);
    size_t from = 0;
    for (const XmlElementList* list : ordered) {
        skeleton.append(text, from, list->contentBegin - from);
        from = list->contentEnd;
    }
    skeleton.append(text, from, std::string::npos);
    document.Parse(skeleton.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error())
        failed = true;
    runPieces(text.c_str(), pieces, next, failed);
    // Joining comes before any look at the pieces: it ends the threads' writing and makes their
    // results visible here.
    for (std::thread& worker : workers)
        worker.join();

    // Each list is found in the document by its place among the elements,
    // less those cut out before it.
    std::vector<TiXmlElement*> targets;
    size_t cutBefore = 0;
    for (const XmlElementList* list : ordered) {
        if (failed)
            break;
        // Ordinals count the elements of the whole text. If a list at ordinal 5 had 1000
        // descendants cut out, a list at ordinal 1010 is element 10 of the skeleton. All targets
        // are found before any linking, which would shift these places.
        TiXmlElement* target = elementAt(document, list->ordinal - cutBefore);
        if (!target || target->ValueStr() != list->name || target->FirstChild()) {
            failed = true;
            break;
        }
        targets.push_back(target);
        cutBefore += list->descendants;
    }
    if (failed) {
        // Nothing has been linked yet, so the document does not own these elements and they are
        // deleted here.
        for (Piece& piece : pieces)
            for (TiXmlElement* element : piece.elements)
                delete element;
        document.Clear();
        document.ClearError();
        return false;
    }
    // Pieces were made in text order, so linking them by index restores the order of the children
    // whichever thread parsed them. The document owns them from then on.
    for (size_t k = 0; k < targets.size(); ++k)
        for (size_t p = pieceLists[k].firstPiece; p < pieceLists[k].endPiece; ++p)
            for (TiXmlElement* element : pieces[p].elements)
                targets[k]->LinkEndChild(element);
    return true;
}
