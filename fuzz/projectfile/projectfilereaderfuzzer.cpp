// Feeds arbitrary bytes to the project file reader, as if they were a file
// on disk. Beyond crashes it checks that the nesting walk never reports
// less depth than the XML parser reaches, which is what keeps the parser's
// recursion bounded, and that the parse of long lists on several threads
// either makes the plain parse's document or leaves the text to it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <glog/logging.h>
#include <tinyxml.h>

#include "base/legacytext.h"
#include "projectfile/projectfilereader.h"
#include "projectfile/xmllistparse.h"
#include "projectfile/xmlshape.h"

namespace {

int treeDepth(const TiXmlNode& top)
{
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> pending{{&top, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            if (child->ToElement()) {
                deepest = std::max(deepest, depth + 1);
                pending.push_back({child, depth + 1});
            }
        }
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FLAGS_logtostderr = true;
    FLAGS_minloglevel = google::GLOG_FATAL;
    google::InitGoogleLogging("fuzz_projectfilereader");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    ProjectFileLimits limits;
    limits.maxFileBytes = 1 << 20;
    limits.maxXmlBytes = 16 << 20;
    limits.shape.maxDepth = 64;
    const ProjectFileContents file = readProjectFileBytes(bytes, limits);
    if (file.ok() && (!file.document || file.root->Value() != std::string("project")))
        std::abort();

    const std::string text = qrv::utf8WithCp1252Fallback(bytes);
    if (!qrv::isValidUtf8(text))
        std::abort();
    XmlListSearch lists;
    lists.minChildren = 2;
    lists.minBytes = 1;
    const XmlShape shape = measureXmlShape(text, XmlShapeLimits{64, 1024}, &lists);
    if (shape.withinLimits) {
        TiXmlDocument document;
        document.SetTabSize(0);
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        const int depth = treeDepth(document);
        if (depth > shape.depth || (!document.Error() && depth != shape.depth))
            std::abort();

        TiXmlDocument listed;
        listed.SetTabSize(0);
        if (parseXmlWithLists(text, lists.lists, listed, 2)) {
            TiXmlPrinter plain, threaded;
            document.Accept(&plain);
            listed.Accept(&threaded);
            if (document.Error() || plain.Str() != threaded.Str())
                std::abort();
        } else if (listed.FirstChild() || listed.Error()) {
            std::abort();
        }
    }
    return 0;
}
