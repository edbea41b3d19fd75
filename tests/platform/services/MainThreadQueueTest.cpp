/*
 * Checks MainThreadQueue by posting callbacks from worker threads and from the main thread, then
 * stepping a World frame by frame. Callbacks run only inside world.frame(), so each test posts,
 * steps and then compares what ran with what it expected. Order and timing come first, then
 * receivers that have gone, then many threads posting while frames run.
 */
#include "platform/services/MainThreadQueue.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace kv {
namespace {

TEST(MainThreadQueueTest, RunsAtTheStartOfTheNextFrameInOrderOnTheMainThread) {
    World world;
    auto queue = MainThreadQueue::install(world);
    std::vector<int> ran;
    std::vector<bool> onMain;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            queue->post({}, [&, i] {
                ran.push_back(i);
                onMain.push_back(queue->isMainThread());
                // Posted while the queue runs: waits for the frame after.
                if (i == 2)
                    queue->post({}, [&] { ran.push_back(99); });
            });
    });
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before a frame begins";
    world.frame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));
    world.frame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 99}));
}

TEST(MainThreadQueueTest, DropsCallbacksWhoseReceiverIsGone) {
    World world;
    auto queue = MainThreadQueue::install(world);
    GameObject* kept = world.createObject("kept");
    Ref<GameObject> gone = world.createObject("gone");
    GameObject* going = world.createObject("destroy asked");
    auto owner = std::make_shared<int>(1);
    world.destroy(*gone.get());
    world.frame(); // "gone" is destroyed at the end of this frame
    int ran = 0;
    queue->post(kept, [&] { ++ran; });
    queue->post(gone, [&] { ADD_FAILURE() << "receiver destroyed"; });
    // Its receiver is still alive here; the destruction is asked for only after the post, so the
    // queue has to look again when it is about to run the callback.
    queue->post(going, [&] { ADD_FAILURE() << "receiver on its way out"; });
    queue->post(owner, [&] { ADD_FAILURE() << "owner released"; });
    world.destroy(*going); // a destruction asked for already counts as gone
    owner.reset();
    world.frame();
    EXPECT_EQ(ran, 1);
    // The three are `gone`, `going` and `owner`; the callback for `kept` ran and is not counted.
    EXPECT_EQ(queue->droppedCount(), 3u);
}

TEST(MainThreadQueueTest, ThreadsHammeringTheQueueLoseNothingAndRunNothingElsewhere) {
    World world;
    auto queue = MainThreadQueue::install(world);
    constexpr int kThreads = 6, kPosts = 2000;
    std::atomic<int> offMain{0};
    // A plain int, as callbacks are meant to run on the main thread alone; offMain is atomic so
    // that it can count one that does not.
    int ran = 0;
    std::atomic<bool> start{false};
    std::vector<std::thread> threads;
    std::vector<std::shared_ptr<int>> owners(kThreads);
    for (auto& o : owners)
        o = std::make_shared<int>(0);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Holds each thread until all have been created, so that they post at the same time.
            while (!start)
                std::this_thread::yield();
            for (int i = 0; i < kPosts; ++i)
                queue->post(t % 2 ? CallbackReceiver(owners[t]) : CallbackReceiver(), [&] {
                    if (!queue->isMainThread())
                        ++offMain;
                    ++ran;
                });
        });
    start = true;
    for (int f = 0; f < 50; ++f) {
        world.frame();
        if (f == 10)
            owners[1].reset(); // a receiver going away while its callbacks still arrive
    }
    for (auto& t : threads)
        t.join();
    // Runs what was posted after the loop's last frame; no thread is left to add more.
    world.frame();
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(queue->pendingCount(), 0u);
    // 6 * 2000 = 12000 posts, each either run or counted as dropped.
    EXPECT_EQ(ran + static_cast<int>(queue->droppedCount()), kThreads * kPosts);
    EXPECT_GT(queue->droppedCount(), 0u);
}

} // namespace
} // namespace kv
