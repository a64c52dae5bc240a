// The slope objects as one family: what the family's table makes of a digest and of fitting to a window.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "WorldRig.h"
#include "game/SlopeObjects.h"

namespace {

template <class T>
T& addObject(SlopeObjects& slope, UTexture* picture, GPlayer* player, int lane, const Vec3& pos)
{
    auto object = std::make_unique<T>();
    if constexpr (isLaneKind<T>) {
        object->init(picture, player, static_cast<Uint8>(lane));
    } else {
        object->init(picture, player);
    }
    object->mPos = pos;
    T& added = *object;
    slope.kind<T>().objects.push_back(std::move(object));
    return added;
}

// The recorded sessions keep hashes of this text: its kinds' order and every field must stay as they are.
TEST(SlopeFamily, ADigestListsRocksTreesRampsRailsThenStreamsEachOldestFirst)
{
    WorldRig rig;
    Pictures pics(rig);
    SlopeObjects slope;
    // Added in the order the kinds move, which is not the digest's.
    addObject<GRock>(slope, pics.rock, &rig.player, 2, Vec3(1000, 665, 0));
    addObject<GRock>(slope, pics.rock, &rig.player, 0, Vec3(1200.5, 365, 0));
    addObject<GRamp>(slope, pics.ramp, &rig.player, 1, Vec3(900, 515, 0)).mRiding = true;
    GRail& rail = addObject<GRail>(slope, pics.rail, &rig.player, 0, Vec3(800, 365, 0));
    rail.mGrinding = true;
    rail.mArmed = false;
    rail.mGrindTime = 0.25;
    addObject<GTree>(slope, pics.tree, &rig.player, 1, Vec3(1100, 515, -0.1));
    addObject<GStream>(slope, pics.stream, &rig.player, 0, Vec3(700, 974, 0)).mFrame = 2;

    std::ostringstream out;
    slope.describe(out);
    EXPECT_EQ(out.str(), "rock 2 1000,665,0;rock 0 1200.5,365,0;"
                         "tree 1 1100,515,-0.10000000000000001;"
                         "ramp 1 900,515,0 1;"
                         "rail 0 800,365,0 10 0.25;"
                         "stream 700,974,0 2;");

    std::ostringstream empty;
    SlopeObjects().describe(empty);
    EXPECT_EQ(empty.str(), "");
}

TEST(SlopeFamily, EachFittingStepScalesOnlyItsOwnPicturesAndSkipsMissingOnes)
{
    SlopeObjects slope;
    slope.forEachKind([](auto& kind, const auto&) { kind.picture = std::make_unique<UTexture>(); });
    slope.kind<GTree>().picture.reset();

    // The stream is fitted with the menu buttons, the lane kinds with the size buttons.
    slope.scalePictures(ScaleStep::AfterMenuButtons, 0.5);
    EXPECT_EQ(slope.picture<GStream>()->getWindowScale(), 0.5);
    for (UTexture* lanePicture : {slope.picture<GRock>(), slope.picture<GRamp>(), slope.picture<GRail>()})
        EXPECT_EQ(lanePicture->getWindowScale(), 1.0);

    slope.scalePictures(ScaleStep::AfterSizeButtons, 0.25);
    EXPECT_EQ(slope.picture<GStream>()->getWindowScale(), 0.5);
    for (UTexture* lanePicture : {slope.picture<GRock>(), slope.picture<GRamp>(), slope.picture<GRail>()})
        EXPECT_EQ(lanePicture->getWindowScale(), 0.25);
    EXPECT_EQ(slope.picture<GTree>(), nullptr);
    EXPECT_FALSE(slope.hasEveryPicture());
}

} // namespace
