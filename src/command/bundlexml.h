// The clipboard bundle as XML: a "bundle" element whose children are the
// project file's own sections ("activities", "relationships", "resources",
// "allcalendars", "network_lines"), written and read by the project file's
// element writers and readers under the current file version, and the names
// of the activities' cost accounts ("costaccounts").
//
// Bundles come from the clipboard, that is from any program: the reader
// bounds what it reads and takes a bundle whole or not at all.
#pragma once

#include <cstddef>
#include <string>

#include <wx/string.h>

#include "projectfile/xmlshape.h"

struct ActivityBundle;

struct BundleLimits {
    std::size_t maxBytes = std::size_t(128) << 20;  // the XML text
    std::size_t maxActivities = 1000000;
    std::size_t maxRelationships = 4000000;
    XmlShapeLimits shape;  // nesting and attributes
};

// The printed document: an XML declaration of version 1.0, then "bundle".
// Relationships with a null end are left out.
std::string writeBundle(const ActivityBundle& bundle);

// Reads `text` into `bundle`, replacing what it held. False, with `error`
// saying why and `bundle` untouched, for text that is too large, is not
// well-formed XML, has no "bundle" or no "activities" in it, carries two
// activities of one identifier or a value that does not convert.
// Relationships and assignments whose activity is not in the bundle are
// logged; such a relationship is kept with a null end, such an assignment
// dropped. Of the calendars, those an activity names become its own; the
// one marked default becomes the default calendar.
bool readBundle(std::string text, ActivityBundle& bundle, wxString& error,
                const BundleLimits& limits = {});
