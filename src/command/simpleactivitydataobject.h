// The clipboard's carrier of copied activities, offered under the format
// "schedule/activity". The payload is the bundle's XML text framed by eight
// spaces before it and eight zero bytes after it: a reader may parse from
// the first byte (the spaces are XML white space) and stop at the first
// zero byte.
#pragma once

#include <cstddef>
#include <string>

#include <wx/dataobj.h>
#include <wx/string.h>

#include "command/activitybundle.h"
#include "command/bundlexml.h"

// The format, registered on first use.
const wxDataFormat& activityDataFormat();

class SimpleActivityDataObject : public wxDataObjectSimple {
public:
    // Empty, to receive a paste.
    SimpleActivityDataObject();
    // Takes the bundle over and re-points its resource assignments at its
    // own activities.
    explicit SimpleActivityDataObject(ActivityBundle bundle);
    ~SimpleActivityDataObject() override;

    // The XML text's length plus the sixteen framing bytes. The text is
    // written on first need and kept.
    size_t GetDataSize() const override;
    // Writes the framed payload: GetDataSize() bytes.
    bool GetDataHere(void* buffer) const override;
    // Reads a payload of `length` bytes, up to its first zero byte. False,
    // with readError() saying why and the content left as it was, when the
    // data is no bundle this program can take.
    bool SetData(size_t length, const void* buffer) override;

    using wxDataObjectSimple::GetDataHere;
    using wxDataObjectSimple::GetDataSize;
    using wxDataObjectSimple::SetData;

    const ActivityBundle& bundle() const { return bundle_; }
    ActivityBundle& bundle() { return bundle_; }
    const wxString& readError() const { return readError_; }
    // The bounds SetData reads within.
    void setLimits(const BundleLimits& limits) { limits_ = limits; }

private:
    const std::string& text() const;

    ActivityBundle bundle_;
    mutable std::string text_;
    wxString readError_;
    BundleLimits limits_;
};
