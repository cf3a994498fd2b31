/*
 * Carries a bundle of activities through the clipboard as framed XML. On a copy, the size query
 * and the buffer fill both use one text written on first need, so they agree on the length. On a
 * paste, the payload is cut at its first zero byte, held against the size limit and parsed into
 * the bundle.
 */
#include "command/simpleactivitydataobject.h"

#include <cstring>

#include <glog/logging.h>

#include "base/text.h"

namespace {

constexpr size_t kFrame = 8;

}  // namespace

const wxDataFormat& activityDataFormat()
{
    static const wxDataFormat format("schedule/activity");
    return format;
}

SimpleActivityDataObject::SimpleActivityDataObject() : wxDataObjectSimple(activityDataFormat())
{
}

SimpleActivityDataObject::SimpleActivityDataObject(ActivityBundle bundle)
    : wxDataObjectSimple(activityDataFormat()), bundle_(std::move(bundle))
{
    bundle_.syncAssignments();
}

SimpleActivityDataObject::~SimpleActivityDataObject() = default;

const std::string& SimpleActivityDataObject::text() const
{
    // An empty string stands for "not written yet", which is why SetData clears it after a
    // successful read.
    if (text_.empty())
        text_ = writeBundle(bundle_);
    return text_;
}

size_t SimpleActivityDataObject::GetDataSize() const
{
    return text().size() + 2 * kFrame;
}

bool SimpleActivityDataObject::GetDataHere(void* buffer) const
{
    const std::string& xml = text();
    char* out = static_cast<char*>(buffer);
    std::memset(out, ' ', kFrame);
    std::memcpy(out + kFrame, xml.data(), xml.size());
    std::memset(out + kFrame + xml.size(), 0, kFrame);
    return true;
}

bool SimpleActivityDataObject::SetData(size_t length, const void* buffer)
{
    // A null buffer counts as no data, so memchr is never handed a null pointer.
    if (!buffer)
        length = 0;
    const char* bytes = static_cast<const char*>(buffer);
    const void* zero = length ? std::memchr(bytes, 0, length) : nullptr;
    // For 100 bytes of XML the payload is 116 bytes and its first zero byte is at 108, so size is
    // 108: the leading spaces count towards the limit.
    const size_t size = zero ? static_cast<const char*>(zero) - bytes : length;
    // Checked before the bytes are copied out of the clipboard's buffer.
    if (size > limits_.maxBytes) {
        readError_ = wxString::Format(
            "The activities on the clipboard cannot be pasted: the data is larger than %zu bytes.",
            limits_.maxBytes);
        LOG(ERROR) << qrv::toUtf8(readError_);
        return false;
    }
    if (!readBundle(std::string(bytes ? bytes : "", size), bundle_, readError_, limits_)) {
        LOG(ERROR) << qrv::toUtf8(readError_);
        return false;
    }
    text_.clear();
    return true;
}
