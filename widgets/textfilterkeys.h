// Characters a text field's filter refuses, stopped as their key goes down.
// A field whose validator filters characters (wxTextValidator) refuses a
// character only as it arrives as one, and the toolkit's entry has then
// already deleted the selected text to make room for it: a refused letter
// typed over a selection would erase the selection and leave nothing in
// its place. TextFilterKeys, an event filter the application installs
// once, stops such a key before the entry sees it, with the bell, so that
// the text and its selection stay as they were. It asks each field's own
// validator, so every filtered field of the program is covered, whatever
// its rule; keys with Ctrl or Alt, and keys that type no character, go on.
#pragma once

#include <wx/eventfilter.h>

class wxKeyEvent;

class TextFilterKeys : public wxEventFilter {
public:
    TextFilterKeys();
    ~TextFilterKeys() override;
    TextFilterKeys(const TextFilterKeys&) = delete;
    TextFilterKeys& operator=(const TextFilterKeys&) = delete;

    int FilterEvent(wxEvent& event) override;
};

// Whether the key going down in `event` types, into the text field it is
// aimed at, a character that field's validator refuses.
bool refusedByTextFilter(const wxKeyEvent& event);
