/*
 * Holds what spell-check engines share: the attached user interface, the option table, the lasting
 * answers and the context of a word. askUser turns a dialog's answer into Replace, Ignore or Stop
 * and records the "All" answers, but does not look them up; that is left to its caller.
 */
#include "spell/spellcheckengine.h"

#include <algorithm>

namespace {

// Characters kept on each side of a word in its context.
constexpr int kContextReach = 50;

}  // namespace

// Dropping the interface here, in the body, destroys it while the option table and context still
// exist; member destruction would remove those first.
wxSpellCheckEngineInterface::~wxSpellCheckEngineInterface()
{
    dropUserInterface();
}

void wxSpellCheckEngineInterface::dropUserInterface()
{
    // Reset first: a dialog's destructor must not find itself still
    // attached.
    std::unique_ptr<wxSpellCheckUserInterface> old = std::move(userInterface_);
    old.reset();
}

void wxSpellCheckEngineInterface::attachUserInterface(wxSpellCheckUserInterface* ui)
{
    // The old interface is deleted before the new one is stored, so `ui` must be a different
    // object, allocated with new, that nobody else deletes.
    dropUserInterface();
    userInterface_.reset(ui);
    if (ui)
        ui->setEngine(this);
}

void wxSpellCheckEngineInterface::setOptionShown(const wxString& name, bool shown)
{
    const auto it = options_.find(name);
    if (it != options_.end())
        it->second.setShown(shown);
}

bool wxSpellCheckEngineInterface::storeOption(const SpellOption& option)
{
    if (option.name().empty())
        return false;
    const auto it = options_.find(option.name());
    // Only the value text is compared, so a Text "5" does not replace a stored Integer 5.
    if (it != options_.end() && it->second.valueText() == option.valueText())
        return false;
    options_.insert_or_assign(option.name(), option);
    return true;
}

void wxSpellCheckEngineInterface::applyAllOptions()
{
    // applyOption may remove other options from the table: walk a copy.
    const std::map<wxString, SpellOption> stored = options_;
    // Options are applied in name order, and one removed from the table during the walk is still
    // applied from the copy.
    for (const auto& entry : stored)
        applyOption(entry.second);
}

SpellAction wxSpellCheckEngineInterface::askUser(const wxString& word)
{
    // Without an interface the word is passed over, so a check can run on unattended.
    if (!userInterface_)
        return SpellAction::Ignore;
    const int32_t answer = static_cast<int32_t>(userInterface_->present(word));
    switch (static_cast<SpellAction>(answer)) {
        case SpellAction::ReplaceAll:
            // The key is the word the interface holds after the answer, not the argument.
            replaceAll_[userInterface_->word()] = userInterface_->replacement();
            return SpellAction::Replace;
        case SpellAction::IgnoreAll:
            ignoreAll_.push_back(userInterface_->word());
            return SpellAction::Ignore;
        case SpellAction::Stop:
            return SpellAction::Stop;
        case SpellAction::Replace:
            return SpellAction::Replace;
        default:
            // None, Ignore and answers outside the known ones.
            return SpellAction::Ignore;
    }
}

void wxSpellCheckEngineInterface::setContext(const wxString& text, int32_t position, int32_t length)
{
    const int32_t size = static_cast<int32_t>(text.length());
    if (size < kContextReach) {
        context_ = SpellContext{text, position, length};
        return;
    }
    wxString copy = text;
    // Each line break becomes exactly one space, so `position` still fits the copy and the cuts
    // below can stop at line ends too.
    copy.Replace("\r", " ");
    copy.Replace("\n", " ");

    int32_t start = 0;
    // The word's place inside the piece. For position 200 and length 5 in a text of 1000, the
    // piece starts at 150, the offset is 50 and 105 characters are taken.
    int32_t offset = position;
    bool startCut = false;
    if (position > kContextReach) {
        start = position - kContextReach;
        offset = kContextReach;
        startCut = true;
    }
    bool endCut = false;
    wxString piece;
    if (start + length + kContextReach < size) {
        piece = copy.Mid(start, offset + length + kContextReach);
        endCut = true;
    } else {
        piece = copy.Mid(start);
    }
    // The cut may have split a word, so everything through the first space goes and the offset
    // moves with it: a space at index 3 removes four characters, and 50 becomes 46.
    if (startCut) {
        const int space = piece.Find(' ');
        if (space != wxNOT_FOUND) {
            piece.erase(0, space + 1);
            offset -= space + 1;
        }
    }
    if (endCut) {
        const int space = piece.Find(' ', true);
        if (space != wxNOT_FOUND)
            piece.erase(space);
    }
    context_ = SpellContext{piece, offset, length};
}
