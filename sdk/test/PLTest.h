#pragma once
// A developer's test component for the SDK layer, meant for an object of a debug scene whose buttons
// call its operations one by one. Nothing in the game adds it. Its messages go straight to the
// engine's log.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace game::Tests {

class PLTest : public engine::Component {
public:
    // A platform login ("wx"), then a cloud-save download.
    void testLogin();
    void testRewardVideo();
    // The loaded rewarded videos as JSON (null for none), shown as a toast.
    void testLoadedInfo();
    void testInterstitial();
    void testExpress();
    void testBanner();
    void tesCloseBanner();
    void testCloseExpress();

    // Scramble and unscramble each sample with the first test key, with timing.
    static void testCrypto1();
    // Unscramble the stored texts with the first test key.
    static void testCrypto2();
    // Unscramble one stored text with the second test key.
    static void testCrypto3();

    // The test keys: 36 and 38 units.
    static const std::string Key1;
    static const std::string Key2;
    static const std::vector<std::string>& Samples();

protected:
    void Start() override {}
};

}  // namespace game::Tests
