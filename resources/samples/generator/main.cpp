// Writes the sample projects into the folder named on the command line
// (the source tree's resources/samples when run through the "samples"
// build target).
#include <iostream>
#include <string>

#include <wx/init.h>

#include "base/logging.h"
#include "samples/sampleproject.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <samples folder>\n";
        return 2;
    }
    qrv::initLogging(argv[0], qrv::LogTarget::Stderr);
    wxInitializer wx;
    if (!wx.IsOk()) {
        std::cerr << "cannot initialise wxWidgets\n";
        return 1;
    }
    std::string error;
    if (!samples::writeSamples(argv[1], error)) {
        std::cerr << "cannot write the samples: " << error << "\n";
        return 1;
    }
    for (const std::string& name : samples::sampleFileNames())
        std::cout << "wrote " << argv[1] << "/" << name << "\n";
    return 0;
}
