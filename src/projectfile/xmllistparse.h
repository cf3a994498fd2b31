// Parsing a large project file's XML on several threads.
//
// Nearly all of a large file is a few long lists of elements (a
// storepoint's activities and relationships). Their children are parsed on
// worker threads, each piece by the parser's own element reading, while the
// rest of the text, with the lists' content cut out, is parsed as the
// document; the children are then linked into their lists in order. The
// document is the one a plain parse makes, with one difference: the list
// children carry no position (no parser keeps positions here anyway).
#pragma once

#include <string>
#include <vector>

#include <tinyxml.h>

#include "projectfile/xmlshape.h"

// Parses `text` into the empty `document` (tab size 0, UTF-8) as above,
// `lists` being those the shape walk noted for `text`, on up to `threads`
// threads. False when the result could differ from a plain parse in any way
// (the text has an error, a list holds anything but elements and plain
// white space, a piece does not end where the next begins); `document` is
// then empty again and the caller parses the plain way, which also places
// any error.
bool parseXmlWithLists(const std::string& text, const std::vector<XmlElementList>& lists,
                       TiXmlDocument& document, unsigned threads);
