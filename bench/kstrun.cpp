// kstrun: runs an engine file (or the demonstration engine) and prints the
// per-RPM results as CSV. The work is done by kst::RunDriverMain.
// `kstrun --import-cam FILE` prints the lobes of a foreign cam file instead.

#include <iostream>
#include <string>
#include <vector>

#include "app/RunDriver.h"
#include "cam/CamImportPrint.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--import-cam")
        return kst::PrintCamImport(args[1], std::cout);
    return kst::RunDriverMain(args, std::cout, std::cerr);
}
