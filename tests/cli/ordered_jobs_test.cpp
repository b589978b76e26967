#include "cli/ordered_jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace cli {
namespace {

// Work of an uneven length, so that later jobs often end before earlier ones.
std::uint64_t Churn(unsigned rounds) {
  std::uint64_t x = rounds;
  for (unsigned i = 0; i < rounds; ++i) x = x * 6364136223846793005u + 1442695040888963407u;
  return x;
}

TEST(OrderedJobs, FinishesInTheOrderAddedWhateverTheWorkTakes) {
  for (unsigned threads : {1u, 2u, 8u}) {
    OrderedJobs jobs(threads);
    std::mt19937 random(threads);
    const int kJobs = 3000;
    std::vector<std::uint64_t> results(kJobs);
    std::vector<int> finished;
    for (int i = 0; i < kJobs; ++i) {
      const unsigned rounds = random() % 20000;
      jobs.Add([&results, i, rounds] { results[static_cast<std::size_t>(i)] = Churn(rounds); },
               [&finished, &results, i, rounds] {
                 // The job's own work is done and seen when it finishes.
                 EXPECT_EQ(results[static_cast<std::size_t>(i)], Churn(rounds));
                 finished.push_back(i);
               });
    }
    jobs.FinishAll();
    ASSERT_EQ(finished.size(), static_cast<std::size_t>(kJobs)) << threads;
    for (int i = 0; i < kJobs; ++i)
      ASSERT_EQ(finished[static_cast<std::size_t>(i)], i) << threads << " threads";
  }
}

TEST(OrderedJobs, HoldsNoMoreWorkThanItsLimits) {
  const struct {
    JobLimits limits;
    std::size_t weight;
    int mostHeld;
  } kCases[] = {
      {{3, std::numeric_limits<std::size_t>::max()}, 1, 3},  // by count
      {{0, 100}, 30, 3},                                     // by weight: 3 x 30 fit in 100
      {{0, 0}, 0, 16},                                       // nothing weighs: 2 x threads
  };
  for (const auto& c : kCases) {
    OrderedJobs jobs(8, c.limits);
    std::atomic<int> held{0}, mostHeld{0};
    for (int i = 0; i < 500; ++i) {
      jobs.Add(
          [&] {
            const int now = ++held;
            int most = mostHeld.load();
            while (now > most && !mostHeld.compare_exchange_weak(most, now)) {
            }
            Churn(20000);
          },
          [&] { --held; }, c.weight);
    }
    jobs.FinishAll();
    EXPECT_LE(mostHeld.load(), c.mostHeld);
    EXPECT_GE(mostHeld.load(), 2) << "the jobs never ran side by side";
  }
}

// A failure in a job's work comes out where that job would have finished: every job
// before it finished, none after it.
TEST(OrderedJobs, AFailingJobFailsInItsTurn) {
  for (unsigned threads : {1u, 4u}) {
    std::vector<int> finished;
    const auto run = [&] {
      OrderedJobs jobs(threads);
      for (int i = 0; i < 100; ++i)
        jobs.Add(
            [i] {
              Churn(i == 40 ? 0 : 5000);
              if (i == 40) throw std::runtime_error("job 40");
            },
            [&finished, i] { finished.push_back(i); });
      jobs.FinishAll();
    };
    EXPECT_THROW(run(), std::runtime_error);
    ASSERT_EQ(finished.size(), 40u) << threads;
    for (int i = 0; i < 40; ++i) EXPECT_EQ(finished[static_cast<std::size_t>(i)], i);
  }
}

TEST(OrderedJobs, OneThreadWorksAndFinishesAtOnceOnTheCaller) {
  OrderedJobs jobs(1);
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::thread::id> ranOn;
  int finishedBeforeReturn = 0;
  for (int i = 0; i < 3; ++i) {
    jobs.Add([&] { ranOn.push_back(std::this_thread::get_id()); },
             [&] { ranOn.push_back(std::this_thread::get_id()); });
    finishedBeforeReturn += ranOn.size() == static_cast<std::size_t>(2 * (i + 1));
  }
  EXPECT_EQ(finishedBeforeReturn, 3);
  EXPECT_TRUE(std::all_of(ranOn.begin(), ranOn.end(), [&](auto id) { return id == caller; }));
}

}  // namespace
}  // namespace cli
