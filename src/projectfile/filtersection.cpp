/*
 * Passes the project's filters to and from the filter library's own XML functions, replacing the
 * caller's list only when the element exists.
 */
#include "projectfile/filtersection.h"

#include "filter/filterxml.h"

bool writeFilters(TiXmlElement& root, const std::vector<ActivityFilter>& filters)
{
    return writeFilterLibrary(root, filters);
}

bool readFilters(const TiXmlElement& root, const QuorviaVersion&,
                 std::vector<ActivityFilter>& filters)
{
    if (const TiXmlElement* library = root.FirstChildElement(FilterXml::LibraryElement))
        filters = readFilterLibrary(*library);
    return true;
}
