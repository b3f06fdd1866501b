/*
 * Sorts a fresh copy of the frame times for each percentile, so the recorded order stays as it
 * was.
 */
#include "app/lib/frame_stats.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace ma {

double Percentile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0.0;
  std::sort(samples.begin(), samples.end());
  // Ranks count from 1: a share of 0.5 over 5 samples gives 2.5, rounded up to rank 3, index 2.
  const double rank = std::ceil(share * static_cast<double>(samples.size()));
  const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
  return samples[std::min(index, samples.size() - 1)];
}

nlohmann::json FrameStatsRecorder::Summary(double startupMs) const {
  return {{"frames", frames_.size()},
          {"frameMsMedian", Percentile(frames_, 0.5)},
          {"frameMsP99", Percentile(frames_, 0.99)},
          {"startupMs", startupMs}};
}

}  // namespace ma
