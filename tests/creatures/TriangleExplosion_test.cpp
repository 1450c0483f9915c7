// A breakable box: the player's touch bursts it into one piece per triangle, which fly off and
// vanish before the box itself goes a second later, and the burst counts one box in the park.
#include "creatures/TriangleExplosion.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "interactions/ParkWorld.h"
#include "interactions/VolumeWorld.h"
#include "platform/core/Mesh.h"
#include "platform/media/MeshFilter.h"

using namespace wl;
using namespace wl::test;

namespace {

// The name is what lets a test tell which material a piece received.
AssetRef<Material> material(const std::string& name) {
    auto m = std::make_shared<Material>();
    m->name = name;
    return AssetRef<Material>(m);
}

// A box that bursts: a trigger volume with the mesh, its renderer and the burst sound.
template <class World>
class BoxesIn : public VolumesIn<World> {
protected:
    // Each name in `materials` fills one material slot, in submesh order. The default gives a
    // single slot, so a mesh with two submeshes leaves the second without a material.
    static TriangleExplosion& breakable(const std::string& name, Vec3 position, Mesh mesh,
                                        std::vector<std::string> materials = {"crate"}) {
        GameObject& box = VolumesIn<World>::volume(name, "Untagged", position);
        box.AddComponent<MeshFilter>().setMesh(std::move(mesh));
        auto& renderer = box.AddComponent<MeshRenderer>();
        for (const std::string& m : materials) renderer.sharedMaterials.push_back(material(m));
        auto& burst = box.AddComponent<TriangleExplosion>();
        burst.ad = &box.AddComponent<AudioSource>();
        // The sound must not start by itself, or isPlaying() would say nothing about the burst.
        burst.ad->playOnAwake = false;
        burst.ad->clip = AssetRef<AudioClip>(std::make_shared<AudioClip>());
        return burst;
    }
    static std::vector<GameObject*> pieces() {
        std::vector<GameObject*> found;
        // Pieces are recognised by a name that starts with "Triangle ". Those already being
        // destroyed are left out, so the count falls as soon as their removal is requested.
        for (GameObject* o : GameObject::all())
            if (o->name().rfind("Triangle ", 0) == 0 && !o->isDestroying()) found.push_back(o);
        return found;
    }
};

class TriangleExplosionTest : public BoxesIn<WorldTest> {
protected:
    void SetUp() override {
        BoxesIn<WorldTest>::SetUp();
        build([&] {
            box = &breakable("box", {0, 0, 0}, Mesh::cube());
            cat = &walker("kitten", "Player");
        });
    }
    // A Ref turns false once its object is destroyed, which is how a test sees that the box has
    // gone.
    Ref<TriangleExplosion> box;
    Ref<CharacterController> cat;
};

TEST_F(TriangleExplosionTest, ThePlayersTouchBurstsTheBoxIntoOnePiecePerTriangle) {
    walkIn(*cat);
    step();
    EXPECT_TRUE(box->ad->isPlaying());
    std::vector<GameObject*> burst = pieces();
    // A cube has six faces of two triangles each, which makes 12 pieces.
    ASSERT_EQ(burst.size(), 12u);
    std::set<std::string> names;
    for (GameObject* piece : burst) {
        names.insert(piece->name());
        // Having no parent, the pieces neither take on the box's scale nor disappear along with
        // it.
        EXPECT_EQ(piece->transform().parent(), nullptr);
        EXPECT_EQ(piece->transform().localScale(), (Vec3{1, 1, 1}));
        const Mesh* mesh = piece->GetComponent<MeshFilter>()->mesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->vertices.size(), 3u);
        // The same three corners are listed in both winding orders, so back-face culling never
        // hides the piece.
        EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int>{0, 1, 2, 2, 1, 0})) << "shows from both sides";
        EXPECT_EQ(piece->GetComponent<MeshRenderer>()->sharedMaterials.at(0)->name, "crate");
        EXPECT_NE(piece->GetComponent<Rigidbody>(), nullptr);
    }
    // The set drops repeated names, so a size of 12 proves that the numbering from 0 to 11 has no
    // duplicates.
    EXPECT_EQ(names.size(), 12u);
    EXPECT_TRUE(names.contains("Triangle 0") && names.contains("Triangle 11"));
    // The box object itself lives on for a second, so it must stop colliding and drawing at once.
    EXPECT_FALSE(box->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(box->GetComponent<MeshRenderer>()->enabled());
}

