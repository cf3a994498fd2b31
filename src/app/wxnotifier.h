// The notifier of the running application: real message boxes.
#pragma once

#include "base/notifier.h"

class WxNotifier : public qrv::Notifier {
public:
    int messageBox(const wxString& message, const wxString& caption, long style) override;
};
