// Writes the test fixtures of every format into seed folders for the fuzz
// targets: seeds/CamDoctor, seeds/CamPro, seeds/CamProPlus, seeds/S96.

#include <filesystem>
#include <fstream>
#include <string>

#include "cam/tests/CamImportFixtures.h"

namespace {
// Builds sample cam files in memory with the test fixtures' writers and stores them on disk, one
// folder per format, as valid starting inputs for fuzzing. main varies header, unit, version and
// letter between files, and Put creates the folder and writes the bytes in binary mode, so no
// newline translation alters them.
void Put(const std::filesystem::path& dir, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << bytes;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace kst::test;
    const std::filesystem::path root = argc > 1 ? argv[1] : "seeds";
    CamDoctorFields d;
    d.intake = RampLobe(110, 180, 250, 0.4f);
    d.exhaust = RampLobe(100, 170, 240, 0.38f);
    Put(root / "CamDoctor", "header.c01", CamDoctorFile(d));
    // The same record is changed step by step, so the order matters: mm.c01 still has its header,
    // and plain.c01 has to set millimetres back to false.
    d.millimetres = true;
    Put(root / "CamDoctor", "mm.c01", CamDoctorFile(d));
    d.header = false;
    d.millimetres = false;
    Put(root / "CamDoctor", "plain.c01", CamDoctorFile(d));
    int n = 0;
    for (float v : {1.01f, 1.02f, 1.20f, 1.21f, 1.22f, 1.23f, 100.1f, 100.22f, 100.23f}) {
        CamProFields p;
        p.version = v;
        p.marker = v > 100.0f;
        p.lobes[0] = d.intake;
        p.lobes[1] = d.exhaust;
        // Only versions 1.01 and 1.02 get a count of 5, as only those above 100 get the marker;
        // n++ names the files v0 to v8 in list order.
        p.count[0] = v <= 1.02f ? 5 : 0;
        p.start[0] = -20.0f;
        p.baseLift[1] = 0.005f;
        Put(root / "CamPro", "v" + std::to_string(n++) + ".p01", CamProFile(p));
    }
    for (char letter : {'B', 'C', 'D', 'E'}) {
        CamProPlusFields f;
        f.letter = letter;
        CamProPlusLobe a;
        a.lift = d.intake;
        CamProPlusLobe b = a;
        b.kind = 0;
        f.lobes = {a, b};
        Put(root / "CamProPlus", std::string(1, letter) + ".cpp", CamProPlusFile(f));
    }
    Put(root / "S96", "lobe.s96", S96File(std::vector<float>(d.intake.begin(), d.intake.end())));
    Put(root / "S96", "header.s96",
        S96File(std::vector<float>(d.exhaust.begin(), d.exhaust.end()), {"S96", "lift"}));
    return 0;
}
