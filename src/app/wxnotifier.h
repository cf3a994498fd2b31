// The notifier of the running application: real message boxes, each
// titled with the caption asked for.
#pragma once

#include "base/notifier.h"

class WxNotifier : public qrv::Notifier {
public:
    int messageBox(const wxString& message, const wxString& caption, long style) override;
};
