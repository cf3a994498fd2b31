// The "resources" element of a storepoint (and of the clipboard bundle):
// the resources of a library, each with its assignments to activities.
#pragma once

#include <tinyxml.h>

#include "model/quorviaversion.h"

class ActivityExtractor;
class ActivityManager;
class ResourceLibrary;

// Appends "resources": one "resource" per resource, by name, each with one
// "assignment" per assignment in the order the library received them.
// Throws std::runtime_error for a resource type, fixed field or accrual
// outside their texts.
bool writeResources(TiXmlElement& parent, const ResourceLibrary& library);

// Adds the resources and assignments of the "resources" child of
// `element` to `library`, resolving activities through `extractor`. Files
// before 0.50, and those without resources, add nothing. A resource whose
// name the library already holds is dropped with its assignments, as is an
// assignment of an unknown activity; for one resource and activity the
// first assignment counts. True.
//
// Every value is read before anything is added: a missing or malformed
// attribute, an unknown text or a container without the elements it must
// hold throws (ValueConversionError, or std::runtime_error from the texts
// of the model) and leaves the library as it was.
bool readResources(const TiXmlElement& element, const QuorviaVersion& version,
                   ResourceLibrary& library, const ActivityExtractor& extractor);

// The storepoint's schedule: its library, its activities.
bool writeStorepointResources(TiXmlElement& storepointElement, const ActivityManager& manager);
bool readStorepointResources(const TiXmlElement& storepointElement, const QuorviaVersion& version,
                             ActivityManager& manager);
