// The display's model files: every shipped mesh loads, lies where the scene
// places it, and is read as stored (not mirrored).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/Paths.h"
#include "base/Util.h"
#include "base/tests/TempPath.h"
#include "display3d/MeshData.h"
#include "display3d/PistonScene.h"

namespace kst::display3d {
namespace {

// Reads the display's model files from the source tree and checks what LoadXMesh and LoadMeshFiles
// make of them, both intact and damaged. Intact parts must lie in their boxes and keep their
// stored winding. Damaged input must come back as an empty mesh or as one that can be drawn;
// ExpectDrawableOrEmpty holds that rule, and SplitLines supplies the line-wise damage. The set
// loader is tried on a temporary copy, so the source tree is only read.
std::filesystem::path AnimData() {
    return std::filesystem::path(KST_SOURCE_DIR) / "data" / "Manuals & Videos" / "AnimData";
}

TEST(DisplayMeshes, EveryShippedMeshLoadsWithinItsFrame) {
    // The boxes are limits and not exact sizes: a part may be smaller than its box, but a
    // mirrored, shifted or rescaled one would usually stick out of it. BoreInside and HeadInside
    // end at z = 0, so a flip in z shows at once.
    struct Frame {
        MeshId id;
        Vec3 lo, hi;  // the box the part must lie in, in its own frame
    };
    const Frame frames[] = {
        {MeshId::Piston, {-1.915f, -3.0f, -1.915f}, {1.915f, 0.0f, 1.915f}},  // crown at its origin
        {MeshId::Pin, {-0.5f, -0.5f, -1.6f}, {0.5f, 0.5f, 1.6f}},
        {MeshId::ConRod, {-1.0f, -1.0f, -0.5f}, {1.0f, 6.2f, 0.5f}},  // big end at the origin
        {MeshId::Crank, {-2.1f, -2.1f, -2.5f}, {2.1f, 2.6f, 2.5f}},
        {MeshId::BoreInside,
         {-1.92f, -7.0f, -1.92f},
         {1.92f, 0.0f, 0.0f}},  // back half below the deck
        {MeshId::HeadInside, {-1.92f, 0.0f, -1.92f}, {1.92f, 0.6f, 0.0f}},
        {MeshId::SparkPlug, {-0.5f, -0.3f, -0.5f}, {0.5f, 2.5f, 0.5f}},
        {MeshId::SparkFire, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshId::IntakeValve, {-1.0f, 0.0f, -1.0f}, {1.0f, 4.7f, 1.0f}},
        {MeshId::ExhaustValve, {-1.0f, 0.0f, -1.0f}, {1.0f, 4.7f, 1.0f}},
        {MeshId::HeadOutside, {-4.5f, 0.0f, -2.7f}, {4.5f, 4.7f, 2.7f}},
        {MeshId::BlockOutside, {-3.0f, -11.1f, -2.7f}, {3.0f, 0.0f, 2.7f}},
        {MeshId::IntakePort, {-0.3f, -0.6f, -0.8f}, {3.3f, 2.7f, 0.8f}},
        {MeshId::ExhaustPort, {-3.3f, -0.6f, -0.8f}, {0.3f, 2.7f, 0.8f}},
        {MeshId::Arrow, {-1.2f, -0.6f, -0.6f}, {1.2f, 0.6f, 0.6f}},  // points along +x
    };
    for (const Frame& f : frames) {
        // The name is found by the numeric value of the id, so MeshFileNames() must keep the order
        // of the MeshId values.
        const char* name = MeshFileNames()[static_cast<std::size_t>(f.id)];
        const auto bytes = ReadWholeFile(AnimData() / name);
        // This has to end the test, because the next line dereferences the optional.
        ASSERT_TRUE(bytes) << name;
        const MeshData mesh = LoadXMesh(*bytes);
        ASSERT_FALSE(mesh.Empty()) << name;
        const Vec3 lo = mesh.Min(), hi = mesh.Max();
        EXPECT_GE(lo.x, f.lo.x) << name;
        EXPECT_GE(lo.y, f.lo.y) << name;
        EXPECT_GE(lo.z, f.lo.z) << name;
        EXPECT_LE(hi.x, f.hi.x) << name;
        EXPECT_LE(hi.y, f.hi.y) << name;
        EXPECT_LE(hi.z, f.hi.z) << name;
        for (const Material& m : mesh.materials) {
            // The loader sets ambient from diffuse. Red and blue are compared here; green is
            // covered by the hand-written material of 0.4 in the next test.
            EXPECT_FLOAT_EQ(m.ambient.r, m.diffuse.r) << name;
            EXPECT_FLOAT_EQ(m.ambient.b, m.diffuse.b) << name;
        }
    }
}

TEST(DisplayMeshes, AnAsymmetricMeshIsReadAsStored) {
    // One triangle off to +x and +z, wound clockwise seen from -z, with an
    // ambient-less material: positions, winding and ambient := diffuse.
    const std::string x =
        "xof 0302txt 0032\n"
        "Mesh probe {\n 3;\n 1.0;0.0;2.0;,\n 1.0;1.0;2.0;,\n 3.0;0.0;2.0;;\n"
        " 1;\n 3;0,1,2;;\n"
        " MeshMaterialList { 1; 1; 0; Material { 0.2;0.4;0.6;1.0;; 5.0; 0.0;0.0;0.0;; "
        "0.0;0.0;0.0;; } }\n}\n";
    const MeshData m = LoadXMesh(x);
    ASSERT_EQ(m.vertices.size(), 3u);
    ASSERT_EQ(m.FaceCount(), 1u);
    // The corners are reached through the indices, so the checks below follow the winding of the
    // face and not the order in which the vertices happen to be stored.
    const auto& idx = m.subsets[0].indices;
    const SceneVertex& a = m.vertices[idx[0]];
    const SceneVertex& b = m.vertices[idx[1]];
    const SceneVertex& c = m.vertices[idx[2]];
    EXPECT_FLOAT_EQ(a.px, 1.0f);
    EXPECT_FLOAT_EQ(a.pz, 2.0f);
    EXPECT_FLOAT_EQ(b.py, 1.0f);
    EXPECT_FLOAT_EQ(c.px, 3.0f);
    // The text holds no normals, so this one comes from the winding: (b - a) × (c - a) = (0,1,0) ×
    // (2,0,0) = (0,0,-2), which is -1 in z at unit length. A reversed winding or a negated z would
    // give +1.
    EXPECT_FLOAT_EQ(a.nz, -1.0f);  // faces the viewer on -z
    EXPECT_FLOAT_EQ(m.materials[0].ambient.g, 0.4f);
}

TEST(DisplayMeshes, DamagedFilesGiveAnEmptyMesh) {
    // The cases are no text at all, text without the header, a file that ends inside its face
    // list, and a face that names vertices 5 and 9 where only one vertex exists.
    for (const std::string& bytes :
         {std::string(), std::string("garbage \x01\x02 bytes"),
          std::string("xof 0302txt 0032\nMesh m { 3; 0;0;0;, 1;"),
          std::string("xof 0302txt 0032\nMesh m { 1; 0;0;0;; 1; 3;0,5,9;; }\n")})
        EXPECT_TRUE(LoadXMesh(bytes).Empty());
}

// Whole or nothing: an empty mesh, or one whose every index names a vertex
// and every position and normal is finite.
void ExpectDrawableOrEmpty(const std::string& bytes, const std::string& what) {
    // An ASSERT in this helper leaves only the helper, so the calling loops go on to their next
    // damaged copy. The text in what tells which copy failed.
    const MeshData m = LoadXMesh(bytes);
    if (m.Empty()) return;
    for (const MeshSubset& s : m.subsets) {
        ASSERT_EQ(s.indices.size() % 3, 0u) << what;
        // Drawing looks up the material by this number, so it must lie below the material count,
        // just as each index must lie below the vertex count.
        ASSERT_LT(s.nMaterial, m.materials.size()) << what;
        for (std::uint32_t i : s.indices) ASSERT_LT(i, m.vertices.size()) << what;
    }
    for (const SceneVertex& v : m.vertices) {
        ASSERT_TRUE(std::isfinite(v.px) && std::isfinite(v.py) && std::isfinite(v.pz)) << what;
        ASSERT_TRUE(std::isfinite(v.nx) && std::isfinite(v.ny) && std::isfinite(v.nz)) << what;
    }
}

// Each piece keeps its newline, so joining the pieces in order gives back the text byte for byte.
// "a\nb" becomes "a\n" and "b"; an empty text gives no pieces.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
        lines.push_back(text.substr(from, nl + 1 - from));
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

// A damaged installation must not end the program: every shipped file with
// two neighbouring lines swapped, cut at every line, or with bytes garbled
// reads as a drawable mesh or as none.
TEST(DisplayMeshes, DamagedCopiesOfTheShippedFilesNeverFault) {
    // The fixed seed makes the generator yield the same sequence on every run, so a failing
    // garbled run can be repeated.
    std::mt19937 random(20261231u);
    for (const char* name : MeshFileNames()) {
        SCOPED_TRACE(name);
        const auto bytes = ReadWholeFile(AnimData() / name);
        ASSERT_TRUE(bytes);
        const std::vector<std::string> lines = SplitLines(*bytes);
        std::string cut;
        // Writing i + 1 < size() instead of i < size() - 1 avoids unsigned wrap-around when there
        // are no lines. For n lines this gives n - 1 swaps and n - 1 cuts, the longest cut lacking
        // just the last line.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            std::vector<std::string> swapped = lines;
            std::swap(swapped[i], swapped[i + 1]);
            std::string text;
            for (const std::string& l : swapped) text += l;
            ExpectDrawableOrEmpty(text, "lines swapped at " + std::to_string(i));
            cut += lines[i];
            ExpectDrawableOrEmpty(cut, "cut after line " + std::to_string(i));
        }
        for (int run = 0; run < 100; ++run) {
            // Each run starts from a fresh copy, so damage does not pile up. Up to eight bytes
            // change, since two writes can hit the same place or store the value already there.
            std::string garbled = *bytes;
            for (int k = 0; k < 8; ++k)
                garbled[random() % garbled.size()] = static_cast<char>(random() & 0xFF);
            ExpectDrawableOrEmpty(garbled, "garbled run " + std::to_string(run));
        }
    }
}

TEST(DisplayMeshes, GeometryThatIsNotFiniteIsRefused) {
    // Only the first vertex varies; the rest is a valid triangle.
    const auto mesh = [](const std::string& vertex) {
        return "xof 0302txt 0032\nMesh probe {\n 3;\n " + vertex +
               ";,\n 1.0;1.0;2.0;,\n 3.0;0.0;2.0;;\n 1;\n 3;0,1,2;;\n}\n";
    };
    // Shows that the template itself loads, so the refusals below are due to the vertex put in.
    ASSERT_FALSE(LoadXMesh(mesh("1.0;0.0;2.0")).Empty());
    // Finite itself, but its face's normal is not.
    EXPECT_TRUE(LoadXMesh(mesh("3.4e38;0.0;2.0")).Empty());
    // 1e39 fits a double but is beyond the range of a float, and -1e400 is beyond both, so
    // overflow has to be refused as well as the written words nan and inf.
    for (const char* v : {"nan;0.0;2.0", "inf;0.0;2.0", "1.0;1e39;2.0", "1.0;0.0;-1e400"})
        EXPECT_TRUE(LoadXMesh(mesh(v)).Empty()) << v;
}

TEST(DisplayMeshes, TheSetLoadsWithOneMessageForItsFirstMissingOrDamagedPart) {
    const std::filesystem::path dir = test::UniqueTempPath("kst_meshes");
    std::filesystem::create_directories(dir);
    for (const char* name : MeshFileNames())
        std::filesystem::copy_file(AnimData() / name, dir / name);
    // Starts at a value that is not expected, so the 0 below proves that the loader writes the
    // number on success too.
    std::uint16_t nMessage = 99;
    std::array<MeshData, kMeshCount> meshes = LoadMeshFiles(dir, nMessage);
    EXPECT_EQ(nMessage, 0);
    for (const MeshData& m : meshes) EXPECT_FALSE(m.Empty());

    const auto at = [](MeshId id) { return static_cast<std::size_t>(id); };
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader reads it. The file still exists but holds no mesh, which is the
    // damaged case as opposed to the missing one.
    std::ofstream(dir / MeshFileNames()[at(MeshId::ConRod)], std::ios::trunc)
        << "xof 0302txt 0032\n}";
    std::filesystem::remove(dir / MeshFileNames()[at(MeshId::Arrow)]);
    meshes = LoadMeshFiles(dir, nMessage);
    // Two parts fail but one number comes back: 45 for a damaged file, 43 for a missing one. The
    // parts after the first failure are still loaded, as the checks below show.
    EXPECT_EQ(nMessage, 45);  // the damaged rod comes first
    EXPECT_TRUE(meshes[at(MeshId::ConRod)].Empty());
    EXPECT_TRUE(meshes[at(MeshId::Arrow)].Empty());
    EXPECT_FALSE(meshes[at(MeshId::Piston)].Empty());
    // The damaged file is still in place, and copy_file reports an error for an existing target
    // unless told to overwrite it.
    std::filesystem::copy_file(AnimData() / MeshFileNames()[at(MeshId::ConRod)],
                               dir / MeshFileNames()[at(MeshId::ConRod)],
                               std::filesystem::copy_options::overwrite_existing);
    LoadMeshFiles(dir, nMessage);
    EXPECT_EQ(nMessage, 43);  // the missing arrow
    // The checks above are EXPECTs, so a failed one still reaches this clean-up.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kst::display3d
