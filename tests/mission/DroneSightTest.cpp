/*
 * Checks which world points a downward-tilted camera can bring into view while its root pans over
 * a rectangle at one of several heights. Seeing a point and being over the pan area are separate
 * questions, since the camera looks ahead of its root.
 */
#include "mission/DroneSight.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The mission rig's numbers: pans x -180..180, z -200..160 at root heights 20 and 0, the
// camera 28 above the root, pitched down 50 degrees, 55 degrees high.
DroneSight rig(float yaw = 0.0f) {
    return DroneSight({-180, 180, -200, 160, {20, 0}, yaw != 0.0f}, {0, 28, 0},
                      Quaternion::euler(50, yaw, 0), 55, 0.5f, 700);
}

TEST(DroneSightTest, SeesWhatSomePanPositionAndHeightBringsIntoThePicture) {
    struct Case {
        Vector3 point;
        bool sees, overPanArea;
        const char* why;
    };
    // The lower picture edge points 50 + 27.5 = 77.5 degrees down. From z -200 the camera at
    // height 48 sees ground from about z -189.4, at height 28 from about -193.8, so z -190 needs
    // the low one.
    const Case cases[] = {
        {{0, 0, 0}, true, true, "the middle of the map"},
        {{0, 0, 190}, true, false, "ahead of the far edge: the camera looks forward"},
        {{0, 0, -190}, true, true, "near the back edge: only the low height comes close enough"},
        {{0, 0, -200}, false, true, "on the back edge: the camera looks past it"},
        {{0, 0, 270}, false, false, "beyond what the far edge shows"},
        {{400, 0, 0}, false, false, "far to the side"},
        {{230, 0, 60}, true, false, "beside the side edge, inside the picture's width"},
        {{0, 60, 0}, false, true, "above the camera"},
    };
    const DroneSight sight = rig();
    for (const Case& c : cases) {
        EXPECT_EQ(sight.sees(c.point), c.sees) << c.why;
        EXPECT_EQ(sight.overPanArea(c.point), c.overPanArea) << c.why;
    }
    EXPECT_EQ(sight.panText(), "x -180 to 180, z -200 to 160");
    EXPECT_EQ(sight.heightsText(), "20 and 0");
}

TEST(DroneSightTest, ARigTurnedRoundLooksTheOtherWay) {
    const DroneSight sight = rig(180);
    // Half a turn makes the camera look towards negative z, so it sees 30 past the back edge but
    // no longer past the far one.
    EXPECT_TRUE(sight.sees({0, 0, -230}));
    EXPECT_FALSE(sight.sees({0, 0, 190}));
}

} // namespace
} // namespace kv::test
