#include "app/importtags.h"

namespace importtag {

Kind kindOf(const wxString& path)
{
    struct Entry {
        const char* tag;
        Kind kind;
    };
    static const Entry kEntries[] = {
        {kMpx, Mpx}, {kMsXml, MsXml}, {kCsv, Csv}, {kP3, P3}, {kSuretrak, Suretrak}, {kXer, Xer},
    };
    for (const Entry& e : kEntries)
        if (path == e.tag)
            return e.kind;
    return None;
}

}  // namespace importtag
