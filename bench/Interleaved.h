#pragma once
// Two pieces of work timed in alternating rounds, so that both see the machine in the same
// state; each round's time of the first is the benchmark's time, and counters give both medians
// and their ratio (first over second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace wl::bench {

// Repeated runs (make bench) report their min and max beside the mean, median and spread.
inline void withSpread(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

template <class F>
double secondsOf(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class A, class B>
void interleave(benchmark::State& state, const std::string& aName, A&& a, const std::string& bName, B&& b) {
    std::vector<double> as, bs;
    for (auto _ : state) {
        as.push_back(secondsOf(a));
        bs.push_back(secondsOf(b));
        state.SetIterationTime(as.back());
    }
    state.counters[aName + "_us"] = median(as) * 1e6;
    state.counters[bName + "_us"] = median(bs) * 1e6;
    state.counters["ratio"] = median(bs) > 0 ? median(as) / median(bs) : 0;
}

}  // namespace wl::bench
