/*
 * Checks how renderers share material assets and when they take a private copy. Reading a shown
 * material leaves the asset shared, while asking for material() or materials() creates an instance
 * that belongs to that renderer and slot. Changes to an instance never reach the asset or other
 * renderers. Replacing the shared material of a slot drops the slot's instance, so the next access
 * copies the new asset.
 */
#include "platform/media/Renderer.h"

#include <memory>

#include "platform/core/Engine.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

std::shared_ptr<const Material> material(const std::string& name, Color color, const std::string& texture = "") {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = color;
    m->mainTexture = texture;
    return m;
}

class RendererTest : public WorldTest {
protected:
    // The base class is set up first, and the two assets are then made anew for each test.
    void SetUp() override {
        WorldTest::SetUp();
        fur = material("Fur", Color::grey(), "fur.png");
        eyes = material("Eyes", Color::green());
    }
    // The renderer type is a parameter so that the skinned kind can go through the same steps.
    // Plain calls get a MeshRenderer.
    template <class R = MeshRenderer>
    R& renderer(const std::string& name, List<AssetRef<Material>> materials) {
        R* made = nullptr;
        build([&] {
            made = &GameObject::create(name).AddComponent<R>();
            made->sharedMaterials = std::move(materials);
        });
        return *made;
    }
    // The tests keep their own hold on the assets, so they can check that the originals stay
    // unchanged.
    std::shared_ptr<const Material> fur, eyes;
};

TEST_F(RendererTest, MaterialIsThisRenderersOwnCopyMadeOnFirstAccess) {
    MeshRenderer& cat = renderer("cat", {fur, eyes});
    MeshRenderer& kitten = renderer("kitten", {fur});
    EXPECT_FALSE(cat.hasInstance(0));

    MaterialInstance& own = cat.material();
    EXPECT_EQ(own.name, "Fur (Instance)");
    EXPECT_EQ(own.color, Color::grey());
    EXPECT_EQ(own.mainTexture, "fur.png");
    EXPECT_EQ(own.textureScale, (Vec2{1, 1}));
    EXPECT_EQ(own.textureOffset, (Vec2{0, 0}));

    own.color = Color::red();
    own.mainTexture = "stripes.png";
    own.textureScale = {2, 2};
    own.textureOffset = {0.5f, 0};
    // A second access returns the same instance and not another copy, so references to it stay
    // usable and edits are kept.
    EXPECT_EQ(&cat.material(), &own);
    EXPECT_EQ(cat.material().color, Color::red());

    // The shared asset and the renderers that share it are untouched.
    EXPECT_EQ(fur->color, Color::grey());
    EXPECT_EQ(fur->mainTexture, "fur.png");
    // Shows the shared grey, and the next line confirms that looking at it created no instance.
    EXPECT_EQ(kitten.shownMaterial(0).color, Color::grey());
    EXPECT_FALSE(kitten.hasInstance(0));
    EXPECT_EQ(cat.shownMaterial(0).textureOffset, (Vec2{0.5f, 0}));
    // Instances are made slot by slot: material() touched slot 0 only.
    EXPECT_FALSE(cat.hasInstance(1));
    EXPECT_EQ(cat.shownMaterial(1).color, Color::green());
}

TEST_F(RendererTest, MaterialsInstancesEverySlotAndKeepsEarlierChanges) {
    MeshRenderer& cat = renderer("cat", {fur, eyes});
    cat.material().color = Color::black();
    std::vector<MaterialInstance*> all = cat.materials();
    ASSERT_EQ(all.size(), 2u);
    // Slot 0 already had an instance, which is reused with its black colour. Slot 1 gets its first
    // one here.
    EXPECT_EQ(all[0]->color, Color::black());
    EXPECT_EQ(all[1]->name, "Eyes (Instance)");
    all[1]->color = Color::yellow();
    EXPECT_EQ(cat.shownMaterial(1).color, Color::yellow());
    EXPECT_EQ(eyes->color, Color::green());
}

TEST_F(RendererTest, SetMaterialReplacesTheSharedMaterialAndDropsItsInstance) {
    MeshRenderer& cat = renderer("cat", {fur, eyes});
    cat.material().color = Color::red();
    cat.materials()[1]->color = Color::blue();
    cat.SetMaterial(0, eyes);
    EXPECT_EQ(cat.sharedMaterials[0].get(), eyes.get());
    EXPECT_FALSE(cat.hasInstance(0));
    EXPECT_EQ(cat.material().name, "Eyes (Instance)");
    EXPECT_EQ(cat.material().color, Color::green());
    // Only the replaced slot loses its instance, so slot 1 keeps its blue.
    EXPECT_EQ(cat.shownMaterial(1).color, Color::blue());
    // The list has slots 0 and 1. SetMaterial does not grow it, so index 2 throws.
    EXPECT_THROW(cat.SetMaterial(2, fur), IndexOutOfRange);
}

TEST_F(RendererTest, AMissingMaterialThrowsLikeAnyAuthoredReference) {
    MeshRenderer& none = renderer("none", {});
    MeshRenderer& empty = renderer("empty", {AssetRef<Material>()});
    // A slot that does not exist and a slot that holds nothing fail with different exceptions.
    EXPECT_THROW(none.material(), IndexOutOfRange);
    EXPECT_THROW(empty.material(), EmptyReference);
    EXPECT_THROW(empty.shownMaterial(0), EmptyReference);
    // With no slots there is nothing to copy, so the result is empty and nothing is thrown.
    EXPECT_TRUE(none.materials().empty());
}

TEST_F(RendererTest, SkinnedRenderersCarryTheSameDataAndAreFoundAsRenderers) {
    auto& body = renderer<SkinnedMeshRenderer>("body", {fur});
    body.material().textureScale = {3, 1};
    EXPECT_EQ(fur->color, Color::grey());
    // A lookup by the base type finds the derived renderer, and the instance made through body is
    // visible through it.
    Renderer* found = body.gameObject().GetComponent<Renderer>();
    EXPECT_EQ(found, &body);
    EXPECT_EQ(found->shownMaterial(0).textureScale, (Vec2{3, 1}));
    EXPECT_STREQ(body.typeName(), "SkinnedMeshRenderer");
}

}  // namespace
