/*
 * Packs a wxString into one reference-counted heap allocation, a header followed directly by the
 * characters, and unpacks it again. assign() scans the text to pick the narrow or wide form and
 * builds the block; copies then add a reference, release() drops one, and the last holder frees
 * the memory. A null block_ stands for the empty text throughout, so length(), str() and both
 * comparisons work without a block. No method changes the characters of a stored block, which is
 * what lets copies share it.
 */
#include "model/compacttext.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

struct CompactText::Block {
    std::atomic<uint32_t> references;
    uint32_t length;
    bool wide;  // four bytes a character, else one

    // The characters follow the block.
    unsigned char* data() { return reinterpret_cast<unsigned char*>(this + 1); }
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(this + 1); }
    wchar_t at(std::size_t i) const
    {
        if (!wide)
            return wchar_t(data()[i]);
        uint32_t c;
        std::memcpy(&c, data() + 4 * i, 4);
        return wchar_t(c);
    }
};

static_assert(sizeof(wchar_t) == 4, "wxString holds UTF-32 on this platform");

CompactText::CompactText(const CompactText& other) : block_(other.block_)
{
    if (block_)
        block_->references.fetch_add(1, std::memory_order_relaxed);
}

CompactText& CompactText::operator=(const CompactText& other)
{
    if (other.block_)
        other.block_->references.fetch_add(1, std::memory_order_relaxed);
    release();
    block_ = other.block_;
    return *this;
}

CompactText& CompactText::operator=(CompactText&& other) noexcept
{
    if (this != &other) {
        release();
        block_ = other.block_;
        other.block_ = nullptr;
    }
    return *this;
}

void CompactText::release()
{
    // fetch_sub returns the count before the subtraction, so 1 means this was the last holder. The
    // acquire-release order makes other threads' earlier use of the block complete before it is
    // freed.
    if (block_ && block_->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // The block was built by placement new in malloc memory, so it needs an explicit
        // destructor call and free(), not delete.
        block_->~Block();
        std::free(block_);
    }
    block_ = nullptr;
}

void CompactText::assign(const wxString& text)
{
    release();
    const std::size_t n = text.length();
    if (n == 0)
        return;
    const wchar_t* chars = text.wx_str();
    bool wide = false;
    for (std::size_t i = 0; i < n && !wide; ++i)
        wide = uint32_t(chars[i]) > 0xFF;
    // Three characters take sizeof(Block) + 3 bytes, or + 12 as soon as one of them is above 255.
    const std::size_t bytes = sizeof(Block) + n * (wide ? 4 : 1);
    void* memory = std::malloc(bytes);
    if (!memory)
        throw std::bad_alloc();
    Block* block = new (memory) Block;
    block->references.store(1, std::memory_order_relaxed);
    block->length = uint32_t(n);
    block->wide = wide;
    if (wide)
        std::memcpy(block->data(), chars, 4 * n);
    else
        for (std::size_t i = 0; i < n; ++i)
            block->data()[i] = static_cast<unsigned char>(chars[i]);
    block_ = block;
}

wxString CompactText::str() const
{
    if (!block_)
        return wxString();
    if (block_->wide)
        return wxString(reinterpret_cast<const wchar_t*>(block_->data()), block_->length);
    std::wstring text(block_->length, L'\0');
    for (std::size_t i = 0; i < block_->length; ++i)
        text[i] = wchar_t(block_->data()[i]);
    return wxString(text);
}

std::size_t CompactText::length() const
{
    return block_ ? block_->length : 0;
}

wchar_t CompactText::at(std::size_t i) const
{
    // An empty text has no valid i, so block_ is not tested for null.
    return block_->at(i);
}

bool CompactText::operator==(const wxString& text) const
{
    const std::size_t n = length();
    if (text.length() != n)
        return false;
    const wchar_t* chars = text.wx_str();
    for (std::size_t i = 0; i < n; ++i)
        if (block_->at(i) != chars[i])
            return false;
    return true;
}

bool CompactText::operator==(const CompactText& other) const
{
    // Copies sharing a block, and two empty texts, are equal without reading a character.
    if (block_ == other.block_)
        return true;
    const std::size_t n = length();
    if (other.length() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (block_->at(i) != other.block_->at(i))
            return false;
    return true;
}
