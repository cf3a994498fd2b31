// A text held in one pointer: nothing for an empty text, else one shared,
// unchangeable block with a byte per character when every character is
// below 256 (four otherwise). Activities hold their description and notes
// this way, so that a schedule of many activities does not spend a wxString
// (48 bytes, and four bytes a character) on each.
#pragma once

#include <cstddef>
#include <cstdint>

#include <wx/string.h>

class CompactText {
public:
    CompactText() = default;
    explicit CompactText(const wxString& text) { assign(text); }
    // Copies share the block.
    CompactText(const CompactText& other);
    CompactText(CompactText&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    CompactText& operator=(const CompactText& other);
    CompactText& operator=(CompactText&& other) noexcept;
    ~CompactText() { release(); }

    void assign(const wxString& text);
    wxString str() const;
    bool empty() const { return block_ == nullptr; }
    std::size_t length() const;
    // The character at i < length, as a code unit of wxString.
    wchar_t at(std::size_t i) const;
    bool operator==(const wxString& text) const;
    bool operator==(const CompactText& other) const;

private:
    struct Block;
    void release();

    Block* block_ = nullptr;
};
