// Characters a text field's filter refuses, stopped as their key goes down.
// A field that filters characters (a wxTextValidator, the toolkit's spin
// field taking only a number, a field's own test) refuses a character only
// as it arrives as one, and the toolkit's entry has then already deleted
// the selected text to make room for it: a refused letter typed over a
// selection would erase the selection and leave nothing in its place.
// TextFilterKeys, an event filter the application installs once, stops
// such a key before the entry sees it, with the bell, so that the text and
// its selection stay as they were. It asks each field's own filter, so
// every filtered field of the program is covered, whatever its rule; keys
// with Ctrl or Alt, and keys that type no character, go on. Shift only
// chooses the character: a shifted one is refused as any other. Alt and a
// letter the field refuses is a mnemonic of its window (Alt+O for "&OK"):
// it goes to the window's own lookup rather than to the field's filter,
// which would ring the bell and keep the key.
#pragma once

#include <functional>

#include <wx/eventfilter.h>
#include <wx/unichar.h>

class wxKeyEvent;
class wxWindow;

class TextFilterKeys : public wxEventFilter {
public:
    TextFilterKeys();
    ~TextFilterKeys() override;
    TextFilterKeys(const TextFilterKeys&) = delete;
    TextFilterKeys& operator=(const TextFilterKeys&) = delete;

    int FilterEvent(wxEvent& event) override;
};

// Gives the text field `field` a test of the characters it takes, for a
// field that filters them without a validator. The test ends as the field
// goes.
void filterCharacters(wxWindow& field, std::function<bool(wxUniChar c)> takes);

// Whether the key going down in `event` types, into the text field it is
// aimed at, a character that field's filter refuses.
bool refusedByTextFilter(const wxKeyEvent& event);
