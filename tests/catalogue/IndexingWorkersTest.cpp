// The workers that index catalogues: every task runs once, and a batch's wait ends only when its own tasks
// have, while other callers hand over tasks at the same time and more tasks are waiting than workers exist.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "catalogue/IndexingWorkers.h"
#include "platform/system/Processors.h"
#include "tests/support/Processors.h"

namespace catalogue_tests {
namespace {

using catalogue::IndexingBatch;

// Hands `count` tasks to `batch`, each of which sleeps a little and then marks its slot; a task the workers
// refuse runs here, as the catalogue loads do.
void RunMarkingTasks(IndexingBatch& batch, std::vector<std::atomic<int>>& runs) {
    for (std::atomic<int>& run : runs) {
        const auto task = [&run]() noexcept {
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            run.fetch_add(1);
        };
        if (!batch.Run(task)) {
            task();
        }
    }
}

TEST(IndexingWorkers, AWaitEndsWhenEveryTaskOfItsBatchHasRunOnce) {
    std::vector<std::atomic<int>> runs(40);  // more than there are workers
    IndexingBatch batch;
    RunMarkingTasks(batch, runs);
    batch.Wait();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].load(), 1) << "task " << i;
    }
    batch.Wait();  // a second wait has nothing left to wait for
}

// Each task hands the next one over before it does its own work, as the steps of a load do: the wait ends
// only after the last of the chain.
TEST(IndexingWorkers, AWaitIncludesTheTasksThatTasksHandedOver) {
    constexpr int kChain = 12;
    std::vector<std::atomic<int>> runs(kChain);
    IndexingBatch batch;
    std::function<void(int)> step = [&](int i) {
        if (i + 1 < kChain && !batch.Run([&step, i]() noexcept { step(i + 1); })) {
            step(i + 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        runs[i].fetch_add(1);
    };
    step(0);
    batch.Wait();
    for (int i = 0; i < kChain; ++i) {
        EXPECT_EQ(runs[i].load(), 1) << "step " << i;
    }
}

TEST(IndexingWorkers, CallersOnSeveralThreadsEachWaitForTheirOwnTasks) {
    constexpr int kCallers = 6;
    std::vector<std::vector<std::atomic<int>>> runs;
    for (int c = 0; c < kCallers; ++c) {
        runs.emplace_back(12);
    }
    std::vector<int> wrong(kCallers, 0);
    {
        std::vector<std::jthread> callers;
        for (int c = 0; c < kCallers; ++c) {
            callers.emplace_back([&runs, &wrong, c] {
                for (int round = 0; round < 5; ++round) {
                    {
                        IndexingBatch batch;  // its end waits, as the loads' does
                        RunMarkingTasks(batch, runs[c]);
                    }
                    for (const std::atomic<int>& run : runs[c]) {
                        wrong[c] += run.load() != round + 1 ? 1 : 0;
                    }
                }
            });
        }
    }
    for (int c = 0; c < kCallers; ++c) {
        EXPECT_EQ(wrong[c], 0) << "caller " << c;
    }
}

// A task handed over on one processor would only wait for the caller's; on two, one task runs beside the
// caller and a second is refused while it does.
TEST(IndexingWorkers, RunNoMoreTasksAtOnceThanThereAreProcessorsBesideTheCaller) {
    {
        test_support::PinnedToProcessors one(1);
        IndexingBatch batch;
        EXPECT_FALSE(batch.Run([]() noexcept {}));
    }
    if (platform::system::UsableProcessorCount() < 2) {
        GTEST_SKIP() << "one processor only";
    }
    test_support::PinnedToProcessors two(2);
    std::atomic<bool> release{false};
    std::atomic<int> ran{0};
    IndexingBatch batch;
    const auto held = [&release, &ran]() noexcept {
        while (!release.load()) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ran.fetch_add(1);
    };
    ASSERT_TRUE(batch.Run(held));
    EXPECT_FALSE(batch.Run(held));
    release = true;
    batch.Wait();
    EXPECT_EQ(ran.load(), 1);
    EXPECT_TRUE(batch.Run(held));  // the worker is free again
    batch.Wait();
    EXPECT_EQ(ran.load(), 2);
}

#ifndef _WIN32  // POSIX: Windows has no fork, and every process starts with no workers
// A child made by fork (a death test, a program that forks without exec) has none of the workers' threads:
// its tasks run on its own thread instead of waiting for ever. The child ends by an alarm if they wait.
TEST(IndexingWorkers, AChildMadeByForkRunsItsTasksItself) {
    {
        // Tasks at once, so that the parent has as many workers waiting for work as the child hands over.
        std::vector<std::atomic<int>> warmUp(3);
        IndexingBatch batch;
        RunMarkingTasks(batch, warmUp);
    }
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::alarm(10);
        std::vector<std::atomic<int>> runs(3);
        {
            IndexingBatch batch;
            RunMarkingTasks(batch, runs);
        }
        int done = 0;
        for (const std::atomic<int>& run : runs) {
            done += run.load();
        }
        ::_exit(done == 3 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

}  // namespace
}  // namespace catalogue_tests
