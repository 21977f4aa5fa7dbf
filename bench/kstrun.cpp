// kstrun: runs an engine file (or the demonstration engine) and prints the
// per-RPM results as CSV. The work is done by kst::RunDriverMain.

#include <iostream>
#include <string>
#include <vector>

#include "app/RunDriver.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return kst::RunDriverMain(args, std::cout, std::cerr);
}