// Pieces live 0.2 to 0.7 seconds, pushed outwards meanwhile; the box goes one second after the burst.
TEST_F(TriangleExplosionTest, ThePiecesFlyOffAndAreGoneBeforeTheBox) {
    walkIn(*cat);
    step();
    // Refs are kept because the pieces are destroyed during the test. The positions are stored in
    // the same order, so index i means the same piece in both lists.
    std::vector<Ref<GameObject>> burst;
    std::vector<Vec3> start;
    for (GameObject* p : pieces()) {
        burst.emplace_back(p);
        start.push_back(p->transform().position());
    }
    // The waits add up to 0.15, 0.75 and 1.05 seconds: before the first piece may vanish, after
    // the last one must have, and just after the box goes.
    runFor(0.15f);
    int moved = 0;
    // Each comparison adds 0 or 1, so this counts the pieces that moved. Reading through the Refs
    // is valid here because no piece goes before 0.2 seconds.
    for (std::size_t i = 0; i < burst.size(); ++i) moved += (burst[i]->transform().position() - start[i]).length() > 0.001f;
    EXPECT_GT(moved, 0);
    EXPECT_EQ(pieces().size(), 12u) << "none before 0.2 s";
    runFor(0.6f);
    EXPECT_TRUE(pieces().empty()) << "all by 0.7 s";
    EXPECT_TRUE(box);
    runFor(0.3f);
    EXPECT_FALSE(box) << "the box a second after the burst";
    EXPECT_TRUE(errorLines().empty()) << "no park manager: no count, no error";
}

TEST_F(TriangleExplosionTest, AScaledBoxBurstsIntoPiecesOfItsUnscaledMesh) {
    box->transform().setLocalScale({3, 3, 3});
    walkIn(*cat);
    step();
    ASSERT_EQ(pieces().size(), 12u);
    for (GameObject* piece : pieces()) {
        EXPECT_EQ(piece->transform().localScale(), (Vec3{1, 1, 1}));
        // The unit cube's corners lie at 0.5 from its centre. Had the scale of 3 been baked into
        // the vertices, they would reach 1.5.
        for (Vec3 v : piece->GetComponent<MeshFilter>()->mesh()->vertices) EXPECT_LE(std::abs(v.x), 0.5f);
    }
}

TEST_F(TriangleExplosionTest, ASecondPlayerColliderBeforeTheColliderIsOffStartsNoSecondBurst) {
    CharacterController* tail = nullptr;
    build([&] { tail = &walker("kitten tail", "Player", {-6, 0, 3}); });
    // Both controllers are moved before any frame runs, so both can enter while the box is still
    // waiting its one frame to burst. A second burst would leave 24 pieces.
    cat->Move(Vec3{0, 0, -0.4f} - cat->transform().position());
    tail->Move(Vec3{0, 0, 0.4f} - tail->transform().position());
    step(3);
    EXPECT_EQ(pieces().size(), 12u);
}

TEST_F(TriangleExplosionTest, OnlyThePlayerBurstsABox) {
    CharacterController* owner = nullptr;
    build([&] { owner = &walker("owner", "Untagged", {-6, 0, 3}); });
    walkIn(*owner);
    EXPECT_TRUE(pieces().empty());
    EXPECT_TRUE(box->GetComponent<BoxCollider>()->enabled());
}

// A mesh without normals or UVs bursts with them at zero; a submesh without a material draws with none.
TEST_F(TriangleExplosionTest, MissingNormalsUvsAndMaterialsAreReadAsNone) {
    Mesh bare;
    // Four corners and two submeshes of one triangle each give two pieces, and neither normals nor
    // UVs are filled in.
    bare.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    bare.SetTriangles({0, 1, 2}, 0);
    bare.SetTriangles({0, 2, 3}, 1);
    build([&] { box = &breakable("bare box", {0, 0, 8}, bare); });
    walkIn(*cat, {0, 0, 8});
    step();
    std::vector<GameObject*> burst = pieces();
    ASSERT_EQ(burst.size(), 2u);
    for (GameObject* piece : burst) {
        const Mesh& mesh = *piece->GetComponent<MeshFilter>()->mesh();
        // The expected lists hold three zero vectors: a piece still gets one entry per corner when
        // the source mesh has none.
        EXPECT_EQ(mesh.normals, std::vector<Vec3>(3));
        EXPECT_EQ(mesh.uv, std::vector<Vec2>(3));
    }
    std::size_t withMaterial = 0;
    for (GameObject* piece : burst) withMaterial += piece->GetComponent<MeshRenderer>()->sharedMaterials.size();
    // The box has one material for two submeshes, so one piece carries it and the other has an
    // empty list.
    EXPECT_EQ(withMaterial, 1u);
    EXPECT_TRUE(errorLines().empty());
}

