// The display's model files: every shipped mesh loads, lies where the scene
// places it, and is read as stored (not mirrored).

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Paths.h"
#include "base/Util.h"
#include "display3d/MeshData.h"
#include "display3d/PistonScene.h"

namespace kst::display3d {
namespace {

std::filesystem::path AnimData() {
    return std::filesystem::path(KST_SOURCE_DIR) / "data" / "Manuals & Videos" / "AnimData";
}

TEST(DisplayMeshes, EveryShippedMeshLoadsWithinItsFrame) {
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
        const char* name = MeshFileNames()[static_cast<std::size_t>(f.id)];
        const auto bytes = ReadWholeFile(AnimData() / name);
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
    const auto& idx = m.subsets[0].indices;
    const SceneVertex& a = m.vertices[idx[0]];
    const SceneVertex& b = m.vertices[idx[1]];
    const SceneVertex& c = m.vertices[idx[2]];
    EXPECT_FLOAT_EQ(a.px, 1.0f);
    EXPECT_FLOAT_EQ(a.pz, 2.0f);
    EXPECT_FLOAT_EQ(b.py, 1.0f);
    EXPECT_FLOAT_EQ(c.px, 3.0f);
    EXPECT_FLOAT_EQ(a.nz, -1.0f);  // faces the viewer on -z
    EXPECT_FLOAT_EQ(m.materials[0].ambient.g, 0.4f);
}

TEST(DisplayMeshes, DamagedFilesGiveAnEmptyMesh) {
    for (const std::string& bytes :
         {std::string(), std::string("garbage \x01\x02 bytes"),
          std::string("xof 0302txt 0032\nMesh m { 3; 0;0;0;, 1;"),
          std::string("xof 0302txt 0032\nMesh m { 1; 0;0;0;; 1; 3;0,5,9;; }\n")})
        EXPECT_TRUE(LoadXMesh(bytes).Empty());
}

}  // namespace
}  // namespace kst::display3d
