// kstrun: runs an engine file (or the demonstration engine) and prints the
// per-RPM results as CSV, or prints the lobes of a foreign cam file
// (`kstrun --import-cam FILE`). The work is done by kst::RunDriverMain;
// `kstrun --help` gives the whole usage.

#include <iostream>
#include <string>
#include <vector>

#include "app/RunDriver.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return kst::RunDriverMain(args, std::cout, std::cerr);
}