// With both a mesh filter and a skinned renderer the burst starts in the frame of the touch, with
// the skinned renderer's materials when there is no mesh renderer; any other box waits a frame.
TEST_F(TriangleExplosionTest, ABoxWithAFilterAndASkinnedRendererBurstsAtOnce) {
    // The log shows in which frame the touch arrives, so the test can stop there and look before
    // another frame runs.
    EntryLog* entries = nullptr;
    build([&] {
        GameObject& skinned = volume("skinned box", "Untagged", {0, 0, 8});
        skinned.AddComponent<MeshFilter>().setMesh(Mesh::cube());
        skinned.AddComponent<SkinnedMeshRenderer>().sharedMaterials.push_back(material("skin"));
        auto& burst = skinned.AddComponent<TriangleExplosion>();
        burst.ad = &skinned.AddComponent<AudioSource>();
        entries = &skinned.AddComponent<EntryLog>();
        box = &burst;
    });
    cat->Move(Vec3{0, 0, 8} - cat->transform().position());
    while (entries->entered.empty()) step();
    EXPECT_FALSE(box->GetComponent<BoxCollider>()->enabled());
    ASSERT_EQ(pieces().size(), 12u);
    // There is no mesh renderer on this box, so the pieces take the skinned renderer's material.
    EXPECT_EQ(pieces().front()->GetComponent<MeshRenderer>()->sharedMaterials.at(0)->name, "skin");
}

TEST_F(TriangleExplosionTest, ABoxWithAMeshFilterAloneBurstsAFrameAfterTheTouch) {
    EntryLog* entries = nullptr;
    build([&] { entries = &box->gameObject().AddComponent<EntryLog>(); });
    cat->Move(-cat->transform().position());
    while (entries->entered.empty()) step();
    // In the frame of the touch the box is still whole and its collider still on. A second player
    // collider can enter during this gap.
    EXPECT_TRUE(pieces().empty());
    EXPECT_TRUE(box->GetComponent<BoxCollider>()->enabled());
    step();
    EXPECT_EQ(pieces().size(), 12u);
    EXPECT_FALSE(box->GetComponent<BoxCollider>()->enabled());
}

// Boxes in a park level: each burst counts on the counter one second later, and the tenth wins.
class BoxesInParkTest : public BoxesIn<ParkWorld> {
protected:
    void SetUp() override {
        BoxesIn<ParkWorld>::SetUp();
        // This only stores the recipe for the level. `boxes` is still empty and `cat` unset here,
        // so tests must call playLevel first.
        author = [this](QuestManager&) {
            // Box i stands at z 6 * i, and the test below uses the same spacing to walk to each
            // one.
            for (int i = 0; i < 10; ++i)
                boxes.emplace_back(&breakable("box" + std::to_string(i), {0, 0, 6.0f * static_cast<float>(i)}, Mesh::cube()));
            cat = &walker("kitten", "Player");
        };
    }
    std::vector<Ref<TriangleExplosion>> boxes;
    Ref<CharacterController> cat;
};

TEST_F(BoxesInParkTest, EachBurstCountsASecondLaterAndTheTenthWins) {
    playLevel(2, 0);
    clearLog();
    walkIn(*cat, {0, 0, 0});
    // The burst has happened but its count is still a second away, so the counter has no text yet.
    EXPECT_EQ(boxText->text, "");
    runFor(1.05f);
    EXPECT_EQ(boxText->text, "1  /  10");
    // The other nine are burst without waiting for each count. Each has its own one-second delay,
    // so 1.05 seconds after the last touch all ten are in.
    for (int i = 1; i < 10; ++i) walkIn(*cat, {0, 0, 6.0f * static_cast<float>(i)});
    runFor(1.05f);
    EXPECT_EQ(boxText->text, "10  /  10");
    runFor(5);
    expectWonOnce(10);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
