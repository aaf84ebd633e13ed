/*
 * Checks the way from model text to drawable mesh, and from a folder of such texts to named
 * models. VoxelModel::Parse gives a model or nothing plus an error that names the line, and Mesh
 * turns the model into vertices and indices whose exact counts show which faces were dropped or
 * merged. The ModelLibrary tests write their own files into a test folder, load it and look models
 * up by name. Load reports its problems through the log, so those tests must start the capture
 * before loading and read the log before stopping it.
 */
#include <gtest/gtest.h>

#include "support/TestDir.h"

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "platform/ModelLibrary.h"

#include <sys/stat.h>
#include "platform/VoxelModel.h"

namespace vorna {
namespace {

// The counts rest on a rectangle having four vertices of its own and six indices, for two
// triangles.
TEST(VoxelModel, FacesBetweenFilledVoxelsAreLeftOutAndFlatSidesMerge) {
    std::string error;
    // The voxel sits in the middle of the grid, so its six neighbours are empty cells inside the
    // model and not the grid's border, which the bar below covers.
    auto one = VoxelModel::Parse("size 3 3 3\ncolor a ff0000\nvoxel a 1 1 1\n", error);
    ASSERT_TRUE(one) << error;
    EXPECT_EQ(one->Mesh().indices.size(), 6u * 6u);  // six faces
    // A 3x1x1 bar of one colour is still six rectangles, not fourteen squares.
    auto bar = VoxelModel::Parse("size 3 1 1\ncolor a ff0000\nbox a 0 0 0 3 1 1\n", error);
    ASSERT_TRUE(bar) << error;
    EXPECT_EQ(bar->Mesh().vertices.size(), 6u * 4u);
    // Two colours side by side: the shared face is hidden, the long sides split by colour.
    auto two = VoxelModel::Parse(
        "size 2 1 1\ncolor a ff0000\ncolor b 00ff00 fixed\nvoxel a 0 0 0\nvoxel b 1 0 0\n", error);
    ASSERT_TRUE(two) << error;
    const MeshData m = two->Mesh();
    // Two end faces, plus four long sides cut in two by colour, make ten rectangles.
    EXPECT_EQ(m.vertices.size(), 10u * 4u);
    int fixedVerts = 0;
    for (const auto& v : m.vertices) fixedVerts += v.tint == 0;
    // The fixed voxel owns one end face and its half of the four long sides, five rectangles in
    // all.
    EXPECT_EQ(fixedVerts, 5 * 4) << "the fixed colour's faces are not tinted by the material";
}

TEST(VoxelModel, ScaleAndOriginPlaceTheMesh) {
    std::string error;
    auto m =
        VoxelModel::Parse("size 2 4 2\nscale 0.5\norigin 1 0 1\ncolor a ffffff\nbox a 0 0 0 2 4 2\n", error);
    ASSERT_TRUE(m) << error;
    const MeshData mesh = m->Mesh();
    // A corner lands at (cell - origin) × scale: x runs from (0 - 1) × 0.5 = -0.5 to (2 - 1) × 0.5
    // = 0.5, and y from 0 to 4 × 0.5 = 2.
    EXPECT_FLOAT_EQ(mesh.boundsMin.x, -0.5f);
    EXPECT_FLOAT_EQ(mesh.boundsMax.x, 0.5f);
    EXPECT_FLOAT_EQ(mesh.boundsMin.y, 0.0f);
    EXPECT_FLOAT_EQ(mesh.boundsMax.y, 2.0f);
}

TEST(VoxelModel, OutwardNormalsWindCounterClockwise) {
    std::string error;
    auto m = VoxelModel::Parse("size 1 1 1\ncolor a ffffff\nvoxel a 0 0 0\n", error);
    ASSERT_TRUE(m);
    const MeshData mesh = m->Mesh();
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        // The cross product of two edges points to the side from which the triangle runs
        // counter-clockwise. Its sign against the stored normal is enough, so neither vector needs
        // unit length. Triangles wound the other way would vanish under back-face culling.
        Vec3 n = Vec3::Cross(Vec3(b.px - a.px, b.py - a.py, b.pz - a.pz),
                             Vec3(c.px - a.px, c.py - a.py, c.pz - a.pz));
        EXPECT_GT(Vec3::Dot(n, Vec3(a.nx, a.ny, a.nz)), 0) << "triangle " << i / 3;
    }
}

TEST(VoxelModel, BadTextIsRefusedWithItsLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "line 0: no size given"},
        {"size 0 1 1\n", "line 1: size must be 1..64 per axis"},
        {"size 65 1 1\n", "line 1: size must be 1..64 per axis"},
        {"size 2 2\n", "line 1: size needs three whole numbers"},
        {"voxel a 0 0 0\n", "line 1: size must come first"},
        {"size 2 2 2\ncolor a 12345g\n", "line 2: bad hex colour"},
        {"size 2 2 2\ncolor ab 123456\n",
         "line 2: color needs a one-character key and a hex colour like 5a8f3c"},
        {"size 2 2 2\ncolor a 123456\ncolor a 654321\n", "line 3: colour key defined twice"},
        {"size 2 2 2\n# fine\nvoxel q 0 0 0\n", "line 3: unknown colour key 'q'"},
        {"size 2 2 2\ncolor a 123456\nbox a 1 1 1 2 1 1\n", "line 3: outside the model's size"},
        {"size 2 2 2\ncolor a 123456\nbox a -1 0 0 1 1 1\n", "line 3: outside the model's size"},
        {"size 2 2 2\ncolor a 123456\nbox a 0 0 0 0 1 1\n", "line 3: box sizes must be at least 1"},
        {"size 2 2 2\nscale -1\n", "line 2: scale must be above 0 and at most 100"},
        {"size 2 2 2\nscale nan\n", "line 2: scale needs one or three numbers"},
        {"size 2 2 2\nspin 4\n", "line 2: unknown command \"spin\""},
        {"size 2 2 2\ncolor a 123456 shiny\n", "line 2: the only colour flag is \"fixed\""},
        // Numbers near the end of the integer range must not overflow the bounds check.
        {"size 2 2 2\ncolor y 123456\nbox y 1 0 0 2147483647 1 1\n", "line 3: outside the model's size"},
        {"size 2 2 2\ncolor y 123456\nbox y 0 2147483647 0 1 1 1\n", "line 3: outside the model's size"},
        {"size 2 2 2\ncolor y 123456\nbox y 0 0 1 1 1 2147483647\n", "line 3: outside the model's size"},
        {"size 2 2 2\ncolor y 123456\nvoxel y 2147483647 0 0\n", "line 3: outside the model's size"},
        {"size 2 2 2\nclear 0 0 -2147483648 1 1 1\n", "line 2: outside the model's size"},
        {"size 2 2 2\ncolor y 123456\nbox y 0 0 0 1 1 99999999999\n", "line 3: expected a whole number"},
        {"size 2 2 2\norigin 1e30 0 0\n", "line 2: origin must lie within 256 voxels of the grid"},
        {"size 2 2 2\norigin 0 inf 0\n", "line 2: origin must lie within 256 voxels of the grid"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a message left by the previous one cannot match.
        // The checks do not stop the loop, and the text is printed to tell which case failed.
        std::string error;
        EXPECT_FALSE(VoxelModel::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(VoxelModel, TheFarVersionKeepsTheShapeWithFewerFaces) {
    std::string error;
    auto m = VoxelModel::Parse(
        "size 8 8 8\ncolor a ff0000\ncolor b 0000ff\nbox a 0 0 0 8 4 8\nbox b 2 4 2 4 4 4\nvoxel b 0 7 0\n",
        error);
    ASSERT_TRUE(m) << error;
    // Each coarse cell stands for a block of 2×2×2, so 8 cells become 4. Colours are numbered from
    // 1 in the order they are defined, and 0 is empty.
    VoxelModel far = m->Coarse();
    EXPECT_EQ(far.sizeX(), 4);
    EXPECT_EQ(far.At(0, 0, 0), 1);
    // This cell covers x 2 to 3, y 4 to 5 and z 2 to 3, which lies wholly inside the second box.
    EXPECT_EQ(far.At(1, 2, 1), 2);
    EXPECT_EQ(far.At(0, 3, 0), 0) << "a lone voxel of eight does not survive";
    // Half as many cells must come out at twice the size, or the model would visibly shrink when
    // the far version takes over.
    EXPECT_NEAR(far.Mesh().boundsMax.y, m->Mesh().boundsMax.y, 1e-5);
}

TEST(ModelLibrary, AliasesNameKnownModelsAndBadLinesAreLogged) {
    Log::StartCapture();
    const auto dir = TestDir("ModelLibrary.aliases");
    // Models left by an earlier run would be loaded as well and could make a missing name known.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "box.vxm") << "size 1 2 1\ncolor a ffffff\nbox a 0 0 0 1 2 1\n";
    // Each line gives the alias first and then the model. The temporary streams close at the end
    // of their statements, so the files are complete before Load reads them.
    std::ofstream(dir / "aliases.txt") << "# comment\ncrate box\nghost missing_model\nbox cube\nlonely\n\n";
    ModelLibrary lib;
    lib.Load(dir);
    ASSERT_TRUE(lib.Has("crate"));
    EXPECT_EQ(lib.mesh(lib.Find("crate")).vertices.size(), lib.mesh(lib.Find("box")).vertices.size());
    EXPECT_FALSE(lib.Has("ghost"));
    EXPECT_FALSE(lib.Has("lonely"));
    EXPECT_TRUE(Log::Contains("aliases.txt: line 3:"));
    // "box cube" is refused because box is already the name of a loaded model.
    EXPECT_TRUE(Log::Contains("aliases.txt: line 4:")) << "an alias does not replace a model";
    EXPECT_TRUE(Log::Contains("aliases.txt: line 5:"));
    Log::StopCapture();
}

TEST(ModelLibrary, ABadFileIsLoggedAndDrawsTheFallback) {
    Log::StartCapture();
    const auto dir = TestDir("ModelLibrary.bad");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "good.vxm") << "size 1 1 1\ncolor a ffffff\nvoxel a 0 0 0\n";
    std::ofstream(dir / "broken.vxm") << "size 1 1 1\nvoxel z 0 0 0\n";
    std::ofstream(dir / "huge.vxm") << "size 2 2 2\ncolor y ffffff\nbox y 1 0 0 2147483647 1 1\n";
    std::ofstream(dir / "notes.txt") << "not a model";
    // A pipe with no writer would block a plain read for ever.
    std::filesystem::remove(dir / "pipe.vxm");
    ASSERT_EQ(::mkfifo((dir / "pipe.vxm").c_str(), 0644), 0);
    ModelLibrary lib;
    // Just good.vxm counts: the two refused texts and the pipe do not, and notes.txt is passed
    // over.
    EXPECT_EQ(lib.Load(dir), 1);
    EXPECT_TRUE(Log::Contains("broken.vxm: line 2: unknown colour key 'z'"));
    EXPECT_TRUE(Log::Contains("huge.vxm: line 3: outside the model's size (drawn as the fallback)"));
    EXPECT_TRUE(Log::Contains("pipe.vxm: cannot read the file"));
    EXPECT_EQ(lib.mesh(lib.Find("huge")).vertices.size(), lib.mesh(lib.fallback()).vertices.size());
    // A refused file still keeps its name, so whatever asks for it gets the fallback's mesh
    // instead of finding nothing.
    EXPECT_TRUE(lib.Has("broken"));
    EXPECT_EQ(lib.mesh(lib.Find("broken")).vertices.size(), lib.mesh(lib.fallback()).vertices.size());
    EXPECT_FALSE(lib.Has("notes"));
    // "none" is known without a file and has an empty mesh, which makes it a name for drawing
    // nothing, unlike the visible fallback.
    EXPECT_TRUE(lib.Has("none"));
    EXPECT_EQ(lib.mesh(lib.Find("none")).vertices.size(), 0u);
    // A folder that does not exist counts as one without models and raises no exception.
    EXPECT_EQ(lib.Load(dir / "missing"), 0);
    Log::StopCapture();
}

}  // namespace
}  // namespace vorna
