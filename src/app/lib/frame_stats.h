#pragma once
// Frame-time statistics for --stats: median and 99th percentile.

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ma {

class FrameStatsRecorder {
 public:
  void Add(double frameMs) {
    if (frameMs > 0.0) frames_.push_back(frameMs);
  }
  nlohmann::json Summary(double startupMs) const;

 private:
  std::vector<double> frames_;
};

// The value below which the given share (0..1) of the samples lie (nearest rank).
double Percentile(std::vector<double> samples, double share);

}  // namespace ma
