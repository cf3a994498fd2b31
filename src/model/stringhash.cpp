#include "model/stringhash.h"

namespace {

class OneAtATime {
public:
    void add(unsigned char byte)
    {
        // Bytes count as signed chars: 0xC3 adds 0xFFFFFFC3.
        h_ += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(byte)));
        h_ += h_ << 10;
        h_ ^= h_ >> 6;
    }

    uint32_t finish() const
    {
        uint32_t h = h_;
        h += h << 3;
        h ^= h >> 11;
        h += h << 15;
        return h;
    }

private:
    uint32_t h_ = 0;
};

}  // namespace

uint32_t hash_value(const wxString& s)
{
    // The UTF-8 bytes are produced on the fly: an index lookup hashes every
    // key, and a converted copy of each would cost an allocation.
    OneAtATime hash;
    for (const wxUniChar ch : s) {
        const uint32_t c = ch.GetValue();
        if (c == 0)
            break;
        if (c < 0x80) {
            hash.add(static_cast<unsigned char>(c));
        } else if (c < 0x800) {
            hash.add(static_cast<unsigned char>(0xC0 | (c >> 6)));
            hash.add(static_cast<unsigned char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            hash.add(static_cast<unsigned char>(0xE0 | (c >> 12)));
            hash.add(static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
            hash.add(static_cast<unsigned char>(0x80 | (c & 0x3F)));
        } else {
            hash.add(static_cast<unsigned char>(0xF0 | ((c >> 18) & 0x07)));
            hash.add(static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F)));
            hash.add(static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
            hash.add(static_cast<unsigned char>(0x80 | (c & 0x3F)));
        }
    }
    return hash.finish();
}
